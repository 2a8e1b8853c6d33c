#pragma once

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

namespace quillmere {

/// The live instance of a manager that travels from one menu visit to the
/// next (Economy, PerkManager, DocumentsManager, AchivmentManager).
///
/// Claim, called from the manager's Awake: a newcomer created in the menu
/// scene (build index 0) destroys a surviving instance and takes its place;
/// a newcomer elsewhere destroys itself when an instance lives, and takes
/// the place when none does. The live one is marked to survive scene changes.
/// The handle empties by itself when the live instance is destroyed.
template <class T>
class MenuSceneInstance final {
public:
    static constexpr int kMenuSceneIndex = 0;

    MenuSceneInstance() = delete;

    static T* Get() { return Slot().get(); }

    /// Returns false when the newcomer was refused (and is being destroyed).
    static bool Claim(T& newcomer) {
        platform::Handle<T>& live = Slot();
        T* other = live.get();
        if (other == &newcomer) return true;
        platform::Engine& engine = platform::Engine::Current();
        const platform::Scene* scene = newcomer.gameObject().scene();
        const bool inMenuScene = scene != nullptr && scene->buildIndex() == kMenuSceneIndex;
        if (other != nullptr && !other->gameObject().destroyed() && !inMenuScene) {
            // Not moved out of its scene: the object is going anyway.
            engine.Destroy(newcomer.gameObject());
            return false;
        }
        if (other != nullptr) engine.Destroy(other->gameObject());
        live = newcomer.template handle<T>();
        engine.DontDestroyOnLoad(newcomer.gameObject());
        return true;
    }

private:
    static platform::Handle<T>& Slot() {
        static platform::Handle<T> instance;
        return instance;
    }
};

} // namespace quillmere
