// Cost of saving progress the way a purchase or a scene change does: the
// save record built from the four managers, stored, and the store flushed.

#include "content/Achivment.h"
#include "content/Document.h"
#include "content/Perk.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Scene.h"
#include "progress/AchivmentManager.h"
#include "progress/Data.h"
#include "progress/DataManager.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkManager.h"

#include "TempStoreFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace quillmere;
using bench::TempStoreFile;
/// A menu scene with the four managers and a well-advanced collection.
struct Menu {
    // The managers keep pointers into these three arrays. They are declared before the engine so
    // that they outlive it on destruction, and a Menu has to stay where it was built.
    std::array<Perk, 24> perks;
    std::array<Document, 30> docs;
    std::array<Achivment, 6> achievements;
    platform::Engine engine;
    Economy* economy = nullptr;

    Menu() {
        platform::Scene& scene = engine.CreateEmptyScene(0, "menu");
        scene.CreateObject("DataManager").AddComponent<DataManager>();
        economy = &scene.CreateObject("Economy").AddComponent<Economy>();
        auto& perkManager = scene.CreateObject("PerkManager").AddComponent<PerkManager>();
        auto& docManager = scene.CreateObject("DocumentsManager").AddComponent<DocumentsManager>();
        auto& achivManager = scene.CreateObject("AchivmentManager").AddComponent<AchivmentManager>();
        for (std::size_t i = 0; i < perks.size(); ++i) {
            perkManager.perksList.push_back({"p" + std::to_string(i), &perks[i]});
            // Leaves out every fourth perk, so 18 of the 24 are owned. The full list and the owned
            // list point at the same records.
            if (i % 4 != 3) perkManager.ownedPerks.push_back(&perks[i]);
        }
        for (std::size_t i = 0; i < docs.size(); ++i) {
            docManager.documentsList.push_back({"d" + std::to_string(i), &docs[i]});
            // Two of every three documents, which makes 20 of 30.
            if (i % 3 != 2) docManager.ownedDocuments.push_back(&docs[i]);
        }
        for (std::size_t i = 0; i < achievements.size(); ++i) {
            achivManager.achivmentList.push_back({"a" + std::to_string(i), &achievements[i]});
            // The even ones: 3 of 6.
            if (i % 2 == 0) achivManager.owned.push_back(&achievements[i]);
        }
        perkManager.AdditionalPerkSlot = true;
        economy->shadowSalt = 18450;
    }
};

// Each iteration changes the record, saves it to the store and flushes the store to a real file.
// Set against BM_DataSaveWithoutFlush, the difference shows what the flush to disk costs.
void BM_DataSaveWithFlush(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    TempStoreFile file("progress");
    // The file store is installed before the menu scene exists, and the inner block below ends the
    // scene before the store is replaced, so the managers have this store for their whole life.
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(file.Path()));
    {
        Menu menu;
        for (auto _ : state) {
            // The first save writes 18451, the next 18452, so no save repeats the value before it.
            ++menu.economy->shadowSalt; // a purchase changed the record
            Data::Save();
            if (!platform::PrefsStore::Instance().Flush()) state.SkipWithError("flush failed");
        }
    }
    // Puts an in-memory store in place of the file store before the temporary directory is removed
    // at the end of the function. Later benchmarks in the process then don't find a store whose
    // file has gone.
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
}
BENCHMARK(BM_DataSaveWithFlush)->Unit(benchmark::kMillisecond);

void BM_DataSaveWithoutFlush(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    // An in-memory store, and no call to Flush in the loop: what is left is building the record
    // from the managers and storing it.
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    Menu menu;
    for (auto _ : state) {
        // The same change as in the flushing benchmark, to keep the two comparable. Note the units
        // when reading them side by side: microseconds here, milliseconds there.
        ++menu.economy->shadowSalt;
        Data::Save();
    }
}
BENCHMARK(BM_DataSaveWithoutFlush)->Unit(benchmark::kMicrosecond);

} // namespace
