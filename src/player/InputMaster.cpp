/*
 * Parses the built-in JSON into an asset, resolves the "Player" map and its actions to plain
 * pointers into that asset, and registers the object with PlayerBindings. A missing name throws
 * during construction, so the accessors can dereference without checks. Control schemes are looked
 * up only when asked for.
 */
#include "player/InputMaster.h"

#include "platform/input/InputSetupError.h"
#include "player/InputMasterJson.h"
#include "player/PlayerBindings.h"

#include <string>

namespace quillmere {

InputMaster::InputMaster() : asset_(std::make_unique<platform::InputActionAsset>(kInputMasterJson)) {
    playerMap_ = asset_->FindActionMap("Player");
    if (!playerMap_) throw platform::InputSetupError("InputMaster: the action map \"Player\" is missing");
    movement_ = &RequireAction("Movement");
    inventory_ = &RequireAction("Inventory");
    interact_ = &RequireAction("Interact");
    flashlight_ = &RequireAction("Flashlight");
    pause_ = &RequireAction("Pause");
    mirror_ = &RequireAction("Mirror");
    // Copied before Register, so the player's own bindings cannot get into the shipped table.
    shippedBindings_ = playerMap_->bindings();
    // Last step: if anything above throws, the destructor does not run, and no half-built object
    // stays registered.
    PlayerBindings::Register(*this);
}

// Runs before the members are destroyed, so the asset still exists while unregistering.
InputMaster::~InputMaster() { PlayerBindings::Unregister(*this); }

std::string_view InputMaster::Json() { return kInputMasterJson; }

void InputMaster::Enable() { asset_->Enable(); }

void InputMaster::Disable() { asset_->Disable(); }

const platform::InputControlScheme& InputMaster::ComputerScheme() { return Scheme(computerSchemeIndex_, "Computer"); }

const platform::InputControlScheme& InputMaster::MobileScheme() { return Scheme(mobileSchemeIndex_, "Mobile"); }

platform::InputAction& InputMaster::RequireAction(std::string_view name) const {
    platform::InputAction* action = playerMap_->FindAction(name);
    if (!action) throw platform::InputSetupError("InputMaster: the action \"Player/" + std::string(name) + "\" is missing");
    return *action;
}

const platform::InputControlScheme& InputMaster::Scheme(int& cachedIndex, std::string_view name) const {
    // A failed lookup is not remembered as such: -1 stays -1 and the next call searches again.
    if (cachedIndex == -1) cachedIndex = asset_->FindControlSchemeIndex(name);
    if (cachedIndex < 0) throw platform::InputSetupError("InputMaster: the control scheme \"" + std::string(name) + "\" is missing");
    return asset_->controlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

} // namespace quillmere
