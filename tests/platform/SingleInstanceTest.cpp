/*
 * Tests the rules by which a manager becomes the single instance of its type, with one Manager
 * type for each rule tried. Awake makes the claim, and OnDestroy records who is answered at that
 * moment. Both registered scenes build the same managers, so a scene load brings rivals to the
 * instances that survived the last one. The tests load scenes or create rivals by hand, run a
 * frame so that pending destructions take effect, and compare Instance() with the objects they
 * find.
 */
#include "platform/EngineFixture.h"
#include "platform/SingleInstance.h"

namespace quillmere::testing {
namespace {

using platform::InstanceLifetime;

/// A manager with nothing but its single instance, one type per lifetime.
template <InstanceLifetime Lifetime>
class Manager final : public platform::Component {
public:
    using Single = platform::SingleInstance<Manager, Lifetime>;
    static Manager* Instance() { return Single::Get(); }
    // Whether this object's own claim succeeded. A refused object may live on, so this is kept
    // apart from Instance().
    bool claimed = false;
    static inline const Manager* seenFromOnDestroy = nullptr; ///< Instance() in the last OnDestroy

protected:
    void Awake() override { claimed = Single::Claim(*this); }
    void OnDestroy() override { seenFromOnDestroy = Instance(); }
};

using AppManager = Manager<InstanceLifetime::WholeApplication()>;
using AppStandIn = Manager<InstanceLifetime::WholeApplication(InstanceLifetime::Refused::StaysInItsScene)>;
using VisitManager = Manager<InstanceLifetime::FromVisitToVisit(0)>;
using NewestManager = Manager<InstanceLifetime::OneSceneNewest()>;
using FirstManager = Manager<InstanceLifetime::OneSceneFirst()>;

/// Scenes 0 (the home scene) and 1 each hold one manager of every kind.
class SingleInstanceTest : public EngineTest {
protected:
    SingleInstanceTest() {
        auto build = [](platform::Scene& scene) {
            scene.CreateObject("App").AddComponent<AppManager>();
            scene.CreateObject("StandIn").AddComponent<AppStandIn>();
            scene.CreateObject("Visit").AddComponent<VisitManager>();
            scene.CreateObject("Newest").AddComponent<NewestManager>();
            scene.CreateObject("First").AddComponent<FirstManager>();
        };
        engine_.RegisterScene(0, "home", build);
        engine_.RegisterScene(1, "away", build);
    }

    // Finds a root object of the active scene by name. The result is also null when the object has
    // moved to the persistent scene, which lets a test tell a survivor from a newcomer of the same
    // name.
    template <class T>
    T* InActiveScene(const std::string& name) {
        platform::GameObject* object = engine_.activeScene().FindRoot(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    bool Persistent(const platform::Component* c) {
        return c && c->gameObject().scene() == &engine_.persistentScene();
    }
};

TEST_F(SingleInstanceTest, TheWholeApplicationKeepsTheFirstInstanceAfterLaunch) {
    engine_.LoadSceneNow(1);
    AppManager* first = AppManager::Instance();
    AppStandIn* firstStandIn = AppStandIn::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstStandIn, nullptr);
    EXPECT_TRUE(Persistent(first));
    EXPECT_TRUE(Persistent(firstStandIn));
    // Home, away and home again: neither the home scene nor a second visit displaces the first
    // instance.
    for (int scene : {0, 1, 0}) {
        engine_.LoadSceneNow(scene);
        // A refused newcomer is gone at the end of a frame, so without this step it could still be
        // found.
        Frames(1);
        EXPECT_EQ(AppManager::Instance(), first) << "scene " << scene;
        EXPECT_EQ(AppStandIn::Instance(), firstStandIn);
        EXPECT_EQ(InActiveScene<AppManager>("App"), nullptr) << "a latecomer destroys itself";
        AppStandIn* standIn = InActiveScene<AppStandIn>("StandIn");
        ASSERT_NE(standIn, nullptr) << "a stand-in stays in its scene";
        EXPECT_FALSE(standIn->claimed);
    }
}

TEST_F(SingleInstanceTest, FromVisitToVisitTheHomeSceneReplacesTheSurvivor) {
    engine_.LoadSceneNow(1);
    VisitManager* own = VisitManager::Instance();
    ASSERT_NE(own, nullptr) << "with none alive, a newcomer anywhere takes the place";
    EXPECT_TRUE(Persistent(own));

    engine_.LoadSceneNow(0);
    VisitManager* home = VisitManager::Instance();
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home, own);
    // Taken while own still exists: the frame below frees it, and from then on the handle can be
    // tested but the pointer must not be used.
    auto ownHandle = own->handle<VisitManager>();
    Frames(1);
    EXPECT_FALSE(ownHandle) << "the survivor was destroyed";

    // The second run loads the same scene again, so the home instance has to win against two
    // newcomers in a row.
    for (int run = 0; run < 2; ++run) {
        engine_.LoadSceneNow(1);
        Frames(1);
        EXPECT_EQ(VisitManager::Instance(), home);
        EXPECT_EQ(InActiveScene<VisitManager>("Visit"), nullptr) << "a newcomer away from home destroys itself";
    }
}

TEST_F(SingleInstanceTest, OneSceneKeepsTheNewestOrTheFirstOfItsScene) {
    engine_.LoadSceneNow(1);
    NewestManager* newest = NewestManager::Instance();
    FirstManager* first = FirstManager::Instance();
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Persistent(newest));
    EXPECT_FALSE(Persistent(first));

    // The same rivalry with opposite outcomes: one rule gives the place to the newcomer, the other
    // keeps the holder.
    NewestManager& newer = Make<NewestManager>("Newer");
    FirstManager& later = Make<FirstManager>("Later");
    EXPECT_EQ(NewestManager::Instance(), &newer);
    EXPECT_EQ(FirstManager::Instance(), first);
    Frames(1);
    EXPECT_EQ(engine_.activeScene().FindRoot("Later"), nullptr) << "the later one of the same scene destroyed itself";
    (void)later;

    // The live one's destruction leaves none, even though an older one lives:
    // from its OnDestroy on it is no longer answered.
    engine_.Destroy(newer.gameObject());
    EXPECT_EQ(NewestManager::Instance(), &newer) << "live until the end of the frame";
    Frames(1);
    EXPECT_EQ(NewestManager::Instance(), nullptr);

    // A new scene: its own instances take the place.
    engine_.LoadSceneNow(0);
    // The load replaced the scene, so the answers must be the managers scene 0 built and not the
    // pointers saved above.
    EXPECT_EQ(NewestManager::Instance(), InActiveScene<NewestManager>("Newest"));
    EXPECT_EQ(FirstManager::Instance(), InActiveScene<FirstManager>("First"));
}

TEST_F(SingleInstanceTest, AFirstInstanceLeftOverFromAnotherSceneGivesWay) {
    engine_.LoadSceneNow(1);
    FirstManager* first = FirstManager::Instance();
    ASSERT_NE(first, nullptr);
    engine_.DontDestroyOnLoad(first->gameObject()); // now in another scene than the newcomer
    FirstManager& newcomer = Make<FirstManager>("Newcomer");
    // Being first protects an instance against rivals in its own scene alone; here the holder sits
    // in the persistent scene and the newcomer in the active one.
    EXPECT_TRUE(newcomer.claimed);
    EXPECT_EQ(FirstManager::Instance(), &newcomer);
}

TEST_F(SingleInstanceTest, TheInstanceIsGoneFromItsOwnOnDestroyOn) {
    NewestManager& m = Make<NewestManager>("M");
    auto h = m.handle<NewestManager>();
    // Set to a live object beforehand, so the null found below shows that OnDestroy ran and got no
    // instance.
    NewestManager::seenFromOnDestroy = &m;
    engine_.Destroy(m.gameObject());
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(NewestManager::seenFromOnDestroy, nullptr);
    EXPECT_EQ(NewestManager::Instance(), nullptr);
}

} // namespace
} // namespace quillmere::testing
