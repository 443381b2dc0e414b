// Classes of the core folder that data can name.
#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterCoreClasses() {}

}  // namespace game
