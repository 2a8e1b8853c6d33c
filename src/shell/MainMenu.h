#pragma once

#include "content/Level.h"
#include "content/Mode.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace quillmere {

/// Runs the menu scene: the title, the menu's panels (one shown at a time),
/// the choice of a level or of a mode, the start of a run and quitting. The
/// choice is written into MapManager, which carries it into the run; the
/// most recent choice decides whether the run is a single level or a mode.
class MainMenu final : public platform::Component {
public:
    static constexpr const char* kGameTitle = "Quillmere";
    /// Shown now and then instead of the title.
    static constexpr const char* kMisspelledTitle = "Quilmerre";
    /// Chance out of 100, drawn as an integer in [1, 101) below it.
    static constexpr int kMisspelledChance = 10;

    /// The live instance, or null.
    static MainMenu* Instance();
    /// One per scene (the menu scene); the newest instance is the live one.
    using Single = platform::SingleInstance<MainMenu, platform::InstanceLifetime::OneSceneNewest()>;

    std::vector<platform::ObjectRef> panels;
    platform::ComponentRef<platform::Text> title;
    platform::ComponentRef<platform::Text> lvlNameText;
    platform::ComponentRef<platform::Text> lvlNameDescriptionText;
    platform::ComponentRef<platform::Text> modeNameText;
    platform::ComponentRef<platform::Text> modeDescriptionText;
    /// Played when a run is started.
    platform::AssetRef<platform::AudioClip> happyha;
    /// Panel shown when the scene starts (-1: leave them as configured).
    int startPanel = 0;

    const Level* currentViewLvl = nullptr;
    const Mode* currentViewMode = nullptr;


    static void Describe(platform::FieldSet<MainMenu>& f);

    /// Shows text as the title; empty shows the game's title (now and then misspelled).
    void ChangeTitleText(const std::string& text);
    /// Shows the panel at index and hides the others (outside the list: all hidden).
    void OpenPanel(int index);
    /// Clears the choice and shows the first screen again (Escape, the gamepad's East button).
    void BackToStart();
    /// Opens a web address in the browser (http and https only).
    void OpenWeb(const std::string& url);
    /// Saves, flushes and quits.
    void ExitApp();
    void ChangeCurrentSelectedLvl(const Level* lvl);
    void ChangeLvlMode(const Mode* mode);
    /// The level or mode record of that id, as a menu button names it.
    void ChangeCurrentSelectedLvl(const std::string& levelId);
    void ChangeLvlMode(const std::string& modeId);
    void ResetSelectedLvl();
    /// Starts the run with the chosen level; nothing while none is chosen.
    void GoLevel();
    void GoMode();

protected:
    void Awake() override;
    /// Shows the title and the start panel, clears the choice.
    void Start() override;

private:
    void StartRun();
    static void Show(const platform::ComponentRef<platform::Text>& label, const std::string& text);
};

} // namespace quillmere
