/*
 * Gives the progress tests a small menu world that needs no shipped content. The constructor
 * installs the store, registers the component types, opens the scene, fills the records and
 * finally builds the templates. The Make functions then create managers whose lists point at those
 * records and whose prefabs point at those templates, with their labels and containers created in
 * the active scene. BuildMenu creates all the managers together, and MakeMenu also runs the frames
 * they need to start. Passing false for the views leaves a manager with its data alone.
 */
#pragma once

#include "EngineFixture.h"

#include "content/Achivment.h"
#include "content/Document.h"
#include "content/Perk.h"
#include "platform/PrefsStore.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Prototype.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "progress/AchivmentIcon.h"
#include "progress/AchivmentManager.h"
#include "progress/DataManager.h"
#include "progress/DocumentIco.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkIco.h"
#include "progress/PerkManager.h"
#include "progress/PerkSlot.h"
#include "progress/ProgressComponents.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace quillmere::testing {

/// A menu scene (build index 0) with a fresh in-memory preferences store,
/// eight perks, five documents and six achievements, and the managers with
/// their views built from small in-code templates.
class ProgressTest : public EngineTest {
protected:
    static constexpr int kPerks = 8;
    static constexpr int kDocs = 5;
    static constexpr int kAchievements = 6;

    ProgressTest() {
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::RegisterUiComponents();
        RegisterProgressComponents();
        scene_ = &engine_.CreateEmptyScene(0, "menu");
        for (int i = 0; i < kPerks; ++i) perks_[i].Name = "perk" + std::to_string(i);
        for (int i = 0; i < kDocs; ++i) docs_[i].Title = "doc" + std::to_string(i);
        const char* names[kAchievements] = {"labrat", "pope", "hate", "truestory", "hell", "waitroom"};
        for (int i = 0; i < kAchievements; ++i) {
            // The index names and their order are the ones the shipped content is held to; Name
            // and Description are derived, so "pope" gets "Name of pope" and "About pope".
            achievements_[i].IndexName = names[i];
            achievements_[i].Name = std::string("Name of ") + names[i];
            achievements_[i].Description = std::string("About ") + names[i];
        }
        BuildTemplates();
    }
    // The store and the random generator are shared by the whole process. Replacing the one and
    // reseeding the other keeps a test's saved data, or a seed it chose, from reaching the next
    // test.
    ~ProgressTest() override {
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::Random::Seed(1);
    }

    platform::PrefsStore& Store() { return platform::PrefsStore::Instance(); }
    // Reads the saved text straight from the store and not through DataManager, so a test sees
    // what was really written.
    std::string StoredRecord() { return Store().GetString("GameData"); }

    // Every call makes another label; to read one later, go through the manager's reference and
    // not through a second call with the same name.
    platform::Text& Label(const std::string& name) { return Make<platform::Text>(name); }

    // Each manager as the menu scene configures it ---------------------------
    DataManager& MakeData() { return Make<DataManager>("DataManager"); }
    // The list is filled before the early return, so a manager without views still knows all eight
    // perks; only its labels, containers and prefabs stay unset.
    PerkManager& MakePerks(bool withViews = true) {
        return Make<PerkManager>("PerkManager", [&](PerkManager& m) {
            for (int i = 0; i < kPerks; ++i) m.perksList.push_back({perks_[i].Name, &perks_[i]});
            if (!withViews) return;
            m.perkNameTitle.Set(&Label("PerkName"));
            m.perkDescriptionText.Set(&Label("PerkDescription"));
            m.contentsObject.Set(&engine_.activeScene().CreateObject("Collection"));
            m.slotContentsObject.Set(&engine_.activeScene().CreateObject("SlotRow"));
            // The prefabs borrow the templates: the fixture keeps ownership, so a template must
            // not be reset while a manager may still build from it.
            m.perkSlotPrefab.prototype = slotTemplate_.get();
            m.baseSlotPrefab.prototype = baseTemplate_.get();
            m.perkIconPrefab.prototype = perkIconTemplate_.get();
        });
    }
    DocumentsManager& MakeDocs(bool withView = true) {
        return Make<DocumentsManager>("DocumentsManager", [&](DocumentsManager& m) {
            for (int i = 0; i < kDocs; ++i) m.documentsList.push_back({docs_[i].Title, &docs_[i]});
            if (!withView) return;
            m.documentTitle.Set(&Label("DocTitle"));
            m.documentDescription.Set(&Label("DocBody"));
            m.documentFooter.Set(&Label("DocFooter"));
            m.contentsObject.Set(&engine_.activeScene().CreateObject("DocList"));
            m.documentIconPrefab.prototype = docIconTemplate_.get();
        });
    }
    // Entries are keyed by IndexName, whereas perks are keyed by Name and documents by Title.
    AchivmentManager& MakeAchievements(bool withView = true) {
        return Make<AchivmentManager>("AchivmentManager", [&](AchivmentManager& m) {
            for (int i = 0; i < kAchievements; ++i)
                m.achivmentList.push_back({achievements_[i].IndexName, &achievements_[i]});
            if (!withView) return;
            m.contener.Set(&engine_.activeScene().CreateObject("AchivList"));
            m.achivIcon.prototype = achivIconTemplate_.get();
            m.title.Set(&Label("AchivTitle"));
            m.desc.Set(&Label("AchivDesc"));
            m.count.Set(&Label("AchivCount"));
        });
    }
    Economy& MakeEconomy(bool withView = true) {
        return Make<Economy>("Economy", [&](Economy& e) {
            // The prices are set with or without views, so purchases can be tested on plain data.
            // They are round and distinct: a balance of 12 covers a perk at 10 or two documents at
            // 5, but not a slot at 30.
            e.perkCost = 10;
            e.docCost = 5;
            e.adPerkSlotCost = 30;
            if (!withView) return;
            e.ownedSsText.Set(&Label("Balance"));
            e.ownedPerksText.Set(&Label("OwnedPerks"));
            e.ownedDocumentsText.Set(&Label("OwnedDocs"));
            e.perkCostText.Set(&Label("PerkCost"));
            e.docCostText.Set(&Label("DocCost"));
            e.perkSlotCostText.Set(&Label("SlotCost"));
            // The buy buttons are bare scene objects here; no Button component is added to them.
            e.buyRandomPerkBtn.Set(&engine_.activeScene().CreateObject("BuyPerk"));
            e.buyRandomDocBtn.Set(&engine_.activeScene().CreateObject("BuyDoc"));
            e.buyAdditionalSlotBtn.Set(&engine_.activeScene().CreateObject("BuySlot"));
        });
    }

    /// The whole menu: every manager, started, with the shop refreshed.
    struct Menu {
        // Borrowed pointers to the components the Make functions return; the struct owns nothing.
        // The member order matters, because BuildMenu fills it by position.
        DataManager* data;
        Economy* economy;
        PerkManager* perks;
        DocumentsManager* docs;
        AchivmentManager* achievements;
    };
    /// Creates the managers (they wake at once); a scene builder may call this.
    Menu BuildMenu(bool withViews = true) {
        // A braced list is evaluated from left to right, so the managers are created in exactly
        // this order, with DataManager first. Creating them as ordinary function arguments would
        // leave the order open.
        return Menu{&MakeData(), &MakeEconomy(withViews), &MakePerks(withViews), &MakeDocs(withViews),
                    &MakeAchievements(withViews)};
    }
    Menu MakeMenu(bool withViews = true) {
        Menu menu = BuildMenu(withViews);
        Frames(8); // starts, then the shop's 0.1 s refresh
        return menu;
    }

    // A reference that is not set gives a marker text, so a comparison fails with a readable
    // message where a dereference would crash.
    static std::string TextOf(const platform::ComponentRef<platform::Text>& label) {
        return label ? label->text : std::string("<no label>");
    }

    // The managers' lists hold the addresses of these elements, so the records have to stay in
    // place; fixed arrays never move them as a growing vector could.
    std::array<Perk, kPerks> perks_;
    std::array<Document, kDocs> docs_;
    std::array<Achivment, kAchievements> achievements_;
    std::unique_ptr<platform::Prototype> slotTemplate_, baseTemplate_, perkIconTemplate_, docIconTemplate_,
        achivIconTemplate_;

private:
    // Each template is assembled as a detached object and then moved into its prototype. The local
    // pointer is empty after that move, so components and children have to be added before it.
    void BuildTemplates() {
        auto slot = std::make_unique<platform::GameObject>("slot");
        slot->AddComponent<PerkSlot>();
        slot->AddComponent<platform::Button>();
        slotTemplate_ = std::make_unique<platform::Prototype>("slot", std::move(slot));

        // An object with nothing but a name is enough for the base slot.
        baseTemplate_ = std::make_unique<platform::Prototype>("base", std::make_unique<platform::GameObject>("base"));

        auto ico = std::make_unique<platform::GameObject>("ico");
        ico->AddComponent<platform::Image>();
        ico->AddComponent<platform::Button>();
        ico->AddComponent<PerkIco>();
        perkIconTemplate_ = std::make_unique<platform::Prototype>("ico", std::move(ico));

        auto doc = std::make_unique<platform::GameObject>("doc");
        auto name = std::make_unique<platform::GameObject>("Name");
        auto picture = std::make_unique<platform::GameObject>("Picture");
        // These references stay good when the children are handed over below: moving a unique_ptr
        // changes the owner, not the address of the object.
        platform::Text& nameText = name->AddComponent<platform::Text>();
        platform::Image& image = picture->AddComponent<platform::Image>();
        DocumentIco& docIco = doc->AddComponent<DocumentIco>();
        docIco.nameText.Set(&nameText);
        docIco.image.Set(&image);
        // Two sprites, as many as the shipped document template must have, each listed under its
        // own name.
        for (const char* sprite : {"folder", "note"}) {
            auto made = std::make_shared<platform::Sprite>();
            made->name = sprite;
            docIco.sprites.push_back({sprite, made});
        }
        // The icon's label and image live on these children, so both must join the tree before it
        // becomes a prototype; otherwise the references would point outside the template.
        doc->AdoptDetachedChild(std::move(name));
        doc->AdoptDetachedChild(std::move(picture));
        docIconTemplate_ = std::make_unique<platform::Prototype>("doc", std::move(doc));

        auto achiv = std::make_unique<platform::GameObject>("achiv");
        auto achivName = std::make_unique<platform::GameObject>("Name");
        AchivmentIcon& achivIco = achiv->AddComponent<AchivmentIcon>();
        // Only the label is wired up; this template leaves the icon's image unset.
        achivIco.nameText.Set(&achivName->AddComponent<platform::Text>());
        achiv->AdoptDetachedChild(std::move(achivName));
        achivIconTemplate_ = std::make_unique<platform::Prototype>("achiv", std::move(achiv));
    }
};

} // namespace quillmere::testing
