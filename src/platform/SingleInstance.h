#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/InstanceLifetime.h"

namespace quillmere::platform {

/// The one live instance of a manager component, kept by the rule of its
/// lifetime. A manager names it once in its declaration:
///
///     using Single = platform::SingleInstance<Map, platform::InstanceLifetime::OneSceneNewest()>;
///
/// claims the place from Awake (Single::Claim(*this)) and answers its static
/// accessor with Single::Get(). Nothing clears it by hand: the live instance
/// is gone from the moment its component is being destroyed.
template <class T, InstanceLifetime Lifetime>
class SingleInstance final {
public:
    SingleInstance() = delete;

    static constexpr InstanceLifetime lifetime = Lifetime;

    /// The live instance, or null when there is none (or it is being destroyed).
    static T* Get() {
        Component* live = Slot().get();
        if (live == nullptr || live->isDestroyed()) return nullptr;
        return static_cast<T*>(live);
    }

    /// Applies the lifetime's rule to a newcomer; false when it was refused.
    static bool Claim(T& newcomer) { return Lifetime.Claim(Slot(), newcomer); }

private:
    static Handle<Component>& Slot() {
        static Handle<Component> live;
        return live;
    }
};

} // namespace quillmere::platform
