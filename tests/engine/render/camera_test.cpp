// Camera maths: projection of known points, screen/world round trips, aspect,
// and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Fixture for the tests below, which take a 1280 by 720 screen for granted: the centre is pixel
// (640, 360), and screen y grows upwards.
class CameraTest : public testing_support::TestWorld {
protected:
    // Pitched 45 degrees down, turned 45 degrees right, 20 units from the origin
    // it looks at: forward (0.5, -0.7071, 0.5), right (0.7071, 0, -0.7071).
    Camera* MakeIsoCamera(float size = 5.f) {
        GameObject* go = GameObject::Create("Cam");
        // This is the forward axis times -20, so the origin lies exactly 20 units ahead. Position
        // and angles belong together: changing one alone moves the origin off the centre of the
        // screen and breaks the expected pixels.
        go->transform()->SetPosition({-10.f, 14.142136f, -10.f});
        go->transform()->SetEulerAngles({45.f, 45.f, 0.f});
        Camera* c = go->AddComponent<Camera>();
        // Half the height of the view in world units, so the default 5 shows 10 units from bottom
        // to top.
        c->orthographicSize = size;
        return c;
    }
};

// Compares axis by axis, so the tolerance holds for x, y and z separately and not for the distance
// between the points.
void ExpectNear(Vector3 got, Vector3 want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

}  // namespace

TEST_F(CameraTest, ProjectsKnownPointsOfAPitchedAndTurnedCamera) {
    Camera* cam = MakeIsoCamera();
    // 720 px show 10 units: 72 px a unit. Worked out from the camera axes by hand.
    const float h = 0.70710678f * 72.f;
    // Screen z is the distance along the view in world units, not pixels. For +X the camera's up
    // axis (0.5, 0.7071, 0.5) gives 0.5 * 72 = 36 px of height, and forward gives 0.5 of extra
    // depth: 20.5. The last point is forward * 10, which moves the depth to 30 and leaves the
    // pixel alone.
    struct Case {
        const char* what;
        Vector3 world, screen;
    } cases[] = {
        {"looked-at origin is the centre", {0, 0, 0}, {640, 360, 20}},
        {"+X goes right and up the screen", {1, 0, 0}, {640 + h, 360 + 36, 20.5f}},
        {"+Z goes left and up the screen", {0, 0, 1}, {640 - h, 360 + 36, 20.5f}},
        {"+Y goes straight up, nearer", {0, 1, 0}, {640, 360 + h, 20 - 0.70710678f}},
        {"the camera's right axis", {0.70710678f, 0, -0.70710678f}, {712, 360, 20}},
        {"a point behind the target", {5, -7.0710678f, 5}, {640, 360, 30}},
    };
    for (auto& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f, c.what);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    Camera* ortho = MakeIsoCamera();
    // Both cameras stand in the same place, so the projection is what differs between them.
    Camera* persp = MakeIsoCamera();
    persp->orthographic = false;
    persp->fieldOfView = 50.f;
    for (Camera* cam : {ortho, persp}) {
        // The third number is the depth at which the pixel is placed in the world. The points
        // cover a corner, the centre and places near the edges, where a mistake in aspect or field
        // of view shows most.
        for (Vector3 s : {Vector3(0, 0, 5), Vector3(640, 360, 20), Vector3(100, 650, 12), Vector3(1279, 1, 40)}) {
            Vector3 w = cam->ScreenToWorldPoint(s);
            ExpectNear(cam->WorldToScreenPoint(w), s, 1e-2f, cam->orthographic ? "ortho" : "perspective");
            Ray r = cam->ScreenPointToRay(Vector2(s));
            EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
            // every point of the ray lands on the same pixel
            for (float d : {0.f, 7.f, 30.f}) {
                // Just x and y are compared, since the depth grows with d.
                Vector3 p = cam->WorldToScreenPoint(r.GetPoint(d));
                EXPECT_NEAR(p.x, s.x, 1e-2f);
                EXPECT_NEAR(p.y, s.y, 1e-2f);
            }
            // Rays start on the near plane and not at the camera's position.
            EXPECT_NEAR(cam->WorldToScreenPoint(r.origin).z, cam->nearClipPlane, 1e-3f);
        }
    }
    // an orthographic ray runs along the view
    ExpectNear(ortho->ScreenPointToRay(Vector2(10, 20)).direction, ortho->transform()->forward(), 1e-5f, "ortho ray");
}

TEST_F(CameraTest, RayThroughTheCentreHitsTheFloorAtTheLookedAtPoint) {
    Camera* cam = MakeIsoCamera();
    Ray r = cam->ScreenPointToRay(Vector3(640, 360, 0));
    // Solves origin.y + t * direction.y = 0. The camera looks down, so direction.y is about
    // -0.7071 and the division is sound.
    float t = -r.origin.y / r.direction.y;
    ExpectNear(r.GetPoint(t), Vector3(0.f), 1e-3f, "floor hit");
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* cam = MakeIsoCamera();
    // The right axis has no part along up or forward, so a point at right * k lands k units beside
    // the centre, at the same height and depth.
    Vector3 right = cam->transform()->right();
    EXPECT_NEAR(cam->aspect(), 1280.f / 720.f, 1e-6f);
    // the right edge of the view is orthographicSize * aspect from the centre
    EXPECT_NEAR(cam->WorldToScreenPoint(right * (5.f * 1280.f / 720.f)).x, 1280.f, 1e-2f);

    // 800 px now show 10 units, which makes 80 px a unit: one unit to the right is 400 + 80.
    Screen::SetSize(800, 800);
    EXPECT_NEAR(cam->aspect(), 1.f, 1e-6f);
    EXPECT_NEAR(cam->WorldToScreenPoint(right).x, 400.f + 80.f, 1e-2f);
    EXPECT_NEAR(cam->WorldToScreenPoint(right * 5.f).x, 800.f, 1e-2f);

    // A set aspect wins over the square screen: half the width is now 5 * 2 = 10 units, spread
    // over 400 px.
    cam->SetAspect(2.f);
    EXPECT_NEAR(cam->WorldToScreenPoint(right * 10.f).x, 800.f, 1e-2f);
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 1.f, 1e-6f);
    // The size is set through a static call and not on this test's camera, so it is put back for
    // tests that count in 1280 by 720.
    Screen::SetSize(1280, 720);
}

TEST_F(CameraTest, PerspectiveShrinksWithDistance) {
    Camera* cam = MakeIsoCamera();
    cam->orthographic = false;
    Vector3 f = cam->transform()->forward(), r = cam->transform()->right();
    Vector3 eye = cam->transform()->position();
    // Both points lie one unit to the right of the view axis. The offset in pixels goes with 1 /
    // depth, so at 20 units it is half of that at 10, yet still right of the centre.
    float nearX = cam->WorldToScreenPoint(eye + f * 10.f + r).x;
    float farX = cam->WorldToScreenPoint(eye + f * 20.f + r).x;
    EXPECT_GT(nearX, farX);
    EXPECT_GT(farX, 640.f);
    EXPECT_NEAR(cam->WorldToScreenPoint(eye + f * 33.f).x, 640.f, 1e-2f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    // Needs a world that starts without cameras.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeIsoCamera();
    // With no tag in sight, an enabled camera still serves as the main one.
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeIsoCamera();
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Enabled again first, so that the next check rests on the inactive object alone.
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // Two cameras exist, but the one on the inactive object is not listed.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, ReadsItsTemplateFields) {
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "C", "components": [{"type": "Camera",
        "orthographic": false, "orthographicSize": 7, "fieldOfView": 40, "nearClipPlane": 1, "farClipPlane": 80,
        "backgroundColor": [0.1, 0.2, 0.3], "clearFlags": "Depth", "depth": 2, "enableAmbientOcclusion": true}]})"),
                             "test");
    GameObject* go = Instantiate(t);
    Camera* c = go->GetComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->orthographic);
    EXPECT_FLOAT_EQ(c->orthographicSize, 7.f);
    EXPECT_FLOAT_EQ(c->fieldOfView, 40.f);
    EXPECT_FLOAT_EQ(c->nearClipPlane, 1.f);
    EXPECT_FLOAT_EQ(c->farClipPlane, 80.f);
    // The template gives three numbers; alpha is filled in as 1.
    EXPECT_EQ(c->backgroundColor, Color(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_EQ(c->clearFlags, CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(c->depth, 2.f);
    EXPECT_TRUE(c->enableAmbientOcclusion);
}
