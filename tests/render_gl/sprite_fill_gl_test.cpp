// Filled images through the real GL back end: the fill amount decides how much
// of the widget's box is covered, for the linear and the radial cuts.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIColorQuad.h"
#include "engine/ui/UIRoot.h"
#include "game/ui/UITexture.h"
#include "tests/render_gl/GLTestWorld.h"

using namespace engine;

namespace {

// Renders one white sprite over black and counts lit pixels, so a fill amount can be checked as a
// share of area without a reference picture. The fixture fixes the window size that the pixel
// bounds in the test rely on, and one sprite is reconfigured, redrawn and captured for every row
// of the case table.
class SpriteFillGL : public testing_support::GLTestWorld {
protected:
    engine::GLPlatformSettings Settings() const override {
        auto s = GLTestWorld::Settings();
        s.width = 640;
        s.height = 360;
        s.msaaSamples = 0;
        return s;
    }
};

struct FillCase {
    game::UIBasicSprite::FillDirection direction;
    float amount;
};

TEST_F(SpriteFillGL, CoveredPixelsFollowTheFillAmount) {
    auto* root = GameObject::Create("UI Root")->AddComponent<UIRoot>();
    auto* bg = GameObject::Create("Background", root->transform())->AddComponent<UIColorQuad>();
    bg->SetAnchor(UIAnchorPoint::Kind::Screen, 0, 0, 0, 0);
    // Black keeps the background under the brightness threshold, so only the sprite can count as
    // lit.
    bg->SetColor(Color(0, 0, 0, 1));
    bg->SetDepth(-1);
    auto* sprite = GameObject::Create("Fill", root->transform())->AddComponent<game::UITexture>();
    sprite->SetMainTexture(Texture::White());
    sprite->SetDimensions(400, 400);  // 200x200 pixels at 720 UI units for 360 pixels
    sprite->SetType(game::UIBasicSprite::Type::Filled);

    const FillCase cases[] = {
        {game::UIBasicSprite::FillDirection::Horizontal, 0.25f},
        {game::UIBasicSprite::FillDirection::Horizontal, 0.5f},
        {game::UIBasicSprite::FillDirection::Vertical, 0.75f},
        {game::UIBasicSprite::FillDirection::Radial360, 0.25f},
        {game::UIBasicSprite::FillDirection::Radial360, 0.6f},
        {game::UIBasicSprite::FillDirection::Radial90, 0.5f},
        {game::UIBasicSprite::FillDirection::Horizontal, 1.f},
        {game::UIBasicSprite::FillDirection::Horizontal, 0.0005f},
    };
    for (const auto& c : cases) {
        // The sprite carries over between cases, so both settings are replaced before the frames
        // run.
        sprite->SetFillDirection(c.direction);
        sprite->SetFillAmount(c.amount);
        RunFrames(2);
        CapturedImage img = Capture();
        // the widget sits centred: 200x200 pixels around the middle of the screen
        int lit = 0, total = 0, outside = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // Half-open bounds from the centre (320, 180) plus or minus 100, giving 40000
                // pixels; a new window or sprite size must change them too.
                bool in = x >= 220 && x < 420 && y >= 80 && y < 280;
                bool white = img.At(x, y)[0] > 128;
                if (in) {
                    ++total;
                    lit += white;
                } else {
                    outside += white;
                }
            }
        const float covered = (float)lit / (float)total;
        // A sliver of 0.0005 would be 0.1 pixel wide here, so nothing is expected.
        const float expected = c.amount < 0.001f ? 0.f : c.amount;
        // The tolerance allows 1200 pixels. Radial cuts need some: 0.6 of a turn is 36 degrees
        // past half, which from an edge's midpoint covers about 0.591 of a square.
        EXPECT_NEAR(covered, expected, 0.03f) << "direction " << (int)c.direction << " amount " << c.amount;
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
