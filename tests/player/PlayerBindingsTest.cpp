// The player's own bindings over the shipped action set: the layer's
// defaults, stored choices applied to every live InputMaster, and stored
// entries that cannot be used.
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "player/InputMaster.h"
#include "player/PlayerBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {
namespace {

using platform::DeviceControl;
using platform::InputSystem;

// Gives a test an empty in-memory store and a reset input system, then lets it make its own
// InputMaster objects. Tests press controls through the input system and count what the actions
// perform, or read the live binding table by action and slot name.
class PlayerBindingsTest : public ::testing::Test {
protected:
    // The store and input system are process-wide, so they are replaced before a test makes its
    // first InputMaster, which takes in the stored choices while it is built.
    PlayerBindingsTest() {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        InputSystem::Instance().Reset();
    }
    // Clears the same shared state again, so that stored choices and held keys do not reach the
    // next test.
    ~PlayerBindingsTest() override {
        InputSystem::Instance().Reset();
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::Log::StopCapture();
    }

    /// Counts the performs of one action of a master from now on.
    int& Count(InputMaster& master, const char* action) {
        // Each counter has its own allocation, because the callback keeps a pointer to it and the
        // caller a reference. Both must stay valid when a later call makes the vector grow. The
        // fixture owns the counters, so they outlive the masters that are local to a test body.
        counts_.push_back(std::make_unique<int>(0));
        int* count = counts_.back().get();
        master.Player().Get().FindAction(action)->performed +=
            [count](const platform::InputCallbackContext&) { ++*count; };
        return *count;
    }
    /// A key pressed and let go within the tap time.
    void Press(const std::string& path) {
        // Press and release go into two separate updates 0.02 s apart, so a binding that waits for
        // a tap performs as well. The clock is shared by the whole test and keeps moving forward.
        const DeviceControl control = DeviceControl::Parse(path);
        InputSystem::Instance().QueueValue(control, 1.0f);
        InputSystem::Instance().Update(time_ += 0.02);
        InputSystem::Instance().QueueValue(control, 0.0f);
        InputSystem::Instance().Update(time_ += 0.02);
    }
    // Returns the first match in table order, so for Interact, which also has a gamepad binding,
    // it gives the keyboard path. Composite heads are skipped because the key paths sit on their
    // parts, such as "up" of Movement. When nothing matches, the placeholder shows up in the
    // failed comparison.
    static std::string PathOf(const InputMaster& master, const std::string& action, const std::string& name = "") {
        for (const platform::InputBinding& b : master.asset().FindActionMap("Player")->bindings()) {
            if (b.action == action && b.name == name && !b.isComposite) return b.path;
        }
        return "(none)";
    }

    // Looks at all bindings of the action, whatever their place or name, for cases where the
    // wanted path need not be the first.
    static bool HasPath(const InputMaster& master, const std::string& action, const std::string& path) {
        for (const platform::InputBinding& b : master.asset().FindActionMap("Player")->bindings()) {
            if (b.action == action && b.path == path) return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<int>> counts_;
    double time_ = 0.0;
};

TEST_F(PlayerBindingsTest, TheLayerAddsFForTheFlashlightAndLeavesTheShippedSetAlone) {
    InputMaster master;
    master.Enable();
    int& light = Count(master, "Flashlight");
    Press("<Keyboard>/f");
    EXPECT_EQ(light, 1);
    Press("<Gamepad>/buttonEast");
    EXPECT_EQ(light, 2);

    // The shipped set still has no key for the light; the live table has F.
    const platform::InputActionAsset shipped(InputMaster::Json());
    // The JSON and the master's own copy of the shipped set both hold 17 bindings, and the live
    // table holds 18. The one extra is F, so the layer adds to the live table without touching its
    // source.
    EXPECT_EQ(shipped.FindActionMap("Player")->bindings().size(), 17u);
    EXPECT_EQ(master.shippedBindings().size(), 17u);
    EXPECT_EQ(master.Player().Get().bindings().size(), 18u);
    for (const platform::InputBinding& b : master.shippedBindings()) EXPECT_NE(b.path, "<Keyboard>/f");
    EXPECT_FALSE(platform::PrefsStore::Instance().HasKey(PlayerBindings::kStoreKey)); // nothing chosen, nothing stored
}

// The stored text is compared whole, including its order. Interact is set first here but stored
// after Movement, so the order does not follow the Set calls. The masters are made before the
// choices, so what they do afterwards shows that Save reaches live objects.
TEST_F(PlayerBindingsTest, ASavedChoiceReachesEveryLiveMasterAtOnceAndEveryNewOne) {
    InputMaster first;
    InputMaster second;
    first.Enable();
    second.Enable();
    int& firstInteract = Count(first, "Interact");
    int& secondInteract = Count(second, "Interact");

    PlayerBindings bindings = PlayerBindings::Load();
    bindings.Set(bindings.Find("Interact", "keyboard"), "<Keyboard>/q");
    bindings.Set(bindings.Find("Movement", "up"), "<Keyboard>/i");
    bindings.Set(bindings.Find("Movement", "up2"), "<Keyboard>/upArrow"); // a second key for the part
    // An empty path is a choice of its own and is stored as an empty string. Leaving the entry out
    // would bring the default button back at the next load.
    bindings.Set(bindings.Find("Mirror", "keyboard2"), ""); // the right mouse button cleared
    bindings.Save();

    // The old key has to fall silent: a choice replaces the path of its slot and does not add a
    // second one.
    Press("<Keyboard>/e");
    EXPECT_EQ(firstInteract, 0);
    EXPECT_EQ(secondInteract, 0);
    Press("<Keyboard>/q");
    EXPECT_EQ(firstInteract, 1);
    EXPECT_EQ(secondInteract, 1);
    // A composite part moves as the shipped key did.
    InputSystem::Instance().QueueValue(DeviceControl::Parse("<Keyboard>/i"), 1.0f);
    // The key is held during the read, because movement is a value that lasts only while the key
    // is down. Press would already have released it.
    InputSystem::Instance().Update(time_ += 0.02);
    EXPECT_EQ(first.Player().Movement().ReadValue<glm::vec2>(), glm::vec2(0.0f, 1.0f));
    InputSystem::Instance().QueueValue(DeviceControl::Parse("<Keyboard>/i"), 0.0f);
    InputSystem::Instance().QueueValue(DeviceControl::Parse("<Keyboard>/upArrow"), 1.0f);
    // The first key goes up and the second goes down in the same update, so the unchanged reading
    // can only come from the arrow key.
    InputSystem::Instance().Update(time_ += 0.02);
    EXPECT_EQ(first.Player().Movement().ReadValue<glm::vec2>(), glm::vec2(0.0f, 1.0f));
    InputSystem::Instance().QueueValue(DeviceControl::Parse("<Keyboard>/upArrow"), 0.0f);
    InputSystem::Instance().Update(time_ += 0.02);
    EXPECT_EQ(PathOf(second, "Movement", "up"), "<Keyboard>/i");
    // Checked on the master that was not read above, to show that a cleared slot leaves no binding
    // for the button in its table.
    for (const platform::InputBinding& b : second.Player().Get().bindings()) EXPECT_NE(b.path, "<Mouse>/rightButton");

    // A master made later (the next run, the next launch) starts with them.
    InputMaster later;
    EXPECT_EQ(PathOf(later, "Interact"), "<Keyboard>/q");
    // Only the changes are stored.
    EXPECT_EQ(platform::PrefsStore::Instance().GetString(PlayerBindings::kStoreKey),
              R"({"Movement/up":"<Keyboard>/i","Movement/up2":"<Keyboard>/upArrow","Interact/keyboard":"<Keyboard>/q","Mirror/keyboard2":""})");
}

TEST_F(PlayerBindingsTest, ResetRestoresTheShippedSetAndForgetsTheStoredChoices) {
    InputMaster master;
    PlayerBindings bindings = PlayerBindings::Load();
    bindings.Set(bindings.Find("Interact", "keyboard"), "<Keyboard>/q");
    bindings.Set(bindings.Find("Pause", "keyboard"), "<Keyboard>/p");
    bindings.Save();
    // Undoes one action and leaves the other changed, which the two checks after the save tell
    // apart. The masters follow once Save is called.
    bindings.ResetAction("Interact");
    bindings.Save();
    EXPECT_EQ(PathOf(master, "Interact"), "<Keyboard>/e");
    EXPECT_EQ(PathOf(master, "Pause"), "<Keyboard>/p");
    bindings.ResetAll();
    bindings.Save();
    EXPECT_EQ(PathOf(master, "Pause"), "<Keyboard>/escape");
    // Applying the reset choices to the 17 shipped bindings gives 17 + 1 = 18 again.
    EXPECT_EQ(bindings.Apply(master.shippedBindings()).size(), 18u); // the shipped set and F
    // With no choice left, Save removes the key instead of storing an empty object.
    EXPECT_FALSE(platform::PrefsStore::Instance().HasKey(PlayerBindings::kStoreKey));
}

// Each stored text holds one entry that cannot be used and one that can: the
// first is logged by name and skipped, the second still applies, and input
// goes on (E still interacts).
TEST_F(PlayerBindingsTest, AStoredEntryThatCannotBeUsedIsLoggedByNameAndSkipped) {
    struct Case {
        const char* meaning;
        const char* stored;
        const char* logged; ///< the log line names this
    };
    // Every case pairs its bad entry with a good one that puts Mirror on M. One text thus shows
    // both that the bad entry is skipped and that reading goes on after it.
    const Case cases[] = {
        {"unknown action", R"({"Jump/keyboard":"<Keyboard>/j","Mirror/keyboard":"<Keyboard>/m"})", "\"Jump/keyboard\""},
        {"unknown slot", R"({"Interact/elbow":"<Keyboard>/j","Mirror/keyboard":"<Keyboard>/m"})", "\"Interact/elbow\""},
        {"bad control path", R"({"Interact/keyboard":"<Keyboard>/nosuchkey","Mirror/keyboard":"<Keyboard>/m"})",
         "\"<Keyboard>/nosuchkey\" is not a control"},
        {"not a path at all", R"({"Interact/keyboard":"keyboard e","Mirror/keyboard":"<Keyboard>/m"})",
         "\"Interact/keyboard\""},
        {"a gamepad button in a key slot", R"({"Interact/keyboard":"<Gamepad>/buttonSouth","Mirror/keyboard":"<Keyboard>/m"})",
         "does not fit"},
        {"not a string", R"({"Interact/keyboard":5,"Mirror/keyboard":"<Keyboard>/m"})", "\"Interact/keyboard\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        // Capture is started afresh for each case, since a line logged by an earlier one must not
        // satisfy the checks below.
        platform::Log::StopCapture();
        platform::Log::StartCapture();
        // Written straight into the store, past PlayerBindings, and before the master is made,
        // because the master reads it while it is built.
        platform::PrefsStore::Instance().SetString(PlayerBindings::kStoreKey, c.stored);
        InputMaster master;
        master.Enable();
        int& interact = Count(master, "Interact");
        int& mirror = Count(master, "Mirror");
        EXPECT_TRUE(platform::Log::Contains(c.logged)) << c.stored;
        EXPECT_TRUE(platform::Log::Contains(PlayerBindings::kStoreKey));
        // A skipped entry leaves its slot at the default. In the cases that name
        // Interact/keyboard, E must still work and the slot must not end up empty.
        Press("<Keyboard>/e");
        EXPECT_EQ(interact, 1);
        Press("<Keyboard>/m");
        EXPECT_EQ(mirror, 1);
    }
    // A text that is no JSON object at all: the defaults, and a log line.
    for (const char* stored : {"{not json", "[1,2]"}) {
        SCOPED_TRACE(stored);
        platform::Log::StopCapture();
        platform::Log::StartCapture();
        // The first text does not parse. The second is valid JSON but an array, so parsing alone
        // is not enough to accept it.
        platform::PrefsStore::Instance().SetString(PlayerBindings::kStoreKey, stored);
        InputMaster master;
        master.Enable();
        int& interact = Count(master, "Interact");
        EXPECT_TRUE(platform::Log::Contains(PlayerBindings::kStoreKey));
        Press("<Keyboard>/e");
        EXPECT_EQ(interact, 1);
        // F comes from the layer and not from the shipped set, so finding it shows that the
        // fallback is the full defaults.
        EXPECT_TRUE(HasPath(master, "Flashlight", "<Keyboard>/f"));
    }
}

// UserOf looks for a slot other than the given one that holds the path, and returns its index, or
// -1 if there is none. Leaving out the slot itself lets a player choose the same key again without
// a conflict.
TEST_F(PlayerBindingsTest, AConflictIsFoundInEveryDeviceAndAnEmptySlotIsNeverInUse) {
    const PlayerBindings bindings = PlayerBindings::Defaults();
    const int interact = bindings.Find("Interact", "keyboard");
    EXPECT_EQ(bindings.UserOf("<Keyboard>/space", interact), bindings.Find("Mirror", "keyboard"));
    EXPECT_EQ(bindings.UserOf("<Keyboard>/f", interact), bindings.Find("Flashlight", "keyboard"));
    // The mouse button sits in a keyboard slot, so a conflict is found there too.
    EXPECT_EQ(bindings.UserOf("<Mouse>/rightButton", interact), bindings.Find("Mirror", "keyboard2"));
    EXPECT_EQ(bindings.UserOf("<Gamepad>/buttonSouth", bindings.Find("Interact", "gamepad")),
              bindings.Find("Mirror", "gamepad"));
    EXPECT_EQ(bindings.UserOf("<Keyboard>/e", interact), -1); // its own
    EXPECT_EQ(bindings.UserOf("<Keyboard>/q", interact), -1);
    // Cleared slots hold an empty path. Without this rule two of them would count as in conflict
    // with each other.
    EXPECT_EQ(bindings.UserOf("", interact), -1);
}

} // namespace
} // namespace quillmere::testing
