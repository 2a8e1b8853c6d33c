#include "player/KeyHint.h"

#include "platform/GameObject.h"
#include "platform/ui/UiRect.h"
#include "platform/input/InputAction.h"
#include "player/InputMaster.h"
#include "player/KeyNames.h"
#include "player/Player.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quillmere {

namespace {

/// The face buttons keep the colours printed on the common pads, so "A" reads
/// as the green button at a glance.
glm::vec4 FaceColour(const std::string& name, bool gamepad) {
    static const std::array<std::pair<const char*, glm::vec4>, 4> faces{{
        {"A", {0.55f, 0.85f, 0.5f, 1.0f}},
        {"B", {0.92f, 0.45f, 0.42f, 1.0f}},
        {"X", {0.45f, 0.65f, 0.95f, 1.0f}},
        {"Y", {0.95f, 0.85f, 0.4f, 1.0f}},
    }};
    if (gamepad) {
        for (const auto& [face, colour] : faces) {
            if (name == face) return colour;
        }
        return {0.88f, 0.88f, 0.9f, 1.0f};
    }
    return {0.1f, 0.09f, 0.08f, 1.0f}; // ink on a bone key cap
}

const platform::Text* ParentLabel(const platform::GameObject& object) {
    const platform::GameObject* parent = object.parent();
    return parent ? parent->GetComponent<platform::Text>() : nullptr;
}

} // namespace

void KeyHint::Describe(platform::FieldSet<KeyHint>& f) {
    f.Add("action", &KeyHint::action).Add("left", &KeyHint::left).Add("gap", &KeyHint::gap);
    f.Add("padding", &KeyHint::padding).Add("withoutLabel", &KeyHint::withoutLabel);
    f.Add("besideRect", &KeyHint::besideRect);
    f.Add("cap", &KeyHint::cap).Add("keyText", &KeyHint::keyText);
    f.Add("keySprite", &KeyHint::keySprite).Add("padSprite", &KeyHint::padSprite);
}

void KeyHint::LateUpdate() { Refresh(); }

void KeyHint::ApplyLayout() {
    if (!shown_.empty()) Place(ParentLabel(gameObject()));
}

void KeyHint::Refresh() {
    const platform::Text* label = ParentLabel(gameObject());
    const std::string& wanted = Wanted(label);
    const bool gamepad = KeyNames::CurrentDevice() == KeyNames::Device::Gamepad;
    if (!applied_ || wanted != shown_ || gamepad != shownOnGamepad_) Show(wanted, gamepad);
    if (!shown_.empty()) Place(label);
}

const std::string& KeyHint::Wanted(const platform::Text* label) const {
    static const std::string none;
    if (!withoutLabel && (!label || !label->enabled() || label->text.empty())) return none;
    Player* player = Player::Instance();
    if (!player || !player->inputMaster) return none;
    const platform::InputActionAsset& actions = player->inputMaster->asset();
    const KeyNames::Device device = KeyNames::CurrentDevice();
    const std::uint64_t generation = platform::InputAction::bindingsGeneration();
    if (!named_ || named_->actions != &actions || named_->device != device || named_->generation != generation ||
        named_->action != action) {
        named_ = Named{&actions, action, device, generation, KeyNames::ForAction(actions, action, device)};
    }
    return named_->name;
}

void KeyHint::Show(const std::string& name, bool gamepad) {
    applied_ = true;
    shown_ = name;
    shownOnGamepad_ = gamepad;
    const bool visible = !name.empty();
    if (platform::Image* image = cap.get()) {
        image->SetEnabled(visible);
        const platform::AssetRef<platform::Sprite>& sprite = gamepad ? padSprite : keySprite;
        if (sprite) image->SetSprite(sprite.asset);
        // A gamepad's one-letter button stays round; a key cap, and a pad
        // control with a longer name ("Start", "L-stick"), stretches to its
        // name with its corners kept.
        image->sliced = !gamepad || name.size() > 1;
        image->preserveAspect = false;
    }
    if (platform::Text* text = keyText.get()) {
        text->SetEnabled(visible);
        text->text = name;
        text->color = FaceColour(name, gamepad);
    }
}

void KeyHint::Place(const platform::Text* label) {
    auto* rect = rect_.Get(gameObject());
    if (!rect) return;
    const float height = rect->sizeDelta.y;
    float width = height;
    if (const platform::Text* text = keyText.get()) {
        // One gamepad button name is a letter in a circle; longer names
        // ("Start", "L-stick") get a wider cap, as keys do. The cap follows
        // its name at the whole interface size: sized from the name as it
        // draws, a cap too narrow for the step would keep it below the step.
        const float named = text->MeasureWhole().x + 2.0f * padding;
        width = std::max(height, named);
    }
    rect->sizeDelta.x = width;
    const platform::UiRect* labelRect = label ? label->rect() : nullptr;
    if (withoutLabel || !labelRect) return;
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f, 0.5f);
    rect->pivot = glm::vec2(left ? 1.0f : 0.0f, 0.5f);
    // Where the label's text ends inside its rectangle, from its alignment.
    const float span = labelRect->size().x;
    const float textWidth = besideRect ? span : std::min(span, label->Measure(label->wrap ? span : 0.0f).x);
    float start = 0.0f;
    switch (label->alignment) {
    case platform::TextAlignment::Top:
    case platform::TextAlignment::Center:
    case platform::TextAlignment::Bottom: start = (span - textWidth) * 0.5f; break;
    case platform::TextAlignment::TopRight:
    case platform::TextAlignment::Right:
    case platform::TextAlignment::BottomRight: start = span - textWidth; break;
    default: break;
    }
    rect->anchoredPosition.x = left ? start - gap : start + textWidth + gap;
}

} // namespace quillmere
