// Classes of the simulation folder that the tables, templates and the boot name.
#include "engine/scene/ComponentRegistry.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/Disease1004Comp.h"
#include "game/simulation/Disease1005Comp.h"
#include "game/simulation/Disease1010Comp.h"
#include "game/simulation/Disease1015Comp.h"
#include "game/simulation/Disease1025Comp.h"
#include "game/simulation/Disease1030Comp.h"
#include "game/simulation/Disease1035Comp.h"
#include "game/simulation/Disease1047Comp.h"
#include "game/simulation/Disease1050Comp.h"
#include "game/simulation/Disease1052Comp.h"
#include "game/simulation/Disease1060Comp.h"
#include "game/simulation/DiseaseComp.h"
#include "game/simulation/DiseaseManager.h"
#include "game/simulation/SubBuildComp.h"

namespace game {

// Maps the class names used by tables, templates and the boot to the simulation's managers, its
// decorative building and its diseases. Each name comes from the class's own kClassName, so the
// key cannot drift from the class. The registry has to be filled before a component is attached by
// name: SceneTool::AttachAs returns null for a name it does not know. Patients, departments,
// overlays and wards have registration functions of their own.
void RegisterSimulationClasses() {
    using engine::ComponentRegistry;
    // managers
    ComponentRegistry::Register<ActorManager>(ActorManager::kClassName);
    ComponentRegistry::Register<BuildManager>(BuildManager::kClassName);
    ComponentRegistry::Register<DiseaseManager>(DiseaseManager::kClassName);
    // buildings
    ComponentRegistry::Register<SubBuildComp>(SubBuildComp::kClassName);
    // diseases
    ComponentRegistry::Register<DiseaseComp>(DiseaseComp::kClassName);
    // Registering DiseaseComp covers that one name only, so each numbered disease class needs its
    // own entry as well. If one is left out, the code still builds, and the gap shows up only when
    // a row naming that class is attached.
    ComponentRegistry::Register<Disease1004Comp>(Disease1004Comp::kClassName);
    ComponentRegistry::Register<Disease1005Comp>(Disease1005Comp::kClassName);
    ComponentRegistry::Register<Disease1010Comp>(Disease1010Comp::kClassName);
    ComponentRegistry::Register<Disease1015Comp>(Disease1015Comp::kClassName);
    ComponentRegistry::Register<Disease1025Comp>(Disease1025Comp::kClassName);
    ComponentRegistry::Register<Disease1030Comp>(Disease1030Comp::kClassName);
    ComponentRegistry::Register<Disease1035Comp>(Disease1035Comp::kClassName);
    ComponentRegistry::Register<Disease1047Comp>(Disease1047Comp::kClassName);
    ComponentRegistry::Register<Disease1050Comp>(Disease1050Comp::kClassName);
    ComponentRegistry::Register<Disease1052Comp>(Disease1052Comp::kClassName);
    ComponentRegistry::Register<Disease1060Comp>(Disease1060Comp::kClassName);
}

}  // namespace game
