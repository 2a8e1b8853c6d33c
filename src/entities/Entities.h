#pragma once

#include "content/Entity.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

class Map;
class Player;
struct Level;

/// The entity director of a run: on a randomised interval it raises its rage,
/// lets the player mutter a line, and once the rage passes maxRage it
/// launches the monster it chose in advance from the level's active ones. It
/// also holds every monster's tuning, templates and clips; the monsters are
/// operations and timed sequences of this component.
///
/// Its enabled state is the player's safety switch: while it is disabled the
/// player gains no insanity (the tutorial, the end of a run, the Host's
/// defeat). One live instance, reached through Instance().
///
/// Hooks: Awake takes the instance; the first frame (Start) runs the start-up
/// sequence (map, player, level, first interval, candidates; hard mode 0.1 s
/// later, after the perks); Update is the tick.
class Entities final : public platform::Component {
public:
    static Entities* Instance();
    /// One per scene (the run scene); the newest instance is the live one.
    using Single = platform::SingleInstance<Entities, platform::InstanceLifetime::OneSceneNewest()>;

    // Schedule ---------------------------------------------------------------------------------
    std::int32_t entitiesFrequency = 4; ///< divisor of every interval after the first
    std::int32_t rageValue = 3;         ///< rage added at each tick
    float minTime = 0.0f;               ///< seconds, lower bound of the base interval
    float maxTime = 0.0f;               ///< seconds, upper bound of the base interval
    std::int32_t maxRage = 10;          ///< a launch needs rage strictly above it
    std::int32_t rage = 0;
    float currentTime = 0.0f; ///< seconds, length of the current interval
    float timer = 0.0f;       ///< seconds of game time gathered in the current interval
    bool hunting = false;     ///< a monster is active; ticks only re-arm meanwhile
    Entity nextEntity = Entity::Persecutor;

    // Per-run switches, copied from the level at start-up ----------------------------------------
    bool _happyFace = true;
    bool _persecutor = true;
    bool _ghosts = true;
    bool _watcher = true;
    bool _michael = true;
    bool _hunter = true;
    bool _mimic = true;
    std::vector<std::int32_t> activeEntities; ///< candidates for nextEntity (Entity values)

    // Happy Face ---------------------------------------------------------------------------------
    bool disableHappyFace = false;
    std::int32_t happyfaceFrequency = 7; ///< loot searches Happy Face lets pass
    std::int32_t happyRageCount = 0;

    // Persecutor ---------------------------------------------------------------------------------
    std::int32_t persecutorInsane = 0;
    platform::TemplateRef persecutorBullet;
    glm::vec4 persecutorPanelColor{0.0f};
    std::vector<platform::ObjectRef> hands; ///< on-screen hands, inactive between binds
    float persecutorJumpscareTime = 0.0f;   ///< seconds of the bind and of the jump scare
    std::int32_t persecutorHandTaps = 0;    ///< taps allowed before the freeing one
    std::int32_t currentTaps = 0;

    // Jumping ghosts -----------------------------------------------------------------------------
    platform::TemplateRef ghostProb;
    float ghostsDelay = 0.0f; ///< seconds between two ghosts of a wave
    std::int32_t ghostsReplays = 0;
    float ghostsRadious = 0.0f; ///< half side of the square the ghosts appear in

    // Watcher ------------------------------------------------------------------------------------
    platform::TemplateRef watcherPrefab;
    bool watcherInNextRoom = false; ///< the Watcher waits for the next door passage

    // Hunter -------------------------------------------------------------------------------------
    platform::TemplateRef hunterPrefab;
    float maxHuntTime = 20.0f; ///< seconds

    // Mimic --------------------------------------------------------------------------------------
    float mimicDelay = 0.0f; ///< seconds the player has to break the bind
    platform::ObjectRef mimicObject;
    bool mimicBind = false;
    platform::Handle<platform::Animator> mimicAnimator; ///< taken from mimicObject at start-up

    // Michael ------------------------------------------------------------------------------------
    float michaelAttackTime = 0.0f; ///< seconds of hiding before Michael strikes
    glm::vec4 michaelWarringPanelColor{0.0f};

    // Host ---------------------------------------------------------------------------------------
    platform::TemplateRef hostProb;

    // Clips --------------------------------------------------------------------------------------
    platform::AssetRef<platform::AudioClip> anyEntityAppear;
    platform::AssetRef<platform::AudioClip> happyHa;
    platform::AssetRef<platform::AudioClip> jeszczejak;
    platform::AssetRef<platform::AudioClip> mimicSound;
    platform::AssetRef<platform::AudioClip> michaelJumpscareSound;
    platform::AssetRef<platform::AudioClip> persecutorJumpscareSound;
    platform::AssetRef<platform::AudioClip> persecutorDieSound;

    // Taken at start-up --------------------------------------------------------------------------
    platform::Handle<Map> map;
    platform::Handle<Player> player;
    const Level* lvl = nullptr;

    // Running Michael and Mimic sequences, kept so that they can be stopped.
    platform::SequenceHandle currentMichel;
    platform::SequenceHandle currentMimic;

    static void Describe(platform::FieldSet<Entities>& f);

    /// The run is played in hard mode: set by the start-up's hard-mode step only.
    bool isHardmode() const { return isHardmode_; }

    /// Disables the director (no more ticks) and stops every timed sequence
    /// running on it: a hunt, a ghost wave, a bind, Michael's countdown.
    void WorkDone();
    /// Drops one candidate at a uniform random index; nextEntity stays as it
    /// is, so a dropped monster may still strike once. Nothing on an empty list.
    void RemoveRandomEntity();
    /// rage += rageAmount, unclamped (the pills pass -6).
    void GainRage(std::int32_t rageAmount);

    // Monster entry points -------------------------------------------------------------------------
    /// A loot search: counts towards Happy Face, or strikes at once when instant.
    void HappyFace(bool instant);
    void Pope();
    /// The Persecutor's launch.
    void SpawnPersecutorBullet();
    /// The Persecutor's bind begins (its pursuer touched the player).
    void Persecutor();
    /// One tap on an on-screen hand during the Persecutor's bind.
    void Hand(platform::GameObject& hand);
    /// A hand of the Persecutor's bind is on screen (it holds the keys' press).
    bool HandShowing() const;
    /// The bind: the player frozen and tinted for time seconds, then the jump
    /// scare unless a hand tap freed them.
    platform::Sequence PersecutorHountScript(float time);
    /// The scare after a bind ran out: insanity over whole seconds, then back
    /// to the start room.
    platform::Sequence PersecutorJumpscareScript();
    /// Starts GhostsScript.
    void JumpingGhosts();
    /// One wave of jumping ghosts.
    platform::Sequence GhostsScript();
    /// The Watcher appears in the current room (the door passage calls it).
    void Watcher();
    /// Starts HunterScript.
    void Hunt();
    /// One hunt.
    platform::Sequence HunterScript();
    /// The mirror breaks the Mimic's bind, if one holds.
    void TakeBindingOff();
    /// The Mimic's bind, and its strike when the mirror does not come in time.
    platform::Sequence MimicScript();
    /// Hides the Mimic's shape after its death animation.
    platform::Sequence DisposeMimic();
    /// The player hid: Michael's countdown starts.
    void Michael();
    /// With true, the player left the hiding place: the countdown stops.
    void Michael(bool stop);
    /// The countdown: the tint at two thirds of michaelAttackTime, the picture
    /// at its end, the blow 0.8 s later.
    platform::Sequence MichaelScript();
    /// The boss chest was opened: the Host appears.
    void Host();

    /// A developer's shortcut (the --summon flag, the gallery): runs the entry
    /// point of the monster named ("HappyFace", "Pope", "Persecutor", "Ghosts",
    /// "Watcher", "Hunter", "Mimic", "Michael", "Host") as its usual caller
    /// would. Answers false for a name it does not know.
    bool Summon(const std::string& monster);
    /// The names Summon knows, in the order above.
    static const std::vector<std::string>& SummonNames();

    /// Every line the player may mutter at a tick, by insanity below 500 and from 500 on.
    static const std::vector<std::string>& CalmLines();
    static const std::vector<std::string>& UneasyLines();
    /// The warning line for a monster, or empty when it has none (the Mimic).
    static std::string WarningLine(Entity entity);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void AddToDigest(platform::DigestWriter& digest) const override;

private:
    platform::Sequence StartUp();
    void TakeLevel();
    void BuildCandidates();
    void ApplyHardMode();
    void SetNextEntity();
    void SayLine();
    /// Runs the launch of nextEntity and answers its interval offset in seconds.
    float Launch();
    void Mimic();
    /// A fresh interval: the base draw plus offset, divided by entitiesFrequency.
    void Rearm(float offset);
    void Hold();
    /// Ends the lasting shake a ghost wave left on (the wave was stopped).
    void EndGhostShake();
    /// Shows one hand drawn from all of them and gives it the focus.
    void ShowRandomHand();
    void HideHands();

    bool isHardmode_ = false;
    bool ghostShakeOn_ = false; ///< a ghost wave's lasting shake is on
};

} // namespace quillmere
