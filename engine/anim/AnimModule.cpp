// Animation registration and frame hook.
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Registers the component class, clears once-only warnings left by an earlier run, and adds a
// per-frame hook that passes the frame's delta time to UpdateAll.
void InstallAnimation(FrameHooks& hooks) {
    ComponentRegistry::Register<Animator>("Animator");
    Animator::ResetWarnings();
    hooks.animation.push_back([] { Animator::UpdateAll(Time::deltaTime()); });
}

}  // namespace engine
