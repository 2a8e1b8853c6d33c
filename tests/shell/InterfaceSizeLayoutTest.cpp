// Every canvas the game ships and each of its pages, at every interface size
// the player can pick, on a 1280x720 screen and on a phone-shaped one
// (19.5:9): nothing that is on the screen at 100% leaves it, no two elements
// that are apart at 100% overlap, and the run's HUD and panels grow by the
// whole step. The canvases are found by walking
// every template under data/templates and the menu scene, so a panel added
// later is checked without being named here.
#include "../content/SharedContentFixture.h"

#include "platform/GameObject.h"
#include "platform/PrefsStore.h"
#include "platform/Scene.h"
#include "platform/render/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceFit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiGraphic.h"
#include "content/Level.h"
#include "platform/render/AssetManager.h"
#include "shell/AccessOptions.h"
#include "world/MapManager.h"
#include "shell/FirstLaunch.h"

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

/// How many objects below one draw something.
int GraphicsBelow(const platform::GameObject& object) {
    int count = 0;
    for (const auto& child : object.children()) {
        std::vector<platform::UiGraphic*> graphics;
        child->GetComponents(graphics);
        count += (graphics.empty() ? 0 : 1) + GraphicsBelow(*child);
    }
    return count;
}

/// What stops the canvases from growing to a scale: the elements that would
/// leave the screen or run into each other.
std::string InTheWay(const std::vector<Canvas*>& canvases, float scale, glm::vec2 screen) {
    const float reached = canvases.empty() ? 1.0f : canvases.front()->interfaceFactor();
    for (Canvas* c : canvases) c->LayOutAt(1.0f);
    const std::vector<InterfaceFit::Box> base = InterfaceFit::Boxes(canvases);
    for (Canvas* c : canvases) c->LayOutAt(scale);
    const std::vector<InterfaceFit::Box> now = InterfaceFit::Boxes(canvases);
    std::string found;
    for (std::size_t i = 0; i < now.size() && found.size() < 800; ++i) {
        if (InterfaceFit::Inside(base[i].rect, screen.x, screen.y) && !InterfaceFit::Inside(now[i].rect, screen.x, screen.y)) {
            found += PathOf(*now[i].object) + " leaves " + Describe(now[i].rect) + "; ";
        }
        for (std::size_t j = i + 1; j < now.size(); ++j) {
            if (InterfaceFit::Related(*now[i].object, *now[j].object) || InterfaceFit::Overlap(base[i].rect, base[j].rect)) continue;
            if (InterfaceFit::Overlap(now[i].rect, now[j].rect)) {
                found += PathOf(*now[i].object) + " " + Describe(now[i].rect) + " meets " + PathOf(*now[j].object) + " " +
                         Describe(now[j].rect) + "; ";
            }
        }
    }
    for (Canvas* c : canvases) c->LayOutAt(reached);
    return found;
}

/// The texts a canvas shows now (on it, not on a canvas of their own).
std::vector<const platform::Text*> ShownTexts(const Canvas& canvas) {
    std::vector<platform::Text*> texts;
    canvas.gameObject().GetComponentsInChildren(texts, true);
    std::vector<const platform::Text*> shown;
    for (const platform::Text* text : texts) {
        if (!text->gameObject().activeInHierarchy() || !text->enabled() || !text->visible() || text->text.empty()) continue;
        if (!text->rect() || text->rect()->canvas() != &canvas) continue;
        shown.push_back(text);
    }
    return shown;
}

/// Every text shown draws at the whole step, and where its glyphs draw they
/// stay on the screen and meet no element, and no other text, that they keep
/// apart from as laid out.
void ExpectTextsAtTheWholeStep(const std::vector<Canvas*>& canvases, glm::vec2 screen) {
    struct Drawn {
        const platform::Text* text;
        SDL_FRect rect, laidOut, placed;
    };
    std::vector<Drawn> drawn;
    for (const Canvas* canvas : canvases) {
        for (const platform::Text* text : ShownTexts(*canvas)) {
            const SDL_FRect rect = canvas->CanvasToLogical(text->rect()->ScreenRect());
            const int whole = text->WholePixelSize(*canvas);
            const int size = text->DrawnPixelSize(*canvas, rect);
            const SDL_FRect placed = text->PlacedAt(size, text->RoomIn(*canvas, rect), size != text->OwnPixelSize(*canvas));
            // A text under another element (shown when that one hides) is not read.
            if (!text->covered()) {
                EXPECT_EQ(size, whole) << PathOf(text->gameObject()) << " \"" << text->text << "\" draws below the step in "
                                       << Describe(rect) << " with room " << Describe(text->RoomIn(*canvas, rect))
                                       << ": it takes " << Describe(placed);
            }
            drawn.push_back({text, rect, text->PlacedAt(text->OwnPixelSize(*canvas), rect, false), placed});
        }
    }
    const std::vector<InterfaceFit::Box> boxes = InterfaceFit::Boxes(canvases);
    // A text in a panel (or a button) meets nothing on its own canvas; what
    // lies on other canvases beneath the panel is covered by it. A text
    // straight on the screen meets nothing on any canvas.
    const auto inPanel = [](const platform::Text& text) {
        const Canvas* canvas = text.rect()->canvas();
        for (const platform::GameObject* o = text.gameObject().parent(); o && o != &canvas->gameObject(); o = o->parent()) {
            std::vector<platform::UiGraphic*> graphics;
            o->GetComponents(graphics);
            if (!graphics.empty()) return true;
        }
        return false;
    };
    const auto apart = [&](const platform::Text& text, const platform::GameObject& other) {
        return !inPanel(text) || other.GetComponent<platform::UiRect>()->canvas() == text.rect()->canvas();
    };
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        const platform::GameObject& object = d.text->gameObject();
        if (InterfaceFit::Inside(d.laidOut, screen.x, screen.y)) {
            EXPECT_TRUE(InterfaceFit::Inside(d.placed, screen.x, screen.y))
                << PathOf(object) << " leaves the screen: " << Describe(d.placed);
        }
        for (const InterfaceFit::Box& box : boxes) {
            if (!apart(*d.text, *box.object) || InterfaceFit::Related(*box.object, object) ||
                InterfaceFit::Overlap(box.rect, d.rect) || InterfaceFit::Overlap(box.rect, d.laidOut)) {
                continue; // laid over each other as authored
            }
            EXPECT_FALSE(InterfaceFit::Overlap(box.rect, d.placed))
                << PathOf(object) << " \"" << d.text->text << "\" " << Describe(d.placed) << " runs into "
                << PathOf(*box.object) << " " << Describe(box.rect);
        }
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& e = drawn[j];
            if (!apart(*d.text, e.text->gameObject()) || !apart(*e.text, object) ||
                InterfaceFit::Related(e.text->gameObject(), object) || InterfaceFit::Overlap(d.laidOut, e.laidOut)) {
                continue;
            }
            EXPECT_FALSE(InterfaceFit::Overlap(d.placed, e.placed))
                << PathOf(object) << " " << Describe(d.placed) << " runs into the text " << PathOf(e.text->gameObject())
                << " " << Describe(e.placed);
        }
    }
}

/// The pages of a canvas: what shows at the start, then each hidden part
/// (a page of the menu, the pause view and its pages, a panel, a button that
/// appears in play) shown in turn in place of the large siblings it replaces.
std::vector<std::string> PagesOf(Canvas& canvas) {
    std::vector<std::string> pages{""};
    std::vector<platform::GameObject*> open{&canvas.gameObject()};
    while (!open.empty()) {
        platform::GameObject* o = open.back();
        open.pop_back();
        for (const auto& child : o->children()) {
            if (child->GetComponent<Canvas>()) continue;
            if (!child->activeSelf() && GraphicsBelow(*child) >= 1) pages.push_back(PathOf(*child));
            open.push_back(child.get());
        }
    }
    return pages;
}

class PageShown {
public:
    PageShown(platform::Scene& scene, const std::string& path) {
        if (path.empty()) return;
        platform::GameObject* page = scene.Find(path);
        if (!page) return;
        for (platform::GameObject* o = page; o; o = o->parent()) {
            if (!o->activeSelf()) {
                o->SetActive(true);
                shown_.push_back(o);
            }
            if (!o->parent()) break;
            for (const auto& sibling : o->parent()->children()) {
                if (sibling.get() != o && sibling->activeSelf() && GraphicsBelow(*sibling) >= 3) {
                    sibling->SetActive(false);
                    hidden_.push_back(sibling.get());
                }
            }
            if (o->parent()->GetComponent<Canvas>()) break;
        }
    }
    ~PageShown() {
        for (platform::GameObject* o : shown_) o->SetActive(false);
        for (platform::GameObject* o : hidden_) o->SetActive(true);
    }

private:
    std::vector<platform::GameObject*> shown_, hidden_;
};

class InterfaceSizeLayoutTest : public SharedContentTest {
protected:
    InterfaceSizeLayoutTest() {
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        FirstLaunch::offered = true; // its pages are checked too
        engine_.RegisterScene(0, "menu", [this](platform::Scene& scene) { library_.BuildScene("menu", scene); });
        engine_.RegisterScene(1, "run", [this](platform::Scene& scene) { library_.BuildScene("run", scene); });
        engine_.RegisterScene(2, "empty", [](platform::Scene&) {});
    }
    ~InterfaceSizeLayoutTest() override {
        Canvas::SetInterfaceScale(1.0f);
        Canvas::SetDefaultLogicalSize({0.0f, 0.0f});
        platform::Application::SetMobileOverride(false);
        FirstLaunch::offered = false;
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    }

    /// Checks each page of what the active scene shows, every step. With
    /// wholeStep, the start page must take the whole step.
    void CheckScene(const std::string& what, glm::vec2 screen, bool wholeStep) {
        engine_.Frame(kFrame); // as the scene starts: the managers show their first pages
        std::vector<Canvas*> canvases;
        for (const auto& root : engine_.activeScene().roots()) root->GetComponentsInChildren(canvases, true);
        std::vector<std::string> pages{""};
        for (Canvas* canvas : canvases) {
            if (canvas->worldSpace) continue;
            for (const std::string& page : PagesOf(*canvas)) {
                if (!page.empty()) pages.push_back(page);
            }
        }
        for (const std::string& page : pages) {
            SCOPED_TRACE(what + " showing " + (page.empty() ? "its start" : page));
            PageShown shown(engine_.activeScene(), page);
            AccessOptions::SetTextSize(100);
            Canvas::SetInterfaceScale(1.0f);
            InterfaceFit::Refresh(true);
            const std::vector<Canvas*> following = InterfaceFit::Following();
            const std::vector<InterfaceFit::Box> base = InterfaceFit::Boxes(following);
            for (int percent : AccessOptions::kTextSizes) {
                SCOPED_TRACE(std::to_string(percent) + "%");
                AccessOptions::SetTextSize(percent);
                InterfaceFit::Refresh(true);
                const float step = static_cast<float>(percent) / 100.0f;
                for (const Canvas* canvas : following) {
                    EXPECT_LE(canvas->interfaceFactor(), step);
                    EXPECT_GE(canvas->interfaceFactor(), 1.0f);
                    const glm::vec2 size = canvas->size();
                    EXPECT_NEAR(size.y * canvas->scaleFactor(), screen.y, 0.5f) << "the canvas covers the screen";
                }
                const float reached = following.empty() ? 1.0f : following.front()->interfaceFactor();
                if (wholeStep && page.empty()) {
                    EXPECT_FLOAT_EQ(reached, step)
                        << what << " does not grow by the whole step; in its way: " << InTheWay(following, step, screen);
                }
                RecordProperty(what + (page.empty() ? "" : " / " + page) + " @" + std::to_string(percent),
                               std::to_string(reached));
                ExpectTextsAtTheWholeStep(following, screen);
                const std::vector<InterfaceFit::Box> now = InterfaceFit::Boxes(following);
                ASSERT_EQ(now.size(), base.size());
                for (std::size_t i = 0; i < now.size(); ++i) {
                    if (InterfaceFit::Inside(base[i].rect, screen.x, screen.y)) {
                        EXPECT_TRUE(InterfaceFit::Inside(now[i].rect, screen.x, screen.y))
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
};

TEST_F(InterfaceSizeLayoutTest, EveryShippedPageLaysOutWithoutOverlapAtEveryStepOnDesktopAndPhone) {
    struct Screen {
        const char* name;
        glm::vec2 size;
        bool mobile;
    };
    const Screen screens[] = {{"1280x720 desktop", {1280.0f, 720.0f}, false},
                              {"19.5:9 phone (--mobile)", {1560.0f, 720.0f}, true}};
    // The canvases of the run take the whole step; on a phone the on-screen
    // controls leave the HUD's speech lines less room, and the menu's pages
    // fill a 1280x720 screen at 100%: they grow as far as they can.
    const std::vector<std::string> wholeStep{"hud/Captions", "panels/InventoryPanel", "panels/VendingPanel",
                                             "locks/LockPanel", "hud/EndScreen", "shell/RunShell", "shell/FirstLaunch"};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        platform::Application::SetMobileOverride(screen.mobile);
        Canvas::SetDefaultLogicalSize(screen.size);
        // Every template that holds a canvas, on its own.
        int templates = 0;
        for (const std::string& name : TemplateNames()) {
            const platform::Prototype* prototype = library_.FindTemplate(name);
            if (!prototype) {
                ADD_FAILURE() << "the template " << name << " cannot be read";
                continue;
            }
            std::vector<Canvas*> inside;
            prototype->root().GetComponentsInChildren(inside, true);
            if (inside.empty()) continue;
            ++templates;
            engine_.LoadSceneNow(2);
            engine_.Instantiate(*prototype);
            const bool whole = std::find(wholeStep.begin(), wholeStep.end(), name) != wholeStep.end();
            CheckScene(name, screen.size, whole);
        }
        EXPECT_GE(templates, 8) << "the HUD, the panels, the overlays";
        // The two scenes as they ship, every canvas of each together.
        engine_.LoadSceneNow(0);
        CheckScene("the menu scene", screen.size, false);
        engine_.LoadSceneNow(2);
        MapManager& manager = engine_.activeScene().CreateObject("MapManager").AddComponent<MapManager>();
        manager.choosedLvl = library_.FindRecord<Level>("manor");
        manager.isMode = false;
        engine_.LoadSceneNow(1);
        engine_.Frame(kFrame);
        CheckScene("the run scene", screen.size, !screen.mobile);
    }
}

} // namespace
} // namespace quillmere::testing
