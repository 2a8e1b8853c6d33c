#include "app/GameApp.h"
#include "app/ContentErrorScreen.h"

#include "app/InputService.h"
#include "app/Registration.h"
#include "content/Level.h"
#include "entities/Entities.h"
#include "player/Player.h"
#include "shell/FirstLaunch.h"
#include "shell/Settings.h"
#include "world/MapManager.h"
#include "platform/Engine.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneDigest.h"
#include "platform/WebPlatform.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/InputSetupError.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Application.h"
#include "platform/render/AssetManager.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderService.h"
#include "platform/render/Window.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/Worker.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace quillmere {

namespace fs = std::filesystem;
using namespace platform;

namespace {

/// Keeps the audio device's clock in step with the frame (real time, so
/// sounds go on while the game is paused).
class AudioService final : public EngineService {
public:
    explicit AudioService(AudioDevice& device) : device_(&device) {}
    void BeginFrame(Engine& engine) override { device_->Update(engine.clock().realtime()); }

private:
    AudioDevice* device_;
};

/// Losing the window's focus, or a phone sending the game to the
/// background, pauses a run, saves and silences it until it is back.
/// The game hears of focus changes here, and a recording keeps them.
void SetFocus(bool focused) {
    InputSystem& input = InputSystem::Instance();
    if (InputRecorder* recorder = input.recorder()) recorder->RecordFocus(input.frame(), focused);
    Settings::OnApplicationFocus(focused);
}

void ForwardFocus(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND) SetFocus(false);
    if (event.type == SDL_APP_DIDENTERFOREGROUND) SetFocus(true);
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
#ifdef __EMSCRIPTEN__
    // A browser tab that is hidden (another tab, the phone's home screen)
    // is the background of a phone app.
    if (event.window.event == SDL_WINDOWEVENT_HIDDEN) SetFocus(false);
    if (event.window.event == SDL_WINDOWEVENT_SHOWN) SetFocus(true);
#endif
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace

int GameApp::Run() {
    if (options_.version) {
        std::printf("quillmere %s\n", Application::version().c_str());
        return 0;
    }
    if (options_.check) return Check();
    return Play();
}

std::string GameApp::DataDir() const {
    if (!options_.dataDir.empty()) return options_.dataDir;
    if (fs::is_directory("data/scenes")) return "data";
    return QUILLMERE_SOURCE_DIR "/data";
}

void GameApp::SummonDue(std::vector<CommandLine::Summon>& summons) {
    Entities* director = Entities::Instance();
    if (!director) return;
    std::erase_if(summons, [director](const CommandLine::Summon& summon) {
        if (Time::time() < summon.seconds) return false;
        director->Summon(summon.monster);
        return true;
    });
}

void GameApp::InsanityDue(int& percent) {
    Player* player = percent >= 0 ? Player::Instance() : nullptr;
    if (!player || player->maxInsane <= 0) return; // the player takes its maximum on its first frame
    player->insane = static_cast<std::int32_t>(static_cast<std::int64_t>(player->maxInsane) * percent / 100);
    percent = -1;
}

/// A copy of data/ elsewhere has no assets/ beside it: it then uses this
/// checkout's, rather than failing on every sprite.
std::string GameApp::AssetsDir() const {
    if (!options_.assetsDir.empty()) return options_.assetsDir;
    fs::path data = fs::absolute(DataDir()).lexically_normal();
    if (!data.has_filename()) data = data.parent_path(); // "data/" as well as "data"
    const fs::path beside = data.parent_path() / "assets";
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside.string();
    return QUILLMERE_SOURCE_DIR "/assets";
}

void GameApp::StorePrefValues() const {
    PrefsStore& store = PrefsStore::Instance();
    for (const CommandLine::Pref& pref : options_.prefValues) {
        if (pref.isFloat) store.SetFloat(pref.key, static_cast<float>(pref.value));
        else store.SetInt(pref.key, static_cast<int>(pref.value));
    }
    if (!options_.prefValues.empty()) store.Flush();
}

std::future<std::unique_ptr<PrefsStore>> GameApp::OpenPrefs(bool meanwhile) const {
    auto open = [path = PrefsPath()] { return PrefsStore::Open(path); };
    if (meanwhile) {
        if (auto started = StartOnWorker(open)) return std::move(*started);
    }
    // No worker (or none wanted): opened here and now.
    std::promise<std::unique_ptr<PrefsStore>> opened;
    opened.set_value(open());
    return opened.get_future();
}

std::string GameApp::PrefsPath() const { return options_.prefs.empty() ? PrefsStore::DefaultPath() : options_.prefs; }

void GameApp::CarryProgressManagers(Engine& engine, ContentLibrary& library) {
    for (const char* manager : {"progress/DataManager", "progress/Economy", "progress/PerkManager",
                                "progress/DocumentsManager", "progress/AchivmentManager"}) {
        // Broken content refuses only its own manager, as in the menu: the run
        // goes on, and a save without that manager is refused and logged.
        try {
            engine.Instantiate(library.GetTemplate(manager));
        } catch (const std::exception& error) {
            ++contentFailures_;
            Log::Error(std::string("The progress manager ") + manager + " could not be made: " + error.what());
        }
    }
}

void GameApp::BuildSceneOrTell(ContentLibrary& library, const std::string& name, Scene& scene) {
    try {
        library.BuildScene(name, scene);
    } catch (const ContentError& error) {
        ++contentFailures_;
        for (const std::string& text : error.All()) Log::Error("The scene '" + name + "' could not be built: " + text);
        ContentErrorScreen::Build(scene, error.what(), name != "menu");
    }
}

bool GameApp::ChooseLevel(Engine& engine, ContentLibrary& library) {
    const Level* level = library.FindRecord<Level>(options_.level);
    if (!level) {
        std::string known;
        for (const Level* l : library.Records<Level>()) known += (known.empty() ? "" : ", ") + library.IdOf(l);
        Log::Error("There is no level \"" + options_.level + "\" (levels: " + known + ")");
        return false;
    }
    // The choice the main menu would make, carried into the run scene by
    // the surviving MapManager.
    MapManager* manager = MapManager::Instance();
    if (!manager) manager = &engine.activeScene().CreateObject("MapManager").AddComponent<MapManager>();
    manager->choosedLvl = level;
    manager->isMode = false;
    return true;
}

int GameApp::Check() {
    ContentLibrary library(DataDir());
    ContentLibrary::SetInstance(&library);
    AssetManager::Instance().SetRoot(AssetsDir());
    AssetManager::Instance().SetDecodeOnLoad(true); // a broken picture is a problem to list
    Engine engine; // templates may make objects while they are read
    RegisterEverything(library);
    std::vector<std::string> problems = library.CheckAll();
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    std::printf("%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s", DataDir().c_str());
    ContentLibrary::SetInstance(nullptr);
    return problems.empty() ? 0 : 1;
}

int GameApp::Play() {
    const bool headless = options_.headless;
    const bool wantsPicture = !options_.screenshot.empty();
    // A replay is read first: a recording made without --seed carries its seed.
    std::unique_ptr<InputReplayer> replay;
    try {
        if (!options_.replay.empty()) replay = std::make_unique<InputReplayer>(options_.replay);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return 2;
    }
    const std::uint32_t seed =
        options_.seed ? *options_.seed
        : replay && replay->seed() ? *replay->seed()
                                   : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);
    // Before SDL starts: SDL then leaves these handlers in place.
    QuitSignals::Install();
    Application::SetMobileOverride(options_.mobile);
    WebPlatform::MountPersistentStore();
    // One running game per preferences file: a second one would overwrite
    // the first one's progress with its own at every save.
    InstanceLock storeLock(PrefsPath());
    if (!storeLock.held()) {
        const std::string message = "Quillmere is already running with the preferences file " + PrefsPath() +
                                    "; close it first, or start this one with --prefs and another file.";
        Log::Error(message);
        if (!headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillmere", message.c_str(), nullptr);
        return 2;
    }
    // Opening the preferences takes a while (a new file is made and written
    // through to the disk): with a window to make, that is done on a worker
    // meanwhile, and the store is taken over before anything reads it.
    const bool makesWindow = !headless || wantsPicture;
    std::future<std::unique_ptr<PrefsStore>> prefsOpening = OpenPrefs(makesWindow);
    // The store is closed before its lock goes, on every way out of here.
    struct StoreCloser {
        ~StoreCloser() { PrefsStore::SetInstance(nullptr); }
    } closeStore;
    // Headless runs are tests, bots and tools: no one there reads a notice.
    // A replay offers them as the recorded run did, so its clicks land alike.
    FirstLaunch::offered = replay && replay->firstLaunch() ? *replay->firstLaunch() : !headless || options_.firstLaunch;

    ContentLibrary library(DataDir());
    ContentLibrary::SetInstance(&library);
    AssetManager::Instance().SetRoot(AssetsDir());

    Engine engine;
    RegisterEverything(library);
    // A window and its renderer take a while to make: the records and the
    // first scene's files are read and parsed on a worker meanwhile.
    if (makesWindow) library.ReadFilesAhead(options_.scene == "run" ? "run" : "menu");

    // The sound output opens on a worker thread while the window and its
    // renderer are made: both take a while, and neither needs the other.
    std::optional<AudioDevice::Opening> audioOpening;
    if (!headless) audioOpening.emplace();

    // A window when playing, or when a screenshot is asked for even headless
    // (SDL's offscreen driver draws without a display).
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
    if (makesWindow) {
        if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Window::Options windowOptions;
        windowOptions.hidden = headless;
        window = std::make_unique<Window>(windowOptions);
        if (window->valid()) {
            Graphics::Options graphicsOptions;
            graphicsOptions.vsync = !headless;
            graphicsOptions.readBack = wantsPicture; // the last frame is read after it was shown
            graphics = std::make_unique<Graphics>(*window, graphicsOptions);
        }
        if (!graphics || !graphics->valid()) Log::Error("No window could be opened; the game runs without drawing");
    }
    PrefsStore::SetInstance(prefsOpening.get());
    StorePrefValues();

    library.LoadRecords();
    // The menu has time to spare: the houses' templates are read meanwhile,
    // one a frame, so that the first house built is not held up reading them.
    for (const Level* level : library.Records<Level>()) library.ReadAhead(level->TemplateNames());
    engine.RegisterScene(0, "menu", [this, &library](Scene& scene) { BuildSceneOrTell(library, "menu", scene); });
    engine.RegisterScene(1, "run", [this, &library](Scene& scene) { BuildSceneOrTell(library, "run", scene); });

    AudioDevice audio;
    AudioService audioService(audio);

    InputSystem& input = InputSystem::Instance();
    InputService inputService(window && window->valid());
    if (window && window->valid()) {
        input.OpenGamepads(SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE") ? SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE") : "");
        Window* w = window.get();
        inputService.SetEventFilter([w](const SDL_Event& event) {
            w->HandleEvent(event);
            UiEventSystem::Instance().HandleSdlEvent(event);
            ForwardFocus(event);
        });
    }
    try {
        if (!options_.record.empty()) {
            input.SetRecorder(std::make_unique<InputRecorder>(options_.record));
            input.recorder()->RecordSeed(seed);
            input.recorder()->RecordFirstLaunch(FirstLaunch::offered);
        }
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return 2;
    }
    const InputReplayer* replaying = replay.get();
    if (replay) {
        replay->onFocus = [](bool focused) { SetFocus(focused); };
        inputService.SetReplay(std::move(replay));
    }
    UiEventSystem::Instance().SetMouseAsTouch(options_.mobile);
    if (options_.lastDevice == "keyboard") input.MarkDeviceUsed(DeviceKind::Keyboard);
    else if (options_.lastDevice == "gamepad") input.MarkDeviceUsed(DeviceKind::Gamepad);
    else if (options_.lastDevice == "touch") input.MarkDeviceUsed(DeviceKind::Touchscreen);

    FrameStats stats;
    RenderService renderService;
    if (options_.stats) renderService.SetStats(&stats); // nothing is kept unless asked for
    engine.AddService(inputService);
    engine.AddService(UiEventSystem::Instance());
    engine.AddService(audioService);
    // Headless, only the frame a screenshot wants is drawn: drawing never
    // changes the game's state, and the software renderer is slow.
    const bool drawOnlyLast = headless && options_.frames.has_value();
    if (!drawOnlyLast) engine.AddService(renderService);

    // Taken over as late as it can be (OpenAL may still be at it): before
    // the first object that could make a sound channel.
    audio.Open(headless, audioOpening ? &*audioOpening : nullptr);

    if (!options_.level.empty() && !ChooseLevel(engine, library)) return 2;
    std::vector<CommandLine::Summon> summons = options_.summons;
    int insanity = options_.insanity ? static_cast<int>(*options_.insanity) : -1;
    for (const CommandLine::Summon& summon : summons) {
        const auto& names = Entities::SummonNames();
        if (std::find(names.begin(), names.end(), summon.monster) == names.end()) {
            std::string known;
            for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
            Log::Error("--summon: there is no monster \"" + summon.monster + "\" (monsters: " + known + ")");
            return 2;
        }
    }
    if (options_.scene == "run") CarryProgressManagers(engine, library);
    engine.LoadSceneNow(options_.scene == "run" ? 1 : 0);
    Log::Info("Quillmere " + Application::version() + " started in the " + options_.scene + " scene");

    const double fixedFrame = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    while (!engine.quitRequested()) {
        if (options_.frames && frames >= *options_.frames) break;
        auto now = std::chrono::steady_clock::now();
        double realDelta = headless ? fixedFrame : Seconds(now - last);
        last = now;
        // A recording made in a window holds each frame's time: replayed,
        // the run sees the same clock; recorded, it keeps this one's.
        const std::uint64_t frameNumber = engine.frameCount() + 1;
        if (const auto recorded = replaying ? replaying->FrameTime(frameNumber) : std::nullopt) realDelta = *recorded;
        if (InputRecorder* recorder = input.recorder(); recorder && !headless) recorder->RecordFrameTime(frameNumber, realDelta);
        if (drawOnlyLast && frames + 1 == *options_.frames) engine.AddService(renderService);
        auto started = std::chrono::steady_clock::now();
        engine.Frame(realDelta);
        if (engine.activeSceneIndex() == 0) library.ReadAheadNext();
        SummonDue(summons);
        InsanityDue(insanity);
        if (frames == 0) {
            Log::Info("First frame after " + std::to_string(static_cast<int>(Seconds(std::chrono::steady_clock::now() - launched_) * 1000.0)) +
                      " ms");
        }
        double frameSeconds = Seconds(std::chrono::steady_clock::now() - started);
        if (options_.stats) stats.AddLogic(frameSeconds - renderService.lastDrawSeconds());
        ++frames;
        if (WebPlatform::isBrowser()) {
            WebPlatform::WaitForNextFrame();
        } else if (!headless && !(graphics && graphics->vsync())) {
            // Without vsync, hold to the target frame rate (60 unless set).
            int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            double budget = 1.0 / target - Seconds(std::chrono::steady_clock::now() - now);
            if (budget > 0) std::this_thread::sleep_for(std::chrono::duration<double>(budget));
        }
    }

    // However the loop ended (the window closed, a signal, a quit asked for,
    // the last of --frames), the game hears of it while everything still stands.
    engine.SendApplicationQuit();

    int status = 0;
    if (wantsPicture) {
        if (!graphics || !graphics->valid() || !graphics->Screenshot(options_.screenshot)) {
            Log::Error("The screenshot could not be written to " + options_.screenshot);
            status = 1;
        }
    }
    // Content that could not be read fails the run even when it went on
    // without it, so a headless run over broken content is not a success.
    if (status == 0 && (contentFailures_ > 0 || library.failures() > 0)) {
        Log::Error("Some of the game's content could not be read (see above)");
        status = 1;
    }
    Log::Info("Frames: " + std::to_string(frames) + ", state digest " +
              SceneDigest::ToHex(SceneDigest::Compute(engine.activeScene())));
    if (options_.stats) stats.Print();
    if (InputRecorder* recorder = input.recorder()) recorder->Flush();
    // Closed here, with the log still standing: its last flush (a save made
    // on quitting) is written, or its failure told, before the statics go.
    PrefsStore::SetInstance(nullptr);
    engine.RemoveService(renderService);
    engine.RemoveService(audioService);
    engine.RemoveService(UiEventSystem::Instance());
    engine.RemoveService(inputService);
    ContentLibrary::SetInstance(nullptr);
    return status;
}

} // namespace quillmere
