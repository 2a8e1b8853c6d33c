#pragma once

#include "content/DeathType.h"
#include "content/EffectType.h"
#include "content/EscapeCutscene.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "player/InputMaster.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::platform {
class Rigidbody2D;
class Transform;
} // namespace quillmere::platform

namespace quillmere {

class Effect;
class Flashlight;
class Interaction;
class InteractionDetector;
class Inventory;
class PanelManager;

/// The player character of the run scene: input, movement and facing,
/// insanity and the end of the run, timed effects, interactions in reach,
/// the mirror, hiding and speech. One live instance, reached through Instance().
///
/// Hooks: Awake builds the action set and wires its callbacks; the first frame
/// (Start) takes the body, the managers and the tutorial flag, plays the
/// arrival sound, starts the run clock and applies the perks 0.01 s later;
/// Update counts the run time; FixedUpdate drives the velocity and the facing.
class Player final : public platform::Component {
public:
    static Player* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<Player, platform::InstanceLifetime::OneSceneNewest()>;

    // Input and movement --------------------------------------------------------
    std::shared_ptr<InputMaster> inputMaster; ///< made in Awake; each live player has its own
    platform::ObjectRef body;                 ///< the visible body; inactive while hiding
    std::int32_t currentRoom = 0;             ///< room index k, set by house generation
    float speed = 0.0f;                       ///< world units per second at full input
    float lowSpeedBorder = 0.0f;              ///< below this speed the belly sprite is flipped
    platform::Rigidbody2D* rb = nullptr;      ///< own body, taken on the first frame
    glm::vec2 movement{0.0f};
    bool isMoving = false;
    bool freeze = false; ///< the physics step leaves the velocity alone
    platform::ComponentRef<platform::Animator> animator;
    platform::ObjectRef bodyCenter; ///< scaled (-2, 2) or (2, 2) to face left or right
    platform::ComponentRef<platform::SpriteRenderer> belly;
    PanelManager* panelManager = nullptr; ///< taken on the first frame
    Inventory* inventory = nullptr;       ///< taken on the first frame
    std::int32_t screenCenter = 0;        ///< half the screen width in the pointer's logical pixels, taken once in Awake
    bool tutorial = false;                ///< the level is the tutorial, read on the first frame

    // Insanity and the end of the run ------------------------------------------------
    std::int32_t insane = 0;
    std::int32_t maxInsane = 0;
    float insaneMultiplayer = 1.0f; ///< factor on every insanity gain
    DeathType deathTo = DeathType::Darkness;
    std::vector<std::int32_t> stats; ///< [0] insanity gained, [1] coffee ml, [2] furniture looted
    float timeSpend = 0.0f;          ///< seconds of game time in the run
    bool countTime = false;
    std::int32_t shadowSaltModifier = 0;
    platform::ObjectRef deathScreen;
    platform::ComponentRef<platform::Text> deathScreenText;
    glm::vec4 winColor{1.0f};
    platform::ComponentRef<platform::Text> statText1;
    platform::ComponentRef<platform::Text> statText2;
    platform::ComponentRef<platform::Text> statText3;
    platform::ComponentRef<platform::Text> tipText;
    platform::ComponentRef<platform::Text> shadowSaltGainedText;
    platform::ComponentRef<platform::Text> totalTimeText;
    platform::ObjectRef goSleepButton;
    platform::ObjectRef amnesiaButton;

    // Timed effects ----------------------------------------------------------------------
    platform::TemplateRef imagePrefab; ///< one effect icon (an object with an Image)
    std::int32_t maxEffects = 0;
    platform::ObjectRef effectIconsGrup; ///< parent of the icons; its layout places them
    std::vector<platform::AssetRef<platform::Sprite>> effectIcons; ///< by EffectType value
    std::deque<Effect*> activeEffects; ///< in force, oldest first (owned by their sequences)

    // Interactions --------------------------------------------------------------------------
    platform::ObjectRef actButton; ///< the on-screen act button
    float interactionDistance = 0.0f;
    Interaction* closestInteract = nullptr;
    platform::ComponentRef<platform::Text> infoText;
    /// The interactions in the trigger area: none until the first trigger
    /// event, then the detector's own list.
    std::vector<Interaction*>* interactions = nullptr;
    bool lockInteracting = false;
    platform::ComponentRef<InteractionDetector> detector;

    // Mirror, hiding and speech -----------------------------------------------------------------
    bool mirrorActive = false;
    float mirrorCooldown = 0.0f; ///< seconds
    float mirrorDuration = 0.0f; ///< seconds
    bool canMirror = true;
    float speakingTime = 0.0f;
    platform::ComponentRef<platform::Text> speakText;
    bool currentlySpeaking = false;
    bool entityIsNear = false; ///< a perk: each arriving entity grants a speed effect
    bool IsHiding = false;
    bool IsProtected = false;      ///< standing in a salt circle
    bool IsBeetweenRooms = false;  ///< a door passage is under way

    // Other references ----------------------------------------------------------------------------
    platform::AssetRef<platform::AudioClip> mirrorSound;
    platform::AssetRef<platform::AudioClip> appear;
    platform::AssetRef<platform::AudioClip> dieSound;
    platform::AssetRef<platform::AudioClip> walkSound; ///< carried for the walking animation
    platform::TemplateRef saltCircle;
    platform::ComponentRef<Flashlight> flashlight;
    platform::ObjectRef persecutorBindingEffect;

    static void Describe(platform::FieldSet<Player>& f);

    // Movement ------------------------------------------------------------------------------------------
    /// freeze = value, and the velocity is zeroed either way.
    void SetFreeze(bool value);
    /// Pushes the player away from sender by strenght x (own position - sender's)
    /// as an impulse, stunned (frozen, interactions locked) for stunTime seconds.
    void Knock(float strenght, platform::Transform& sender, float stunTime);
    /// speed < lowSpeedBorder, also written to the belly's vertical flip.
    bool CheckSpeed();
    glm::vec2 GetMovement() const { return movement; }
    /// Toggles the inventory panel; the game clock stops while it is open.
    void InventoryActive();
    bool IsAnyProtectOn() const;

    // Insanity and the end of the run --------------------------------------------------------------
    /// Raises insanity by insaneMultiplayer x amount (truncated) and records the
    /// cause; nothing at all while the director is disabled, in a salt circle
    /// or once the run has ended. Reaching maxInsane kills.
    void AddInsane(int amount, DeathType type);
    /// AddInsane would count now: the director is on, no salt circle, the run goes on.
    bool CanGainInsane() const;
    /// insane - amount, never below 0; no multiplier, no conditions.
    void ReduceInsane(int amount);
    /// insane = maxInsane - insane, with no death test.
    void RevarseInsane();
    /// Adds insane / time at once and then after each second, time slices in all.
    void AddInsaneWithAnim(int time, int insane, DeathType ty);
    /// Ends the run by death. Only the first end of a run counts: a second
    /// Die (or a Die after an escape) is ignored.
    void Die();
    /// Ends the run by an escape; ignored once the run has ended.
    void Escape(EscapeCutscene type);
    /// True from the first Die or Escape on.
    bool runEnded() const { return runEnded_; }

    /// "Darkness", "Happy face", ... for the title; empty for an unknown cause.
    static std::string GetDeathByText(DeathType type);
    static std::string GetTipText(DeathType type);
    /// A time span as "mm:ss": minutes and seconds components, hours dropped.
    static std::string FormatTime(float seconds);

    // Timed effects --------------------------------------------------------------------------------------
    /// Starts an effect for duration seconds; past maxEffects the oldest ends at once.
    void AddEffect(float duration, EffectType effectIndex);
    void UpdateEffectIcons();

    // Interactions -----------------------------------------------------------------------------------------
    /// The interact action and the act button: runs the selected interaction,
    /// or leaves the hiding place when nothing is selected.
    void Interact();
    void UpdateInteractions();
    void LockInteracting(bool state) { lockInteracting = state; }

    // Mirror, hiding and speech ----------------------------------------------------------------------------
    /// Raises the mirror unless it is cooling down or the player hides.
    void StartMirror();
    /// Toggles hiding: frozen, body hidden, the vignette, Michael's countdown.
    void Hide();
    /// Shows one of the lines, chosen at random, for 2 s; dropped while another shows.
    void Speak(const std::vector<std::string>& texts);
    /// With the perk, a 15-second speed effect.
    void EntityIsNear();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void AddToDigest(platform::DigestWriter& digest) const override;
    void FixedUpdate() override;

private:
    void WireActions();
    void Movement(glm::vec2 direction);
    void FindInteract();
    /// The interaction is active and in the room the player stands in (or in no room).
    bool InCurrentRoom(const Interaction& interaction) const;
    void UpdateFacing();
    void SetActive(const platform::ObjectRef& object, bool active);
    void SetText(const platform::ComponentRef<platform::Text>& label, const std::string& value);
    void BeginEndOfRun();

    platform::Sequence FirstFrame();
    platform::Sequence KnockbackScript(float power, glm::vec2 diff, float time);
    platform::Sequence GainingInsaneAnimation(int time, int totalInsane, DeathType deathType);
    platform::Sequence PrepareEndscreen(std::string title, std::string tip, bool win, float delay);
    platform::Sequence StartEffect(std::shared_ptr<Effect> effect);
    platform::Sequence Mirror();
    platform::Sequence SpeakScript(std::string value);

    bool runEnded_ = false;
};

} // namespace quillmere
