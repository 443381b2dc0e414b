// Start-up of the animation module: registers "Animator" by class name and
// adds the animation phase (after navigation, before LateUpdate) to the loop.
#pragma once

namespace engine {

struct FrameHooks;

void InstallAnimation(FrameHooks& hooks);

}  // namespace engine
