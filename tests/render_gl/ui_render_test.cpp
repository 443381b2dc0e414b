// The interface toolkit through the real GL back end: a Chinese label leaves
// ink inside its box and nowhere beside it, in the tint it was given.
#include <gtest/gtest.h>

#include <cstdlib>

#include <stb/stb_image_write.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIColorQuad.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "tests/render_gl/GLTestWorld.h"

using namespace engine;

namespace {

class UIRenderGL : public testing_support::GLTestWorld {
protected:
    engine::GLPlatformSettings Settings() const override {
        auto s = GLTestWorld::Settings();
        s.width = 640;  // 720 UI units high: 2 units a pixel
        s.height = 360;
        s.msaaSamples = 0;
        return s;
    }
};

struct Ink {
    int inside = 0, insideTotal = 0, outside = 0, bright = 0;
};

// Pixels that differ from the background colour, inside `box` and in a band beside it.
Ink CountInk(const CapturedImage& img, Rect box, testing_support::RGB background) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            bool differs = !testing_support::Near({p[0], p[1], p[2]}, background, 24);
            bool in = x >= box.x && x < box.xMax() && y >= box.y && y < box.yMax();
            if (in) {
                ++ink.insideTotal;
                ink.inside += differs;
                ink.bright += p[0] > 200 && p[1] > 150 && p[2] < 120;
            } else {
                ink.outside += differs;
            }
        }
    return ink;
}

TEST_F(UIRenderGL, ChineseLabelHasInkInsideItsBox) {
    if (!UIFont::Default()->valid()) GTEST_SKIP() << "no interface font on this machine";
    auto* rootGo = GameObject::Create("UI Root");
    auto* root = rootGo->AddComponent<UIRoot>();
    auto* bgGo = GameObject::Create("Background", root->transform());
    auto* bg = bgGo->AddComponent<UIColorQuad>();
    bg->SetAnchor(UIAnchorPoint::Kind::Screen, 0, 0, 0, 0);
    bg->SetColor(Color(0.1f, 0.1f, 0.2f, 1));
    bg->SetDepth(-1);
    auto* labelGo = GameObject::Create("Warning", root->transform());
    labelGo->transform()->SetLocalPosition(Vector3(-100, 50, 0));
    auto* label = labelGo->AddComponent<UILabel>();
    label->SetDimensions(400, 100);
    label->SetFontSize(64);
    label->SetColor(Color(1.f, 0.8f, 0.2f, 1));  // gold
    label->SetText("金币不足！");
    RunFrames(2);

    ASSERT_TRUE(label->wasDrawn());
    CapturedImage img = Capture();
    ASSERT_EQ(img.width, 640);
    if (const char* shot = std::getenv("HR_UI_RENDER_SHOT")) {
        // rows come from the bottom: flip for the file
        stbi_flip_vertically_on_write(1);
        stbi_write_png(shot, img.width, img.height, 4, img.rgba.data(), img.width * 4);
        stbi_flip_vertically_on_write(0);
    }
    const Rect box = label->screenRect();  // 200x50 pixels left of and above the centre
    EXPECT_NEAR(box.width, 200.f, 0.5f);
    const testing_support::RGB background{26, 26, 51};
    EXPECT_TRUE(testing_support::Near(testing_support::PixelAt(img, 5, 5), background, 3))
        << testing_support::ToString(testing_support::PixelAt(img, 5, 5));
    Ink ink = CountInk(img, box, background);
    // five 32-pixel characters: a good part of the box is ink, none of the screen beside it
    EXPECT_GT(ink.inside, ink.insideTotal / 20) << ink.inside << " of " << ink.insideTotal;
    EXPECT_LT(ink.inside, ink.insideTotal * 3 / 4);
    EXPECT_GT(ink.bright, 50) << "the glyphs take the label's colour";
    EXPECT_EQ(ink.outside, 0);
}

}  // namespace
