/*
 * Tests what interacting does, from choosing an object in reach to the loot, sounds, escapes and
 * pickups that follow. Tests of the selection place objects, run frames so that they enter the
 * detector's area, reselect and call the player's Interact. The others call InteractionRespone
 * directly, which leaves out selection and the player's lock. State carries over between the cases
 * of a loop, so the loops destroy their object, run a frame, and clear slots or compare with an
 * earlier count.
 */
#include "InteractionFixture.h"

#include "content/Level.h"
#include "content/Mode.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "player/Pickup.h"
#include "shell/AudioManager.h"
#include "shell/EffectChannels.h"
#include "shell/PanelManager.h"
#include "world/Chest.h"
#include "world/MapManager.h"

namespace quillmere::testing {
namespace {

// Frames between the placements let the objects enter the area one by one, which fixes the order
// of the list: far, first, nearest. At 2.5, far is beyond the reach of 2, so first at 1.5 wins
// although nearest is 0.5 away.
TEST_F(InteractionTest, TheFirstInReachIsSelectedEvenWhenAnotherIsNearer) {
    Place("far", {2.5f, 0.0f}, InteractionType::DebugLog); // in the area, out of reach
    Frames(2);
    Place("first", {1.5f, 0.0f}, InteractionType::DebugLog);
    Frames(2);
    Place("nearest", {0.0f, 0.5f}, InteractionType::DebugLog);
    Frames(2);
    ASSERT_EQ(detector->interactionsList.size(), 3u);
    Reselect();
    ASSERT_NE(player->closestInteract, nullptr);
    EXPECT_EQ(player->closestInteract->gameObject().name(), "first");
    EXPECT_EQ(info->text, "first");

    player->Interact();
    EXPECT_TRUE(platform::Log::Contains("Interacted with first"));
    EXPECT_EQ(player->closestInteract->timesInteracted, 1);
}

TEST_F(InteractionTest, AUsedUpObjectShowsNoNameButStillRespondsAndCounts) {
    Interaction& used = Place("shelf", {1.0f, 0.0f}, InteractionType::DebugLog);
    used.stop = true;
    Frames(2);
    // Switched on by hand, so that finding it off afterwards shows the reselection did it.
    act->SetActive(true);
    Reselect();
    EXPECT_EQ(player->closestInteract, &used);
    EXPECT_EQ(info->text, "");
    EXPECT_FALSE(act->activeSelf());
    player->Interact();
    EXPECT_EQ(used.timesInteracted, 1);
}

TEST_F(InteractionTest, ALockedPlayerDoesNotInteractButStillReselects) {
    Interaction& thing = Place("thing", {1.0f, 0.0f}, InteractionType::DebugLog);
    Frames(2);
    Reselect();
    player->LockInteracting(true);
    // At 2.5 the object can no longer be selected, so a null selection after Interact proves that
    // it was worked out again despite the lock.
    thing.gameObject().transform().SetPosition(glm::vec2(2.5f, 0.0f)); // out of reach, still in the area
    player->Interact();
    EXPECT_EQ(thing.timesInteracted, 0);
    EXPECT_EQ(player->closestInteract, nullptr) << "the selection is refreshed after the attempt";
}

// Panels close when the detector's list becomes empty, not when the object that opened them
// leaves. The machine goes first and its panel stays open because of the bed; closing follows once
// the bed is gone too.
TEST_F(InteractionTest, LeavingTheLastInteractionClosesEveryPanel) {
    platform::GameObject& panelsObject = Create("Panels");
    platform::GameObject& inventoryPanel = Create("InventoryPanel", &panelsObject);
    platform::GameObject& vendingPanel = Create("VendingPanel", &panelsObject);
    inventoryPanel.SetActive(false);
    vendingPanel.SetActive(false);
    PanelManager& panels = panelsObject.AddComponent<PanelManager>();
    panels.panels = {platform::ObjectRef(&inventoryPanel), platform::ObjectRef(&vendingPanel)};
    Interaction& machine = Place("Vending machine", {1.0f, 0.0f}, InteractionType::OpenAutomat);
    Frames(2);
    Interaction& bed = Place("Bed", {-1.0f, 0.0f}, InteractionType::DebugLog);
    Frames(2);
    Reselect();
    player->Interact();
    EXPECT_TRUE(vendingPanel.activeSelf());

    machine.gameObject().transform().SetPosition(glm::vec2(20.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(vendingPanel.activeSelf()) << "the bed is still in the area";
    bed.gameObject().transform().SetPosition(glm::vec2(-20.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(detector->interactionsList.empty());
    EXPECT_FALSE(vendingPanel.activeSelf());
    EXPECT_FALSE(inventoryPanel.activeSelf());
}

struct SoundCase {
    InteractionType type;
    const char* clip; ///< the effect list entry heard
    float pitch;      ///< 1, or the lowest random pitch (the scripted draws run out)
};

TEST_F(InteractionTest, EachResponsePlaysItsSoundAndEveryUseTriggersTheObjectsAnimation) {
    AudioManager& audio = MakeNumberedEffects(Create("Audio"));
    // Static, because the animators are given a pointer to it, and shared by the cases. Its one
    // state has no transition that would consume the trigger, so IsTriggerSet can still see it
    // after the response.
    static const platform::AnimatorController shaking = [] {
        platform::AnimatorController made;
        made.parameters.push_back({"interact", platform::AnimatorController::ParameterKind::Trigger, {}});
        made.states.push_back({});
        made.states.back().name = "idle";
        return made;
    }();

    const SoundCase cases[] = {
        {InteractionType::Loot, "s3", 0.8f},     {InteractionType::Bookshelf, "s3", 1.0f},
        {InteractionType::Chest, "s3", 1.0f},    {InteractionType::Hide, "s4", 1.0f},
        {InteractionType::Ladder, "s5", 0.8f},   {InteractionType::Pentagram, "s5", 0.8f},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Interaction& thing = PlaceFurniture("Thing", c.type, {"Coin"});
        if (c.type == InteractionType::Chest) {
            // A key chest whose key is not held: the lid still rattles.
            Chest& chest = thing.gameObject().AddComponent<Chest>();
            chest.key.record = I("Crucifix");
        }
        auto& animator = thing.gameObject().AddComponent<platform::Animator>();
        animator.SetController(&shaking);
        // Silences what the previous case started; otherwise heard could count its channel too.
        for (int i = 0; i < audio.sfxPlayers->size(); ++i) audio.sfxPlayers->at(i).Stop();
        Script({1.0});
        thing.InteractionRespone();

        int heard = 0;
        for (int i = 0; i < audio.sfxPlayers->size(); ++i) {
            const platform::AudioChannel& channel = audio.sfxPlayers->at(i);
            if (!channel.IsPlaying() || !channel.clip()) continue;
            ++heard;
            EXPECT_EQ(channel.clip()->name(), c.clip);
            EXPECT_FLOAT_EQ(channel.pitch(), c.pitch);
        }
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(animator.IsTriggerSet("interact"));
        EXPECT_EQ(thing.timesInteracted, 1);
        // The hiding case leaves the player hidden, and Hide() brings them out again before their
        // hiding place is destroyed.
        if (player->IsHiding) player->Hide();
        engine_.Destroy(thing.gameObject());
        Frames(1);
    }
}

// The loot is found if roll < lootChances: 99 against 100 succeeds, 100 against 100 fails, and 100
// against 101 succeeds.
struct LootCase {
    int lootChances;
    int roll;
    bool found;
};

TEST_F(InteractionTest, LootDrawsThenTestsTheChanceAndCountsTheSearchEitherWay) {
    const LootCase cases[] = {{100, 99, true}, {100, 100, false}, {101, 100, true}, {1, 1, false}, {0, 1, false}};
    int searched = 0;
    for (const LootCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "chances " << c.lootChances << " roll " << c.roll);
        Interaction& cabinet = PlaceFurniture("Cabinet", InteractionType::Loot, {"Battery"}, c.lootChances);
        ASSERT_EQ(cabinet.interactionType, InteractionType::Loot);
        // Batteries found in earlier cases stay in the slots, so the count is compared with its
        // value before the search.
        const int before = CountOf("Battery");
        Script({static_cast<double>(c.roll)});
        cabinet.InteractionRespone();
        ++searched;
        EXPECT_TRUE(cabinet.stop);
        EXPECT_EQ(CountOf("Battery"), before + (c.found ? 1 : 0));
        EXPECT_EQ(list->text, c.found ? "+ Battery" : "Nothing");
        EXPECT_EQ(player->stats[2], searched);
        cabinet.InteractionRespone(); // searched out
        EXPECT_EQ(CountOf("Battery"), before + (c.found ? 1 : 0));
        EXPECT_EQ(player->stats[2], searched);
        EXPECT_EQ(cabinet.timesInteracted, 2);
        engine_.Destroy(cabinet.gameObject());
        Frames(1);
    }
}

// An item is drawn before the chance is tested, so an empty table stops the response at that
// point: stop is not set, and the search is not counted.
TEST_F(InteractionTest, AnEmptyLootTableAbandonsTheSearchBeforeItIsUsedUp) {
    Interaction& cabinet = PlaceFurniture("Cabinet", InteractionType::Loot, {});
    cabinet.InteractionRespone();
    EXPECT_FALSE(cabinet.stop);
    EXPECT_EQ(player->stats[2], 0);
    EXPECT_TRUE(platform::Log::Contains("List can't be empty"));
}

TEST_F(InteractionTest, TheBookshelfCalmsOnceAndGivesItsLootOnThe23rdUseWithoutTheBook) {
    // Rolls 49 and 50 lie either side of the limit: with 49 the shelf takes 20 off the insanity,
    // 100 to 80, and with 50 it leaves it alone.
    for (const int roll : {49, 50}) {
        Interaction& shelf = PlaceFurniture("Bookshelf", InteractionType::Bookshelf, {"Crucifix"});
        player->insane = 100;
        Script({static_cast<double>(roll)});
        shelf.InteractionRespone();
        EXPECT_EQ(player->insane, roll == 49 ? 80 : 100) << roll;
        EXPECT_TRUE(shelf.stop);
        // Back to 100, so that a second calming anywhere in uses 2 to 22 would show.
        player->insane = 100;
        for (int use = 2; use <= 22; ++use) shelf.InteractionRespone();
        EXPECT_EQ(player->insane, 100) << "the calm is once only";
        EXPECT_EQ(CountOf("Crucifix"), 0);
        shelf.InteractionRespone(); // the 23rd
        EXPECT_EQ(CountOf("Crucifix"), 1);
        shelf.InteractionRespone();
        EXPECT_EQ(CountOf("Crucifix"), 1);
        engine_.Destroy(shelf.gameObject());
        Frames(1);
        // The crucifix landed in the first slot; removing it lets the next pass count from 0.
        slots[0]->content = nullptr;
        slots[0]->count = 0;
    }

    Fill(1, "Book", 1);
    Interaction& shelf = PlaceFurniture("Bookshelf", InteractionType::Bookshelf, {"Crucifix"});
    for (int use = 1; use <= 23; ++use) shelf.InteractionRespone();
    EXPECT_EQ(CountOf("Crucifix"), 0) << "the book is already held";
}

// The held items are the complete inventory for the case, so items that must be absent are tested
// as well: the angel gives with the Lighter but not with the Crucifix beside it, the painting with
// the Book but not with the Lighter beside it.
struct ConcealedCase {
    InteractionType type;
    std::vector<std::string> held;
    bool gives;
};

TEST_F(InteractionTest, TheAngelAndThePaintingGiveOnThe23rdUseWithTheRightItems) {
    const ConcealedCase cases[] = {
        {InteractionType::Angel, {"Lighter"}, true},
        {InteractionType::Angel, {"Lighter", "Crucifix"}, false},
        {InteractionType::Angel, {}, false},
        {InteractionType::Painting, {"Book"}, true},
        {InteractionType::Painting, {"Book", "Lighter"}, false},
    };
    for (const ConcealedCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        for (Slot* slot : slots) slot->content = nullptr;
        for (std::size_t i = 0; i < c.held.size(); ++i) Fill(static_cast<int>(i), c.held[i], 1);
        Interaction& piece = PlaceFurniture("Piece", c.type, {"Coin"});
        // Stops one use short: the 22nd must still give nothing, and the next one, the 23rd,
        // decides.
        for (int use = 1; use <= 22; ++use) piece.InteractionRespone();
        EXPECT_EQ(CountOf("Coin"), 0);
        piece.InteractionRespone();
        EXPECT_EQ(CountOf("Coin"), c.gives ? 1 : 0);
        engine_.Destroy(piece.gameObject());
        Frames(1);
    }
}

// Lists the items that an escape asks for; the test leaves out one at a time. For the pentagram
// that means the Knife alone, then the Plush bear alone; for the ladder, an empty inventory.
struct EscapeCase {
    InteractionType type;
    std::vector<std::string> needed;
};

TEST_F(InteractionTest, PentagramAndLadderEscapeOnlyWithTheirItemsAndTakeThem) {
    const EscapeCase cases[] = {{InteractionType::Pentagram, {"Plush bear", "Knife"}},
                                {InteractionType::Ladder, {"Ladder"}}};
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each missing item in turn: the complaint, nothing used up.
        for (std::size_t missing = 0; missing < c.needed.size(); ++missing) {
            for (Slot* slot : slots) slot->content = nullptr;
            for (std::size_t i = 0; i < c.needed.size(); ++i) {
                if (i != missing) Fill(static_cast<int>(i), c.needed[i], 1);
            }
            Interaction& escape = Place("Escape", {1.0f, 0.0f}, c.type);
            // Cleared so that the line spoken in the previous case cannot keep the player from
            // speaking now.
            player->currentlySpeaking = false;
            escape.InteractionRespone();
            EXPECT_FALSE(escape.stop);
            EXPECT_FALSE(player->runEnded());
            EXPECT_THAT(speak->text,
                        ::testing::AnyOf("I think that something is missing...", "Still need something more"));
            engine_.Destroy(escape.gameObject());
            Frames(1);
        }
    }
}

TEST_F(InteractionTest, APentagramWithBearAndKnifeEscapes) {
    Fill(0, "Plush bear", 1);
    // Two knives in the stack show that one is used: 2 goes to 1, and the stack is not cleared.
    Fill(2, "Knife", 2);
    Interaction& pentagram = Place("Pentagram", {1.0f, 0.0f}, InteractionType::Pentagram);
    pentagram.InteractionRespone();
    EXPECT_TRUE(pentagram.stop);
    EXPECT_EQ(CountOf("Plush bear"), 0);
    EXPECT_EQ(CountOf("Knife"), 1);
    EXPECT_TRUE(player->runEnded());
    Frames(80);
    EXPECT_EQ(title->text, "Escaped.. for now...");
}

TEST_F(InteractionTest, ALadderWithTheLadderEscapesAndTakesIt) {
    // Placed in the last slot, with the ones before it empty, so the item has to be searched for
    // rather than taken from the front.
    Fill(3, "Ladder", 1);
    Interaction& ladder = Place("Ladder", {1.0f, 0.0f}, InteractionType::Ladder);
    ladder.InteractionRespone();
    EXPECT_TRUE(ladder.stop);
    EXPECT_EQ(CountOf("Ladder"), 0);
    EXPECT_TRUE(player->runEnded());
}

TEST_F(InteractionTest, TheCursedPlaceSendsTheNextRunToNostalgiaWithTheThreeItems) {
    MapManager& maps = Create("MapManager").AddComponent<MapManager>();
    Level nostalgia;
    Mode story;
    story.OneRun = true;
    maps.nostalgia.record = &nostalgia;
    maps.currentMode = &story;
    maps.isMode = true;
    maps.currentIndex = 2;
    // Book and Lighter alone are not enough. The failed attempt must leave the place usable, since
    // the same object is used again once the Crucifix is there.
    Fill(0, "Book", 1);
    Fill(1, "Lighter", 1);
    Interaction& place = Place("Cursed place", {1.0f, 0.0f}, InteractionType::CursedPlace);
    place.InteractionRespone();
    EXPECT_FALSE(player->runEnded()) << "no crucifix";
    EXPECT_EQ(maps.currentMode, &story);

    Fill(2, "Crucifix", 1);
    place.InteractionRespone();
    EXPECT_TRUE(player->runEnded());
    // The mode is cleared along with isMode and the index, and GetLevel then returns the chosen
    // level.
    EXPECT_EQ(maps.currentMode, nullptr);
    EXPECT_EQ(maps.choosedLvl, &nostalgia);
    EXPECT_FALSE(maps.isMode);
    EXPECT_EQ(maps.currentIndex, 0);
    EXPECT_EQ(maps.GetLevel(), &nostalgia);
    EXPECT_EQ(CountOf("Book") + CountOf("Lighter") + CountOf("Crucifix"), 3) << "the quest items stay";
}

TEST_F(InteractionTest, APickedUpItemGoesIntoTheInventoryAndOutOfReach) {
    platform::GameObject& lying = Create("Battery on the floor");
    lying.transform().SetPosition(glm::vec2(1.0f, 0.0f));
    lying.AddComponent<platform::BoxCollider2D>();
    Create("Picture", &lying).AddComponent<platform::SpriteRenderer>();
    Pickup& pickup = lying.AddComponent<Pickup>();
    pickup.item.record = I("Battery");
    Interaction& interaction = lying.AddComponent<Interaction>();
    interaction.interactionType = InteractionType::Pickup;
    Frames(2);
    Reselect();
    ASSERT_EQ(player->closestInteract, &interaction);
    player->Interact();
    EXPECT_EQ(CountOf("Battery"), 1);
    // The item is in the inventory at once; the frames let the detector drop the object from its
    // list, and the player's selection becomes null. The last Interact therefore runs with a null
    // selection and must change nothing.
    Frames(2);
    EXPECT_EQ(player->closestInteract, nullptr);
    EXPECT_TRUE(detector->interactionsList.empty());
    player->Interact(); // nothing left to use
    EXPECT_EQ(CountOf("Battery"), 1);
}

} // namespace
} // namespace quillmere::testing
