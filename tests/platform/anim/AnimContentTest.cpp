/*
 * Runs animators and video players from JSON files on disk, through the content library's records,
 * templates and checks. The fixture gives each test a folder of its own for data and assets,
 * points the process-wide asset root and library there, and undoes this afterwards. One test
 * builds two objects from a template and plays them; the other feeds in faulty controllers and
 * reads the problem messages.
 */
#include "../EngineFixture.h"

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/AssetManager.h"

#include <filesystem>
#include <fstream>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using platform::Animator;
using platform::ContentLibrary;

/// Animators and video players configured in data files, as the game reads them.
class AnimContentTest : public EngineTest {
protected:
    // The test's name keeps the folders apart, and remove_all drops leftovers of an earlier run.
    // oldRoot_ is read in the initialiser list, before SetRoot changes the value.
    AnimContentTest()
        : dir_(fs::temp_directory_path() /
               ("qm-anim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          library_((dir_ / "data").string()), oldRoot_(platform::AssetManager::Instance().root()) {
        fs::remove_all(dir_);
        platform::AssetManager::Instance().SetRoot((dir_ / "assets").string());
        platform::RegisterAnimComponents();
        platform::RegisterAnimContent(library_);
        ContentLibrary::SetInstance(&library_);
    }
    // The global pointer is cleared because library_ dies with the fixture. The clip cache goes
    // too, so a later test cannot get a clip read from this folder.
    ~AnimContentTest() override {
        ContentLibrary::SetInstance(nullptr);
        platform::AssetManager::Instance().SetRoot(oldRoot_);
        platform::VideoClip::ClearCache();
        fs::remove_all(dir_);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path path = dir_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    fs::path dir_;
    ContentLibrary library_;
    std::string oldRoot_;
};

TEST_F(AnimContentTest, TemplatesNameControllersAndClips) {
    Write("data/records/animators/chest.json", R"({"format": 1,
        "parameters": [{"name": "interact", "kind": "trigger"}],
        "states": [{"name": "shut", "loop": true, "length": 1}, {"name": "open", "length": 0.5}],
        "transitions": [{"from": "shut", "to": "open", "conditions": [{"parameter": "interact"}]}]})");
    // Two frames at 10 a second make a clip of 0.2 s. The images themselves are not written, as
    // the test looks at timing alone.
    Write("assets/intro/intro.json", R"({"fps": 10, "files": ["frame_000.png", "frame_001.png"]})");
    Write("data/templates/chest.json", R"({"root": {"name": "Chest", "components": [
        {"type": "Animator", "controller": "chest", "speed": 2},
        {"type": "VideoPlayer", "clip": "intro/intro", "unscaledTime": false}]}})");
    ASSERT_TRUE(library_.LoadRecords().empty());
    const auto& chest = library_.GetTemplate("chest");
    platform::GameObject& a = engine_.Instantiate(chest);
    platform::GameObject& b = engine_.Instantiate(chest);
    Animator* first = a.GetComponent<Animator>();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->speed, 2.0f);
    // Both objects come from the same template and controller, yet triggers and states belong to
    // the single Animator: b stays shut.
    first->SetTrigger("interact");
    Frames(1);
    EXPECT_EQ(first->currentState(), "open");
    EXPECT_EQ(b.GetComponent<Animator>()->currentState(), "shut");

    auto* video = a.GetComponent<platform::VideoPlayer>();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isPlaying()); // plays on awake
    Frames(10);                      // 0.22 s of a 0.2 s clip
    EXPECT_FALSE(video->isPlaying());
}

TEST_F(AnimContentTest, CheckReportsBrokenControllers) {
    Write("data/records/animators/broken.json", R"({"states": [{"name": "a"}],
        "transitions": [{"from": "a", "to": "b"}]})");
    Write("data/records/animators/typo.json", R"({"states": [{"name": "a", "tweens": [{"property": "opacity"}]}]})");
    // Joined into one text, so the order of the problems does not matter and a failed check prints
    // them all.
    std::string all;
    for (const std::string& problem : library_.CheckAll()) all += problem + "\n";
    EXPECT_NE(all.find("records/animators/broken.json: transitions[0]: no state \"b\""), std::string::npos) << all;
    EXPECT_NE(all.find("records/animators/typo.json"), std::string::npos) << all;
    EXPECT_NE(all.find("states[0].tweens[0].property"), std::string::npos) << all;
}

} // namespace
} // namespace quillmere::testing
