/*
 * Switches two lists of objects on and off: the run's panels and the pause view's sub-panels.
 * Opening from either side closes the other, as SwitchPanel hides the pause view and
 * TooglePausePanel closes the panels. Awake records the sub-panels' layout, SwitchPausePanel
 * departs from it, and TooglePausePanel restores it before the next opening. Stopping the clock is
 * left to Settings.
 */
#include "shell/PanelManager.h"

#include "platform/GameObject.h"
#include "shell/AudioManager.h"

namespace quillmere {

namespace {

void PlayClip(const platform::AssetRef<platform::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip.asset);
}

} // namespace

PanelManager* PanelManager::Instance() { return Single::Get(); }

void PanelManager::Describe(platform::FieldSet<PanelManager>& f) {
    f.Add("panels", &PanelManager::panels)
        .Add("panelsEntryClips", &PanelManager::panelsEntryClips)
        .Add("pausePanel", &PanelManager::pausePanel)
        .Add("pausePanelEntryClip", &PanelManager::pausePanelEntryClip)
        .Add("pausePanels", &PanelManager::pausePanels);
}

void PanelManager::Awake() {
    Single::Claim(*this);
    // The sub-panels as laid out (the menu shown, settings closed) are what
    // every opening of the pause view starts from.
    pausePanelsShown_.clear();
    // A missing panel is recorded as false, which keeps both lists at the same positions.
    for (const platform::ObjectRef& panel : pausePanels) pausePanelsShown_.push_back(panel && panel->activeSelf());
}

bool PanelManager::PanelActive(int index) {
    if (index < 0 || index >= static_cast<int>(panels.size())) return false;
    platform::GameObject* panel = panels[static_cast<std::size_t>(index)].get();
    return panel && panel->activeInHierarchy();
}

void PanelManager::SwitchPanel(int index) {
    if (pausePanel) pausePanel->SetActive(false);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        platform::GameObject* panel = panels[i].get();
        if (!panel) continue;
        if (static_cast<int>(i) != index) {
            panel->SetActive(false);
            continue;
        }
        // Asking for the open panel closes it: with panel 0 open, SwitchPanel(0) leaves none open,
        // while SwitchPanel(1) hides 0 and opens 1. An index outside the list, such as -1, closes
        // them all.
        panel->SetActive(!panel->activeSelf());
        // The clip list may be shorter than the panel list; panels past its end open without a
        // sound.
        if (panel->activeSelf() && i < panelsEntryClips.size()) PlayClip(panelsEntryClips[i]);
    }
}

void PanelManager::CloseAllPanels() {
    for (const platform::ObjectRef& panel : panels) {
        if (panel) panel->SetActive(false);
    }
}

void PanelManager::TooglePausePanel(bool toggle) {
    if (!pausePanel) return;
    CloseAllPanels();
    // Restored before the view is activated, so it does not come up on the page left open last
    // time.
    if (toggle) ResetPausePanels();
    pausePanel->SetActive(toggle);
    if (toggle) PlayClip(pausePanelEntryClip);
}

void PanelManager::ResetPausePanels() {
    // Leaving the view from one of its pages (Escape in its settings) must
    // not leave that page open with the menu hidden for the next pause.
    for (std::size_t i = 0; i < pausePanels.size() && i < pausePanelsShown_.size(); ++i) {
        if (platform::GameObject* panel = pausePanels[i].get()) panel->SetActive(pausePanelsShown_[i]);
    }
}

void PanelManager::SwitchPausePanel(int index) {
    for (std::size_t i = 0; i < pausePanels.size(); ++i) {
        platform::GameObject* panel = pausePanels[i].get();
        if (!panel) continue;
        panel->SetActive(static_cast<int>(i) == index ? !panel->activeSelf() : false);
    }
}

} // namespace quillmere
