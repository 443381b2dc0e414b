// One explicit registration call per folder keeps the list of classes that
// can be named from data in plain sight.
#include "game/core/GameRegistry.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterCoreClasses();
void RegisterUIClasses();

void RegisterGameClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreClasses();
    RegisterUIClasses();
}

}  // namespace game
