/*
 * Assembles the game inside the calling process and advances it one fixed step at a time. The
 * constructor takes the store's lock, opens the store, loads the content and registers scenes and
 * services before it loads scene 0. Callers queue input through Set or SetVector, then call Frame
 * to run the engine. Input, store and content are reached through process-wide instances, so one
 * game must be destroyed before the next is built.
 */
#include "tools/proving/HeadlessGame.h"

#include "app/Registration.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Application.h"
#include "platform/render/AssetManager.h"
#include "platform/ui/UiEventSystem.h"

#include <filesystem>
#include <stdexcept>

namespace quillmere::proving {

using namespace platform;

namespace {

/// Keeps the audio device's clock with the frame, as the game does.
class AudioClock final : public EngineService {
public:
    explicit AudioClock(AudioDevice& device) : device_(&device) {}
    void BeginFrame(Engine& engine) override { device_->Update(engine.clock().realtime()); }

private:
    AudioDevice* device_;
};

} // namespace

HeadlessGame::HeadlessGame(std::uint32_t seed, const std::string& prefsPath, const std::string& recordPath,
                           const std::string& dataDir)
    : lock_(prefsPath), library_(dataDir) {
    // Checked before the store is opened. A throw here skips the destructor's body, but the
    // members already built are still destroyed.
    if (!lock_.held()) throw std::runtime_error("another game holds the preferences file " + prefsPath);
    // These instances outlive a game, so input left from an earlier session in this process would
    // otherwise reach the next one.
    InputSystem::Instance().Reset();
    UiEventSystem::Instance().Reset();
    Random::Seed(seed);
    Application::SetMobileOverride(false);
    PrefsStore::SetInstance(PrefsStore::Open(prefsPath));
    ContentLibrary::SetInstance(&library_);
    // Assets lie beside the data directory: "x/data" gives "x/assets". A trailing slash would give
    // "x/data/assets" instead.
    AssetManager::Instance().SetRoot(std::filesystem::path(dataDir).parent_path().append("assets").string());
    RegisterEverything(library_);
    library_.LoadRecords();
    engine_.RegisterScene(0, "menu", [this](Scene& scene) { library_.BuildScene("menu", scene); });
    engine_.RegisterScene(1, "run", [this](Scene& scene) { library_.BuildScene("run", scene); });
    audio_.Open(true);
    audioService_ = std::make_unique<AudioClock>(audio_);
    if (!recordPath.empty()) {
        InputSystem::Instance().SetRecorder(std::make_unique<InputRecorder>(recordPath));
        InputSystem::Instance().recorder()->RecordSeed(seed);
    }
    UiEventSystem::Instance().SetMouseAsTouch(false);
    engine_.AddService(inputService_);
    engine_.AddService(UiEventSystem::Instance());
    engine_.AddService(*audioService_);
    engine_.LoadSceneNow(0);
}

HeadlessGame::~HeadlessGame() {
    if (InputRecorder* recorder = InputSystem::Instance().recorder()) recorder->Flush();
    PrefsStore::Instance().Flush();
    // The audio and input services are declared after the engine and so are destroyed before it;
    // they must be unregistered while they still exist.
    engine_.RemoveService(*audioService_);
    engine_.RemoveService(UiEventSystem::Instance());
    engine_.RemoveService(inputService_);
    InputSystem::Instance().SetRecorder(nullptr);
    ContentLibrary::SetInstance(nullptr);
}

// Members are destroyed in reverse order, so the place of storeCloser_ between lock_ and library_
// is what sets this moment.
HeadlessGame::StoreCloser::~StoreCloser() { PrefsStore::SetInstance(nullptr); }

void HeadlessGame::Frame() { engine_.Frame(kFrame); }

void HeadlessGame::Set(const std::string& control, float value) {
    InputSystem::Instance().QueueValue(DeviceControl::Parse(control), value);
}

void HeadlessGame::SetVector(const std::string& control, glm::vec2 value) {
    InputSystem::Instance().QueueValue(DeviceControl::Parse(control), value);
}

} // namespace quillmere::proving
