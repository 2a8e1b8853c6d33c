/*
 * Checks the shipped progress content as the shared fixture loaded it: the records first, then the
 * templates built around them. The record tests scan the loader's problem list for their own
 * folders and then go through the fields of each record. The template test reads the managers
 * straight from their prototypes and compares their lists with the library, then instantiates the
 * view templates in the engine to see that they carry their components. All tests work on the same
 * library_, so a count taken from it grows with the content.
 */
#include "content/SharedContentFixture.h"

#include "content/ContentRecords.h"
#include "content/Perk.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/UiComponents.h"
#include "progress/AchivmentIcon.h"
#include "progress/AchivmentManager.h"
#include "progress/DocumentIco.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkManager.h"
#include "progress/PerkSlot.h"
#include "progress/ProgressComponents.h"

#include <set>

namespace quillmere::testing {
namespace {

/// The shipped perks, documents, achievements and the progress templates.
class ProgressContentTest : public SharedContentTest {};

TEST_F(ProgressContentTest, PerksAreTradeOffsThatUseEveryStatType) {
    // The search matches the folder anywhere in a message, so a problem in another folder does not
    // fail this test.
    for (const std::string& p : problems_) EXPECT_EQ(p.find("perks/"), std::string::npos) << p;
    const auto perks = library_.Records<Perk>();
    EXPECT_GE(perks.size(), 12u);
    // Collects the stat types over all perks together; a single perk need not use more than its
    // own few.
    std::set<int> used;
    for (const Perk* perk : perks) {
        EXPECT_FALSE(perk->Name.empty());
        EXPECT_FALSE(perk->Description.empty()) << perk->Name;
        EXPECT_TRUE(perk->icon) << perk->Name;
        EXPECT_GE(perk->stats.size(), 2u) << perk->Name << ": a gain and a cost";
        for (const Stat& s : perk->stats) used.insert(static_cast<int>(s.type));
    }
    // The bounds are written out, so a stat type numbered 20 or more is checked only once the
    // upper bound is raised.
    for (int type = 0; type <= 19; ++type) EXPECT_TRUE(used.count(type)) << "StatType " << type << " unused";
}

TEST_F(ProgressContentTest, DocumentsAndTheSixAchievements) {
    for (const std::string& p : problems_) {
        EXPECT_EQ(p.find("documents/"), std::string::npos) << p;
        EXPECT_EQ(p.find("achievements/"), std::string::npos) << p;
    }
    const auto docs = library_.Records<Document>();
    EXPECT_GE(docs.size(), 10u);
    for (const Document* d : docs) {
        EXPECT_FALSE(d->Title.empty());
        EXPECT_GT(d->Content.size(), 200u) << d->Title;
        EXPECT_FALSE(d->Footer.empty()) << d->Title;
    }
    std::vector<std::string> names;
    for (const Achivment* a : library_.Records<Achivment>()) {
        names.push_back(a->IndexName);
        EXPECT_TRUE(a->Icon) << a->IndexName;
        EXPECT_FALSE(a->Description.empty()) << a->IndexName;
    }
    // Comparing whole vectors fixes count, spelling and order at once: a seventh achievement, or
    // the same six in another order, fails.
    EXPECT_EQ(names, (std::vector<std::string>{"labrat", "pope", "hate", "truestory", "hell", "waitroom"}));
}

TEST_F(ProgressContentTest, TheManagerTemplatesListEveryRecordAndBuildTheirViews) {
    const platform::Prototype& perkTemplate = library_.GetTemplate("progress/PerkManager");
    const PerkManager* perks = perkTemplate.root().GetComponent<PerkManager>();
    ASSERT_NE(perks, nullptr);
    // Measured against the library and not a number, so a perk record added without an entry in
    // the manager's template fails here.
    EXPECT_EQ(perks->perksList.size(), library_.Records<Perk>().size());
    const auto* docs = library_.GetTemplate("progress/DocumentsManager").root().GetComponent<DocumentsManager>();
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(docs->documentsList.size(), library_.Records<Document>().size());
    const auto* achievements =
        library_.GetTemplate("progress/AchivmentManager").root().GetComponent<AchivmentManager>();
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(achievements->achivmentList.size(), 6u);
    const auto* economy = library_.GetTemplate("progress/Economy").root().GetComponent<Economy>();
    ASSERT_NE(economy, nullptr);
    // Both comparisons are strict: a document must cost less than a perk, and a perk less than an
    // extra slot. Equal prices fail.
    EXPECT_LT(economy->docCost, economy->perkCost);
    EXPECT_LT(economy->perkCost, economy->adPerkSlotCost);

    platform::GameObject& slot = engine_.Instantiate(library_.GetTemplate("progress/PerkSlot"));
    EXPECT_NE(slot.GetComponent<PerkSlot>(), nullptr);
    platform::GameObject& ico = engine_.Instantiate(library_.GetTemplate("progress/PerkIco"));
    EXPECT_EQ(ico.name(), "ico");
    platform::GameObject& doc = engine_.Instantiate(library_.GetTemplate("progress/DocumentIco"));
    DocumentIco* docIco = doc.GetComponent<DocumentIco>();
    ASSERT_NE(docIco, nullptr);
    // Any document would do for the view; the first is taken, and the label must then show that
    // same record's title.
    docIco->UpdateDoc(library_.Records<Document>().front());
    EXPECT_EQ(docIco->nameText->text, library_.Records<Document>().front()->Title);
    EXPECT_EQ(docIco->sprites.size(), 2u);
    platform::GameObject& achiv = engine_.Instantiate(library_.GetTemplate("progress/AchivmentIcon"));
    ASSERT_NE(achiv.GetComponent<AchivmentIcon>(), nullptr);
    EXPECT_TRUE(achiv.GetComponent<AchivmentIcon>()->image);
}

} // namespace
} // namespace quillmere::testing
