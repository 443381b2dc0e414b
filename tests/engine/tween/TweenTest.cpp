// Tweens driven by the frame loop: exact end values, delay, callbacks, kill,
// backwards runs, loops, destroyed targets and callbacks that start or stop
// other tweens.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Runs tweens through the frame loop of a test world and checks what they leave behind. A tween
// either moves a Transform or reads and writes a value through a getter and a setter, which here
// lead to a Probe or a global. A typical test starts a tween, steps time with RunSeconds or
// RunFrames, then compares the value, the handle's state and the callback counts. The tween system
// is shared by the whole process, so the fixture resets it on both sides of each test.
class TweenTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Tween::Reset();
    }
    // Reset comes before the world goes. Probes and counters are locals of the test body and are
    // already gone here, so a tween still running would hold pointers to dead objects.
    void TearDown() override {
        Tween::Reset();
        TestWorld::TearDown();
    }
    Transform* Thing(const char* name = "thing") { return GameObject::Create(name)->transform(); }
};

// A float that records what the tween wrote and how often.
struct Probe {
    float value = 0.f;
    // Counts setter calls, which tells "never written" apart from "written with the same value".
    int writes = 0;
    // Both functions capture `this`, so a Probe must outlive its tweens and must not be moved or
    // copied elsewhere while they run.
    std::function<float()> get() {
        return [this] { return value; };
    }
    std::function<void(float)> set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

// ---- end values ------------------------------------------------------------

struct EndCase {
    const char* name;
    // starts the tween on `t` (or the values) and says whether the end is exact
    std::function<TweenHandle(Transform* t)> start;
    // Compares with == and no tolerance: a result one rounding step off counts as not at the end.
    std::function<bool(Transform* t)> atEnd;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// The case lambdas below capture nothing and are built before any test runs, so the values they
// tween have to live at namespace scope.
Vector3 gVec(0.1f, 0.2f, 0.3f);
Color gColor(0.1f, 0.2f, 0.3f, 0.4f);
float gFloat = 0.1f;

// The targets differ from every start value set in the test, otherwise the check at half time
// would find the tween already at its end.
const Vector3 kTo(1.3f, -2.7f, 0.9f);
const Vector3 kEuler(10.f, 200.f, -30.f);
const Color kColor(0.7f, 0.3f, 0.9f, 0.35f);

class TweenEndTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, SetterGetsExactlyTheTargetAtTheEnd) {
    // The cases share these globals, so each run puts them back. Without this a repeated ToFloat
    // case would start at 0.7, its own target, and the half-time check would fail.
    gVec = Vector3(0.1f, 0.2f, 0.3f);
    gColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    gFloat = 0.1f;
    Transform* t = Thing();
    t->SetLocalPosition({0.3f, 0.1f, -0.2f});
    t->SetLocalScale(Vector3(0.3f));
    // OutBack overshoots and 0.7 s is no whole number of frames: the end
    // value is never reached by arithmetic alone
    TweenHandle h = GetParam().start(t).SetEase(Ease::OutBack);
    // 0.35 s is half of the 0.7 s every case uses; the 0.4 s that follow bring the total to 0.75
    // s, just past the end.
    RunSeconds(0.35);
    EXPECT_TRUE(h.IsPlaying());
    // Proves that the comparison can fail, so that its success further down means something.
    EXPECT_FALSE(GetParam().atEnd(t));
    RunSeconds(0.4);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_TRUE(GetParam().atEnd(t));
    // A finished tween leaves the running list, yet its handle still answers IsComplete.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Each row pairs a way to start a tween with the exact test for its end. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenEndTest,
    ::testing::Values(
        EndCase{"Move", [](Transform* t) { return Tween::Move(t, kTo, 0.7f); },
                [](Transform* t) { return t->position() == kTo; }},
        EndCase{"MoveLocal", [](Transform* t) { return Tween::MoveLocal(t, kTo, 0.7f); },
                [](Transform* t) { return t->localPosition() == kTo; }},
        EndCase{"RotateLocal", [](Transform* t) { return Tween::RotateLocal(t, kEuler, 0.7f); },
                [](Transform* t) { return t->localRotation() == glm::normalize(math::Euler(kEuler)); }},
        EndCase{"Scale", [](Transform* t) { return Tween::Scale(t, kTo, 0.7f); },
                [](Transform* t) { return t->localScale() == kTo; }},
        EndCase{"ToFloat",
                [](Transform* t) {
                    // The first 0.7f is the end value, the second the duration in seconds.
                    return Tween::To(
                        t, [] { return gFloat; }, [](float v) { gFloat = v; }, 0.7f, 0.7f);
                },
                [](Transform*) { return gFloat == 0.7f; }},
        EndCase{"ToVector3",
                [](Transform* t) {
                    return Tween::To(
                        t, [] { return gVec; }, [](Vector3 v) { gVec = v; }, kTo, 0.7f);
                },
                [](Transform*) { return gVec == kTo; }},
        EndCase{"ToColor",
                [](Transform* t) {
                    return Tween::To(
                        t, [] { return gColor; }, [](Color c) { gColor = c; }, kColor, 0.7f);
                },
                [](Transform*) { return gColor == kColor; }},
        EndCase{"FillAmount",
                [](Transform* t) {
                    return Tween::FillAmount(
                        t, [] { return gFloat; }, [](float v) { gFloat = v; }, 0.3f, 0.7f);
                },
                [](Transform*) { return gFloat == 0.3f; }},
        EndCase{"Alpha",
                [](Transform* t) {
                    return Tween::Alpha(
                        t, [] { return gFloat; }, [](float v) { gFloat = v; }, 0.9f, 0.7f);
                },
                [](Transform*) { return gFloat == 0.9f; }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Move takes a world position, but the child is stored relative to its parent. Here the offset
// from the parent is (-4, 2, 3), which must be turned back by 90 degrees and halved for the scale.
// That round trip costs some rounding, hence the tolerance instead of ==.
TEST_F(TweenTest, MoveReachesTheWorldTargetUnderAMovedParent) {
    Transform* parent = Thing("parent");
    parent->SetPosition({5, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vector3(2));
    Transform* child = GameObject::Create("child", parent)->transform();
    Tween::Move(child, {1, 2, 3}, 0.5f);
    RunSeconds(0.6);
    Vector3 p = child->position();
    EXPECT_NEAR(p.x, 1.f, 1e-5f);
    EXPECT_NEAR(p.y, 2.f, 1e-5f);
    EXPECT_NEAR(p.z, 3.f, 1e-5f);
}

// With yaw as the only rotation, forward().z is the cosine of the angle: 1 when facing ahead, -1
// when facing back. The spin covers 720 degrees in 1.2 s, or 600 degrees a second, so it stands at
// 360 after 0.6 s and at 540 after 0.9 s. Taken the short way, 720 degrees would be no turn at
// all.
TEST_F(TweenTest, RotateLocalTakesTheShortWayUnlessToldOtherwise) {
    Transform* fast = Thing("fast");
    Transform* spin = Thing("spin");
    fast->SetLocalEulerAngles({0, 350, 0});
    Tween::RotateLocal(fast, {0, 10, 0}, 1.f).SetEase(Ease::Linear);
    Tween::RotateLocal(spin, {0, 720, 0}, 1.2f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    RunSeconds(0.5);
    // halfway the short way from 350 to 10 is 0, not 180
    EXPECT_NEAR(fast->forward().z, 1.f, 1e-3f);
    RunSeconds(0.1);
    EXPECT_NEAR(spin->forward().z, 1.f, 1e-3f) << "one whole turn at half time";
    RunSeconds(0.3);
    EXPECT_NEAR(spin->forward().z, -1.f, 1e-3f) << "540 degrees: facing back";
    // 1.3 s in total, past the spin's 1.2 s.
    RunSeconds(0.4);
    EXPECT_EQ(spin->localRotation(), glm::normalize(math::Euler(0, 720, 0)));
}

// ---- timing ------------------------------------------------------------------

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItBegins) {
    Probe p;
    p.value = 1.f;
    // To accepts a null target, because the getter and setter are all it needs; the tween is then
    // not tied to any object's life.
    TweenHandle h = Tween::To(nullptr, p.get(), p.set(), 3.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    RunSeconds(0.4);
    EXPECT_EQ(p.writes, 0);
    // A tween waiting out its delay already counts as playing.
    EXPECT_TRUE(h.IsPlaying());
    p.value = 2.f;  // moved by someone else during the delay
    RunSeconds(0.6);  // 0.5 s into the run
    // Halfway from 2 to 3. Had the start value been read when the tween was made, this would be
    // halfway from 1 to 3, which is 2. The tolerance leaves room for one frame of movement.
    EXPECT_NEAR(p.value, 2.5f, 0.04f);
    RunSeconds(0.6);
    EXPECT_EQ(p.value, 3.f);
    EXPECT_FALSE(h.IsPlaying());
}

TEST_F(TweenTest, FollowsTheGameClock) {
    Probe p;
    Time::SetTimeScale(2.0);
    Tween::To(nullptr, p.get(), p.set(), 1.f, 1.f).SetEase(Ease::Linear);
    RunFrames(15);  // half a real second, a whole game second
    // At normal speed the same 15 frames would bring the value only to about 0.5.
    EXPECT_EQ(p.value, 1.f);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheNextUpdate) {
    Probe p;
    int done = 0;
    Tween::To(nullptr, p.get(), p.set(), 4.f, 0.f).OnComplete([&] { ++done; });
    // Nothing may happen inside To itself: OnComplete is chained on afterwards, so a tween that
    // ended at once would finish before its callback was attached.
    EXPECT_EQ(p.writes, 0);
    RunFrames(1);
    EXPECT_EQ(p.value, 4.f);
    EXPECT_EQ(done, 1);
}

// ---- callbacks and kill ------------------------------------------------------

TEST_F(TweenTest, CompletionCallbackRunsOnce) {
    Probe p;
    int done = 0;
    TweenHandle h = Tween::To(nullptr, p.get(), p.set(), 1.f, 0.2f).OnComplete([&] { ++done; });
    // Three runs of 0.2 s end at 0.6 s, so at 0.5 s only the plain tween has reported. The
    // callback belongs to the whole set of loops, not to each run.
    TweenHandle looped = Tween::To(nullptr, p.get(), p.set(), 1.f, 0.2f).SetLoops(3).OnComplete([&] { ++done; });
    RunSeconds(0.5);
    EXPECT_EQ(done, 1) << "the looping one is still on its third run";
    RunSeconds(1.0);
    EXPECT_EQ(done, 2);
    h.Kill(true);
    looped.Kill(true);
    EXPECT_EQ(done, 2) << "killing a finished tween does nothing";
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    Probe a, b;
    int doneA = 0, doneB = 0;
    TweenHandle ha = Tween::To(nullptr, a.get(), a.set(), 10.f, 1.f).OnComplete([&] { ++doneA; });
    TweenHandle hb = Tween::To(nullptr, b.get(), b.set(), 10.f, 1.f).OnComplete([&] { ++doneB; });
    RunSeconds(0.3);
    const float stoppedAt = a.value;
    EXPECT_GT(stoppedAt, 0.f);
    // A plain Kill leaves the value where it is and skips the callback. Kill(true) writes the end
    // value and runs the callback inside the call, which is why b is checked before another frame
    // has run.
    ha.Kill();
    hb.Kill(true);
    EXPECT_FALSE(ha.IsPlaying());
    EXPECT_FALSE(hb.IsPlaying());
    EXPECT_EQ(b.value, 10.f);
    EXPECT_EQ(doneB, 1);
    // Long enough for both tweens to have ended on their own, so a late write or a second callback
    // would show up here.
    RunSeconds(1.0);
    EXPECT_EQ(a.value, stoppedAt);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllStopsTheTweensOfOneObject) {
    Transform* door = Thing("door");
    Transform* sign = Thing("sign");
    Probe glow;
    Tween::MoveLocal(door, {0, 0, 5}, 1.f);
    Tween::Scale(door, Vector3(2), 1.f);
    Tween::To(door->gameObject(), glow.get(), glow.set(), 1.f, 1.f);
    Tween::MoveLocal(sign, {0, 5, 0}, 1.f);
    RunSeconds(0.2);
    // Tweens started on the transform and tweens started on the object count as the same target,
    // and the result is how many were stopped.
    EXPECT_EQ(Tween::KillAll(door->gameObject()), 3) << "its transform's tweens and its own";
    Vector3 doorAt = door->localPosition();
    RunSeconds(1.0);
    EXPECT_EQ(door->localPosition(), doorAt);
    EXPECT_EQ(sign->localPosition(), Vector3(0, 5, 0));
    // Asking through the transform gives the same answer: nothing is left to stop.
    EXPECT_EQ(Tween::KillAll(door), 0);
}

// ---- backwards and loops -----------------------------------------------------

TEST_F(TweenTest, PlayBackwardsReturnsExactlyToTheStart) {
    Transform* panel = Thing("panel");
    const Vector3 start(0.1f, 0.7f, 0.3f);
    panel->SetLocalPosition(start);
    int done = 0, rewound = 0;
    TweenHandle h = Tween::MoveLocal(panel, {4, 4, 4}, 1.f)
                        .SetEase(Ease::OutCubic)
                        .OnComplete([&] { ++done; })
                        .OnRewind([&] { ++rewound; });
    RunSeconds(0.5);
    // Turning round at 0.5 s leaves 0.5 s of way back. After 0.2 s it is still moving, and after
    // another 0.4 s it has arrived.
    h.PlayBackwards();
    RunSeconds(0.2);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_GT(panel->localPosition().x, start.x);
    RunSeconds(0.4);
    // The way back ends on the stored start value itself, not on one calculated from the curve.
    EXPECT_EQ(panel->localPosition(), start);
    EXPECT_FALSE(h.IsPlaying());
    // Each end has its own callback: OnComplete for the forward end, OnRewind for the start.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(rewound, 1);

    // a finished tween replays in reverse, then forward again
    h.PlayForward();
    RunSeconds(1.1);
    EXPECT_EQ(panel->localPosition(), Vector3(4, 4, 4));
    EXPECT_EQ(done, 1);
    h.PlayBackwards();
    RunSeconds(1.1);
    EXPECT_EQ(panel->localPosition(), start);
    EXPECT_EQ(rewound, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    Probe restart, yoyo;
    restart.value = yoyo.value = 0.5f;
    // Both go from 0.5 to 2 in 0.4 s. At 0.5 s they are a quarter into the second run: the
    // restarting one is at 0.5 + 1.5 * 0.25 = 0.875, the yoyo on its way back at 2 - 0.375 =
    // 1.625.
    Tween::To(nullptr, restart.get(), restart.set(), 2.f, 0.4f).SetEase(Ease::Linear).SetLoops(3);
    TweenHandle y =
        Tween::To(nullptr, yoyo.get(), yoyo.set(), 2.f, 0.4f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    RunSeconds(0.5);  // 0.1 s into the second run
    EXPECT_NEAR(restart.value, 0.875f, 0.05f);
    EXPECT_NEAR(yoyo.value, 1.625f, 0.05f);
    // 0.9 s in total: the yoyo's two runs ended at 0.8 s, while the other needs until 1.2 s.
    RunSeconds(0.4);
    EXPECT_FALSE(y.IsPlaying());
    EXPECT_EQ(yoyo.value, 0.5f) << "an even yoyo ends where it began";
    RunSeconds(0.4);
    EXPECT_EQ(restart.value, 2.f);
}

// ---- destroyed targets -------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    Transform* coin = Thing("coin");
    GameObject* widget = GameObject::Create("widget");
    Probe fill;
    int done = 0;
    TweenHandle move = Tween::MoveLocal(coin, {0, 3, 0}, 1.f).OnComplete([&] { ++done; });
    // Still in its delay when the coin goes, so a tween that has not begun must be dropped as
    // well.
    TweenHandle waiting = Tween::Scale(coin, Vector3(3), 1.f).SetDelay(2.f).OnComplete([&] { ++done; });
    // The setter writes to a Probe that stays alive; the widget passed as target is what ends this
    // tween.
    TweenHandle bar = Tween::FillAmount(widget, fill.get(), fill.set(), 1.f, 1.f).OnComplete([&] { ++done; });
    RunSeconds(0.3);
    Destroy(coin->gameObject());
    Destroy(widget);
    RunFrames(1);  // gone at the end of this frame
    // Counted only after the destroying frame, since the tween may still write while its target
    // exists.
    const int writes = fill.writes;
    // Outlasts the 2 s delay plus 1 s run of the waiting tween, so a survivor would have reported
    // by now.
    RunSeconds(3.0);
    EXPECT_EQ(fill.writes, writes);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(waiting.IsPlaying());
    EXPECT_FALSE(bar.IsPlaying());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    move.Kill(true);  // handles to dead tweens stay harmless
    bar.PlayBackwards();
    RunFrames(1);
    EXPECT_EQ(done, 0);
}

// ---- callbacks that touch other tweens ---------------------------------------

TEST_F(TweenTest, CallbackCanChainAnotherTween) {
    Transform* coin = Thing("coin");
    const std::vector<Vector3> legs = {{0, 2, 0}, {3, 2, 0}, {3, 0, 0}};
    std::vector<Vector3> reached;
    // The function calls itself through a reference to its own variable, so `leg` has to stay in
    // scope until the last callback has run.
    std::function<void(size_t)> leg = [&](size_t i) {
        // `i` is copied because the parameter is gone by the time the callback runs; the rest are
        // locals of the test and may be captured by reference.
        Tween::MoveLocal(coin, legs[i], 0.3f).OnComplete([&, i] {
            reached.push_back(coin->localPosition());
            if (i + 1 < legs.size()) leg(i + 1);
        });
    };
    leg(0);
    RunSeconds(0.5);
    // Legs last 0.3 s each, so at 0.5 s the first is done and the second is 0.2 s in.
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_NE(coin->localPosition(), legs[0]) << "the next leg is under way";
    RunSeconds(1.0);
    EXPECT_EQ(reached, legs);
    EXPECT_EQ(coin->localPosition(), legs[2]);
}

TEST_F(TweenTest, CallbackCanKillOthersAndStartManyWithoutHarm) {
    Probe a, b, c;
    int doneB = 0;
    std::vector<std::unique_ptr<Probe>> spawned;
    // Declared empty first, because a's callback refers to it before b's tween exists; it is
    // filled in below, well before the callback runs.
    TweenHandle hb;
    // a and b end on the same frame; a's callback runs first and kills b
    Tween::To(nullptr, a.get(), a.set(), 1.f, 0.5f).OnComplete([&] {
        hb.Kill();
        for (int i = 0; i < 200; ++i) {  // enough to move the running list in memory
            // Each Probe gets its own allocation, so the pointers held by its tween stay valid
            // when the vector grows.
            spawned.push_back(std::make_unique<Probe>());
            Tween::To(nullptr, spawned.back()->get(), spawned.back()->set(), 1.f, 0.1f);
        }
    });
    hb = Tween::To(nullptr, b.get(), b.set(), 1.f, 0.5f).OnComplete([&] { ++doneB; });
    Tween::To(nullptr, c.get(), c.set(), 1.f, 0.5f);
    RunSeconds(0.55);
    EXPECT_EQ(a.value, 1.f);
    // b was due in this very frame; the kill took effect before its last write.
    EXPECT_LT(b.value, 1.f);
    EXPECT_EQ(doneB, 0);
    EXPECT_EQ(c.value, 1.f) << "the others in the same frame still finish";
    // The new tweens start at about 0.5 s and last 0.1 s, so at 0.55 s all of them are still
    // running, while a, b and c are gone.
    EXPECT_EQ(Tween::ActiveCount(), 200);
    RunSeconds(0.2);
    for (auto& p : spawned) EXPECT_EQ(p->value, 1.f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// ---- bad input ---------------------------------------------------------------

TEST_F(TweenTest, BadArgumentsAreLoggedAndHarmless) {
    // A refused tween gives an invalid handle that still accepts the chained calls, so callers
    // need no check in between.
    TweenHandle none = Tween::Move(nullptr, {1, 1, 1}, 1.f).SetEase(Ease::OutBack).OnComplete([] {});
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.IsPlaying());
    none.Kill(true);
    none.PlayBackwards();
    EXPECT_TRUE(LogContains("no target transform"));

    Probe p;
    EXPECT_FALSE(Tween::To(nullptr, p.get(), std::function<void(float)>{}, 1.f, 1.f).valid());
    EXPECT_TRUE(LogContains("needs a getter and a setter"));

    // Unlike the two cases above, a negative duration is logged but not refused: the tween runs as
    // if it were 0 and ends on the next update.
    Tween::To(nullptr, p.get(), p.set(), 5.f, -2.f);
    EXPECT_TRUE(LogContains("duration must be 0 or more"));
    RunFrames(1);
    EXPECT_EQ(p.value, 5.f);
}

}  // namespace
