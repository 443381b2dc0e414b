// Classes of the buildings folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/buildings/DiseaseViewScript.h"
#include "game/buildings/HospitalUpViewScript.h"

namespace game {

void RegisterBuildingsClasses() {
    engine::ComponentRegistry::Register<DiseaseViewScript>(DiseaseViewScript::kClassName);
    engine::ComponentRegistry::Register<HospitalUpViewScript>(HospitalUpViewScript::kClassName);
}

}  // namespace game
