// Loading scenes from "Scenes/<name>.json". A background load builds the new
// scene a part per frame (its objects stay asleep), then replaces the active
// scene in one step: the old scene's objects are destroyed at the end of that
// frame, objects kept with DontDestroyOnLoad stay.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Routine.h"

namespace engine {

class Scene;

class SceneManager {
public:
    static Scene* GetActiveScene();
    // Builds and activates at once; false (logged) when the scene does not exist.
    static bool LoadScene(const std::string& name);
    // Starts a background load; the operation's progress rises over the next frames.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static bool IsLoading();
    // Frame phase: advances a background load by one step.
    static void Update();
    // Drops a load in progress (tests, teardown).
    static void Reset();

    // Called once a scene has been activated and its objects woken (navigation
    // builds its mesh here). Returns an id for RemoveSceneLoadedListener.
    using SceneLoadedListener = std::function<void(Scene*)>;
    static int AddSceneLoadedListener(SceneLoadedListener listener);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
