// Navigation registration and frame hook.
#include "engine/nav/NavModule.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavRuntime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void InstallNavigation(FrameHooks& hooks) {
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle");
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
    NavMesh::Clear();
    hooks.navigation.push_back([] { NavMesh::Step(Time::deltaTime()); });
    static bool listening = false;
    if (!listening) {
        listening = true;
        // Built at the first navigation step or query, not here: what the
        // scene's first frame adds (a game places its buildings' obstacles
        // once the scene is in) would otherwise cost a second build. A scene
        // with agents but no floor is worth a warning; a menu scene is not.
        SceneManager::AddSceneLoadedListener([](Scene*) {
            NavRuntime& rt = NavRuntime::Get();
            rt.MarkDirty(rt.HasAgents());
        });
    }
}

}  // namespace engine
