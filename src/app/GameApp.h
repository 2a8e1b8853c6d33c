#pragma once

#include "app/CommandLine.h"

#include <chrono>
#include <future>
#include <memory>

namespace quillmere::platform {
class ContentLibrary;
class Engine;
class PrefsStore;
class Scene;
} // namespace quillmere::platform

namespace quillmere {

/// The game's start-up, frame loop and shut-down, as the command line asks.
class GameApp final {
public:
    explicit GameApp(CommandLine options) : options_(std::move(options)) {}
    /// Returns the process exit status.
    int Run();

private:
    int Check();
    int Play();
    /// --level: makes the run play that level, as a choice in the menu would.
    bool ChooseLevel(platform::Engine& engine, platform::ContentLibrary& library);
    /// A run started straight from the command line has no menu visit behind
    /// it: the progress managers the menu would have handed over are made
    /// here, so the run loads and saves progress as one begun from the menu.
    void CarryProgressManagers(platform::Engine& engine, platform::ContentLibrary& library);
    /// Builds a scene from its file; one that cannot be read is told in the
    /// log and on screen (with a way out) instead of being left empty.
    void BuildSceneOrTell(platform::ContentLibrary& library, const std::string& name, platform::Scene& scene);
    std::string DataDir() const;
    std::string AssetsDir() const;
    std::string PrefsPath() const;
    /// Opens the preferences store; on a worker thread when `meanwhile` and
    /// a thread can be had (the caller has other work to do until it takes
    /// the store), else at once.
    std::future<std::unique_ptr<platform::PrefsStore>> OpenPrefs(bool meanwhile) const;
    /// The --pref values, stored and flushed before anything reads the store.
    void StorePrefValues() const;
    /// Calls each --summon whose time has come, once the run has a director.
    static void SummonDue(std::vector<CommandLine::Summon>& summons);
    /// Sets the player's insanity to percent of the maximum once there is a
    /// player with a maximum; percent is then -1 (done, or never asked for).
    static void InsanityDue(int& percent);

    CommandLine options_;
    /// Content met that could not be read, beyond what the library counts
    /// (scenes, progress managers): a run with any ends with status 1.
    std::size_t contentFailures_ = 0;
    std::chrono::steady_clock::time_point launched_ = std::chrono::steady_clock::now();
};

} // namespace quillmere
