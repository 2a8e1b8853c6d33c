#include "entities/Entities.h"

#include "platform/DigestWriter.h"
#include "content/Level.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/Randomizer.h"


namespace quillmere {

namespace {

/// A tick whose base interval is held back (a hunt, a door passage, the
/// player hiding) comes back after this many seconds.
constexpr float kHoldSeconds = 5.0f;
/// From this insanity on the player's lines turn uneasy.
constexpr std::int32_t kUneasyInsane = 500;

} // namespace

Entities* Entities::Instance() { return Single::Get(); }

void Entities::Describe(platform::FieldSet<Entities>& f) {
    f.Add("entitiesFrequency", &Entities::entitiesFrequency)
        .Add("rageValue", &Entities::rageValue)
        .Add("minTime", &Entities::minTime)
        .Add("maxTime", &Entities::maxTime)
        .Add("maxRage", &Entities::maxRage)
        .Add("disableHappyFace", &Entities::disableHappyFace)
        .Add("happyfaceFrequency", &Entities::happyfaceFrequency)
        .Add("persecutorInsane", &Entities::persecutorInsane)
        .Add("persecutorBullet", &Entities::persecutorBullet)
        .Add("persecutorPanelColor", &Entities::persecutorPanelColor)
        .Add("hands", &Entities::hands)
        .Add("persecutorJumpscareTime", &Entities::persecutorJumpscareTime)
        .Add("persecutorHandTaps", &Entities::persecutorHandTaps)
        .Add("ghostProb", &Entities::ghostProb)
        .Add("ghostsDelay", &Entities::ghostsDelay)
        .Add("ghostsReplays", &Entities::ghostsReplays)
        .Add("ghostsRadious", &Entities::ghostsRadious)
        .Add("watcherPrefab", &Entities::watcherPrefab)
        .Add("hunterPrefab", &Entities::hunterPrefab)
        .Add("maxHuntTime", &Entities::maxHuntTime)
        .Add("mimicDelay", &Entities::mimicDelay)
        .Add("mimicObject", &Entities::mimicObject)
        .Add("michaelAttackTime", &Entities::michaelAttackTime)
        .Add("michaelWarringPanelColor", &Entities::michaelWarringPanelColor)
        .Add("hostProb", &Entities::hostProb)
        .Add("anyEntityAppear", &Entities::anyEntityAppear)
        .Add("happyHa", &Entities::happyHa)
        .Add("jeszczejak", &Entities::jeszczejak)
        .Add("mimicSound", &Entities::mimicSound)
        .Add("michaelJumpscareSound", &Entities::michaelJumpscareSound)
        .Add("persecutorJumpscareSound", &Entities::persecutorJumpscareSound)
        .Add("persecutorDieSound", &Entities::persecutorDieSound);
}

void Entities::Awake() { Single::Claim(*this); }

void Entities::Start() { StartSequence(StartUp()); }

// Start-up ------------------------------------------------------------------------------------------

platform::Sequence Entities::StartUp() {
    if (Map* house = Map::Instance()) map = house->handle<Map>();
    if (Player* p = Player::Instance()) player = p->handle<Player>();
    TakeLevel();
    // The first interval is a raw draw: the run opens with a longer calm.
    currentTime = platform::Random::Range(minTime, maxTime);
    if (platform::GameObject* visual = mimicObject.get()) {
        if (auto* animator = visual->GetComponent<platform::Animator>()) {
            mimicAnimator = animator->handle<platform::Animator>();
        }
    }
    rage = 0;
    // The tutorial is safe: no ticks, and no insanity for the player. The
    // rest of the start-up still runs.
    if (lvl && lvl->isTutorial) SetEnabled(false);
    if (lvl) {
        _happyFace = lvl->HappyFace;
        _persecutor = lvl->Persecutor;
        _ghosts = lvl->Ghosts;
        _hunter = lvl->Hunter;
        _watcher = lvl->Watcher;
        _michael = lvl->Michael;
        _mimic = lvl->Mimic;
    }
    BuildCandidates();
    SetNextEntity();

    // The perks apply 0.01 s after the scene starts; hard mode must act on
    // their results, so it waits until after them.
    co_await platform::Wait(0.1f);
    if (MapManager* manager = MapManager::Instance(); manager && manager->ApplyMode()) ApplyHardMode();
}

void Entities::TakeLevel() {
    // The monsters of the house the player is actually in.
    lvl = Map::LevelInPlay();
    if (!lvl) platform::Log::Warning("The entity director found no level: every monster stays switched on");
}

void Entities::BuildCandidates() {
    activeEntities.clear();
    auto add = [this](bool on, Entity entity) {
        if (on) activeEntities.push_back(static_cast<std::int32_t>(entity));
    };
    add(_persecutor, Entity::Persecutor);
    add(_ghosts, Entity::JumpingGhosts);
    add(_watcher, Entity::Watcher);
    add(_hunter, Entity::Hunter);
    add(_mimic, Entity::Mimic);
}

void Entities::ApplyHardMode() {
    isHardmode_ = true;
    happyfaceFrequency -= 2;
    entitiesFrequency += 1;
    rageValue += 1;
    michaelAttackTime *= 0.5f;
    mimicDelay *= 0.5f;
    ghostsReplays += ghostsReplays / 3;
    persecutorHandTaps *= 2;
}

void Entities::SetNextEntity() { nextEntity = static_cast<Entity>(Randomizer::GetRandomElement(activeEntities)); }

// The tick ------------------------------------------------------------------------------------------------

void Entities::Update() {
    timer += platform::Time::deltaTime();
    if (!(timer > currentTime)) return;
    Player* p = player.get();
    if (hunting || (p && p->IsBeetweenRooms)) {
        Hold();
        return;
    }
    rage += rageValue;
    SayLine();
    if (rage <= maxRage) {
        Rearm(0.0f);
        return;
    }
    // Past the threshold, but the player is sheltered: the rage stays, so the
    // launch comes at the first tick after they come out.
    if (p && (p->IsHiding || p->IsProtected)) {
        Hold();
        return;
    }
    const float offset = Launch();
    if (p) p->EntityIsNear();
    rage = 0;
    SetNextEntity();
    Rearm(offset);
}

void Entities::Hold() {
    currentTime = kHoldSeconds;
    timer = 0.0f;
}

void Entities::Rearm(float offset) {
    currentTime = (offset + platform::Random::Range(minTime, maxTime)) / static_cast<float>(entitiesFrequency);
    timer = 0.0f;
}

void Entities::SayLine() {
    Player* p = player.get();
    if (!p) return;
    // Over half the threshold the player senses what is coming: the warning
    // takes the place of the ambient line (spoken after it, it would always
    // be dropped, as a line is already showing).
    if (rage > maxRage / 2 && rage <= maxRage) {
        const std::string warning = WarningLine(nextEntity);
        if (!warning.empty()) {
            p->Speak({warning});
            return;
        }
    }
    p->Speak(p->insane < kUneasyInsane ? CalmLines() : UneasyLines());
}

float Entities::Launch() {
    switch (nextEntity) {
    case Entity::Persecutor:
        SpawnPersecutorBullet();
        return 0.0f;
    case Entity::JumpingGhosts:
        StartSequence(GhostsScript());
        return 0.0f;
    case Entity::Hunter:
        StartSequence(HunterScript());
        return 0.0f;
    case Entity::Watcher:
        watcherInNextRoom = true;
        return 1.0f;
    case Entity::Mimic:
        Mimic();
        return -7.0f;
    }
    return 0.0f;
}

const std::vector<std::string>& Entities::CalmLines() {
    static const std::vector<std::string> lines{"What's this place ?",       "Ohhh... My heead...", "Someone's there ??",
                                                "Hello... ??", "I think I saw something...", "", ""};
    return lines;
}

const std::vector<std::string>& Entities::UneasyLines() {
    static const std::vector<std::string> lines{"I feel watched...", "Something is wrong with this place",
                                                "Did I hear something?", "...", ""};
    return lines;
}

std::string Entities::WarningLine(Entity entity) {
    switch (entity) {
    case Entity::Persecutor: return "Colddd...";
    case Entity::JumpingGhosts: return "Something is incoming";
    case Entity::Hunter: return "I hear running";
    case Entity::Watcher: return "I see a seer";
    case Entity::Mimic: return {};
    }
    return {};
}

// Shared operations ------------------------------------------------------------------------------------

void Entities::WorkDone() {
    SetEnabled(false);
    StopAllSequences();
    // A ghost wave stopped here would leave the camera shaking behind the end screen.
    EndGhostShake();
    // A bind stopped by the end of the run leaves no hand over the end
    // screen to take its buttons' focus.
    HideHands();
}

void Entities::RemoveRandomEntity() {
    // The crucifix may be used after every kind is gone: nothing is left to drop.
    if (activeEntities.empty()) return;
    const int index = platform::Random::Range(0, static_cast<int>(activeEntities.size()));
    activeEntities.erase(activeEntities.begin() + index);
}

void Entities::GainRage(std::int32_t rageAmount) { rage += rageAmount; }

// Developer's shortcut ----------------------------------------------------------------------------------

const std::vector<std::string>& Entities::SummonNames() {
    static const std::vector<std::string> names{"HappyFace", "Pope",   "Persecutor", "Ghosts", "Watcher",
                                                "Hunter",    "Mimic", "Michael",    "Host"};
    return names;
}

bool Entities::Summon(const std::string& monster) {
    platform::Log::Info("Summoned: " + monster);
    if (monster == "HappyFace") HappyFace(true);
    else if (monster == "Pope") Pope();
    else if (monster == "Persecutor") SpawnPersecutorBullet();
    else if (monster == "Ghosts") StartSequence(GhostsScript());
    else if (monster == "Watcher") Watcher();
    else if (monster == "Hunter") StartSequence(HunterScript());
    else if (monster == "Mimic") Mimic();
    else if (monster == "Michael") Michael();
    else if (monster == "Host") Host();
    else return false;
    return true;
}

void Entities::AddToDigest(platform::DigestWriter& digest) const {
    digest.Add(rage);
    digest.Add(maxRage);
    for (std::int32_t entity : activeEntities) digest.Add(entity);
}

} // namespace quillmere
