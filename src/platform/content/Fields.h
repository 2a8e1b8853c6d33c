#pragma once

#include "platform/Handle.h"
#include "platform/content/LoadContext.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillmere::platform {

class Component;
class GameObject;

/// Old object -> new object, when a template's tree is copied: each list is
/// in the order of the old addresses (the copy puts each pair in its place),
/// then looked up.
struct CloneMap {
    std::vector<std::pair<const GameObject*, GameObject*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;

    /// The copy of a source object or component, or null when it is not in the copied tree.
    GameObject* CopyOf(const GameObject* source) const { return Find(objects, source); }
    Component* CopyOf(const Component* source) const { return Find(components, source); }

private:
    template <class K, class V>
    static V* Find(const std::vector<std::pair<const K*, V*>>& sorted, const K* key) {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                                   [](const std::pair<const K*, V*>& entry, const K* k) { return entry.first < k; });
        return it != sorted.end() && it->first == key ? it->second : nullptr;
    }
};

/// How a field type is read from JSON. Specialise for new types; a codec may
/// also have Resolve (references by path, after the tree is built) and Remap
/// (references inside a copied template).
template <class T, class Enable = void>
struct FieldCodec;

/// Names of an enumeration's values, for reading enums by name.
/// Specialise: template <> struct EnumNames<Kind> { static constexpr std::array values{std::pair{"A", Kind::A}, ...}; };
template <class E>
struct EnumNames;

namespace detail {
template <class T>
concept HasResolve = requires(T& v, RefResolver& r) { FieldCodec<T>::Resolve(v, r); };
template <class T>
concept HasRemap = requires(T& v, const CloneMap& m) { FieldCodec<T>::Remap(v, m); };
template <class E>
concept HasEnumNames = requires { EnumNames<E>::values; };
} // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const Json& j, LoadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<long long>() != 0;
        else ctx.Fail("expected true or false");
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a whole number");
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // Range first: turning a double beyond long long into one is
            // undefined, and 1e30 is a whole number, only far too large.
            if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<T>::max())))
                ctx.Fail("number out of range");
            if (d != static_cast<double>(static_cast<long long>(d))) ctx.Fail("expected a whole number");
        }
        long long v = j.is_number_unsigned() ? static_cast<long long>(j.get<unsigned long long>()) : j.get<long long>();
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            ctx.Fail("number out of range");
        out = static_cast<T>(v);
    }
};

/// The largest size any number in content may have. Positions, sizes and
/// speeds beyond it only overflow later (to infinity in a float, or in the
/// physics), so they are refused where they are read.
inline constexpr double kMaxContentNumber = 1e6;

/// A content number: finite and no larger than kMaxContentNumber either way.
inline float ReadContentNumber(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    const double value = j.get<double>();
    if (!(value >= -kMaxContentNumber && value <= kMaxContentNumber)) // also refuses NaN
        ctx.Fail("number out of range (from -1000000 to 1000000)");
    return static_cast<float>(value);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const Json& j, LoadContext& ctx) { out = static_cast<T>(ReadContentNumber(j, ctx)); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected text");
        out = j.get<std::string>();
    }
};

template <int N>
inline void ReadFloats(float* out, const Json& j, LoadContext& ctx, int minimum) {
    if (!j.is_array() || j.size() < static_cast<std::size_t>(minimum) || j.size() > static_cast<std::size_t>(N))
        ctx.Fail("expected a list of " + std::to_string(minimum) + " to " + std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers in the list");
        out[i] = ReadContentNumber(j[i], ctx);
    }
}

template <>
struct FieldCodec<glm::vec2> {
    static void Read(glm::vec2& out, const Json& j, LoadContext& ctx) { ReadFloats<2>(&out.x, j, ctx, 2); }
};
template <>
struct FieldCodec<glm::vec3> {
    static void Read(glm::vec3& out, const Json& j, LoadContext& ctx) { ReadFloats<3>(&out.x, j, ctx, 2); }
};
/// Colours are [r, g, b] or [r, g, b, a], each 0 to 1.
template <>
struct FieldCodec<glm::vec4> {
    static void Read(glm::vec4& out, const Json& j, LoadContext& ctx) {
        glm::vec4 value(1.0f);
        ReadFloats<4>(&value.x, j, ctx, 3);
        out = value;
    }
};
template <>
struct FieldCodec<glm::ivec2> {
    static void Read(glm::ivec2& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
            ctx.Fail("expected two whole numbers");
        out = {j[0].get<int>(), j[1].get<int>()};
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const Json& j, LoadContext& ctx) {
        if constexpr (detail::HasEnumNames<E>) {
            if (j.is_string()) {
                std::string name = j.get<std::string>();
                for (const auto& [n, v] : EnumNames<E>::values) {
                    if (name == n) {
                        out = v;
                        return;
                    }
                }
                std::string known;
                for (const auto& [n, v] : EnumNames<E>::values) known += (known.empty() ? "" : ", ") + std::string(n);
                ctx.Fail("unknown value \"" + name + "\" (expected one of: " + known + ")");
            }
        }
        if (!j.is_number_integer()) ctx.Fail("expected a name or a number");
        out = static_cast<E>(j.get<int>());
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        std::vector<T> values(j.size());
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(values[i], j[i], ctx);
        }
        ctx.field = field;
        out = std::move(values);
    }
    static void Resolve(std::vector<T>& v, RefResolver& r)
        requires detail::HasResolve<T>
    {
        const std::string field = r.context.field;
        for (std::size_t i = 0; i < v.size(); ++i) {
            r.context.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Resolve(v[i], r);
        }
        r.context.field = field;
    }
    static void Remap(std::vector<T>& v, const CloneMap& m)
        requires detail::HasRemap<T>
    {
        for (auto& e : v) FieldCodec<T>::Remap(e, m);
    }
};

/// One field of a record or component type, with its type erased.
struct FieldInfo {
    std::string name;
    std::function<void(void*, const Json&, LoadContext&)> read;
    std::function<void(void*, RefResolver&)> resolve;    ///< empty when the field holds no reference
    std::function<void(void*, const CloneMap&)> remap;   ///< empty when the field holds no reference
};

/// The configured fields of a type, each read by its name.
///   static void Describe(FieldSet<Player>& f) { f.Add("speed", &Player::speed); }
template <class Owner>
class FieldSet {
public:
    template <class V, class Base>
    FieldSet& Add(std::string name, V Base::*member) {
        static_assert(std::is_base_of_v<Base, Owner>);
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](void* owner, const Json& j, LoadContext& ctx) {
            FieldCodec<V>::Read(static_cast<Owner*>(owner)->*member, j, ctx);
        };
        if constexpr (detail::HasResolve<V>) {
            info.resolve = [member](void* owner, RefResolver& r) {
                FieldCodec<V>::Resolve(static_cast<Owner*>(owner)->*member, r);
            };
        }
        if constexpr (detail::HasRemap<V>) {
            info.remap = [member](void* owner, const CloneMap& m) {
                FieldCodec<V>::Remap(static_cast<Owner*>(owner)->*member, m);
            };
        }
        fields_.push_back(std::move(info));
        return *this;
    }
    std::vector<FieldInfo>& fields() { return fields_; }

private:
    std::vector<FieldInfo> fields_;
};

/// Reads the members of a JSON object into an owner by its field list.
/// Unknown members are a warning naming them (and skipped); missing ones keep their value.
/// Members in `ignored` are skipped (keys the caller reads itself).
void ReadFields(void* owner, const std::vector<FieldInfo>& fields, const Json& node, LoadContext& ctx,
                std::initializer_list<std::string_view> ignored);

} // namespace quillmere::platform
