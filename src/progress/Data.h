#pragma once

#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

#include <optional>
#include <string>
#include <vector>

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
    /// Where an unreadable save record is kept before anything overwrites it.
    static constexpr const char* kUnreadableGameDataKey = "GameData.unreadable";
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
    /// text), read over `inForce`: a member that cannot be read keeps its
    /// value there and the rest is read; text that is not a record at all
    /// gives nothing, so the caller keeps the record it has. Either way the original text is first kept
    /// aside (KeepUnreadable), since the next Save overwrites it. Members the
    /// record does not have are ignored and named in a warning.
    template <platform::JsonRecordType T>
    static std::optional<T> Get(const T& inForce = T{}) {
        const std::string text = platform::PrefsStore::Instance().GetString(kGameDataKey);
        if (text.empty()) return std::nullopt;
        T record = inForce;
        std::string problem;
        std::vector<std::string> problems, unknown;
        const std::optional<platform::JsonRecord::Json> json = platform::JsonRecord::Parse(text, &problem);
        if (!json || !platform::JsonRecord::ReadEachMember(*json, record, problems, unknown)) {
            if (!problems.empty()) problem = problems.front();
            platform::Log::Error("The saved progress could not be read (" + problem + "); it is kept under \"" +
                                 KeepUnreadable(text) + "\" and the progress in force is kept");
            return std::nullopt;
        }
        if (!unknown.empty()) platform::Log::Warning("The saved progress has members this game ignores: " + Join(unknown));
        if (!problems.empty()) {
            platform::Log::Error("Parts of the saved progress could not be read (" + Join(problems) +
                                 "); they keep the values in force, the rest is loaded, and the original is kept under \"" +
                                 KeepUnreadable(text) + "\"");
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

    /// Stores text under "GameData.unreadable" (or, when that already keeps
    /// other text, under "GameData.unreadable-<unix time>"), flushes, and
    /// returns the key.
    static std::string KeepUnreadable(const std::string& text);

private:
    static std::string Join(const std::vector<std::string>& parts);
};

} // namespace quillmere
