#pragma once

#include "platform/Clock.h"
#include "platform/Handle.h"
#include "platform/HookList.h"
#include "platform/SequenceScheduler.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::platform {

class Component;
class Engine;
class GameObject;
class Prototype;
class Scene;

/// Something the application plugs into the frame: input, audio, rendering.
class EngineService {
public:
    virtual ~EngineService() = default;
    /// Start of the frame, before any update (input events and their
    /// callbacks run here, also while the game clock is stopped).
    virtual void BeginFrame(Engine& engine) {}
    /// After the late updates: camera, then drawing.
    virtual void EndFrame(Engine& engine) {}
};

/// Builds the objects of a scene when it is loaded.
using SceneBuilder = std::function<void(Scene&)>;

/// The engine: the clock, the scenes, the component lists and the frame.
///
/// One frame, in order: services' BeginFrame (input and its callbacks) ->
/// Start of components due to start -> physics steps (FixedUpdate, then the
/// world step with its trigger events) -> Update -> timed sequences that are
/// due -> LateUpdate -> services' EndFrame (camera, render) -> destruction of
/// the objects destroyed during the frame -> a requested scene change.
class Engine final {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine (there is one per process at a time).
    static Engine& Current();
    static bool HasCurrent();

    Clock& clock() { return clock_; }
    SequenceScheduler& sequences() { return sequences_; }

    /// Runs one frame that took realDelta seconds of wall time.
    void Frame(double realDelta);
    std::uint64_t frameCount() const { return clock_.frameCount(); }

    // Scenes -----------------------------------------------------------------
    /// Declares the scene of a build index and how its objects are built.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    /// Loads a scene at the end of this frame (the current scene's objects are
    /// destroyed, survivors stay). Unknown index: logged, nothing happens.
    void LoadScene(int buildIndex);
    /// Loads a scene now (outside a frame: start-up and tests).
    void LoadSceneNow(int buildIndex);
    /// An empty scene made active now; for tests and tools.
    Scene& CreateEmptyScene(int buildIndex = 0, std::string name = "scene");
    Scene& activeScene() { return *activeScene_; }
    int activeSceneIndex() const;
    /// Where objects marked to survive scene changes live.
    Scene& persistentScene() { return *persistentScene_; }

    // Objects ------------------------------------------------------------------
    /// Copies a template under parent (null: the active scene's root). Awake
    /// and OnEnable run inside this call for what is active.
    GameObject& Instantiate(const Prototype& prototype, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prototype& prototype, GameObject* parent, const glm::vec3& position);
    /// Queues the object (and its children) for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys the object after delay seconds of game time.
    void Destroy(GameObject& object, float delay);
    /// Marks a root object (the root of the given one) to survive scene changes.
    void DontDestroyOnLoad(GameObject& object);
    /// Runs the end-of-frame destruction now (tests, shutdown).
    void FlushDestroyed();

    /// Puts a detached tree (built by a template) into a scene, under parent
    /// or at the root, and registers its components. With awaken, Awake and
    /// OnEnable run for what is active; otherwise call Awaken later.
    GameObject& Adopt(std::unique_ptr<GameObject> tree, Scene& scene, GameObject* parent, bool awaken);
    /// Runs Awake and OnEnable for the active objects of a tree, top-down.
    void Awaken(GameObject& root);

    void RequestQuit() { quitRequested_ = true; }
    /// A quit was asked for by the game, the window, or SIGTERM/SIGINT
    /// (see QuitSignals).
    bool quitRequested() const;
    /// Tells every awake, not destroyed component that the application ends
    /// (OnApplicationQuit), once per engine; later calls do nothing. The
    /// application calls it when its frame loop ends, before tearing down.
    void SendApplicationQuit();

    void AddService(EngineService& service);
    void RemoveService(EngineService& service);

    /// The number of components registered (active or not).
    std::size_t componentCount() const;
    /// The components each frame hook walks now: the enabled ones waiting to
    /// start, and the started, enabled ones whose class has the hook.
    struct HookCounts {
        std::size_t starts = 0;
        std::size_t fixedUpdates = 0;
        std::size_t updates = 0;
        std::size_t lateUpdates = 0;
    };
    HookCounts hookCounts() const {
        return {starts_.size(), fixedUpdates_.size(), updates_.size(), lateUpdates_.size()};
    }

private:
    friend class GameObject;
    friend class Component;
    friend class ComponentLife;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    void Register(Component& component);
    void Unregister(Component& component);
    /// The component became enabled (or was registered so): into the lists
    /// of the hooks now due for it.
    void Listen(Component& component);
    /// Out of the lists of the given hooks (all by default): disabled,
    /// destroyed, or its class does not override the hook.
    void Unlisten(Component& component, std::uint8_t hooks = 0xff);
    /// Start ran: from the start list to the lists of the frame hooks.
    void Started(Component& component);
    void RunStarts();
    void RunFixedSteps();
    /// Calls fn for the components of one hook list that are live now, in
    /// registration order; components registered meanwhile wait.
    template <class Fn>
    void ForEachLiveComponent(HookList& list, Fn&& fn);
    HookList* ListOf(std::uint8_t hook);
    void CompactComponents();
    void DoSceneChange();
    void UnloadScene(Scene& scene);
    void RegisterTree(GameObject& root);
    void RunDelayedDestroys();

    struct DelayedDestroy {
        Handle<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    Clock clock_;
    SequenceScheduler sequences_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::map<int, SceneEntry> sceneTable_;
    std::optional<int> pendingScene_;
    std::vector<Component*> components_;
    bool componentsHaveGaps_ = false;
    std::uint64_t nextSerial_ = 1;
    HookList starts_{0};
    HookList fixedUpdates_{1};
    HookList updates_{2};
    HookList lateUpdates_{3};
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<EngineService*> services_;
    bool quitRequested_ = false;
    bool applicationQuitSent_ = false;
    bool inFrame_ = false;
    bool changingScene_ = false;
};

/// Game-side view of the engine clock.
class Time final {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return static_cast<float>(Clock::kFixedStep); }
    static double time();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

} // namespace quillmere::platform
