#include "platform/EngineFixture.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <vector>

namespace quillmere::testing {
namespace {

using platform::GameObject;
using platform::SpriteRenderer;

std::vector<const SpriteRenderer*> LiveNow() {
    const auto& live = SpriteRenderer::Live();
    return {live.begin(), live.end()};
}

// Sprites that leave leave no gap behind for drawing to trip on: what is left
// is what is switched on, each once, whichever way the others went (their room
// switched off, the renderer disabled, the object destroyed).
TEST_F(EngineTest, LiveSpritesAreExactlyTheOnesSwitchedOnAfterOthersLeave) {
    std::vector<GameObject*> rooms;
    std::vector<SpriteRenderer*> sprites;
    for (int r = 0; r < 40; ++r) {
        GameObject& room = Create("room");
        rooms.push_back(&room);
        for (int s = 0; s < 50; ++s) sprites.push_back(&Create("tile", &room).AddComponent<SpriteRenderer>());
    }
    EXPECT_EQ(LiveNow().size(), sprites.size());

    for (std::size_t r = 1; r < rooms.size(); ++r) rooms[r]->SetActive(false);
    sprites[3]->SetEnabled(false);
    engine_.Destroy(sprites[7]->gameObject());
    engine_.FlushDestroyed();
    std::vector<const SpriteRenderer*> expected;
    for (int s = 0; s < 50; ++s) {
        if (s != 3 && s != 7) expected.push_back(sprites[static_cast<std::size_t>(s)]);
    }
    EXPECT_EQ(LiveNow(), expected);

    // Back on, and off again before anything reads the list.
    rooms[5]->SetActive(true);
    sprites[3]->SetEnabled(true);
    rooms[5]->SetActive(false);
    rooms[9]->SetActive(true);
    const std::vector<const SpriteRenderer*> now = LiveNow();
    EXPECT_EQ(now.size(), 48u + 1u + 50u);
    for (const SpriteRenderer* s : now) EXPECT_TRUE(s->isActiveAndEnabled());
    for (std::size_t s = 9 * 50; s < 10 * 50; ++s) EXPECT_EQ(std::count(now.begin(), now.end(), sprites[s]), 1);
}

} // namespace
} // namespace quillmere::testing
