// Classes of the progression folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/progression/AdsComp.h"
#include "game/progression/MenuViewScript.h"
#include "game/progression/NewTaskViewScript.h"
#include "game/progression/PlayerInfoViewScript.h"
#include "game/progression/PropagandaViewScript.h"
#include "game/progression/ShoppingViewScript.h"
#include "game/progression/ShoppingViewScript1.h"
#include "game/progression/TouZhiResultViewScript.h"
#include "game/progression/TouZhiViewScript.h"
#include "game/progression/TaskChengJiuViewScript.h"
#include "game/progression/TaskDayViewScript.h"
#include "game/progression/TaskManager.h"
#include "game/progression/SettingViewScript.h"

namespace game {

// Enters each class below in the component registry under its own kClassName, which ties the name
// used in data to the C++ type. It has to run before data that names one of these classes is
// loaded.
void RegisterProgressionClasses() {
    // The type and the name are given separately, so both must come from the same class; a mixed
    // pair would still compile and tie the name to the wrong type. Changing a kClassName also
    // means changing the data that uses it.
    engine::ComponentRegistry::Register<MenuViewScript>(MenuViewScript::kClassName);
    engine::ComponentRegistry::Register<PlayerInfoViewScript>(PlayerInfoViewScript::kClassName);
    engine::ComponentRegistry::Register<PropagandaViewScript>(PropagandaViewScript::kClassName);
    engine::ComponentRegistry::Register<TouZhiViewScript>(TouZhiViewScript::kClassName);
    engine::ComponentRegistry::Register<TouZhiResultViewScript>(TouZhiResultViewScript::kClassName);
    engine::ComponentRegistry::Register<ShoppingViewScript>(ShoppingViewScript::kClassName);
    engine::ComponentRegistry::Register<ShoppingViewScript1>(ShoppingViewScript1::kClassName);
    engine::ComponentRegistry::Register<AdsComp>(AdsComp::kClassName);
    engine::ComponentRegistry::Register<NewTaskViewScript>(NewTaskViewScript::kClassName);
    engine::ComponentRegistry::Register<TaskDayViewScript>(TaskDayViewScript::kClassName);
    engine::ComponentRegistry::Register<TaskChengJiuViewScript>(TaskChengJiuViewScript::kClassName);
    engine::ComponentRegistry::Register<TaskManager>(TaskManager::kClassName);
    // A new class needs its include and a line here; leaving out the line causes no compile error.
    engine::ComponentRegistry::Register<SettingViewScript>(SettingViewScript::kClassName);
}

}  // namespace game
