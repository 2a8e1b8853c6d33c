/*
 * Drives the game: a frame walks lists of components hook by hook, then deletes what was destroyed
 * and changes the scene if asked. Objects enter through Adopt, which places a tree in a scene and
 * registers its components; each gets a slot and a rising serial, and Listen and Unlisten put it
 * in and out of the hook lists. Removal is delayed: Destroy queues, and FlushDestroyed runs the
 * last hooks and deletes. inFrame_ holds back LoadScene and compaction during a frame, and
 * changingScene_ keeps scene changes from nesting.
 */
#include "platform/Engine.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/Scene.h"
#include "platform/content/Prototype.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace quillmere::platform {

namespace {
Engine* g_current = nullptr;
// The slot of an unregistered component. Register turns away a component that has another slot,
// Unregister and Listen one that has this.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
} // namespace

Engine::Engine() {
    assert(!g_current && "one engine at a time");
    // Set before the scenes are made, so that Engine::Current() already answers during their
    // construction. Both scenes get index -1, which activeSceneIndex() returns until a scene is
    // loaded or created.
    g_current = this;
    persistentScene_ = std::make_unique<Scene>(*this, -1, "persistent");
    activeScene_ = std::make_unique<Scene>(*this, -1, "empty");
}

Engine::~Engine() {
    // Unloading runs OnDisable and OnDestroy, which may still reach the engine and either scene,
    // so both are emptied before one is deleted. Sequences stop afterwards, which also ends those
    // that such a hook started.
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    sequences_.StopEverything();
    activeScene_.reset();
    persistentScene_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

bool Engine::quitRequested() const { return quitRequested_ || QuitSignals::Raised(); }

void Engine::SendApplicationQuit() {
    if (applicationQuitSent_) return;
    // Set before the handlers run, so that a handler calling this again does not start a second
    // round.
    applicationQuitSent_ = true;
    // Components a handler creates are not told: the list is taken first.
    const std::vector<Component*> live(components_);
    for (Component* c : live) {
        // Null entries are the slots of components that have been unregistered since the last
        // compaction.
        if (!c || c->destroyed_ || c->gameObject().destroyed()) continue;
        ComponentLife::ApplicationQuit(*c);
    }
}

// Frame ----------------------------------------------------------------------

void Engine::Frame(double realDelta) {
    inFrame_ = true;
    clock_.BeginFrame(realDelta);
    // Walks a copy, as a callback may call AddService or RemoveService and change services_ under
    // the loop. A service added here gets its first BeginFrame in the next frame.
    for (EngineService* service : std::vector<EngineService*>(services_)) service->BeginFrame(*this);
    RunStarts();
    RunFixedSteps();
    ForEachLiveComponent(updates_, [](Component& c) { ComponentLife::Update(c); });
    sequences_.ResumeDue(clock_);
    ForEachLiveComponent(lateUpdates_, [](Component& c) { ComponentLife::LateUpdate(c); });
    for (EngineService* service : std::vector<EngineService*>(services_)) service->EndFrame(*this);
    RunDelayedDestroys();
    // Must come before CompactComponents, since unregistering is what leaves the gaps. inFrame_ is
    // still true, so FlushDestroyed does not compact by itself, neither here nor when a hook calls
    // it in the middle of a walk.
    FlushDestroyed();
    sequences_.Compact();
    CompactComponents();
    inFrame_ = false;
    DoSceneChange();
}

void Engine::RunStarts() {
    starts_.Walk(nextSerial_, [](Component& c) {
        // Checked again at the moment of the call, because a Start earlier in this walk may have
        // disabled or destroyed this component or its object.
        if (c.started_ || c.destroyed_ || !c.isActiveAndEnabled() || c.gameObject().destroyed()) return;
        ComponentLife::Start(c);
    });
}

void Engine::RunFixedSteps() {
    int steps = clock_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        ForEachLiveComponent(fixedUpdates_, [](Component& c) { ComponentLife::FixedUpdate(c); });
        // Stepped inside the loop, so that with several steps due in one frame, each FixedUpdate
        // sees the result of the step before it. With none due, neither runs.
        activeScene_->physics().Step(static_cast<float>(Clock::kFixedStep));
    }
}

template <class Fn>
void Engine::ForEachLiveComponent(HookList& list, Fn&& fn) {
    // Components added during the walk are not started yet, so they wait.
    list.Walk(nextSerial_, [&](Component& c) {
        if (!c.started_ || c.destroyed_ || !c.isActiveAndEnabled() || c.gameObject().destroyed()) return;
        fn(c);
    });
}

HookList* Engine::ListOf(std::uint8_t hook) {
    switch (hook) {
    case Component::kStartHook: return &starts_;
    case Component::kFixedHook: return &fixedUpdates_;
    case Component::kUpdateHook: return &updates_;
    case Component::kLateHook: return &lateUpdates_;
    default: return nullptr;
    }
}

// Works out the lists a component belongs in from started_ and lacks_, and adds it to those it is
// not in yet, so repeated calls are harmless. Before Start that is the start list alone.
// Afterwards it is the three frame hooks minus lacks_: with kFixedHook in lacks_, the component
// joins the update and late lists.
void Engine::Listen(Component& component) {
    if (component.engineSlot_ == kNoSlot || component.destroyed_) return;
    const std::uint8_t due = component.started_
                                 ? static_cast<std::uint8_t>((Component::kFixedHook | Component::kUpdateHook |
                                                              Component::kLateHook) & ~component.lacks_)
                                 : Component::kStartHook;
    // Hooks are single bits, so shifting left visits them one by one up to kLateHook, the last.
    for (std::uint8_t hook = 1; hook <= Component::kLateHook; hook = static_cast<std::uint8_t>(hook << 1)) {
        if (!(due & hook) || (component.listed_ & hook)) continue;
        ListOf(hook)->Add(component, component.serial_);
        component.listed_ |= hook;
    }
}

void Engine::Unlisten(Component& component, std::uint8_t hooks) {
    // Hooks the component is not listed for drop out here, so the default mask 0xff means whatever
    // it is in now.
    const std::uint8_t leaving = component.listed_ & hooks;
    if (!leaving) return;
    for (std::uint8_t hook = 1; hook <= Component::kLateHook; hook = static_cast<std::uint8_t>(hook << 1)) {
        if (leaving & hook) ListOf(hook)->Remove(component, component.serial_);
    }
    component.listed_ &= static_cast<std::uint8_t>(~leaving);
}

// Listen chooses by started_, so that flag must be set before this call, or the component would go
// straight back to the start list. If Start disabled its own component, it has already left that
// list and nothing is added; Listen finds the right lists when it is enabled again.
void Engine::Started(Component& component) {
    if (!(component.listed_ & Component::kStartHook)) return;
    Unlisten(component, Component::kStartHook);
    Listen(component);
}

void Engine::CompactComponents() {
    for (HookList* list : {&starts_, &fixedUpdates_, &updates_, &lateUpdates_}) list->Compact();
    if (!componentsHaveGaps_) return;
    componentsHaveGaps_ = false;
    // Slides the live entries down in their order and gives each its new slot: from A, null, C,
    // the C moves from slot 2 to slot 1 and the size becomes 2. Unregister finds a component by
    // its slot, so the two must change together.
    std::size_t write = 0;
    for (std::size_t read = 0; read < components_.size(); ++read) {
        Component* c = components_[read];
        if (!c) continue;
        c->engineSlot_ = write;
        components_[write++] = c;
    }
    components_.resize(write);
}

std::size_t Engine::componentCount() const {
    return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c; }));
}

void Engine::Register(Component& component) {
    if (component.engineSlot_ != kNoSlot) return;
    component.engineSlot_ = components_.size();
    // Unlike the slot, the serial stays the same through compaction and is not reused while the
    // component is registered. The hook lists take it on both Add and Remove.
    component.serial_ = nextSerial_++;
    components_.push_back(&component);
    // A component that was enabled before it was registered would otherwise miss its lists; the
    // others join when they are enabled.
    if (component.onEnableCalled_) Listen(component);
}

void Engine::Unregister(Component& component) {
    if (component.engineSlot_ == kNoSlot) return;
    Unlisten(component);
    if (component.engineSlot_ < components_.size() && components_[component.engineSlot_] == &component) {
        // Leaves a hole instead of erasing, so that the slots of the later components stay right
        // until CompactComponents renumbers them.
        components_[component.engineSlot_] = nullptr;
        componentsHaveGaps_ = true;
    }
    component.engineSlot_ = kNoSlot;
}

void Engine::AddService(EngineService& service) {
    if (std::find(services_.begin(), services_.end(), &service) == services_.end()) services_.push_back(&service);
}

void Engine::RemoveService(EngineService& service) { std::erase(services_, &service); }

// Scenes ---------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its name and builder.
    sceneTable_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
    if (!sceneTable_.count(buildIndex)) {
        Log::Error("There is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // One request is kept, the latest: asking for scene 2 and then scene 3 in the same frame loads
    // just 3.
    pendingScene_ = buildIndex;
    if (!inFrame_) DoSceneChange();
}

void Engine::LoadSceneNow(int buildIndex) {
    if (!sceneTable_.count(buildIndex)) {
        Log::Error("There is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
    DoSceneChange();
}

Scene& Engine::CreateEmptyScene(int buildIndex, std::string name) {
    UnloadScene(*activeScene_);
    activeScene_ = std::make_unique<Scene>(*this, buildIndex, std::move(name));
    return *activeScene_;
}

int Engine::activeSceneIndex() const { return activeScene_->buildIndex(); }

void Engine::DoSceneChange() {
    // A load asked for while a scene is being built (from an Awake) waits
    // until that one is done, then replaces it.
    if (changingScene_) return;
    changingScene_ = true;
    while (pendingScene_) {
        int index = *pendingScene_;
        // Cleared before building, so that a LoadScene from the builder or an Awake leaves a new
        // request for the next round of this loop. If scene 1 asks for scene 2 while it wakes, the
        // rest of scene 1 still wakes, and then 2 replaces it.
        pendingScene_.reset();
        const SceneEntry& entry = sceneTable_.at(index);
        Scene& scene = CreateEmptyScene(index, entry.name);
        try {
            entry.builder(scene);
        } catch (const std::exception& error) {
            // A failed build does not stop the change: the objects made before the exception stay
            // in the scene and are woken below.
            Log::Error("The scene '" + entry.name + "' could not be built: " + error.what());
        }
        // Every object of the new scene is awake before any of them starts. An
        // Awake may move its root away (a manager that survives scene changes),
        // so walk handles taken beforehand.
        std::vector<Handle<GameObject>> roots;
        for (const auto& root : scene.roots()) roots.push_back(root->handle());
        for (auto& root : roots) {
            if (GameObject* object = root.get()) Awaken(*object);
        }
        Log::Info("Loaded the " + entry.name + " scene");
    }
    changingScene_ = false;
}

void Engine::UnloadScene(Scene& scene) {
    // Marks the whole scene first, so that a hook looking at another of its objects already sees
    // it as destroyed. The second loop goes by index because a hook may add roots, and the objects
    // are deleted at the end, when the hooks have run.
    for (auto& root : scene.roots_) root->MarkDestroyed();
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) scene.roots_[i]->DestroyComponentsNow();
    scene.roots_.clear();
}

// Objects --------------------------------------------------------------------

GameObject& Engine::Adopt(std::unique_ptr<GameObject> tree, Scene& scene, GameObject* parent, bool awaken) {
    GameObject& root = *tree;
    // The tree must be linked and know its scene before the steps below: the active flags depend
    // on the parent, and ApplyActivation does nothing for an object without a scene.
    if (parent) {
        root.parent_ = parent;
        parent->children_.push_back(std::move(tree));
        root.SetSceneRecursive(parent->scene_);
    } else {
        scene.AdoptRoot(std::move(tree));
        root.SetSceneRecursive(&scene);
    }
    // Settle the flags under the new parent before anything runs.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A child is pushed after its parent's flag is set, so it reads a settled value. Under an
        // inactive parent, an object with activeSelf_ true still ends up inactive.
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    // Comes before Awaken, so that a component has its slot when OnEnable runs; Listen ignores one
    // without.
    RegisterTree(root);
    if (awaken) Awaken(root);
    return root;
}

void Engine::RegisterTree(GameObject& root) {
    for (auto& c : root.components_) Register(*c);
    for (auto& child : root.children_) RegisterTree(*child);
}

void Engine::Awaken(GameObject& root) {
    if (!root.activeInHierarchy_ || root.destroyed_) return;
    root.ApplyActivation(true);
    if (root.children_.empty()) return;
    // A child's Awake may reparent its siblings; walk what was there.
    std::vector<Handle<GameObject>> children;
    children.reserve(root.children_.size());
    for (const auto& child : root.children_) children.push_back(child->handle());
    for (auto& child : children) {
        // A handle whose object is gone gives null, so a child deleted by a sibling's Awake is
        // skipped.
        if (GameObject* object = child.get()) Awaken(*object);
    }
}

GameObject& Engine::Instantiate(const Prototype& prototype, GameObject* parent) {
    Scene& scene = parent && parent->scene() ? *parent->scene() : *activeScene_;
    return Adopt(prototype.Clone(), scene, parent, true);
}

GameObject& Engine::Instantiate(const Prototype& prototype, GameObject* parent, const glm::vec3& position) {
    Scene& scene = parent && parent->scene() ? *parent->scene() : *activeScene_;
    std::unique_ptr<GameObject> tree = prototype.Clone();
    // Adopted without waking, so that the position is set under the final parent and Awake and
    // OnEnable already see it.
    GameObject& root = Adopt(std::move(tree), scene, parent, false);
    root.transform().SetPosition(position);
    Awaken(root);
    return root;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    // The mark takes effect at once, on the children too: the hook walks skip their components
    // from here on, though the memory stays until the flush.
    object.MarkDestroyed();
    destroyQueue_.push_back(object.handle());
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    // The component is not marked yet, so it still gets its hooks until the flush. It may be
    // queued twice; FlushDestroyed passes over the second entry.
    componentDestroyQueue_.push_back(component.handle());
}

void Engine::Destroy(GameObject& object, float delay) {
    delayedDestroys_.push_back({object.handle(), clock_.time() + delay});
}

void Engine::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    double now = clock_.time();
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
        GameObject* object = d.object.get();
        if (!object) return true;
        // The small margin absorbs rounding in the clock: with d.at at 2.0, a time of 1.9999999995
        // already counts as due.
        if (now + 1e-9 < d.at) return false;
        Destroy(*object);
        return true;
    });
}

void Engine::FlushDestroyed() {
    // Hooks run below may destroy more, so this repeats until both queues stay empty. Swapping a
    // queue into a local first lets them push to it while its old entries are walked.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& handle : components) {
            Component* c = handle.get();
            if (!c || c->destroyed_) continue;
            ComponentLife::Disable(*c);
            c->StopAllSequences();
            c->destroyed_ = true;
            ComponentLife::Destroy(*c);
            Unregister(*c);
            GameObject& owner = c->gameObject();
            // Tells ComponentCache to search again; its stored pointer would otherwise outlive the
            // component erased on the next line.
            ++owner.componentsVersion_;
            std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& handle : objects) {
            GameObject* object = handle.get();
            if (!object) continue;
            // Happens when a child was destroyed first and its parent later in the same frame:
            // both are queued, and DestroyComponentsNow on the parent covers the child.
            if (object->parent_ && object->parent_->destroyed_) continue; // goes with its parent
            object->DestroyComponentsNow();
            if (object->parent_) {
                // The returned owner is dropped, which deletes the object here.
                object->parent_->DetachChild(*object);
            } else if (object->scene_) {
                object->scene_->DetachRoot(*object);
            }
        }
    }
    // Outside a frame (tests, tools) nothing else would close the gaps.
    if (!inFrame_) CompactComponents();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // Nothing to do for a tree that is in no scene or already survives.
    if (!root->scene_ || root->scene_ == persistentScene_.get()) return;
    std::unique_ptr<GameObject> owned = root->scene_->DetachRoot(*root);
    if (!owned) return;
    // Ownership passes from one scene to the other without running hooks, and the components stay
    // registered, so their slots, serials and lists do not change.
    persistentScene_->AdoptRoot(std::move(owned));
    root->SetSceneRecursive(persistentScene_.get());
}

// Time -----------------------------------------------------------------------

float Time::deltaTime() { return Engine::Current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
double Time::time() { return Engine::Current().clock().time(); }
double Time::realtimeSinceStartup() { return Engine::Current().clock().realtime(); }
float Time::timeScale() { return Engine::Current().clock().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
std::uint64_t Time::frameCount() { return Engine::Current().clock().frameCount(); }

} // namespace quillmere::platform
