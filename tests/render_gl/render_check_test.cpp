// Draws the look-check scene (lit primitives, figures with blob shadows,
// glass, a ramp mesh, sparkles and steam, ambient occlusion on) and saves it
// to /tmp/render_check.png for a person to look at (and without ambient
// occlusion to /tmp/render_check_no_ao.png).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/render_gl/GLTestWorld.h"

using namespace engine;

class RenderCheck : public testing_support::GLTestWorld {
protected:
    GLPlatformSettings Settings() const override { return {}; }  // the game's 1280x720
};

TEST_F(RenderCheck, DrawsTheCheckSceneAndSavesIt) {
    auto t = Resources::Load<Template>("Render/CheckScene");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(Instantiate(t), nullptr);
    RunFrames(20);  // let the particles fill in
    EXPECT_EQ(LogCount("not found"), 0);
    EXPECT_GT(gl->stats().meshes, 40);
    EXPECT_GT(gl->stats().particles, 10);
    EXPECT_EQ(gl->stats().postPasses, 1);
    ASSERT_TRUE(gl->SaveScreenshot("/tmp/render_check.png"));
    // the same without ambient occlusion, to compare
    Camera::main()->enableAmbientOcclusion = false;
    RunFrames(1);
    ASSERT_TRUE(gl->SaveScreenshot("/tmp/render_check_no_ao.png"));
}
