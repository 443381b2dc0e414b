// Camera and touch input over the hospital: drag, glide, wheel and pinch zoom
// within the bounds, LookAtPoint, taps by layer priority, and the presses the
// interface keeps from the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/UIColorQuad.h"
#include "engine/ui/UIHitBox.h"
#include "game/core/ActionObject.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/UIManager.h"
#include "tests/game/core/ViewWorld.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;
using game::PlayerInputManager;

// A tappable world object that counts its taps.
class TapTarget : public engine::Behaviour, public game::ActionObject {
public:
    int hits = 0;
    void InitComp(int, int) override {}
    void OnHit() override { ++hits; }
    int GetUID() override { return 0; }
};

class PlayerInputTest : public core_tests::ViewWorld {
protected:
    // A camera set like the hospital scene's: 45 degrees down, turned 45 degrees,
    // looking at the lobby round (-15, 0, -95).
    static constexpr Vector3 kCameraStart{-29.1f, 20.f, -109.1f};
    static constexpr Vector2 kCentre{640.f, 360.f};

    void SetUp() override {
        ViewWorld::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform()->SetPosition(kCameraStart);
        camObject->transform()->SetEulerAngles(Vector3(45.f, 45.f, 0.f));
        cam = camObject->AddComponent<engine::Camera>();
        cam->orthographicSize = 10.f;
        input = managers->AddComponent<PlayerInputManager>();
        input->InitManager();
        RunFrames(1);
    }

    Vector3 CamPos() const { return cam->transform()->position(); }
    // The floor point seen at a screen point.
    Vector3 FloorAt(Vector2 screen) const {
        engine::Ray r = cam->ScreenPointToRay(screen);
        return r.GetPoint(-r.origin.y / r.direction.y);
    }
    // A box collider on a layer, centred on the floor point seen at the screen centre.
    TapTarget* Box(const char* name, int layer, Vector3 size, bool tappable = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        Vector3 at = FloorAt(kCentre);
        go->transform()->SetPosition(Vector3(at.x, size.y / 2.f, at.z));
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return tappable ? go->AddComponent<TapTarget>() : nullptr;
    }
    // A button-sized widget of the interface at the screen centre.
    void InterfaceButton() {
        engine::GameObject* go = engine::GameObject::Create("Button", uiRoot->transform());
        go->AddComponent<engine::UIColorQuad>()->SetDimensions(160, 80);
        engine::UIHitBox::Ensure(go);
        RunFrames(1);  // laid out: the hit test knows it now
    }
    void Drag(Vector2 from, Vector2 to, int frames, bool touch = false) {
        InputInjector::Drag(from, to, frames, touch);
        RunFrames(frames + 2);
    }
    void Press(Vector2 at) {
        engine::Input::QueueMouseButton(0, true, at);
        RunFrames(1);
    }
    void Release(Vector2 at) {
        engine::Input::QueueMouseButton(0, false, at);
        RunFrames(1);
    }

    engine::Camera* cam = nullptr;
    PlayerInputManager* input = nullptr;
};

// ---------------------------------------------------------------- camera

TEST_F(PlayerInputTest, SlowDragFollowsTheFingerAndStopsWhereReleased) {
    const Vector2 from = kCentre;
    const Vector2 to = kCentre + Vector2(-150.f, 0.f);
    const Vector3 grabbed = FloorAt(from);
    Drag(from, to, 20);  // two thirds of a second: no glide
    const Vector3 released = CamPos();
    EXPECT_NEAR(glm::distance(FloorAt(to), grabbed), 0.f, 1e-3f) << "the floor point stays under the finger";
    EXPECT_FLOAT_EQ(released.y, kCameraStart.y);
    RunSeconds(1.0);
    EXPECT_EQ(CamPos(), released);

    // dragging the floor towards the top of the screen takes the camera back
    const Vector3 before = CamPos();
    Drag(kCentre, kCentre + Vector2(0.f, 100.f), 20);
    EXPECT_LT(CamPos().x, before.x);
    EXPECT_LT(CamPos().z, before.z);
}

TEST_F(PlayerInputTest, QuickFlickGlidesOnAndANewPressStopsTheGlide) {
    Drag(kCentre, kCentre + Vector2(-200.f, 0.f), 2);
    const Vector3 released = CamPos();
    const Vector3 pushed = released - kCameraStart;
    ASSERT_GT(glm::length(pushed), 1.f);
    RunSeconds(0.1);
    const Vector3 caught = CamPos();
    EXPECT_GT(glm::dot(caught - released, pushed), 0.f) << "still moving the same way";

    Press(kCentre);  // catches the camera
    const Vector3 held = CamPos();
    RunSeconds(0.5);
    EXPECT_EQ(CamPos(), held);
    Release(kCentre);

    // flicked again and left alone, it comes to rest further on
    Drag(kCentre, kCentre + Vector2(-200.f, 0.f), 2);
    const Vector3 second = CamPos();
    RunSeconds(1.0);
    const Vector3 rest = CamPos();
    EXPECT_GT(glm::dot(rest - second, pushed), 0.f);
    RunSeconds(0.5);
    EXPECT_EQ(CamPos(), rest);
}

TEST_F(PlayerInputTest, DragsAndGlidesKeepTheCameraInsideTheBoundary) {
    struct Case {
        const char* what;
        Vector2 drag;
        int frames;
    };
    // each drag is far more than the hospital is wide; the quick ones also glide
    for (const Case& c : {Case{"right, slow", {-3000.f, 0.f}, 30}, Case{"left, slow", {3000.f, 0.f}, 30},
                          Case{"up, quick", {0.f, -3000.f}, 2}, Case{"down, quick", {0.f, 3000.f}, 2},
                          Case{"corner, quick", {3000.f, 3000.f}, 2}}) {
        SCOPED_TRACE(c.what);
        Drag(kCentre, kCentre + c.drag, c.frames);
        RunSeconds(1.0);
        const Vector3 p = CamPos();
        EXPECT_GE(p.x, -50.f);
        EXPECT_LE(p.x, 19.f);
        EXPECT_GE(p.z, -125.f);
        EXPECT_LE(p.z, -70.f);
        EXPECT_TRUE(p.x == -50.f || p.x == 19.f || p.z == -125.f || p.z == -70.f) << "it reached an edge";
    }
}

TEST_F(PlayerInputTest, WheelAndPinchZoomWithinFourToFifteen) {
    struct Case {
        const char* what;
        bool pinch;
        float amount;  // wheel steps, or finger distance change in pixels
        float size;
    };
    for (const Case& c : {Case{"wheel away zooms in", false, 3.f, 7.f}, Case{"wheel far in", false, 20.f, 4.f},
                          Case{"wheel back out", false, -2.5f, 6.5f}, Case{"wheel far out", false, -40.f, 15.f},
                          Case{"pinch zooms out", true, -300.f, 15.f}, Case{"spreading zooms in", true, 300.f, 12.f},
                          Case{"spreading far", true, 2000.f, 4.f}}) {
        SCOPED_TRACE(c.what);
        if (c.pinch) {
            const float start = c.amount > 0 ? 100.f : 400.f;
            InputInjector::Pinch(kCentre, start, start + c.amount, 6);
            RunFrames(9);
        } else {
            InputInjector::Wheel(c.amount);
            RunFrames(2);
        }
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
    }
    EXPECT_EQ(CamPos(), kCameraStart) << "zooming does not move the camera";
}

TEST_F(PlayerInputTest, WheelOverTheInterfaceLeavesTheZoom) {
    InterfaceButton();
    engine::Input::QueueMouseMove(kCentre);
    InputInjector::Wheel(3.f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10.f);
}

TEST_F(PlayerInputTest, LookAtPointGlidesToTheViewOfThePointUnclamped) {
    // height 20 looks 20 / 1.414 ahead on x and z; the view's shift is
    // size 10 * 720 / 1280 * 0.35 * 0.7
    const float ahead = 20.f / 1.414f + 10.f * 720.f / 1280.f * 0.35f * 0.7f;
    struct Case {
        Vector3 target;
    };
    for (const Case& c : {Case{{-15.f, 0.f, -95.f}}, Case{{80.f, 3.f, 10.f}}}) {
        PlayerInputManager::LookAtPoint(c.target, 0.5f);
        RunSeconds(0.3);
        EXPECT_NE(CamPos(), Vector3(c.target.x - ahead, 20.f, c.target.z - ahead));
        RunSeconds(0.3);
        const Vector3 p = CamPos();
        EXPECT_NEAR(p.x, c.target.x - ahead, 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 20.f);
        EXPECT_NEAR(p.z, c.target.z - ahead, 1e-3f);
    }
}

TEST_F(PlayerInputTest, CameraSwitchedOffStaysPutButTapsStillWork) {
    TapTarget* build = Box("Build", engine::LayerMask::Build, Vector3(4.f, 3.f, 4.f));
    input->SetEnableMoveCamera(false);
    Drag(kCentre, kCentre + Vector2(300.f, 0.f), 2);
    InputInjector::Wheel(3.f);
    RunFrames(2);
    EXPECT_EQ(CamPos(), kCameraStart);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10.f);
    Drag(kCentre, kCentre + Vector2(5.f, 0.f), 1);
    EXPECT_EQ(build->hits, 1);

    input->SetEnableHitObject3D(false);
    Drag(kCentre, kCentre + Vector2(5.f, 0.f), 1);
    EXPECT_EQ(build->hits, 1);
}

// ---------------------------------------------------------------- taps

TEST_F(PlayerInputTest, TapGoesToCollectablesThenFiguresThenBuildings) {
    struct Case {
        const char* what;
        bool coin, coinTappable, figure, appointBuild;
        const char* answers;  // "coin", "figure", "build"
    };
    for (const Case& c : {Case{"building alone", false, false, false, false, "build"},
                          Case{"figure before building", false, false, true, false, "figure"},
                          Case{"coin before figure and building", true, true, true, false, "coin"},
                          Case{"a collider that answers nothing is passed over", true, false, false, false, "build"},
                          Case{"only the appointed object answers", true, true, true, true, "build"}}) {
        SCOPED_TRACE(c.what);
        // the building is the nearest to the camera: the others stand inside it
        TapTarget* build = Box("Build", engine::LayerMask::Build, Vector3(4.f, 3.f, 4.f));
        TapTarget* figure = c.figure ? Box("Figure", engine::LayerMask::Pawn, Vector3(0.6f, 1.8f, 0.6f)) : nullptr;
        TapTarget* coin = c.coin ? Box("Coin", engine::LayerMask::Collect, Vector3(0.5f, 0.3f, 0.5f), c.coinTappable)
                                 : nullptr;
        input->SetAppointObject(c.appointBuild ? build->gameObject() : nullptr);
        Tap(kCentre);
        RunFrames(2);
        const std::string answered = coin && coin->hits ? "coin" : figure && figure->hits ? "figure"
                                                             : build->hits ? "build" : "";
        EXPECT_EQ(answered, c.answers);
        EXPECT_EQ((coin ? coin->hits : 0) + (figure ? figure->hits : 0) + build->hits, 1) << "one object per tap";
        for (const char* name : {"Build", "Figure", "Coin"})
            if (engine::GameObject* go = engine::GameObject::Find(name)) engine::Destroy(go);
        input->SetAppointObject(nullptr);
        RunFrames(1);
    }
}

TEST_F(PlayerInputTest, ReleaseWithinTwelvePixelsIsATap) {
    TapTarget* build = Box("Build", engine::LayerMask::Build, Vector3(4.f, 3.f, 4.f));
    input->SetEnableMoveCamera(false);  // the same floor stays under the pointer
    struct Case {
        Vector2 offset;
        bool touch;
        bool tap;
    };
    for (const Case& c : {Case{{11.f, 0.f}, false, true}, Case{{12.f, 0.f}, false, false},
                          Case{{0.f, -11.5f}, true, true}, Case{{8.f, 9.f}, true, false}}) {
        const int before = build->hits;
        Drag(kCentre, kCentre + c.offset, 3, c.touch);
        EXPECT_EQ(build->hits - before, c.tap ? 1 : 0) << c.offset.x << "," << c.offset.y << (c.touch ? " touch" : "");
    }
    // a long press is still a tap
    Press(kCentre);
    RunSeconds(2.0);
    Release(kCentre);
    EXPECT_EQ(build->hits, 3);
}

TEST_F(PlayerInputTest, FingerAlsoReportedAsTheMouseTapsOnce) {
    TapTarget* build = Box("Build", engine::LayerMask::Build, Vector3(4.f, 3.f, 4.f));
    // a window sends a finger as a touch and as an emulated mouse, the mouse's release a frame late
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, kCentre);
    engine::Input::QueueMouseButton(0, true, kCentre);
    RunFrames(1);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, kCentre);
    RunFrames(1);
    engine::Input::QueueMouseButton(0, false, kCentre);
    RunFrames(2);
    EXPECT_EQ(build->hits, 1);
}

TEST_F(PlayerInputTest, PinchIsNeverATap) {
    TapTarget* build = Box("Build", engine::LayerMask::Build, Vector3(12.f, 3.f, 12.f));
    // finger 0 starts at the screen centre and barely moves
    InputInjector::Pinch(kCentre + Vector2(50.f, 0.f), 100.f, 104.f, 2);
    RunFrames(6);
    EXPECT_EQ(build->hits, 0);
    InputInjector::TouchTap(kCentre);
    RunFrames(3);
    EXPECT_EQ(build->hits, 1) << "the next touch taps again";
}

// ---------------------------------------------------------------- the interface first

TEST_F(PlayerInputTest, PressThatBeganOnTheInterfaceNeverReachesTheWorld) {
    TapTarget* build = Box("Build", engine::LayerMask::Build, Vector3(30.f, 3.f, 30.f));
    InterfaceButton();
    // leaves the button and drags across the open hospital
    Drag(kCentre, kCentre + Vector2(400.f, 0.f), 20);
    EXPECT_EQ(CamPos(), kCameraStart);
    // wobbles off the button's edge: no tap on the hospital behind
    Drag(kCentre + Vector2(75.f, 0.f), kCentre + Vector2(85.f, 0.f), 2);
    EXPECT_EQ(build->hits, 0);

    // a press beside the button is the world's again
    Drag(kCentre + Vector2(200.f, 0.f), kCentre + Vector2(204.f, 0.f), 2);
    EXPECT_EQ(build->hits, 1);
}

TEST_F(PlayerInputTest, BlockingViewKeepsEveryPressFromTheWorld) {
    TapTarget* build = Box("Build", engine::LayerMask::Build, Vector3(30.f, 3.f, 30.f));
    Tap(kCentre);  // a tap that reaches the world, so the next press has one to repeat
    RunFrames(2);
    ASSERT_EQ(build->hits, 1);

    struct Case {
        const char* view;
        bool uncovered;  // the view leaves the press point open (no full-screen blocker)
    };
    for (const Case& c : {Case{"MessageView", false}, Case{PlayerInputManager::kDisableInputView, false},
                          Case{PlayerInputManager::kDisableInputView, true}}) {
        SCOPED_TRACE(std::string(c.view) + (c.uncovered ? ", uncovered" : ""));
        if (c.uncovered) {
            WriteStubView(c.view);
            game::UIManager::loadedViews.clear();
        }
        if (std::string(c.view) == "MessageView") game::UIManager::AddView(c.view, {std::string("?")});
        else PlayerInputManager::EnableInput(false);
        RunFrames(1);  // laid out
        ASSERT_GT(game::UIManager::GetViewCounts(), 0);
        Drag(kCentre + Vector2(500.f, 300.f), kCentre + Vector2(300.f, 250.f), 10);
        Tap(kCentre + Vector2(500.f, 300.f));
        RunFrames(2);
        EXPECT_EQ(CamPos(), kCameraStart);
        EXPECT_EQ(build->hits, 1);

        // a press that began under the view stays kept after the view closes
        Press(kCentre);
        if (std::string(c.view) == "MessageView") game::UIManager::RemoveView(c.view);
        else PlayerInputManager::EnableInput(true);
        RunFrames(1);
        engine::Input::QueueMouseMove(kCentre + Vector2(-300.f, 0.f));
        RunFrames(1);
        engine::Input::QueueMouseMove(kCentre);
        RunFrames(1);
        Release(kCentre);
        EXPECT_EQ(CamPos(), kCameraStart);
        EXPECT_EQ(build->hits, 1);
    }
    Tap(kCentre);
    RunFrames(2);
    EXPECT_EQ(build->hits, 2) << "with the views closed, the world answers again";
}

TEST_F(PlayerInputTest, WithoutACameraNothingHappens) {
    engine::Destroy(cam->gameObject());
    RunFrames(1);
    Drag(kCentre, kCentre + Vector2(300.f, 0.f), 2);
    Tap(kCentre);
    InputInjector::Wheel(3.f);
    RunFrames(3);
    PlayerInputManager::LookAtPoint(Vector3(0.f), 0.5f);
    RunFrames(1);
    SUCCEED();
}

}  // namespace
