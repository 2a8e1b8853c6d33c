// A map's bindings replaced while the game runs (the player's own bindings).
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputMasterFixture.h"
#include "platform/input/InputSetupError.h"
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere::platform {
namespace {

// Counts how often Mirror is performed and canceled while the map's bindings are swapped under an
// enabled asset.
class InputBindingChangeTest : public ::testing::Test {
protected:
    // The callbacks are attached before Enable, so the counters see everything from the first
    // update on.
    InputBindingChangeTest() : asset_(fixtures::kInputMasterJson), map_(*asset_.FindActionMap("Player")) {
        InputSystem::Instance().Reset();
        map_.FindAction("Mirror")->performed += [this](const InputCallbackContext&) { ++performed_; };
        map_.FindAction("Mirror")->canceled += [this](const InputCallbackContext&) { ++canceled_; };
        asset_.Enable();
    }
    ~InputBindingChangeTest() override { InputSystem::Instance().Reset(); }

    // Each call runs its own update 0.02 s later, so a press and its release land in separate
    // updates.
    void Set(const char* path, float value) {
        InputSystem::Instance().QueueValue(DeviceControl::Parse(path), value);
        InputSystem::Instance().Update(time_ += 0.02);
    }
    // Returns an edited copy and leaves the map alone until SetBindings; when no path matches, the
    // copy equals the current list.
    std::vector<InputBinding> WithPath(const std::string& from, const std::string& to) const {
        std::vector<InputBinding> list = map_.bindings();
        for (InputBinding& b : list) {
            if (b.path == from) b.path = to;
        }
        return list;
    }

    // Must stay declared before map_, which refers into it and is initialised from it.
    InputActionAsset asset_;
    InputActionMap& map_;
    int performed_ = 0;
    int canceled_ = 0;
    double time_ = 0.0;
};

TEST_F(InputBindingChangeTest, NewBindingsActAtOnceAndAHeldControlMustBeLetGoFirst) {
    Set("<Keyboard>/space", 1.0f);
    ASSERT_EQ(performed_, 1);
    map_.SetBindings(WithPath("<Keyboard>/space", "<Keyboard>/m"));
    EXPECT_EQ(canceled_, 1); // the press in progress ends with its binding
    EXPECT_TRUE(map_.FindAction("Mirror")->enabled());
    // The old key no longer reaches Mirror, so the count stays at 1.
    Set("<Keyboard>/space", 0.0f);
    Set("<Keyboard>/space", 1.0f);
    EXPECT_EQ(performed_, 1);
    Set("<Keyboard>/m", 1.0f);
    EXPECT_EQ(performed_, 2);
    Set("<Keyboard>/m", 0.0f);

    // Held across the change, M must be let go and pressed again.
    Set("<Keyboard>/m", 1.0f);
    // This swap touches only the E key, yet the held M does not perform again: the count is 3 from
    // the press before, and reaches 4 only after release and a new press.
    map_.SetBindings(WithPath("<Keyboard>/e", "<Keyboard>/q"));
    EXPECT_EQ(performed_, 3);
    Set("<Keyboard>/m", 0.0f);
    Set("<Keyboard>/m", 1.0f);
    EXPECT_EQ(performed_, 4);
}

// A refused list must be rejected as a whole, leaving the former bindings in force.
TEST_F(InputBindingChangeTest, AListTheSetWouldRefuseChangesNothing) {
    const std::vector<InputBinding> before = map_.bindings();
    std::vector<InputBinding> unknownControl = WithPath("<Keyboard>/space", "<Keyboard>/nosuchkey");
    std::vector<InputBinding> unknownAction = map_.bindings();
    // The map has no action called Jump, so only the last entry is wrong and the ones before it
    // are valid.
    unknownAction.back().action = "Jump";
    for (const auto* list : {&unknownControl, &unknownAction}) {
        EXPECT_THROW(map_.SetBindings(*list), InputSetupError);
        EXPECT_EQ(map_.bindings().size(), before.size());
        EXPECT_EQ(map_.bindings()[0].path, before[0].path);
    }
    // Shows that the old binding still works, not just that the list looks the same.
    Set("<Keyboard>/space", 1.0f);
    EXPECT_EQ(performed_, 1);
}

} // namespace
} // namespace quillmere::platform
