// The frame loop while the window is minimised or hidden: no frames and no
// game time pass, while the Unix clock (stored end times) keeps to the wall.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/render/null/NullPlatform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The headless back end with a window that the player minimises after the
// second frame for `hiddenPolls` rounds of the paused loop (50 ms each).
class MinimisedAfterTwoFrames : public NullPlatform {
public:
    explicit MinimisedAfterTwoFrames(int hiddenPolls) : hiddenPolls_(hiddenPolls) {}
    bool IsHeadless() const override { return false; }
    bool IsSuspended() const override { return left_ > 0; }
    void PollEvents() override {
        if (left_ > 0) {
            --left_;
            ++pausedPolls;
        }
    }
    void Render() override {
        NullPlatform::Render();
        gameTime.push_back(Time::timeAsDouble());
        unixTime.push_back(Time::UnixSecondsPrecise());
        if (gameTime.size() == 2) left_ = hiddenPolls_;
    }
    std::vector<double> gameTime, unixTime;
    int pausedPolls = 0;

private:
    int hiddenPolls_;
    int left_ = 0;
};

}  // namespace

TEST(SuspendedLoop, MinimisedWindowStopsTheGameButNotTheWallClock) {
    AppOptions o;
    o.dataDir = testing_support::MakeTempDir("hr-suspend");
    o.frames = 5;  // measured frames: the real loop, paced
    auto owned = std::make_unique<MinimisedAfterTwoFrames>(10);
    MinimisedAfterTwoFrames* platform = owned.get();
    {
        Application app(o);
        ASSERT_TRUE(app.Init(std::move(owned)));
        EXPECT_EQ(app.Run(), 0);
        // the paused rounds are not frames: --frames still counts five drawn ones
        ASSERT_EQ(platform->gameTime.size(), 5u);
        EXPECT_EQ(platform->pausedPolls, 10);
        const double gameStep = platform->gameTime[2] - platform->gameTime[1];
        const double unixStep = platform->unixTime[2] - platform->unixTime[1];
        // hidden for about half a second: the game moved one frame, no more
        EXPECT_LT(gameStep, 0.1);
        EXPECT_GE(unixStep, 0.45);
        app.Shutdown();
    }
    std::filesystem::remove_all(o.dataDir);
}
