/*
 * Rolls a level's values when the list is handed over and serves them by name from then on.
 * SetList passes each entry through Reroll, while GetValue and HasItem both build on GetData's
 * first-match search. Lookups do not roll, so repeated ones agree, but before SetList they find an
 * empty list.
 */
#include "world/AdditionalDataManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "world/Randomizer.h"

#include <exception>

namespace quillmere {

namespace {

bool SameEntry(const AdditionalData& a, const AdditionalData& b) {
    return a.Name == b.Name && a.Value == b.Value && a.StartType == b.StartType;
}
} // namespace

AdditionalDataManager* AdditionalDataManager::Instance() { return Single::Get(); }

void AdditionalDataManager::Awake() { Single::Claim(*this); }

void AdditionalDataManager::SetList(std::vector<AdditionalData> list) {
    DataList = std::move(list);
    for (AdditionalData& entry : DataList) {
        try {
            // Reroll works on a copy, so a throw leaves this entry with its digit count still in
            // Value; hence the reset to 0 in the handler.
            entry = Reroll(entry);
        } catch (const std::exception& e) {
            // A bad digit count must not stop the level from loading: the
            // value reads as 0, like a value the level does not have.
            platform::Log::Error("Run value \"" + entry.Name + "\" cannot be rolled (" + e.what() + "); it is 0");
            entry.Value = 0;
        }
    }
}

AdditionalData AdditionalDataManager::GetData(const std::string& key) const {
    for (const AdditionalData& entry : DataList) {
        if (entry.Name == key) return entry;
    }
    return AdditionalData();
}

std::int32_t AdditionalDataManager::GetValue(const std::string& key) const { return GetData(key).Value; }

bool AdditionalDataManager::HasItem(const std::string& key) const {
    // A missing key gives the empty entry, which matches nothing unless the list holds an
    // identical one.
    const AdditionalData found = GetData(key);
    for (const AdditionalData& entry : DataList) {
        if (SameEntry(entry, found)) return true;
    }
    return false;
}

AdditionalData AdditionalDataManager::Reroll(AdditionalData entry) {
    switch (entry.StartType) {
    case AdditionalDataStartType::RandomCode:
        // Value goes in as the digit count and comes out as the code: 3 may become 482, so a
        // second roll would take 482 as a count.
        entry.Value = Randomizer::RandomNumberCodeString(entry.Value);
        break;
    case AdditionalDataStartType::RandomNumber:
        entry.Value = platform::Random::Range(0, 10);
        break;
    case AdditionalDataStartType::Defalut:
        break;
    default:
        entry.Value = 0;
        break;
    }
    return entry;
}

} // namespace quillmere
