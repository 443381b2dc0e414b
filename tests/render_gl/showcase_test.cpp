// The engine showcase through the real GL back end at 1280x720: the scene
// loads and draws without a warning, every label leaves ink of its colour in
// its box, the 3D props land inside their windows, and the advert button
// brings up the full-screen advert overlay, which pays out once it has run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/ads/AdsService.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/AdVideoOverlay.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/core/GameRegistry.h"
#include "game/showcase/RegisterShowcase.h"
#include "game/showcase/ShowcaseView.h"
#include "tests/render_gl/GLTestWorld.h"

using namespace engine;
using testing_support::RGB;

namespace {

class ShowcaseGL : public testing_support::GLTestWorld {
protected:
    GLPlatformSettings Settings() const override {
        auto s = GLTestWorld::Settings();
        s.width = 1280;
        s.height = 720;
        s.title = "showcase test";
        return s;
    }

    void SetUp() override {
        GLTestWorld::SetUp();
        if (IsSkipped()) return;
        // the showcase is made of the shipped assets and the pictures the build draws
        Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        game::RegisterGameClasses();
        game::RegisterShowcaseClasses();
        auto problems = problems_;
        listener_ = Debug::AddListener([problems](LogLevel level, std::string_view m) {
            if (level != LogLevel::Info) problems->emplace_back(m);
        });
    }

    void TearDown() override {
        Debug::RemoveListener(listener_);
        GLTestWorld::TearDown();
    }

    // Draws the frame again and keeps it as a PNG for a person to look at.
    CapturedImage Shot(const char* file) {
        CapturedImage img = Capture();
        stbi_flip_vertically_on_write(1);  // rows come from the bottom
        stbi_write_png(file, img.width, img.height, 4, img.rgba.data(), img.width * 4);
        stbi_flip_vertically_on_write(0);
        return img;
    }

    const std::vector<std::string>& problems() const { return *problems_; }

private:
    std::shared_ptr<std::vector<std::string>> problems_ = std::make_shared<std::vector<std::string>>();
    int listener_ = 0;
};

RGB ToRGB(Color c) { return {(int)std::lround(c.r * 255), (int)std::lround(c.g * 255), (int)std::lround(c.b * 255)}; }

int Distance(RGB a, RGB b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Pixels in the label's box that have moved at least half way from the
// background (taken at the box's corner) to the label's colour, or to its
// outline's: white captions over the light floor show mostly their outline.
int InkOf(const CapturedImage& img, const UILabel* label) {
    const Rect r = label->screenRect();
    const RGB background = testing_support::PixelAt(img, (int)r.x, (int)r.y);
    std::vector<RGB> inks{ToRGB(label->color())};
    if (label->effectStyle() != UILabel::Effect::None) inks.push_back(ToRGB(label->effectColor()));
    int ink = 0;
    for (int y = std::max(0, (int)r.y); y < std::min(img.height, (int)std::ceil(r.yMax())); ++y)
        for (int x = std::max(0, (int)r.x); x < std::min(img.width, (int)std::ceil(r.xMax())); ++x) {
            const RGB p = testing_support::PixelAt(img, x, y);
            bool inked = false;
            for (RGB c : inks) inked = inked || 2 * Distance(p, c) < Distance(background, c);
            ink += inked;
        }
    return ink;
}

bool Inside(Vector3 screen, const Rect& r) {
    return screen.x >= r.x && screen.x < r.xMax() && screen.y >= r.y && screen.y < r.yMax();
}

UIWidget* WidgetAt(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<UIWidget>() : nullptr;
}

// Every plain label on screen (colour-tagged text and clipped list rows aside)
// lies inside the picture and shows its glyphs; returns how many were checked.
int CheckLabels(const CapturedImage& img) {
    std::vector<UILabel*> labels;
    GameObject::Find("Showcase/UI")->GetComponentsInChildren(labels);
    int checked = 0;
    for (UILabel* label : labels) {
        if (label->text().empty() || label->text().find('[') != std::string::npos) continue;
        if (UIPanel* p = label->panel(); !label->wasDrawn() || (p && p->hasClipping())) continue;
        SCOPED_TRACE(label->gameObject()->name() + ": " + label->text());
        const Rect r = label->screenRect();
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.xMax(), (float)img.width);
        EXPECT_GT(InkOf(img, label), 10);
        ++checked;
    }
    return checked;
}

TEST_F(ShowcaseGL, DrawsEverySectionWithoutWarnings) {
    if (!UIFont::Default()->valid()) GTEST_SKIP() << "no interface font on this machine";
    ASSERT_TRUE(SceneManager::LoadScene("Showcase"));
    RunFrames(45);
    CapturedImage img = Shot("/tmp/showcase_test.png");
    ASSERT_EQ(img.width, 1280);
    EXPECT_TRUE(problems().empty()) << "first: " << problems().front();
    EXPECT_GT(CheckLabels(img), 40);

    // the props stand inside their windows
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Rect stage = WidgetAt("Showcase/UI/Sheet/Stage3D/Viewport")->screenRect();
    for (const char* prop : {"Showcase/Stage/Cube", "Showcase/Stage/Sphere", "Showcase/Stage/Cylinder",
                             "Showcase/Stage/Capsule"}) {
        SCOPED_TRACE(prop);
        Vector3 at = cam->WorldToScreenPoint(GameObject::Find(prop)->transform()->position());
        EXPECT_TRUE(Inside(at, stage)) << at.x << ", " << at.y;
        EXPECT_FALSE(testing_support::Near(testing_support::PixelAt(img, at), {41, 51, 66}, 12))
            << "only the page background is drawn there";
    }
    Vector3 coin = cam->WorldToScreenPoint(GameObject::Find("Showcase/Sparkle/Coin")->transform()->position());
    EXPECT_TRUE(Inside(coin, WidgetAt("Showcase/UI/Sheet/Particles/Viewport")->screenRect()));

    // 1.5 s into a 3 s fill the bar is half full and says so; past the end and
    // the rest it has started again
    auto* bar = GameObject::Find("Showcase/UI/Sheet/Progress/Bar")->GetComponent<UIProgressBar>();
    auto* percent = GameObject::Find("Showcase/UI/Sheet/Progress/Bar/Label")->GetComponent<UILabel>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->value(), 0.5f, 0.05f);
    EXPECT_EQ(percent->text(), std::to_string((int)std::floor(bar->value() * 100.f)) + "%");
    RunFrames(90);  // 4.5 s: full at 3, rested until 3.8, filling again
    EXPECT_NEAR(bar->value(), 0.7f / 3.f, 0.05f);
}

// A 4:3 window is 960 units wide: the sheet shrinks to fit instead of losing its sides.
class ShowcaseNarrowGL : public ShowcaseGL {
protected:
    GLPlatformSettings Settings() const override {
        auto s = ShowcaseGL::Settings();
        s.width = 960;
        return s;
    }
};

TEST_F(ShowcaseNarrowGL, FitsANarrowerWindow) {
    if (!UIFont::Default()->valid()) GTEST_SKIP() << "no interface font on this machine";
    ASSERT_TRUE(SceneManager::LoadScene("Showcase"));
    RunFrames(10);
    CapturedImage img = Shot("/tmp/showcase_narrow_test.png");
    ASSERT_EQ(img.width, 960);
    EXPECT_GT(CheckLabels(img), 40);
    Camera* cam = Camera::main();
    Vector3 cube = cam->WorldToScreenPoint(GameObject::Find("Showcase/Stage/Cube")->transform()->position());
    EXPECT_TRUE(Inside(cube, WidgetAt("Showcase/UI/Sheet/Stage3D/Viewport")->screenRect()));
}

TEST_F(ShowcaseGL, AdvertButtonPlaysTheOverlayAndPaysOnce) {
    if (!UIFont::Default()->valid()) GTEST_SKIP() << "no interface font on this machine";
    // a video always ready; the window's presenter goes back in after the reboot
    AdsService::Boot("always");
    AdVideoOverlay::Install();
    ASSERT_TRUE(SceneManager::LoadScene("Showcase"));
    RunFrames(3);
    const Rect button = WidgetAt("Showcase/UI/Sheet/Buttons/Normal")->screenRect();
    InputInjector::Tap(Vector2(button.x + button.width * 0.5f, button.y + button.height * 0.5f));
    RunFrames(20);  // click, availability answer, show, half a second of the advert

    AdVideoOverlay* overlay = AdVideoOverlay::current();
    ASSERT_NE(overlay, nullptr);
    CapturedImage img = Shot("/tmp/showcase_ad_test.png");
    // the page's corner is dimmed well below its own colour
    RGB corner = testing_support::PixelAt(img, 4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << testing_support::ToString(corner);
    std::vector<UILabel*> labels;
    overlay->gameObject()->GetComponentsInChildren(labels);
    ASSERT_FALSE(labels.empty());
    for (UILabel* label : labels) {
        SCOPED_TRACE(label->text());
        EXPECT_GT(InkOf(img, label), 10);
    }

    auto* view = GameObject::Find("Showcase/UI")->GetComponent<game::ShowcaseView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rewardsReceived(), 0);
    RunFrames((int)std::ceil(AdVideoOverlay::kSeconds / kStep) + 5);
    EXPECT_EQ(AdVideoOverlay::current(), nullptr);
    EXPECT_EQ(view->rewardsReceived(), 1);
    EXPECT_TRUE(problems().empty()) << "first: " << problems().front();
}

}  // namespace
