// Captions of the warning sounds and the gamepad's rumble, in the shipped
// run scene with the real monsters: each shows (or is felt) when its option
// is on, and nothing happens when it is off.
#include "../entities/MonsterRunFixture.h"

#include "platform/PrefsStore.h"
#include "platform/input/Rumble.h"
#include "platform/render/Camera2D.h"
#include "platform/ui/Canvas.h"
#include "shell/AccessOptions.h"
#include "shell/Captions.h"

namespace quillmere::testing {
namespace {

// Looks at captions from two sides: Caption asks the Captions component for its entries, while
// Rows reads what the scene's row objects really display.
class CaptionsTest : public MonsterRunTest {
protected:
    // Null means either that the scene has no Captions or that this key has no caption now. The
    // pointer leads into the component's list, so look the key up again after frames have run.
    const Captions::Shown* Caption(const std::string& key) {
        const Captions* captions = Captions::Instance();
        if (!captions) return nullptr;
        for (const Captions::Shown& shown : captions->shown()) {
            if (shown.key == key) return &shown;
        }
        return nullptr;
    }
    /// The texts the caption rows show now, top to bottom.
    std::vector<std::string> Rows() {
        std::vector<std::string> texts;
        for (int i = 0; i < 3; ++i) {
            // Inactive rows are left out, so the size of the result is the number of captions on
            // screen.
            platform::GameObject* row = run().Find("Captions/Row" + std::to_string(i));
            if (row && row->activeInHierarchy()) texts.push_back(row->GetComponent<platform::Text>()->text);
        }
        return texts;
    }
    glm::vec2 ViewCentre() { return glm::vec2(platform::Camera2D::Main()->transform().position()); }
};

TEST_F(CaptionsTest, EachWarningSoundHasItsCaptionOnlyWithCaptionsOn) {
    struct Case {
        const char* monster;
        const char* key;
        int frames; ///< how long the sound may take to come
    };
    // The frame limits are upper bounds for the wait, not exact times: the Host's scream must come
    // within 30 frames, while his shot may take up to 900.
    const Case cases[] = {
        {"Persecutor", Captions::kArrival, 30}, {"Ghosts", Captions::kGhost, 300},
        {"Hunter", Captions::kArrival, 30},     {"Hunter", Captions::kHunterRun, 30},
        {"Watcher", Captions::kArrival, 30},    {"Host", Captions::kHostScream, 30},
        {"Host", Captions::kShot, 900},
    };
    // Every case starts a new run with the same seed, so captions from one monster cannot be taken
    // for those of the next.
    for (const bool on : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.monster) + " / " + c.key + (on ? " / captions on" : " / captions off"));
            Start("manor", 3);
            AccessOptions::SetCaptions(on);
            ASSERT_NE(Captions::Instance(), nullptr) << "the run scene has its captions";
            EXPECT_TRUE(Rows().empty());
            director().Summon(c.monster);
            // With captions on, the wait ends as soon as the caption appears. With captions off,
            // it has to use up all its frames without finding one.
            const bool shown = run().WaitUntil([&] { return Caption(c.key) != nullptr; }, c.frames);
            EXPECT_EQ(shown, on);
            if (!shown) {
                EXPECT_TRUE(Rows().empty());
                continue;
            }
            const std::vector<std::string> rows = Rows();
            ASSERT_FALSE(rows.empty());
            // Searched for among all rows, since other captions may be showing at the same time.
            EXPECT_NE(std::find(rows.begin(), rows.end(), Captions::Display(*Caption(c.key))), rows.end());
            // A caption goes after its time.
            Seconds(Captions::Instance()->showSeconds + 0.5);
            // A repeated sound renews its caption, so the expiry check leaves out the shot and the
            // ghost. Converting the key to std::string compares the text and not the addresses.
            if (std::string(c.key) != Captions::kShot && std::string(c.key) != Captions::kGhost) {
                EXPECT_EQ(Caption(c.key), nullptr);
            }
        }
    }
}

// The heart is a warning once it pounds: captioned from half the way to
// madness, not below.
TEST_F(CaptionsTest, TheHeartbeatIsCaptionedOnceItPounds) {
    for (const float fraction : {0.2f, 0.9f}) {
        SCOPED_TRACE(fraction);
        Start("manor", 1);
        AccessOptions::SetCaptions(true);
        // The two fractions lie well to either side of the half, so the part lost in the cast to
        // an integer cannot change the expected result.
        player().insane = static_cast<std::int32_t>(static_cast<float>(player().maxInsane) * fraction);
        Seconds(4.0);
        EXPECT_EQ(Caption(Captions::kHeartbeat) != nullptr, fraction >= 0.5f);
    }
}

TEST_F(CaptionsTest, TheHuntersCaptionNamesTheSideItComesFrom) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Start("manor", seed);
        AccessOptions::SetCaptions(true);
        director().Summon("Hunter");
        // No frame runs after the summoning, so the caption must already exist when Summon
        // returns, and the Hunter's position is still the one the caption was made for.
        const Captions::Shown* caption = Caption(Captions::kHunterRun);
        ASSERT_NE(caption, nullptr);
        platform::GameObject* hunter = nullptr;
        for (const auto& root : run().engine().activeScene().roots()) {
            if (root->name().find("Hunter") != std::string::npos && !root->destroyed()) hunter = root.get();
        }
        ASSERT_NE(hunter, nullptr);
        const glm::vec2 d = glm::vec2(hunter->transform().position()) - ViewCentre();
        // The longer axis decides, and a tie goes to the horizontal one: (-6, 1) is Left, (1, 5)
        // is Above, and (-4, 4) is Left.
        const Captions::Side expected = std::abs(d.x) >= std::abs(d.y) ? (d.x < 0 ? Captions::Side::Left : Captions::Side::Right)
                                                                      : (d.y > 0 ? Captions::Side::Above : Captions::Side::Below);
        EXPECT_EQ(caption->side, expected) << "the Hunter is at " << d.x << "," << d.y << " from the view";
    }
}

TEST_F(CaptionsTest, SidesAndRowsFromWhereTheSoundIs) {
    Start("manor", 1);
    AccessOptions::SetCaptions(true);
    struct Case {
        const char* key;
        glm::vec2 offset;
        Captions::Side side;
        const char* display;
    };
    // The arrow stands on the side the sound comes from: before the text for Left, after it for
    // Right. The heartbeat, only half a unit away on each axis, counts as Around and gets no
    // arrow.
    const Case cases[] = {
        {"ghost", {-6.0f, 1.0f}, Captions::Side::Left, "\u25C0 [A ghost shrieks]"},
        {"shot", {7.0f, -2.0f}, Captions::Side::Right, "[A shot is fired] \u25B6"},
        {"heartbeat", {0.5f, 0.5f}, Captions::Side::Around, "[Your heartbeat pounds]"},
        {"whispers", {1.0f, 5.0f}, Captions::Side::Above, "\u25B2 [Whispers in the dark]"},
        {"doorSlam", {-1.0f, -4.0f}, Captions::Side::Below, "\u25BC [A door slams shut]"},
    };
    // No frames run in this loop, so no caption can time out: five warnings meet three rows, and
    // each new text must be on its row as soon as Warn returns.
    for (const Case& c : cases) {
        Captions::Warn(c.key, ViewCentre() + c.offset);
        ASSERT_NE(Caption(c.key), nullptr) << c.key;
        EXPECT_EQ(Caption(c.key)->side, c.side) << c.key;
        EXPECT_EQ(Captions::Display(*Caption(c.key)), c.display);
        EXPECT_EQ(Rows().back(), c.display) << "the newest caption takes the bottom row";
    }
    EXPECT_EQ(Rows().size(), 3u) << "three rows: the oldest captions gave way";
    // The door was captioned from below a moment ago. Coming now from the centre of the view, the
    // renewed caption must lose its arrow and not take a row of its own.
    Captions::Warn("doorSlam", ViewCentre());
    EXPECT_EQ(Rows().size(), 3u) << "the same sound again renews its caption";
    EXPECT_EQ(Rows().back(), "[A door slams shut]");
    // An unknown key is reported in the log, with the key in the message.
    Captions::Warn("no-such-sound");
    EXPECT_TRUE(platform::Log::Contains("No caption for the sound \"no-such-sound\""));
}

/// Pulses asked of the rumble, in order.
class RumbleTest : public MonsterRunTest {
protected:
    RumbleTest() {
        // The sink is shared by the whole process and captures this fixture, so the destructor
        // must clear it; a later pulse would otherwise be written into a destroyed vector.
        platform::Rumble::SetSink([this](const platform::Rumble::Pulse& pulse) { pulses_.push_back(pulse); });
    }
    ~RumbleTest() override { platform::Rumble::SetSink({}); }
    std::vector<platform::Rumble::Pulse> pulses_;
};

TEST_F(RumbleTest, ScaresHitsAndKnockbacksRumbleOnlyWithRumbleOn) {
    struct Case {
        const char* moment;
        std::function<void()> act;
        bool rumbles;
    };
    // The actions are stored as functions because director() and player() must be looked up in the
    // run that Start creates for each case. The last case adds the same 10 as the ghost's hit, so
    // only the cause can explain why it stays still.
    const Case cases[] = {
        {"Happy Face's jump scare", [this] { director().HappyFace(true); }, true},
        {"the Pope's jump scare", [this] { director().Summon("Pope"); }, true},
        {"a ghost's hit", [this] { player().AddInsane(10, DeathType::JumpingGhosts); }, true},
        {"a knockback", [this] { player().Knock(3.0f, director().transform(), 0.2f); }, true},
        {"the slow rise of the dark", [this] { player().AddInsane(10, DeathType::Darkness); }, false},
    };
    for (const bool on : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.moment) + (on ? " / rumble on" : " / rumble off"));
            Start("manor", 2);
            AccessOptions::SetRumble(on);
            // Drops whatever came in while the run was starting, so only the tested moment counts.
            pulses_.clear();
            c.act();
            // Checked without running a frame: the pulse has to be requested within the action
            // itself.
            EXPECT_EQ(!pulses_.empty(), on && c.rumbles);
            for (const auto& pulse : pulses_) {
                EXPECT_GT(pulse.seconds, 0.0f);
                // One of the two strengths may be zero, but not both.
                EXPECT_GT(std::max(pulse.low, pulse.high), 0.0f);
            }
        }
    }
}

TEST(RumbleOption, IsOnByDefaultAndKeptAcrossLaunches) {
    const auto path = std::filesystem::temp_directory_path() / "qm-rumble-option.sqlite";
    // A file left by an interrupted run would hide the defaults checked next.
    std::filesystem::remove(path);
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(path.string()));
    EXPECT_TRUE(AccessOptions::rumble());
    EXPECT_FALSE(AccessOptions::captions());
    AccessOptions::SetRumble(false);
    AccessOptions::SetCaptions(true);
    AccessOptions::SetTextSize(150);
    AccessOptions::SetBrightness(0.8f); // kept by the flush of the next change
    AccessOptions::MarkSeen(AccessOptions::kNoticeSeenKey);
    // Letting go of the first store before opening the file again makes the checks below read what
    // was saved, not what was still in memory.
    platform::PrefsStore::SetInstance(nullptr); // the game quits
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(path.string()));
    EXPECT_FALSE(AccessOptions::rumble());
    EXPECT_TRUE(AccessOptions::captions());
    EXPECT_EQ(AccessOptions::textSize(), 150);
    EXPECT_FLOAT_EQ(AccessOptions::brightness(), 0.8f);
    EXPECT_TRUE(AccessOptions::Seen(AccessOptions::kNoticeSeenKey));
    // Each notice is remembered under its own key: marking one as seen leaves the other unseen.
    EXPECT_FALSE(AccessOptions::Seen(AccessOptions::kBrightnessCheckedKey));
    // The store on the file is replaced before the file is deleted, and later tests get an empty
    // one in memory. The interface scale is shared state too, so it goes back to 1.
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    platform::Canvas::SetInterfaceScale(1.0f);
    std::filesystem::remove(path);
}

} // namespace
} // namespace quillmere::testing
