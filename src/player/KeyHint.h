#pragma once

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/ui/ILayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include "player/KeyNames.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillmere {

/// A key or button hint beside a label: the control that performs `action`
/// on the device the player used last (a key cap with "E", or a round face
/// button with "X"), read from the live binding table of the player's action
/// set whenever a binding changed, so a changed binding or a switch between keyboard
/// and gamepad shows at once. The label it sits beside is the Text of its
/// parent object; the hint is its own object beside that text and never
/// touches it. Nothing shows on touch, for an action without a binding on
/// the device, or while the label is empty.
class KeyHint final : public platform::Component, public platform::ILayoutGroup {
public:
    /// An action of the "Player" map ("Interact", "Movement"...), or "Submit",
    /// the menus' choose key.
    std::string action;
    /// Beside the left end of the label's text instead of its right end.
    bool left = false;
    /// Canvas pixels between the label's text and the hint.
    float gap = 10.0f;
    /// Canvas pixels between the key's name and the cap's sides.
    float padding = 7.0f;
    /// Shown even when the parent has no text (a hint standing on its own).
    bool withoutLabel = false;
    /// Beside the label's whole rectangle (a button's label fills the
    /// button: the hint goes outside it) instead of beside its text.
    bool besideRect = false;
    platform::ComponentRef<platform::Image> cap;
    platform::ComponentRef<platform::Text> keyText;
    /// The cap behind a keyboard key and behind a gamepad button.
    platform::AssetRef<platform::Sprite> keySprite;
    platform::AssetRef<platform::Sprite> padSprite;

    static void Describe(platform::FieldSet<KeyHint>& f);

    /// What the hint shows now; empty while it is hidden.
    const std::string& shown() const { return shown_; }
    /// Reads the device and the binding again and places the hint (each frame, after the updates).
    void Refresh();
    /// Sizes the cap to the name shown and places it beside the label as the
    /// canvas lays out, so that the cap fits its name at whatever interface
    /// size the canvas is laid out at (and tried at) before the next frame.
    void ApplyLayout() override;

protected:
    void LateUpdate() override;

private:
    const std::string& Wanted(const platform::Text* label) const;
    void Show(const std::string& name, bool gamepad);
    void Place(const platform::Text* label);

    std::string shown_;
    bool shownOnGamepad_ = false;
    /// The last name read from the bindings, and what it was read for: it is
    /// read again only when the action set, the action, the device or any
    /// binding changed (the name is built from tables, every frame otherwise).
    struct Named {
        const platform::InputActionAsset* actions = nullptr;
        std::string action;
        KeyNames::Device device = KeyNames::Device::None;
        std::uint64_t generation = 0;
        std::string name;
    };
    mutable std::optional<Named> named_;
    platform::ComponentCache<platform::UiRect> rect_;
    bool applied_ = false; ///< the template's own cap is shown until the first Show
};

} // namespace quillmere
