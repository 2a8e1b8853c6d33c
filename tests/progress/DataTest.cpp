/*
 * Covers the save record, the plain preference values beside it and the manager that holds the
 * record in force. Data::Save collects the state of the economy, perk, document and achievement
 * managers, stores it as JSON under one key and makes it the record in force. Reading goes the
 * other way, from the stored text through Data::Get into DataManager, from which the menu's
 * managers take their values at startup. The failure tests fix what survives when a manager is
 * absent, a text does not decode or one member is bad.
 */
#include "ProgressFixture.h"

#include "platform/JsonRecord.h"
#include "progress/Data.h"
#include "progress/GameData.h"
#include "shell/Values.h"

#include <filesystem>
#include <fstream>

namespace quillmere::testing {
namespace {

using platform::JsonRecord;
using platform::Log;
using platform::LogLevel;

// The exact text matters here, including member order and the absence of spaces, because other
// tests compare the stored record as a string. The round trip at the end shows that nothing is
// lost between writing and reading.
TEST(GameDataJson, WritesTheFiveMembersCompactlyInOrder) {
    GameData record;
    EXPECT_EQ(JsonRecord::ToCompactJson(record),
              R"({"shadowSalt":0,"ownedPerks":[],"ownedDocs":[],"additionalPerkSlot":false,"ownedAchivments":[]})");
    record.shadowSalt = 12;
    record.ownedPerks = {0, 3};
    record.additionalPerkSlot = true;
    record.ownedAchivments = {1};
    const std::string text = JsonRecord::ToCompactJson(record);
    EXPECT_EQ(text, R"({"shadowSalt":12,"ownedPerks":[0,3],"ownedDocs":[],"additionalPerkSlot":true,"ownedAchivments":[1]})");
    GameData back;
    ASSERT_TRUE(JsonRecord::FromJson(text, back));
    EXPECT_EQ(back, record);
}

TEST(GameDataJson, MissingMembersKeepTheFreshValuesAndUnknownOnesAreIgnored) {
    GameData record;
    // This value is there to be lost. Decoding gives members that the text lacks their fresh
    // values instead of leaving what the target held, so ownedDocs ends empty and not as {4}.
    record.ownedDocs = {4};
    ASSERT_TRUE(JsonRecord::FromJson(R"({"shadowSalt":5,"ghost":[1,2],"extra":"x"})", record));
    GameData expected;
    expected.shadowSalt = 5;
    EXPECT_EQ(record, expected);
}

class DataTest : public ProgressTest {};

TEST_F(DataTest, KeysKindsAndDefaultsOfTheStore) {
    // Keys are compared with literals because they name values already stored on a player's
    // machine. A renamed key would no longer find them, and the setting would fall back to its
    // default.
    EXPECT_STREQ(Data::kGameDataKey, "GameData");
    EXPECT_STREQ(Data::kVsyncKey, "vsync");
    EXPECT_STREQ(Data::kShowMobileControlsKey, "showMobileControls");
    struct Volume {
        const char* key;
        const char* expectedKey;
        float defaultValue;
        float expected;
    };
    for (const Volume& v : {Volume{Data::kGlobalVolumeKey, "globalVolume", Values::globalVolume, 1.0f},
                            Volume{Data::kAmbientVolumeKey, "ambientVolume", Values::ambientVolume, 0.8f},
                            Volume{Data::kSfxVolumeKey, "sfxVolume", Values::sfxVolume, 1.0f}}) {
        EXPECT_STREQ(v.key, v.expectedKey);
        EXPECT_FLOAT_EQ(v.defaultValue, v.expected);
        EXPECT_FLOAT_EQ(Store().GetFloat(v.key, v.defaultValue), v.expected) << v.key;
    }
    const char* counters[] = {Data::kPlayerDeathsKey, Data::kPlayerEscapesKey, Data::kTotalGainedInsaneKey,
                              Data::kTotalDrakCoffeKey, Data::kTotalLootedCabinetsKey};
    const char* expectedCounters[] = {"playerDeaths", "playerEscapes", "totalGainedInsane", "totalDrakCoffe",
                                      "totalLootedCabinets"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(counters[i], expectedCounters[i]);
        EXPECT_EQ(Store().GetInt(counters[i], 0), 0);
    }
    EXPECT_FALSE(Data::Get<GameData>().has_value()) << "no record on a fresh store";
}

TEST_F(DataTest, CountersAddAndFlushAndBoolsReadAsNonZero) {
    Data::AddToIntPrefs("playerDeaths", 1);
    EXPECT_EQ(Store().GetInt("playerDeaths"), 1);
    Data::AddToIntPrefs("playerDeaths", 1);
    Data::AddToIntPrefs("totalDrakCoffe", 478);
    EXPECT_EQ(Store().GetInt("playerDeaths"), 2);
    EXPECT_EQ(Store().GetInt("totalDrakCoffe"), 478);
    // Adding 5 to the largest int would overflow, which is undefined for signed integers in C++.
    // The counter stays at the maximum instead.
    Data::AddToIntPrefs("totalGainedInsane", std::numeric_limits<int>::max());
    Data::AddToIntPrefs("totalGainedInsane", 5);
    EXPECT_EQ(Store().GetInt("totalGainedInsane"), std::numeric_limits<int>::max()) << "saturates, never negative";

    EXPECT_TRUE(Data::GetBool("showMobileControls", true));
    EXPECT_FALSE(Data::GetBool("showMobileControls", false));
    Data::SetBool("showMobileControls", false);
    EXPECT_FALSE(Data::GetBool("showMobileControls", true));
    // The fallback of 7 tells a stored 0 from a key that is not there: a missing key would give 7.
    EXPECT_EQ(Store().GetInt("showMobileControls", 7), 0) << "stored as an int";
    // A bool is read as "not zero", so a 2 in the store counts as true although SetBool did not
    // write it.
    Store().SetInt("vsync", 2);
    EXPECT_TRUE(Data::GetBool("vsync", false));
}

TEST_F(DataTest, AFreshInstallKeepsTheConfiguredRecordUntilTheFirstSave) {
    DataManager& data = Make<DataManager>("DataManager", [](DataManager& d) { d.gameData.shadowSalt = 7; });
    EXPECT_EQ(data.gameData.shadowSalt, 7);
    // The menu is put together by hand so that it uses the manager configured with 7. With no
    // stored record to replace it, that value stays in force and the economy starts from it.
    Menu menu{&data, &MakeEconomy(), &MakePerks(), &MakeDocs(), &MakeAchievements()};
    Frames(8);
    EXPECT_EQ(menu.economy->shadowSalt, 7);
    // Starting the menu must not write anything; the configured record reaches the store with the
    // explicit save below.
    EXPECT_EQ(StoredRecord(), "");

    Data::Save();
    EXPECT_EQ(StoredRecord(),
              R"({"shadowSalt":7,"ownedPerks":[],"ownedDocs":[],"additionalPerkSlot":false,"ownedAchivments":[]})");
}

TEST_F(DataTest, SaveWritesOwnedListsAscendingAndBecomesTheRecordInForce) {
    Menu menu = MakeMenu();
    // Entries go in as pointers and in mixed order, while the record holds their positions in the
    // catalogue, sorted. Perks 7, 2, 5 are saved as [2,5,7] and documents 4, 0 as [0,4].
    for (int i : {7, 2, 5}) menu.perks->ownedPerks.push_back(&perks_[i]);
    menu.docs->ownedDocuments = {&docs_[4], &docs_[0]};
    menu.achievements->owned = {&achievements_[3]};
    menu.perks->AdditionalPerkSlot = true;
    menu.economy->shadowSalt = 42;
    Data::Save();
    const GameData expected{42, {2, 5, 7}, {0, 4}, true, {3}};
    EXPECT_EQ(menu.data->gameData, expected);
    EXPECT_EQ(StoredRecord(),
              R"({"shadowSalt":42,"ownedPerks":[2,5,7],"ownedDocs":[0,4],"additionalPerkSlot":true,"ownedAchivments":[3]})");
    EXPECT_EQ(Data::Get<GameData>(), expected);
}

TEST_F(DataTest, ASaveWithAManagerMissingLogsItAndWritesNothing) {
    MakeData();
    MakeEconomy();
    MakeDocs();
    Frames(2);
    Store().SetString("GameData", R"({"shadowSalt":3})");
    // The perk and achievement managers were not made, so their lists cannot be collected. The
    // save gives up as a whole and logs both names; the old record with salt 3 stays as it was,
    // instead of being replaced by one with gaps.
    Data::Save();
    EXPECT_TRUE(Log::Contains("perks", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("achvs", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("Economy", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("docs", LogLevel::Error));
    EXPECT_EQ(StoredRecord(), R"({"shadowSalt":3})");
}

TEST_F(DataTest, ARecordThatDoesNotDecodeIsLoggedAndTheRecordInForceKept) {
    Store().SetString("GameData", R"({"shadowSalt":9,"ownedPerks":[1]})");
    Menu menu = MakeMenu();
    ASSERT_EQ(menu.data->gameData.shadowSalt, 9);
    // One text is not JSON at all, the other is valid JSON but an array where an object is needed.
    // Both leave the whole record in force, salt 9 and perk 1, untouched.
    for (const char* bad : {"{not json", R"([1,2])"}) {
        Store().SetString("GameData", bad);
        menu.data->Refresh();
        EXPECT_EQ(menu.data->gameData, (GameData{9, {1}, {}, false, {}})) << bad;
    }
    EXPECT_TRUE(Log::Contains("could not be read", LogLevel::Error));
    Data::Save(); // the next save overwrites the bad text
    EXPECT_EQ(Data::Get<GameData>(), (GameData{9, {1}, {}, false, {}}));
    // The first character tells the two bad texts apart: "{not json" starts with a brace and
    // "[1,2]" with a bracket. The one kept is therefore the first that failed, not the latest.
    EXPECT_EQ(Store().GetString(Data::kUnreadableGameDataKey).substr(0, 1), "{") << "the bad text was kept first";
}

// One bad member costs only that member: 500 salt, 2 perks, a document and
// an achievement are read, and the original text is kept before any save.
TEST_F(DataTest, ARecordWithOneBadMemberKeepsEverythingElseAndTheOriginalText) {
    const std::string text =
        R"({"shadowSalt":500,"ownedPerks":[0,3],"ownedDocs":[1],"additionalPerkSlot":"yes","ownedAchivments":[2],"later":1})";
    Store().SetString("GameData", text);
    Menu menu = MakeMenu();
    EXPECT_EQ(menu.data->gameData, (GameData{500, {0, 3}, {1}, false, {2}}));
    EXPECT_TRUE(Log::Contains("additionalPerkSlot", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("later", LogLevel::Warning)) << "an unknown member is named and ignored";
    Data::Save();
    EXPECT_EQ(Data::Get<GameData>(), (GameData{500, {0, 3}, {1}, false, {2}}));
    EXPECT_EQ(Store().GetString(Data::kUnreadableGameDataKey), text);

    // Read over a record in force, the bad member keeps the value in force.
    Store().SetString("GameData", R"({"shadowSalt":"lots","ownedPerks":[1]})");
    // Three cases meet in this read. The salt is present but of the wrong type, so it keeps 9 from
    // the record in force; the perks are valid and become {1}; the documents and the slot are
    // missing from the text, so they go to their fresh values, not to {2} and true.
    const GameData inForce{9, {0}, {2}, true, {}};
    EXPECT_EQ(Data::Get<GameData>(inForce), (GameData{9, {1}, {}, false, {}}));
}

TEST_F(DataTest, TheFirstDataManagerWinsAndSurvivesSceneChanges) {
    Store().SetString("GameData", R"({"shadowSalt":4})");
    DataManager& first = MakeData();
    ASSERT_EQ(DataManager::Instance(), &first);
    engine_.RegisterScene(0, "menu", [](platform::Scene& scene) { scene.CreateObject("DataManager").AddComponent<DataManager>(); });
    engine_.LoadScene(0);
    Frames(2);
    EXPECT_EQ(DataManager::Instance(), &first) << "the menu scene does not replace it";
    EXPECT_EQ(first.gameData.shadowSalt, 4);

    // The newcomer stays behind in its scene; its reset button wipes for the live one.
    platform::GameObject* standIn = engine_.activeScene().FindRoot("DataManager");
    // The newcomer's object can still be found in the menu scene, so it was not destroyed; it just
    // did not become the instance. Its buttons must therefore act on the live manager's record,
    // not on its own.
    ASSERT_NE(standIn, nullptr);
    DataManager* newcomer = standIn->GetComponent<DataManager>();
    ASSERT_NE(newcomer, &first);
    newcomer->ResetData();
    EXPECT_TRUE(engine_.quitRequested());
    EXPECT_EQ(StoredRecord(), "");
    EXPECT_EQ(first.gameData, GameData{});
}

TEST_F(DataTest, ResetWipesTheStoreAndTheDataFileAndQuits) {
    Menu menu = MakeMenu();
    menu.economy->shadowSalt = 11;
    Data::Save();
    Store().SetFloat("globalVolume", 0.1f);
    Data::AddToIntPrefs("playerEscapes", 3);
    {
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before the wipe has to delete it.
        std::ofstream(Data::dataPath()) << "{}";
    }
    ASSERT_TRUE(std::filesystem::exists(Data::dataPath()));

    menu.data->ResetData();
    EXPECT_TRUE(engine_.quitRequested());
    EXPECT_EQ(menu.data->gameData, GameData{});
    EXPECT_FALSE(std::filesystem::exists(Data::dataPath()));
    EXPECT_EQ(StoredRecord(), "");
    // With the key wiped, the read falls back to the default of 1.0 instead of the 0.1 stored
    // above.
    EXPECT_FLOAT_EQ(Store().GetFloat("globalVolume", Values::globalVolume), 1.0f);
    EXPECT_EQ(Store().GetInt("playerEscapes", 0), 0);

    Data::DeleteData(); // again, without the file: still a clean wipe
    EXPECT_FALSE(Log::Contains("Could not delete", LogLevel::Warning));
}

} // namespace
} // namespace quillmere::testing
