/*
 * Decides in Start whether the object stays active. With reverse only the device check counts;
 * otherwise the showMobileControls setting takes precedence over the device.
 */
#include "world/decor/ActivateIfMobile.h"

#include "platform/GameObject.h"
#include "platform/render/Application.h"
#include "shell/Settings.h"

namespace quillmere {

void ActivateIfMobile::Describe(platform::FieldSet<ActivateIfMobile>& f) { f.Add("reverse", &ActivateIfMobile::reverse); }

void ActivateIfMobile::Start() {
    if (reverse) {
        if (platform::Application::isMobile()) gameObject().SetActive(false);
        // Leaves isMobileBuild unset and, off a phone, the object's active state untouched.
        return;
    }
    // Without a Settings object in the scene, the device decides.
    Settings* settings = Settings::Instance();
    isMobileBuild = settings ? settings->showMobileControls : platform::Application::isMobile();
    gameObject().SetActive(isMobileBuild);
}

} // namespace quillmere
