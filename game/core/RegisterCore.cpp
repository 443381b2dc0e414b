// Classes of the core folder that data can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/core/EventManager.h"

namespace game {

void RegisterCoreClasses() {
    engine::ComponentRegistry::Register<EventManager>(EventManager::kClassName);
}

}  // namespace game
