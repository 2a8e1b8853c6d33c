#pragma once

#include "platform/content/Fields.h"

#include <string>
#include <type_traits>
#include <vector>

namespace quillmere::platform {

namespace detail {
template <class T>
concept HasDescribe = std::is_class_v<T> && requires(FieldSet<T>& f) { T::Describe(f); };

/// The field list of a described type, built once.
template <class T>
const std::vector<FieldInfo>& DescribedFields() {
    static const std::vector<FieldInfo> fields = [] {
        FieldSet<T> set;
        T::Describe(set);
        return std::move(set.fields());
    }();
    return fields;
}
} // namespace detail

/// Reads a plain struct nested in a record or a component field, as a JSON
/// object, through the struct's own `static void Describe(FieldSet<T>&)`:
///   struct Key { float time = 0; static void Describe(FieldSet<Key>& f) { f.Add("time", &Key::time); } };
///   std::vector<Key> keys;   // "keys": [{"time": 0.5}]
/// Unknown members are a warning and skipped; missing members keep their defaults. Errors
/// name the whole path of the field ("states[2].tracks[0].fps"). References
/// inside the struct (object paths) are resolved and remapped like top-level ones.
template <class T>
struct FieldCodec<T, std::enable_if_t<detail::HasDescribe<T>>> {
    static void Read(T& out, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        const std::vector<FieldInfo>& fields = detail::DescribedFields<T>();
        const std::string outer = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = Find(fields, it.key());
            ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
            if (!field) {
                ctx.Warn("unknown field (ignored)");
                continue;
            }
            field->read(&out, it.value(), ctx);
        }
        ctx.field = outer;
    }
    static void Resolve(T& value, RefResolver& r) {
        const std::string outer = r.context.field;
        for (const FieldInfo& field : detail::DescribedFields<T>()) {
            if (!field.resolve) continue;
            r.context.field = outer.empty() ? field.name : outer + "." + field.name;
            field.resolve(&value, r);
        }
        r.context.field = outer;
    }
    static void Remap(T& value, const CloneMap& map) {
        for (const FieldInfo& field : detail::DescribedFields<T>()) {
            if (field.remap) field.remap(&value, map);
        }
    }

private:
    static const FieldInfo* Find(const std::vector<FieldInfo>& fields, const std::string& name) {
        for (const FieldInfo& f : fields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }
};

} // namespace quillmere::platform
