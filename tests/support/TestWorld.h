// Test fixture: the engine booted headless with a fixed step, a seeded random
// source, a temporary data folder and the test assets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"

namespace testing_support {

class TestWorld : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 30.0;

    void SetUp() override;
    void TearDown() override;

    void RunFrames(int frames);
    void RunSeconds(double seconds);
    // A mouse tap at a screen point (press this frame, release the next).
    void Tap(engine::Vector2 screenPoint);
    // Taps the centre of the widget at an object path ("MessageView/Panel/BtnOK")
    // through the UI input and runs the frames that deliver the click; false
    // when there is no such object or it has no widget on screen.
    bool Click(const std::string& path);

    // Log lines seen since SetUp.
    const std::vector<std::string>& logLines() const { return *lines_; }
    bool LogContains(const std::string& text) const;

    std::string dataDir;
    std::unique_ptr<engine::Application> app;

private:
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
    int listener_ = 0;
};

// A fresh empty folder under the system temp folder.
std::string MakeTempDir(const std::string& prefix);

}  // namespace testing_support
