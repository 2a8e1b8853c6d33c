#pragma once

#include "platform/ObjectPool.h"

#include <memory>

namespace quillmere::platform {

/// Token whose lifetime is the lifetime of one engine object; handles watch it.
using LifeToken = std::shared_ptr<const char>;

inline LifeToken MakeLifeToken() { return std::allocate_shared<const char>(PoolAllocator<char>(), '\0'); }

/// A weak reference to an engine object (a game object or a component) that
/// answers null once the object is gone. Timed sequences keep handles, never
/// raw pointers, across their waits.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object, const LifeToken& token) : object_(object), token_(token) {}
    template <class U>
    Handle(const Handle<U>& other) : object_(other.object_), token_(other.token_) {}

    /// The object, or null when it was destroyed (or the handle was never set).
    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        object_ = nullptr;
        token_.reset();
    }
    /// The raw pointer even if the object is gone; only for identity checks.
    T* raw() const { return object_; }

private:
    template <class U>
    friend class Handle;
    T* object_ = nullptr;
    std::weak_ptr<const char> token_;
};

} // namespace quillmere::platform
