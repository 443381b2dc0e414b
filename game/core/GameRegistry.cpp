// One explicit registration call per folder keeps the list of classes that
// can be named from data in plain sight. Built into its own library above
// every game folder, so each folder's function can be called from here.
#include "game/core/GameRegistry.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterCoreClasses();
void RegisterUIClasses();
void RegisterDataClasses();
void RegisterSimulationClasses();
void RegisterSimulationFlowClasses();
void RegisterSimulationOverlayClasses();
void RegisterSimulationWardClasses();
void RegisterBootClasses();
void RegisterProgressionClasses();
void RegisterBuildingsClasses();
void RegisterStaffClasses();

void RegisterGameClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreClasses();
    RegisterUIClasses();
    RegisterDataClasses();
    RegisterSimulationClasses();
    RegisterSimulationFlowClasses();
    RegisterSimulationOverlayClasses();
    RegisterSimulationWardClasses();
    RegisterBootClasses();
    RegisterProgressionClasses();
    RegisterBuildingsClasses();
    RegisterStaffClasses();
}

}  // namespace game
