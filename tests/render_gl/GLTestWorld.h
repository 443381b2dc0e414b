// Test fixture for the GL back end: the engine booted with a real GL window
// (SDL's offscreen driver under ctest), a fixed step and the test assets.
// Skips when this machine cannot make a GL context.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/gl/GLPlatform.h"

namespace testing_support {

class GLTestWorld : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    static constexpr double kStep = 1.0 / 30.0;

    // The window the fixture opens; a test can ask for another size.
    virtual engine::GLPlatformSettings Settings() const;
    void SetUp() override;
    void TearDown() override;

    void RunFrames(int frames);
    // Draws the current frame again and reads it back.
    engine::CapturedImage Capture();
    // Interface calls drawn every frame from now on (after the UI toolkit's own layout).
    void SetInterface(std::vector<engine::UIDrawCall> calls);
    int LogCount(const std::string& text) const;

    std::string dataDir;
    std::unique_ptr<engine::Application> app;
    engine::GLPlatform* gl = nullptr;

private:
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<engine::UIDrawCall>> ui_ = std::make_shared<std::vector<engine::UIDrawCall>>();
    int listener_ = 0;
};

// Pixel helpers.
struct RGB {
    int r, g, b;
};
RGB PixelAt(const engine::CapturedImage& img, engine::Vector3 screen);
RGB PixelAt(const engine::CapturedImage& img, int x, int y);
bool Near(RGB a, RGB b, int tolerance);
std::string ToString(RGB c);

// A screen-pixel quad for the interface, corners in the drawing order the toolkit uses.
engine::UIDrawCall UIQuad(engine::Rect r, engine::Color c, std::shared_ptr<engine::Texture> tex = nullptr);

}  // namespace testing_support
