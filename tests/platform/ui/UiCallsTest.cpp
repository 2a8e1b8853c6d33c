/*
 * Checks that calls named in a menu template's JSON are bound to registered functions and run with
 * the right target and argument. A test writes a template to a temporary folder, loads it through
 * the content library, instantiates it and presses or clicks, and a probe component records what
 * ran. Wrong names must fail at load time with an error that points at the field. The call
 * registry, the strict flag and the library instance are shared by the whole process, so the
 * fixture sets them up and clears them around each test.
 */
#include "UiFixture.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiCalls.h"
#include "platform/ui/UiComponents.h"

#include <filesystem>
#include <fstream>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using platform::Button;
using platform::CallArg;
using platform::ContentError;
using platform::ContentLibrary;
using platform::GameObject;
using platform::UiCalls;

/// Stands in for a game menu with operations bound to buttons.
class MenuProbe final : public platform::Component {
public:
    // One entry per call that ran, in order, with the argument as the call received it.
    std::vector<std::string> calls;
};

// The folder carries the running test's name, so tests do not overwrite each other's templates.
class UiCallsTest : public UiTest {
protected:
    UiCallsTest()
        : dir_(fs::temp_directory_path() / ("qm-ui-calls-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          library_(dir_.string()) {
        // Files left by an earlier run that was cut short would otherwise still be there to load.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "templates");
        // Component types must be known by name before a template that uses them is loaded.
        platform::RegisterUiComponents();
        platform::ComponentRegistry::Instance().Register<MenuProbe>("MenuProbe");
        UiCalls::Clear();
        // The -1 is the fallback for a call configured without an argument, which makes that case
        // visible in the record.
        UiCalls::Register<MenuProbe>("MenuProbe", "GoLevel", [](MenuProbe& self, const CallArg& arg) {
            self.calls.push_back("GoLevel " + std::to_string(arg.AsInt(-1)));
        });
        UiCalls::Register<MenuProbe>("MenuProbe", "SetVolume", [](MenuProbe& self, const CallArg& arg) {
            self.calls.push_back("SetVolume " + arg.AsString());
        });
        ContentLibrary::SetInstance(&library_);
    }
    // The global pointer is cleared before library_ is destroyed, so it never dangles. The strict
    // flag is reset here too, in case a test ends before doing so itself.
    ~UiCallsTest() override {
        ContentLibrary::SetInstance(nullptr);
        UiCalls::Clear();
        UiCalls::SetStrictChecks(false);
        fs::remove_all(dir_);
    }
    /// A menu template whose button (and slider) carry the given call lists.
    void WriteMenu(const std::string& name, const std::string& buttonCalls, const std::string& sliderCalls = "[]") {
        // The call lists are pasted in as raw JSON, so a test can pass malformed ones. The stream
        // is a temporary and closes at the end of the statement, so the file is complete before it
        // is loaded. The button covers x 100 to 300 and y 100 to 150, which is where Click({150,
        // 120}) lands.
        std::ofstream(dir_ / "templates" / (name + ".json")) << R"({"root": {"name": "Menu", "components": [
            {"type": "Canvas"}, {"type": "MenuProbe"}], "children": [
            {"name": "Play", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 100], "sizeDelta": [200, 50]},
                {"type": "Image", "color": [0.2, 0.2, 0.3]},
                {"type": "Button", "onClick": )" + buttonCalls + R"(}]},
            {"name": "Volume", "components": [{"type": "UiRect"}, {"type": "Image"},
                {"type": "Slider", "wholeNumbers": true, "maxValue": 10, "onValueChanged": )" + sliderCalls + R"(}]}]}})";
    }
    // An empty result means that the template loaded; an exception of another type is not caught
    // and fails the test.
    std::string ErrorOf(const std::string& name) {
        try {
            library_.GetTemplate(name);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    // Must stay declared before library_, whose constructor is given this path.
    fs::path dir_;
    ContentLibrary library_;
};

// The target "/" is the template's root, which holds the probe. The first entry names no component
// and is found by the call's name alone; the second names it but has no argument and so records
// -1. Both run in the order they are listed.
TEST_F(UiCallsTest, ConfiguredCallsRunByNameWithTheirArguments) {
    WriteMenu("menu", R"([{"target": "/", "call": "GoLevel", "arg": 2},
                          {"target": "/", "component": "MenuProbe", "call": "GoLevel"}])",
              R"([{"target": "/", "call": "SetVolume"}])");
    GameObject& menu = engine_.Instantiate(library_.GetTemplate("menu"));
    MenuProbe* probe = menu.GetComponent<MenuProbe>();
    Click({150, 120});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"GoLevel 2", "GoLevel -1"}));
    // Value-changed calls without an argument get the value.
    menu.FindChild("Volume")->GetComponent<platform::Slider>()->SetValue(7);
    EXPECT_EQ(probe->calls.back(), "SetVolume 7");
    // The second copy of the template calls its own menu.
    GameObject& other = engine_.Instantiate(library_.GetTemplate("menu"));
    // Both copies have their button at the same place on the screen, so this one is pressed
    // directly instead of by a click.
    other.FindChild("Play")->GetComponent<Button>()->Press();
    EXPECT_EQ(other.GetComponent<MenuProbe>()->calls.size(), 2u);
    // Still the two from the click and one from the slider: the second menu's press did not reach
    // the first.
    EXPECT_EQ(probe->calls.size(), 3u);
}

// Each case breaks one part of an entry: the call's name, the component type, the target path or
// the argument's type. The message must name the template file, the field and the cause.
TEST_F(UiCallsTest, UnknownNamesAreContentErrorsNamingTheField) {
    struct Case {
        const char* calls;
        const char* expected;
    };
    const Case cases[] = {
        {R"([{"target": "/", "call": "GoLvl"}])", "no component on \"Menu\" has a call \"GoLvl\""},
        {R"([{"target": "/", "component": "MenuProbe", "call": "Quit"}])", "MenuProbe has no call \"Quit\" (calls: GoLevel, SetVolume)"},
        {R"([{"target": "/", "component": "Nothing", "call": "GoLevel"}])", "unknown component type \"Nothing\""},
        {R"([{"target": "Play", "component": "MenuProbe", "call": "GoLevel"}])", "the object \"Menu/Play\" has no MenuProbe"},
        {R"([{"target": "Gone", "call": "GoLevel"}])", "no object at path \"Gone\""},
        {R"([{"call": "GoLevel"}])", "a call needs a \"target\" object"},
        {R"([{"target": "/", "call": "GoLevel", "arg": [1]}])", "expected nothing, a number, a text or true/false"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "bad" + std::to_string(i++);
        WriteMenu(name, c.calls);
        const std::string error = ErrorOf(name);
        EXPECT_NE(error.find("templates/" + name + ".json"), std::string::npos) << error;
        // The closing quote is left out of the search so that a longer path below the entry
        // matches as well.
        EXPECT_NE(error.find("field 'onClick[0]"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

// A name that cannot be checked yet is no load error; it fails when the button is pressed, with an
// error in the log. Registering the call afterwards makes the same button work without loading the
// menu again.
TEST_F(UiCallsTest, CallsOfTypesWithoutRegistrationsWaitUntilTheyRun) {
    // Buttons may name calls of a component whose calls are registered later.
    UiCalls::Clear();
    WriteMenu("early", R"([{"target": "/", "call": "GoLevel", "arg": 3}])");
    GameObject& menu = engine_.Instantiate(library_.GetTemplate("early"));
    Click({150, 120});
    EXPECT_TRUE(platform::Log::Contains("UI call failed", platform::LogLevel::Error));
    UiCalls::Register<MenuProbe>("MenuProbe", "GoLevel",
                                 [](MenuProbe& self, const CallArg& arg) { self.calls.push_back(arg.AsString()); });
    Click({150, 120});
    // A single entry shows that the failed first click was not kept and run later.
    EXPECT_EQ(menu.GetComponent<MenuProbe>()->calls, (std::vector<std::string>{"3"}));
    // A strict check (for --check, after every game type registered its calls) reports them.
    const platform::UiCall& call = menu.FindChild("Play")->GetComponent<Button>()->onClickCalls[0];
    // An empty text means no problem. Once the registry is cleared, the same call is a problem for
    // a strict check and none for a lenient one.
    EXPECT_EQ(UiCalls::Problem(call, true), "");
    UiCalls::Clear();
    EXPECT_NE(UiCalls::Problem(call, true), "");
    EXPECT_EQ(UiCalls::Problem(call, false), "");
    // With the flag on, loading itself applies the strict check, so the kind of template that
    // loaded above is now refused.
    UiCalls::SetStrictChecks(true);
    WriteMenu("strict", R"([{"target": "/", "call": "GoLevel"}])");
    EXPECT_NE(ErrorOf("strict").find("has a call \"GoLevel\""), std::string::npos);
    UiCalls::SetStrictChecks(false);
}

} // namespace
} // namespace quillmere::testing
