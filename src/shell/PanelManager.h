#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <vector>

namespace quillmere {

/// The panels of a run: a row of toggled panels (position 0 the inventory,
/// 1 the vending machine), the pause view and the pause view's sub-panels
/// (settings and the like). One per scene; the newest instance is live.
class PanelManager final : public platform::Component {
public:
    static constexpr int kInventoryPanel = 0;
    static constexpr int kVendingPanel = 1;

    /// The newest live instance, or null.
    static PanelManager* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<PanelManager, platform::InstanceLifetime::OneSceneNewest()>;

    std::vector<platform::ObjectRef> panels;
    /// Sounds played when the panel at the same position opens (empty: none).
    std::vector<platform::AssetRef<platform::AudioClip>> panelsEntryClips;
    platform::ObjectRef pausePanel;
    platform::AssetRef<platform::AudioClip> pausePanelEntryClip;
    std::vector<platform::ObjectRef> pausePanels;


    static void Describe(platform::FieldSet<PanelManager>& f);

    /// Whether the panel at index is active in the scene (false outside the list).
    bool PanelActive(int index);
    /// Hides the pause view, flips the panel at index, hides the others;
    /// plays the panel's entry sound when it opens.
    void SwitchPanel(int index);
    void CloseAllPanels();
    /// Shows or hides the pause view (closing the other panels first); it
    /// always opens on its sub-panels as laid out (the menu, not a page of it).
    void TooglePausePanel(bool toggle);
    /// Flips one sub-panel of the pause view, hides the others.
    void SwitchPausePanel(int index);

protected:
    void Awake() override;

private:
    /// Puts the pause view's sub-panels back as they were laid out.
    void ResetPausePanels();

    /// Whether each sub-panel of pausePanels was shown as laid out.
    std::vector<bool> pausePanelsShown_;
};

} // namespace quillmere
