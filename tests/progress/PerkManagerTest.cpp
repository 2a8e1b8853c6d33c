/*
 * Covers perks from the saved record through the collection view and the slot row to their effect
 * on a run. The manager builds a base with an icon for each owned perk and a row of three or four
 * slots; equipping takes the selected perk and moves its icon into the first empty slot. When a
 * run starts, GoPerks walks the equipped perks in slot order and passes their stats to ApplyStat,
 * which changes the player, flashlight, entities or map. That order matters, because some stats
 * overwrite what others add, and a manager applies its perks once.
 */
#include "ProgressFixture.h"

#include "content/Stat.h"
#include "entities/Entities.h"
#include "platform/render/Light2D.h"
#include "player/Flashlight.h"
#include "player/Player.h"
#include "progress/Data.h"
#include "world/MapManager.h"

namespace quillmere::testing {
namespace {

using platform::GameObject;

class PerkManagerTest : public ProgressTest {
protected:
    /// Selects a perk's icon in the collection view as its button does.
    void Select(PerkManager& m, int ownedIndex) {
        // The index counts owned perks, not catalogue positions. The icon is a child of its base
        // only while the perk is not equipped, so selecting an equipped perk fails at the check
        // below.
        GameObject* icon = m.baseTransforms.at(static_cast<std::size_t>(ownedIndex))->FindChild("ico");
        ASSERT_NE(icon, nullptr);
        // Both calls are needed to act like the button: the manager keeps the perk being viewed
        // and the icon's object separately, and equipping clears both.
        icon->GetComponent<PerkIco>()->SetViewPerk();
        icon->GetComponent<PerkIco>()->SetTransform();
    }
    bool IconClickable(GameObject& icon) { return icon.GetComponent<platform::Button>()->interactable; }
    // Gives null when the holder has no icon, which the tests use to see that an icon has moved
    // away.
    GameObject* IconIn(const platform::Handle<GameObject>& holder) { return holder->FindChild("ico"); }
};

TEST_F(PerkManagerTest, TheSlotRowHasThreeSlotsOrFourWithTheBoughtSlot) {
    Store().SetString("GameData", R"({"ownedPerks":[0,4]})");
    Menu menu = MakeMenu();
    PerkManager& m = *menu.perks;
    ASSERT_EQ(m.perkSlots.size(), 3u);
    ASSERT_EQ(m.slotTransforms.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.perkSlots[k]->index, k);
        EXPECT_EQ(m.slotTransforms[k].get(), &m.perkSlots[k]->gameObject());
        EXPECT_EQ(m.perkSlots[k]->current, nullptr);
    }
    ASSERT_EQ(m.baseTransforms.size(), 2u);
    EXPECT_EQ(IconIn(m.baseTransforms[1])->GetComponent<PerkIco>()->perk, &perks_[4]);
    EXPECT_EQ(m.dontOwnedPerks.size(), 6u);
    EXPECT_EQ(m.dontOwnedPerks.front(), &perks_[1]);

    // Index 1 is the second owned perk, which is catalogue entry 4 here.
    Select(m, 1);
    m.EquipPerk();
    ASSERT_EQ(m.perkSlots[0]->current, &perks_[4]);

    m.AdditionalPerkSlot = true; // as the shop does after the purchase
    m.UpdatePerkIcons();
    // The children are counted after a frame, when the old row has gone. Three old slots beside
    // four new ones would give 7.
    Frames(1);
    ASSERT_EQ(m.perkSlots.size(), 4u);
    EXPECT_EQ(m.slotContentsObject->childCount(), 4u) << "the old row is gone";
    for (const auto& slot : m.perkSlots) EXPECT_EQ(slot->current, nullptr) << "rebuilding un-equips";
    for (const auto& base : m.baseTransforms) {
        ASSERT_NE(IconIn(base), nullptr);
        EXPECT_TRUE(IconClickable(*IconIn(base)));
    }
}

TEST_F(PerkManagerTest, EquipMovesTheSelectedIconIntoTheFirstEmptySlot) {
    Store().SetString("GameData", R"({"ownedPerks":[0,1,2,3]})");
    Menu menu = MakeMenu();
    PerkManager& m = *menu.perks;
    Select(m, 2);
    EXPECT_EQ(TextOf(m.perkNameTitle), "perk2");
    m.EquipPerk();
    EXPECT_EQ(m.perkSlots[0]->current, &perks_[2]);
    GameObject* moved = m.slotTransforms[0]->FindChild("ico");
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(IconClickable(*moved));
    // A zero local position puts the icon exactly on its new parent, the slot. An offset kept from
    // the collection view would show it beside the slot.
    EXPECT_EQ(moved->transform().localPosition, glm::vec3(0.0f));
    EXPECT_EQ(IconIn(m.baseTransforms[2]), nullptr);
    EXPECT_EQ(m.currentViewPerk, nullptr);
    EXPECT_EQ(m.currentViewTransform.get(), nullptr);
    EXPECT_EQ(TextOf(m.perkNameTitle), "choose perk");
    EXPECT_EQ(TextOf(m.perkDescriptionText), "");

    m.EquipPerk(); // nothing selected
    EXPECT_EQ(m.perkSlots[1]->current, nullptr);

    // Perks 0 and 1 take slots 1 and 2 behind perk 2. The fourth attempt finds no empty slot and
    // must leave the icon in its base and the selection in place, so the player can free a slot
    // and try again.
    Select(m, 0);
    m.EquipPerk();
    Select(m, 1);
    m.EquipPerk();
    Select(m, 3); // the row is full now
    m.EquipPerk();
    EXPECT_EQ(m.currentViewPerk, &perks_[3]) << "stays selected";
    EXPECT_NE(IconIn(m.baseTransforms[3]), nullptr) << "nothing moved";
    EXPECT_EQ(PerkSlot::GetPerks(m.perkSlots), (std::vector<const Perk*>{&perks_[2], &perks_[0], &perks_[1]}));
}

TEST_F(PerkManagerTest, TheSlotButtonHandsTheIconBackAndEmptiesTheSlot) {
    Store().SetString("GameData", R"({"ownedPerks":[0,1,2]})");
    Menu menu = MakeMenu();
    PerkManager& m = *menu.perks;
    Select(m, 0);
    m.EquipPerk();
    PerkSlot& slot = *m.perkSlots[0].get();
    // Handing a perk back takes two calls: MovePerk returns the icon to a base, and RemovePerk
    // clears the perk the slot holds. Without the second, the slot would still count as filled.
    slot.MovePerk(&slot.gameObject());
    slot.RemovePerk();
    EXPECT_EQ(slot.current, nullptr);
    ASSERT_NE(IconIn(m.baseTransforms[0]), nullptr) << "back in its own base";
    EXPECT_TRUE(IconClickable(*IconIn(m.baseTransforms[0])));
    EXPECT_EQ(slot.gameObject().FindChild("ico"), nullptr);

    slot.MovePerk(&slot.gameObject()); // an empty slot: nothing happens
    EXPECT_EQ(m.baseTransforms[0]->childCount(), 1u);

    // With two icons out, the first one handed back ends in the last free base.
    Select(m, 0);
    m.EquipPerk();
    Select(m, 1);
    m.EquipPerk();
    // Bases 0 and 1 are both free, while base 2 still holds its own icon. Perk 0 goes to base 1,
    // not back to base 0, so from here on a base's index no longer tells which perk it shows; that
    // has to be read from the icon.
    m.MovePerk(m.slotTransforms[0].get());
    EXPECT_EQ(IconIn(m.baseTransforms[0]), nullptr);
    ASSERT_NE(IconIn(m.baseTransforms[1]), nullptr);
    EXPECT_EQ(IconIn(m.baseTransforms[1])->GetComponent<PerkIco>()->perk, &perks_[0]);
}

TEST_F(PerkManagerTest, SavedPositionsOutsideTheListAreSkipped) {
    // Valid positions run from 0 to 7, so 99 and -1 are skipped, and the second 1 is a duplicate.
    // What remains is {1, 3}, and the next save writes the cleaned list back.
    Store().SetString("GameData", R"({"ownedPerks":[1,99,-1,1,3],"additionalPerkSlot":true})");
    Menu menu = MakeMenu();
    EXPECT_EQ(menu.perks->ownedPerks, (std::vector<const Perk*>{&perks_[1], &perks_[3]}));
    EXPECT_TRUE(menu.perks->AdditionalPerkSlot);
    EXPECT_TRUE(platform::Log::Contains("perk 99", platform::LogLevel::Warning));
    Data::Save();
    EXPECT_EQ(menu.data->gameData.ownedPerks, (std::vector<std::int32_t>{1, 3}));
}

// The live instance loads what is owned even without views (a run started
// straight into the house), or its first save would drop every perk.
TEST_F(PerkManagerTest, AnInstanceWithoutViewsLoadsTheOwnedPerksButBuildsNoViews) {
    Store().SetString("GameData", R"({"ownedPerks":[1],"additionalPerkSlot":true})");
    MakeData();
    // The argument leaves the views out, so the manager has nowhere to build bases or slots but
    // still has to read the record.
    PerkManager& m = MakePerks(false);
    Frames(2);
    EXPECT_EQ(m.PerksToList(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(m.AdditionalPerkSlot);
    EXPECT_TRUE(m.perkSlots.empty());
}

/// The run's tuning targets, built without waking them (only their fields matter here).
class PerkStatsTest : public ProgressTest {
protected:
    // Sets starting values that the expectations below are worked out from. The light must be tied
    // to the flashlight, since the angle stats reach it through that reference.
    PerkStatsTest() {
        player_.speed = 4.0f;
        player_.lowSpeedBorder = 3.0f;
        player_.maxInsane = 1000;
        player_.mirrorCooldown = 10.0f;
        player_.maxEffects = 3;
        flashlight_.batteryBreakable = 2;
        flashlight_.lighter.Set(&light_);
        light_.pointLightInnerAngle = 20.0f;
        light_.pointLightOuterAngle = 60.0f;
        entities_.mimicDelay = 3.0f;
        entities_.persecutorInsane = 100;
        entities_.persecutorHandTaps = 5;
    }
    template <class T>
    T& Dormant(const std::string& name) {
        GameObject& object = engine_.activeScene().CreateObject(name);
        // The object is switched off before the component is added, so adding it does not wake it.
        // The other way round, its startup code would run first, without the scene it expects.
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    void Apply(std::initializer_list<Stat> stats) {
        for (const Stat& s : stats) PerkManager::ApplyStat(s, &player_, &flashlight_, &entities_, &map_);
    }

    // These references are filled before the constructor body runs, and Dormant uses the engine
    // from the base class, which is ready by then. The scene owns the objects; the fixture just
    // refers to them.
    Player& player_ = Dormant<Player>("Player");
    Flashlight& flashlight_ = Dormant<Flashlight>("Flashlight");
    platform::Light2D& light_ = Dormant<platform::Light2D>("Light");
    Entities& entities_ = Dormant<Entities>("Entities");
    MapManager& map_ = Dormant<MapManager>("MapManager");
};

TEST_F(PerkStatsTest, EveryStatTypeReachesItsTarget) {
    // Stats are added to the current value, so speed goes 4 - 1.5 = 2.5 and the outer angle 60 -
    // 10 = 50. Whole-number targets drop the fraction of the stat first: 9.9 adds 9 to 1000, and
    // 1.9 adds 1 to 2. Switches such as EntityIsNear take effect even with a value of 0. The type
    // 42 matches nothing and changes nothing, despite its value of 100.
    Apply({{StatType::Speed, -1.5f}, {StatType::MaxInsane, 9.9f}, {StatType::GainingInsane, 0.25f},
           {StatType::MirrorCooldown, -2.5f}, {StatType::EntityIsNear, 0}, {StatType::MoreShadowSalt, 3.7f},
           {StatType::MaxEffects, -1}, {StatType::BatteryBreakable, 1.9f}, {StatType::DisableDarkEffect, 0},
           {StatType::DarkEffectInsaneMultiplayer, 2}, {StatType::FlashlightInner, 5}, {StatType::FlashlightOuter, -10},
           {StatType::EntitiesMaxRage, -3}, {StatType::HappyFaceRage, 2}, {StatType::DisableHappyFace, 0},
           {StatType::MimicDelay, 1.5f}, {StatType::PersecutorInsane, -50}, {StatType::PersecutorHands, 2},
           {static_cast<StatType>(42), 100}});
    EXPECT_FLOAT_EQ(player_.speed, 2.5f);
    EXPECT_TRUE(player_.CheckSpeed()) << "below the border after the change";
    EXPECT_EQ(player_.maxInsane, 1009);
    EXPECT_FLOAT_EQ(player_.insaneMultiplayer, 1.25f);
    EXPECT_FLOAT_EQ(player_.mirrorCooldown, 7.5f);
    EXPECT_TRUE(player_.entityIsNear);
    EXPECT_EQ(player_.shadowSaltModifier, 3);
    EXPECT_EQ(player_.maxEffects, 2);
    EXPECT_EQ(flashlight_.batteryBreakable, 3);
    EXPECT_FALSE(flashlight_.darkEffect);
    EXPECT_EQ(flashlight_.darkEffectInsaneMultiplayer, 3);
    EXPECT_FLOAT_EQ(light_.pointLightInnerAngle, 25.0f);
    EXPECT_FLOAT_EQ(light_.pointLightOuterAngle, 50.0f);
    EXPECT_EQ(entities_.maxRage, 7);
    EXPECT_EQ(entities_.happyfaceFrequency, 9);
    EXPECT_TRUE(entities_.disableHappyFace);
    EXPECT_FLOAT_EQ(entities_.mimicDelay, 4.5f);
    EXPECT_EQ(entities_.persecutorInsane, 50);
    EXPECT_EQ(entities_.persecutorHandTaps, 7);
    EXPECT_FALSE(map_.isMode) << "nothing touched the mode";

    // The fraction is cut towards zero for negative values too. Rounding down would subtract 10
    // and leave 999.
    Apply({{StatType::MaxInsane, -9.9f}});
    EXPECT_EQ(player_.maxInsane, 1000) << "-9.9 adds -9";
}

TEST_F(PerkStatsTest, UvLightThenBatteryKeepsTheAddedDrainAndTheReverseLeavesNone) {
    flashlight_.batteryBreakable = 2;
    // Ultraviolet sets the drain to 0 instead of adding to it, and the battery stat then adds 3 to
    // that, so the 2 from before is lost.
    Apply({{StatType::UvLight, 1}, {StatType::BatteryBreakable, 3}});
    EXPECT_EQ(flashlight_.batteryBreakable, 3);
    EXPECT_TRUE(flashlight_.ultraviolet);

    flashlight_.batteryBreakable = 2;
    // Goes back to the normal light so that the second order also starts with ultraviolet off.
    flashlight_.ChangeMode(false);
    // In this order the drain first rises to 2 + 3 = 5 and is then set to 0, so the added drain
    // has no effect.
    Apply({{StatType::BatteryBreakable, 3}, {StatType::UvLight, 1}});
    EXPECT_EQ(flashlight_.batteryBreakable, 0);
    EXPECT_TRUE(flashlight_.ultraviolet);
}

TEST_F(PerkStatsTest, AHardmodePerkInstallsAHardModeWithNoLevels) {
    Level chosen;
    map_.choosedLvl = &chosen;
    // The perk builds a mode of its own with just the hard setting on. Its level list is empty, so
    // applying the mode must leave the level chosen in the menu alone.
    Apply({{StatType::Hardmode, 1}});
    EXPECT_TRUE(map_.isMode);
    ASSERT_NE(map_.currentMode, nullptr);
    EXPECT_TRUE(map_.currentMode->HardMode);
    EXPECT_FALSE(map_.currentMode->OneRun);
    EXPECT_FALSE(map_.currentMode->RandomLevel);
    EXPECT_TRUE(map_.currentMode->LevelsIncluded.empty());
    EXPECT_TRUE(map_.ApplyMode());
    EXPECT_EQ(map_.GetLevel(), &chosen) << "the level chosen in the menu is still played";
}

TEST_F(PerkStatsTest, EquippedPerksApplyOncePerInstanceInSlotOrder) {
    perks_[0].stats = {{StatType::Speed, 1.0f}, {StatType::UvLight, 1}};
    perks_[1].stats = {{StatType::Speed, 0.5f}, {StatType::BatteryBreakable, 4}};
    // perks_[2] has no stats
    Store().SetString("GameData", R"({"ownedPerks":[0,1,2]})");
    Menu menu = MakeMenu();
    PerkManager& m = *menu.perks;
    // Slots fill in the order of equipping, so perk 2 lands in slot 0, perk 0 in slot 1 and perk 1
    // in slot 2. No icon is selected here; the perk alone is enough to fill a slot.
    for (int i : {2, 0, 1}) {
        m.SetCurrentPerk(&perks_[i]);
        m.EquipPerk();
    }
    ASSERT_EQ(m.perkSlots[2]->current, &perks_[1]);
    m.GoPerks(&player_, &flashlight_, &entities_, &map_);
    // Both speed stats count: 4 + 1 + 0.5 = 5.5. The drain starts at 2, is set to 0 by UvLight and
    // then rises by 4.
    EXPECT_FLOAT_EQ(player_.speed, 5.5f);
    EXPECT_EQ(flashlight_.batteryBreakable, 4) << "UvLight in slot 1 ran before the drain of slot 2";
    EXPECT_TRUE(m.perksActivated);
    m.GoPerks(&player_, &flashlight_, &entities_, &map_); // the run scene loaded again
    m.GoPerks();
    // Speed is the value that would give away a second pass, since it would rise to 7. The drain
    // would come out as 4 again, because UvLight sets it to 0 before the 4 is added.
    EXPECT_FLOAT_EQ(player_.speed, 5.5f);
    EXPECT_EQ(flashlight_.batteryBreakable, 4);
}

TEST_F(PerkStatsTest, EquippedPerksStillApplyWhenTheSlotRowStayedInTheMenu) {
    perks_[5].stats = {{StatType::MaxEffects, 2}};
    Store().SetString("GameData", R"({"ownedPerks":[5]})");
    Menu menu = MakeMenu();
    PerkManager& m = *menu.perks;
    m.SetCurrentPerk(&perks_[5]);
    m.EquipPerk();
    // Takes the slot row away as a scene change would, which leaves null handles in perkSlots.
    // GoPerks must therefore know the equipped perks without reading the slots, and perk 5 still
    // raises maxEffects from 3 to 5.
    engine_.Destroy(*m.slotContentsObject.get()); // the menu's view goes with its scene
    Frames(1);
    ASSERT_EQ(m.perkSlots[0].get(), nullptr);
    m.GoPerks(&player_, &flashlight_, &entities_, &map_);
    EXPECT_EQ(player_.maxEffects, 5);
}

TEST_F(PerkStatsTest, MissingTargetsAreLoggedAndSkipped) {
    // A stat needs just its own target. Speed has no player here and UvLight no flashlight, so
    // both are logged and skipped although the other targets are given.
    PerkManager::ApplyStat({StatType::Speed, 1.0f}, nullptr, &flashlight_, &entities_, &map_);
    PerkManager::ApplyStat({StatType::UvLight, 1}, &player_, nullptr, &entities_, &map_);
    EXPECT_FLOAT_EQ(player_.speed, 4.0f);
    EXPECT_TRUE(platform::Log::Contains("nothing to act on", platform::LogLevel::Error));
}

} // namespace
} // namespace quillmere::testing
