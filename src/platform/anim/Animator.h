#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/anim/AnimCallbackList.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SpriteRendererTarget.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillmere::platform {

class GameObject;
class IAnimatedSprite;

/// Plays an AnimatorController on its object: parameters by name, the
/// current state, its sprite frames and tweens, and the transitions between
/// states.
///
/// Every frame (Update), with dt = frame time x speed (game time, so a pause
/// stops it; real time with unscaledTime):
///   1. the state's clock advances by dt x the state's speed; crossing the
///      state's end fires onStateEnd (once for a state that does not loop,
///      at every wrap for one that loops);
///   2. the first transition whose conditions hold is taken ("Any"
///      transitions first, then the state's own, each in file order); the
///      triggers it tests are consumed; the new state starts at time 0;
///   3. the state's tracks are applied to their targets.
/// While dt is 0 (speed 0, or the game paused) nothing moves and no
/// transition is taken: a trigger set then waits for the clock.
///
/// A trigger stays set until a transition consumes it or ResetTrigger.
/// Unknown parameter or state names are logged once each and ignored.
/// Targets that are missing (no child at the path, no renderer, headless)
/// are skipped silently.
class Animator : public Component {
public:
    RecordRef<AnimatorController> controller;
    /// Playback speed; 0 freezes.
    float speed = 1.0f;
    /// Runs on real time, for menus and overlays that play while paused.
    bool unscaledTime = false;

    /// Runs with the state's name when a state reaches its end (see above).
    AnimCallbackList<const std::string&> onStateEnd;

    static void Describe(FieldSet<Animator>& f);

    Animator() = default;
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    /// Uses another controller (code-built or looked up): parameters take
    /// their defaults and the default state starts.
    void SetController(const AnimatorController* controller);
    const AnimatorController* controllerRecord() const { return controller_; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    /// Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const;

    /// Jumps to a state at once (its start, or normalizedTime of its length)
    /// and shows it, even while frozen. Unknown names are logged once.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    /// Name of the current state; empty without a controller or states.
    const std::string& currentState() const;
    /// Seconds since the current state began (state clock, not wrapped).
    float stateTime() const { return stateTime_; }
    /// stateTime / the state's duration (grows past 1 while looping).
    float normalizedTime() const;

    /// Runs one step of dt seconds of animator time (already x speed); Update
    /// calls it with the frame's time.
    void Step(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct ParamValue {
        AnimatorController::ParameterKind kind;
        float value = 0.0f; ///< bools and triggers 0 or 1, ints stored exactly in range
    };
    /// A track's target, found by path once per state entry.
    struct TargetCache {
        std::string path;
        Handle<GameObject> object;
        bool searched = false;
    };

    void Bind();
    void EnterState(int index, float time);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorController::Transition& t, const std::vector<const ParamValue*>& params) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void ApplyTracks();
    float LocalTime() const;

    ParamValue* Param(const std::string& name, AnimatorController::ParameterKind kind, const char* op);
    const ParamValue* Param(const std::string& name, AnimatorController::ParameterKind kind, const char* op) const;
    void ReportOnce(const std::string& key, const std::string& message) const;

    GameObject* Target(const std::string& path);
    IAnimatedSprite* SpriteTarget(GameObject& object);
    IAnimatedSprite* FindSpriteTarget(GameObject& object);
    const std::vector<const ParamValue*>& ConditionParams(std::size_t transition);

    const AnimatorController* controller_ = nullptr;
    std::unordered_map<std::string, ParamValue> params_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    bool endReported_ = false;   ///< onStateEnd ran for this entry (states that do not loop)
    std::uint64_t entries_ = 0;  ///< counts state entries, to notice a handler's Play
    bool bound_ = false;
    bool enabledOnce_ = false;
    std::vector<TargetCache> targets_;
    std::vector<std::unique_ptr<SpriteRendererTarget>> adapters_;
    /// The sprite found on an object, kept while its components stay the
    /// same (the search asks every component whether it shows a sprite).
    struct SpriteCache {
        Handle<GameObject> object;
        std::uint32_t componentsVersion = 0;
        IAnimatedSprite* sprite = nullptr;
    };
    std::vector<SpriteCache> sprites_;
    /// For each transition of the controller, its conditions' parameters
    /// (null: missing), found once per Bind: params_ keeps its entries in
    /// place until the next Bind clears it.
    std::vector<std::vector<const ParamValue*>> conditionParams_;
    mutable std::set<std::string> reported_;
};

} // namespace quillmere::platform
