/*
 * Checks how a furniture spot picks its kind and takes on its looks. The kind is drawn when the
 * spot wakes; sprite, collider, shadow, interaction and facing follow on its first frame or when
 * UpdateObject is called. Scripted draws decide the outcome, so their order matters: kind first,
 * then sprite, then facing.
 */
#include "FurnitureFixture.h"

#include "player/Interaction.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/RandomFurniture.h"

#include <vector>

namespace quillmere::testing {
namespace {

class FurnitureSpotTest : public FurnitureTest {
protected:
    /// A spot with a renderer, a box, an interaction, a shadow child and a
    /// light child; it wakes (draws its kind) when `wake` is set.
    RandomFurniture& MakeSpot(std::vector<const Furniture*> kinds, bool wake = true) {
        spotObject_ = &Create("Spot");
        // The spot is assembled while switched off. Waking draws the kind, so the list of kinds
        // has to be complete by then.
        spotObject_->SetActive(false);
        light_ = &Create("Glow", spotObject_).AddComponent<platform::Light2D>();
        shadowObject_ = &Create("Shadow", spotObject_);
        renderer_ = &spotObject_->AddComponent<platform::SpriteRenderer>();
        box_ = &spotObject_->AddComponent<platform::BoxCollider2D>();
        interaction_ = &spotObject_->AddComponent<Interaction>();
        RandomFurniture& spot = spotObject_->AddComponent<RandomFurniture>();
        for (const Furniture* kind : kinds) spot.furnitures.push_back(RefTo(kind, kind->indexName));
        spot.shadow.Set(shadowObject_);
        if (wake) spotObject_->SetActive(true);
        return spot;
    }

    // These point at the spot made last. A test that makes several spots reads the newest one
    // through them.
    platform::GameObject* spotObject_ = nullptr;
    platform::GameObject* shadowObject_ = nullptr;
    platform::SpriteRenderer* renderer_ = nullptr;
    platform::BoxCollider2D* box_ = nullptr;
    platform::Light2D* light_ = nullptr;
    Interaction* interaction_ = nullptr;
};

TEST_F(FurnitureSpotTest, TheKindIsDrawnDownTheListWithChancesOfTwenty) {
    const Furniture* a = MakeKind("a");
    const Furniture* b = MakeKind("b");
    const Furniture* third = MakeKind("c");
    struct Case {
        std::vector<double> draws;
        const Furniture* expected;
    };
    // Each kind gets its own draw, in list order, until one is below 20. With 50, 90, 1 the first
    // two kinds miss and the third is taken; when the list runs out, the first kind is used.
    const Case cases[] = {
        {{19}, a},         // the first draw below 20 wins
        {{20, 5}, b},      // 20 is not below 20
        {{50, 90, 1}, third},
        {{50, 90, 20}, a}, // no success: kind 0
    };
    for (const Case& test : cases) {
        platform::ScriptedRandomSource& script = Script({});
        for (double d : test.draws) script.Push(d);
        RandomFurniture& spot = MakeSpot({a, b, third});
        EXPECT_EQ(spot.currentFurniture, test.expected);
        // No frame has run, so only the kind has been drawn. An empty script proves that drawing
        // stopped at the first success and did not go on past the list.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // 99 misses, and the fallback to the first kind lands on the only one there is.
    Script({99});
    EXPECT_EQ(MakeSpot({b}).currentFurniture, b) << "a spot with one kind always becomes it";
}

TEST_F(FurnitureSpotTest, StartingDressesTheSpotAsItsKind) {
    Furniture* bed = MakeKind("Old bed", 3);
    bed->hasCollider = true;
    bed->hasShadow = false;
    bed->size = {2.0f, 1.0f};
    bed->offset = {0.0f, -0.5f};
    bed->interactIndex = InteractionType::Hide;
    Script({1, 2}); // the kind, then sprite 2
    RandomFurniture& spot = MakeSpot({bed});
    // Setting this after waking is early enough, because the light takes the chosen sprite as its
    // cookie in the first frame.
    spot.lightImprover = true;
    Frames(1);
    EXPECT_EQ(spotObject_->name(), "Old bed");
    EXPECT_EQ(box_->size, glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(box_->offset, glm::vec2(0.0f, -0.5f));
    EXPECT_TRUE(box_->enabled());
    EXPECT_EQ(renderer_->currentSprite(), bed->sprite[2].get());
    EXPECT_EQ(light_->cookie.get(), bed->sprite[2].get());
    EXPECT_EQ(interaction_->interactionType, InteractionType::Hide);
    EXPECT_FALSE(shadowObject_->activeSelf());

    // The second kind reverses the first: no collider but a shadow. This shows that dressing again
    // also undoes what the earlier kind had set.
    Furniture* shelf = MakeKind("Shelf");
    shelf->interactIndex = InteractionType::Bookshelf;
    spot.changeName = false;
    spot.UpdateObject(shelf);
    EXPECT_EQ(spot.currentFurniture, shelf);
    EXPECT_EQ(spotObject_->name(), "Old bed") << "without changeName the name stays";
    EXPECT_FALSE(box_->enabled());
    EXPECT_TRUE(shadowObject_->activeSelf());
    EXPECT_EQ(interaction_->interactionType, InteractionType::Bookshelf);
}

TEST_F(FurnitureSpotTest, ASpotThatBecomesItsEmptyKindRemovesItself) {
    const Furniture* nothing = MakeKind("nothing");
    Script({1});
    // The spot is left asleep so that its empty kind can be named before it wakes and draws.
    RandomFurniture& spot = MakeSpot({nothing}, false);
    spot.empty = RefTo(nothing, "nothing");
    // The handle turns false once the object is gone, whereas the plain pointer may not be used
    // after the frame below.
    const platform::Handle<platform::GameObject> handle = spotObject_->handle();
    spotObject_->SetActive(true);
    spot.UpdateObject(nothing); // as its first frame will
    EXPECT_TRUE(spotObject_->destroyed()) << "queued at once";
    EXPECT_EQ(spotObject_->name(), "nothing") << "the dressing still runs";
    Frames(1);
    EXPECT_FALSE(handle) << "and gone at the end of the frame";
}

TEST_F(FurnitureSpotTest, OnlyKindsWithRandomFacingAreMirroredAboutHalfTheTime) {
    Furniture* facing = MakeKind("facing");
    facing->randomFacing = true;
    Furniture* fixed = MakeKind("fixed");
    struct Case {
        const Furniture* kind;
        double facingDraw;
        bool flipped;
        std::size_t left; ///< a kind without randomFacing draws nothing for it
    };
    const Case cases[] = {{facing, 49, true, 0}, {facing, 50, false, 0}, {fixed, 1, false, 1}};
    for (const Case& c : cases) {
        // Draw 1 picks the kind and 0 the sprite; the third is for facing, where 49 mirrors and 50
        // does not. The fixed kind leaves that third draw in the script.
        platform::ScriptedRandomSource& script = Script({1, 0, c.facingDraw});
        MakeSpot({c.kind});
        Frames(1);
        EXPECT_EQ(renderer_->flipX, c.flipped) << c.kind->indexName << " " << c.facingDraw;
        EXPECT_EQ(script.Remaining(), c.left);
    }
}

} // namespace
} // namespace quillmere::testing
