// The shared enumerations are included so that each of their headers builds on its own.
#include "platform/EngineFixture.h"
#include "content/TempDataDir.h"

#include "content/Achivment.h"
#include "content/AreaAction.h"
#include "content/ContentRecords.h"
#include "content/DeathType.h"
#include "content/Document.h"
#include "content/EffectType.h"
#include "content/Entity.h"
#include "content/EscapeCutscene.h"
#include "content/Furniture.h"
#include "content/Item.h"
#include "content/Level.h"
#include "content/MainObject.h"
#include "content/Mode.h"
#include "content/Perk.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/AssetManager.h"

#include <gmock/gmock.h>

namespace quillmere::testing {
namespace {

using platform::ContentLibrary;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test writes JSON files into a temporary data folder, calls LoadRecords once and looks the
// results up by type and id, the id being the file name without its extension. The record types
// are registered in the constructor, before any loading, and the library is installed as the
// shared instance for as long as the fixture lives.
class ContentRecordsTest : public EngineTest {
protected:
    ContentRecordsTest() : library_(dir_.path()) {
        RegisterContentRecords(library_);
        ContentLibrary::SetInstance(&library_);
    }
    // The body runs before the members are destroyed, so the shared pointer is cleared while
    // library_ still exists. The asset manager is shared by the whole process, and without Clear
    // the sprites of one test would still be found by the next.
    ~ContentRecordsTest() override {
        ContentLibrary::SetInstance(nullptr);
        platform::AssetManager::Instance().Clear();
    }
    /// A picture made in code, so records can name it without a file.
    const platform::Sprite* AddSprite(const std::string& name) {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = name;
        platform::AssetManager::Instance().AddSprite(sprite);
        // The raw pointer is for comparing identity: a record that names this sprite must resolve
        // to this very object.
        return sprite.get();
    }

    // Must stay declared before library_, which takes its path on construction. Members are
    // destroyed in reverse order, so the folder also outlasts the library.
    TempDataDir dir_;
    ContentLibrary library_;
};

// The id "blank" is used in four folders at once without a clash, because a lookup goes by record
// type as well as id.
TEST_F(ContentRecordsTest, EmptyRecordsKeepTheirDefaults) {
    dir_.Write("records/levels/blank.json", "{}");
    dir_.Write("records/furniture/blank.json", "{}");
    dir_.Write("records/documents/blank.json", "{}");
    dir_.Write("records/modes/blank.json", "{}");
    ASSERT_THAT(library_.LoadRecords(), IsEmpty());

    const Level* level = library_.FindRecord<Level>("blank");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->doorsDoSound);
    // Entity flags start out true, so a level file has to name an entity as false to leave it out,
    // as the attic does with Mimic in the next test.
    for (bool entity : {level->HappyFace, level->Persecutor, level->Ghosts, level->Watcher, level->Michael,
                        level->Hunter, level->Mimic})
        EXPECT_TRUE(entity);
    EXPECT_TRUE(level->Name.empty() && level->Footer.empty() && level->Description.empty());
    EXPECT_EQ(level->ambientIndex, 0);
    EXPECT_FALSE(level->escapeObjectPrefab);
    EXPECT_TRUE(level->objectives.empty() && level->roomPrefabs.empty() && level->setpices.empty());
    EXPECT_FALSE(level->isTutorial || level->generateSingly || level->startInCorner);
    EXPECT_EQ(level->offset, 0.0f);
    EXPECT_EQ(level->lightScale, 0);
    EXPECT_EQ(level->gridSize, glm::ivec2(0, 0));
    EXPECT_TRUE(level->additionalData.empty());

    const Furniture* furniture = library_.FindRecord<Furniture>("blank");
    ASSERT_NE(furniture, nullptr);
    EXPECT_EQ(furniture->lootChances, 101);
    EXPECT_TRUE(furniture->hasShadow);
    EXPECT_FALSE(furniture->hasCollider || furniture->interactable || furniture->randomFacing);
    EXPECT_EQ(furniture->interactIndex, InteractionType::DebugLog);

    EXPECT_EQ(library_.FindRecord<Document>("blank")->titleColor, glm::vec4(1, 1, 1, 1));
    const Mode* mode = library_.FindRecord<Mode>("blank");
    EXPECT_FALSE(mode->OneRun || mode->RandomLevel || mode->HardMode);
}

// References are written as text and resolved by kind: templates by their path under templates/
// without the extension, records by id, sprites by asset name. The checks compare addresses, so a
// reference has to reach the library's own object and not an equal copy.
TEST_F(ContentRecordsTest, RecordsReadEveryFieldByNameAndReferToEachOther) {
    dir_.Write("templates/rooms/start.json", R"({"root": {"name": "Start", "children": [{"name": "floorfill"}]}})");
    dir_.Write("templates/ladder.json", R"({"root": {"name": "Ladder"}})");
    // The same room is listed twice on purpose: a repeated reference is kept, so roomPrefabs must
    // end up with two entries.
    dir_.Write("records/levels/attic.json", R"({"Name": "Attic", "Footer": "upstairs", "ambientIndex": 3,
        "escapeObjectPrefab": "ladder", "objectives": ["Find the ladder"], "roomPrefabs": ["rooms/start", "rooms/start"],
        "setpices": ["ladder"], "startInCorner": true, "doorsDoSound": false, "offset": 12.5, "lightScale": 101,
        "gridSize": [3, 2], "Mimic": false,
        "additionalData": [{"Name": "code", "Value": 4, "StartType": "RandomCode"}, {"Name": "n", "StartType": 1}]})");
    dir_.Write("records/modes/story.json", R"({"Name": "Story", "LevelsIncluded": ["attic", "attic"], "OneRun": true})");
    const platform::Sprite* wardrobeLook = AddSprite("test/wardrobe_a");
    const platform::Sprite* keyPicture = AddSprite("test/key");
    dir_.Write("records/items/key.json", R"({"IndexName": "Key", "Sprite": "test/key", "ActionIndex": "Crucifix"})");
    // An enumeration can be given by number as well as by name: the 1 here must read as
    // ItemAction::Battery, while the key above uses the name "Crucifix".
    dir_.Write("records/items/coin.json", R"({"IndexName": "Coin", "ActionIndex": 1})");
    dir_.Write("records/furniture/wardrobe.json", R"({"indexName": "Wardrobe", "sprite": ["test/wardrobe_a"],
        "interactIndex": "Loot", "loot": ["key", "coin"], "lootChances": 40, "size": [1.5, 2], "offset": [0, -0.5]})");
    dir_.Write("records/perks/runner.json", R"({"Name": "Runner", "stats": [{"type": "Speed", "value": 0.5},
        {"type": "Hardmode"}]})");
    // The colour has three numbers for four channels; the missing alpha keeps its default, so [1,
    // 0, 0] reads as (1, 0, 0, 1).
    dir_.Write("records/documents/diary.json", R"({"Title": "Diary", "titleColor": [1, 0, 0], "FooterType": "Author",
        "Icon": "Note"})");
    dir_.Write("records/achievements/hell.json", R"({"Name": "Hell", "IndexName": "hell"})");
    ASSERT_THAT(library_.LoadRecords(), IsEmpty());

    const Level* attic = library_.FindRecord<Level>("attic");
    ASSERT_NE(attic, nullptr);
    EXPECT_EQ(attic->Name, "Attic");
    EXPECT_EQ(attic->roomPrefabs.size(), 2u);
    EXPECT_EQ(attic->roomPrefabs[0].get(), &library_.GetTemplate("rooms/start"));
    EXPECT_EQ(attic->escapeObjectPrefab.get(), &library_.GetTemplate("ladder"));
    EXPECT_FALSE(attic->doorsDoSound);
    EXPECT_FALSE(attic->Mimic);
    // Hunter is absent from the file and keeps its default of true, which shows that setting Mimic
    // to false touches no other flag.
    EXPECT_TRUE(attic->Hunter);
    EXPECT_EQ(attic->gridSize, glm::ivec2(3, 2));
    ASSERT_EQ(attic->additionalData.size(), 2u);
    EXPECT_EQ(attic->additionalData[0].Name, "code");
    EXPECT_EQ(attic->additionalData[0].Value, 4);
    EXPECT_EQ(attic->additionalData[0].StartType, AdditionalDataStartType::RandomCode);
    // The second entry gives no Value, so it stays 0 and does not take over the 4 of the entry
    // before it. Its StartType of 1 reads as RandomNumber.
    EXPECT_EQ(attic->additionalData[1].Value, 0);
    EXPECT_EQ(attic->additionalData[1].StartType, AdditionalDataStartType::RandomNumber);

    const Mode* story = library_.FindRecord<Mode>("story");
    ASSERT_EQ(story->LevelsIncluded.size(), 2u);
    // The second of two equal ids is checked, so a repeated level must resolve in every place and
    // not only in the first.
    EXPECT_EQ(story->LevelsIncluded[1].get(), attic);

    const Furniture* wardrobe = library_.FindRecord<Furniture>("wardrobe");
    EXPECT_EQ(wardrobe->interactIndex, InteractionType::Loot);
    ASSERT_EQ(wardrobe->loot.size(), 2u);
    ASSERT_EQ(wardrobe->sprite.size(), 1u);
    EXPECT_EQ(wardrobe->sprite[0].get(), wardrobeLook);
    EXPECT_EQ(wardrobe->loot[0]->ActionIndex, ItemAction::Crucifix);
    EXPECT_EQ(wardrobe->loot[0]->Sprite.get(), keyPicture);
    EXPECT_EQ(wardrobe->loot[1]->ActionIndex, ItemAction::Battery);
    EXPECT_EQ(wardrobe->size, glm::vec2(1.5f, 2.0f));

    const Perk* runner = library_.FindRecord<Perk>("runner");
    ASSERT_EQ(runner->stats.size(), 2u);
    EXPECT_FLOAT_EQ(runner->stats[0].value, 0.5f);
    EXPECT_EQ(runner->stats[1].type, StatType::Hardmode);

    const Document* diary = library_.FindRecord<Document>("diary");
    EXPECT_EQ(diary->titleColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(diary->FooterType, DocumentFooter::Author);
    EXPECT_EQ(diary->Icon, DocumentIcon::Note);
    EXPECT_EQ(library_.FindRecord<Achivment>("hell")->IndexName, "hell");
}

// Four files carry one mistake each: a misspelt field, a reference to no record, an unknown
// enumeration name and a missing asset. Exactly four problems are expected, so one bad file
// neither stops the loading nor causes follow-up reports.
TEST_F(ContentRecordsTest, BadRecordsAreReportedWithTheirPlace) {
    dir_.Write("records/levels/typo.json", R"({"additionalData": [{"Name": "a", "Vaule": 2}]})");
    dir_.Write("records/furniture/ghostloot.json", R"({"loot": ["nothing-here"]})");
    dir_.Write("records/perks/badstat.json", R"({"stats": [{"type": "Flying"}]})");
    dir_.Write("records/achievements/noicon.json", R"({"Icon": "test/not-drawn-yet"})");
    std::vector<std::string> problems = library_.LoadRecords();
    ASSERT_EQ(problems.size(), 4u);
    // The reports are joined into one text because their order is not part of what is checked.
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_THAT(all, HasSubstr("records/levels/typo.json"));
    // The place of a nested field is spelled as the list's name, the index from zero and the
    // member, so the first entry's typo is additionalData[0].Vaule.
    EXPECT_THAT(all, HasSubstr("'additionalData[0].Vaule': unknown field"));
    EXPECT_THAT(all, HasSubstr("no record with id \"nothing-here\""));
    EXPECT_THAT(all, HasSubstr("unknown value \"Flying\""));
    EXPECT_THAT(all, HasSubstr("no asset named \"test/not-drawn-yet\""));
}

// An unknown field is reported, but the record is kept and the rest of it is read. That differs
// from a value of the wrong type, which costs the whole record, as the next test shows.
TEST_F(ContentRecordsTest, AnUnknownMemberCostsNothingButAWarning) {
    // Keys are read in name order, so "Colour" comes before "Description"; finding "Old"
    // afterwards proves that reading went on past the unknown field.
    dir_.Write("records/items/coin.json", R"({"IndexName": "Coin", "Colour": "red", "Description": "Old"})");
    dir_.Write("records/furniture/chest.json", R"({"loot": ["coin"], "zzUnknown": 1})");
    std::vector<std::string> problems = library_.LoadRecords();
    ASSERT_EQ(problems.size(), 2u);
    // Both reports are searched together, since either file may be reported first.
    EXPECT_THAT(problems[0] + problems[1], HasSubstr("records/items/coin.json: component 'items', field 'Colour': unknown field"));
    EXPECT_THAT(problems[0] + problems[1], HasSubstr("records/furniture/chest.json: component 'furniture', field 'zzUnknown'"));
    const Item* coin = library_.FindRecord<Item>("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Description, "Old");
    const Furniture* chest = library_.FindRecord<Furniture>("chest");
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->loot.size(), 1u);
    // The chest has an unknown field of its own, yet its reference to the coin is still resolved.
    EXPECT_EQ(chest->loot[0].get(), coin);
}

// Keys are read in name order: "loot" is read (and waits for the items)
// before "size" fails; the failed record must leave nothing behind.
TEST_F(ContentRecordsTest, ARecordThatFailsAfterAReferenceLeavesNoReferenceBehind) {
    dir_.Write("records/items/coin.json", R"({"IndexName": "Coin"})");
    // By the time "size" fails on a text where numbers are expected, two references to the coin
    // are already waiting.
    dir_.Write("records/furniture/broken.json", R"({"loot": ["coin", "coin"], "size": "large"})");
    // The same order in another type: "LevelsIncluded" is read before "OneRun" fails. As no level
    // "nowhere" exists, a reference left waiting would give itself away by a report of its own.
    dir_.Write("records/modes/broken.json", R"({"LevelsIncluded": ["nowhere"], "OneRun": "yes"})");
    std::vector<std::string> problems = library_.LoadRecords();
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_THAT(all, HasSubstr("records/furniture/broken.json: component 'furniture', field 'size'"));
    EXPECT_THAT(all, HasSubstr("records/modes/broken.json: component 'modes', field 'OneRun'"));
    EXPECT_EQ(library_.FindRecord<Furniture>("broken"), nullptr);
    EXPECT_THAT(all, ::testing::Not(HasSubstr("nowhere"))); // the thrown-away mode's level is not looked for
    // The item that the failed record referred to is loaded all the same.
    EXPECT_NE(library_.FindRecord<Item>("coin"), nullptr);
}

} // namespace
} // namespace quillmere::testing
