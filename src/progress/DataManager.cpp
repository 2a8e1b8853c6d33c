#include "progress/DataManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/content/JsonRecordCodec.h"
#include "platform/render/Application.h"
#include "progress/Data.h"

namespace quillmere {

namespace {

platform::Handle<DataManager>& LiveInstance() {
    static platform::Handle<DataManager> instance;
    return instance;
}

} // namespace

DataManager* DataManager::Instance() { return LiveInstance().get(); }

void DataManager::Describe(platform::FieldSet<DataManager>& f) { f.Add("gameData", &DataManager::gameData); }

void DataManager::Awake() {
    platform::Handle<DataManager>& live = LiveInstance();
    platform::Engine& engine = platform::Engine::Current();
    if (live.get() != nullptr && live.get() != this) {
        // A later copy (the menu scene's, on every visit after the first)
        // gives way, but its object stays in its scene and goes with it: the
        // scene's buttons are bound to it, and it hands them to the live one.
        return;
    }
    live = handle<DataManager>();
    engine.DontDestroyOnLoad(gameObject());
    Refresh();
}

void DataManager::Refresh() {
    if (std::optional<GameData> stored = Data::Get<GameData>(gameData)) gameData = std::move(*stored);
}

void DataManager::ResetData() {
    DataManager* live = Instance();
    if (live != nullptr && live != this) {
        live->ResetData();
        return;
    }
    gameData = GameData{};
    Data::DeleteData();
    platform::Application::Quit();
}

} // namespace quillmere
