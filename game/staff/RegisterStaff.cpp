// Classes of the staff folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/staff/CardInfoViewScript.h"
#include "game/staff/CardResultViewScript.h"
#include "game/staff/CardViewScript.h"
#include "game/staff/NewStaffViewScript.h"
#include "game/staff/NurseInfoViewScript.h"
#include "game/staff/NurseListViewScript.h"
#include "game/staff/StaffInfoViewScript.h"
#include "game/staff/StaffListViewScript.h"
#include "game/staff/StaffUpgradeViewScript.h"
#include "game/staff/StaffUpstarSucceedViewScript.h"
#include "game/staff/StaffUpstarViewScript.h"
#include "game/staff/TrainStaffSelectViewScript.h"
#include "game/staff/TrainStaffViewScript.h"

namespace game {

// Enters the staff views in the component registry, pairing each type with its own kClassName as
// the key. These keys are not the names UIManager opens views by: "NurseListViewScript" is
// registered here, while UIManager::AddView is given "NurseListView".
void RegisterStaffClasses() {
    // Both halves of a line must name the same class. The constants are plain strings, so a mixed
    // pair still compiles and would file one view under another's name.
    engine::ComponentRegistry::Register<CardViewScript>(CardViewScript::kClassName);
    engine::ComponentRegistry::Register<CardResultViewScript>(CardResultViewScript::kClassName);
    engine::ComponentRegistry::Register<CardInfoViewScript>(CardInfoViewScript::kClassName);
    engine::ComponentRegistry::Register<NewStaffViewScript>(NewStaffViewScript::kClassName);
    engine::ComponentRegistry::Register<StaffListViewScript>(StaffListViewScript::kClassName);
    engine::ComponentRegistry::Register<StaffInfoViewScript>(StaffInfoViewScript::kClassName);
    engine::ComponentRegistry::Register<NurseListViewScript>(NurseListViewScript::kClassName);
    engine::ComponentRegistry::Register<NurseInfoViewScript>(NurseInfoViewScript::kClassName);
    engine::ComponentRegistry::Register<StaffUpgradeViewScript>(StaffUpgradeViewScript::kClassName);
    engine::ComponentRegistry::Register<StaffUpstarViewScript>(StaffUpstarViewScript::kClassName);
    engine::ComponentRegistry::Register<StaffUpstarSucceedViewScript>(StaffUpstarSucceedViewScript::kClassName);
    engine::ComponentRegistry::Register<TrainStaffViewScript>(TrainStaffViewScript::kClassName);
    // A further view needs its include above as well as a line here, because the template needs
    // the class type and its constant.
    engine::ComponentRegistry::Register<TrainStaffSelectViewScript>(TrainStaffSelectViewScript::kClassName);
}

}  // namespace game
