#pragma once

#include "platform/content/DescribedCodec.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillmere::platform {

struct Sprite;

/// An animation controller as content: data/records/animators/<id>.json.
/// Read-only and shared by every Animator that names it.
///
///   {"parameters": [{"name": "moving", "kind": "bool"}, {"name": "die", "kind": "trigger"}],
///    "defaultState": "idle",
///    "states": [
///      {"name": "idle", "loop": true,
///       "sprites": [{"target": "Body", "fps": 4, "frames": ["sprites/player#0", "sprites/player#1"]}]},
///      {"name": "dead", "length": 1,
///       "tweens": [{"target": "Body", "property": "localRotation",
///                   "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}]}],
///    "transitions": [
///      {"from": "Any", "to": "dead", "conditions": [{"parameter": "die", "mode": "if"}]}]}
///
/// Times are seconds of the state's own clock (the Animator's time x its
/// speed x the state's speed).
class AnimatorController final {
public:
    enum class ParameterKind { Trigger, Bool, Float, Int };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    enum class TweenProperty { LocalPosition, LocalScale, LocalRotation, Color, Active };
    enum class Interpolation { Linear, Step };

    /// A number, a boolean or a list of up to four numbers, as a key's value
    /// or a parameter's default.
    struct Value {
        glm::vec4 v{0.0f};
        int count = 1; ///< how many components were given (1 for numbers and booleans)
    };

    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Trigger;
        Value defaultValue; ///< JSON "default": false/true or a number
        static void Describe(FieldSet<Parameter>& f);
    };

    /// One test of a transition. "if": a trigger is set or a bool is true;
    /// "ifNot": a bool is false; the rest compare a float or int parameter
    /// with the threshold.
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
        static void Describe(FieldSet<Condition>& f);
    };

    struct Transition {
        std::string from = "Any"; ///< a state name, or "Any" for every state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f; ///< normalised time of the source state (1 = its end)
        float duration = 0.0f; ///< read for authoring; states switch at once
        bool canTransitionToSelf = false; ///< only for "Any" transitions
        static void Describe(FieldSet<Transition>& f);
    };

    /// Frames shown one after another at fps, from the state's start; the
    /// last frame holds once they run out (a looping state starts them over).
    struct SpriteTrack {
        std::string target; ///< path of a child ("Body", "Visual/Face"); empty: the Animator's object
        float fps = 12.0f;
        std::vector<AssetRef<Sprite>> frames;
        static void Describe(FieldSet<SpriteTrack>& f);
    };

    struct Key {
        float time = 0.0f;
        Value value;
        static void Describe(FieldSet<Key>& f);
    };

    /// Keyframes of one property of the target. Positions and scales take
    /// [x, y] or [x, y, z] (z keeps its value when left out); rotation one
    /// number of degrees; colour [r, g, b] or [r, g, b, a]; active a boolean
    /// (always stepped).
    struct Tween {
        std::string target;
        TweenProperty property = TweenProperty::LocalPosition;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Key> keys; ///< in time order
        static void Describe(FieldSet<Tween>& f);
    };

    struct State {
        std::string name;
        bool loop = false;
        float length = 0.0f; ///< seconds; 0: the longest of its tracks
        float speed = 1.0f;
        std::vector<SpriteTrack> sprites;
        std::vector<Tween> tweens;
        static void Describe(FieldSet<State>& f);

        /// length, or the longest track when length is 0 (at least 0).
        float Duration() const;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState; ///< empty: the first state

    static void Describe(FieldSet<AnimatorController>& f);

    const State* FindState(const std::string& name) const;
    int StateIndex(const std::string& name) const; ///< -1 when missing
    const Parameter* FindParameter(const std::string& name) const;
    /// The default state's index, or -1 when there are no states.
    int DefaultStateIndex() const;

    /// Authoring faults: unknown states or parameters named by transitions,
    /// conditions that do not suit their parameter, keys out of order.
    std::vector<std::string> Problems() const;
};

template <>
struct FieldCodec<AnimatorController::Value> {
    static void Read(AnimatorController::Value& out, const Json& j, LoadContext& ctx);
};

template <>
struct EnumNames<AnimatorController::ParameterKind> {
    static constexpr std::array values{std::pair{"trigger", AnimatorController::ParameterKind::Trigger},
                                       std::pair{"bool", AnimatorController::ParameterKind::Bool},
                                       std::pair{"float", AnimatorController::ParameterKind::Float},
                                       std::pair{"int", AnimatorController::ParameterKind::Int}};
};
template <>
struct EnumNames<AnimatorController::ConditionMode> {
    static constexpr std::array values{std::pair{"if", AnimatorController::ConditionMode::If},
                                       std::pair{"ifNot", AnimatorController::ConditionMode::IfNot},
                                       std::pair{"greater", AnimatorController::ConditionMode::Greater},
                                       std::pair{"less", AnimatorController::ConditionMode::Less},
                                       std::pair{"equals", AnimatorController::ConditionMode::Equals},
                                       std::pair{"notEqual", AnimatorController::ConditionMode::NotEqual}};
};
template <>
struct EnumNames<AnimatorController::TweenProperty> {
    static constexpr std::array values{std::pair{"localPosition", AnimatorController::TweenProperty::LocalPosition},
                                       std::pair{"localScale", AnimatorController::TweenProperty::LocalScale},
                                       std::pair{"localRotation", AnimatorController::TweenProperty::LocalRotation},
                                       std::pair{"color", AnimatorController::TweenProperty::Color},
                                       std::pair{"active", AnimatorController::TweenProperty::Active}};
};
template <>
struct EnumNames<AnimatorController::Interpolation> {
    static constexpr std::array values{std::pair{"linear", AnimatorController::Interpolation::Linear},
                                       std::pair{"step", AnimatorController::Interpolation::Step}};
};

} // namespace quillmere::platform
