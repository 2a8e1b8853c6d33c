// The save record as it comes back from the store. Beyond "no crash": a text
// that decodes writes back to compact JSON that decodes to the same record and
// writes to the same text; a text that does not decode leaves the record as
// it was; and the game's own read path (Data::Get, which reads what it can
// over the record in force) gives nothing only for text that is no JSON
// object, the strict decoder's record when that one succeeds, and otherwise a
// record that itself writes and reads back unchanged.
#include "tools/fuzz/FuzzSupport.h"

#include "platform/JsonRecord.h"
#include "platform/PrefsStore.h"
#include "progress/Data.h"
#include "progress/GameData.h"

using namespace quillmere;
using namespace quillmere::fuzz;
using platform::JsonRecord;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameData sentinel;
    sentinel.shadowSalt = 424242;
    sentinel.ownedPerks = {7};
    GameData record = sentinel;
    std::string error;
    const bool read = JsonRecord::FromJson(text, record, &error);
    if (!read) {
        if (!(record == sentinel)) Fail("a failed read changed the record");
        if (error.empty()) Fail("a failed read gave no reason");
    } else {
        const std::string written = JsonRecord::ToCompactJson(record);
        GameData again;
        if (!JsonRecord::FromJson(written, again, &error)) Fail("the written record does not read back: " + error);
        if (!(again == record)) Fail("the written record reads back to another value: " + written);
        if (JsonRecord::ToCompactJson(again) != written) Fail("writing is not stable: " + written);
    }
    platform::PrefsStore::Instance().SetString(Data::kGameDataKey, text);
    const std::optional<GameData> stored = Data::Get<GameData>(sentinel);
    const std::optional<JsonRecord::Json> json = JsonRecord::Parse(text, nullptr);
    const bool isObject = json && json->is_object();
    if (stored.has_value() != isObject) Fail("Data::Get answers a record exactly for a JSON object");
    if (read && !(*stored == record)) Fail("Data::Get read another value than the strict decoder");
    if (stored) {
        GameData again;
        const std::string written = JsonRecord::ToCompactJson(*stored);
        if (!JsonRecord::FromJson(written, again, &error) || !(again == *stored))
            Fail("the record Data::Get recovered does not write and read back: " + written);
    }
    return 0;
}
