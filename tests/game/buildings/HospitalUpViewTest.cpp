// The level-up dialog as the economy opens it: the level reached, its tips,
// the departments it unlocks, and the confirm button that closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIGrid.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "tests/game/buildings/DiseaseLabelFit.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::GameDataManager;
using game::PlayerDataManager;
using game::Util;

// Checks the level-up dialog against the hospital table, once as the economy opens it and once for
// text fit. The first test starts one level short, adds the missing reputation and compares the
// dialog's labels and grid with the table row before confirming. The second skips reputation: it
// sets the level directly and opens the view itself, for each table level in both languages.
class HospitalUpView : public testing_support::PlayWorld {};

TEST_F(HospitalUpView, ShowsTheLevelReachedAndClosesOnConfirm) {
    struct Case {
        int level;
        bool unlocksNothing;  // the level's unlockBuild emptied: only its tips show
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_TRUE(Boot(1280, 720, [&] { PlayerDataManager::instance->hospitalLevel = c.level - 1; }));
        game::DataLayoutHospital* row = GameDataManager::hospital.find(c.level);
        ASSERT_NE(row, nullptr);
        // Edits the loaded table in place, so it has to happen after the boot and before the
        // reputation is added, which is what opens the dialog.
        if (c.unlocksNothing) row->unlockBuild.clear();
        ASSERT_FALSE(ViewOpen("HospitalUpView"));

        // Adds just the difference, so the total lands exactly on needExp: with 30 held and 100
        // needed, 70 is added. Reaching the threshold must be enough to level up.
        PlayerDataManager::AddRep(row->needExp - PlayerDataManager::Getrep());
        RunFrames(2);
        ASSERT_EQ(PlayerDataManager::GetHospitalLevel(), c.level);
        ASSERT_TRUE(ViewOpen("HospitalUpView"));
        EXPECT_EQ(LabelText("HospitalUpView/HospitalName"), Util::GetLocalString(row->name));
        EXPECT_EQ(LabelText("HospitalUpView/Tips"), Util::GetLocalString(row->upTips));

        std::vector<std::string> items, names, expected, expectedNames;
        for (engine::Transform* t : Find("HospitalUpView/Grid")->GetComponent<engine::UIGrid>()->GetChildList()) {
            items.push_back(t->gameObject()->name());
            names.push_back(LabelText("HospitalUpView/Grid/" + t->gameObject()->name() + "/Name"));
        }
        for (int id : row->unlockBuild) {
            expected.push_back("Build" + std::to_string(id));
            expectedNames.push_back(Util::GetLocalString(GameDataManager::build.find(id)->name));
        }
        // Whole-vector comparison: a missing, extra or reordered department fails. For level 3
        // both sides must be empty.
        EXPECT_EQ(items, expected);
        EXPECT_EQ(names, expectedNames);
        EXPECT_EQ(Find("HospitalUpView/UnlockTitle") != nullptr, !c.unlocksNothing);
        if (!c.unlocksNothing) {
            // Keeps the comparison above from passing on two empty lists.
            EXPECT_FALSE(items.empty());
        }

        // Counted while the dialog is still open, so confirming must lower it by exactly one.
        const int blocking = game::UIManager::GetViewCounts();
        ASSERT_TRUE(Tap("HospitalUpView/BtnConfirm"));
        EXPECT_FALSE(ViewOpen("HospitalUpView"));
        EXPECT_EQ(game::UIManager::GetViewCounts(), blocking - 1);
        EXPECT_EQ(Saved()["hospitalLevel"].get<int>(), c.level);
    }
}

TEST_F(HospitalUpView, EveryLevelsTextsFit) {
    for (const auto lang : {game::LocalizationType::CH, game::LocalizationType::EN}) {
        ASSERT_TRUE(Boot(1024, 768, [lang] {
            auto setting = PlayerDataManager::GetSetting();
            setting.localizationType = lang;
            PlayerDataManager::SetSetting(setting);
        }));
        for (const auto& [level, row] : GameDataManager::hospital) {
            PlayerDataManager::instance->hospitalLevel = level;
            game::UIManager::AddView("HospitalUpView");
            RunFrames(2);
            const std::string where = (lang == game::LocalizationType::EN ? "en level " : "ch level ") +
                                      std::to_string(level);
            // A view that failed to open also yields a line here, so it cannot pass unnoticed.
            // ADD_FAILURE lets the remaining levels run.
            for (const std::string& p : testing_support::LabelsThatDoNotFit(View("HospitalUpView"), where))
                ADD_FAILURE() << p;
        }
    }
}

}  // namespace
