// What each state does to the figure: walking swings the limbs in opposition
// (wider and faster with speed), waiting breathes or sits, working raises the
// arms, cheering throws them up and hops, lying turns the figure onto its
// back; state changes cross-fade; missing parts are skipped.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/World.h"

#include "tests/engine/anim/AnimFixture.h"

namespace anim_test {
namespace {

class AnimatorPoseTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        fig = Figure();
    }
    Transform* P(const char* name) const { return Part(fig, name); }
    GameObject* fig = nullptr;
};

TEST_F(AnimatorPoseTest, WalkingSwingsLegsAndArmsInOpposition) {
    auto* a = Animated(fig, 1);
    const float halfStride = 0.5f / a->pose.walkFrequency;
    bool forwardSeen = false, backSeen = false;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        float l = Swing(P("LegL")), r = Swing(P("LegR"));
        if (std::fabs(l) > 5.f) {
            EXPECT_LT(l * r, 0.f) << "legs swing opposite ways";
            EXPECT_LT(l * Swing(P("ArmL")), 0.f) << "an arm swings against the leg on its side";
        }
        forwardSeen |= l > 15.f;
        backSeen |= l < -15.f;
    }
    EXPECT_TRUE(forwardSeen && backSeen);
    // half a stride later the same leg points the other way
    RunFrames(1);
    while (std::fabs(Swing(P("LegL"))) < 10.f) RunFrames(1);
    float before = Swing(P("LegL"));
    RunSeconds(halfStride);
    EXPECT_LT(before * Swing(P("LegL")), 0.f);
    // the limbs turn at the hip, so the foot stays under the body
    EXPECT_NEAR(P("LegL")->localPosition().x, -0.1f, 1e-4f);
}

TEST_F(AnimatorPoseTest, FasterWalkingSwingsWiderAndQuicker) {
    auto* a = Animated(fig, 1);
    auto walk = [&](float speed) {
        float widest = 0.f;
        int crossings = 0;
        float last = Swing(P("LegL"));
        for (int i = 0; i < 90; ++i) {
            fig->transform()->Translate(Vector3(0.f, 0.f, speed / 30.f));
            RunFrames(1);
            float s = Swing(P("LegL"));
            widest = std::max(widest, std::fabs(s));
            crossings += (s > 0.f) != (last > 0.f);
            last = s;
        }
        return std::pair<float, int>(widest, crossings);
    };
    auto slow = walk(0.6f * a->pose.referenceSpeed);
    auto fast = walk(1.6f * a->pose.referenceSpeed);
    EXPECT_GT(fast.first, slow.first + 3.f);
    EXPECT_GT(fast.second, slow.second);
    // the game may say how fast instead
    a->SetFloat("Speed", 0.2f * a->pose.referenceSpeed);
    auto told = walk(1.6f * a->pose.referenceSpeed);
    EXPECT_LT(told.first, fast.first - 3.f);
}

TEST_F(AnimatorPoseTest, WaitingBreathesAndSittingBendsTheLegs) {
    auto* a = Animated(fig, 2);
    float lo = 10.f, hi = -10.f;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        lo = std::min(lo, P("Body")->localPosition().y);
        hi = std::max(hi, P("Body")->localPosition().y);
        EXPECT_NEAR(Swing(P("LegL")), 0.f, 0.5f);
    }
    EXPECT_GT(hi - lo, 0.005f);
    EXPECT_LT(hi - lo, 0.06f);

    ChangeState(a, 2, 1);  // the game's ordinary wait still stands
    RunSeconds(0.5);
    EXPECT_NEAR(Swing(P("LegL")), 0.f, 0.5f);
    ChangeState(a, 2, kSittingStyle);
    RunSeconds(0.5);
    EXPECT_GT(Down(P("LegL")).z, 0.9f) << "thighs forward on the seat";
    EXPECT_GT(Down(P("LegR")).z, 0.9f);
    EXPECT_LT(P("Body")->localPosition().y, 0.75f);
}

TEST_F(AnimatorPoseTest, WorkingMovesBothHandsInFront) {
    Animated(fig, 3);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        Vector3 d = Down(P("ArmR"));
        EXPECT_GT(d.z, 0.6f) << "hands in front of the body";
        EXPECT_GT(Down(P("ArmL")).z, 0.6f);
        lo = std::min(lo, d.y);
        hi = std::max(hi, d.y);
    }
    EXPECT_GT(hi - lo, 0.1f) << "the hands keep moving";
}

TEST_F(AnimatorPoseTest, CheeringThrowsTheArmsUpAndHops) {
    Animated(fig, 4);
    float highest = 0.f;
    for (int i = 0; i < 45; ++i) {
        RunFrames(1);
        EXPECT_GT(Down(P("ArmL")).y, 0.5f) << "arms up";
        EXPECT_LT(Down(P("ArmL")).x, 0.f) << "left arm out to the left";
        EXPECT_GT(Down(P("ArmR")).x, 0.f);
        highest = std::max(highest, P("LegL")->localPosition().y - 0.22f);
    }
    EXPECT_GT(highest, 0.08f);
}

TEST_F(AnimatorPoseTest, LyingTurnsTheWholeFigureOntoItsBackAtBedHeight) {
    auto* a = Animated(fig, 5);
    RunSeconds(0.5);
    EXPECT_NEAR(Tilt(P("Body")), 90.f, 2.f);
    // on its back: the body's front (+Z) faces up, the head lies towards -Z
    EXPECT_GT((P("Body")->localRotation() * Vector3(0.f, 0.f, 1.f)).y, 0.98f);
    EXPECT_LT(P("Head")->localPosition().z, P("Body")->localPosition().z - 0.3f);
    // every part lies level, near the bed surface
    for (const char* name : {"Body", "Head", "LegL", "ArmR"})
        EXPECT_NEAR(P(name)->localPosition().y, a->pose.lieOffset.y, 0.25f) << name;
    // a plain child (the hair) turns with the figure and stays on the head
    EXPECT_NEAR(glm::distance(P("Hair")->localPosition(), P("Head")->localPosition()), 0.09f, 0.01f);
}

TEST_F(AnimatorPoseTest, AccessoriesStayOnTheHeadAsItTurns) {
    Animated(fig, 2);  // waiting: the head looks slowly around
    GameObject* tag = GameObject::Create("Tag", fig->transform());
    tag->transform()->SetLocalPosition(Vector3(0.f, 2.f, 0.f));  // a floating marker, nowhere near
    RunFrames(1);
    const Vector3 onHead = P("Head")->InverseTransformPoint(P("Hair")->position());
    float turned = 0.f;
    for (int i = 0; i < 150; ++i) {
        RunFrames(1);
        float yaw = math::ToEuler(P("Head")->localRotation()).y;
        turned = std::max(turned, std::min(yaw, 360.f - yaw));
        EXPECT_LE(glm::distance(P("Head")->InverseTransformPoint(P("Hair")->position()), onHead), 1e-3f);
    }
    EXPECT_GT(turned, 3.f);
    EXPECT_EQ(tag->transform()->localPosition(), Vector3(0.f, 2.f, 0.f));
}

TEST_F(AnimatorPoseTest, NestedRigMovesTheHeadWithTheBodyOnce) {
    // the game's models hang the head and arms under the body
    GameObject* nested =
        Figure({{"body", PrimitiveType::Capsule, {0.f, 0.6f, 0.f}, {0, 0, 0}, {0.4f, 0.3f, 0.3f}},
                {"legL", PrimitiveType::Cylinder, {-0.1f, 0.3f, 0.f}, {0, 0, 0}, {0.12f, 0.3f, 0.12f}}},
               "Nurse");
    Transform* body = Part(nested, "body");
    GameObject* head = GameObject::Create("head", body);
    head->transform()->SetLocalPosition(Vector3(0.f, 0.6f, 0.f));
    GameObject* arm = GameObject::Create("armL", body);
    arm->transform()->SetLocalPosition(Vector3(-0.25f, 0.5f, 0.f));
    Animated(nested, 2);
    float lo = 10.f, hi = -10.f;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        lo = std::min(lo, body->localPosition().y);
        hi = std::max(hi, body->localPosition().y);
        EXPECT_NEAR(head->transform()->localPosition().y, 0.6f, 1e-4f);
        EXPECT_NEAR(arm->transform()->localPosition().y, 0.5f, 1e-4f);
    }
    EXPECT_GT(hi - lo, 0.005f);  // the body breathes, and what hangs on it goes along
}

TEST_F(AnimatorPoseTest, StateChangeBlendsFromTheOldPoseToTheNew) {
    auto* a = Animated(fig, 2);
    RunSeconds(0.5);
    ChangeState(a, 5);
    RunFrames(1);
    EXPECT_TRUE(a->isBlending());
    float first = Tilt(P("Body"));
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 45.f);
    float last = first;
    while (a->isBlending()) {
        RunFrames(1);
        float t = Tilt(P("Body"));
        EXPECT_GE(t, last - 0.01f) << "the fade only goes one way";
        last = t;
    }
    EXPECT_NEAR(Tilt(P("Body")), 90.f, 2.f);
    EXPECT_LE(a->stateTime(), a->pose.blendTime + 0.05f);

    // no fade when the blend time is zero
    a->pose.blendTime = 0.f;
    ChangeState(a, 2);
    RunFrames(1);
    EXPECT_FALSE(a->isBlending());
    EXPECT_NEAR(Tilt(P("Body")), 0.f, 1.f);
}

TEST_F(AnimatorPoseTest, CustomPartNamesAreFound) {
    GameObject* other =
        Figure({{"Torso", PrimitiveType::Capsule, {0.f, 0.75f, 0.f}, {0, 0, 0}, {0.4f, 0.3f, 0.3f}},
                {"LeftLeg", PrimitiveType::Cylinder, {-0.1f, 0.22f, 0.f}, {0, 0, 0}, {0.1f, 0.22f, 0.1f}}},
               "Visitor");
    auto* a = other->AddComponent<Animator>();
    a->partNames[(int)FigurePart::Body] = "Torso";
    a->partNames[(int)FigurePart::LegL] = "LeftLeg";
    a->SetInteger("CurrState", 1);
    float widest = 0.f;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        widest = std::max(widest, std::fabs(Swing(Part(other, "LeftLeg"))));
    }
    EXPECT_GT(widest, 15.f);
    EXPECT_EQ(a->part(FigurePart::Body), Part(other, "Torso"));
}

TEST_F(AnimatorPoseTest, MissingPartsAreSkipped) {
    GameObject* bust =
        Figure({{"Body", PrimitiveType::Capsule, {0.f, 0.75f, 0.f}, {0, 0, 0}, {0.4f, 0.3f, 0.3f}}}, "Bust");
    auto* a = Animated(bust, 1);
    for (int s = 1; s <= 5; ++s) {
        ChangeState(a, s);
        RunSeconds(0.4);
        EXPECT_EQ(a->state(), (AnimState)s);
    }
    EXPECT_NEAR(Tilt(Part(bust, "Body")), 90.f, 2.f);
    EXPECT_EQ(a->part(FigurePart::ArmL), nullptr);
    EXPECT_EQ(LogCount("no part named head, armL, armR, legL, legR"), 1);
    // nothing at all to animate
    auto* empty = Animated(Figure({}, "Empty"), 1);
    RunFrames(2);
    EXPECT_EQ(empty->part(FigurePart::Body), nullptr);
    // a part destroyed after the animator found it is skipped from then on
    auto* c = Animated(fig, 1);
    RunFrames(2);
    Destroy(Part(fig, "ArmL")->gameObject());
    RunFrames(5);
    EXPECT_EQ(c->part(FigurePart::ArmL), nullptr);
    EXPECT_NE(Swing(Part(fig, "LegL")), 0.f);
}

// The animator keeps plain pointers to its parts while nothing leaves the
// figure; a part taken elsewhere is still posed through its handle, and once
// it is destroyed there it is dropped (a stale pointer would write freed memory).
TEST_F(AnimatorPoseTest, PartTakenOutOfTheFigureIsPosedUntilItIsDestroyed) {
    auto* a = Animated(fig, 1);
    RunFrames(3);
    Transform* arm = Part(fig, "ArmL");
    GameObject* stand = GameObject::Create("Stand");
    arm->SetParent(stand->transform(), false);
    float widest = 0.f;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        widest = std::max(widest, std::fabs(Swing(arm)));
    }
    EXPECT_GT(widest, 10.f) << "the arm still swings on the stand";
    EXPECT_EQ(a->part(FigurePart::ArmL), arm);
    Destroy(stand);
    RunFrames(5);
    EXPECT_EQ(a->part(FigurePart::ArmL), nullptr);
    // the rest of the figure walks on
    float legs = 0.f;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        legs = std::max(legs, std::fabs(Swing(Part(fig, "LegL"))));
    }
    EXPECT_GT(legs, 10.f);
}

}  // namespace
}  // namespace anim_test
