#include "player/InputMaster.h"

#include "platform/input/InputSetupError.h"

#include <string>

namespace quillmere {

namespace {

// The action set as the input system reads it. Every map, action and binding
// has its own id; fixed ones keep the document the same from build to build.
constexpr const char* kInputMasterJson = R"json(
{
    "name": "InputMaster",
    "maps": [
        {
            "name": "Player",
            "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5100",
            "actions": [
                {
                    "name": "Movement",
                    "type": "Value",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5101",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Inventory",
                    "type": "Button",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5102",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Interact",
                    "type": "Button",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5103",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Flashlight",
                    "type": "Button",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5104",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Pause",
                    "type": "Button",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5105",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Mirror",
                    "type": "Button",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5106",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "wsad",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5114",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5115",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5116",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5117",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5118",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5119",
                    "path": "<Joystick>/stick",
                    "interactions": "",
                    "processors": "",
                    "groups": "Mobile",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e511a",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e511b",
                    "path": "<Keyboard>/tab",
                    "interactions": "Tap",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Inventory",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e511c",
                    "path": "<Gamepad>/buttonNorth",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Inventory",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e511d",
                    "path": "<Keyboard>/e",
                    "interactions": "Tap",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Interact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e511e",
                    "path": "<Gamepad>/buttonWest",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Interact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e511f",
                    "path": "<Gamepad>/buttonEast",
                    "interactions": "Tap",
                    "processors": "",
                    "groups": "",
                    "action": "Flashlight",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5120",
                    "path": "<Keyboard>/escape",
                    "interactions": "",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Pause",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5121",
                    "path": "<Gamepad>/start",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Pause",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5122",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Mirror",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5123",
                    "path": "<Mouse>/rightButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Computer",
                    "action": "Mirror",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c4a1f3e2-6b7d-4e21-9a0c-0000007e5124",
                    "path": "<Gamepad>/buttonSouth",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Mirror",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Computer",
            "bindingGroup": "Computer",
            "devices": [
                {
                    "devicePath": "<Keyboard>",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        },
        {
            "name": "Mobile",
            "bindingGroup": "Mobile",
            "devices": [
                {
                    "devicePath": "<AndroidJoystick>",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        }
    ]
})json";

} // namespace

InputMaster::InputMaster() : asset_(std::make_unique<platform::InputActionAsset>(kInputMasterJson)) {
    playerMap_ = asset_->FindActionMap("Player");
    if (!playerMap_) throw platform::InputSetupError("InputMaster: the action map \"Player\" is missing");
    movement_ = &RequireAction("Movement");
    inventory_ = &RequireAction("Inventory");
    interact_ = &RequireAction("Interact");
    flashlight_ = &RequireAction("Flashlight");
    pause_ = &RequireAction("Pause");
    mirror_ = &RequireAction("Mirror");
}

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
    if (cachedIndex == -1) cachedIndex = asset_->FindControlSchemeIndex(name);
    if (cachedIndex < 0) throw platform::InputSetupError("InputMaster: the control scheme \"" + std::string(name) + "\" is missing");
    return asset_->controlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

} // namespace quillmere
