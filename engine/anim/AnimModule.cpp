// Animation registration and frame hook.
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void InstallAnimation(Application& app) {
    ComponentRegistry::Register<Animator>("Animator");
    Animator::ResetWarnings();
    app.hooks().animation.push_back([] { Animator::UpdateAll(Time::deltaTime()); });
}

}  // namespace engine
