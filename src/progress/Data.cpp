/*
 * Moves progress from the live managers into the preferences store and keeps the loose integer and
 * boolean values there too. Save gathers the managers' state into one record, gives it to the
 * DataManager and stores its text, but leaves the flush to the caller. KeepUnreadable and Join
 * serve the loading template Get, which sets a damaged record aside and reports what was wrong
 * with it.
 */
#include "progress/Data.h"

#include "platform/UserFolder.h"
#include "progress/AchivmentManager.h"
#include "progress/DataManager.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace quillmere {

const std::string& Data::dataPath() {
    static const std::string path = platform::UserFolder::Path() + "/data.json";
    return path;
}

void Data::Save() {
    Economy* economy = Economy::Instance();
    PerkManager* perks = PerkManager::Instance();
    DocumentsManager* docs = DocumentsManager::Instance();
    AchivmentManager* achievements = AchivmentManager::Instance();
    if (economy == nullptr) platform::Log::Error("Economy");
    if (perks == nullptr) platform::Log::Error("perks");
    if (docs == nullptr) platform::Log::Error("docs");
    if (achievements == nullptr) platform::Log::Error("achvs");
    // All four are tested before this return, so one call logs every missing manager, and a
    // partial record never replaces a complete one.
    if (economy == nullptr || perks == nullptr || docs == nullptr || achievements == nullptr) return;

    GameData record;
    record.shadowSalt = economy->shadowSalt;
    record.ownedPerks = perks->PerksToList();
    record.ownedDocs = docs->DocsToList();
    record.ownedAchivments = achievements->AchivsToList();
    record.additionalPerkSlot = perks->AdditionalPerkSlot;

    // The text is made first because the next line moves the record's lists away.
    const std::string text = platform::JsonRecord::ToCompactJson(record);
    if (DataManager* manager = DataManager::Instance()) manager->gameData = std::move(record);
    platform::PrefsStore::Instance().SetString(kGameDataKey, text);
}

std::string Data::KeepUnreadable(const std::string& text) {
    platform::PrefsStore& store = platform::PrefsStore::Instance();
    std::string key = kUnreadableGameDataKey;
    // The same text found again reuses its key, so repeated loads of one damaged record do not
    // pile up copies.
    if (store.HasKey(key) && store.GetString(key) != text) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        key += "-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    }
    store.SetString(key, text);
    store.Flush();
    return key;
}

std::string Data::Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "; ") + part;
    return joined;
}

void Data::AddToIntPrefs(const std::string& key, int v) {
    platform::PrefsStore& store = platform::PrefsStore::Instance();
    // Saturates rather than overflowing into a negative count.
    const std::int64_t sum = static_cast<std::int64_t>(store.GetInt(key, 0)) + v;
    // With 2147483640 stored and 10 added, the 64-bit sum 2147483650 is stored as 2147483647.
    store.SetInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max())));
    store.Flush();
}

void Data::SetBool(const std::string& key, bool boolean) { platform::PrefsStore::Instance().SetInt(key, boolean ? 1 : 0); }

bool Data::GetBool(const std::string& key, bool defalutValue) {
    return platform::PrefsStore::Instance().GetInt(key, defalutValue ? 1 : 0) != 0;
}

void Data::DeleteData() {
    std::error_code error;
    // The error_code form does not throw, and a file that is already absent is no error, so the
    // store is wiped in either case.
    std::filesystem::remove(dataPath(), error);
    if (error) platform::Log::Warning("Could not delete " + dataPath() + ": " + error.message());
    platform::PrefsStore& store = platform::PrefsStore::Instance();
    store.DeleteAll();
    store.Flush();
}

} // namespace quillmere
