#pragma once

#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

#include <optional>
#include <string>

namespace quillmere {

/// Reads, writes and wipes the player's progress in the preferences store:
/// the save record under "GameData" and the loose keys (volumes, toggles,
/// lifetime counters).
///
/// Preference keys, their kinds and the values read when they are absent:
///   "GameData"            string  empty (no record)
///   "globalVolume"        float   0.8 (Values::globalVolume)
///   "ambientVolume"       float   0.6 (Values::ambientVolume)
///   "sfxVolume"           float   1.0 (Values::sfxVolume)
///   "vsync"               int 1/0 absent
///   "showMobileControls"  int 1/0 1 on a phone, 0 elsewhere
///   "playerDeaths", "playerEscapes", "totalGainedInsane", "totalDrakCoffe",
///   "totalLootedCabinets" int     0 (lifetime counters, they only grow)
class Data final {
public:
    static constexpr const char* kGameDataKey = "GameData";
    static constexpr const char* kGlobalVolumeKey = "globalVolume";
    static constexpr const char* kAmbientVolumeKey = "ambientVolume";
    static constexpr const char* kSfxVolumeKey = "sfxVolume";
    static constexpr const char* kVsyncKey = "vsync";
    static constexpr const char* kShowMobileControlsKey = "showMobileControls";
    static constexpr const char* kPlayerDeathsKey = "playerDeaths";
    static constexpr const char* kPlayerEscapesKey = "playerEscapes";
    static constexpr const char* kTotalGainedInsaneKey = "totalGainedInsane";
    static constexpr const char* kTotalDrakCoffeKey = "totalDrakCoffe";
    static constexpr const char* kTotalLootedCabinetsKey = "totalLootedCabinets";

    Data() = delete;

    /// The stored record, or nothing when none is stored (absent or empty
    /// text). Text that does not decode is logged and also gives nothing, so
    /// the caller keeps the record it has; the next Save overwrites the text.
    template <platform::JsonRecordType T>
    static std::optional<T> Get() {
        const std::string text = platform::PrefsStore::Instance().GetString(kGameDataKey);
        if (text.empty()) return std::nullopt;
        T record{};
        std::string problem;
        if (!platform::JsonRecord::FromJson(text, record, &problem)) {
            platform::Log::Error("The saved progress could not be read (" + problem +
                                 "); the progress in force is kept");
            return std::nullopt;
        }
        return record;
    }

    /// Builds a record from the live Economy, PerkManager, DocumentsManager
    /// and AchivmentManager, makes it the DataManager's record and stores it
    /// as JSON. A missing manager is logged ("Economy", "perks", "docs",
    /// "achvs") and then nothing is built or written. Does not flush.
    static void Save();

    /// Adds v to the int under key (0 when absent) and flushes the store.
    static void AddToIntPrefs(const std::string& key, int v);
    /// Stores 1 or 0 under key; no flush.
    static void SetBool(const std::string& key, bool boolean);
    /// Whether the int under key is non-zero; absent reads as defalutValue.
    static bool GetBool(const std::string& key, bool defalutValue);

    /// Deletes the file at dataPath (if any), every key of the store, and
    /// flushes the store.
    static void DeleteData();

    /// The app's persistent data directory + "/data.json", fixed on first
    /// use. Nothing writes that file; DeleteData removes it.
    static const std::string& dataPath();
};

} // namespace quillmere
