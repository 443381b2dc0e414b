// World-anchored interface: placed where the target shows on screen through
// the main camera, hidden behind it.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIHitBox.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

// Checks that a UI object keeps up with a point in the world. Each test places the target, runs a
// frame and reads where the follower went and whether its child icon was drawn and can be hit. The
// world point reaches the screen through the main camera or through a projector function set by
// the test. That projector is static and would leak into later tests, so TearDown clears it.
class FollowTargets : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        root = MakeRoot();
        target = GameObject::Create("Patient");
        follower = GameObject::Create("Bubble", root->transform());
        follow = follower->AddComponent<UIFollowTarget>();
        follow->target = target->transform();
        bubble = Make<UIColorQuad>("Icon", follower->GetComponent<Transform>(), 40, 40);
        // Raycast is used below to see whether the icon can be tapped, so it gets a hit box.
        UIHitBox::Ensure(bubble->gameObject());
    }
    void TearDown() override {
        UIFollowTarget::SetProjector(nullptr);
        UITest::TearDown();
    }
    UIRoot* root = nullptr;
    GameObject* target = nullptr;
    GameObject* follower = nullptr;
    UIFollowTarget* follow = nullptr;
    UIColorQuad* bubble = nullptr;
};

TEST_F(FollowTargets, SitsOverTheTargetSeenByTheMainCamera) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition(Vector3(0, 0, -10));  // looking along +Z
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;  // 10 world units fill the 720 pixel height
    target->transform()->SetPosition(Vector3(2, 1, 0));
    follow->worldOffset = Vector3(0, 1, 0);
    follow->screenOffset = Vector2(0, 30);
    Frame();
    ASSERT_TRUE(follow->visible());
    Vector3 s = cam->WorldToScreenPoint(Vector3(2, 2, 0));
    // 720 pixels over 10 world units makes 72 pixels per unit, counted from the screen's middle at
    // 640.
    EXPECT_NEAR(s.x, 640 + 2 * 72, 0.5f);
    EXPECT_NEAR(ui_test::CenterOf(bubble).x, s.x, 0.5f);
    EXPECT_NEAR(ui_test::CenterOf(bubble).y, s.y + 30, 0.5f);

    target->transform()->SetPosition(Vector3(0, 0, -20));  // behind the camera
    Frame();
    EXPECT_FALSE(follow->visible());
    EXPECT_FALSE(bubble->wasDrawn());
    // Aims at the place of the last layout: a hidden follower must not catch taps there.
    EXPECT_EQ(UIInput::Raycast(ui_test::CenterOf(bubble)), nullptr);
}

TEST_F(FollowTargets, FollowsAMovingTargetEveryFrame) {
    // Ten pixels per world unit around the middle of a 1280x720 screen. World (5, 2) lands on
    // (690, 380), which is (50, 20) from the root's centre; the depth of 3 does not reach the
    // local position.
    UIFollowTarget::SetProjector([](Vector3 w, Vector3& s) {
        s = Vector3(640 + w.x * 10, 360 + w.y * 10, w.z);
        return true;
    });
    target->transform()->SetPosition(Vector3(5, 2, 3));
    Frame();
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(50, 20, 0));
    EXPECT_TRUE(bubble->wasDrawn());
    target->transform()->SetPosition(Vector3(-5, 0, 3));
    Frame();
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(-50, 0, 0));
    // 590 is 640 - 50, so the hit area has moved along with the picture.
    EXPECT_EQ(UIInput::Raycast(Vector2(590, 360)), bubble->gameObject());
}

TEST_F(FollowTargets, HiddenWithoutCameraOrTarget) {
    Frame();  // no camera at all
    EXPECT_FALSE(follow->visible());
    EXPECT_FALSE(bubble->wasDrawn());
    UIFollowTarget::SetProjector([](Vector3 w, Vector3& s) {
        s = Vector3(w.x, w.y, 1);
        return true;
    });
    // A projector alone is enough to show the follower; there is still no camera.
    Frame();
    EXPECT_TRUE(follow->visible());
    Destroy(target);
    // Destruction takes effect at the end of a frame, so a second one lets the follower notice.
    RunFrames(2);
    EXPECT_FALSE(follow->visible());
}

}  // namespace
