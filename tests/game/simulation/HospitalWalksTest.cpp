// Half an hour of the finished hospital, booted as a player starts it: every
// walk must end where it was going. Patients reach their cure points and
// beds, leave through an exit, and the doctors stand at their posts, at the
// game's own step and at the long steps of a fast-forwarded clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "tools/soak/SimHarness.h"
#include "tools/soak/WalkAudit.h"

namespace {

struct Case {
    const char* name;
    double speed;  // the game clock's scale: each frame is speed / 30 s of game time
};

std::string Lines(const std::vector<std::string>& notes) {
    std::string out;
    for (const std::string& n : notes) out += "\n  " + n;
    return out;
}

TEST(HospitalWalks, HalfAnHourOfAFullHospitalEndsEveryWalkAtItsGoal) {
    const Case cases[] = {
        {"the game's own step", 1.0},
        {"fast-forwarded: two thirds of a second a step", 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim_harness::Sim sim(c.speed);
        ASSERT_TRUE(sim.Start()) << "the game did not boot";
        sim_harness::Sim::WriteFullHospitalSave();
        ASSERT_TRUE(sim.Start()) << "the game did not boot on the full hospital";
        auto* audit = engine::GameObject::Create("WalkAudit")->AddComponent<sim_harness::WalkAudit>();
        audit->Watch();
        int placed = 0;
        const int listener = engine::Debug::AddListener([&](engine::LogLevel, std::string_view line) {
            if (line.find("walk: ") != std::string_view::npos) ++placed;
        });

        const double end = engine::Time::timeAsDouble() + 30 * 60;
        while (engine::Time::timeAsDouble() < end) sim.Frame();
        const sim_harness::WalkFigures f = audit->Figures();
        engine::Debug::RemoveListener(listener);

        // Busy enough to mean something: a full hospital cures a few patients a minute.
        EXPECT_GT(f.arrivals, 300);
        EXPECT_GT(f.left, 100);
        EXPECT_GE(f.doctors + f.doctorsResting, 12);
        EXPECT_EQ(f.arrivalsFar, 0) << "worst " << f.worstArrival << " m" << Lines(f.arrivalNotes);
        EXPECT_EQ(f.leftInside, 0) << "worst " << f.worstLeft << " m" << Lines(f.leftNotes);
        EXPECT_EQ(f.doctorsOff, 0) << "worst " << f.worstDoctor << " m" << Lines(f.doctorNotes);
        // Being placed is the last resort of a wedged figure, not how walks end.
        EXPECT_LT(placed, f.arrivals / 50);
    }
}

}  // namespace
