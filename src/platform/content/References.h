#pragma once

#include "platform/GameObject.h"
#include "platform/content/AssetName.h"
#include "platform/content/Fields.h"

#include <memory>
#include <string>

namespace quillmere::platform {

class ContentLibrary;
class Prototype;

/// A configured reference to another object of the same file, by path.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object) { Set(object); }

    GameObject* get() const { return target_.get(); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Set(GameObject* object) { target_ = object ? object->handle() : Handle<GameObject>(); }
    const std::string& path() const { return path_; }

private:
    friend struct FieldCodec<ObjectRef>;
    std::string path_;
    Handle<GameObject> target_;
};

/// A configured reference to a component of type T on an object of the same
/// file (the first such component on it), by the object's path.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(T* component) { Set(component); }

    T* get() const { return target_.get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Set(T* component) { target_ = component ? component->template handle<T>() : Handle<T>(); }
    const std::string& path() const { return path_; }

private:
    friend struct FieldCodec<ComponentRef<T>>;
    std::string path_;
    Handle<T> target_;
};

/// A configured reference to another template, by name ("rooms/Hall").
/// A template that names itself is looked up on first use.
struct TemplateRef {
    std::string name;
    mutable const Prototype* prototype = nullptr;
    ContentLibrary* library = nullptr; ///< where a late lookup goes (null: the running game's)
    const Prototype* get() const;
    explicit operator bool() const { return get() != nullptr; }
};

/// A configured reference to a content record of type T, by id.
template <class T>
struct RecordRef {
    std::string id;
    const T* record = nullptr;
    const T* get() const { return record; }
    const T* operator->() const { return record; }
    explicit operator bool() const { return record != nullptr; }
};

/// How assets of a type are loaded by name; the presentation layer
/// specialises it for sprites, clips and the like:
///   static std::shared_ptr<const T> Load(const std::string& name, LoadContext& ctx);
template <class T>
struct AssetTraits;

/// A configured reference to an asset (a sprite, a sound clip) by name.
template <class T>
struct AssetRef {
    AssetName name;
    std::shared_ptr<const T> asset;
    const T* get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

template <>
struct FieldCodec<ObjectRef> {
    static void Read(ObjectRef& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = ObjectRef();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected the path of an object");
        out.path_ = j.get<std::string>();
        out.target_.reset();
    }
    static void Resolve(ObjectRef& ref, RefResolver& r) {
        // Only paths read from this file: references copied in from a
        // nested template already point at their objects.
        if (ref.path_.empty() || ref.target_.raw()) return;
        GameObject* found = r.FindObject(ref.path_);
        if (!found) r.context.Fail("no object at path \"" + ref.path_ + "\"");
        ref.target_ = found->handle();
    }
    static void Remap(ObjectRef& ref, const CloneMap& map) {
        if (GameObject* copy = map.CopyOf(ref.target_.raw())) ref.target_ = copy->handle();
    }
};

template <class T>
struct FieldCodec<ComponentRef<T>> {
    static void Read(ComponentRef<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = ComponentRef<T>();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected the path of an object");
        out.path_ = j.get<std::string>();
        out.target_.reset();
    }
    static void Resolve(ComponentRef<T>& ref, RefResolver& r) {
        if (ref.path_.empty() || ref.target_.raw()) return;
        GameObject* found = r.FindObject(ref.path_);
        if (!found) r.context.Fail("no object at path \"" + ref.path_ + "\"");
        T* component = found->GetComponent<T>();
        if (!component) r.context.Fail("the object at \"" + ref.path_ + "\" has no component of the expected type");
        ref.target_ = component->template handle<T>();
    }
    static void Remap(ComponentRef<T>& ref, const CloneMap& map) {
        if (Component* copy = map.CopyOf(static_cast<const Component*>(ref.target_.raw()))) {
            ref.target_ = static_cast<T*>(copy)->template handle<T>();
        }
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(TemplateRef& out, const Json& j, LoadContext& ctx);
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void Read(AssetRef<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = AssetRef<T>();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected the name of an asset");
        out.name = j.get<std::string>();
        out.asset = AssetTraits<T>::Load(out.name, ctx);
        if (!out.asset) ctx.Fail("no asset named \"" + out.name + "\"");
    }
};

} // namespace quillmere::platform
