// Classes of the staff folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/staff/CardInfoViewScript.h"
#include "game/staff/CardResultViewScript.h"
#include "game/staff/CardViewScript.h"

namespace game {

void RegisterStaffClasses() {
    engine::ComponentRegistry::Register<CardViewScript>(CardViewScript::kClassName);
    engine::ComponentRegistry::Register<CardResultViewScript>(CardResultViewScript::kClassName);
    engine::ComponentRegistry::Register<CardInfoViewScript>(CardInfoViewScript::kClassName);
}

}  // namespace game
