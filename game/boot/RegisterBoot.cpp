// Classes of the boot folder that scenes and code name.
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/GameMain.h"
#include "game/boot/GameManager.h"
#include "game/boot/LoadingViewScript.h"

namespace game {

void RegisterBootClasses() {
    engine::ComponentRegistry::Register<GameMain>(GameMain::kClassName);
    engine::ComponentRegistry::Register<GameManager>(GameManager::kClassName);
    engine::ComponentRegistry::Register<LoadingViewScript>(LoadingViewScript::kClassName);
}

}  // namespace game
