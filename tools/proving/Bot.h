#pragma once

#include "tools/proving/HeadlessGame.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace quillmere {
class Player;
}
namespace quillmere::platform {
class GameObject;
}

namespace quillmere::proving {

/// Plays whole runs headless through the input system, as a player would:
/// menu buttons by mouse, walking by keys, the interact, inventory, mirror,
/// flashlight and pause controls. It decides from what the game exposes (the
/// player, the rooms, interactions, the rune and Hunter components by type),
/// so monsters that add those components are met with the mirror. After
/// every frame it checks the game's invariants; the first broken one ends the
/// session, and the session's recording replays it with the binary.
class Bot final {
public:
    struct Options {
        std::uint32_t seed = 1;
        int runs = 8;
        double maxRunSeconds = 120.0; ///< then the bot leaves by the pause view
        std::string prefs;
        std::string recording;
        int firstChoice = 0; ///< which level or mode the first run plays
    };
    /// What one finished run paid, and what it was paid for.
    struct RunPay {
        std::string choice;
        bool escaped = false;
        double seconds = 0.0;                       ///< game time from the start to the end screen
        int insanityGained = 0, coffee = 0, looted = 0; ///< the run's statistics
        int salt = 0;                               ///< shadow salt credited
    };
    struct Report {
        int runs = 0, deaths = 0, escapes = 0, leftByMenu = 0, restarts = 0;
        std::map<std::string, int> deathsByCause;
        std::map<std::string, int> runsByChoice;
        long roomsVisited = 0;
        long interactions = 0, mirrors = 0, pauses = 0, inventories = 0, purchases = 0;
        int saltEarned = 0, saltSpent = 0;
        std::vector<RunPay> pays; ///< every run that reached its end screen, in order
        std::uint64_t frames = 0;
        std::vector<long> menuRssKb;      ///< at each arrival in the menu
        std::vector<std::size_t> menuObjects;
        std::string failure;               ///< the first broken invariant, if any
    };

    explicit Bot(Options options);
    ~Bot();
    /// Plays the session; false when an invariant broke (see report().failure).
    bool Play();
    const Report& report() const { return report_; }
    /// The game's state digest now, as the binary prints it at its last frame.
    std::string Digest();

    /// The level and mode choices of the menu, in the order runs take them.
    static const std::vector<std::string>& Choices();

private:
    struct Failed {
        std::string what;
    };

    // The frame and its checks.
    void Frame();
    void Wait(int frames);
    bool WaitUntil(const std::function<bool()>& done, int limit);
    void CheckInvariants();
    void Fail(const std::string& what);

    // The menu.
    bool InMenu();
    bool ArriveInMenu();
    void SpendSalt();
    void StartRun(const std::string& choice);
    void BeginRun(const std::string& choice);

    // A run.
    void PlayRun(const std::string& choice);
    void Act();
    bool UseSomething();
    bool PassDoor(const std::string& side);
    bool WalkTo(glm::vec2 target, float tolerance, int limit);
    void UseInventory();
    void RaiseMirrorIfNeeded();
    void PauseAndResume();
    void LeaveByPauseView();
    void HandleOpenPanels();
    void FinishEndScreen();
    /// Lights out in a dark room until the dark ends the run.
    void GiveUpInTheDark();
    /// Gathers what lies about the house, then tries the pentagram.
    void TryToEscape();
    bool GoToRoom(std::int32_t target);
    bool UseObject(platform::GameObject& object, float distance);

    // Input.
    void Key(const std::string& key, bool down);
    void ReleaseAll();
    void Tap(const std::string& control);
    bool Click(platform::GameObject* control);

    platform::GameObject* FindNamed(const std::string& name, bool activeOnly = true);
    bool Shown(const std::string& name);
    std::vector<platform::GameObject*> RoomInteractables();
    glm::vec2 PlayerAt();

    Options options_;
    HeadlessGame game_;
    std::mt19937 random_;
    Report report_;
    std::map<std::string, bool> held_;
    // Per run.
    int endScreensThisRun_ = 0;
    bool endScreenShown_ = false;
    std::uint64_t runStartFrame_ = 0;
    RunPay pay_; ///< the run being played, filled in at its end screen
    bool ended_ = false;
    std::set<std::int32_t> roomsThisRun_;
    std::set<const platform::GameObject*> used_;
    /// Objects at the first menu visit with each state of progress: their
    /// count and their count by path.
    std::map<std::string, std::pair<std::size_t, std::map<std::string, int>>> visitsByProgress_;
};

} // namespace quillmere::proving
