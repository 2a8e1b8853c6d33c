/*
 * At start, writes the configured name either to the object itself or to its text label, doing
 * nothing when the label is missing.
 */
#include "world/decor/SetName.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace quillmere {

void SetName::Describe(platform::FieldSet<SetName>& f) {
    f.Add("newName", &SetName::newName).Add("isTextComponent", &SetName::isTextComponent);
}

void SetName::Start() {
    if (!isTextComponent) {
        gameObject().SetName(newName);
        return;
    }
    if (auto* text = gameObject().GetComponent<platform::Text>()) text->SetText(newName);
}

} // namespace quillmere
