#pragma once

#include "platform/GameObject.h"

#include <cstdint>

namespace quillmere::platform {

/// GetComponent<T> on one object, kept until a component joins or leaves it
/// (or the one found is being destroyed): for code that asks every frame,
/// where the search would ask each component of the object for its type.
/// The object must outlive the cache (a component's own object).
template <class T>
class ComponentCache {
public:
    ComponentCache() = default;
    // A copy (a component copied from its template) belongs to another
    // object: it looks again.
    ComponentCache(const ComponentCache&) {}
    ComponentCache& operator=(const ComponentCache&) {
        object_ = nullptr;
        found_ = nullptr;
        return *this;
    }

    T* Get(const GameObject& object) {
        if (object_ != &object || version_ != object.componentsVersion() || (found_ && found_->isDestroyed())) {
            object_ = &object;
            version_ = object.componentsVersion();
            found_ = object.GetComponent<T>();
        }
        return found_;
    }

private:
    const GameObject* object_ = nullptr;
    std::uint32_t version_ = 0;
    T* found_ = nullptr;
};

} // namespace quillmere::platform
