// The information bar as a player sees it: counters that count to the total
// (also down, by small steps), reputation towards the next level, the
// hospital's name in the current language, and the tips beside the counters.
#include <gtest/gtest.h>

#include <string>

#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/progression/PlayerInfoViewScript.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;
using game::PlayerInfoViewScript;

TEST(PlayerInfoCount, StepsReachTheTotalExactly) {
    struct Case {
        int from, to;
        int framesAtMost;
    };
    // 30 frames a second: a change takes about half a second whatever its size
    const Case cases[] = {{100, 300, 16}, {300, 100, 16}, {0, 1, 2}, {500, 499, 1}, {1000, 990, 1},
                          {0, 2000000000, 16}, {2000000000, -2000000000, 16}};
    for (const Case& c : cases) {
        int shown = c.from, frames = 0;
        bool done = false;
        while (!done && frames < 100) {
            shown = PlayerInfoViewScript::CountStep(shown, c.from, c.to, 1.f / 30.f, done);
            ++frames;
        }
        EXPECT_TRUE(done) << c.from << " -> " << c.to;
        EXPECT_EQ(shown, c.to) << c.from << " -> " << c.to;
        EXPECT_LE(frames, c.framesAtMost) << c.from << " -> " << c.to;
    }
    bool done = false;
    EXPECT_EQ(PlayerInfoViewScript::CountStep(100, 100, 300, 1.f / 30.f, done), 114);  // ceil(200 * 2 / 30)
    EXPECT_FALSE(done);
}

class PlayerInfoView : public testing_support::PlayWorld {};

TEST_F(PlayerInfoView, CountersFollowTheTotalsAndTipsShow) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(ViewOpen("PlayerInfoView"));
    ASSERT_TRUE(ViewOpen("MenuView"));
    const int start = PlayerDataManager::GetCoin();
    EXPECT_EQ(LabelText("PlayerInfoView/Coin/textCoin"), std::to_string(start));

    PlayerDataManager::AddCoin(200);
    RunFrames(1);
    const int midway = std::stoi(LabelText("PlayerInfoView/Coin/textCoin"));
    EXPECT_GT(midway, start);
    EXPECT_LT(midway, start + 200);
    RunFrames(20);
    EXPECT_EQ(LabelText("PlayerInfoView/Coin/textCoin"), std::to_string(start + 200));

    // a small decrease used to round to a step of nothing and stay put
    PlayerDataManager::AddCoin(-3);
    RunFrames(3);
    EXPECT_EQ(LabelText("PlayerInfoView/Coin/textCoin"), std::to_string(start + 197));

    // gems show the new total for a frame, then count from the old value
    PlayerDataManager::AddGem(50);
    EXPECT_EQ(LabelText("PlayerInfoView/sprZuanShi/textGem"), std::to_string(PlayerDataManager::GetGem()));
    RunFrames(20);
    EXPECT_EQ(LabelText("PlayerInfoView/sprZuanShi/textGem"), std::to_string(PlayerDataManager::GetGem()));

    game::EventManager::CallEvent(game::GameEventType::TipsCoinAdd, 25);
    RunFrames(1);
    engine::GameObject* tipAnchor = Find("PlayerInfoView/Coin/AddTipPos");
    ASSERT_NE(tipAnchor, nullptr);
    ASSERT_GT(tipAnchor->transform()->childCount(), 0);
}

TEST_F(PlayerInfoView, ReputationAndHospitalNameFollowLevelAndLanguage) {
    ASSERT_TRUE(Boot());
    const auto& hospital = game::GameDataManager::hospital;
    const int level = PlayerDataManager::GetHospitalLevel();
    const game::DataLayoutHospital* next = hospital.find(level + 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(LabelText("PlayerInfoView/Hospital/Bar/textExp"),
              std::to_string(PlayerDataManager::Getrep()) + "/" + std::to_string(next->needExp));
    const std::string chName = LabelText("PlayerInfoView/Hospital/textHospitalName");
    EXPECT_EQ(chName, game::Util::GetLocalString(hospital.find(level)->name));

    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    PlayerDataManager::SetSetting(setting);
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    EXPECT_NE(LabelText("PlayerInfoView/Hospital/textHospitalName"), chName);
    EXPECT_EQ(LabelText("PlayerInfoView/Hospital/textHospitalName"),
              game::Util::GetLocalString(hospital.find(level)->name));
    EXPECT_EQ(LabelText("MenuView/btnManagement/Caption"), "Manage");

    // at the top level the text is the bare total and the bar is full
    int top = level;
    for (const auto& [lv, row] : hospital) top = std::max(top, lv);
    PlayerDataManager::instance->hospitalLevel = top;
    game::EventManager::CallEvent(game::GameEventType::ExpChanged, 5000, 0);
    EXPECT_EQ(LabelText("PlayerInfoView/Hospital/Bar/textExp"), "5000");
}

}  // namespace
