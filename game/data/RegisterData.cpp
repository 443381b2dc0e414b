// Classes of the data folder that data and the boot can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"

namespace game {

void RegisterDataClasses() {
    engine::ComponentRegistry::Register<GameDataManager>(GameDataManager::kClassName);
    engine::ComponentRegistry::Register<GlobalProfile>(GlobalProfile::kClassName);
}

}  // namespace game
