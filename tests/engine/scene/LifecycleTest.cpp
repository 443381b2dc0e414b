// Behaviour callbacks in frame order, activation, enabling, and the deferred
// end-of-frame destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tests/engine/scene/SceneProbes.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Ref;
using Lines = std::vector<std::string>;

// Journal lines of one callback, e.g. Only(".Update").
Lines Only(const std::string& suffix) {
    Lines out;
    // Copies matches in journal order, so callers can compare sequences. The leading dot in a
    // suffix matters: "a.LateUpdate" ends with "Update" but not with ".Update".
    for (auto& l : Journal())
        if (l.ends_with(suffix)) out.push_back(l);
    return out;
}

// --- lifecycle order ---------------------------------------------------------

TEST_F(SceneTest, AddedBehaviourAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    MakeProbe("a");
    // No frame has run yet, so both callbacks came from adding the behaviour itself.
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));
    RunFrames(2);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate"}));
}

TEST_F(SceneTest, BehaviourMadeDuringUpdateStartsOnTheNextFrame) {
    Probe* maker = MakeProbe("maker");
    // The counter already includes the current call when the hook runs, so the test for 1 holds in
    // the first Update only and just one extra probe is made.
    maker->onUpdate = [](Probe& self) {
        if (self.updates == 1) MakeProbe("made");
    };
    // Drops the maker's own Awake and OnEnable, leaving only what the two frames produce.
    Journal().clear();
    RunFrames(2);
    // In the frame it is made, the new probe gets Awake and OnEnable at once but neither Start,
    // Update nor LateUpdate. In the next frame its Start comes before the maker's Update, so
    // pending starts run ahead of the updates.
    EXPECT_EQ(Journal(), (Lines{"maker.Start", "maker.Update", "made.Awake", "made.OnEnable", "maker.LateUpdate",
                                // next frame
                                "made.Start", "maker.Update", "made.Update", "maker.LateUpdate", "made.LateUpdate"}));
}

TEST_F(SceneTest, UpdatesFollowTheOrderInWhichBehavioursWereMade) {
    // The object x is older than y but has no behaviour yet, which separates the age of the object
    // from the age of the behaviour.
    auto* x = GameObject::Create("x");
    MakeProbe("y");
    x->AddComponent<Probe>();  // made after y's, so it updates after y
    // Being a child of x does not move z forward: only the order of making counts.
    MakeProbe("z", x);
    RunFrames(1);
    EXPECT_EQ(Only(".Update"), (Lines{"y.Update", "x.Update", "z.Update"}));
}

// Many destroyed behaviours make the world compact its update list; the
// survivors must keep their order and still be removable afterwards.
TEST_F(SceneTest, UpdateOrderSurvivesCompactionOfTheUpdateList) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 100; ++i) probes.push_back(MakeProbe("p" + std::to_string(i)));
    // Keeps p0, p5, p10 and so on: 20 survivors, 80 destroyed.
    for (int i = 0; i < 100; ++i)
        if (i % 5 != 0) engine::Destroy(probes[i]->gameObject());
    RunFrames(1);
    MakeProbe("late");
    // Index 10 is a multiple of 5, so this probe survived the first round and its pointer is still
    // valid. Removing it now checks that a behaviour can still be found in the list after its slot
    // has moved.
    engine::Destroy(probes[10]->gameObject());
    // Lets the removal of p10 take effect and the late probe start, so the frame measured below is
    // a steady one.
    RunFrames(1);
    Journal().clear();
    RunFrames(1);
    Lines expected;
    for (int i = 0; i < 100; i += 5)
        if (i != 10) expected.push_back("p" + std::to_string(i) + ".Update");
    expected.push_back("late.Update");
    EXPECT_EQ(Only(".Update"), expected);
    // 19 old survivors plus the late one make 20; destroyed behaviours no longer count.
    EXPECT_EQ(engine::World::Get().behaviourCount(), expected.size());
}

// Behaviours that keep the empty Update / LateUpdate are skipped by a flag
// per update slot; the flags must move with their behaviours when the list
// is compacted, or a probe would inherit a quiet neighbour's "nothing to do".
TEST_F(SceneTest, BehavioursWithoutCallbacksAreSkippedAndTheRestKeepTheirOrderThroughCompaction) {
    // Overrides nothing, so its updates are the empty ones of the base class.
    struct Quiet : engine::Behaviour {};
    std::vector<Probe*> probes;
    std::vector<engine::GameObject*> quiet;
    for (int i = 0; i < 100; ++i) {
        // Even numbers are quiet and odd ones are probes. With the two kinds alternating, a flag
        // left behind when the slots shift would land on a behaviour of the other kind.
        if (i % 2 == 0) {
            quiet.push_back(engine::GameObject::Create("q" + std::to_string(i)));
            quiet.back()->AddComponent<Quiet>();
        } else {
            probes.push_back(MakeProbe("p" + std::to_string(i)));
        }
    }
    RunFrames(2);  // the quiet ones have run their empty callbacks once
    for (auto* q : quiet) engine::Destroy(q);
    // Here i is the index into probes, not the number in the name: probes[0] is p1 and probes[3]
    // is p7. 17 of the 50 go and 33 stay.
    for (size_t i = 0; i < probes.size(); ++i)
        if (i % 3 == 0) engine::Destroy(probes[i]->gameObject());
    RunFrames(1);  // the list is compacted at the end of this frame
    auto* late = engine::GameObject::Create("lateQuiet");
    // Adds one behaviour of each kind after the compaction, so slots handed out afterwards are
    // checked too.
    late->AddComponent<Quiet>();
    MakeProbe("late");
    RunFrames(1);
    Journal().clear();
    RunFrames(1);
    Lines updates, lateUpdates;
    // The test on i has to come before the pointer is used, since the probes at multiples of 3
    // have been destroyed.
    for (size_t i = 0; i < probes.size(); ++i)
        if (i % 3 != 0) {
            updates.push_back(probes[i]->gameObject()->name() + ".Update");
            lateUpdates.push_back(probes[i]->gameObject()->name() + ".LateUpdate");
        }
    updates.push_back("late.Update");
    lateUpdates.push_back("late.LateUpdate");
    EXPECT_EQ(Only(".Update"), updates);
    EXPECT_EQ(Only(".LateUpdate"), lateUpdates);
}

TEST_F(SceneTest, BehaviourOnAnInactiveObjectAwakesWhenTheObjectIsFirstActivated) {
    struct Case {
        const char* name;
        bool deactivateParent;  // inactive through an ancestor instead of itself
    };
    for (Case c : {Case{"self inactive", false}, Case{"parent inactive", true}}) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        auto* parent = GameObject::Create("parent");
        auto* go = GameObject::Create("sleeper", parent->transform());
        // The probe always sits on the sleeper; only the object that is switched off changes
        // between the cases.
        GameObject* switched = c.deactivateParent ? parent : go;
        switched->SetActive(false);
        // The object is already inactive, so adding the probe calls nothing, not even Awake.
        go->AddComponent<Probe>();
        RunFrames(2);
        EXPECT_TRUE(Journal().empty());

        switched->SetActive(true);
        // Activation alone is enough for these two, before any frame runs. Start waits for the
        // next frame.
        EXPECT_EQ(Journal(), (Lines{"sleeper.Awake", "sleeper.OnEnable"}));
        RunFrames(1);
        EXPECT_EQ(Journal(), (Lines{"sleeper.Awake", "sleeper.OnEnable", "sleeper.Start", "sleeper.Update",
                                    "sleeper.LateUpdate"}));
        // Takes the sleeper with it, so the next case begins without leftovers. Lines written by
        // this destruction are dropped by the clear at the top of the loop.
        engine::World::Get().DestroyImmediate(parent);
    }
}

TEST_F(SceneTest, DisabledBehaviourGetsNoUpdatesAndStartsOnlyOnce) {
    Probe* p = MakeProbe("a");
    RunFrames(1);
    p->SetEnabled(false);
    RunFrames(3);
    // The count stays at the one update from before, although three more frames have run.
    EXPECT_EQ(p->updates, 1);
    p->SetEnabled(true);
    RunFrames(1);
    // Enabling again repeats OnEnable but not Start.
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable",
                                "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, BehaviourDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Probe* p = MakeProbe("a");
    // Awake and OnEnable have already run at this point; only Start is still pending, and it has
    // to wait through the disabled frames instead of being lost.
    p->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(JournalOf("a.Start"), Lines{});
    p->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(JournalOf("a.Start"), Lines{"a.Start"});
    EXPECT_EQ(p->updates, 1);
}

TEST_F(SceneTest, DeactivationReachesChildrenFirstActivationParentsFirst) {
    Probe* parent = MakeProbe("parent");
    MakeProbe("child", parent->gameObject());
    Journal().clear();
    parent->gameObject()->SetActive(false);
    // Shutting down runs from the leaves up, so a parent hears of it after its children;
    // activation below goes the other way.
    EXPECT_EQ(Journal(), (Lines{"child.OnDisable", "parent.OnDisable"}));
    Journal().clear();
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"parent.OnEnable", "child.OnEnable"}));
}

// --- deferred destruction ----------------------------------------------------

TEST_F(SceneTest, DestroyedObjectAnswersUntilTheFrameEndsThenEveryRefIsNull) {
    Probe* killer = MakeProbe("killer");
    // Made after the killer, so its turn in each frame comes later. The test relies on this order:
    // the destruction in the killer's Update lands before the victim's own.
    Probe* victim = MakeProbe("victim");
    Ref<GameObject> victimObject = victim->gameObject();
    Ref<Probe> victimProbe = victim;
    Ref<engine::Transform> victimTransform = victim->transform();
    bool answeredInLateUpdate = false;
    killer->onUpdate = [&](Probe& self) {
        if (self.updates == 2) engine::Destroy(victimObject.get());
    };
    killer->onLateUpdate = [&](Probe& self) {
        // Only Update raises the counter, so 2 still means the same frame here. The object must be
        // marked and yet still answer to its name.
        if (self.updates == 2)
            answeredInLateUpdate = victimObject && victimObject->name() == "victim" && victimObject->IsDestroying();
    };
    RunFrames(1);
    Journal().clear();
    RunFrames(1);
    EXPECT_TRUE(answeredInLateUpdate);
    // destroyed before its turn: no Update, no LateUpdate that frame
    EXPECT_EQ(Journal(), (Lines{"killer.Update", "killer.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_FALSE(victimObject);
    EXPECT_FALSE(victimProbe);
    EXPECT_FALSE(victimTransform);
    // A Ref that once pointed at something stays distinguishable from one that was never set,
    // although both test as false.
    EXPECT_TRUE(victimObject.assigned());
}

TEST_F(SceneTest, ChildrenAreDestroyedWithTheirParentAndHearOnDestroyFirst) {
    Probe* root = MakeProbe("root");
    Probe* child = MakeProbe("child", root->gameObject());
    Probe* grandchild = MakeProbe("grandchild", child->gameObject());
    MakeProbe("sibling", root->gameObject());
    Ref<GameObject> refs[] = {root->gameObject(), child->gameObject(), grandchild->gameObject()};
    engine::Destroy(root->gameObject());
    // The mark reaches the whole subtree inside Destroy, before any frame has run.
    EXPECT_TRUE(grandchild->IsDestroying());
    RunFrames(1);
    // Each subtree finishes before its parent: grandchild, child, then sibling, and the root last.
    EXPECT_EQ(Only(".OnDestroy"), (Lines{"grandchild.OnDestroy", "child.OnDestroy", "sibling.OnDestroy", "root.OnDestroy"}));
    EXPECT_EQ(JournalOf("root.Update"), Lines{});  // marked before the frame: never updated
    for (auto& r : refs) EXPECT_FALSE(r);
}

TEST_F(SceneTest, DestroyWithADelayWaitsThatLongInGameTime) {
    Probe* p = MakeProbe("temp");
    Ref<GameObject> ref = p->gameObject();
    // The delay equals 15 frames of 1/30 s, so the object must outlive frame 14 (about 0.467 s)
    // and go with frame 15.
    engine::Destroy(p->gameObject(), 0.5f);
    RunFrames(14);  // 14/30 s
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->IsDestroying());
    // While it waits, the object is not marked and keeps getting its updates.
    EXPECT_EQ(p->updates, 14);
    RunFrames(1);  // 0.5 s reached: gone at the end of this frame
    EXPECT_FALSE(ref);
    EXPECT_EQ(JournalOf("temp.OnDestroy"), Lines{"temp.OnDestroy"});
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
    Probe* p = MakeProbe("holder");
    Ref<Probe> ref = p;
    engine::Destroy(p);
    RunFrames(1);
    EXPECT_FALSE(ref);
    ASSERT_NE(GameObject::Find("holder"), nullptr);
    EXPECT_EQ(GameObject::Find("holder")->GetComponent<Probe>(), nullptr);
    // The component was marked before its first frame, so it ends without having started.
    EXPECT_EQ(JournalOf("holder.Start"), Lines{});
    // The shortened name picks up both OnDisable and OnDestroy while leaving out OnEnable.
    EXPECT_EQ(JournalOf("holder.OnD"), (Lines{"holder.OnDisable", "holder.OnDestroy"}));
}

TEST_F(SceneTest, DestroyingTheTransformDestroysTheObject) {
    auto* go = GameObject::Create("t");
    Ref<GameObject> ref = go;
    // An object does not exist without its transform, so this request takes the whole object with
    // it.
    engine::Destroy(go->transform());
    RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, NeverAwokenBehaviourGetsNoOnDestroy) {
    auto* go = GameObject::Create("sleeper");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // Awake never ran because the object was inactive, so there is nothing for OnDestroy to pair
    // with and the journal stays empty.
    engine::Destroy(go);
    RunFrames(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneTest, ObjectDestroyedFromOnDestroyGoesInTheSameFrame) {
    Probe* first = MakeProbe("first");
    Probe* second = MakeProbe("second");
    Ref<GameObject> secondRef = second->gameObject();
    // Runs while the end-of-frame destruction is already under way, so that step has to pick up
    // objects added to it and not leave them for the next frame.
    first->onDestroy = [&](Probe&) { engine::Destroy(secondRef.get()); };
    engine::Destroy(first->gameObject());
    RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(JournalOf("second.OnDestroy"), Lines{"second.OnDestroy"});
}

}  // namespace
}  // namespace scene_tests
