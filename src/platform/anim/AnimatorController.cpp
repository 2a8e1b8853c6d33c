/*
 * Loads an animation controller's tables from content and answers lookups on them. The Describe
 * functions bind JSON names to fields, and the Value codec packs booleans, numbers and short lists
 * into one four-float vector. Names are resolved by linear search with the first match winning;
 * FindState and DefaultStateIndex both build on StateIndex. Problems runs the same lookups over
 * the finished tables and returns authoring faults as text, without changing or rejecting
 * anything.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/render/Sprite.h"

#include <algorithm>

namespace quillmere::platform {

void FieldCodec<AnimatorController::Value>::Read(AnimatorController::Value& out, const Json& j, LoadContext& ctx) {
    AnimatorController::Value value;
    if (j.is_boolean()) {
        value.v.x = j.get<bool>() ? 1.0f : 0.0f;
    } else if (j.is_number()) {
        value.v.x = j.get<float>();
    } else if (j.is_array() && !j.empty() && j.size() <= 4) {
        // Colours given as [r, g, b] are opaque.
        if (j.size() == 3) value.v.w = 1.0f;
        // The codec does not know which property it feeds: [1, 0.5, 0] becomes (1, 0.5, 0, 1), and
        // a three-part position carries the same w of 1.
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) ctx.Fail("expected numbers in the list");
            value.v[static_cast<int>(i)] = j[i].get<float>();
        }
        // Records how much was given: [1, 2] and [1, 2, 0] both leave z at 0, but the count is 2
        // for the first and 3 for the second.
        value.count = static_cast<int>(j.size());
    } else {
        ctx.Fail("expected a number, true or false, or a list of 1 to 4 numbers");
    }
    out = value;
}

void AnimatorController::Parameter::Describe(FieldSet<Parameter>& f) {
    f.Add("name", &Parameter::name).Add("kind", &Parameter::kind).Add("default", &Parameter::defaultValue);
}

void AnimatorController::Condition::Describe(FieldSet<Condition>& f) {
    f.Add("parameter", &Condition::parameter).Add("mode", &Condition::mode).Add("threshold", &Condition::threshold);
}

void AnimatorController::Transition::Describe(FieldSet<Transition>& f) {
    f.Add("from", &Transition::from).Add("to", &Transition::to).Add("conditions", &Transition::conditions);
    f.Add("hasExitTime", &Transition::hasExitTime).Add("exitTime", &Transition::exitTime);
    f.Add("duration", &Transition::duration).Add("canTransitionToSelf", &Transition::canTransitionToSelf);
}

void AnimatorController::SpriteTrack::Describe(FieldSet<SpriteTrack>& f) {
    f.Add("target", &SpriteTrack::target).Add("fps", &SpriteTrack::fps).Add("frames", &SpriteTrack::frames);
}

void AnimatorController::Key::Describe(FieldSet<Key>& f) { f.Add("time", &Key::time).Add("value", &Key::value); }

void AnimatorController::Tween::Describe(FieldSet<Tween>& f) {
    f.Add("target", &Tween::target).Add("property", &Tween::property);
    f.Add("interpolation", &Tween::interpolation).Add("keys", &Tween::keys);
}

void AnimatorController::State::Describe(FieldSet<State>& f) {
    f.Add("name", &State::name).Add("loop", &State::loop).Add("length", &State::length);
    f.Add("speed", &State::speed).Add("sprites", &State::sprites).Add("tweens", &State::tweens);
}

// An explicit length wins even when tracks run longer. Otherwise two frames at 4 fps (0.5 s)
// beside a tween ending at 1 s give 1, and a state without timed tracks gives 0, so code that
// divides by the result must handle 0.
float AnimatorController::State::Duration() const {
    if (length > 0.0f) return length;
    float longest = 0.0f;
    for (const SpriteTrack& track : sprites) {
        if (track.fps > 0.0f) longest = std::max(longest, static_cast<float>(track.frames.size()) / track.fps);
    }
    for (const Tween& tween : tweens) {
        // The last key is the latest only while the keys are in time order, which Problems checks.
        if (!tween.keys.empty()) longest = std::max(longest, tween.keys.back().time);
    }
    return longest;
}

void AnimatorController::Describe(FieldSet<AnimatorController>& f) {
    f.Add("parameters", &AnimatorController::parameters).Add("states", &AnimatorController::states);
    f.Add("transitions", &AnimatorController::transitions).Add("defaultState", &AnimatorController::defaultState);
}

// The pointer refers into the states vector, so it holds only until that vector is changed.
const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    int index = StateIndex(name);
    return index < 0 ? nullptr : &states[static_cast<std::size_t>(index)];
}

// With duplicate names the earliest state wins, so a later one cannot be reached by name.
int AnimatorController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const Parameter& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// A defaultState that matches no state also gives -1, so a caller must test the result even when
// states exist.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return StateIndex(defaultState);
}

namespace {

// Triggers can only be tested as set, floats have no equality tests, and ints take all four
// comparisons.
bool ModeSuits(AnimatorController::ConditionMode mode, AnimatorController::ParameterKind kind) {
    using Kind = AnimatorController::ParameterKind;
    using Mode = AnimatorController::ConditionMode;
    switch (kind) {
    case Kind::Trigger: return mode == Mode::If;
    case Kind::Bool: return mode == Mode::If || mode == Mode::IfNot;
    case Kind::Float: return mode == Mode::Greater || mode == Mode::Less;
    case Kind::Int: return mode != Mode::If && mode != Mode::IfNot;
    }
    return false;
}

} // namespace

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        problems.push_back("default state \"" + defaultState + "\" does not exist");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Compares only with earlier entries, so each clashing pair is reported once: a name used
        // three times gives three messages.
        for (std::size_t k = 0; k < i; ++k) {
            if (parameters[k].name == parameters[i].name)
                problems.push_back("parameter \"" + parameters[i].name + "\" is declared twice");
        }
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            if (states[k].name == states[i].name) problems.push_back("state \"" + states[i].name + "\" is declared twice");
        }
        for (const Tween& tween : states[i].tweens) {
            // The strict comparison lets equal times pass: 0, 1, 1 is in order, 0, 2, 1 is not.
            if (!std::is_sorted(tween.keys.begin(), tween.keys.end(),
                                [](const Key& a, const Key& b) { return a.time < b.time; }))
                problems.push_back("state \"" + states[i].name + "\": tween keys are not in time order");
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t = transitions[i];
        const std::string where = "transitions[" + std::to_string(i) + "]: ";
        // "Any" is a reserved source, so it is not looked up as a state; the target has no such
        // exception.
        if (t.from != "Any" && StateIndex(t.from) < 0) problems.push_back(where + "no state \"" + t.from + "\"");
        if (StateIndex(t.to) < 0) problems.push_back(where + "no state \"" + t.to + "\"");
        for (const Condition& c : t.conditions) {
            const Parameter* p = FindParameter(c.parameter);
            if (!p) problems.push_back(where + "no parameter \"" + c.parameter + "\"");
            else if (!ModeSuits(c.mode, p->kind))
                problems.push_back(where + "the condition does not suit parameter \"" + c.parameter + "\"");
        }
    }
    return problems;
}

} // namespace quillmere::platform
