// Scene storage.
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

// Stores a scene's root objects, which the scene owns, and lists them as plain pointers.
Scene::Scene(std::string name) : name_(std::move(name)) {}

// Destroys the roots from last to first.
Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
