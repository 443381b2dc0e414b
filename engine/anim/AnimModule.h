// Start-up of the animation module: registers "Animator" by class name and
// adds the animation phase (after navigation, before LateUpdate) to the loop.
#pragma once

namespace engine {

class Application;

void InstallAnimation(Application& app);

}  // namespace engine
