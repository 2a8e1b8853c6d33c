/*
 * Places the object at the pointer while that is within threshhold of baseObject, and otherwise at
 * that distance along the line towards it. Start disables the component when the touch controls
 * are on; without a Settings object it stays enabled.
 */
#include "world/decor/MousePointer.h"

#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera2D.h"
#include "shell/Settings.h"

#include <glm/geometric.hpp>

namespace quillmere {

void MousePointer::Describe(platform::FieldSet<MousePointer>& f) {
    f.Add("threshhold", &MousePointer::threshhold).Add("baseObject", &MousePointer::baseObject);
}

void MousePointer::Start() {
    Settings* settings = Settings::Instance();
    if (settings && settings->showMobileControls) SetEnabled(false);
}

void MousePointer::Update() {
    platform::Camera2D* camera = platform::Camera2D::Main();
    if (!camera || !baseObject) return;
    // The pointer is in the canvas's logical pixels already, in any window size.
    const glm::vec2 pointer = camera->LogicalToWorld(platform::InputSystem::Instance().PointerPosition());
    const glm::vec3 base = baseObject->transform().position();
    glm::vec3 offset = glm::vec3(pointer, 0.0f) - base;
    const float length = glm::length(offset);
    // Scaling keeps the direction: an offset of (3, 4) has length 5 and, with threshhold 1,
    // becomes (0.6, 0.8). The test against zero guards the division.
    if (length > threshhold && length > 0.0f) offset *= threshhold / length;
    transform().SetPosition(base + offset);
}

} // namespace quillmere
