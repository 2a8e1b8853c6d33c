/*
 * Keeps the pending choice in two places: the menu's own currentView pointers, which GoLevel and
 * GoMode test before starting, and MapManager, written at the same moment. A choice arrives as a
 * record pointer or as an id that FindRecord resolves, and both end in the pointer overloads.
 * Start and BackToStart clear it, and StartRun hands over to Settings::ChangeScene.
 */
#include "shell/MainMenu.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Application.h"
#include "progress/Data.h"
#include "shell/AudioManager.h"
#include "shell/Settings.h"
#include "world/MapManager.h"

namespace quillmere {

namespace {

// Gives null both without a library and for an unknown id, but logs only the second. The pointer
// overloads ignore null, so an unknown id leaves the earlier choice standing.
template <class T>
const T* FindRecord(const std::string& id) {
    if (!platform::ContentLibrary::HasInstance()) return nullptr;
    const T* record = platform::ContentLibrary::Instance().FindRecord<T>(id);
    if (!record) platform::Log::Error("The menu names a record that does not exist: " + id);
    return record;
}

} // namespace

MainMenu* MainMenu::Instance() { return Single::Get(); }

void MainMenu::Describe(platform::FieldSet<MainMenu>& f) {
    f.Add("panels", &MainMenu::panels)
        .Add("title", &MainMenu::title)
        .Add("lvlNameText", &MainMenu::lvlNameText)
        .Add("lvlNameDescriptionText", &MainMenu::lvlNameDescriptionText)
        .Add("modeNameText", &MainMenu::modeNameText)
        .Add("modeDescriptionText", &MainMenu::modeDescriptionText)
        .Add("happyha", &MainMenu::happyha)
        .Add("startPanel", &MainMenu::startPanel);
}

void MainMenu::Awake() { Single::Claim(*this); }

void MainMenu::Start() {
    ChangeTitleText("");
    // A negative startPanel must skip the call, since OpenPanel would match no position and hide
    // every panel.
    if (startPanel >= 0) OpenPanel(startPanel);
    ResetSelectedLvl();
    // Escape and the gamepad's East button lead back to the first screen;
    // the handler goes quiet with this menu (a handle, not a pointer).
    platform::UiEventSystem::Instance().onCancel.push_back([menu = handle<MainMenu>()] {
        if (MainMenu* live = menu.get()) live->BackToStart();
    });
}

void MainMenu::BackToStart() {
    if (startPanel < 0 || startPanel >= static_cast<int>(panels.size())) return;
    const platform::GameObject* home = panels[startPanel].get();
    // On the first screen cancel has nowhere to go back to, so the title and any choice stay as
    // they are.
    if (!home || home->activeSelf()) return;
    // As the Back buttons do: a choice left behind in one view must not
    // start the run of the other.
    ResetSelectedLvl();
    ChangeTitleText("");
    OpenPanel(startPanel);
}

void MainMenu::Show(const platform::ComponentRef<platform::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void MainMenu::ChangeTitleText(const std::string& text) {
    if (!text.empty()) {
        Show(title, text);
        return;
    }
    // The draw gives 1 to 100 and only 1 to 9 lie below 10, so the misspelled title has 9 chances
    // in 100. Each call with empty text draws again.
    Show(title, platform::Random::Range(1, 101) < kMisspelledChance ? kMisspelledTitle : kGameTitle);
}

void MainMenu::OpenPanel(int index) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Empty slots are skipped but still count, so the indexes that buttons pass keep their
        // meaning.
        if (panels[i]) panels[i]->SetActive(static_cast<int>(i) == index);
    }
}

void MainMenu::OpenWeb(const std::string& url) { platform::Application::OpenURL(url); }

void MainMenu::ExitApp() {
    Data::Save();
    // Flushed after the save, so that it covers whatever the save left in the store.
    platform::PrefsStore::Instance().Flush();
    platform::Application::Quit();
}

void MainMenu::ChangeCurrentSelectedLvl(const Level* lvl) {
    if (!lvl) return;
    currentViewLvl = lvl;
    Show(lvlNameText, lvl->Name);
    Show(lvlNameDescriptionText, lvl->Description);
    // The texts and the menu's own pointer are set even when no MapManager is live.
    if (MapManager* map = MapManager::Instance()) {
        map->choosedLvl = lvl;
        map->isMode = false;
    }
}

void MainMenu::ChangeLvlMode(const Mode* mode) {
    if (!mode) return;
    currentViewMode = mode;
    Show(modeNameText, mode->Name);
    Show(modeDescriptionText, mode->Description);
    if (MapManager* map = MapManager::Instance()) {
        map->currentMode = mode;
        map->isMode = true;
    }
}

void MainMenu::ChangeCurrentSelectedLvl(const std::string& levelId) { ChangeCurrentSelectedLvl(FindRecord<Level>(levelId)); }

void MainMenu::ChangeLvlMode(const std::string& modeId) { ChangeLvlMode(FindRecord<Mode>(modeId)); }

void MainMenu::ResetSelectedLvl() {
    currentViewLvl = nullptr;
    currentViewMode = nullptr;
    if (MapManager* map = MapManager::Instance()) {
        map->choosedLvl = nullptr;
        map->currentMode = nullptr;
    }
    Show(lvlNameText, "choose your new home");
    Show(modeNameText, "choose your furniture");
    Show(lvlNameDescriptionText, "");
    Show(modeDescriptionText, "");
}

void MainMenu::GoLevel() {
    if (!currentViewLvl) return;
    StartRun();
}

void MainMenu::GoMode() {
    if (!currentViewMode) return;
    StartRun();
}

void MainMenu::StartRun() {
    // ChangeScene starts a timed sequence and returns, so with a wait above zero the sound is
    // requested while this scene is still loaded.
    if (Settings* settings = Settings::Instance()) settings->ChangeScene(Settings::kRunScene);
    if (AudioManager* audio = AudioManager::Instance(); audio && happyha) audio->PlaySound(happyha.asset);
}

} // namespace quillmere
