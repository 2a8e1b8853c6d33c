/*
 * Loads the content error screen as scene 1 and checks its texts and where its one button leads:
 * to the menu at scene 0, or out of the game. Each test settles the problem text and the way out
 * first, then loads the scene, reads labels by object path and presses the button.
 */
#include "../platform/EngineFixture.h"

#include "app/ContentErrorScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace quillmere::testing {
namespace {

class ContentErrorScreenTest : public EngineTest {
protected:
    ContentErrorScreenTest() {
        engine_.RegisterScene(0, "menu", [](platform::Scene& scene) { scene.CreateObject("MenuRoot"); });
        // The builder reads problem_ and toMenu_ through this when the scene is loaded, so a test
        // must set them before LoadSceneNow(1).
        engine_.RegisterScene(1, "run", [this](platform::Scene& scene) {
            ContentErrorScreen::Build(scene, problem_, toMenu_);
        });
    }
    std::string Shown(const char* path) {
        platform::GameObject* object = engine_.activeScene().Find(path);
        platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
        // A missing object or text yields a marker with its path, so a failed comparison names
        // what was absent.
        return text ? text->text : "<missing " + std::string(path) + ">";
    }
    void PressOut() {
        platform::GameObject* out = engine_.activeScene().Find("ContentError/Panel/BackButton");
        ASSERT_NE(out, nullptr);
        out->GetComponent<platform::Button>()->Press();
        // The effect of the press is checked only after two frames have run.
        Frames(2);
    }
    std::string problem_ = "templates/player/Player.json: object 'Player', field 'speed': expected a number";
    bool toMenu_ = true;
};

TEST_F(ContentErrorScreenTest, ShowsTheProblemAndGoesBackToTheMenu) {
    engine_.LoadSceneNow(1);
    EXPECT_EQ(Shown("ContentError/Panel/Problem"), problem_);
    EXPECT_EQ(Shown("ContentError/Panel/BackButton/Label"), "Back to the menu");
    PressOut();
    EXPECT_EQ(engine_.activeSceneIndex(), 0);
    EXPECT_NE(engine_.activeScene().Find("MenuRoot"), nullptr);
}

TEST_F(ContentErrorScreenTest, FromTheMenuItQuitsAndALongProblemIsCut) {
    problem_ = std::string(5000, 'x');
    toMenu_ = false;
    engine_.LoadSceneNow(1);
    EXPECT_EQ(Shown("ContentError/Panel/Problem").size(), ContentErrorScreen::kMaxShown + 3);
    EXPECT_EQ(Shown("ContentError/Panel/BackButton/Label"), "Quit");
    PressOut();
    EXPECT_TRUE(engine_.quitRequested());
}

} // namespace
} // namespace quillmere::testing
