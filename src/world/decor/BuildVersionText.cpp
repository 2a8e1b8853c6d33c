/*
 * Copies the application's version string into the object's Text component once, in Awake; without
 * a Text it does nothing.
 */
#include "world/decor/BuildVersionText.h"

#include "platform/GameObject.h"
#include "platform/render/Application.h"
#include "platform/ui/Text.h"

namespace quillmere {

void BuildVersionText::Awake() {
    if (auto* text = gameObject().GetComponent<platform::Text>()) text->SetText(platform::Application::version());
}

} // namespace quillmere
