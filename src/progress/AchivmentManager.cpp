/*
 * Keeps the achievements split into granted and not granted, and draws the granted ones. Start
 * turns the saved positions into pointers, and GrantAchivment moves one entry across; both then
 * call UpdateList, which derives dontOwned from owned, and UpdateUI, which rebuilds the icons.
 * owned is therefore the list to change, and both calls have to follow any change to it.
 */
#include "progress/AchivmentManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "progress/AchivmentIcon.h"
#include "progress/Data.h"
#include "progress/DataManager.h"
#include "progress/OwnedList.h"
#include "progress/ProgressUi.h"

#include <fmt/format.h>

namespace quillmere {

AchivmentManager* AchivmentManager::Instance() { return Single::Get(); }

void AchivmentManager::Describe(platform::FieldSet<AchivmentManager>& f) {
    f.Add("achivmentList", &AchivmentManager::achivmentList).Add("contener", &AchivmentManager::contener);
    f.Add("achivIcon", &AchivmentManager::achivIcon).Add("title", &AchivmentManager::title);
    f.Add("desc", &AchivmentManager::desc).Add("count", &AchivmentManager::count);
}

void AchivmentManager::Awake() { Single::Claim(*this); }

void AchivmentManager::Start() {
    // An instance that is not the live one neither loads the record nor touches the view.
    if (Instance() != this) return;
    if (DataManager* data = DataManager::Instance()) owned = ListToAchivs(data->gameData.ownedAchivments);
    else platform::Log::Error("AchivmentManager found no DataManager; no achievements are granted");
    UpdateList();
    UpdateUI();
}

void AchivmentManager::GrantAchivment(const std::string& name) {
    const Achivment* found = nullptr;
    // Searching only the ungranted entries is what makes a repeated grant end without a second
    // save.
    for (const Achivment* candidate : dontOwned) {
        if (candidate->IndexName == name) {
            found = candidate;
            break;
        }
    }
    if (found == nullptr) return;
    owned.push_back(found);
    // Has to follow the push: it takes the new entry out of dontOwned, so the same name is not
    // found again.
    UpdateList();
    UpdateUI();
    Data::Save();
    platform::PrefsStore::Instance().Flush(); // a grant is kept even if the game dies next
}

void AchivmentManager::UpdateList() { dontOwned = OwnedList::NotOwned(achivmentList, owned); }

void AchivmentManager::UpdateUI() {
    if (!contener) return;
    platform::Engine& engine = platform::Engine::Current();
    // The old icons go first, since the loop below adds one for every granted achievement, not
    // just the new one.
    for (const auto& child : contener->children()) engine.Destroy(*child);
    if (const platform::Prototype* prototype = achivIcon.get()) {
        for (const Achivment* achievement : owned) {
            platform::GameObject& icon = engine.Instantiate(*prototype, contener.get());
            if (AchivmentIcon* view = icon.GetComponent<AchivmentIcon>()) view->UpdateAchiv(achievement);
        }
    } else if (!owned.empty()) {
        platform::Log::Error("AchivmentManager has no icon template");
    }
    // With 3 granted out of 12 configured this reads "3/12".
    if (count) ProgressUi::SetText(count, fmt::format("{}/{}", owned.size(), achivmentList.size()));
}

void AchivmentManager::ViewAchiv(const Achivment* achiv) {
    ProgressUi::SetText(title, achiv != nullptr ? achiv->Name : std::string("choose achivment"));
    ProgressUi::SetText(desc, achiv != nullptr ? achiv->Description : std::string());
}

// The positions mean something only against the current order of achivmentList; reordering it
// would make an existing record name other achievements.
std::vector<std::int32_t> AchivmentManager::AchivsToList() const {
    return OwnedList::ToPositions(achivmentList, owned);
}

std::vector<const Achivment*> AchivmentManager::ListToAchivs(const std::vector<std::int32_t>& positions) const {
    return OwnedList::FromPositions(achivmentList, positions, "achievement");
}

} // namespace quillmere
