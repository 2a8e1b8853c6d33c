#pragma once

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputControlScheme.h"

#include <memory>
#include <string_view>
#include <vector>

namespace quillmere {

/// The game's only input configuration: the action set "InputMaster" with one
/// map, "Player" (Movement, Inventory, Interact, Flashlight, Pause, Mirror),
/// seventeen bindings and the "Computer" and "Mobile" control schemes. The
/// JSON (src/player/InputMaster.json) is built into the program and parsed
/// when an InputMaster is created.
///
/// No binding mask or device list is ever set, so every binding is live
/// whatever devices are present; the groups only label them.
///
/// The live binding table is the shipped one with the player's own bindings
/// applied (PlayerBindings): on creation, and again whenever the player
/// changes them, for every InputMaster alive.
class InputMaster final {
public:
    /// A lightweight view of the "Player" map with one accessor per action.
    class PlayerActions final {
    public:
        explicit PlayerActions(InputMaster& wrapper) : wrapper_(&wrapper) {}

        platform::InputAction& Movement() const { return *wrapper_->movement_; }
        platform::InputAction& Inventory() const { return *wrapper_->inventory_; }
        platform::InputAction& Interact() const { return *wrapper_->interact_; }
        platform::InputAction& Flashlight() const { return *wrapper_->flashlight_; }
        platform::InputAction& Pause() const { return *wrapper_->pause_; }
        platform::InputAction& Mirror() const { return *wrapper_->mirror_; }

        platform::InputActionMap& Get() const { return *wrapper_->playerMap_; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }

    private:
        InputMaster* wrapper_;
    };

    /// Parses the action set; throws platform::InputSetupError when the
    /// document is malformed or map "Player" or one of its six actions is missing.
    InputMaster();
    ~InputMaster();
    InputMaster(const InputMaster&) = delete;
    InputMaster& operator=(const InputMaster&) = delete;

    /// The JSON document of the action set.
    static std::string_view Json();

    platform::InputActionAsset& asset() const { return *asset_; }
    /// The bindings of map "Player" as the action set ships them.
    const std::vector<platform::InputBinding>& shippedBindings() const { return shippedBindings_; }
    PlayerActions Player() { return PlayerActions(*this); }

    /// Enables or disables every action of the set.
    void Enable();
    void Disable();

    /// The schemes, looked up by name on first use (the cached index starts at -1).
    const platform::InputControlScheme& ComputerScheme();
    const platform::InputControlScheme& MobileScheme();

private:
    platform::InputAction& RequireAction(std::string_view name) const;
    const platform::InputControlScheme& Scheme(int& cachedIndex, std::string_view name) const;

    std::unique_ptr<platform::InputActionAsset> asset_;
    std::vector<platform::InputBinding> shippedBindings_;
    platform::InputActionMap* playerMap_ = nullptr;
    platform::InputAction* movement_ = nullptr;
    platform::InputAction* inventory_ = nullptr;
    platform::InputAction* interact_ = nullptr;
    platform::InputAction* flashlight_ = nullptr;
    platform::InputAction* pause_ = nullptr;
    platform::InputAction* mirror_ = nullptr;
    int computerSchemeIndex_ = -1;
    int mobileSchemeIndex_ = -1;
};

} // namespace quillmere
