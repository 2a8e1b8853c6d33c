#pragma once

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillmere::testing {

/// A fresh engine with an empty active scene, a fixed frame time and a
/// capturing log, for tests that drive real components frame by frame.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 50.0; // one physics step per frame

    EngineTest() {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        platform::Random::Seed(1);
        scene_ = &engine_.CreateEmptyScene(1, "test");
    }
    ~EngineTest() override { platform::Log::StopCapture(); }

    void Frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i) engine_.Frame(delta);
    }
    platform::GameObject& Create(const std::string& name, platform::GameObject* parent = nullptr) {
        return scene_->CreateObject(name, parent);
    }

    /// A component on a new object of the active scene, configured before it wakes.
    template <class T>
    T& Make(const std::string& name, const std::function<void(T&)>& configure = {},
            platform::GameObject* parent = nullptr) {
        platform::GameObject& object = engine_.activeScene().CreateObject(name, parent);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        if (configure) configure(component);
        object.SetActive(true);
        return component;
    }

    platform::Engine engine_;
    platform::Scene* scene_ = nullptr;
};

/// Records hook calls in order, as "name:Hook".
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& entry) { calls.push_back(entry); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& c : calls) n += c == entry;
        return n;
    }
    std::ptrdiff_t IndexOf(const std::string& entry) const {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == entry) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
};

} // namespace quillmere::testing
