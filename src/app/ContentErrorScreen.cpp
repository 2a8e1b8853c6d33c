/*
 * Builds a full-screen error page from code: a root canvas, an opaque panel, and on it a title,
 * the problem text and one button. Element creates and places each child object, and Label puts
 * text on it. The button's handler runs later, on a click, and either loads scene 0 or asks the
 * engine to quit.
 */
#include "app/ContentErrorScreen.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace quillmere {

namespace {

// The new object belongs to the scene, and the returned reference lets callers add components or
// use it as a parent.
platform::GameObject& Element(platform::Scene& scene, const std::string& name, platform::GameObject& parent,
                              glm::vec2 topLeft, glm::vec2 size) {
    platform::GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<platform::UiRect>().SetPlacement(topLeft, size);
    return object;
}

platform::Text& Label(platform::GameObject& object, std::string text, int fontSize, platform::TextAlignment alignment) {
    platform::Text& label = object.AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = glm::vec4(0.92f, 0.88f, 0.82f, 1.0f);
    // Text takes no pointer hits, so the caption that covers the whole button does not get in the
    // way of a click.
    label.raycastTarget = false;
    return label;
}

} // namespace

void ContentErrorScreen::Build(platform::Scene& scene, const std::string& problem, bool toMenu) {
    platform::GameObject& root = scene.CreateObject("ContentError");
    // Above whatever a surviving manager may still show (a fade).
    root.AddComponent<platform::Canvas>().sortingOrder = 1000;
    platform::GameObject& panel = Element(scene, "Panel", root, {0.0f, 0.0f}, {1280.0f, 720.0f});
    panel.AddComponent<platform::Image>().color = glm::vec4(0.06f, 0.04f, 0.05f, 1.0f);
    Label(Element(scene, "Title", panel, {80.0f, 90.0f}, {1120.0f, 60.0f}), "The game's content cannot be read", 36,
          platform::TextAlignment::Center);
    // Longer text is cut to the first 700 characters and marked with "...", so 900 characters
    // become 703; exactly 700 are shown whole.
    std::string shown = problem.size() > kMaxShown ? problem.substr(0, kMaxShown) + "..." : problem;
    Label(Element(scene, "Problem", panel, {80.0f, 180.0f}, {1120.0f, 320.0f}), std::move(shown), 20,
          platform::TextAlignment::TopLeft);

    // Centred across the panel: 490 on the left, 300 of button, 490 on the right make 1280.
    platform::GameObject& out = Element(scene, "BackButton", panel, {490.0f, 560.0f}, {300.0f, 64.0f});
    out.AddComponent<platform::Image>().color = glm::vec4(0.25f, 0.2f, 0.22f, 1.0f);
    platform::Button& button = out.AddComponent<platform::Button>();
    // toMenu is captured by value because the handler outlives this call, and the engine is looked
    // up at the click.
    button.onClick.push_back([toMenu] {
        platform::Engine& engine = platform::Engine::Current();
        if (toMenu) engine.LoadScene(0);
        else engine.RequestQuit();
    });
    Label(Element(scene, "Label", out, {0.0f, 0.0f}, {300.0f, 64.0f}), toMenu ? "Back to the menu" : "Quit", 26,
          platform::TextAlignment::Center);
}

} // namespace quillmere
