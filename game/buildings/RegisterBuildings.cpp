// Classes of the buildings folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/buildings/BuildInfoViewScript.h"
#include "game/buildings/BuildViewScript.h"
#include "game/buildings/DiseaseViewScript.h"
#include "game/buildings/HospitalUpViewScript.h"
#include "game/buildings/ManagementViewScript.h"
#include "game/buildings/NewBuildViewScript.h"

namespace game {

// Ties each view behaviour to its own kClassName, so data holding the text "NewBuildViewScript"
// can lead to that class. It has to run before such data is instantiated. A new behaviour in this
// folder needs its header and a line here, or its name stays unknown to the registry.
void RegisterBuildingsClasses() {
    engine::ComponentRegistry::Register<ManagementViewScript>(ManagementViewScript::kClassName);
    engine::ComponentRegistry::Register<NewBuildViewScript>(NewBuildViewScript::kClassName);
    engine::ComponentRegistry::Register<BuildViewScript>(BuildViewScript::kClassName);
    engine::ComponentRegistry::Register<BuildInfoViewScript>(BuildInfoViewScript::kClassName);
    engine::ComponentRegistry::Register<DiseaseViewScript>(DiseaseViewScript::kClassName);
    engine::ComponentRegistry::Register<HospitalUpViewScript>(HospitalUpViewScript::kClassName);
}

}  // namespace game
