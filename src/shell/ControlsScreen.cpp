/*
 * Writes the "Player" action map out as text, one column for keyboard and mouse and one for the
 * gamepad. On each showing, OnEnable makes or updates its own InputMaster and calls Lines once per
 * column. Lines takes the actions in the map's order, picks the bindings that suit the column and
 * has ControlNames word them. Composites are spelled out by CompositeKeys, in the keyboard column
 * only.
 */
#include "shell/ControlsScreen.h"

#include "platform/input/DeviceControl.h"
#include "player/ControlNames.h"
#include "player/InputMaster.h"
#include "player/PlayerBindings.h"

#include <optional>
#include <vector>

namespace quillmere {

namespace {

using platform::DeviceKind;

// A path that does not parse belongs to neither device group, so Lines leaves it out.
bool OnGamepad(const std::string& path) {
    const std::optional<platform::DeviceControl> control = platform::DeviceControl::TryParse(path);
    return control && control->device() == DeviceKind::Gamepad;
}

bool OnKeyboardOrMouse(const std::string& path) {
    const std::optional<platform::DeviceControl> control = platform::DeviceControl::TryParse(path);
    return control && (control->device() == DeviceKind::Keyboard || control->device() == DeviceKind::Mouse);
}

/// A composite's keys as players write them: up, left, down, right ("W A S
/// D"), then the second keys of the parts, if any ("W A S D or Up arrow...").
std::string CompositeKeys(const std::vector<platform::InputBinding>& bindings, std::size_t head) {
    // Fixes the reading order whatever order the parts are stored in; parts with other names are
    // passed over.
    const char* order[] = {"up", "left", "down", "right"};
    std::string keys;
    // Each pass collects the set-th binding of every part. With W A S D and the arrows bound, pass
    // 0 gives the letters, pass 1 the arrows, and pass 2 finds nothing and ends the loop.
    for (int set = 0;; ++set) {
        std::string line;
        for (const char* part : order) {
            int seen = 0;
            // The parts stand directly after their head, so the first binding that is not a part
            // ends this composite.
            for (std::size_t i = head + 1; i < bindings.size() && bindings[i].isPartOfComposite; ++i) {
                // The count rises only when the name matches, so seen numbers the bindings of this
                // part alone.
                if (bindings[i].name != part || seen++ != set) continue;
                if (!line.empty()) line += " ";
                line += ControlNames::Control(bindings[i].path);
            }
        }
        if (line.empty()) return keys;
        keys += (keys.empty() ? "" : " or ") + line;
    }
}

} // namespace

void ControlsScreen::Describe(platform::FieldSet<ControlsScreen>& f) {
    f.Add("keyboardText", &ControlsScreen::keyboardText).Add("gamepadText", &ControlsScreen::gamepadText);
    f.Add("keyboardNotes", &ControlsScreen::keyboardNotes).Add("gamepadNotes", &ControlsScreen::gamepadNotes);
}

std::string ControlsScreen::Lines(const InputMaster& master, bool gamepad) {
    // The result is dereferenced at once: the asset must hold a map of this name.
    const platform::InputActionMap& map = *master.asset().FindActionMap("Player");
    const std::vector<platform::InputBinding>& bindings = map.bindings();
    std::string out;
    for (const auto& action : map.actions()) {
        std::string controls;
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const platform::InputBinding& b = bindings[i];
            // Parts are skipped because their composite's head already brings them in through
            // CompositeKeys.
            if (b.action != action->name() || b.isPartOfComposite) continue;
            std::string shown;
            // An action with nothing but a composite therefore shows "-" in the gamepad column.
            if (b.isComposite) shown = gamepad ? std::string() : CompositeKeys(bindings, i);
            else if (gamepad ? OnGamepad(b.path) : OnKeyboardOrMouse(b.path)) shown = ControlNames::Control(b.path);
            // Skipped before the joining, so " or " stands only between controls that have a text.
            if (shown.empty()) continue;
            if (!controls.empty()) controls += " or ";
            controls += shown;
        }
        out += ControlNames::Action(action->name()) + ": " + (controls.empty() ? "-" : controls) + "\n";
    }
    return out;
}

void ControlsScreen::OnEnable() {
    // The else further down belongs to this test: a table made just now is not loaded again.
    if (!master_) master_ = std::make_shared<InputMaster>();
    // Erasing the progress forgets the stored bindings without telling the
    // live tables: read the store again each time the screen shows.
    else PlayerBindings::Load().ApplyTo(*master_);
    if (keyboardText) keyboardText->SetText(Lines(*master_, false) + keyboardNotes);
    if (gamepadText) gamepadText->SetText(Lines(*master_, true) + gamepadNotes);
}

} // namespace quillmere
