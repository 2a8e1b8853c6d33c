/*
 * Answers which level a run plays and where a sequence mode stands. GetLevel reads isMode,
 * currentMode and currentIndex, AddIndex moves the index on, and IsLastLevel then compares it with
 * the mode's level count. The hard-mode record is owned here while currentMode merely points at
 * it, so copying and replacing it must keep both in step.
 */
#include "world/MapManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "world/Randomizer.h"

namespace quillmere {

MapManager::MapManager(const MapManager& other)
    : platform::Component(other), nostalgia(other.nostalgia), choosedLvl(other.choosedLvl),
      currentMode(other.currentMode), currentIndex(other.currentIndex), isMode(other.isMode), content(other.content),
      count(other.count), saved(other.saved) {
    // The copy owns its own hard-mode record, so it must not point at the original's.
    if (other.hardModeRecord_) {
        hardModeRecord_ = std::make_unique<Mode>(*other.hardModeRecord_);
        if (other.currentMode == other.hardModeRecord_.get()) currentMode = hardModeRecord_.get();
    }
}

MapManager* MapManager::Instance() { return Single::Get(); }

void MapManager::Awake() { Single::Claim(*this); }

const Level* MapManager::GetLevel() const {
    if (!isMode) return choosedLvl;
    if (!currentMode || currentMode->LevelsIncluded.empty()) return choosedLvl;
    const auto& levels = currentMode->LevelsIncluded;
    // A sequence mode goes by position, even when RandomLevel is set too.
    if (currentMode->OneRun && currentIndex >= 0 && currentIndex < static_cast<std::int32_t>(levels.size()))
        return levels[static_cast<std::size_t>(currentIndex)].get();
    if (currentMode->RandomLevel) return Randomizer::Choice(levels).get();
    return levels[0].get();
}

bool MapManager::ApplyMode() const { return currentMode && currentMode->HardMode; }

void MapManager::AddIndex() {
    if (currentMode && currentMode->OneRun) ++currentIndex;
}

bool MapManager::IsLastLevel() const {
    // With 3 levels, AddIndex after the third makes currentIndex 3, and 3 >= 3 gives true.
    return currentMode && currentIndex >= static_cast<std::int32_t>(currentMode->LevelsIncluded.size());
}

bool MapManager::IsOnerun() const { return currentMode && currentMode->OneRun; }

const Mode& MapManager::SetHardModeRecord() {
    auto record = std::make_unique<Mode>();
    record->HardMode = true;
    // Frees an earlier record, so currentMode must be pointed at the new one straight after.
    hardModeRecord_ = std::move(record);
    currentMode = hardModeRecord_.get();
    isMode = true;
    return *hardModeRecord_;
}

void MapManager::Describe(platform::FieldSet<MapManager>& f) { f.Add("nostalgia", &MapManager::nostalgia); }

} // namespace quillmere
