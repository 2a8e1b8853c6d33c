/*
 * Follows a code lock from the values of a run to the chest it opens. AdditionalDataManager rolls
 * the named values, Lock joins their digits into a code, LockInput wheels dial digits, and a Chest
 * registers itself with the lock after some time in an active room. Number displays one of the
 * values as a glowing sprite, and EventItem ties an object to a date. Objects whose fields matter
 * at wake-up are created inactive, filled in and then activated, since waking first would use the
 * defaults.
 */
#include "FurnitureFixture.h"

#include "platform/LocalClock.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/AdditionalDataManager.h"
#include "world/Chest.h"
#include "world/EventItem.h"
#include "world/Lock.h"
#include "world/LockInput.h"
#include "world/Number.h"

namespace quillmere::testing {
namespace {

using platform::Log;
using Start = AdditionalDataStartType;

class LockTest : public FurnitureTest {
protected:
    // SetList rolls the values at once, so a scripted random source has to be in place before this
    // call. The lock and the number display are not handed the manager; they find it themselves.
    AdditionalDataManager& MakeData(std::vector<AdditionalData> values) {
        auto& data = Create("RunData").AddComponent<AdditionalDataManager>();
        data.SetList(std::move(values));
        return data;
    }
};

TEST_F(LockTest, RunValuesRollByTheirStartType) {
    // RandomNumber draws one digit; RandomCode 3 draws 0, 0, 7 and reads 7.
    platform::ScriptedRandomSource& script = Script({6, 0, 0, 7});
    // The second field means something different for each start type: the value itself for
    // Defalut, the count of digits for RandomCode, and nothing for RandomNumber, whose 0 is
    // replaced by the draw. A type outside the enum gives 0, whatever the field holds. One draw
    // plus three use up the script.
    AdditionalDataManager& data = MakeData({{"kept", 7, Start::Defalut},
                                            {"digit", 0, Start::RandomNumber},
                                            {"code", 3, Start::RandomCode},
                                            {"odd", 5, static_cast<Start>(3)}});
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(data.GetValue("kept"), 7);
    EXPECT_EQ(data.GetValue("digit"), 6);
    EXPECT_EQ(data.GetValue("code"), 7);
    EXPECT_EQ(data.GetValue("odd"), 0);
    EXPECT_EQ(data.GetData("code").StartType, Start::RandomCode);
    EXPECT_EQ(data.GetValue("code"), data.GetValue("code")) << "lookups never roll again";
    EXPECT_TRUE(data.HasItem("kept"));
    EXPECT_FALSE(data.HasItem("Kept")) << "names match exactly";
    EXPECT_EQ(data.GetValue("missing"), 0);
    EXPECT_EQ(data.GetData("missing").Name, "");
}

TEST_F(LockTest, ALevelWithoutValuesOrWithABadDigitCountStillLoads) {
    AdditionalDataManager& data = MakeData({});
    EXPECT_TRUE(data.DataList.empty());
    EXPECT_EQ(data.GetValue("Red"), 0);

    // The script holds a single draw. A code of 0 digits must not take it, or nothing would be
    // left for the value after it.
    Script({4});
    data.SetList({{"bad", 0, Start::RandomCode}, {"digit", 0, Start::RandomNumber}});
    EXPECT_EQ(data.GetValue("bad"), 0);
    EXPECT_EQ(data.GetValue("digit"), 4) << "the values after a bad one still roll";
    EXPECT_TRUE(Log::Contains("Run value \"bad\" cannot be rolled", platform::LogLevel::Error));
}

TEST_F(LockTest, TheCodeIsTheDigitsOfTheNamedValuesInOrder) {
    MakeData({{"Red", 0, Start::Defalut}, {"Green", 4, Start::Defalut}, {"Blue", 2, Start::Defalut},
              {"Wide", 31, Start::Defalut}, {"Huge", 999999, Start::Defalut}});
    Lock& lock = Create("Lock").AddComponent<Lock>();
    struct Case {
        std::vector<std::string> names;
        std::int32_t code;
    };
    // The values are joined as decimal text and then read as a number. Red 0, Green 4 and Blue 2
    // make "042", which reads as 42, and Wide adds both of its digits, so 31 and 0 make 310.
    const Case cases[] = {
        {{"Red", "Green", "Blue"}, 42},
        {{"Blue", "Red", "Green"}, 204},
        {{"Green", "Nope", "Blue"}, 402}, // a missing value is the digit 0
        {{"Wide", "Red"}, 310},
    };
    for (const Case& c : cases) EXPECT_EQ(lock.Register(nullptr, c.names), c.code);
    // The joined text has twelve digits and is beyond the 32-bit range, so the code falls back to
    // 0 and the error is logged.
    EXPECT_EQ(lock.Register(nullptr, {"Huge", "Huge"}), 0);
    EXPECT_TRUE(Log::Contains("cannot be read as a number", platform::LogLevel::Error));
}

TEST_F(LockTest, AWheelCountsUpAndWrapsFromNineToZero) {
    platform::GameObject& wheelObject = Create("Wheel");
    wheelObject.SetActive(false);
    auto& label = Create("Digit", &wheelObject).AddComponent<platform::Text>();
    LockInput& wheel = wheelObject.AddComponent<LockInput>();
    wheel.numberText.Set(&label);
    wheel.current = 8;
    wheelObject.SetActive(true);
    Frames(1);
    EXPECT_EQ(label.text, "8");
    wheel.Next();
    EXPECT_EQ(wheel.current, 9);
    wheel.Next();
    EXPECT_EQ(wheel.current, 0);
    EXPECT_EQ(label.text, "0");
}

TEST_F(LockTest, ADialWithNoChestRegisteredOpensNothing) {
    platform::GameObject& lockObject = Create("Lock");
    lockObject.SetActive(false);
    Lock& lock = lockObject.AddComponent<Lock>();
    LockInput& wheel = Create("Wheel", &lockObject).AddComponent<LockInput>();
    // Starting from 9, one step wraps to 0 and matches the code of a lock that nothing has
    // registered with. Only the missing chest keeps it from opening.
    wheel.current = 9;
    lock.lockInputs.emplace_back(&wheel);
    lockObject.SetActive(true);
    wheel.Next(); // dials 0, which is the empty lock's code
    EXPECT_FALSE(Log::Contains("Chest opened"));
}

// A chest whose room is left within its first second registers with the
// lock when the room is next active, so the right code still opens it.
TEST_F(LockTest, AChestWhoseRoomWasLeftAtOnceRegistersWhenItIsBack) {
    MakeData({{"Red", 1, Start::Defalut}, {"Green", 2, Start::Defalut}, {"Blue", 3, Start::Defalut}});
    Lock& lock = Create("Lock").AddComponent<Lock>();
    platform::GameObject& room = Create("Room");
    platform::GameObject& chestObject = Create("Chest", &room);
    chestObject.SetActive(false);
    Chest& chest = chestObject.AddComponent<Chest>();
    chest.isCodeLocked = true;
    chestObject.SetActive(true);
    Frames(10, 0.05); // half a second in the room
    room.SetActive(false); // the player walks on
    // By now 2.5 s have passed since the chest woke, well over the second it needs, but time with
    // the room inactive does not lead to a registration.
    Frames(40, 0.05);
    EXPECT_EQ(lock.currentChest.get(), nullptr);
    room.SetActive(true); // and comes back
    Frames(1);
    EXPECT_EQ(lock.currentChest.get(), &chest);
    // The test names no values for the chest, so 123 also shows that it asks for Red, Green and
    // Blue in that order by default.
    EXPECT_EQ(lock.code, 123);
}

TEST_F(LockTest, ANumberDisplayGlowsWithItsRunValueInItsColour) {
    platform::GameObject& object = Create("Number");
    object.SetActive(false);
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    auto& light = object.AddComponent<platform::Light2D>();
    Number& number = object.AddComponent<Number>();
    for (int v = 0; v < 10; ++v) number.sprites.push_back(MakeSprite("sprites/digit_glow#" + std::to_string(v)));
    // Colours are given as bytes here and reach the renderer and the light as fractions of 255, so
    // 51 becomes 0.2.
    number.color = {255, 0, 51, 255};
    number.key = "Red";
    number.spriteRenderer.Set(&renderer);
    number.lightRenerer.Set(&light);
    MakeData({{"Red", 7, Start::Defalut}});
    object.SetActive(true);
    Frames(4);
    EXPECT_EQ(renderer.currentSprite(), nullptr) << "it waits 0.1 s for the values";
    Frames(3);
    EXPECT_EQ(number.number, 7);
    EXPECT_EQ(renderer.currentSprite(), number.sprites[7].get());
    EXPECT_EQ(light.cookie.get(), number.sprites[7].get());
    for (const glm::vec4& colour : {renderer.color, light.color}) {
        EXPECT_FLOAT_EQ(colour.r, 1.0f);
        EXPECT_FLOAT_EQ(colour.g, 0.0f);
        EXPECT_FLOAT_EQ(colour.b, 0.2f);
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
    }

    number.number = 12; // no sprite for it: the picture stays
    number.Refresh();
    EXPECT_EQ(renderer.currentSprite(), number.sprites[7].get());
}

TEST_F(LockTest, AnEventObjectExistsOnlyOnItsDay) {
    struct Case {
        int day, month;
        bool active;
    };
    // The two inactive cases each miss by one field, the day or the month, so both must be
    // compared. The clock is set before the object is activated because the date is checked at
    // that moment.
    const Case cases[] = {{24, 12, true}, {25, 12, false}, {24, 11, false}};
    for (const Case& c : cases) {
        platform::LocalDateTime moment;
        moment.year = 2024;
        moment.day = c.day;
        moment.month = c.month;
        platform::LocalClock::Override(moment);
        platform::GameObject& object = Create("Tree");
        object.SetActive(false);
        EventItem& event = object.AddComponent<EventItem>();
        event.day = 24;
        event.month = 12;
        object.SetActive(true);
        EXPECT_EQ(object.activeSelf(), c.active) << c.day << "." << c.month;
    }
    platform::LocalClock::ClearOverride();
}

} // namespace
} // namespace quillmere::testing
