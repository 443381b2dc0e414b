// Fast-forward tells the truth: at a clock N times real time every frame is
// N steps of the real frame step, so a seeded run with a fixed step ends in
// the same save as N times as many frames at the game's own pace.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/boot/GameManager.h"
#include "game/data/PlayerDataManager.h"
#include "tools/soak/SimHarness.h"

namespace {

// A young hospital (its first disease researched) run for `frames` frames at
// `speed` after booting at the game's pace; returns the save it writes then.
std::string SaveAfter(double speed, int frames, std::string* patientsSeen = nullptr) {
    sim_harness::Sim sim(1.0);
    sim.seed = 4242;
    sim.unixStart = 1.7e9;
    if (!sim.Start()) return "no boot";
    sim_harness::Sim::UnlockFirstDisease();
    if (!sim.Start()) return "no second boot";
    engine::Time::SetTimeScale(speed);
    for (int i = 0; i < frames; ++i) sim.Frame();
    if (patientsSeen) *patientsSeen = std::to_string(game::GameManager::patientCounts);
    game::PlayerDataManager::WriteSaveNow();
    game::PlayerDataManager::FlushSaves();
    return engine::PlayerPrefs::GetString(game::PlayerDataManager::kPrefsKey, "");
}

}  // namespace

TEST(FastForward, AFastClockEndsInTheSameSaveAsAsManyStepsAtTheGamesPace) {
    // ninety seconds of game time: patients come in, queue and are treated
    constexpr int kFrames = 2700;
    std::string patients;
    const std::string reference = SaveAfter(1.0, kFrames, &patients);
    ASSERT_GT(reference.size(), 100u) << reference;
    ASSERT_NE(patients, "0") << "the run must have patients in it to mean anything";
    struct Case {
        const char* name;
        double speed;
        int frames;
    };
    const Case cases[] = {
        {"the same run again", 1.0, kFrames},
        {"twice as fast, half the frames", 2.0, kFrames / 2},
        {"twenty times as fast", 20.0, kFrames / 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveAfter(c.speed, c.frames), reference);
    }
}

TEST(FastForward, NoStepIsLongerThanTheRealFrameStep) {
    struct Case {
        double speed;
        int steps;
    };
    const Case cases[] = {{0.5, 1}, {1.0, 1}, {1.5, 2}, {4.0, 4}, {20.0, 20}, {1000.0, 1000}};
    constexpr double kReal = 1.0 / 30.0;
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        engine::Time::Reset(1000.0);
        engine::Time::SetTimeScale(c.speed);
        const int steps = engine::Time::StepsPerFrame();
        EXPECT_EQ(steps, c.steps);
        for (int i = 0; i < steps; ++i) {
            engine::Time::BeginStep(kReal, steps);
            EXPECT_LE(engine::Time::deltaTime(), (float)kReal * 1.000001f);
        }
        // the frame as a whole still covers the speed's share of game time and of the Unix clock
        EXPECT_NEAR(engine::Time::timeAsDouble(), kReal * c.speed, 1e-9);
        EXPECT_NEAR(engine::Time::UnixSecondsPrecise(), 1000.0 + kReal * c.speed, 1e-6);
        EXPECT_EQ(engine::Time::frameCount(), steps);
    }
    engine::Time::Reset();
}
