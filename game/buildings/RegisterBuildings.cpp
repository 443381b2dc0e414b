// Classes of the buildings folder that data can name.
#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterBuildingsClasses() {
}

}  // namespace game
