// The propaganda page's rules apart from its widgets: how a boost and a
// remaining time read, and which end a start or an extension stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/progression/PropagandaViewScript.h"

namespace {

using game::PropagandaViewScript;

TEST(PropagandaRules, BoostsReadInPercentInTheirShortestForm) {
    const struct {
        float addClient;
        const char* text;
    } cases[] = {{0.3f, "+30%"}, {0.5f, "+50%"}, {0.8f, "+80%"}, {1.2f, "+120%"}, {1.f, "+100%"},
                 {0.125f, "+12.5%"}, {0.f, "+0%"}, {0.3333333f, "+33.33333%"}};
    for (const auto& c : cases) EXPECT_EQ(PropagandaViewScript::PercentText(c.addClient), c.text) << c.addClient;
}

TEST(PropagandaRules, RemainingTimeReadsMinutesColonSecondsAndNeverBelowZero) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{3725, "62:5"}, {125, "2:5"}, {600, "10:0"}, {59, "0:59"}, {0, "0:0"},
                 // the timer ends a campaign up to a second after its end: never "-1:59"
                 {-1, "0:0"}, {-61, "0:0"}};
    for (const auto& c : cases) EXPECT_EQ(PropagandaViewScript::RemainText(c.seconds), c.text) << c.seconds;
}

TEST(PropagandaRules, AStartStoresNowPlusItsTimeAndAnExtensionRunsOnFromTheLaterOfNowAndTheEnd) {
    constexpr int64_t T = 1'700'000'000;
    const struct {
        const char* name;
        int savedID;
        int64_t savedEnd;
        int id, time;
        int64_t now, end;
    } cases[] = {
        {"nothing runs", -1, 0, 2, 600, T, T + 600},
        {"the same one again while it runs", 2, T + 600, 2, 600, T + 100, T + 1200},
        {"another one replaces the running one", 2, T + 600, 1, 600, T + 100, T + 700},
        {"the same one a second after its end, before the timer cleared it", 2, T + 600, 2, 600, T + 601, T + 1201},
        {"the same one on the very second of its end", 2, T + 600, 2, 600, T + 600, T + 1200},
        {"a saved end long past (a save from days ago)", 3, T - 86400, 3, 1800, T, T + 1800},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropagandaViewScript::NewEnd(c.savedID, c.savedEnd, c.id, c.time, c.now), c.end) << c.name;
}

}  // namespace
