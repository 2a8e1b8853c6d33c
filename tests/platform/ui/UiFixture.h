#pragma once

#include "../EngineFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"

#include <SDL.h>

#include <string>

namespace quillmere::testing {

/// An engine with a 1280x720 canvas and no window: the UI runs headless,
/// input is injected into the event system.
class UiTest : public EngineTest {
protected:
    UiTest() {
        platform::UiEventSystem::Instance().Reset();
        platform::InputSystem::Instance().Reset();
        canvasObject_ = &Create("Canvas");
        canvas_ = &canvasObject_->AddComponent<platform::Canvas>();
    }
    ~UiTest() override {
        platform::UiEventSystem::Instance().Reset();
        platform::InputSystem::Instance().Reset();
    }

    platform::UiEventSystem& ui() { return platform::UiEventSystem::Instance(); }

    /// An element at a fixed rectangle (canvas pixels from the parent's top-left).
    platform::GameObject& Element(const std::string& name, glm::vec2 topLeft, glm::vec2 size,
                                  platform::GameObject* parent = nullptr) {
        platform::GameObject& object = Create(name, parent ? parent : canvasObject_);
        object.AddComponent<platform::UiRect>().SetPlacement(topLeft, size);
        return object;
    }
    /// An element with an image that the pointer hits, and a component W.
    template <class W>
    W& Widget(const std::string& name, glm::vec2 topLeft, glm::vec2 size, platform::GameObject* parent = nullptr) {
        platform::GameObject& object = Element(name, topLeft, size, parent);
        object.AddComponent<platform::Image>();
        return object.AddComponent<W>();
    }
    static glm::vec2 Center(const platform::GameObject& object) {
        return object.GetComponent<platform::UiRect>()->center();
    }

    void Click(glm::vec2 at) {
        ui().PointerMove(at);
        ui().PointerDown(at);
        ui().PointerUp(at);
    }
    static SDL_Event Key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }

    platform::GameObject* canvasObject_ = nullptr;
    platform::Canvas* canvas_ = nullptr;
};

/// Writes the pointer events it receives into a list, as "name:Event".
class PointerProbe final : public platform::Component, public platform::IPointerHandler {
public:
    explicit PointerProbe(CallLog* log = nullptr) : log_(log) {}
    void OnPointerEnter(const platform::PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(const platform::PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(const platform::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(const platform::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(const platform::PointerEventData&) override { Add("Click"); }

private:
    void Add(const std::string& event) {
        if (log_) log_->Add(gameObject().name() + ":" + event);
    }
    CallLog* log_;
};

} // namespace quillmere::testing
