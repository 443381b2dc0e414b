// Classes of the progression folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/progression/MenuViewScript.h"
#include "game/progression/PlayerInfoViewScript.h"
#include "game/progression/SettingViewScript.h"

namespace game {

void RegisterProgressionClasses() {
    engine::ComponentRegistry::Register<MenuViewScript>(MenuViewScript::kClassName);
    engine::ComponentRegistry::Register<PlayerInfoViewScript>(PlayerInfoViewScript::kClassName);
    engine::ComponentRegistry::Register<SettingViewScript>(SettingViewScript::kClassName);
}

}  // namespace game
