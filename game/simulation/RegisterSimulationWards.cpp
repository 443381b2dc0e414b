// Classes of the wards that the tables name: the ward, its beds and its nurses.
#include "engine/scene/ComponentRegistry.h"
#include "game/simulation/BFHuShiComp.h"
#include "game/simulation/BuildBFComp.h"
#include "game/simulation/EquipBCComp.h"

namespace game {

void RegisterSimulationWardClasses() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BuildBFComp>(BuildBFComp::kClassName);
    ComponentRegistry::Register<EquipBCComp>(EquipBCComp::kClassName);
    ComponentRegistry::Register<BFHuShiComp>(BFHuShiComp::kClassName);
}

}  // namespace game
