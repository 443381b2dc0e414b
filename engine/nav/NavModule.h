// Start-up of the navigation module: registers its components by class name
// ("NavMeshSurface", "NavMeshObstacle", "NavMeshAgent"), adds the navigation
// step to the frame loop and rebuilds the mesh whenever a scene finishes loading.
#pragma once

namespace engine {

struct FrameHooks;

void InstallNavigation(FrameHooks& hooks);

}  // namespace engine
