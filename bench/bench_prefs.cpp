// Cost of the preferences store's flush (what a scene change pays) and of
// the save record's JSON form.

#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

#include "TempStoreFile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using quillmere::platform::JsonRecord;
using quillmere::platform::Log;
using quillmere::bench::TempStoreFile;
using quillmere::platform::PrefsStore;

// Each member has a default, so decoding can start from a plain empty record.
struct SaveRecord {
    int shadowSalt = 0;
    std::vector<int> ownedPerks;
    std::vector<int> ownedDocs;
    bool additionalPerkSlot = false;
    std::vector<int> ownedAchivments;
};
// The fields are named a second time here for the JSON conversion, so a field added to the struct
// has to be added to this list as well.
QM_JSON_RECORD(SaveRecord, shadowSalt, ownedPerks, ownedDocs, additionalPerkSlot, ownedAchivments)

/// A well-advanced save: most perks, documents and achievements owned.
SaveRecord TypicalSave() {
    SaveRecord record;
    record.shadowSalt = 18450;
    for (int i = 0; i < 24; ++i) record.ownedPerks.push_back(i);
    // Thirty even ids, 0 to 58, so that the list has gaps and many two-digit numbers.
    for (int i = 0; i < 30; ++i) record.ownedDocs.push_back(i * 2);
    record.additionalPerkSlot = true;
    for (int i = 0; i < 20; ++i) record.ownedAchivments.push_back(i);
    return record;
}

// A scene change: the save record, volumes and counters change, then one flush.
void BM_FlushTenChangedKeys(benchmark::State& state) {
    Log::SetQuiet(true);
    // Declared before the store, so it is destroyed after it: the store is gone by the time the
    // directory is removed.
    TempStoreFile file("prefs");
    auto store = PrefsStore::Open(file.Path());
    // Converted once, ahead of the loop, so the figure covers storing and flushing but not the
    // making of JSON.
    const std::string record = JsonRecord::ToCompactJson(TypicalSave());
    int round = 0;
    for (auto _ : state) {
        ++round;
        store->SetString("GameData", record);
        store->SetFloat("globalVolume", 0.8f);
        store->SetFloat("ambientVolume", 0.6f);
        store->SetFloat("sfxVolume", 1.0f);
        // The round number keeps values changing from one flush to the next: vsync swaps between 1
        // and 0, and totalGainedInsane goes 3, 6, 9.
        store->SetInt("vsync", round & 1);
        store->SetInt("playerDeaths", round);
        store->SetInt("playerEscapes", round);
        store->SetInt("totalGainedInsane", round * 3);
        store->SetInt("totalDrakCoffe", round * 5);
        store->SetInt("totalLootedCabinets", round * 7);
        // A failed flush marks the benchmark as an error, so its time isn't taken for the cost of
        // a real write.
        if (!store->Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushTenChangedKeys)->Unit(benchmark::kMillisecond);

void BM_SaveRecordToJson(benchmark::State& state) {
    const SaveRecord record = TypicalSave();
    // The result is handed to DoNotOptimize, as nothing else reads it and the conversion could
    // otherwise be removed.
    for (auto _ : state) benchmark::DoNotOptimize(JsonRecord::ToCompactJson(record));
}
BENCHMARK(BM_SaveRecordToJson)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordFromJson(benchmark::State& state) {
    const std::string text = JsonRecord::ToCompactJson(TypicalSave());
    for (auto _ : state) {
        // A new record for each decode, so the vectors start empty and their allocation is part of
        // the time, as it is when a save is first read.
        SaveRecord record;
        if (!JsonRecord::FromJson(text, record)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_SaveRecordFromJson)->Unit(benchmark::kMicrosecond);

} // namespace
