// Every canvas the game ships, at every interface size the player can pick,
// on a 1280x720 screen and on a phone-shaped one (19.5:9): it grows by the
// whole step, nothing that is on the screen at 100% leaves it, and no two
// elements that are apart at 100% overlap. The canvases are found by walking
// every template under data/templates and the menu scene, so a panel added
// later is checked without being named here.
#include "../content/SharedContentFixture.h"

#include "platform/GameObject.h"
#include "platform/PrefsStore.h"
#include "platform/Scene.h"
#include "platform/render/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceFit.h"
#include "shell/AccessOptions.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using platform::Canvas;
using platform::InterfaceFit;

/// Every template name ("hud/Hud") under data/templates.
std::vector<std::string> TemplateNames() {
    const fs::path root = fs::path(QUILLMERE_SOURCE_DIR) / "data" / "templates";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        names.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string PathOf(const platform::GameObject& object) {
    std::string path = object.name();
    for (const platform::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

std::string Describe(const SDL_FRect& r) {
    std::ostringstream s;
    s << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
    return s.str();
}

class InterfaceSizeLayoutTest : public SharedContentTest {
protected:
    InterfaceSizeLayoutTest() {
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        engine_.RegisterScene(0, "menu", [this](platform::Scene& scene) { library_.BuildScene("menu", scene); });
    }
    ~InterfaceSizeLayoutTest() override {
        Canvas::SetInterfaceScale(1.0f);
        Canvas::SetDefaultLogicalSize({0.0f, 0.0f});
        platform::Application::SetMobileOverride(false);
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    }

    /// The shipped canvases: the menu scene's, and those of every template
    /// that holds one (each placed on its own, as the scenes place them).
    std::vector<Canvas*> ShippedCanvases() {
        engine_.LoadSceneNow(0);
        for (const std::string& name : TemplateNames()) {
            const platform::Prototype* prototype = library_.FindTemplate(name);
            if (!prototype) {
                ADD_FAILURE() << "the template " << name << " cannot be read";
                continue;
            }
            std::vector<Canvas*> inside;
            prototype->root().GetComponentsInChildren(inside, true);
            if (!inside.empty()) engine_.Instantiate(*prototype);
        }
        std::vector<Canvas*> canvases;
        for (const auto& root : engine_.activeScene().roots()) root->GetComponentsInChildren(canvases, true);
        std::erase_if(canvases, [](const Canvas* c) { return c->worldSpace; });
        return canvases;
    }
};

TEST_F(InterfaceSizeLayoutTest, EveryShippedCanvasGrowsByEveryStepWithoutOverlapOnDesktopAndPhone) {
    struct Screen {
        const char* name;
        glm::vec2 size;
        bool mobile;
    };
    const Screen screens[] = {{"1280x720 desktop", {1280.0f, 720.0f}, false},
                              {"19.5:9 phone (--mobile)", {1560.0f, 720.0f}, true}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        platform::Application::SetMobileOverride(screen.mobile);
        Canvas::SetDefaultLogicalSize(screen.size);
        Canvas::SetInterfaceScale(1.0f);
        const std::vector<Canvas*> canvases = ShippedCanvases();
        ASSERT_GE(canvases.size(), 8u) << "the menu, the HUD, the panels and the overlays";
        std::map<const Canvas*, std::vector<InterfaceFit::Box>> at100;
        std::map<const Canvas*, glm::vec2> size100;
        for (Canvas* canvas : canvases) {
            canvas->Refit();
            at100[canvas] = InterfaceFit::Boxes(*canvas);
            size100[canvas] = canvas->size();
        }
        for (int percent : AccessOptions::kTextSizes) {
            SCOPED_TRACE(std::to_string(percent) + "%");
            AccessOptions::SetTextSize(percent);
            for (Canvas* canvas : canvases) {
                const std::string where = PathOf(canvas->gameObject());
                canvas->RebuildLayout();
                EXPECT_FLOAT_EQ(canvas->interfaceFactor(), static_cast<float>(percent) / 100.0f)
                    << where << " does not grow by the whole step";
                const std::vector<InterfaceFit::Box> now = InterfaceFit::Boxes(*canvas);
                const std::vector<InterfaceFit::Box>& base = at100[canvas];
                ASSERT_EQ(now.size(), base.size()) << where;
                const glm::vec2 size = canvas->size();
                EXPECT_NEAR(size.y * canvas->scaleFactor(), screen.size.y, 0.5f) << where << " still covers the screen";
                for (std::size_t i = 0; i < now.size(); ++i) {
                    if (InterfaceFit::Inside(base[i].rect, size100[canvas].x, size100[canvas].y)) {
                        EXPECT_TRUE(InterfaceFit::Inside(now[i].rect, size.x, size.y))
                            << PathOf(*now[i].object) << " leaves the screen: " << Describe(now[i].rect);
                    }
                    for (std::size_t j = i + 1; j < now.size(); ++j) {
                        if (InterfaceFit::Related(*now[i].object, *now[j].object)) continue;
                        if (InterfaceFit::Overlap(base[i].rect, base[j].rect)) continue; // laid over each other on purpose
                        EXPECT_FALSE(InterfaceFit::Overlap(now[i].rect, now[j].rect))
                            << PathOf(*now[i].object) << " " << Describe(now[i].rect) << " overlaps "
                            << PathOf(*now[j].object) << " " << Describe(now[j].rect);
                    }
                }
            }
        }
        AccessOptions::SetTextSize(100);
    }
}

} // namespace
} // namespace quillmere::testing
