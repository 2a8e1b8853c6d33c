#include "platform/InstanceLifetime.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace quillmere::platform {

namespace {

bool InScene(const Component& c, int buildIndex) {
    const Scene* scene = c.gameObject().scene();
    return scene != nullptr && scene->buildIndex() == buildIndex;
}

/// A rival still in play: neither its object nor its component is going.
bool Standing(const Component* other) { return other != nullptr && !other->gameObject().destroyed(); }

} // namespace

bool InstanceLifetime::Claim(Handle<Component>& live, Component& newcomer) const {
    Component* other = live.get();
    if (other == &newcomer) return true;
    Engine& engine = Engine::Current();
    switch (span) {
    case Span::WholeApplication:
        if (other != nullptr) {
            // A refused one that stays is not moved out of its scene: it goes with it.
            if (refused == Refused::DestroysItself) engine.Destroy(newcomer.gameObject());
            return false;
        }
        live = newcomer.handle();
        engine.DontDestroyOnLoad(newcomer.gameObject());
        return true;
    case Span::FromVisitToVisit:
        if (Standing(other) && !InScene(newcomer, homeScene)) {
            // The surviving instance keeps its state. The newcomer is going,
            // so it is not moved out of its scene (that would carry its root along).
            engine.Destroy(newcomer.gameObject());
            return false;
        }
        if (other != nullptr) engine.Destroy(other->gameObject());
        live = newcomer.handle();
        engine.DontDestroyOnLoad(newcomer.gameObject());
        return true;
    case Span::OneScene:
        if (keep == Keep::First && Standing(other) && !other->isDestroyed() &&
            other->gameObject().scene() == newcomer.gameObject().scene()) {
            engine.Destroy(newcomer.gameObject());
            return false;
        }
        live = newcomer.handle();
        return true;
    }
    return false;
}

} // namespace quillmere::platform
