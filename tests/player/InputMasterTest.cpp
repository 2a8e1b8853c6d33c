/*
 * Compares the action set that InputMaster builds with a reference asset made from JSON, then
 * checks scheme lookup and switching the whole set on and off. Describe turns a map into text
 * without ids, because ids are made fresh and would not match. The live binding table has one
 * entry more than the shipped one, so the two are checked separately.
 */
#include "../platform/input/InputMasterFixture.h"

#include "platform/input/InputActionAsset.h"
#include "player/InputMaster.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

namespace quillmere::testing {
namespace {

// Takes the bindings apart from the map so that shippedBindings() can be described together with
// the live map's actions. The order of entries counts, and a mismatch shows up as a differing
// line.
std::string Describe(const platform::InputActionMap& map, const std::vector<platform::InputBinding>& bindings) {
    std::string out;
    for (const platform::InputBinding& b : bindings) {
        out += b.action + "|" + b.name + "|" + b.path + "|" + b.interactions + "|" + b.groups + "|" +
               (b.isComposite ? "head" : b.isPartOfComposite ? "part" : "plain") + "\n";
    }
    for (const auto& a : map.actions()) {
        out += a->name() + ":" + std::to_string(static_cast<int>(a->type())) + ":" + a->expectedControlType() + ":" +
               (a->initialStateCheck() ? "check" : "no-check") + "\n";
    }
    return out;
}

TEST(InputMasterTest, HoldsTheGamesActionSetWithFreshUniqueIds) {
    InputMaster master;
    platform::InputActionAsset reference(fixtures::kInputMasterJson);
    EXPECT_EQ(master.asset().name(), "InputMaster");
    ASSERT_EQ(master.asset().maps().size(), 1u);
    const platform::InputActionMap& map = master.Player().Get();
    EXPECT_EQ(map.name(), "Player");
    EXPECT_EQ(map.actions().size(), 6u);
    // The shipped set as the game defines it; the live table adds the
    // player's layer (with no choices made: F for the flashlight).
    const platform::InputActionMap& shipped = *reference.FindActionMap("Player");
    EXPECT_EQ(master.shippedBindings().size(), 17u);
    EXPECT_EQ(Describe(map, master.shippedBindings()), Describe(shipped, shipped.bindings()));
    ASSERT_EQ(map.bindings().size(), 18u);
    EXPECT_EQ(map.bindings().back().path, "<Keyboard>/f");
    EXPECT_EQ(map.bindings().back().action, "Flashlight");

    // A set drops duplicates, so a size of 25 (1 map, 6 actions, 18 bindings) proves that no two
    // ids are equal.
    std::set<std::string> ids{map.id()};
    for (const auto& a : map.actions()) ids.insert(a->id());
    for (const auto& b : map.bindings()) ids.insert(b.id);
    EXPECT_EQ(ids.size(), 1u + 6u + 18u);
}

TEST(InputMasterTest, SchemesAreFoundByNameAndCached) {
    InputMaster master;
    const platform::InputControlScheme& computer = master.ComputerScheme();
    EXPECT_EQ(computer.name, "Computer");
    EXPECT_EQ(computer.bindingGroup, "Computer");
    ASSERT_EQ(computer.devices.size(), 1u);
    EXPECT_EQ(computer.devices[0].devicePath, "<Keyboard>");
    EXPECT_FALSE(computer.devices[0].isOptional);
    EXPECT_FALSE(computer.devices[0].isOR);
    const platform::InputControlScheme& mobile = master.MobileScheme();
    EXPECT_EQ(mobile.name, "Mobile");
    ASSERT_EQ(mobile.devices.size(), 1u);
    EXPECT_EQ(mobile.devices[0].devicePath, "<AndroidJoystick>");
    // Same address as before: a second request returns the cached object, and looking up Mobile in
    // between has not replaced it.
    EXPECT_EQ(&master.ComputerScheme(), &computer);
}

TEST(InputMasterTest, EnableAndDisableTheWholeSet) {
    InputMaster master;
    EXPECT_FALSE(master.Player().enabled());
    master.Enable();
    EXPECT_TRUE(master.Player().enabled());
    EXPECT_TRUE(master.Player().Mirror().enabled());
    master.Disable();
    EXPECT_FALSE(master.asset().enabled());
}

} // namespace
} // namespace quillmere::testing
