// A scene: a named list of root objects. The world keeps the active scene,
// the scene of objects kept across loads, and a scene being loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // True while a background load is still building it (its objects are not awake yet).
    bool isLoading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loading_ = false;
};

}  // namespace engine
