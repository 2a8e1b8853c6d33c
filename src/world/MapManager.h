#pragma once

#include "content/Item.h"
#include "content/Level.h"
#include "content/Mode.h"
#include "content/SceneIndex.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SingleInstance.h"
#include "platform/content/ContentLibrary.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quillmere {

/// Carries the player's choice of what to play (a single level or a mode)
/// from the main menu into the run scene and from run to run: which level a
/// run plays, the position in a sequence mode and the inventory carried into
/// the next run.
///
/// One live instance, reached through Instance(). It survives scene changes;
/// a MapManager created in the menu scene (build index 0) replaces the live
/// one, one created in any other scene destroys itself. Put it on a root
/// object: surviving scene changes takes its whole root object along.
class MapManager final : public platform::Component {
public:
    MapManager() = default;
    MapManager(const MapManager& other);

    /// The live instance, or null when there is none.
    static MapManager* Instance();
    /// Travels from one menu visit to the next.
    using Single = platform::SingleInstance<MapManager, kMenuVisitLifetime>;

    /// The level the cursed place sends the player to (configured).
    platform::RecordRef<Level> nostalgia;
    /// The single level chosen in the main menu; null when none is.
    const Level* choosedLvl = nullptr;
    /// The mode chosen in the main menu, or the hard-mode perk's record; null when none is.
    const Mode* currentMode = nullptr;
    /// Position in a sequence mode's LevelsIncluded.
    std::int32_t currentIndex = 0;
    /// A mode is being played (else the single level).
    bool isMode = false;
    /// Carried inventory, one entry per slot; null is an empty slot.
    std::vector<const Item*> content;
    /// Stack counts, parallel to content.
    std::vector<std::int32_t> count;
    /// A carried inventory is present; set at the end of every run.
    bool saved = false;

    /// The level of the run. The result is not remembered: in a random-level
    /// mode every call draws again. Null when nothing is chosen, or when the
    /// mode has no level to give (the perk's hard-mode record), in which case
    /// the single level chosen before, if any, is played.
    const Level* GetLevel() const;
    /// currentMode is set and is a hard mode (isMode is not looked at).
    bool ApplyMode() const;
    /// Advances currentIndex when currentMode is a sequence mode.
    void AddIndex();
    /// currentIndex has reached the end of currentMode's levels; asked after
    /// AddIndex it tells whether the level just escaped was the last. False
    /// without a mode.
    bool IsLastLevel() const;
    /// currentMode is a sequence mode; false without a mode.
    bool IsOnerun() const;
    /// What the hard-mode perk does: a fresh in-memory Mode whose only set
    /// field is HardMode becomes the current mode, and isMode is set. The
    /// record is owned by this instance.
    const Mode& SetHardModeRecord();

    static void Describe(platform::FieldSet<MapManager>& f);

protected:
    /// Takes or gives up the instance by the menu-scene replacement rule.
    void Awake() override;

private:
    std::unique_ptr<Mode> hardModeRecord_;
};

} // namespace quillmere
