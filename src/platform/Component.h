#pragma once

#include "platform/Handle.h"
#include "platform/ObjectPool.h"
#include "platform/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::platform {

class Collider2D;
class DigestWriter;
class Engine;
class GameObject;
class Transform;

/// Base of every behaviour attached to a game object.
///
/// Life of a component (all on the main thread):
/// - Awake: once, when its object is first active in the hierarchy (at once
///   when it is created active).
/// - OnEnable / OnDisable: whenever it becomes active-and-enabled or stops being so.
/// - Start: once, before its first Update, and only while active and enabled
///   (an object created inactive starts the frame after it is first activated).
/// - FixedUpdate: every physics step (0.02 s of game time); Update and
///   LateUpdate: every frame.
/// - OnTriggerEnter2D / OnTriggerExit2D: a collider entered or left one of the
///   trigger areas of this object (or of a child collider of its rigid body).
/// - OnDestroy: when the object (or the component) is destroyed, at the end of
///   the frame, if it was ever awake.
/// - OnApplicationQuit: once, when the application is about to end (the
///   window closed, a quit asked for, SIGTERM or SIGINT, the last of a fixed
///   number of frames), before anything is torn down; to every awake
///   component that is not destroyed, active or not.
/// Deactivating the object ends all of the component's timed sequences and
/// delayed calls for good.
///
/// Components are copied when a template is instantiated, so derived classes
/// must be copyable; the copy starts a fresh life (no sequences, not awake).
///
/// The engine lists a component for FixedUpdate, Update and LateUpdate only
/// while it is enabled, and only for the hooks its class overrides: the base
/// hooks below tell the engine they were not overridden the first time they
/// run. An override therefore never calls Component's own FixedUpdate,
/// Update or LateUpdate.
class Component {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    QUILLMERE_POOLED_ALLOCATION

    GameObject& gameObject() const { return *gameObject_; }
    /// Adds the state this component keeps that play changes (a charge, a
    /// count, a list) to the scene's digest; nothing by default.
    virtual void AddToDigest(DigestWriter& digest) const {}
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    /// True from the moment its destruction runs, just before its OnDestroy.
    bool isDestroyed() const { return destroyed_; }

    /// A weak handle that answers null once this component is destroyed.
    template <class Self = Component>
    Handle<Self> handle() {
        // Most components of a copied template are never asked for a handle:
        // their token is made when the first one is.
        if (!token_) token_ = MakeLifeToken();
        return Handle<Self>(static_cast<Self*>(this), token_);
    }

    /// Starts a timed sequence owned by this component; it runs at once up to
    /// its first wait. Refused (logged, handle empty) while the object is inactive.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();
    bool IsRunning(SequenceHandle handle) const;

    /// Calls fn after delay seconds of game time, under a name for CancelInvoke.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    /// Calls fn after delay seconds, then every rate seconds.
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { lacks_ |= kUpdateHook; }
    virtual void FixedUpdate() { lacks_ |= kFixedHook; }
    virtual void LateUpdate() { lacks_ |= kLateHook; }
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SequenceScheduler;
    friend class ComponentLife;
    friend class HookList;

    /// The engine's per-hook lists (bits of listed_ and lacks_).
    static constexpr std::uint8_t kStartHook = 1;
    static constexpr std::uint8_t kFixedHook = 2;
    static constexpr std::uint8_t kUpdateHook = 4;
    static constexpr std::uint8_t kLateHook = 8;

    struct NamedInvoke {
        std::string name;
        SequenceHandle sequence;
    };

    /// The timed sequences and delayed calls of a component that has
    /// started any: most never do, so they are kept apart, made on first use.
    struct Timed {
        std::vector<SequenceState*> sequences;
        std::vector<NamedInvoke> invokes;
    };
    Timed& timed();

    /// Drops the names of delayed calls that have run their course.
    void ForgetEndedInvokes();

    GameObject* gameObject_ = nullptr;
    LifeToken token_; ///< made with the first handle
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false; ///< OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;      ///< destruction runs or is done
    std::size_t engineSlot_ = static_cast<std::size_t>(-1); ///< index in the engine's list
    std::uint64_t serial_ = 0;  ///< registration order, for the engine's hook lists
    std::uint8_t listed_ = 0;   ///< the hook lists this component is in
    std::uint8_t lacks_ = 0;    ///< hooks its class does not override (found out on first call)
    std::uint32_t hookSlots_[4] = {}; ///< its index in each hook list, while that holds
    std::unique_ptr<Timed> timed_; ///< made with the first sequence
};

/// Calls a component's hooks for the engine, catching what a handler throws:
/// a failing handler is logged and the game goes on.
class ComponentLife final {
public:
    static void Awake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Start(Component& c);
    static void Update(Component& c);
    static void FixedUpdate(Component& c);
    static void LateUpdate(Component& c);
    static void TriggerEnter(Component& c, Collider2D& other);
    static void TriggerExit(Component& c, Collider2D& other);
    static void Destroy(Component& c);
    static void ApplicationQuit(Component& c);

private:
    template <class Fn>
    static void Guard(Component& c, const char* hook, Fn&& fn);
};

} // namespace quillmere::platform
