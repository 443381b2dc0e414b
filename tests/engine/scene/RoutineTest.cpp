// Routines: when each awaitable resumes at the fixed 1/30 s step, and that a
// routine never resumes once its owner is gone or deactivated.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/SceneProbes.h"

namespace scene_tests {
namespace {

using engine::Routine;
using engine::Time;

// Sets a flag when the routine's frame is freed (its locals are destroyed).
struct FrameGuard {
    bool* freed;
    // Runs both when the routine reaches its end and when a suspended one is thrown away. The flag
    // belongs to the test and has to outlive the routine.
    ~FrameGuard() { *freed = true; }
};

// The arguments are copied into the routine's frame, but the pointer still refers to the test's
// variable, which must live as long as the routine can resume.
Routine WaitSeconds(double seconds, int* resumedAt) {
    co_await engine::WaitForSeconds(seconds);
    *resumedAt = Time::frameCount();
}

Routine EveryFrame(std::vector<int>* frames, int count, bool* freed) {
    FrameGuard guard{freed};
    for (int i = 0; i < count; ++i) {
        // The wait comes before the push, so the frame in which the routine starts is not
        // recorded.
        co_await engine::NextFrame{};
        frames->push_back(Time::frameCount());
    }
}

Routine Until(const bool* flag, int* resumedAt) {
    // The lambda copies the pointer, not the flag, so each check sees the value the test has set
    // by then.
    co_await engine::WaitUntil([flag] { return *flag; });
    *resumedAt = Time::frameCount();
}

// Taking the shared pointer by value keeps a copy in the routine's frame, so the operation stays
// alive while the routine is suspended.
Routine AwaitOperation(std::shared_ptr<engine::AsyncOperation> op, int* resumedAt) {
    co_await op;
    *resumedAt = Time::frameCount();
}

Routine AwaitRoutine(engine::RoutineHandle other, int* resumedAt) {
    co_await other;
    *resumedAt = Time::frameCount();
}

class RoutineTest : public SceneTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before MakeProbe can add the owner to its world.
        SceneTest::SetUp();
        owner = MakeProbe("owner");
    }
    Probe* owner = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameThatReachesTheTime) {
    struct Case {
        double seconds;
        int frames;  // at 1/30 s per frame
    };
    // The frame count is the time multiplied by 30: 0.5 s gives 15 frames, 0.1 s gives 3.
    for (Case c : {Case{0.5, 15}, Case{1.0, 30}, Case{0.1, 3}, Case{2.0, 60}}) {
        SCOPED_TRACE(c.seconds);
        int startedAt = Time::frameCount();
        int resumedAt = -1;
        owner->StartCoroutine(WaitSeconds(c.seconds, &resumedAt));
        // Stops one frame short to show that the routine does not resume early; the single frame
        // below must then be enough.
        RunFrames(c.frames - 1);
        EXPECT_EQ(resumedAt, -1);
        RunFrames(1);
        EXPECT_EQ(resumedAt, startedAt + c.frames);
    }
}

TEST_F(RoutineTest, WaitForSecondsStartedInsideUpdateCountsFromThatFrame) {
    int startedAt = -1, resumedAt = -1;
    owner->onUpdate = [&](Probe& self) {
        if (self.updates != 2) return;
        startedAt = Time::frameCount();
        self.StartCoroutine(WaitSeconds(0.5, &resumedAt));
    };
    RunFrames(20);
    EXPECT_EQ(startedAt, 2);
    // 0.5 s is 15 frames, counted from frame 2: 2 + 15 = 17. The rest of the starting frame
    // neither adds nor loses a step.
    EXPECT_EQ(resumedAt, 17);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    std::vector<int> frames;
    bool freed = false;
    // Moves the counter to 1, so the three waits end in frames 2, 3 and 4. The five frames that
    // follow leave two spare, in which nothing more may be recorded.
    RunFrames(1);
    owner->StartCoroutine(EveryFrame(&frames, 3, &freed));
    RunFrames(5);
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(freed);
    // A finished routine leaves the world's list by itself.
    EXPECT_EQ(engine::World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameOn) {
    bool ready = true;
    int resumedAt = -1;
    RunFrames(1);
    owner->StartCoroutine(Until(&ready, &resumedAt));
    EXPECT_EQ(resumedAt, -1);  // true already, but not in the frame it began waiting
    RunFrames(1);
    EXPECT_EQ(resumedAt, 2);

    ready = false;
    resumedAt = -1;
    owner->StartCoroutine(Until(&ready, &resumedAt));
    RunFrames(4);
    EXPECT_EQ(resumedAt, -1);
    ready = true;
    RunFrames(1);
    // The second wait began after frame 2 and sat through frames 3 to 6. The flag was set before
    // frame 7, which is the first to see it.
    EXPECT_EQ(resumedAt, 7);
}

TEST_F(RoutineTest, AwaitingAnOperationResumesOnceItIsDone) {
    auto op = std::make_shared<engine::AsyncOperation>();
    int resumedAt = -1;
    owner->StartCoroutine(AwaitOperation(op, &resumedAt));
    RunFrames(3);
    EXPECT_EQ(resumedAt, -1);
    // Progress alone must not wake the routine; only Finish does.
    op->SetProgress(0.5f);
    RunFrames(1);
    EXPECT_EQ(resumedAt, -1);
    op->Finish();
    RunFrames(1);
    // Three frames, one with progress and one after Finish: 3 + 1 + 1 = 5.
    EXPECT_EQ(resumedAt, 5);

    // a finished operation does not suspend at all
    resumedAt = -1;
    owner->StartCoroutine(AwaitOperation(op, &resumedAt));
    // No frame has run since the reset to -1, so the value can only have been written inside
    // StartCoroutine.
    EXPECT_EQ(resumedAt, Time::frameCount());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenThatOneEnds) {
    std::vector<int> frames;
    bool freed = false;
    int resumedAt = -1;
    auto inner = owner->StartCoroutine(EveryFrame(&frames, 4, &freed));
    ASSERT_TRUE(inner.valid());
    owner->StartCoroutine(AwaitRoutine(inner, &resumedAt));
    RunFrames(3);
    EXPECT_EQ(resumedAt, -1);
    RunFrames(2);
    ASSERT_EQ(frames.size(), 4u);
    // The outer routine may resume in the frame where the inner one ends or in the one after; both
    // are accepted. The inner one ends in frame 4 of the 5 that have run, so either has had time
    // to happen.
    EXPECT_GE(resumedAt, frames.back());
    EXPECT_LE(resumedAt, frames.back() + 1);

    // awaiting a routine that has already ended goes straight on
    resumedAt = -1;
    owner->StartCoroutine(AwaitRoutine(inner, &resumedAt));
    EXPECT_EQ(resumedAt, Time::frameCount());
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    std::vector<int> frames;
    bool freed = false;
    auto h = owner->StartCoroutine(EveryFrame(&frames, 10, &freed));
    RunFrames(2);
    owner->StopCoroutine(h);
    RunFrames(3);
    EXPECT_EQ(frames.size(), 2u);
    // Stopping also frees the frame with its locals, although eight of the ten rounds were still
    // to come.
    EXPECT_TRUE(freed);
}

// What happens to the owner, and whether that ends the routine for good.
TEST_F(RoutineTest, RoutineNeverResumesAfterItsOwnerIsDestroyedOrDeactivated) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas capture nothing and get the owner as
        // their argument.
        void (*act)(Probe* owner);
        void (*undo)(Probe* owner);  // may be null
    };
    const Case cases[] = {
        {"object destroyed", [](Probe* p) { engine::Destroy(p->gameObject()); }, nullptr},
        {"behaviour destroyed", [](Probe* p) { engine::Destroy(p); }, nullptr},
        {"object destroyed at once", [](Probe* p) { engine::World::Get().DestroyImmediate(p->gameObject()); }, nullptr},
        {"object deactivated, then active again", [](Probe* p) { p->gameObject()->SetActive(false); },
         [](Probe* p) { p->gameObject()->SetActive(true); }},
        {"parent deactivated, then active again", [](Probe* p) { p->transform()->parent()->gameObject()->SetActive(false); },
         [](Probe* p) { p->transform()->parent()->gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = engine::GameObject::Create("parent");
        // The extra parent exists for the case that deactivates an ancestor; the other cases leave
        // it alone.
        Probe* p = MakeProbe("routineOwner", parent);
        std::vector<int> frames;
        bool freed = false;
        p->StartCoroutine(EveryFrame(&frames, 10, &freed));
        RunFrames(2);
        c.act(p);
        // Deferred destruction takes effect at the end of this frame, and only then may the undo
        // step run.
        RunFrames(1);
        // The destroying cases have no undo: their owner is gone by now and p must not be used
        // again.
        if (c.undo) c.undo(p);
        RunFrames(3);
        // Two rounds were recorded before the act; the four frames since then add none, even where
        // the owner became active again.
        EXPECT_EQ(frames.size(), 2u);
        EXPECT_TRUE(freed);
        engine::World::Get().DestroyImmediate(parent);
    }
    EXPECT_EQ(engine::World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    owner->gameObject()->SetActive(false);
    std::vector<int> frames;
    bool freed = false;
    auto h = owner->StartCoroutine(EveryFrame(&frames, 3, &freed));
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(LogContains("routine cannot start"));
    // Activating the object later does not bring back the refused routine.
    owner->gameObject()->SetActive(true);
    RunFrames(4);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(engine::World::Get().routineCount(), 0u);
}

// The routine's very first step (run inside StartCoroutine) hides its own object.
Routine HideSelfAtOnce(Probe* self, bool* freed, bool* resumed) {
    FrameGuard guard{freed};
    // Stops this routine while it is still executing, so its frame can be freed only after it
    // suspends at the wait below.
    self->gameObject()->SetActive(false);
    co_await engine::NextFrame{};
    *resumed = true;
}

TEST_F(RoutineTest, RoutineStoppedDuringItsFirstStepIsFreed) {
    bool freed = false, resumed = false;
    owner->StartCoroutine(HideSelfAtOnce(owner, &freed, &resumed));
    // Activating again before any frame runs shows that the routine was ended and not merely
    // paused.
    owner->gameObject()->SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(freed);
}

// An outer routine starts an inner one whose first step stops every routine
// of the owner, the outer one included, while the outer one is still running.
Routine StopAllAtOnce(Probe* self) {
    self->StopAllCoroutines();
    // Makes this function a coroutine, so it can be passed to StartCoroutine; it ends within its
    // first step.
    co_return;
}

Routine StartsInner(Probe* self, bool* freed, std::vector<std::string>* order) {
    FrameGuard guard{freed};
    co_await engine::NextFrame{};
    // The inner routine runs right here, on top of the outer one, and stops it in mid-step. The
    // outer frame must stay alive until control comes back and reaches the next wait.
    self->StartCoroutine(StopAllAtOnce(self));
    order->push_back(*freed ? "outer went on after its frame was freed" : "outer went on");
    co_await engine::NextFrame{};
    order->push_back("outer resumed");
}

TEST_F(RoutineTest, RoutineStoppedByANestedStartFinishesItsStepFirst) {
    bool freed = false;
    std::vector<std::string> order;
    owner->StartCoroutine(StartsInner(owner, &freed, &order));
    // The first frame runs the nested start; the other two give a wrongly surviving outer routine
    // the chance to add its second entry.
    RunFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"outer went on"}));
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace scene_tests
