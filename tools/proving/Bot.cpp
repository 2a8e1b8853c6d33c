/*
 * Plays the game without a display through its input controls and checks it after every frame.
 * Play goes from the menu into a run and back until enough runs are counted; PlayRun repeats Act,
 * which walks, uses things, changes rooms or opens panels. The methods all advance the game
 * through Frame, whose CheckInvariants tests the state and also records the end of a run in ended_
 * and pay_, which the loops above it read. BeginRun must reset that state for each run. A broken
 * rule throws out of whatever is going on, and Play turns it into the report's failure text.
 */
#include "tools/proving/Bot.h"

#include "tools/proving/Steering.h"

#include "content/DeathType.h"
#include "entities/Hunter.h"
#include "entities/Rune.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneDigest.h"
#include "platform/content/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "player/Flashlight.h"
#include "player/Interaction.h"
#include "player/Player.h"
#include "content/InteractionType.h"
#include "progress/Data.h"
#include "progress/Economy.h"
#include "progress/GameData.h"
#include "shell/Settings.h"
#include "world/Map.h"
#include "world/Room.h"

#include <SDL.h>

#include <cmath>
#include <fstream>

namespace quillmere::proving {

using platform::GameObject;

namespace {

// Compared with the engine's active scene index, so these must follow any change in the order of
// the scenes.
constexpr int kMenuScene = 0;
constexpr int kRunScene = 1;

// Resident memory of this process in kilobytes. The offset 6 skips "VmRSS:", and atol passes over
// the blanks and stops at the unit. Where the file or the line is absent the result is 0.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Counts the object itself and everything below it. Inactive objects count too, so hidden ones
// that pile up are noticed.
std::size_t CountObjects(const GameObject& object) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < object.childCount(); ++i) count += CountObjects(object.child(i));
    return count;
}

std::size_t CountObjects(const platform::Scene& scene) {
    std::size_t count = 0;
    for (const auto& root : scene.roots()) count += CountObjects(*root);
    return count;
}

// Siblings of the same name share one path, so the value is how many objects stand there: three
// children called Icon under /Menu give /Menu/Icon the count 3.
void CountPaths(const GameObject& object, const std::string& parent, std::map<std::string, int>& paths) {
    const std::string path = parent + "/" + object.name();
    ++paths[path];
    for (std::size_t i = 0; i < object.childCount(); ++i) CountPaths(object.child(i), path, paths);
}

std::map<std::string, int> CountPaths(platform::Engine& engine) {
    std::map<std::string, int> paths;
    for (const auto& root : engine.activeScene().roots()) CountPaths(*root, "", paths);
    // The prefix keeps persistent objects apart from objects of the active scene that have the
    // same names.
    for (const auto& root : engine.persistentScene().roots()) CountPaths(*root, "(kept)", paths);
    return paths;
}

// Searches depth first and returns the first match; the starting object itself is not tested. A
// skipped child hides its whole subtree from the search.
GameObject* FindBelow(GameObject& object, const std::string& name, bool activeOnly) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.child(i);
        if (child.destroyed() || (activeOnly && !child.activeInHierarchy())) continue;
        if (child.name() == name) return &child;
        if (GameObject* found = FindBelow(child, name, activeOnly)) return found;
    }
    return nullptr;
}

template <class T>
bool AnyInScene(platform::Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (root->GetComponentInChildren<T>()) return true;
    }
    return false;
}

std::string DeathName(DeathType type) {
    for (const auto& [name, value] : platform::EnumNames<DeathType>::values) {
        if (value == type) return name;
    }
    return "unknown";
}

} // namespace

// The order counts: Play steps through this list by index and wraps at its end. The strings are
// also the names of the menu's buttons, which StartRun looks up.
const std::vector<std::string>& Bot::Choices() {
    static const std::vector<std::string> choices = {"Choice_tutorial", "Choice_cottage", "Choice_manor",
                                                     "Choice_cellar",   "Choice_tower",   "Choice_nightmare",
                                                     "Choice_random",   "Choice_story"};
    return choices;
}

// One seed feeds both the game and the bot's own draws, so a change in the number or order of
// random_ calls changes everything the bot does afterwards.
Bot::Bot(Options options)
    : options_(options), game_(options.seed, options.prefs, options.recording), random_(options.seed) {}

Bot::~Bot() = default;

// Covers the active scene only; persistent objects do not enter the digest.
std::string Bot::Digest() {
    return platform::SceneDigest::ToHex(platform::SceneDigest::Compute(game_.engine().activeScene()));
}

// Frames and checks -------------------------------------------------------------

void Bot::Frame() {
    game_.Frame();
    ++report_.frames;
    // Checked after every single frame, so a failure names the frame in which the rule was first
    // seen broken.
    CheckInvariants();
}

void Bot::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

// The condition is tested before each frame and once more after the last, so a limit of 0 still
// tests it once and runs no frame.
bool Bot::WaitUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// Does not return: callers rely on the throw and use the values they have just tested without a
// further check. Play catches it.
void Bot::Fail(const std::string& what) {
    throw Failed{"frame " + std::to_string(game_.frames()) + ", run " + std::to_string(report_.runs) + ": " + what};
}

// Salt is checked in every scene, the rest only in a run with a player. Besides checking, this
// keeps the books of the run: the end screen, the pay, ended_ and the rooms visited.
void Bot::CheckInvariants() {
    if (Economy* economy = Economy::Instance(); economy && economy->shadowSalt < 0)
        Fail("negative salt " + std::to_string(economy->shadowSalt));
    if (game_.engine().activeSceneIndex() != kRunScene) return;
    Player* player = Player::Instance();
    if (!player) return;
    if (Flashlight* light = player->flashlight.get(); light && light->battery < 0)
        Fail("negative battery " + std::to_string(light->battery));
    // The last gain may carry insanity past the maximum: that gain ends the run.
    if (player->insane < 0 || (player->maxInsane > 0 && player->insane > player->maxInsane && !player->runEnded()))
        Fail("insanity " + std::to_string(player->insane) + " outside 0.." + std::to_string(player->maxInsane));
    GameObject* screen = player->deathScreen.get();
    const bool shown = screen && screen->activeInHierarchy();
    // Only the change from hidden to shown counts, so a screen that stays up for many frames is
    // booked once. The counter goes back to 0 in BeginRun alone.
    if (shown && !endScreenShown_) {
        if (++endScreensThisRun_ > 1) Fail("a second end screen in one run");
        // The title is written as the screen comes up.
        const bool died = player->deathScreenText && player->deathScreenText->text.rfind("You died", 0) == 0;
        pay_.escaped = !died;
        // Time runs from BeginRun to the frame in which the end screen appears. The salt is not
        // known here; PlayRun fills it in later.
        pay_.seconds = static_cast<double>(game_.frames() - runStartFrame_) * HeadlessGame::kFrame;
        pay_.insanityGained = player->stats.size() > 0 ? player->stats[0] : 0;
        pay_.coffee = player->stats.size() > 1 ? player->stats[1] : 0;
        pay_.looted = player->stats.size() > 2 ? player->stats[2] : 0;
        if (died) {
            ++report_.deaths;
            ++report_.deathsByCause[DeathName(player->deathTo)];
        } else {
            ++report_.escapes;
        }
    }
    endScreenShown_ = shown;
    // Once set, this stays set until BeginRun, even if the player object is replaced meanwhile.
    // The walking and acting loops stop on it.
    if (player->runEnded()) ended_ = true;
    Map* map = Map::Instance();
    Room* room = map ? map->CurrentRoom() : nullptr;
    if (!room) return;
    roomsThisRun_.insert(player->currentRoom);
    // In a door passage the player is rightly between two rooms, so the position test is left out
    // there.
    if (player->IsBeetweenRooms || map->offset <= 0.0f) return;
    const glm::vec2 d = PlayerAt() - glm::vec2(room->gameObject().transform().position());
    // A room reaches half the offset from its centre on each axis: with an offset of 10, a player
    // 5.2 to the right fails and one at 4.9 passes.
    const float half = map->offset * 0.5f;
    if (std::abs(d.x) > half || std::abs(d.y) > half)
        Fail("the player stands outside room " + std::to_string(player->currentRoom) + " (" + std::to_string(d.x) +
             ", " + std::to_string(d.y) + " from its centre) and in no door passage");
}

// Input --------------------------------------------------------------------------

void Bot::Key(const std::string& key, bool down) {
    // A key not seen before starts as up. Only changes are passed on, so a walking loop may call
    // this every frame with the same state.
    bool& held = held_[key];
    if (held == down) return;
    held = down;
    game_.Set("Keyboard/" + key, down ? 1.0f : 0.0f);
}

// Lets go of the keys pressed through Key. Controls set directly, as Tap and Click do, are not in
// held_.
void Bot::ReleaseAll() {
    for (auto& [key, held] : held_) {
        if (held) game_.Set("Keyboard/" + key, 0.0f);
        held = false;
    }
}

// Takes six frames, three down and three up, so the game sees both the press and the release. It
// bypasses held_: tapping a key that Key holds would leave held_ saying down while the control is
// up.
void Bot::Tap(const std::string& control) {
    game_.Set(control, 1.0f);
    Wait(3);
    game_.Set(control, 0.0f);
    Wait(3);
}

// True means that the mouse was pressed on the centre of the control, not that the control did
// anything; callers who need the effect must look for it.
bool Bot::Click(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    auto* rect = control->GetComponent<platform::UiRect>();
    if (!rect || !rect->canvas()) return false;
    rect->canvas()->RebuildLayout(); // where the layouts put it this frame
    const SDL_FRect box = rect->canvas()->CanvasToLogical(rect->ScreenRect());
    game_.SetVector("Mouse/position", {box.x + box.w * 0.5f, box.y + box.h * 0.5f});
    // One frame with the pointer in place before the button goes down.
    Frame();
    game_.Set("Mouse/leftButton", 1.0f);
    Wait(2);
    game_.Set("Mouse/leftButton", 0.0f);
    Wait(2);
    return true;
}

// Looks through the active scene only, root by root, and returns the first match; persistent
// objects are not found.
GameObject* Bot::FindNamed(const std::string& name, bool activeOnly) {
    for (const auto& root : game_.engine().activeScene().roots()) {
        if (root->destroyed() || (activeOnly && !root->activeInHierarchy())) continue;
        if (root->name() == name) return root.get();
        if (GameObject* found = FindBelow(*root, name, activeOnly)) return found;
    }
    return nullptr;
}

bool Bot::Shown(const std::string& name) { return FindNamed(name) != nullptr; }

// Needs a live player: the instance is used without a test.
glm::vec2 Bot::PlayerAt() { return glm::vec2(Player::Instance()->transform().position()); }

// The menu -------------------------------------------------------------------------

// The intro plays over the menu at the first visit of a process; the bot
// watches it, as the binary replaying its recording will.
bool Bot::InMenu() {
    // The intro is looked for even when inactive, so the menu counts as reached only when that
    // object is destroyed or gone.
    return game_.engine().activeSceneIndex() == kMenuScene && FindNamed("Home") && !FindNamed("Intro", false);
}

bool Bot::ArriveInMenu() {
    // At most 3600 frames, a minute at 60 frames per second. The 30 frames after it let the menu
    // settle before memory and objects are measured.
    if (!WaitUntil([this] { return InMenu(); }, 60 * 60)) return false;
    Wait(30);
    report_.menuRssKb.push_back(ResidentKb());
    report_.menuObjects.push_back(CountObjects(game_.engine().activeScene()) +
                                  CountObjects(game_.engine().persistentScene()));
    const std::vector<std::size_t>& counts = report_.menuObjects;
    // The menu shows an icon per owned perk, document and achievement and a
    // slot per perk slot: a visit with the same progress shows the same
    // objects as the first one with it, and a growing count is a leak.
    const std::optional<GameData> record = Data::Get<GameData>();
    // The key lists perks, documents, achievements and the extra slot: 2, 3, 1 and a bought slot
    // give "2/3/1/1". Without a stored record it is "none".
    const std::string progress = record ? std::to_string(record->ownedPerks.size()) + "/" +
                                              std::to_string(record->ownedDocs.size()) + "/" +
                                              std::to_string(record->ownedAchivments.size()) + "/" +
                                              std::to_string(record->additionalPerkSlot)
                                        : "none";
    std::map<std::string, int> paths = CountPaths(game_.engine());
    // try_emplace stores count and paths only at the first visit with this progress; later visits
    // get that first entry back and are measured against it. Fewer objects than then are accepted.
    auto [first, isNew] = visitsByProgress_.try_emplace(progress, counts.back(), paths);
    if (!isNew && counts.back() > first->second.first) {
        std::string grown;
        for (const auto& [path, n] : paths) {
            const auto before = first->second.second.find(path);
            const int had = before == first->second.second.end() ? 0 : before->second;
            // Only the growth is named: a path with 2 objects then and 5 now is listed with x3.
            if (n > had) grown += " " + path + " x" + std::to_string(n - had);
        }
        Fail("objects leak across menu and run: " + std::to_string(first->second.first) +
             " objects at the first visit with this progress (" + progress + "), " + std::to_string(counts.back()) +
             " now; more of:" + grown);
    }
    return true;
}

void Bot::SpendSalt() {
    Economy* economy = Economy::Instance();
    if (!economy || !Click(FindNamed("Shop"))) return;
    Wait(10);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int before = economy->shadowSalt;
        GameObject* buttons[] = {economy->buyRandomPerkBtn.get(), economy->buyRandomDocBtn.get(),
                                 economy->buyAdditionalSlotBtn.get()};
        Click(buttons[random_() % 3]);
        // A drop in salt is the only sign of a purchase. A button that is missing, hidden or too
        // dear leaves the salt as it was and nothing is counted: 120 falling to 90 books one
        // purchase of 30.
        if (economy->shadowSalt < before) {
            ++report_.purchases;
            report_.saltSpent += before - economy->shadowSalt;
        }
    }
    Tap("Keyboard/escape"); // back to the home buttons
    Wait(10);
}

// Clears everything kept per run. It is called when the run is already up, after the menu and
// again after each Amnesia, so a restarted run counts separately and may show an end screen of its
// own.
void Bot::BeginRun(const std::string& choice) {
    ++report_.runs;
    ++report_.runsByChoice[choice];
    endScreensThisRun_ = 0;
    endScreenShown_ = false;
    ended_ = false;
    roomsThisRun_.clear();
    used_.clear();
    runStartFrame_ = game_.frames();
    pay_ = RunPay{};
    pay_.choice = choice;
}

void Bot::StartRun(const std::string& choice) {
    const bool mode = choice == "Choice_nightmare" || choice == "Choice_random" || choice == "Choice_story";
    if (!Click(FindNamed(mode ? "Modes" : "Levels"))) Fail("the menu shows no " + std::string(mode ? "Modes" : "Levels") + " button");
    Wait(10);
    GameObject* choiceButton = FindNamed(choice);
    if (!Click(choiceButton)) Fail("the menu shows no " + choice);
    Wait(5);
    // The button exists here, as a failed Click has thrown. Go is searched only below this panel,
    // so one elsewhere in the menu is not taken.
    GameObject* panel = choiceButton->parent() ? choiceButton->parent()->parent() : nullptr; // Levels/List/Choice_x
    GameObject* go = panel ? FindBelow(*panel, "Go", true) : nullptr;
    if (!Click(go)) Fail("the " + choice + " panel shows no Go button");
    if (!WaitUntil([this] { return game_.engine().activeSceneIndex() == kRunScene && Player::Instance(); }, 60 * 30))
        Fail("Go did not start a run of " + choice);
}

// A run ----------------------------------------------------------------------------

std::vector<GameObject*> Bot::RoomInteractables() {
    // Lists what can be used now in the current room and was not tried since the bot came in. The
    // list holds plain pointers, so it is built anew for each choice.
    std::vector<GameObject*> found;
    Map* map = Map::Instance();
    Room* room = map ? map->CurrentRoom() : nullptr;
    if (!room) return found;
    std::vector<Interaction*> interactions;
    room->gameObject().GetComponentsInChildren(interactions);
    for (Interaction* interaction : interactions) {
        GameObject& object = interaction->gameObject();
        if (!object.destroyed() && interaction->CanInteract() && !used_.count(&object)) found.push_back(&object);
    }
    return found;
}

// True only when the target is reached within the tolerance on both axes. Being stuck, running out
// of passes or the end of the run gives false; in every case the keys are released.
bool Bot::WalkTo(glm::vec2 target, float tolerance, int limit) {
    glm::vec2 last = PlayerAt();
    for (int i = 0; i < limit && !ended_; ++i) {
        const glm::vec2 d = target - PlayerAt();
        // Every 30th pass compares the position with the one 30 passes before; less than 0.02 of
        // movement means the way is blocked.
        if (i % 30 == 29) {
            if (glm::length(PlayerAt() - last) < 0.02f) break; // against furniture: as close as it gets
            last = PlayerAt();
        }
        if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance) {
            ReleaseAll();
            Wait(6);
            return true;
        }
        proving::HoldKeysToward(d, tolerance, [this](const char* key, bool down) { Key(key, down); });
        Frame();
        // May tap the mirror key, which runs six more frames with the walking keys still down, so
        // the limit counts passes and not frames.
        RaiseMirrorIfNeeded();
    }
    ReleaseAll();
    return false;
}

bool Bot::UseSomething() {
    std::vector<GameObject*> options = RoomInteractables();
    if (options.empty()) return false;
    return UseObject(*options[random_() % options.size()], 0.9f);
}

bool Bot::UseObject(GameObject& object, float distance) {
    // Marked before the walk, so an object that cannot be reached is not picked again during this
    // stay in the room.
    used_.insert(&object);
    Interaction* wanted = object.GetComponent<Interaction>();
    const glm::vec2 at(object.transform().position());
    const glm::vec2 centre(Map::Instance()->CurrentRoom()->gameObject().transform().position());
    // The result is ignored: the bot may stop short against furniture and still be near enough.
    // Whether the game has selected the object decides below.
    WalkTo(proving::ApproachPoint(at, centre, distance), 0.15f, 600);
    if (ended_) return false;
    if (Player::Instance()->closestInteract != wanted) {
        // The selection follows a change of the movement input.
        const std::string key = proving::KeyFacing(at - PlayerAt());
        Key(key, true);
        Frame();
        Key(key, false);
        Wait(6);
    }
    // Without this the key would act on whatever else is selected.
    if (ended_ || Player::Instance()->closestInteract != wanted) return false;
    Tap("Keyboard/e");
    ++report_.interactions;
    Wait(30);
    HandleOpenPanels();
    // Hidden: stay a moment, then come out with the same key.
    if (!ended_ && Player::Instance()->IsHiding) {
        // Between 0 and 119 frames, just under two seconds at most.
        Wait(static_cast<int>(random_() % 120));
        Tap("Keyboard/e");
        Wait(20);
    }
    return true;
}

bool Bot::GoToRoom(std::int32_t target) {
    // Door by door along the grid.
    Map* map = Map::Instance();
    // The grid's y is the number of rows and x the number of columns, passed on in that order.
    const std::int32_t rows = map->gridSize.y, columns = map->gridSize.x;
    // The next door is worked out afresh from the room the player is really in. The guard ends the
    // walk after 64 doors.
    for (int guard = 0; guard < 64 && !ended_ && Player::Instance()->currentRoom != target; ++guard) {
        if (!PassDoor(proving::NextDoorToward(Player::Instance()->currentRoom, target, rows, columns))) return false;
    }
    return !ended_ && Player::Instance()->currentRoom == target;
}

// Collects the pickups room by room, then goes to the centre room and uses the escaper there if it
// is active by then. Any step may end the run, so ended_ is tested throughout.
void Bot::TryToEscape() {
    Map* map = Map::Instance();
    if (!map || !map->dimensionEscaper) return;
    for (std::size_t k = 0; k < map->roomsObjects.size() && !ended_; ++k) {
        std::vector<Interaction*> interactions;
        map->roomsObjects[k]->gameObject().GetComponentsInChildren(interactions, true); // other rooms sleep
        bool anything = false;
        for (Interaction* i : interactions) anything |= i->interactionType == InteractionType::Pickup && i->CanInteract();
        // The index in roomsObjects serves as the room number. Rooms without a usable pickup are
        // passed over without walking there.
        if (!anything || !GoToRoom(static_cast<std::int32_t>(k))) continue;
        // At most six pickups per room. UseObject marks each as tried, so the next pass finds
        // another one or stops.
        for (int tries = 0; tries < 6 && !ended_; ++tries) {
            GameObject* pickup = nullptr;
            for (GameObject* o : RoomInteractables()) {
                if (o->GetComponent<Interaction>()->interactionType == InteractionType::Pickup) pickup = o;
            }
            if (!pickup) break;
            UseObject(*pickup, 0.8f);
        }
    }
    if (ended_ || !GoToRoom(map->centerRoomIndex)) return;
    if (GameObject* pentagram = map->dimensionEscaper.get(); pentagram && pentagram->activeInHierarchy()) {
        used_.erase(pentagram);
        UseObject(*pentagram, 0.5f);
    }
}

// Turns the flashlight off, tries up to 12 random doors until the room is dark, then waits up to
// 9000 frames for the run to end. If it does not, PlayRun leaves through the pause view.
void Bot::GiveUpInTheDark() {
    Player* player = Player::Instance();
    if (player->flashlight && player->flashlight->flashLightOn) Tap("Gamepad/buttonEast");
    static const char* sides[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 12 && !ended_ && Map::Instance()->IsLight(); ++i) PassDoor(sides[random_() % 4]);
    WaitUntil([this] { return ended_; }, 60 * 150);
}

bool Bot::PassDoor(const std::string& side) {
    Player* player = Player::Instance();
    Room* room = Map::Instance()->CurrentRoom();
    GameObject* door = room ? room->gameObject().FindPath(side) : nullptr;
    if (!door || !door->activeInHierarchy()) return false;
    const std::int32_t from = player->currentRoom;
    // Starts from the middle of the room, so that the line to the door does not depend on where
    // the player stood.
    WalkTo(glm::vec2(room->gameObject().transform().position()), 0.3f, 600);
    const glm::vec2 through(door->transform().position());
    for (int i = 0; i < 400 && !ended_ && Player::Instance()->currentRoom == from; ++i) {
        proving::HoldKeysToward(through - PlayerAt(), 0.1f, [this](const char* key, bool down) { Key(key, down); });
        Frame();
    }
    ReleaseAll();
    Wait(50); // the passage takes 0.75 s
    // Marks are dropped with each change of room, so things in a room can be tried again on a
    // later visit.
    if (Player::Instance() && Player::Instance()->currentRoom != from) used_.clear();
    return Player::Instance() && Player::Instance()->currentRoom != from;
}

void Bot::RaiseMirrorIfNeeded() {
    // Runes and the Hunter answer the mirror; the bot raises it whenever one
    // is about, as a player who has learnt that would.
    Player* player = Player::Instance();
    // This runs on every walking pass; the flags keep it from tapping again while the mirror is up
    // or cannot be used.
    if (!player || ended_ || !player->canMirror || player->mirrorActive) return;
    platform::Scene& scene = game_.engine().activeScene();
    if (!AnyInScene<Rune>(scene) && !AnyInScene<Hunter>(scene)) return;
    Tap("Keyboard/space");
    ++report_.mirrors;
}

void Bot::UseInventory() {
    Tap("Keyboard/tab");
    ++report_.inventories;
    Wait(10);
    if (GameObject* use = FindNamed("UseButton")) Click(use);
    Wait(10);
    // Using an item may already have closed the panel, and another Tab would open it again.
    if (Shown("InventoryPanel")) Tap("Keyboard/tab");
    Wait(10);
}

void Bot::PauseAndResume() {
    Tap("Keyboard/escape");
    ++report_.pauses;
    Wait(20);
    if (!Settings::Pause) Fail("Escape did not pause the run");
    if (!Click(FindNamed("Resume"))) Tap("Keyboard/escape");
    Wait(20);
}

void Bot::HandleOpenPanels() {
    // A code lock: a few turns of its wheels, then away.
    if (GameObject* lock = FindNamed("LockPanel")) {
        for (int turn = 0; turn < 6; ++turn) {
            if (GameObject* wheel = FindBelow(*lock, "Wheel" + std::to_string(random_() % 3), true)) Click(wheel);
        }
        // Looked up again, as turning the wheels may have closed the lock; with no panel open,
        // Escape pauses the run.
        if (FindNamed("LockPanel")) Tap("Keyboard/escape");
        Wait(10);
    }
    for (const char* panel : {"InventoryPanel", "VendingPanel"}) {
        if (Shown(panel)) {
            Tap("Keyboard/escape");
            Wait(10);
        }
    }
    // Comes last, so a pause caused by one of the Escapes above is lifted too.
    if (Settings::Pause && !ended_) {
        if (!Click(FindNamed("Resume"))) Tap("Keyboard/escape");
        Wait(10);
    }
}

// Only presses the button; Play waits for the menu. A run left this way adds no entry to the pays.
void Bot::LeaveByPauseView() {
    Tap("Keyboard/escape");
    Wait(20);
    if (!Click(FindNamed("ToMenu"))) Fail("the pause view shows no way to the menu");
    ++report_.leftByMenu;
}

void Bot::FinishEndScreen() {
    Player* player = Player::Instance();
    if (!WaitUntil([player] { return player->deathScreen && player->deathScreen->activeInHierarchy(); }, 60 * 15))
        Fail("the run ended without its end screen");
    Wait(30);
    // One-run modes hide Amnesia; an escape in a mode may hide Go sleep.
    GameObject* amnesia = player->amnesiaButton.get();
    GameObject* sleep = player->goSleepButton.get();
    const bool canRestart = amnesia && amnesia->activeInHierarchy();
    const bool canSleep = sleep && sleep->activeInHierarchy();
    if (!canRestart && !canSleep) Fail("the end screen shows neither Amnesia nor Go sleep");
    // Restarts when there is no other way out, otherwise one time in four. PlayRun learns of the
    // choice from the restarts counter.
    if (canRestart && (!canSleep || random_() % 4 == 0)) {
        ++report_.restarts;
        Click(amnesia);
    } else {
        Click(sleep);
    }
}

// One roll from 0 to 99 picks the action. When a roll below 45 finds nothing to use, it falls
// through to the doors: a 30 in an empty room tries a random side.
void Bot::Act() {
    const unsigned roll = random_() % 100;
    if (roll < 45) {
        if (UseSomething()) return;
    }
    if (roll < 85) {
        static const char* sides[] = {"up", "down", "left", "right"};
        PassDoor(sides[random_() % 4]);
        return;
    }
    if (roll < 90) return UseInventory();
    if (roll < 94) return PauseAndResume();
    if (roll < 97) return Tap("Keyboard/space"); // the mirror, for nothing
    Tap("Gamepad/buttonEast");                   // the flashlight
}

void Bot::PlayRun(const std::string& choice) {
    BeginRun(choice);
    Wait(30);
    int salt = Economy::Instance() ? Economy::Instance()->shadowSalt : 0;
    // Taken once, before the loop, so runs restarted by Amnesia share one time limit. A maximum of
    // 120 seconds gives 7200 frames.
    const std::uint64_t started = game_.frames();
    const auto limit = static_cast<std::uint64_t>(options_.maxRunSeconds * 60.0);
    for (;;) {
        if (random_() % 3 == 0) TryToEscape();
        while (!ended_ && game_.frames() - started < limit) {
            Act();
            HandleOpenPanels();
        }
        if (!ended_ && random_() % 2 == 0) GiveUpInTheDark();
        report_.roomsVisited += static_cast<long>(roomsThisRun_.size());
        if (!ended_) {
            LeaveByPauseView();
            break;
        }
        const int restartsBefore = report_.restarts;
        FinishEndScreen();
        if (Economy* economy = Economy::Instance()) {
            // Salt is measured against the amount at the start of this run: from 120 to 165 pays
            // 45. A loss counts as 0.
            pay_.salt = std::max(0, economy->shadowSalt - salt);
            report_.saltEarned += pay_.salt;
        }
        report_.pays.push_back(pay_);
        if (report_.restarts == restartsBefore) break;
        // Amnesia: the same house again, counted as a run of its own.
        if (!WaitUntil([] { return Player::Instance() && !Player::Instance()->runEnded(); }, 60 * 30))
            Fail("Amnesia did not start the run again");
        BeginRun(choice);
        Wait(30);
        salt = Economy::Instance() ? Economy::Instance()->shadowSalt : 0;
        // BeginRun has already counted the restarted run; if that reaches the wanted number, it is
        // left at once.
        if (report_.runs >= options_.runs) {
            LeaveByPauseView();
            break;
        }
    }
}

bool Bot::Play() {
    try {
        if (!ArriveInMenu()) Fail("the menu did not come up");
        for (int i = 0; report_.runs < options_.runs; ++i) {
            if (random_() % 2 == 0) SpendSalt();
            // Steps with i and not with the run count, since Amnesia adds runs without a new
            // choice. A first choice of 6 gives random, story, then tutorial.
            const std::string& choice = Choices()[static_cast<std::size_t>(options_.firstChoice + i) % Choices().size()];
            StartRun(choice);
            PlayRun(choice);
            if (!ArriveInMenu()) Fail("the game did not come back to the menu");
        }
    } catch (const Failed& failed) {
        // What was gathered up to the failure stays in the report beside the reason.
        report_.failure = failed.what;
        return false;
    }
    return true;
}

} // namespace quillmere::proving
