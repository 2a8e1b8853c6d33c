/*
 * Plays an AnimatorController's states on a game object and the objects its tracks name. Bind
 * copies the parameters and enters the default state; each Update then moves the state's clock,
 * reports its end, tries the transitions and, if none fires, writes sprite frames and tween values
 * for the current time. The parameter setters only store values, which the conditions read at the
 * next step. States are entered through EnterState, whose counter lets Step notice that a handler
 * changed the state meanwhile. Parameters, target objects and sprites are looked up through
 * caches, each with its own rule for going stale.
 */
#include "platform/anim/Animator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/IAnimatedSprite.h"
#include "platform/anim/SpriteRendererTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace quillmere::platform {

using Kind = AnimatorController::ParameterKind;
using Mode = AnimatorController::ConditionMode;

namespace {

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Trigger: return "trigger";
    case Kind::Bool: return "bool";
    case Kind::Float: return "float";
    case Kind::Int: return "int";
    }
    return "?";
}

// Gives a tween's value at time t. Outside the keys the first or last value holds; between two
// keys the values blend linearly: with x = 0 at time 1 and x = 10 at time 3, t = 1.5 gives f =
// 0.25 and x = 2.5. The keys must be in time order and not empty; ApplyTracks skips tweens without
// keys.
AnimatorController::Value Sample(const AnimatorController::Tween& tween, float t) {
    const auto& keys = tween.keys;
    if (t <= keys.front().time || keys.size() == 1) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Of several keys at the same time the loop settles on the last, so two keys at one time make
    // a sudden jump.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    // Step tweens and Active hold the earlier key's value until the next key's time is reached, so
    // an on/off switch gets no fractions in between.
    if (tween.interpolation == AnimatorController::Interpolation::Step ||
        tween.property == AnimatorController::TweenProperty::Active || b.time <= a.time)
        return a.value;
    const float f = (t - a.time) / (b.time - a.time);
    AnimatorController::Value out;
    out.v = a.value.v + (b.value.v - a.value.v) * f;
    // The larger count wins, so a component carried by only one of the two keys is still written.
    out.count = std::max(a.value.count, b.value.count);
    return out;
}

// Writes as many components as the value carries and leaves the others as they were. With
// uniformFromOne a single number sets both x and y but not z, so a lone scale of 2 gives (2, 2,
// old z).
void ApplyVector(glm::vec3& target, const AnimatorController::Value& value, bool uniformFromOne) {
    if (value.count == 1 && uniformFromOne) {
        target.x = target.y = value.v.x;
        return;
    }
    target.x = value.v.x;
    if (value.count >= 2) target.y = value.v.y;
    if (value.count >= 3) target.z = value.v.z;
}

} // namespace

void Animator::Describe(FieldSet<Animator>& f) {
    f.Add("controller", &Animator::controller).Add("speed", &Animator::speed);
    f.Add("unscaledTime", &Animator::unscaledTime);
}

// A copy (a template being instantiated) starts a fresh life: the configured
// fields come along, the playing state and the handlers do not.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed), unscaledTime(other.unscaledTime),
      controller_(other.controller_) {}

Animator::~Animator() = default;

void Animator::Awake() {
    // SetController may already have bound it (and parameters set since).
    if (!bound_) Bind();
}

void Animator::OnEnable() {
    // Coming back after being disabled starts over at the default state;
    // parameters keep their values.
    if (enabledOnce_ && controller_) EnterState(controller_->DefaultStateIndex(), 0.0f);
    // The first enabling skips the restart, so a state already chosen through SetController or
    // Play is not reset by it.
    enabledOnce_ = true;
}

void Animator::Update() {
    const float frame = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With a speed of zero or below Step returns at once, so the clock stands still and no
    // transition is tried either.
    Step(frame * speed);
}

// Keeps the working pointer and the described field in step, then binds afresh: parameter values
// set earlier go back to the new record's defaults.
void Animator::SetController(const AnimatorController* record) {
    controller_ = record;
    controller.record = record;
    Bind();
}

void Animator::Bind() {
    if (!controller_) controller_ = controller.get();
    params_.clear();
    conditionParams_.clear();
    targets_.clear();
    state_ = -1;
    stateTime_ = 0.0f;
    bound_ = controller_ != nullptr;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        float value = p.defaultValue.v.x;
        // All kinds share one float, so defaults are brought into range here: a bool or trigger
        // default of 5 becomes 1, an int default of -2.7 becomes -2.
        if (p.kind == Kind::Bool || p.kind == Kind::Trigger) value = value != 0.0f ? 1.0f : 0.0f;
        if (p.kind == Kind::Int) value = std::trunc(value);
        params_[p.name] = ParamValue{p.kind, value};
    }
    const int start = controller_->DefaultStateIndex();
    if (start < 0 && !controller_->states.empty())
        ReportOnce("state:" + controller_->defaultState, "no state \"" + controller_->defaultState + "\"");
    // A negative index is entered as well. It leaves no state current, and Step and the track code
    // then do nothing.
    EnterState(start, 0.0f);
}

// Parameters -------------------------------------------------------------------

void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    // insert tells whether the key is new, so a problem met at every step is logged once per
    // animator. Binding again does not empty the set.
    if (!reported_.insert(key).second) return;
    Log::Error("Animator on '" + gameObject().name() + "': " + message);
}

Animator::ParamValue* Animator::Param(const std::string& name, Kind kind, const char* op) {
    return const_cast<ParamValue*>(static_cast<const Animator*>(this)->Param(name, kind, op));
}

// Finds a parameter by name and insists on the expected kind. A missing name or another kind is
// reported once and gives null, which the setters ignore and the getters answer with false or 0.
const Animator::ParamValue* Animator::Param(const std::string& name, Kind kind, const char* op) const {
    // An object that has never been active is not awake yet; its parameters
    // still work (an overlay is often triggered in the call that shows it).
    if (!bound_ && controller.get()) const_cast<Animator*>(this)->Bind();
    auto it = params_.find(name);
    if (it == params_.end()) {
        ReportOnce("param:" + name, std::string(op) + ": no parameter \"" + name + "\"");
        return nullptr;
    }
    if (it->second.kind != kind) {
        ReportOnce("kind:" + name, std::string(op) + ": \"" + name + "\" is a " + KindName(it->second.kind) +
                                       " parameter, not a " + KindName(kind));
        return nullptr;
    }
    return &it->second;
}

void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set until ResetTrigger or a fired transition that tests it clears it, so
    // it may be used many steps later.
    if (ParamValue* p = Param(name, Kind::Trigger, "SetTrigger")) p->value = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
    if (ParamValue* p = Param(name, Kind::Trigger, "ResetTrigger")) p->value = 0.0f;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const ParamValue* p = Param(name, Kind::Trigger, "IsTriggerSet");
    return p && p->value != 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (ParamValue* p = Param(name, Kind::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const ParamValue* p = Param(name, Kind::Bool, "GetBool");
    return p && p->value != 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (ParamValue* p = Param(name, Kind::Float, "SetFloat")) p->value = value;
}

float Animator::GetFloat(const std::string& name) const {
    const ParamValue* p = Param(name, Kind::Float, "GetFloat");
    return p ? p->value : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    // Integers are kept in the shared float, which holds whole numbers exactly up to 16,777,216.
    if (ParamValue* p = Param(name, Kind::Int, "SetInteger")) p->value = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
    const ParamValue* p = Param(name, Kind::Int, "GetInteger");
    return p ? static_cast<int>(p->value) : 0;
}

// States -----------------------------------------------------------------------

const std::string& Animator::currentState() const {
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

// The clock is not wrapped or clamped, so the result passes 1: time 3 in a state of length 2 gives
// 1.5, and an exit time of 1.5 falls halfway through a loop's second round. A state without length
// counts as finished, 1.
float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    const float d = controller_->states[static_cast<std::size_t>(state_)].Duration();
    return d > 0.0f ? stateTime_ / d : 1.0f;
}

// The start is a share of the state's duration: 0.25 of a state of length 4 starts at time 1, and
// negative shares start at 0. An unknown name is reported and leaves the current state running.
void Animator::Play(const std::string& stateName, float normalized) {
    const int index = controller_ ? controller_->StateIndex(stateName) : -1;
    if (index < 0) {
        ReportOnce("state:" + stateName, "Play: no state \"" + stateName + "\"");
        return;
    }
    const float d = controller_->states[static_cast<std::size_t>(index)].Duration();
    EnterState(index, std::max(0.0f, normalized) * d);
}

// The counter rises even when the same state is entered again, since that too must stop a Step in
// progress. Applying the tracks here shows the new state at once instead of one step later.
void Animator::EnterState(int index, float time) {
    state_ = index;
    stateTime_ = time;
    endReported_ = false;
    ++entries_;
    // Targets are looked up again for each state: children may have come or gone.
    targets_.clear();
    if (state_ >= 0) ApplyTracks();
}

void Animator::Step(float dt) {
    // Written as a negated comparison so that a NaN step is turned away along with zero and
    // negative ones.
    if (!controller_ || state_ < 0 || !(dt > 0.0f)) return;
    const auto& state = controller_->states[static_cast<std::size_t>(state_)];
    const float before = stateTime_;
    stateTime_ += dt * std::max(0.0f, state.speed);
    const float duration = state.Duration();
    bool ended = false;
    if (state.loop && duration > 0.0f) {
        // A loop ends when its count of whole rounds rises: with length 2, going from 1.9 to 2.1
        // lifts the floor from 0 to 1. A step that spans several rounds still reports one end.
        ended = std::floor(stateTime_ / duration) > std::floor(before / duration);
    } else if (!endReported_ && (duration <= 0.0f || stateTime_ >= duration)) {
        // A state that does not loop, or has no length, ends once per entry; the flag holds back
        // repeats while the clock runs on.
        ended = true;
        endReported_ = true;
    }
    const std::uint64_t entry = entries_;
    if (ended) {
        const std::string name = state.name; // a handler may change the state
        onStateEnd.Invoke(name);
    }
    if (entries_ != entry || state_ < 0) return; // a handler played another state
    // A transition that fires has already applied the new state's tracks through EnterState, so
    // the old state's must not be written over them.
    if (!TryTransitions()) ApplyTracks();
}

// Returns pointers to a transition's parameters in the order of its conditions, null for a missing
// one. A changed number of transitions resets the whole cache, a changed number of conditions only
// that transition's entry. The pointers go into params_, which gains and loses entries only in
// Bind, where this cache is emptied too.
const std::vector<const Animator::ParamValue*>& Animator::ConditionParams(std::size_t transition) {
    // A controller built in code may have grown since the last look.
    const auto& transitions = controller_->transitions;
    if (conditionParams_.size() != transitions.size()) conditionParams_.assign(transitions.size(), {});
    auto& params = conditionParams_[transition];
    const auto& conditions = transitions[transition].conditions;
    if (params.size() != conditions.size()) {
        params.clear();
        for (const auto& c : conditions) {
            auto it = params_.find(c.parameter);
            params.push_back(it == params_.end() ? nullptr : &it->second);
        }
    }
    return params;
}

// The exit time and all conditions must hold together. A transition with neither is taken at the
// first step that reaches it.
bool Animator::ConditionsHold(const AnimatorController::Transition& t, const std::vector<const ParamValue*>& params) const {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const auto& c = t.conditions[i];
        if (!params[i]) {
            ReportOnce("param:" + c.parameter, "a transition tests the missing parameter \"" + c.parameter + "\"");
            return false;
        }
        const float v = params[i]->value;
        bool holds = false;
        switch (c.mode) {
        case Mode::If: holds = v != 0.0f; break;
        case Mode::IfNot: holds = v == 0.0f; break;
        case Mode::Greater: holds = v > c.threshold; break;
        case Mode::Less: holds = v < c.threshold; break;
        case Mode::Equals: holds = v == c.threshold; break;
        case Mode::NotEqual: holds = v != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears only the triggers this transition tests; others stay set for later ones. TryTransitions
// calls it after finding the target state, so a transition to a missing state uses up nothing.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.kind == Kind::Trigger) it->second.value = 0.0f;
    }
}

// The first pass looks only at transitions from "Any", the second at those from the current state,
// so "Any" wins wherever it stands in the list. Within a pass the first transition that holds is
// taken.
bool Animator::TryTransitions() {
    const std::string& current = currentState();
    const AnimatorController::Transition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        const auto& transitions = controller_->transitions;
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const auto& t = transitions[i];
            const bool fromAny = t.from == "Any";
            if (pass == 0 ? !fromAny : (fromAny || t.from != current)) continue;
            // Without this, an "Any" transition on a bool that stays true would restart its own
            // target at every step.
            if (fromAny && t.to == current && !t.canTransitionToSelf) continue;
            if (ConditionsHold(t, ConditionParams(i))) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return false;
    const int target = controller_->StateIndex(chosen->to);
    // No second choice is sought: the current state goes on and its tracks are applied.
    if (target < 0) {
        ReportOnce("state:" + chosen->to, "a transition leads to the missing state \"" + chosen->to + "\"");
        return false;
    }
    ConsumeTriggers(*chosen);
    EnterState(target, 0.0f);
    return true;
}

// Tracks -----------------------------------------------------------------------

float Animator::LocalTime() const {
    const auto& state = controller_->states[static_cast<std::size_t>(state_)];
    const float d = state.Duration();
    // The running clock becomes a position inside the state. With length 2, time 5 becomes 1 in a
    // loop and 2 otherwise; a state without length keeps the raw time.
    if (d <= 0.0f) return stateTime_;
    if (state.loop) return std::fmod(stateTime_, d);
    return std::min(stateTime_, d);
}

// An empty path or "." means the animator's own object. Misses are cached as empty handles, so an
// absent child is not searched for again until EnterState or Bind clears the list.
GameObject* Animator::Target(const std::string& path) {
    if (path.empty() || path == ".") return &gameObject();
    for (TargetCache& cache : targets_) {
        if (cache.path == path) return cache.object.get();
    }
    GameObject* found = gameObject().FindPath(path);
    targets_.push_back({path, found ? found->handle() : Handle<GameObject>(), true});
    return found;
}

// Unlike the target list, this cache outlives state changes. It holds plain pointers to components
// or adapters, so a changed componentsVersion makes the search run again before the pointer is
// used.
IAnimatedSprite* Animator::SpriteTarget(GameObject& object) {
    for (SpriteCache& cache : sprites_) {
        if (cache.object.get() != &object) continue;
        if (cache.componentsVersion != object.componentsVersion()) {
            cache.sprite = FindSpriteTarget(object);
            cache.componentsVersion = object.componentsVersion();
        }
        return cache.sprite;
    }
    // Objects that are gone leave the cache as new ones come.
    std::erase_if(sprites_, [](const SpriteCache& cache) { return !cache.object.get(); });
    IAnimatedSprite* sprite = FindSpriteTarget(object);
    sprites_.push_back({object.handle(), object.componentsVersion(), sprite});
    return sprite;
}

// A component that is itself an IAnimatedSprite comes before the SpriteRenderer, which needs an
// adapter; an existing adapter for the same renderer is used again.
IAnimatedSprite* Animator::FindSpriteTarget(GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* target = dynamic_cast<IAnimatedSprite*>(component.get())) return target;
    }
    SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
    if (!renderer) return nullptr;
    for (const auto& adapter : adapters_) {
        if (adapter->renderer() == renderer) return adapter.get();
    }
    // Adapters of renderers that are gone are dropped as new ones come.
    std::erase_if(adapters_, [](const auto& a) { return a->renderer() == nullptr; });
    // Each adapter is allocated on its own, so its address, which sprites_ keeps, stays the same
    // when this list grows or shrinks around it.
    adapters_.push_back(std::make_unique<SpriteRendererTarget>(*renderer));
    return adapters_.back().get();
}

void Animator::ApplyTracks() {
    // Prototypes keep their own values: playback writes nothing to them, even when Bind or Play
    // runs on one.
    if (gameObject().isPrototype()) return;
    const auto& state = controller_->states[static_cast<std::size_t>(state_)];
    const float t = LocalTime();
    for (const auto& track : state.sprites) {
        if (track.frames.empty()) continue;
        GameObject* object = Target(track.target);
        IAnimatedSprite* sprite = object ? SpriteTarget(*object) : nullptr;
        if (!sprite) continue;
        const std::size_t count = track.frames.size();
        std::size_t frame = 0;
        if (track.fps > 0.0f) {
            // At 12 fps, time 0.5 gives index 6; a track of 4 frames then stays on its last, 3.
            // Without a positive fps the first frame is shown throughout.
            const double index = std::floor(static_cast<double>(t) * track.fps);
            frame = index <= 0.0 ? 0 : std::min(count - 1, static_cast<std::size_t>(index));
        }
        sprite->SetSprite(track.frames[frame].asset);
    }
    for (const auto& tween : state.tweens) {
        if (tween.keys.empty()) continue;
        GameObject* object = Target(tween.target);
        if (!object) continue;
        const AnimatorController::Value value = Sample(tween, t);
        Transform& tr = object->transform();
        switch (tween.property) {
        case AnimatorController::TweenProperty::LocalPosition: ApplyVector(tr.localPosition, value, false); break;
        case AnimatorController::TweenProperty::LocalScale: ApplyVector(tr.localScale, value, true); break;
        case AnimatorController::TweenProperty::LocalRotation: tr.localRotation = value.v.x; break;
        case AnimatorController::TweenProperty::Color:
            if (IAnimatedSprite* sprite = SpriteTarget(*object)) sprite->SetColor(value.v);
            break;
        case AnimatorController::TweenProperty::Active: {
            const bool active = value.v.x >= 0.5f;
            // Values from 0.5 up mean active. SetActive is called only on a change, not at every
            // step.
            if (object->activeSelf() != active) object->SetActive(active);
            break;
        }
        }
    }
}

} // namespace quillmere::platform
