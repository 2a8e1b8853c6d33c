#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace quillmere {

class Flashlight;
class Player;

/// The run HUD's battery and insanity labels, as whole percentages. One live
/// instance, reached through I().
///
/// Hooks: the first frame (Start) takes the player and the flashlight and
/// writes the labels; every physics step (FixedUpdate) brings them up to date.
class UiUpdater final : public platform::Component {
public:
    static UiUpdater* I();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<UiUpdater, platform::InstanceLifetime::OneSceneNewest()>;

    platform::ComponentRef<platform::Text> bateryText;
    platform::ComponentRef<platform::Text> insaneText;
    Player* player = nullptr;
    Flashlight* flashlight = nullptr;

    static void Describe(platform::FieldSet<UiUpdater>& f);

    /// "Battery: {0}%" and "Insane: {0}%" (0 when maxInsane is 0); also called after an item is used.
    void UpdateUi();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    /// What a label was last given: it is formatted and written again only
    /// when its number changed or something else wrote it (every physics
    /// step otherwise, two strings formatted for nothing).
    struct Shown {
        bool valid = false;
        std::int64_t value = 0;
        std::string text;
    };
    static void Show(platform::Text& label, const char* prefix, std::int64_t percent, Shown& shown);
    Shown battery_;
    Shown insane_;
};

} // namespace quillmere
