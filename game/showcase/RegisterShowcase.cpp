// Classes of the showcase folder that its scene names.
#include "game/showcase/RegisterShowcase.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/showcase/ShowcaseCamera.h"
#include "game/showcase/ShowcaseView.h"

namespace game {

void RegisterShowcaseClasses() {
    engine::ComponentRegistry::Register<ShowcaseCamera>("ShowcaseCamera");
    engine::ComponentRegistry::Register<ShowcaseView>("ShowcaseView");
}

}  // namespace game
