#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// Declares the JSON form of a plain record: its members, once, in the order
/// they appear in the text. Use it at namespace scope, in the record's own
/// namespace, right after the struct (the generated functions are found by
/// argument-dependent lookup):
///
///     struct GameData { int shadowSalt = 0; std::vector<int> ownedPerks; };
///     QM_JSON_RECORD(GameData, shadowSalt, ownedPerks)
///
/// Supported member types: bool, integers (range-checked), float and double,
/// std::string, std::vector of a supported type, and other records declared
/// with this macro. Up to 63 members.
#define QM_JSON_RECORD(Type, ...)                                                          \
    template <typename QmVisitor>                                                          \
    [[maybe_unused]] inline void QmJsonVisit(const Type& qmRecord, QmVisitor&& qmVisit) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_JSON_RECORD_MEMBER, __VA_ARGS__))      \
    }                                                                                      \
    template <typename QmVisitor>                                                          \
    [[maybe_unused]] inline void QmJsonVisit(Type& qmRecord, QmVisitor&& qmVisit) {       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_JSON_RECORD_MEMBER, __VA_ARGS__))      \
    }

/// One member of QM_JSON_RECORD; not for direct use.
#define QM_JSON_RECORD_MEMBER(member) qmVisit(#member, qmRecord.member);

namespace quillmere::platform {

/// A type declared with QM_JSON_RECORD.
template <typename T>
concept JsonRecordType = requires(T& record, const T& constRecord) {
    QmJsonVisit(record, [](std::string_view, auto&) {});
    QmJsonVisit(constRecord, [](std::string_view, const auto&) {});
};

/// Writes and reads plain records as JSON objects whose members follow the
/// order declared in QM_JSON_RECORD.
///
/// Reading is strict about what is present and lenient about what is not:
/// a missing member keeps the value of a default-constructed record, an
/// unknown member is ignored, but a member of the wrong JSON type (null
/// included, except for floats) or an integer outside its C++ type's range
/// fails the whole read. A failed read leaves the caller's record untouched.
class JsonRecord final {
public:
    using Json = nlohmann::ordered_json;

    /// The record as a JSON object, members in declared order.
    template <JsonRecordType T>
    static Json ToJson(const T& record) {
        Json object = Json::object();
        QmJsonVisit(record, [&object](std::string_view name, const auto& value) {
            object[std::string(name)] = ToJsonValue(value);
        });
        return object;
    }

    /// Compact text without white space, e.g. {"shadowSalt":12,"ownedPerks":[0,3]}.
    /// Invalid UTF-8 in strings is replaced rather than thrown; floats that
    /// are not finite are written as null (JSON has no NaN or infinity).
    static std::string ToCompactText(const Json& json);

    template <JsonRecordType T>
    static std::string ToCompactJson(const T& record) {
        return ToCompactText(ToJson(record));
    }

    /// Decodes `text` into `out`. On success `out` holds a default-constructed
    /// T with every member present in the text read over it. On failure
    /// returns false, leaves `out` as it was and, if `error` is given, stores
    /// a message naming the member at fault.
    template <JsonRecordType T>
    static bool FromJson(const std::string& text, T& out, std::string* error = nullptr) {
        std::optional<Json> json = Parse(text, error);
        if (!json) return false;
        return FromJsonValue(*json, out, error);
    }

    /// As FromJson, from an already parsed value.
    template <JsonRecordType T>
    static bool FromJsonValue(const Json& json, T& out, std::string* error = nullptr) {
        T record{};
        std::string problem;
        if (!ReadRecord(json, record, "", problem)) {
            if (error != nullptr) *error = std::move(problem);
            return false;
        }
        out = std::move(record);
        return true;
    }

    /// Reads every member that can be read, for a record worth saving piece
    /// by piece: a missing member takes the fresh record's value, a member of
    /// the wrong type (or out of range) keeps the value it has in `out` and
    /// is described in `problems`; members the record does not have are
    /// ignored and their names put in `unknown`. False (and `out` untouched)
    /// only when `json` is not an object.
    template <JsonRecordType T>
    static bool ReadEachMember(const Json& json, T& out, std::vector<std::string>& problems,
                               std::vector<std::string>& unknown) {
        if (!json.is_object()) {
            problems.push_back(WrongType("", "an object", json));
            return false;
        }
        T record{};
        std::vector<std::string> known;
        std::vector<void*> unreadable; // per member: where the kept value goes, or null
        QmJsonVisit(record, [&](std::string_view name, auto& member) {
            known.emplace_back(name);
            unreadable.push_back(nullptr);
            auto found = json.find(std::string(name));
            if (found == json.end()) return;
            std::decay_t<decltype(member)> value{};
            std::string problem;
            if (ReadValue(*found, value, MemberPath("", name), problem)) {
                member = std::move(value);
            } else {
                problems.push_back(std::move(problem));
                unreadable.back() = &member;
            }
        });
        std::size_t index = 0;
        QmJsonVisit(static_cast<const T&>(out), [&](std::string_view, const auto& member) {
            if (void* target = unreadable[index++]) *static_cast<std::decay_t<decltype(member)>*>(target) = member;
        });
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) unknown.push_back(it.key());
        }
        out = std::move(record);
        return true;
    }

    /// The parsed text, or nothing (with the parser's message in `error`).
    static std::optional<Json> Parse(const std::string& text, std::string* error);

private:

    /// The double nearest the shortest decimal form of the float, so 0.8f
    /// is written as 0.8 rather than 0.800000011920929 (and reads back exactly).
    static double FloatAsShortestDouble(float value);

    static std::string TypeName(const Json& json);
    static std::string MemberPath(std::string_view parent, std::string_view name);
    static std::string WrongType(const std::string& path, std::string_view expected, const Json& json);

    /// Reads an integer of [min, max] from a JSON integer; floats and bools are refused.
    static bool ReadInteger(const Json& json, std::int64_t min, std::uint64_t max, std::int64_t& outSigned,
                            std::uint64_t& outUnsigned, bool& isUnsigned, const std::string& path,
                            std::string& problem);
    static bool ReadDouble(const Json& json, double& out, const std::string& path, std::string& problem);

    template <typename V>
    static Json ToJsonValue(const V& value) {
        if constexpr (JsonRecordType<V>) {
            return ToJson(value);
        } else if constexpr (IsVector<V>::value) {
            Json array = Json::array();
            for (const auto& element : value) array.push_back(ToJsonValue(element));
            return array;
        } else {
            static_assert(std::is_arithmetic_v<V> || std::is_same_v<V, std::string>,
                          "unsupported member type in a JSON record");
            if constexpr (std::is_same_v<V, float>) {
                return Json(FloatAsShortestDouble(value));
            } else {
                return Json(value);
            }
        }
    }

    template <typename T>
    static bool ReadRecord(const Json& json, T& record, const std::string& path, std::string& problem) {
        if (!json.is_object()) {
            problem = WrongType(path, "an object", json);
            return false;
        }
        bool ok = true;
        QmJsonVisit(record, [&](std::string_view name, auto& member) {
            if (!ok) return;
            auto found = json.find(std::string(name));
            if (found == json.end()) return; // missing: keeps the default
            ok = ReadValue(*found, member, MemberPath(path, name), problem);
        });
        return ok;
    }

    template <typename V>
    static bool ReadValue(const Json& json, V& out, const std::string& path, std::string& problem) {
        if constexpr (JsonRecordType<V>) {
            return ReadRecord(json, out, path, problem);
        } else if constexpr (IsVector<V>::value) {
            return ReadVector(json, out, path, problem);
        } else if constexpr (std::is_same_v<V, bool>) {
            if (!json.is_boolean()) {
                problem = WrongType(path, "true or false", json);
                return false;
            }
            out = json.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<V>) {
            return ReadIntegral(json, out, path, problem);
        } else if constexpr (std::is_floating_point_v<V>) {
            double value = 0.0;
            if (!ReadDouble(json, value, path, problem)) return false;
            return NarrowFloat(value, out, path, problem);
        } else {
            static_assert(std::is_same_v<V, std::string>, "unsupported member type in a JSON record");
            if (!json.is_string()) {
                problem = WrongType(path, "a string", json);
                return false;
            }
            out = json.get<std::string>();
            return true;
        }
    }

    template <typename V>
    static bool ReadIntegral(const Json& json, V& out, const std::string& path, std::string& problem) {
        std::int64_t asSigned = 0;
        std::uint64_t asUnsigned = 0;
        bool isUnsigned = false;
        const auto min = static_cast<std::int64_t>(std::numeric_limits<V>::min());
        const auto max = static_cast<std::uint64_t>(std::numeric_limits<V>::max());
        if (!ReadInteger(json, min, max, asSigned, asUnsigned, isUnsigned, path, problem)) return false;
        out = isUnsigned ? static_cast<V>(asUnsigned) : static_cast<V>(asSigned);
        return true;
    }

    template <typename V>
    static bool NarrowFloat(double value, V& out, const std::string& path, std::string& problem) {
        if constexpr (std::is_same_v<V, float>) {
            const double limit = static_cast<double>(std::numeric_limits<float>::max());
            if (value > limit || value < -limit) {
                problem = "member \"" + path + "\": " + std::to_string(value) + " is outside the float range";
                return false;
            }
        }
        out = static_cast<V>(value);
        return true;
    }

    template <typename E>
    static bool ReadVector(const Json& json, std::vector<E>& out, const std::string& path, std::string& problem) {
        if (!json.is_array()) {
            problem = WrongType(path, "an array", json);
            return false;
        }
        std::vector<E> elements;
        elements.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            E element{};
            if (!ReadValue(json[i], element, path + "[" + std::to_string(i) + "]", problem)) return false;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    }

    template <typename V>
    struct IsVector : std::false_type {};
    template <typename E, typename A>
    struct IsVector<std::vector<E, A>> : std::true_type {};
};

} // namespace quillmere::platform
