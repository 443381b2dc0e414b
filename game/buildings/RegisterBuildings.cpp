// Classes of the buildings folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/buildings/BuildInfoViewScript.h"

namespace game {

void RegisterBuildingsClasses() {
    engine::ComponentRegistry::Register<BuildInfoViewScript>(BuildInfoViewScript::kClassName);
}

}  // namespace game
