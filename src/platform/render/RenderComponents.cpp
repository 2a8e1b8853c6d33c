/*
 * Registers the render component types with the shared registry in one batch.
 */
#include "platform/render/RenderComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera2D.h"
#include "platform/render/GlobalLight2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"

namespace quillmere::platform {

void RegisterRenderComponents() {
    auto& registry = ComponentRegistry::Instance();
    // One name stands for the whole batch, so a repeated call returns here before Register runs
    // again.
    if (registry.Find("SpriteRenderer")) return; // already registered
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<Light2D>("Light2D");
    registry.Register<GlobalLight2D>("GlobalLight2D");
    registry.Register<Camera2D>("Camera2D");
}

} // namespace quillmere::platform
