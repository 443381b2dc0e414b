// Every task of the table, in both languages, on the narrowest screen: its
// row's texts and its line in the menu's task panel fit their boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/UIWidget.h"
#include "game/data/GameDataManager.h"
#include "game/progression/TaskListView.h"
#include "game/progression/TaskManager.h"
#include "tests/game/buildings/DiseaseLabelFit.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;

class TaskTextFit : public testing_support::PlayWorld {
protected:
    bool BootIn(game::LocalizationType lang) {
        return Boot(1024, 768, [lang] {
            auto setting = PlayerDataManager::GetSetting();
            setting.localizationType = lang;
            PlayerDataManager::SetSetting(setting);
            PlayerDataManager::instance->CompTasks.clear();
        });
    }
};

TEST_F(TaskTextFit, EveryRowFitsTheNarrowestList) {
    for (const auto lang : {game::LocalizationType::CH, game::LocalizationType::EN}) {
        const std::string where = lang == game::LocalizationType::EN ? "en" : "ch";
        ASSERT_TRUE(BootIn(lang));
        engine::GameObject* view = game::UIManager::AddView("TaskChengJiuView");
        ASSERT_NE(view, nullptr);
        auto* list = view->GetComponent<game::TaskListView>();
        ASSERT_TRUE(list && list->grid.get());
        // each row of both lists once, the open list's rows set aside
        for (int i = 0; i < list->grid->transform()->childCount(); ++i)
            list->grid->transform()->GetChild(i)->gameObject()->SetActive(false);
        std::vector<std::pair<int, engine::GameObject*>> rows;
        for (const auto& [id, row] : game::GameDataManager::task) {
            engine::GameObject* go = engine::Instantiate(list->resTaskItem, view->transform());
            go->GetComponent<engine::UIWidget>()->SetWidth(880);
            list->UpdateItem(id, go);
            rows.emplace_back(id, go);
        }
        RunFrames(2);
        for (const auto& [id, go] : rows)
            for (const std::string& p : testing_support::LabelsThatDoNotFit(go, where + " task " + std::to_string(id)))
                ADD_FAILURE() << p;
    }
}

TEST_F(TaskTextFit, EveryDailyTaskFitsThePanelAndTheEmptyListsSaySo) {
    for (const auto lang : {game::LocalizationType::CH, game::LocalizationType::EN}) {
        const std::string where = lang == game::LocalizationType::EN ? "en" : "ch";
        ASSERT_TRUE(BootIn(lang));
        // claim the daily tasks one by one: every row of the three kinds takes its slot in turn
        for (const auto& [id, row] : game::GameDataManager::task) {
            if (row.bigType != game::TaskManager::kDayList) continue;
            // the panel's three kinds
            if (row.type == static_cast<int>(game::TaskType::Building) ||
                row.type == static_cast<int>(game::TaskType::HaveStaff))
                continue;
            RunFrames(1);
            for (const std::string& p : testing_support::LabelsThatDoNotFit(Find("MenuView/BtnTask2"), where + " before " + std::to_string(id)))
                ADD_FAILURE() << p;
            PlayerDataManager::AddTaskToCompTasks(id);
        }
        // with nothing left the lists say so
        for (const auto& [id, row] : game::GameDataManager::task) PlayerDataManager::AddTaskToCompTasks(id);
        for (const char* name : {"TaskDayView", "TaskChengJiuView"}) {
            game::UIManager::AddView(name);
            RunFrames(2);
            EXPECT_FALSE(LabelText(std::string(name) + "/Empty").empty()) << where << " " << name;
            for (const std::string& p : testing_support::LabelsThatDoNotFit(View(name), where + " " + name))
                ADD_FAILURE() << p;
        }
    }
}

}  // namespace
