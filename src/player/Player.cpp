/*
 * Turns input events into movement, interactions, mirror and light, and carries a run from its
 * first frame to the end screen. Callbacks wired in Awake store the direction or start an action;
 * the physics step then applies the stored direction. Insanity flows through AddInsane into Die,
 * which shares runEnded_ with Escape, so that whichever comes first starts PrepareEndscreen.
 * Knockback, mirror and speech are sequences that set a flag, wait and clear it. Knockback, mirror
 * and hiding share freeze, so the first two release it only when the player is not hiding.
 */
#include "player/Player.h"

#include "platform/DigestWriter.h"
#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Application.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Image.h"
#include "player/Consts.h"
#include "player/Dread.h"
#include "player/Effect.h"
#include "player/Flashlight.h"
#include "player/Interaction.h"
#include "player/InteractionDetector.h"
#include "player/Inventory.h"
#include "progress/AchivmentManager.h"
#include "progress/Data.h"
#include "progress/Economy.h"
#include "progress/PerkManager.h"
#include "shell/AudioManager.h"
#include "shell/CameraEffects.h"
#include "shell/PanelManager.h"
#include "shell/RumbleCues.h"
#include "shell/Settings.h"
#include "shell/VisualEffects.h"
#include "world/Addons.h"
#include "world/Cutscener.h"
#include "world/Room.h"
#include "world/Map.h"
#include "world/MapManager.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillmere {

namespace {

/// Float to int32, truncating toward zero; values past the range saturate
/// instead of being undefined.
std::int32_t TruncateToInt(float value) {
    // NaN fails both range tests below, so it has to be answered before the cast.
    if (std::isnan(value)) return 0;
    // 2147483648 is 2^31, which a float holds exactly, while the largest int32 would round up to
    // it. Testing with >= therefore catches every float too big for the cast.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A stats list shorter than expected reads as 0 instead of out of bounds, so PrepareEndscreen can
// ask for entries 0 to 2 whatever the list holds.
std::int32_t StatAt(const std::vector<std::int32_t>& stats, std::size_t index) {
    return index < stats.size() ? stats[index] : 0;
}

} // namespace

Player* Player::Instance() { return Single::Get(); }

// Run state such as freeze, timeSpend and closestInteract is not registered here and starts from
// its initializers in the class.
void Player::Describe(platform::FieldSet<Player>& f) {
    f.Add("body", &Player::body).Add("currentRoom", &Player::currentRoom).Add("insane", &Player::insane);
    f.Add("maxInsane", &Player::maxInsane).Add("insaneMultiplayer", &Player::insaneMultiplayer);
    f.Add("speed", &Player::speed).Add("lowSpeedBorder", &Player::lowSpeedBorder);
    f.Add("actButton", &Player::actButton).Add("imagePrefab", &Player::imagePrefab);
    f.Add("maxEffects", &Player::maxEffects).Add("effectIconsGrup", &Player::effectIconsGrup);
    f.Add("effectIcons", &Player::effectIcons).Add("animator", &Player::animator);
    f.Add("bodyCenter", &Player::bodyCenter).Add("belly", &Player::belly);
    f.Add("interactionDistance", &Player::interactionDistance).Add("infoText", &Player::infoText);
    f.Add("deathScreen", &Player::deathScreen).Add("deathScreenText", &Player::deathScreenText);
    f.Add("winColor", &Player::winColor).Add("deathTo", &Player::deathTo);
    f.Add("statText1", &Player::statText1).Add("statText2", &Player::statText2).Add("statText3", &Player::statText3);
    f.Add("tipText", &Player::tipText).Add("shadowSaltGainedText", &Player::shadowSaltGainedText);
    f.Add("totalTimeText", &Player::totalTimeText);
    f.Add("goSleepButton", &Player::goSleepButton).Add("amnesiaButton", &Player::amnesiaButton);
    f.Add("stats", &Player::stats);
    f.Add("mirrorCooldown", &Player::mirrorCooldown).Add("mirrorDuration", &Player::mirrorDuration);
    f.Add("speakingTime", &Player::speakingTime).Add("speakText", &Player::speakText);
    f.Add("entityIsNear", &Player::entityIsNear);
    f.Add("mirrorSound", &Player::mirrorSound).Add("appear", &Player::appear);
    f.Add("dieSound", &Player::dieSound).Add("walkSound", &Player::walkSound);
    f.Add("saltCircle", &Player::saltCircle).Add("flashlight", &Player::flashlight);
    f.Add("detector", &Player::detector).Add("persecutorBindingEffect", &Player::persecutorBindingEffect);
    f.Add("shadowSaltModifier", &Player::shadowSaltModifier);
}

// Life ---------------------------------------------------------------------------------------------------

void Player::Awake() {
    Single::Claim(*this);
    // Must exist before WireActions, which uses it without a null test.
    inputMaster = std::make_shared<InputMaster>();
    WireActions();
    // The pointer arrives in the canvas's logical pixels whatever the window's
    // size, so the middle of the screen is measured in the same units.
    screenCenter = platform::Graphics::kLogicalWidth / 2;
}

void Player::WireActions() {
    InputMaster::PlayerActions actions = inputMaster->Player();
    actions.Movement().performed += [this](const platform::InputCallbackContext& ctx) {
        Movement(ctx.ReadValue<glm::vec2>());
    };
    // Movement is stored per event and reused by each physics step, so releasing the stick or keys
    // has to store zero; without this handler the player would walk on in the last direction.
    actions.Movement().canceled += [this](const platform::InputCallbackContext&) { Movement(glm::vec2(0.0f)); };
    actions.Interact().performed += [this](const platform::InputCallbackContext&) { Interact(); };
    actions.Inventory().performed += [this](const platform::InputCallbackContext&) { InventoryActive(); };
    actions.Pause().performed += [](const platform::InputCallbackContext&) { Settings::GamePause(); };
    // While the game is paused the Mirror and Flashlight buttons belong to the
    // open menu (South and Space press its focused button, East goes back):
    // they must not raise the mirror or switch the light behind it.
    // Likewise while a hand of the Persecutor's bind shows: the press taps it.
    actions.Mirror().performed += [this](const platform::InputCallbackContext&) {
        // A scene may have no director; then only the pause holds the mirror back.
        const Entities* director = Entities::Instance();
        if (!Settings::Pause && !(director && director->HandShowing())) StartMirror();
    };
    actions.Flashlight().performed += [this](const platform::InputCallbackContext&) {
        if (Settings::Pause) return;
        if (Flashlight* light = flashlight.get()) {
            light->SwichFlashlight();
            // A pad has no pointer, so its press hands aiming to the walking
            // direction; the keyboard's F leaves the mouse aiming the light.
            const platform::DeviceKind device = platform::InputSystem::Instance().lastUsedDevice();
            if (device != platform::DeviceKind::Keyboard && device != platform::DeviceKind::Mouse) {
                // UpdateFacing reads this flag too: once it is set, the body turns with movement.x
                // and no longer with the pointer.
                light->mobileRotationSystem = true;
            }
        }
    };
}

void Player::OnEnable() {
    if (inputMaster) inputMaster->Enable();
}

void Player::OnDisable() {
    if (inputMaster) inputMaster->Disable();
}

void Player::Start() { StartSequence(FirstFrame()); }

platform::Sequence Player::FirstFrame() {
    rb = gameObject().GetComponent<platform::Rigidbody2D>();
    panelManager = PanelManager::Instance();
    inventory = Inventory::Instance();
    SetActive(actButton, false);
    currentlySpeaking = false;
    canMirror = true;
    // With no level in play the run counts as an ordinary one, which matters to Hide and to the
    // rewards in PrepareEndscreen.
    const Level* level = Map::LevelInPlay();
    tutorial = level && level->isTutorial;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(appear.asset);
    // Update adds to timeSpend from here until PrepareEndscreen clears the flag.
    countTime = true;
    // The perks come after this wait, so the references and flags set above are in place by then.
    co_await platform::Wait(0.01f);
    if (PerkManager* perks = PerkManager::Instance()) perks->GoPerks();
}

void Player::Update() {
    if (countTime) timeSpend += platform::Time::deltaTime();
}

void Player::FixedUpdate() {
    // The velocity is rewritten on each physics step, so a push from outside lasts only while
    // freeze is set. With speed 3 and movement (1, 0) the body gets (3, 0).
    if (!freeze && rb) rb->SetVelocity(glm::vec2(speed * movement.x, speed * movement.y));
    UpdateFacing();
}

// Movement -------------------------------------------------------------------------------------------------

void Player::Movement(glm::vec2 direction) {
    movement = direction;
    // Compares the squared length, which spares a square root: a vector of length 0.001 gives 1e-6
    // and counts as moving, while one shorter than about 0.00001 counts as standing still.
    isMoving = glm::dot(direction, direction) >= 1e-10f;
    if (platform::Animator* anim = animator.get()) anim->SetBool("moving", isMoving);
    // This runs once per input event, not per step. While a direction is held, the selection is
    // refreshed through UpdateInteractions instead.
    FindInteract();
}

void Player::UpdateFacing() {
    platform::GameObject* center = bodyCenter.get();
    if (!center) return;
    const Flashlight* light = flashlight.get();
    // Negative means left, positive right. With the light on and aimed by the pointer, it is the
    // pointer's offset from the middle of the screen: a pointer at 300 with a centre of 400 gives
    // -100, so the body faces left even while walking right.
    float side = 0.0f;
    if (light && light->flashLightOn && !light->mobileRotationSystem) {
        side = platform::InputSystem::Instance().PointerPosition().x - static_cast<float>(screenCenter);
    } else {
        side = movement.x;
    }
    // Exactly 0 matches neither branch, so a player who stops keeps the last facing.
    if (side < 0.0f) center->transform().localScale = glm::vec3(-2.0f, 2.0f, 0.0f);
    else if (side > 0.0f) center->transform().localScale = glm::vec3(2.0f, 2.0f, 0.0f);
}

void Player::SetFreeze(bool value) {
    freeze = value;
    // Looks the body up itself, so a call made before FirstFrame has fetched it still stops the
    // player.
    if (!rb) rb = gameObject().GetComponent<platform::Rigidbody2D>();
    if (rb) rb->SetVelocity(glm::vec2(0.0f));
}

void Player::Knock(float strenght, platform::Transform& sender, float stunTime) {
    const glm::vec3 own = transform().position();
    const glm::vec3 from = sender.position();
    RumbleCues::Knockback();
    // The difference is not normalized, so the push grows with the distance: strength 5 with the
    // player at (3, 0) and the sender at (1, 0) gives an impulse of (10, 0). It is measured now,
    // so the sender need not outlive the sequence.
    StartSequence(KnockbackScript(strenght, glm::vec2(own.x - from.x, own.y - from.y), stunTime));
}

platform::Sequence Player::KnockbackScript(float power, glm::vec2 diff, float time) {
    // The freeze has to come before the impulse. SetFreeze zeroes the velocity and would wipe out
    // the push if called after it, and without the freeze the next FixedUpdate would overwrite the
    // push with the walking velocity.
    SetFreeze(true);
    lockInteracting = true;
    if (rb) rb->AddForce(glm::vec2(power * diff.x, power * diff.y), platform::ForceMode2D::Impulse);
    if (platform::Animator* anim = animator.get()) anim->SetBool("grounded", true);
    co_await platform::Wait(time);
    if (platform::Animator* anim = animator.get()) anim->SetBool("grounded", false);
    lockInteracting = false;
    // A hiding player stays frozen when the stun ends; leaving the hiding place through Hide
    // releases the freeze.
    if (!IsHiding) SetFreeze(false);
}

bool Player::CheckSpeed() {
    const bool slow = speed < lowSpeedBorder;
    if (platform::SpriteRenderer* renderer = belly.get()) renderer->flipY = slow;
    return slow;
}

void Player::InventoryActive() {
    if (Inventory* inv = Inventory::Instance()) inv->ResetInventoryText();
    PanelManager* panels = PanelManager::Instance();
    if (!panels) return;
    panels->SwitchPanel(0);
    // The pause follows the state the panel has after the switch, so opening it stops the clock
    // and closing it starts the clock again.
    Settings::GamePause(panels->PanelActive(0), false);
}

// AddInsane does not ask this. Of these four states CanGainInsane looks at IsProtected alone, so
// code that wants the mirror, hiding or a door passage to ward something off has to test this
// itself.
bool Player::IsAnyProtectOn() const { return mirrorActive || IsHiding || IsProtected || IsBeetweenRooms; }

// Insanity -------------------------------------------------------------------------------------------------

bool Player::CanGainInsane() const {
    // The director's enabled state is the one switch that makes the player
    // safe (tutorial, the Host's defeat, the end of the run). The run's own
    // end counts too, for scenes played without a director.
    const Entities* director = Entities::Instance();
    return !((director && !director->enabled()) || IsProtected || runEnded_);
}

void Player::AddInsane(int amount, DeathType type) {
    if (!CanGainInsane()) return;
    // Recorded before the death test, because Die builds its title and tip from deathTo. A gain
    // that truncates to 0 still replaces the cause.
    deathTo = type;
    // The fraction is dropped toward zero: a multiplier of 1.5 and an amount of 3 give 4.5, so 4
    // is added, and a multiplier of 0.5 with an amount of 1 adds nothing.
    const std::int32_t gain = TruncateToInt(insaneMultiplayer * static_cast<float>(amount));
    insane += gain;
    // This total follows the gains made here and is not lowered by ReduceInsane or RevarseInsane,
    // so the end screen can report more than maxInsane.
    if (!stats.empty()) stats[0] += gain;
    // A monster's or a hazard's hit is felt on a gamepad; the slow rise of
    // the dark is not.
    if (gain > 0 && type != DeathType::Darkness) RumbleCues::Hit();
    // One gain can jump past the maximum, hence >= and not equality.
    if (insane >= maxInsane) Die();
}

void Player::ReduceInsane(int amount) { insane = std::max(0, insane - amount); }

// With a maximum of 100, 30 becomes 70 and 90 becomes 10. The statistics in stats are left alone.
void Player::RevarseInsane() { insane = maxInsane - insane; }

void Player::AddInsaneWithAnim(int time, int insaneAmount, DeathType ty) {
    StartSequence(GainingInsaneAnimation(time, insaneAmount, ty));
}

platform::Sequence Player::GainingInsaneAnimation(int time, int totalInsane, DeathType deathType) {
    // No slices at all for a time of 0 or less (this also keeps INT_MIN / -1
    // from trapping).
    const int slice = time > 0 ? totalInsane / time : 0;
    for (int i = 0; i < time; ++i) {
        // Each slice passes the conditions of AddInsane on its own. Standing in a salt circle
        // skips the slices due in that time, and they are not made up later.
        AddInsane(slice, deathType);
        co_await platform::Wait(1.0f);
    }
}

std::string Player::GetDeathByText(DeathType type) {
    switch (type) {
    case DeathType::Darkness: return "Darkness";
    case DeathType::HappyFace: return "Happy face";
    case DeathType::Pope: return "Pope";
    case DeathType::Persecutor: return "Persecutor";
    case DeathType::JumpingGhosts: return "Jumping ghosts";
    case DeathType::Hunter: return "Hunter";
    case DeathType::Watcher: return "Watcher";
    case DeathType::Mimic: return "Mimic";
    case DeathType::Michael: return "Michael";
    case DeathType::Host: return "Host";
    case DeathType::Stupidity: return "Stupidity";
    }
    return "";
}

std::string Player::GetTipText(DeathType type) {
    switch (type) {
    case DeathType::Darkness: return Consts::DEATHBY_DARK;
    case DeathType::HappyFace: return Consts::DEATHBY_HAPPYFACE;
    case DeathType::Pope: return Consts::DEATHBY_POPE;
    case DeathType::Persecutor: return Consts::DEATHBY_PERSECUTOR;
    case DeathType::JumpingGhosts: return Consts::DEATHBY_GHOSTS;
    case DeathType::Hunter: return Consts::DEATHBY_HUNTER;
    case DeathType::Watcher: return Consts::DEATHBY_WATCHER;
    case DeathType::Mimic: return Consts::DEATHBY_MIMIC;
    case DeathType::Michael: return Consts::DEATHBY_MICHAEL;
    case DeathType::Host: return Consts::DEATHBY_HOST;
    case DeathType::Stupidity: return Consts::DEATHBY_STUPIDITY;
    }
    // A value without a case gets this general tip, whereas GetDeathByText gives it an empty name.
    return Consts::DEATHBY_DEFALUT;
}

std::string Player::FormatTime(float seconds) {
    // A negative or NaN time fails the comparison and is shown as 00:00; fractions of a second are
    // dropped.
    const long long whole = seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    // 3725 seconds make 62 whole minutes, of which 62 % 60 = 2 are shown, and 5 seconds are left:
    // "02:05".
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

// The end of the run ------------------------------------------------------------------------------------------

void Player::Die() {
    // A run ends once: one death, one counter, one credit, one end screen.
    // A kill area reached after the end would otherwise count it all again.
    if (runEnded_) {
        platform::Log::Info("Die ignored: the run has already ended");
        return;
    }
    // Set before the steps below, so a further Die or Escape they might cause is ignored. From
    // here on CanGainInsane is false as well.
    BeginEndOfRun();
    if (platform::Animator* anim = animator.get()) anim->SetTrigger("die");
    Dread::DeathMoment(deathTo);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(dieSound.asset);
    Data::AddToIntPrefs(Data::kPlayerDeathsKey, 1);
    std::string title = "You died to: " + GetDeathByText(deathTo);
    StartSequence(PrepareEndscreen(std::move(title), GetTipText(deathTo), false, 1.0f));
}

void Player::Escape(EscapeCutscene type) {
    if (runEnded_) {
        platform::Log::Info("Escape ignored: the run has already ended");
        return;
    }
    BeginEndOfRun();
    if (Cutscener* cutscener = Cutscener::Instance()) cutscener->Escape(type);
    // Done before the end sequence is started, so the IsLastLevel test in there comes after this
    // step.
    if (MapManager* maps = MapManager::Instance()) maps->AddIndex();
    Data::AddToIntPrefs(Data::kPlayerEscapesKey, 1);
    StartSequence(PrepareEndscreen("Escaped.. for now...", "Bravo you.", true, 1.5f));
}

void Player::BeginEndOfRun() { runEnded_ = true; }

// The strings are taken by value because the sequence still needs the title after its wait, when
// the caller has long returned.
platform::Sequence Player::PrepareEndscreen(std::string title, std::string tip, bool win, float delay) {
    countTime = false;
    if (inputMaster) inputMaster->Disable();
    // A run can end with the inventory open (a candy that kills, E at an
    // escape): that panel stopped the clock, and with the input now off
    // nothing could start it again, so the end screen would wait for ever.
    if (Settings::Pause) Settings::GamePause(false, false);
    if (rb) rb->SetVelocity(glm::vec2(0.0f));
    if (CameraEffects* camera = CameraEffects::Instance()) camera->Shake(2.0f, 3.0f, 4.0f);

    const std::int32_t gained = StatAt(stats, 0), coffee = StatAt(stats, 1), looted = StatAt(stats, 2);
    Data::AddToIntPrefs(Data::kTotalGainedInsaneKey, gained);
    Data::AddToIntPrefs(Data::kTotalDrakCoffeKey, coffee);
    Data::AddToIntPrefs(Data::kTotalLootedCabinetsKey, looted);

    const std::string line1 = fmt::format("{}% of gained insane", Addons::ToPercents(gained));
    const std::string line2 = fmt::format("{}ml drank coffe", coffee);
    const std::string line3 = fmt::format("{} looted cabinets", looted);
    const std::string time = FormatTime(timeSpend);
    SetText(statText1, line1);
    SetText(statText2, line2);
    SetText(statText3, line3);
    SetText(tipText, tip);
    SetText(totalTimeText, time);

    int salt = Economy::CalculateOnStats(gained, coffee, looted);
    MapManager* maps = MapManager::Instance();
    // This being true implies that maps and its currentMode are not null, which is why the win
    // branch below uses both without testing again.
    const bool oneRunMode = maps && maps->isMode && maps->currentMode && maps->currentMode->OneRun;
    // In one-run mode a death offers goSleepButton and hides amnesiaButton. A win outside the
    // tutorial hides amnesiaButton on the last level and goSleepButton on an earlier one. In other
    // modes both buttons stay as they were.
    if (!win && oneRunMode) {
        SetActive(goSleepButton, true);
        SetActive(amnesiaButton, false);
    }
    if (win && !tutorial) {
        // A base of 5 and a modifier of 1 give 5 + 1 + 2 = 8. A death or a tutorial win keeps the
        // base alone. The same number is credited below and shown on the end screen.
        salt = salt + shadowSaltModifier + 2;
        if (platform::GameObject* screen = deathScreen.get()) {
            if (auto* image = screen->GetComponent<platform::Image>()) image->color = winColor;
        }
        if (oneRunMode) {
            if (maps->IsLastLevel()) {
                SetActive(amnesiaButton, false);
                if (AchivmentManager* achievements = AchivmentManager::Instance()) {
                    achievements->GrantAchivment("truestory");
                    // Granted on top of the first achievement, so finishing the last level in hard
                    // mode gives both.
                    if (maps->currentMode->HardMode) achievements->GrantAchivment("hell");
                }
            } else {
                SetActive(goSleepButton, false);
            }
        }
    }
    if (Economy* economy = Economy::Instance()) economy->AddSalt(salt);
    if (Entities* director = Entities::Instance()) {
        director->WorkDone();
        director->SetEnabled(false);
    }
    // Comes before the save below, as does the salt credit, so that what they record is in place
    // when the data is written.
    if (Inventory* inv = Inventory::Instance()) inv->DoSave();
    // The run's results are known: they are saved now, not at the next scene
    // change, so quitting from the end screen loses nothing.
    if (Economy::Instance()) {
        Data::Save();
        platform::PrefsStore::Instance().Flush();
    }

    std::string oneLineTip = tip;
    // Line breaks are replaced in a copy, which keeps the log entry on one line and leaves the tip
    // on the screen as it was.
    std::replace(oneLineTip.begin(), oneLineTip.end(), '\n', ' ');
    platform::Log::Info(fmt::format("End of run: {} | {} | {}, {}, {} | {}", title, oneLineTip, line1, line2, line3, time));

    // Only the display waits, 1 second after a death and 1.5 after an escape; the results have
    // been counted by now.
    co_await platform::Wait(delay);
    SetActive(deathScreen, true);
    SetText(deathScreenText, title);
    SetText(shadowSaltGainedText, fmt::format("+{}x", salt));
}

// Timed effects ---------------------------------------------------------------------------------------------

void Player::AddEffect(float duration, EffectType effectIndex) {
    auto effect = std::make_shared<Effect>(duration, effectIndex);
    StartSequence(StartEffect(effect));
    // The cast keeps the comparison signed; against an unsigned size a negative maxEffects would
    // become a huge limit. An effect ended early still has its StartEffect sequence waiting, which
    // calls End again later, so End has to tolerate a second call.
    if (static_cast<long long>(activeEffects.size()) > maxEffects && !activeEffects.empty()) activeEffects.front()->End();
}

// The sequence owns the effect through its shared pointer until End has run. activeEffects holds
// plain pointers, so letting go earlier would leave dangling entries for UpdateEffectIcons to
// read.
platform::Sequence Player::StartEffect(std::shared_ptr<Effect> effect) {
    effect->Start();
    co_await platform::Wait(effect->Duration());
    effect->End();
}

void Player::UpdateEffectIcons() {
    platform::GameObject* row = effectIconsGrup.get();
    if (!row) return;
    platform::Engine& engine = platform::Engine::Current();
    for (const auto& child : row->children()) {
        // Removal is deferred, so a child destroyed by an earlier update in the same frame can
        // still be listed; it must not be destroyed twice.
        if (!child->destroyed()) engine.Destroy(*child);
    }
    const platform::Prototype* prefab = imagePrefab.get();
    if (!prefab) return;
    for (const Effect* effect : activeEffects) {
        platform::GameObject& icon = engine.Instantiate(*prefab, row);
        const auto index = static_cast<std::size_t>(effect->Type());
        // An effect type with no entry in effectIcons keeps the picture of the prefab.
        if (auto* image = icon.GetComponent<platform::Image>(); image && index < effectIcons.size()) {
            image->sprite = effectIcons[index];
        }
    }
}

// Interactions -------------------------------------------------------------------------------------------------

void Player::UpdateInteractions() {
    // Points at the detector's own list, not a copy, so later changes to it are visible to
    // FindInteract at once.
    if (InteractionDetector* area = detector.get()) interactions = &area->interactionsList;
    // What is in reach changed: the selection and its label follow now, not
    // at the next step (a door passage freezes the player, so a selection
    // made in the room left would otherwise still answer E in the next one).
    FindInteract();
}

bool Player::InCurrentRoom(const Interaction& interaction) const {
    // The furniture of the room just left can still overlap the area after a
    // door passage (its leave events are not a promise); it is not in reach.
    const platform::GameObject& object = interaction.gameObject();
    if (!object.activeInHierarchy()) return false;
    // The walk starts at the parent and the nearest Room above decides, even if another one
    // further up has the current index.
    for (const platform::GameObject* at = object.parent(); at; at = at->parent()) {
        if (const Room* room = at->GetComponent<Room>()) return room->Index() == currentRoom;
    }
    return true;
}

void Player::FindInteract() {
    Interaction* found = nullptr;
    if (interactions) {
        const glm::vec3 own = transform().position();
        for (Interaction* candidate : *interactions) {
            if (!candidate || !InCurrentRoom(*candidate)) continue;
            const glm::vec3 at = candidate->transform().position();
            // Depth is left out of the distance, so objects on different layers are measured by x
            // and y alone.
            if (glm::distance(glm::vec2(own), glm::vec2(at)) < interactionDistance) {
                // List order decides: the first candidate in range is taken, however near the
                // later ones are.
                found = candidate;
                break;
            }
        }
    }
    if (!found) {
        SetActive(actButton, false);
        SetText(infoText, "");
        closestInteract = nullptr;
        return;
    }
    closestInteract = found;
    const Settings* settings = Settings::Instance();
    if (settings && settings->showMobileControls) SetActive(actButton, true);
    // A selection that cannot be used now loses its label and button but stays in closestInteract,
    // so a press still goes to it and not to Hide.
    if (found->CanInteract()) {
        SetText(infoText, found->gameObject().name());
    } else {
        SetText(infoText, "");
        SetActive(actButton, false);
    }
}

void Player::Interact() {
    if (closestInteract) {
        if (!lockInteracting) closestInteract->InteractionRespone();
        // The response may have changed what can be used, so the label and button are worked out
        // again. A lock holds back the response but not this refresh.
        FindInteract();
    } else if (IsHiding) {
        Hide();
    }
}

// Mirror, hiding and speech -----------------------------------------------------------------------------------

void Player::StartMirror() {
    if (canMirror && !IsHiding) StartSequence(Mirror());
}

platform::Sequence Player::Mirror() {
    // Stays false through both waits: with a duration of 2 seconds and a cooldown of 10, the
    // mirror can be raised again 12 seconds after this one.
    canMirror = false;
    mirrorActive = true;
    SetFreeze(true);
    if (platform::Animator* anim = animator.get()) anim->SetBool("mirror", true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(mirrorSound.asset);
    if (Entities* director = Entities::Instance()) director->TakeBindingOff();
    co_await platform::Wait(mirrorDuration);
    mirrorActive = false;
    // Hiding may have begun while the mirror was up, and its freeze has to outlast the mirror.
    if (!IsHiding) SetFreeze(false);
    if (platform::Animator* anim = animator.get()) anim->SetBool("mirror", false);
    // Passed as a rate per second: a cooldown of 10 seconds gives 0.1.
    VisualEffects::MirrorCircle(1.0f / mirrorCooldown);
    co_await platform::Wait(mirrorCooldown);
    canMirror = true;
}

void Player::Hide() {
    // Flipped first, so the steps below work with the new state and the same call both enters and
    // leaves hiding.
    IsHiding = !IsHiding;
    SetFreeze(IsHiding);
    SetActive(body, !IsHiding);
    if (platform::Animator* anim = animator.get()) anim->SetBool("moving", IsHiding);
    // In the tutorial the director is left out, so hiding starts no countdown, while the freeze
    // and the vignette still apply.
    Entities* director = tutorial ? nullptr : Entities::Instance();
    if (IsHiding) {
        if (director) director->Michael();
        VisualEffects::Vignette(true);
    } else {
        if (director) director->Michael(true);
        VisualEffects::Vignette(false);
    }
}

void Player::Speak(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    // Relies on Range leaving out its upper bound: three texts must give 0 to 2. The test above
    // rules out an empty range.
    const int r = platform::Random::Range(0, static_cast<int>(texts.size()));
    StartSequence(SpeakScript(texts[static_cast<std::size_t>(r)]));
}

platform::Sequence Player::SpeakScript(std::string value) {
    if (currentlySpeaking) co_return;
    currentlySpeaking = true;
    SetText(speakText, value);
    co_await platform::Wait(2.0f);
    SetText(speakText, "");
    currentlySpeaking = false;
}

void Player::EntityIsNear() {
    if (entityIsNear) AddEffect(15.0f, EffectType::Speed);
}

// Helpers -------------------------------------------------------------------------------------------------------

void Player::SetActive(const platform::ObjectRef& object, bool active) {
    // A reference that resolves to nothing is skipped, as in SetText, so callers need not test for
    // scene objects that are absent.
    if (platform::GameObject* o = object.get()) o->SetActive(active);
}

void Player::SetText(const platform::ComponentRef<platform::Text>& label, const std::string& value) {
    if (platform::Text* t = label.get()) t->text = value;
}

void Player::AddToDigest(platform::DigestWriter& digest) const {
    digest.Add(insane);
    digest.Add(maxInsane);
    digest.Add(static_cast<std::int64_t>(deathTo));
    for (std::int32_t stat : stats) digest.Add(stat);
    digest.Add(shadowSaltModifier);
    // The clock is a sum of frame times, so it goes in rounded, unlike the exact integers above.
    digest.AddRounded(timeSpend);
}

} // namespace quillmere
