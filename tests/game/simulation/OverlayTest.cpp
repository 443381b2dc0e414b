// The world overlays: the cure progress icon with its carousel and final
// icon, and the speech bubble that follows its patient and closes itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GameRegistry.h"
#include "game/core/UIManager.h"
#include "game/simulation/Progress3DViewScript.h"
#include "game/simulation/TalkViewScript.h"
#include "game/ui/UITexture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Texture;
using engine::Vector3;
using game::ViewArgs;
using TextureList = std::vector<std::shared_ptr<Texture>>;

// The shipped view templates under a "UIRoot3D", seen by a camera.
class OverlayWorld : public testing_support::TestWorld {
protected:
    // The loaded 3D views and the root are static and outlive a test's world. They are dropped
    // here so that the views of this test hang under the UIRoot3D made below rather than one
    // already destroyed.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        engine::Resources::ClearCache();
        game::RegisterGameClasses();
        game::UIManager::loaded3DViews.clear();
        game::UIManager::uiRoot3D.reset();
        root3D = GameObject::Create("UIRoot3D");
        root3D->AddComponent<engine::UIRoot>();
        GameObject* cam = GameObject::Create("Camera");
        // Set back along z so that the overlays near the origin are in front of it; the bubble
        // test asks whether its widget is visible on screen.
        cam->transform()->SetPosition(Vector3(0.f, 0.f, -10.f));
        cam->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        TestWorld::TearDown();
        game::UIManager::uiRoot3D.reset();
        game::UIManager::loaded3DViews.clear();
    }
    GameObject* root3D = nullptr;
};

// ---------------------------------------------------------------- progress

class ProgressView : public OverlayWorld {
protected:
    // The size serves as a mark: icons of different sizes are easy to tell apart, and the widget's
    // width and height show whether it took the size of its picture.
    static std::shared_ptr<Texture> Icon(int size) { return Texture::Create(size, size); }
};

TEST_F(ProgressView, FiveSecondsWithFourIconsCycleThemThenShowTheFinalIconInTheLastSecond) {
    const TextureList icons{Icon(32), Icon(33), Icon(34), Icon(35)};
    const auto last = Icon(40);
    // The arguments go by position: seconds, fill direction, carousel icons, final icon. The final
    // icon belongs to the last second, so with 5 s the carousel has the first four.
    engine::Ref<GameObject> view(game::UIManager::AddView3D(
        "Progress3DView", Vector3(1.f, 2.f, 3.f),
        ViewArgs{5.f, game::UIBasicSprite::FillDirection::Vertical, icons, last}));
    ASSERT_TRUE(view.get());
    auto* script = view->GetComponent<game::Progress3DViewScript>();
    ASSERT_TRUE(script);
    game::UITexture* fill = script->Progress.get();
    game::UITexture* bg = script->ProgressBG.get();
    ASSERT_TRUE(fill && bg);
    EXPECT_EQ(fill->fillDirection(), game::UIBasicSprite::FillDirection::Vertical);
    // No frame has run yet, so the first icon and its size of 32 must be set while the view opens,
    // on the fill and the background alike.
    EXPECT_EQ(fill->mainTexture(), icons[0]);
    EXPECT_EQ(bg->mainTexture(), icons[0]);
    EXPECT_EQ(fill->width(), 32);
    EXPECT_EQ(bg->height(), 32);
    EXPECT_TRUE(script->BeginLunBo);

    // Follow the shown icon frame by frame through the first four seconds.
    std::vector<int> order{0};
    // Above any possible fill amount, so the first comparison always holds.
    float previousFill = 2.f;
    // Stops just short of 4 s: the frame that crosses 3.95 must still show a carousel icon, not
    // the final one.
    while (script->currTime < 3.95f) {
        RunFrames(1);
        EXPECT_EQ(bg->mainTexture(), fill->mainTexture());
        EXPECT_LE(fill->fillAmount(), previousFill) << "the fill only empties";
        previousFill = fill->fillAmount();
        int shown = -1;
        // Keeps the index of the matching icon and leaves -1 if none matches, which would mean
        // that the final icon had come too early.
        for (int i = 0; i < 4; ++i) shown = fill->mainTexture() == icons[i] ? i : shown;
        ASSERT_NE(shown, -1) << "no final icon before the last second, at " << script->currTime;
        if (shown != order.back()) order.push_back(shown);
    }
    // Every 0.15 s (a step is a whole frame): about 20 turns in 4 s.
    EXPECT_GE(order.size(), 16u);
    EXPECT_LE(order.size(), 28u);
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 4) << "turn " << i;

    // From about 3.97 s this goes past the 4 s mark, where the final icon takes over and the
    // carousel is switched off.
    RunSeconds(0.2);
    EXPECT_EQ(fill->mainTexture(), last);
    EXPECT_EQ(bg->mainTexture(), last);
    EXPECT_FALSE(script->BeginLunBo);
    // Now at about 4.8 s of 5, several carousel steps later. Some 4 percent of the fill should be
    // left, well under the bound.
    RunSeconds(0.6);
    EXPECT_EQ(fill->mainTexture(), last) << "the carousel stays stopped";
    EXPECT_LT(fill->fillAmount(), 0.25f);
    EXPECT_EQ(view->transform()->position(), Vector3(1.f, 2.f, 3.f)) << "the view keeps its world point";

    RunSeconds(0.5);
    EXPECT_FALSE(view.get()) << "gone after its 5 s";
}

TEST_F(ProgressView, EveryArgumentShapeEmptiesItsFillAndClosesAfterItsTime) {
    const auto one = Icon(24);
    struct Case {
        const char* name;
        ViewArgs args;
        bool carousel;
        std::shared_ptr<Texture> shown;  // null: the template's own picture
    };
    // Each case leaves out arguments from the end of the list, and none gives a final icon. A
    // single icon is shown but has nothing to take turns with, and an empty list counts as no icon
    // at all.
    const Case cases[] = {
        {"seconds only", ViewArgs{2.f}, false, nullptr},
        {"with a fill direction", ViewArgs{2.f, game::UIBasicSprite::FillDirection::Vertical}, false, nullptr},
        {"one icon: no carousel", ViewArgs{2.f, game::UIBasicSprite::FillDirection::Vertical, TextureList{one}},
         false, one},
        {"an empty icon list", ViewArgs{2.f, game::UIBasicSprite::FillDirection::Vertical, TextureList{}}, false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<GameObject> view(game::UIManager::AddView3D("Progress3DView", Vector3(0.f), c.args));
        ASSERT_TRUE(view.get());
        auto* script = view->GetComponent<game::Progress3DViewScript>();
        game::UITexture* fill = script->Progress.get();
        // Read after the view has opened, so without an icon this is the template's picture, which
        // must then last.
        const auto before = fill->mainTexture();
        EXPECT_EQ(script->BeginLunBo, c.carousel);
        RunSeconds(1.0);
        // Half of the 2 s are gone, so half the fill is left. The tolerance of 0.05 equals 0.1 s,
        // a few frames.
        EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.05f);
        EXPECT_EQ(fill->mainTexture(), c.shown ? c.shown : before);
        // 1.9 s in all, still open; the next 0.2 s take it past its 2 s.
        RunSeconds(0.9);
        EXPECT_TRUE(view.get());
        RunSeconds(0.2);
        EXPECT_FALSE(view.get());
    }
}

// ---------------------------------------------------------------- talk

TEST_F(OverlayWorld, ABubbleFollowsItsPatientAndClosesAfterItsTime) {
    struct Case {
        const char* name;
        bool follow;
        bool timed;
    };
    // The time comes after the patient in the argument list, so no case has a time without a
    // patient.
    const Case cases[] = {
        {"text, patient and 5 s", true, true},
        {"text and patient: stays open", true, false},
        {"text only: stays where it was put", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* patient = GameObject::Create("Patient");
        patient->transform()->SetPosition(Vector3(1.f, 0.f, 1.f));
        // The text goes in as a std::string, because a bare literal would be stored as a character
        // pointer, a different type for whoever unpacks it.
        ViewArgs args{std::string("排队太久了！")};
        if (c.follow) args.emplace_back(patient->transform());
        if (c.timed) args.emplace_back(5);
        engine::Ref<GameObject> view(game::UIManager::AddView3D("TalkView", Vector3(1.f, 2.f, 1.f), args));
        ASSERT_TRUE(view.get());
        auto* script = view->GetComponent<game::TalkViewScript>();
        ASSERT_TRUE(script && script->TalkContent.get());
        EXPECT_EQ(script->TalkContent->text(), "排队太久了！");

        // The patient walks; the bubble keeps 2 units over it.
        for (int i = 1; i <= 60; ++i) {
            patient->transform()->SetPosition(Vector3(1.f + 0.05f * i, 0.f, 1.f));
            RunFrames(1);
        }
        const Vector3 expected = c.follow ? Vector3(4.f, 2.f, 1.f) : Vector3(1.f, 2.f, 1.f);
        EXPECT_LT(glm::distance(view->transform()->position(), expected), 1e-4f);
        // The bubble itself is drawn on screen over that point.
        auto* follow = view->GetComponentInChildren<engine::UIFollowTarget>();
        ASSERT_TRUE(follow);
        // The drawn bubble follows the view and not the patient, so it has a target even after the
        // patient is gone.
        EXPECT_EQ(follow->target.get(), view->transform());
        EXPECT_TRUE(follow->visible());

        // The patient goes home first: the bubble stays put and still closes on time.
        engine::Destroy(patient);
        RunSeconds(2.8);
        EXPECT_TRUE(view.get());
        EXPECT_LT(glm::distance(view->transform()->position(), expected), 1e-4f);
        RunSeconds(0.4);
        EXPECT_EQ(view.get() != nullptr, !c.timed);
        // The untimed bubbles would stay for good, so they are removed before the next case opens
        // its own.
        if (view.get()) engine::Destroy(view.get());
        RunFrames(1);
    }
}

}  // namespace
