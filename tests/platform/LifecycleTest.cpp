/*
 * Drives the engine frame by frame and checks which component hooks run, how often and in what
 * order. Probe writes "name:Hook" entries to a log that all the tests share, and the tests compare
 * that log after each step. Creating objects, adding components and switching activity take effect
 * at once, while Start and Update need Frames, and destruction waits for the end of a frame or
 * FlushDestroyed. Other small components throw, change scenes or create objects from inside a hook
 * to test the engine while it is busy.
 */
#include "EngineFixture.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/QuitSignals.h"

#include <csignal>

namespace quillmere::testing {
namespace {

using platform::Component;
using platform::GameObject;

// Outlives the fixture's engine, whose teardown still calls hooks.
CallLog g_calls;
CallLog* g_log = &g_calls;

/// Logs each hook with its object's name.
class Probe : public Component {
public:
    // Read again at each hook, so the owning object must still be reachable during OnDestroy.
    std::string label() const { return gameObject().name(); }

protected:
    void Awake() override { g_log->Add(label() + ":Awake"); }
    void OnEnable() override { g_log->Add(label() + ":OnEnable"); }
    void OnDisable() override { g_log->Add(label() + ":OnDisable"); }
    void Start() override { g_log->Add(label() + ":Start"); }
    void Update() override { g_log->Add(label() + ":Update"); }
    void OnDestroy() override { g_log->Add(label() + ":OnDestroy"); }
    void OnApplicationQuit() override { g_log->Add(label() + ":OnApplicationQuit"); }
};

class LifecycleTest : public EngineTest {
protected:
    // Cleared on construction because the previous test's engine adds entries during its teardown,
    // after that test's body has ended.
    LifecycleTest() { g_calls.calls.clear(); }
    CallLog& log_ = g_calls;
};

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject& a = Create("a");
    a.AddComponent<Probe>();
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(2);
    // The whole list is compared, so two frames must give one Start and two Updates, with no
    // second Awake or OnEnable.
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAndStartsOnlyWhenActivated) {
    GameObject& room = Create("room");
    room.SetActive(false);
    room.AddComponent<Probe>();
    Frames(3);
    EXPECT_TRUE(log_.calls.empty());
    // Activation runs the delayed Awake and OnEnable inside SetActive; Start still waits for a
    // frame.
    room.SetActive(true);
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"room:Awake", "room:OnEnable"}));
    Frames(1);
    EXPECT_EQ(log_.Count("room:Start"), 1);
}

TEST_F(LifecycleTest, ObjectCreatedActiveThenDeactivatedStartsWhenNextActive) {
    GameObject& room = Create("room");
    room.AddComponent<Probe>();
    // Switched off before any frame has run, so Start stays owed through the inactive frames.
    // Awake is not repeated on return, but OnEnable is, which gives the count of 2.
    room.SetActive(false);
    Frames(2);
    EXPECT_EQ(log_.Count("room:Start"), 0);
    room.SetActive(true);
    Frames(1);
    EXPECT_EQ(log_.Count("room:Start"), 1);
    EXPECT_EQ(log_.Count("room:Awake"), 1);
    EXPECT_EQ(log_.Count("room:OnEnable"), 2);
}

TEST_F(LifecycleTest, ChildFollowsParentActivity) {
    GameObject& parent = Create("parent");
    GameObject& child = Create("child", &parent);
    child.AddComponent<Probe>();
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(log_.calls.back(), "child:OnDisable");
    // The child is now off in its own right, so turning the parent back on must not enable it. Its
    // one OnEnable dates from when the component was added.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(log_.Count("child:OnEnable"), 1);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject& a = Create("a");
    a.AddComponent<Probe>();
    Create("b", &a).AddComponent<Probe>();
    Frames(1);
    // The handle is taken before the flush because the reference a is no longer usable once the
    // object is gone, while the handle then reads as null.
    auto handle = a.handle();
    engine_.Destroy(a);
    EXPECT_TRUE(handle.get() != nullptr);
    EXPECT_EQ(log_.Count("a:OnDestroy"), 0);
    engine_.FlushDestroyed();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(log_.Count("a:OnDestroy"), 1);
    // Only a was passed to Destroy; b goes with it as its child.
    EXPECT_EQ(log_.Count("b:OnDestroy"), 1);
    EXPECT_LT(log_.IndexOf("a:OnDisable"), log_.IndexOf("a:OnDestroy"));
    EXPECT_EQ(scene_->roots().size(), 0u);
}

TEST_F(LifecycleTest, FindChildLooksAtDirectChildrenInCreationOrder) {
    GameObject& root = Create("root");
    GameObject& first = Create("door", &root);
    Create("door", &root);
    GameObject& deep = Create("light", &first);
    // Of two children with the same name the first created is returned. FindChild does not look
    // deeper, so "light" needs FindPath, which goes down one level per slash.
    EXPECT_EQ(root.FindChild("door"), &first);
    EXPECT_EQ(root.FindChild("light"), nullptr);
    EXPECT_EQ(root.FindPath("door/light"), &deep);
    EXPECT_EQ(&root.child(0), &first);
}

TEST_F(LifecycleTest, WorldPositionGoesThroughParents) {
    GameObject& parent = Create("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {-2, 2, 1};
    GameObject& child = Create("child", &parent);
    child.transform().localPosition = {1, 1, 0};
    // Scale applies before the parent's offset: x is 10 + (-2 * 1) = 8 and y is 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(child.transform().position().x, 8.0f);
    EXPECT_FLOAT_EQ(child.transform().position().y, 2.0f);
    child.transform().SetPosition(glm::vec3(0, 0, 0));
    // Setting a world position solves for the local one: (0 - 10) / -2 = 5.
    EXPECT_FLOAT_EQ(child.transform().localPosition.x, 5.0f);
}

TEST_F(LifecycleTest, SurvivorsStayAcrossSceneChanges) {
    engine_.RegisterScene(0, "menu", [](platform::Scene& s) { s.CreateObject("menuThing").AddComponent<Probe>(); });
    engine_.RegisterScene(1, "run", [](platform::Scene& s) { s.CreateObject("runThing").AddComponent<Probe>(); });
    engine_.LoadSceneNow(0);
    GameObject& keeper = engine_.activeScene().CreateObject("keeper");
    keeper.AddComponent<Probe>();
    engine_.DontDestroyOnLoad(keeper);
    Frames(1);
    // LoadScene is a request carried out during the next frame, unlike LoadSceneNow. By then
    // keeper belongs to the persistent scene, so unloading the menu destroys menuThing alone.
    engine_.LoadScene(1);
    Frames(1);
    EXPECT_EQ(engine_.activeSceneIndex(), 1);
    EXPECT_EQ(log_.Count("menuThing:OnDestroy"), 1);
    EXPECT_EQ(log_.Count("keeper:OnDestroy"), 0);
    EXPECT_EQ(keeper.scene(), &engine_.persistentScene());
    EXPECT_NE(engine_.activeScene().FindRoot("runThing"), nullptr);
}

/// A scene's objects are all awake before any starts.
TEST_F(LifecycleTest, LoadedSceneAwakesEverythingBeforeAnyStart) {
    engine_.RegisterScene(1, "run", [](platform::Scene& s) {
        s.CreateObject("one").AddComponent<Probe>();
        s.CreateObject("two").AddComponent<Probe>();
    });
    engine_.LoadSceneNow(1);
    Frames(1);
    EXPECT_LT(log_.IndexOf("two:Awake"), log_.IndexOf("one:Start"));
}

/// Leaves things behind under its parent when it is destroyed.
class Litterer : public Component {
protected:
    // The hook adds children to the parent and components to its own object while both are being
    // destroyed. A root object has no parent, hence the test in the first loop.
    void OnDestroy() override {
        GameObject* parent = gameObject().parent();
        for (int i = 0; parent && i < 20; ++i) parent->scene()->CreateObject("litter", parent);
        for (int i = 0; i < 20; ++i) gameObject().AddComponent<Probe>();
    }
};

TEST_F(LifecycleTest, OnDestroyMayAddObjectsAndComponentsToWhatIsBeingDestroyed) {
    GameObject& room = Create("room");
    Create("monster", &room).AddComponent<Litterer>();
    Create("chest", &room).AddComponent<Probe>();
    Frames(1);
    engine_.Destroy(room);
    Frames(1);
    EXPECT_EQ(log_.Count("chest:OnDestroy"), 1);
    // The litter must go with the room: nothing created during the teardown may be left as a root.
    EXPECT_EQ(scene_->roots().size(), 0u);
}

/// Asks for the menu scene as soon as it wakes.
class SceneHopper : public Component {
protected:
    // AddComponent on an active object wakes it at once, so this request arrives while the scene's
    // build function is still running.
    void Awake() override { platform::Engine::Current().LoadScene(0); }
};

TEST_F(LifecycleTest, ASceneAskedForWhileOneIsBuiltLoadsAfterIt) {
    engine_.RegisterScene(0, "menu", [](platform::Scene& s) { s.CreateObject("menuThing").AddComponent<Probe>(); });
    engine_.RegisterScene(1, "run", [](platform::Scene& s) {
        s.CreateObject("hopper").AddComponent<SceneHopper>();
        s.CreateObject("runThing").AddComponent<Probe>();
    });
    engine_.LoadSceneNow(1);
    // One LoadSceneNow call finishes scene 1, including runThing after the hopper, and then moves
    // on to scene 0. That is why runThing was both awakened and destroyed before any frame ran.
    EXPECT_EQ(engine_.activeSceneIndex(), 0);
    EXPECT_EQ(log_.Count("runThing:Awake"), 1);
    EXPECT_EQ(log_.Count("runThing:OnDestroy"), 1);
    Frames(1);
    EXPECT_EQ(log_.Count("menuThing:Start"), 1);
}

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    // Created before the Probe, so the exception must not keep the other object from its Update in
    // the same frame.
    Create("bad").AddComponent<Thrower>();
    Create("good").AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(platform::Log::Contains("boom", platform::LogLevel::Error));
    EXPECT_EQ(log_.Count("good:Update"), 1);
}

// Every live component hears of the quit once, inactive ones and survivors
// of scene changes too; destroyed ones and those never awake do not.
TEST_F(LifecycleTest, TheApplicationQuitReachesEveryLiveComponentOnce) {
    Create("active").AddComponent<Probe>();
    GameObject& sleeping = Create("sleeping");
    sleeping.AddComponent<Probe>();
    sleeping.SetActive(false);
    GameObject& survivor = Create("survivor");
    survivor.AddComponent<Probe>();
    engine_.DontDestroyOnLoad(survivor);
    GameObject& gone = Create("gone");
    gone.AddComponent<Probe>();
    GameObject& neverAwake = Create("neverAwake");
    // Switched off before the Probe is added, so Awake does not run. The sleeping object was
    // switched off afterwards, has been awake, and therefore hears of the quit.
    neverAwake.SetActive(false);
    neverAwake.AddComponent<Probe>();
    Frames(1);
    engine_.Destroy(gone);
    Frames(1);

    engine_.SendApplicationQuit();
    // The repeated call must add nothing; the counts below stay at 1.
    engine_.SendApplicationQuit();
    EXPECT_EQ(log_.Count("active:OnApplicationQuit"), 1);
    EXPECT_EQ(log_.Count("sleeping:OnApplicationQuit"), 1);
    EXPECT_EQ(log_.Count("survivor:OnApplicationQuit"), 1);
    EXPECT_EQ(log_.Count("gone:OnApplicationQuit"), 0);
    EXPECT_EQ(log_.Count("neverAwake:OnApplicationQuit"), 0);
}

// SIGTERM and SIGINT only set a flag; the frame loop sees a quit request.
TEST_F(LifecycleTest, ATerminationSignalIsAQuitRequest) {
    // Installed before any raise, since the default action of these signals ends the process.
    // Reset then clears a request left from earlier.
    platform::QuitSignals::Install();
    platform::QuitSignals::Reset();
    EXPECT_FALSE(engine_.quitRequested());
    for (int signal : {SIGTERM, SIGINT}) {
        // raise returns after the handler has run, so the flag can be checked at once.
        std::raise(signal);
        EXPECT_TRUE(engine_.quitRequested()) << signal;
        platform::QuitSignals::Reset();
    }
    // Handlers outlast the test because they belong to the process; the defaults are restored so
    // that an interrupt ends the test program again.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace
} // namespace quillmere::testing
