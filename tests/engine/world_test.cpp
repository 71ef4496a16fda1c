/*
 * Pins down when the world wakes, starts, updates and destroys components, and how scene switches
 * fit into a step. Probe components write their callbacks into a shared journal, and the tests
 * compare that journal with the exact expected order. Creating or activating an object wakes its
 * components at once unless a build scope is open, while destruction and scene loads wait for the
 * end of a step. The scene tests add two registered scenes and check what a switch removes, keeps
 * and reports.
 */
#include "engine/world.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "probe.h"
#include "fixed_step.h"

namespace korvane {
namespace {

using testing_support::CountOf;
using testing_support::Journal;
using testing_support::Probe;

using testing_support::kDt;

// Journal entries read "name:Callback", so one journal can hold several probes and still show
// their order against each other.
class WorldTest : public ::testing::Test {
protected:
    // Writes a marker before stepping, so a comparison also shows in which step a callback fell.
    void StepMarked(const std::string& mark) {
        journal.push_back("-- " + mark);
        world.Step(kDt);
    }

    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
};

TEST_F(WorldTest, LifecycleRunsInOrderFromCreationToDestruction) {
    GameObject& object = world.CreateObject("A");
    object.AddComponent<Probe>(&journal, "p");
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable"})) << "an active object wakes its component at once";

    world.Step(kDt);
    world.Step(kDt);
    // The object is marked before the step begins, so the third step brings no Update, only
    // OnDisable and OnDestroy.
    object.Destroy();
    world.Step(kDt);
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update", "p:OnDisable",
                                "p:OnDestroy"}));
}

TEST_F(WorldTest, ComponentAddedDuringAStepStartsOnTheNextStepBeforeItsFirstUpdate) {
    GameObject& spawner = world.CreateObject("Spawner");
    Probe& source = spawner.AddComponent<Probe>(&journal, "spawner");
    source.onUpdate = [&](Probe& p) {
        // The counter already includes the running update, so this spawns exactly once, in step 1.
        if (p.updates == 1) world.CreateObject("Spawned").AddComponent<Probe>(&journal, "new");
    };
    // Drops the spawner's own Awake and OnEnable, so that the journal begins with the first
    // marker.
    journal.clear();

    StepMarked("1");
    StepMarked("2");
    StepMarked("3");
    // In step 2 the new probe's Start comes before even the spawner's Update: pending starts run
    // ahead of the updates of that step.
    EXPECT_EQ(journal, (Journal{"-- 1", "spawner:Start", "spawner:Update", "new:Awake", "new:OnEnable",
                                "-- 2", "new:Start", "spawner:Update", "new:Update",
                                "-- 3", "spawner:Update", "new:Update"}));
}

TEST_F(WorldTest, BuildScopeWakesComponentsOnlyWhenTheOutermostScopeCloses) {
    GameObject* foundLabel = nullptr;
    {
        World::BuildScope outer(world);
        GameObject& panel = world.CreateObject("Panel");
        Probe& probe = panel.AddComponent<Probe>(&journal, "panel");
        // The hook can be set after the component is added only because the open scope holds Awake
        // back. Label does not exist yet either; it is built in the inner scope below.
        probe.onAwake = [&](Probe& p) { foundLabel = p.Object().Find("Body/Label"); };
        {
            World::BuildScope inner(world);
            panel.CreateChild("Body").CreateChild("Label");
        }
        EXPECT_TRUE(journal.empty()) << "closing an inner scope wakes nothing";
    }
    EXPECT_EQ(journal, (Journal{"panel:Awake", "panel:OnEnable"}));
    ASSERT_NE(foundLabel, nullptr) << "Awake sees objects built after the component";
    EXPECT_EQ(foundLabel->Path(), "Panel/Body/Label");
}

TEST_F(WorldTest, InactiveObjectsWakeWhenActivatedAndFollowTheirParent) {
    GameObject& root = world.CreateObject("Root");
    GameObject& child = root.CreateChild("Child");
    GameObject& hidden = child.CreateChild("Hidden");
    hidden.SetActive(false);
    // Child is inactive through its parent, Hidden through its own flag as well. Switching the
    // root back on must therefore wake only Child.
    root.SetActive(false);
    child.AddComponent<Probe>(&journal, "child");
    hidden.AddComponent<Probe>(&journal, "hidden");
    world.Step(kDt);
    EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive parent";
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child:Awake", "child:OnEnable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_FALSE(hidden.ActiveInHierarchy()) << "an object switched off itself stays off";

    // The first step runs Start and Update, and the one with the root switched off runs nothing.
    // After reactivation only OnEnable and Update follow.
    world.Step(kDt);
    root.SetActive(false);
    world.Step(kDt);
    root.SetActive(true);
    world.Step(kDt);
    EXPECT_EQ(journal, (Journal{"child:Awake", "child:OnEnable", "child:Start", "child:Update", "child:OnDisable",
                                "child:OnEnable", "child:Update"}))
        << "no Update while inactive, and Awake and Start only once";
}

TEST_F(WorldTest, ObjectActivatedInsideABuildScopeWakesWhenTheScopeCloses) {
    // A surviving popup, built switched off, that the next scene's builder shows.
    GameObject& popup = world.CreateObject("Popup");
    // Switched off before the probe is added, otherwise the probe would wake at once.
    popup.SetActive(false);
    popup.AddComponent<Probe>(&journal, "popup");
    world.DontDestroyOnLoad(popup);
    // The builder runs inside a build scope, so this activation happens while waking is held back.
    // The popup must still be picked up when that scope closes.
    world.RegisterScene("Shop", [](World& w) { w.Find("Popup")->SetActive(true); });

    world.LoadScene("Shop");
    // The load is applied at the end of this step, which brings Awake and OnEnable. Start and
    // Update follow in the next one.
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(journal, (Journal{"popup:Awake", "popup:OnEnable", "popup:Start", "popup:Update"}));
}

TEST_F(WorldTest, DisabledComponentAwakesButWaitsForEnableToStart) {
    GameObject& object = world.CreateObject("A");
    // Made by hand so that it can be disabled before it joins the object; added directly to an
    // active object, it would be enabled at once.
    auto probe = std::make_unique<Probe>(&journal, "p");
    probe->SetEnabled(false);
    Probe& added = static_cast<Probe&>(object.AddComponent(std::move(probe)));
    world.Step(kDt);
    // Awake depends only on the object being active. OnEnable and Start also need the component to
    // be enabled.
    EXPECT_EQ(journal, (Journal{"p:Awake"}));
    EXPECT_FALSE(added.ActiveAndEnabled());

    added.SetEnabled(true);
    world.Step(kDt);
    added.SetEnabled(false);
    world.Step(kDt);
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:OnDisable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheStep) {
    GameObject& doomed = world.CreateObject("Doomed");
    GameObject& kid = doomed.CreateChild("Kid");
    doomed.AddComponent<Probe>(&journal, "doomed");
    kid.AddComponent<Probe>(&journal, "kid");
    // These references are expected to turn empty when their objects go, which lets the test ask
    // about them without touching freed memory.
    const ObjectRef doomedRef = doomed.Ref();
    const ObjectRef kidRef = kid.Ref();
    const ComponentRef<Probe> kidProbe(kid.Ref(), kid.GetComponent<Probe>());
    world.Step(kDt);
    journal.clear();

    doomed.Destroy();
    EXPECT_EQ(doomedRef.Get(), &doomed) << "the object lives until the end of the step";
    EXPECT_TRUE(kidProbe);
    EXPECT_TRUE(doomed.IsDestroyed());
    EXPECT_TRUE(kid.IsDestroyed()) << "children are marked with their parent";
    EXPECT_EQ(doomed.ChildCount(), 1);
    // Shares the name of the marked object, which still exists, so a lookup has two candidates and
    // must choose the live one.
    GameObject& replacement = world.CreateObject("Doomed");
    EXPECT_EQ(world.Find("Doomed"), &replacement) << "lookups skip the doomed object";
    // Kid is still attached to the marked parent, and the replacement has no children.
    EXPECT_EQ(world.Find("Doomed/Kid"), nullptr);

    // Marking again, directly and through the child, must not cause a second teardown.
    doomed.Destroy();
    kid.Destroy();
    world.Step(kDt);
    EXPECT_EQ(doomedRef.Get(), nullptr);
    EXPECT_EQ(kidRef.Get(), nullptr);
    EXPECT_FALSE(kidProbe);
    // The parent is taken down completely before its child.
    EXPECT_EQ(journal, (Journal{"doomed:OnDisable", "doomed:OnDestroy", "kid:OnDisable", "kid:OnDestroy"}))
        << "no Update once marked, and OnDestroy once each";
    EXPECT_EQ(world.Find("Doomed"), &replacement);
}

TEST_F(WorldTest, ObjectDestroyedDuringUpdateMissesItsLaterUpdateThatStep) {
    GameObject& killer = world.CreateObject("Killer");
    GameObject& victim = world.CreateObject("Victim");
    Probe& k = killer.AddComponent<Probe>(&journal, "killer");
    victim.AddComponent<Probe>(&journal, "victim");
    // Lets both probes start first, so that the next step contains only updates and the
    // destruction.
    world.Step(kDt);
    // The killer was created first and updates first, so the victim's update is still due when it
    // is marked.
    k.onUpdate = [&](Probe&) { victim.Destroy(); };
    journal.clear();

    world.Step(kDt);
    EXPECT_EQ(journal, (Journal{"killer:Update", "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_EQ(world.Find("Victim"), nullptr);
}

TEST_F(WorldTest, DestructionsQueuedByOnDestroyHappenInTheSameStep) {
    GameObject& first = world.CreateObject("First");
    GameObject& second = world.CreateObject("Second");
    Probe& p = first.AddComponent<Probe>(&journal, "first");
    second.AddComponent<Probe>(&journal, "second");
    // Marks a second object while the first is already being torn down. It has to go in the same
    // pass and not wait for another step.
    p.onDestroy = [&](Probe&) { second.Destroy(); };

    first.Destroy();
    world.Step(kDt);
    EXPECT_EQ(world.Find("First"), nullptr);
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(CountOf(journal, "second:OnDestroy"), 1);
}

// Adds two scenes to the world fixture. Registering stores only the builders; their objects appear
// when a test loads the scene and steps.
class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        world.RegisterScene("Menu", [this](World& w) {
            GameObject& root = w.CreateObject("MenuRoot");
            Probe& probe = root.AddComponent<Probe>(&journal, "menu");
            // "Later" is created after this probe, so Awake finds it only if waking waits for the
            // whole builder to finish.
            probe.onAwake = [this](Probe& self) { menuSawLater = self.Object().Find("Later") != nullptr; };
            root.CreateChild("Later");
        });
        world.RegisterScene("Game", [this](World& w) { w.CreateObject("GameRoot").AddComponent<Probe>(&journal, "game"); });
    }

    bool menuSawLater = false;
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheStep) {
    world.LoadScene("Menu");
    // Before the first load the active scene has an empty name.
    EXPECT_EQ(world.ActiveSceneName(), "") << "queued, not applied";
    EXPECT_EQ(world.Find("MenuRoot"), nullptr);

    world.Step(kDt);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    ASSERT_NE(world.Find("MenuRoot"), nullptr);
    EXPECT_TRUE(menuSawLater) << "the builder runs inside a build scope";
    EXPECT_EQ(journal, (Journal{"menu:Awake", "menu:OnEnable"})) << "Start waits for the next step";
}

TEST_F(SceneTest, SceneLoadedIsRaisedOnceTheNewSceneIsAwake) {
    std::vector<std::string> loaded;
    Subscriptions subscriptions;
    world.onSceneLoaded.Subscribe(subscriptions, [&](const std::string& name) {
        // The menu's probe writes to the journal when it wakes. If the journal is still empty
        // here, the event came too early, and the added words make the comparison below fail.
        loaded.push_back(name + (journal.empty() ? " before its objects woke" : ""));
    });
    world.LoadScene("Menu");
    world.Step(kDt);
    world.LoadScene("Nowhere");
    world.Step(kDt);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu"})) << "an unknown scene loads nothing";
}

TEST_F(SceneTest, SwitchDestroysTheOldSceneButKeepsSurvivors) {
    world.LoadScene("Menu");
    world.Step(kDt);
    // Created while Menu is open, so it would go with that scene if it were not marked to survive.
    GameObject& keeper = world.CreateObject("Keeper");
    keeper.CreateChild("Badge");
    keeper.AddComponent<Probe>(&journal, "keeper");
    world.DontDestroyOnLoad(keeper);
    // A reference follows this very object, so it shows the destruction itself and not just a
    // failed lookup by name.
    const ObjectRef menuRoot = world.Find("MenuRoot")->Ref();
    // Gets the keeper's Start out of the way, leaving only updates before the switch in the
    // journal.
    world.Step(kDt);
    journal.clear();

    world.LoadScene("Game");
    world.Step(kDt);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(menuRoot.Get(), nullptr);
    EXPECT_EQ(world.Find("Keeper"), &keeper);
    EXPECT_NE(world.Find("Keeper/Badge"), nullptr);
    EXPECT_NE(world.Find("GameRoot"), nullptr);
    // The old scene still gets its update in the step that switches. It is then torn down
    // completely before the new one wakes, and the keeper is neither disabled nor woken again.
    EXPECT_EQ(journal, (Journal{"menu:Update", "keeper:Update", "menu:OnDisable", "menu:OnDestroy", "game:Awake",
                                "game:OnEnable"}));
}

TEST_F(SceneTest, UnknownSceneLogsAndStays) {
    world.LoadScene("Menu");
    world.Step(kDt);
    // Begins after the successful load, so the messages found come from the failed one.
    LogCapture log;
    world.LoadScene("Nowhere");
    world.Step(kDt);
    EXPECT_TRUE(log.Contains("no scene named \"Nowhere\"")) << log.Text();
    EXPECT_TRUE(log.Contains("staying in \"Menu\"")) << log.Text();
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
    EXPECT_EQ(CountOf(journal, "menu:OnDestroy"), 0);
}

TEST_F(SceneTest, ObjectsCreatedWhileTheOldSceneIsTornDownGoWithIt) {
    world.LoadScene("Menu");
    world.Step(kDt);
    // OnDestroy that spawns objects into the dying scene (an effect, a lazily made manager).
    Probe& spawner = world.CreateObject("Spawner").AddComponent<Probe>(&journal, "spawner");
    spawner.onDestroy = [this](Probe&) {
        // Adds sixteen objects with components while the world is working through the teardown, so
        // the set of objects changes under it.
        for (int i = 0; i < 16; ++i) world.CreateObject("Effect").AddComponent<Probe>(&journal, "effect");
    };
    // Created after the spawner, to check that the teardown still reaches it exactly once despite
    // the objects added meanwhile.
    world.CreateObject("Tail").AddComponent<Probe>(&journal, "tail");
    world.Step(kDt);

    world.LoadScene("Game");
    world.Step(kDt);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(world.Find("Effect"), nullptr);
    // Compares the two counts instead of expecting sixteen: an effect may never wake at all, but
    // one that did must also have been destroyed.
    EXPECT_EQ(CountOf(journal, "effect:Awake"), CountOf(journal, "effect:OnDestroy"))
        << "whatever woke in the dying scene is also destroyed";
    EXPECT_EQ(CountOf(journal, "tail:OnDestroy"), 1);
}

TEST_F(SceneTest, ReloadingTheOpenSceneRebuildsIt) {
    world.LoadScene("Menu");
    world.Step(kDt);
    // Uses up the menu's Start, so that the journal after clearing begins with a plain Update.
    world.Step(kDt);
    journal.clear();
    world.LoadScene("Menu");
    world.Step(kDt);
    // Loading the open scene is not skipped: the old objects are destroyed first and the builder
    // then makes new ones, so the old OnDestroy comes before the new Awake.
    EXPECT_EQ(journal, (Journal{"menu:Update", "menu:OnDisable", "menu:OnDestroy", "menu:Awake", "menu:OnEnable"}));
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
}

}  // namespace
}  // namespace korvane
