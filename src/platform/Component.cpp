/*
 * Runs a component's life and its timed calls. ComponentLife's flags keep Awake to a single run
 * and pair OnEnable with OnDisable, while its Guard logs whatever a hook throws. Sequences are
 * handed to the engine's scheduler with the component as owner; Invoke and InvokeRepeating are
 * such sequences with a name stored beside the handle, so cancelling a name means stopping its
 * sequences. The record holding both lists is made on first use, so readers check it for null
 * first.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>

namespace quillmere::platform {

namespace {

// Takes fn by value so that the coroutine keeps its own copy; a reference would dangle once Invoke
// has returned. With delay 4 and rate 2 the calls fall due at 4, 6, 8 seconds and so on, until the
// sequence is stopped.
Sequence InvokeRoutine(float delay, float rate, bool repeat, std::function<void()> fn) {
    co_await Wait(delay);
    fn();
    while (repeat) {
        co_await Wait(rate);
        fn();
    }
}

} // namespace

// Copies the enabled flag alone. The other members take their defaults, so the copy has no owner,
// token, list slots or sequences of the original.
Component::Component(const Component& other) : enabled_(other.enabled_) {}

Component::~Component() {
    // A hook of a neighbour may have started a sequence on this component
    // while its object was being destroyed; it must not outlive it.
    if (timed_ && !timed_->sequences.empty() && Engine::HasCurrent()) StopAllSequences();
}

Component::Timed& Component::timed() {
    if (!timed_) timed_ = std::make_unique<Timed>();
    return *timed_;
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On a template, an inactive object or a component being destroyed only the flag changes, and
    // no hook runs.
    if (!gameObject_ || gameObject_->isPrototype() || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (enabled) {
        // A component enabled for the first time may not have been awake yet, and Awake has to
        // come before OnEnable.
        if (!awoken_) ComponentLife::Awake(*this);
        ComponentLife::Enable(*this);
    } else {
        ComponentLife::Disable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->isPrototype();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!gameObject_ || gameObject_->isPrototype() || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("A timed sequence cannot start on the inactive object '" +
                   (gameObject_ ? gameObject_->name() : std::string("?")) + "'");
        return {};
    }
    return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    // The caller's handle is emptied on each path, even when its sequence has already ended.
    if (!handle || !timed_) {
        handle = {};
        return;
    }
    for (SequenceState* state : timed_->sequences) {
        if (state->id == handle.id) {
            Engine::Current().sequences().Stop(*state);
            // Stopping edits this list, so the loop must not go on after it.
            break;
        }
    }
    handle = {};
}

void Component::StopAllSequences() {
    if (!timed_ || timed_->sequences.empty()) return;
    SequenceScheduler& scheduler = Engine::Current().sequences();
    // Stopping edits the list; walk a copy.
    std::vector<SequenceState*> running = timed_->sequences;
    for (SequenceState* state : running) scheduler.Stop(*state);
    // A running sequence stays until it suspends; it no longer belongs to us.
    for (SequenceState* state : timed_->sequences) state->owner = nullptr;
    timed_->sequences.clear();
    timed_->invokes.clear();
}

bool Component::IsRunning(SequenceHandle handle) const {
    if (!handle || !timed_) return false;
    return std::any_of(timed_->sequences.begin(), timed_->sequences.end(),
                       [&](const SequenceState* s) { return s->id == handle.id && !s->finished; });
}

void Component::ForgetEndedInvokes() {
    // Names stay behind when their sequence ends, so each new delayed call clears them first;
    // otherwise the list would grow with each Invoke.
    if (timed_) std::erase_if(timed_->invokes, [&](const NamedInvoke& i) { return !IsRunning(i.sequence); });
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    ForgetEndedInvokes();
    SequenceHandle handle = StartSequence(InvokeRoutine(delay, 0.0f, false, std::move(fn)));
    // A refused start gives an empty handle, and then no name is recorded.
    if (handle) timed().invokes.push_back({name, handle});
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    ForgetEndedInvokes();
    SequenceHandle handle = StartSequence(InvokeRoutine(delay, rate, true, std::move(fn)));
    if (handle) timed().invokes.push_back({name, handle});
}

void Component::CancelInvoke(const std::string& name) {
    if (!timed_) return;
    // Several delayed calls may share a name; this stops them all.
    for (auto& invoke : timed_->invokes) {
        if (invoke.name == name) StopSequence(invoke.sequence);
    }
    std::erase_if(timed_->invokes, [&](const NamedInvoke& i) { return i.name == name; });
}

void Component::CancelInvoke() {
    if (!timed_) return;
    for (auto& invoke : timed_->invokes) StopSequence(invoke.sequence);
    timed_->invokes.clear();
}

bool Component::IsInvoking(const std::string& name) const {
    if (!timed_) return false;
    // A name can outlast its call until the next clean-up, so the sequence itself is checked too.
    return std::any_of(timed_->invokes.begin(), timed_->invokes.end(),
                       [&](const NamedInvoke& i) { return i.name == name && IsRunning(i.sequence); });
}

// ---------------------------------------------------------------------------

template <class Fn>
void ComponentLife::Guard(Component& c, const char* hook, Fn&& fn) {
    // A hook that throws is cut short there, but the flags and lists its caller changed beforehand
    // stay changed.
    try {
        fn();
    } catch (const std::exception& error) {
        Log::Error(std::string(hook) + " of a component on '" + c.gameObject().name() + "' failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of a component on '" + c.gameObject().name() + "' failed");
    }
}

void ComponentLife::Awake(Component& c) {
    if (c.awoken_) return;
    // Set before the hook runs, so a nested call returns at once and an Awake that throws is not
    // tried again.
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
}

void ComponentLife::Enable(Component& c) {
    if (c.onEnableCalled_ || !c.enabled_ || c.destroyed_) return;
    // Flag and listing come before the hook because OnEnable may disable its own component: the
    // nested Disable then finds the flag set and takes it off the lists. Listing afterwards would
    // leave a disabled component listed.
    c.onEnableCalled_ = true;
    if (Engine::HasCurrent()) Engine::Current().Listen(c);
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentLife::Disable(Component& c) {
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    if (Engine::HasCurrent()) Engine::Current().Unlisten(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLife::Start(Component& c) {
    c.started_ = true;
    if (Engine::HasCurrent()) Engine::Current().Started(c);
    Guard(c, "Start", [&] { c.Start(); });
}

void ComponentLife::Update(Component& c) {
    Guard(c, "Update", [&] { c.Update(); });
    // The base Update sets this bit, so a class without its own Update leaves that list after one
    // call. The other hook lists are unaffected, as each hook has its own bit.
    if (c.lacks_ & Component::kUpdateHook) Engine::Current().Unlisten(c, Component::kUpdateHook);
}

void ComponentLife::FixedUpdate(Component& c) {
    Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); });
    if (c.lacks_ & Component::kFixedHook) Engine::Current().Unlisten(c, Component::kFixedHook);
}

void ComponentLife::LateUpdate(Component& c) {
    Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
    if (c.lacks_ & Component::kLateHook) Engine::Current().Unlisten(c, Component::kLateHook);
}

void ComponentLife::TriggerEnter(Component& c, Collider2D& other) {
    if (c.destroyed_) return;
    Guard(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
}

void ComponentLife::TriggerExit(Component& c, Collider2D& other) {
    // Unlike an enter, an exit still reaches a destroyed component that was once awake, so it can
    // undo what the enter began.
    if (c.destroyed_ && !c.awoken_) return;
    Guard(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); });
}

void ComponentLife::Destroy(Component& c) {
    // OnDestroy answers Awake: a component that was not awakened has nothing to tear down.
    if (!c.awoken_) return;
    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void ComponentLife::ApplicationQuit(Component& c) {
    if (!c.awoken_) return;
    Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
}

} // namespace quillmere::platform
