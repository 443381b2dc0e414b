// Classes of the cure flow that the tables and templates name: patients,
// departments, staff at work, resting and training, and their walking and
// animation parts.
#include "engine/scene/ComponentRegistry.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/DoctorComp.h"
#include "game/simulation/EquipComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/TrainStaffComp.h"
#include "game/simulation/YSHuShiComp.h"

namespace game {

void RegisterSimulationFlowClasses() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AnimStateController>(AnimStateController::kClassName);
    ComponentRegistry::Register<AIMove>(AIMove::kClassName);
    ComponentRegistry::Register<PatientComp>(PatientComp::kClassName);
    ComponentRegistry::Register<BuildComp>(BuildComp::kClassName);
    ComponentRegistry::Register<DoctorComp>(DoctorComp::kClassName);
    ComponentRegistry::Register<YSHuShiComp>(YSHuShiComp::kClassName);
    ComponentRegistry::Register<EquipComp>(EquipComp::kClassName);
    ComponentRegistry::Register<RestStaffComp>(RestStaffComp::kClassName);
    ComponentRegistry::Register<TrainStaffComp>(TrainStaffComp::kClassName);
}

}  // namespace game
