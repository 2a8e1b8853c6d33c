/*
 * Keeps the record in force, loading it once the instance is claimed and wiping it on request.
 */
#include "progress/DataManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/content/JsonRecordCodec.h"
#include "platform/render/Application.h"
#include "progress/Data.h"

namespace quillmere {

DataManager* DataManager::Instance() { return Single::Get(); }

void DataManager::Describe(platform::FieldSet<DataManager>& f) { f.Add("gameData", &DataManager::gameData); }

void DataManager::Awake() {
    if (Single::Claim(*this)) Refresh();
}

void DataManager::Refresh() {
    // The current record is passed in as the base, so members that cannot be read keep their
    // present values.
    if (std::optional<GameData> stored = Data::Get<GameData>(gameData)) gameData = std::move(*stored);
}

void DataManager::ResetData() {
    DataManager* live = Instance();
    // Forwarding ends after one step, since the live instance finds itself here.
    if (live != nullptr && live != this) {
        live->ResetData();
        return;
    }
    gameData = GameData{};
    Data::DeleteData();
    platform::Application::Quit();
}

} // namespace quillmere
