// The view manager: one instance per name, the blocking count through opens,
// replacements and closes, the permanent views, missing templates and
// controllers, world-anchored views and the world-to-UI mapping.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/core/MessageViewScript.h"
#include "game/core/PlayerInputManager.h"
#include "tests/game/core/ViewWorld.h"

namespace {

using game::UIManager;

// Checks which views the manager creates, lists in showViews and counts as blocking, and what
// closing or destroying them does to that list and count. Ordinary views hang under the fixture's
// UIRoot and are listed by name, while world-anchored ones hang under UIRoot3D or a given
// transform and are neither listed nor counted. Destruction takes effect at the end of a frame, so
// tests step frames before they look for destroyed objects. The last test covers the camera lookup
// and the mapping from world points to UI units.
class UIManagerTest : public core_tests::ViewWorld {};

TEST_F(UIManagerTest, OpeningAnOpenViewReplacesItAndKeepsTheCount) {
    engine::GameObject* first = UIManager::AddView("MessageView", {std::string("一")});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIManager::GetViewCounts(), 1);
    // The reference is needed because the raw pointer cannot tell that its object is gone. After
    // the frame below, first may no longer be dereferenced.
    engine::Ref<engine::GameObject> firstRef(first);

    engine::GameObject* second = UIManager::AddView("MessageView", {std::string("二")});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(UIManager::GetViewCounts(), 1);
    EXPECT_EQ(UIManager::showViews.size(), 1u);
    EXPECT_EQ(UIManager::showViews["MessageView"].get(), second);
    EXPECT_EQ(second->transform()->parent(), uiRoot->transform());

    RunFrames(1);
    EXPECT_FALSE(firstRef.get()) << "the replaced instance is destroyed at the end of the frame";
    int instances = 0;
    // Each comparison adds 0 or 1. Counting the children of the root finds a leftover instance
    // that showViews, holding one entry per name, could not reveal.
    for (int i = 0; i < uiRoot->transform()->childCount(); ++i)
        instances += uiRoot->transform()->GetChild(i)->gameObject()->name() == "MessageView";
    EXPECT_EQ(instances, 1);

    UIManager::RemoveView("MessageView");
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
    UIManager::RemoveView("MessageView");  // not open any more: nothing happens
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
}

TEST_F(UIManagerTest, RemoveAllViewClosesOnlyTheDialogs) {
    // Both names are on the permanent list checked below, and a bare panel is enough because only
    // their presence matters here.
    WriteStubView("MenuView");
    WriteStubView("PlayerInfoView");
    ASSERT_TRUE(UIManager::AddView("MenuView"));
    ASSERT_TRUE(UIManager::AddView("PlayerInfoView"));
    ASSERT_TRUE(UIManager::AddView("FPSView"));
    ASSERT_TRUE(UIManager::AddView("MessageView", {std::string("一")}));
    ASSERT_TRUE(UIManager::AddView("DisableInputView"));
    ASSERT_TRUE(UIManager::AddView("TipsView"));
    // Six views are open, yet only MessageView and DisableInputView count; each of them gives a
    // count of 1 when opened alone in the other tests.
    EXPECT_EQ(UIManager::GetViewCounts(), 2);

    UIManager::RemoveAllView();
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
    EXPECT_TRUE(IsOpen("MenuView"));
    EXPECT_TRUE(IsOpen("PlayerInfoView"));
    EXPECT_TRUE(IsOpen("FPSView"));
    EXPECT_FALSE(IsOpen("MessageView"));
    EXPECT_FALSE(IsOpen("DisableInputView"));
    // TipsView goes too although it added nothing to the count: staying open depends on the
    // permanent list, not on whether a view blocks.
    EXPECT_FALSE(IsOpen("TipsView"));
    EXPECT_EQ(UIManager::DontRemoveViews,
              (std::vector<std::string>{"PlayerInfoView", "MenuView", "FPSView", "CoinZhiShiView"}));
}

TEST_F(UIManagerTest, MissingTemplateOrControllerIsLoggedAndNeverCounts) {
    EXPECT_EQ(UIManager::AddView("NoSuchView"), nullptr);
    EXPECT_TRUE(LogContains("Add NoSuchView Faild !"));
    EXPECT_TRUE(UIManager::showViews.empty());

    WriteStubView("BareView");  // a template whose controller "BareViewScript" does not exist
    engine::GameObject* bare = UIManager::AddView("BareView");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(LogContains("Add BareViewScript Faild !"));
    EXPECT_TRUE(IsOpen("BareView")) << "shown without behaviour";
    // The view is listed but was not counted, so closing it below must leave the count at 0 and
    // not take it to -1.
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
    UIManager::RemoveView("BareView");
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
}

TEST_F(UIManagerTest, ViewDestroyedWithoutRemoveViewStopsBlocking) {
    engine::GameObject* box = UIManager::AddView("MessageView", {std::string("一")});
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(UIManager::GetViewCounts(), 1);
    // This bypasses RemoveView, so the manager gets no closing call and has to notice the loss by
    // itself. Otherwise the count would stay at 1 and input would remain blocked.
    engine::Destroy(box);  // e.g. a controller that destroys its own object
    RunFrames(2);
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
    EXPECT_FALSE(IsOpen("MessageView"));
}

TEST_F(UIManagerTest, InputBlockerOpensAndClosesWithEnableInput) {
    game::PlayerInputManager::EnableInput(false);
    EXPECT_TRUE(IsOpen("DisableInputView"));
    EXPECT_EQ(UIManager::GetViewCounts(), 1);
    game::PlayerInputManager::EnableInput(false);  // twice still blocks once
    EXPECT_EQ(UIManager::GetViewCounts(), 1);
    // One enabling call undoes two disabling ones, so the calls do not nest and need not be
    // paired.
    game::PlayerInputManager::EnableInput(true);
    EXPECT_FALSE(IsOpen("DisableInputView"));
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
}

TEST_F(UIManagerTest, WithoutAUIRootNoViewCanBePlaced) {
    engine::Destroy(uiRoot->gameObject());
    // The root is destroyed only at the end of a frame; without this step the new manager could
    // still find it.
    RunFrames(1);
    // Initialising another UIManager repeats the search for the root, this time with none in the
    // scene.
    managers->AddComponent<game::UIManager>()->InitManager();
    EXPECT_TRUE(LogContains("Not Found uiRoot!!"));
    EXPECT_EQ(UIManager::AddView("MessageView", {std::string("一")}), nullptr);
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
}

TEST_F(UIManagerTest, WorldAnchoredViewsNeedUIRoot3DAndNeverCount) {
    // World-anchored templates lie in the D3 subfolder of UI, while AddView3D takes the name
    // without that folder.
    WriteStubView("D3/Bubble3DView");
    EXPECT_EQ(UIManager::AddView3D("Bubble3DView", engine::Vector3(1, 2, 3)), nullptr);
    // The template exists at this point, so the null result comes from the missing root alone, and
    // that case stays silent, unlike a missing template.
    EXPECT_FALSE(LogContains("Bubble3DView")) << "no UIRoot3D is not logged";

    auto* root3D = engine::GameObject::Create("UIRoot3D");
    root3D->AddComponent<engine::UIRoot>();
    engine::GameObject* a = UIManager::AddView3D("Bubble3DView", engine::Vector3(1, 2, 3));
    engine::GameObject* b = UIManager::AddView3D("Bubble3DView", engine::Vector3(4, 5, 6));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "any number of them";
    EXPECT_EQ(a->transform()->parent(), root3D->transform());
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
    // With no entry in showViews, IsOpen cannot see these views, and the returned pointer is what
    // a caller has to reach them by.
    EXPECT_TRUE(UIManager::showViews.empty());

    auto* anchor = engine::GameObject::Create("Anchor", root3D->transform());
    // The overload with a transform puts the view directly under that transform and not under
    // UIRoot3D.
    engine::GameObject* c = UIManager::AddView3D("Bubble3DView", anchor->transform());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->transform()->parent(), anchor->transform());

    EXPECT_EQ(UIManager::AddView3D("NoSuch3DView", engine::Vector3(0.f)), nullptr);
    EXPECT_TRUE(LogContains("Add NoSuch3DView Faild !"));
}

TEST_F(UIManagerTest, WorldPointsMapToUIUnitsFromTheScreenCentre) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.f;  // 5 world units from the centre to the top edge
    ASSERT_EQ(UIManager::GetCamera(), cam);

    engine::Screen::SetSize(1280, 720);
    // The point lies 2.5 of 5 world units above the centre, half of the way to the top edge. The
    // upper half of the screen is 360 UI units high, which gives 180.
    engine::Vector3 p = UIManager::WorldPosToScreenPos(engine::Vector3(0.f, 2.5f, 10.f));
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(p.y, 180.f, 1e-3f);

    // on a screen of odd size the centre is taken in whole pixels, and the
    // result is in UI units (720 of them from bottom to top)
    engine::Screen::SetSize(1281, 1441);
    // The true centre is pixel (640.5, 720.5), but the centre subtracted is (640, 720). The half
    // pixel left over on both axes is scaled by 720 / 1441, giving about 0.25 UI units.
    p = UIManager::WorldPosToScreenPos(engine::Vector3(0.f, 0.f, 10.f));
    EXPECT_NEAR(p.x, 0.5f * 720.f / 1441.f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f * 720.f / 1441.f, 1e-3f);
    // The screen size is static state, so the usual size is put back for whatever runs next.
    engine::Screen::SetSize(1280, 720);

    engine::Destroy(camGo);
    RunFrames(1);
    // A destroyed camera must read as null and not as a stale pointer from the earlier lookup.
    EXPECT_EQ(UIManager::GetCamera(), nullptr);
}

}  // namespace
