// Classes of the progression folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/progression/MenuViewScript.h"
#include "game/progression/NewTaskViewScript.h"
#include "game/progression/PlayerInfoViewScript.h"
#include "game/progression/TaskChengJiuViewScript.h"
#include "game/progression/TaskDayViewScript.h"
#include "game/progression/TaskManager.h"

namespace game {

void RegisterProgressionClasses() {
    engine::ComponentRegistry::Register<MenuViewScript>(MenuViewScript::kClassName);
    engine::ComponentRegistry::Register<PlayerInfoViewScript>(PlayerInfoViewScript::kClassName);
    engine::ComponentRegistry::Register<NewTaskViewScript>(NewTaskViewScript::kClassName);
    engine::ComponentRegistry::Register<TaskDayViewScript>(TaskDayViewScript::kClassName);
    engine::ComponentRegistry::Register<TaskChengJiuViewScript>(TaskChengJiuViewScript::kClassName);
    engine::ComponentRegistry::Register<TaskManager>(TaskManager::kClassName);
}

}  // namespace game
