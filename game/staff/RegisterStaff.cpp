// Classes of the staff folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/staff/StaffUpgradeViewScript.h"
#include "game/staff/StaffUpstarSucceedViewScript.h"
#include "game/staff/StaffUpstarViewScript.h"
#include "game/staff/TrainStaffSelectViewScript.h"
#include "game/staff/TrainStaffViewScript.h"

namespace game {

void RegisterStaffClasses() {
    engine::ComponentRegistry::Register<StaffUpgradeViewScript>(StaffUpgradeViewScript::kClassName);
    engine::ComponentRegistry::Register<StaffUpstarViewScript>(StaffUpstarViewScript::kClassName);
    engine::ComponentRegistry::Register<StaffUpstarSucceedViewScript>(StaffUpstarSucceedViewScript::kClassName);
    engine::ComponentRegistry::Register<TrainStaffViewScript>(TrainStaffViewScript::kClassName);
    engine::ComponentRegistry::Register<TrainStaffSelectViewScript>(TrainStaffSelectViewScript::kClassName);
}

}  // namespace game
