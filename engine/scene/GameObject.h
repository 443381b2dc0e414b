// An object in a scene: a name, a layer, an active flag, a Transform and
// components. It owns its components and its child objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
struct TemplateNode;

class GameObject final : public Object {
public:
    // Made as a root of the active scene, or as the last child of `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Made as a root of the given scene.
    static GameObject* CreateInScene(std::string name, Scene* scene);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // By registered class name; null (and a log line) when the name is unknown.
    Component* AddComponent(std::string_view className);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view className) const;
    // The component of that type, added first when there is none.
    template <class T>
    T* GetOrAddComponent() {
        T* have = GetComponent<T>();
        return have ? have : AddComponent<T>();
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Finds an active object by name or path ("a/b": an object a with a
    // descendant path b; "/a/b": a must be a scene root).
    static GameObject* Find(std::string_view path);

    // Set on objects built from a template, so Instantiate(object) can copy them.
    const TemplateNode* sourceNode() const { return sourceNode_; }
    std::shared_ptr<const void> sourceOwner() const { return sourceOwner_; }
    void SetSource(const TemplateNode* node, std::shared_ptr<const void> owner) {
        sourceNode_ = node;
        sourceOwner_ = std::move(owner);
    }

    // Changes on this object and every one above it whenever an object
    // leaves this subtree (moved out, or destroyed): a cache of plain
    // pointers into the subtree stays good while this holds still.
    uint32_t subtreeEpoch() const { return subtreeEpoch_; }

    // Internal: hierarchy surgery used by Transform, scenes and the world.
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene, int index = -1);
    void RemoveComponentNow(Component* c);

    struct Key {
    private:
        friend class GameObject;
        Key() = default;
    };
    GameObject(Key, std::string name);

private:
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* scene);

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    uint32_t subtreeEpoch_ = 0;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    const TemplateNode* sourceNode_ = nullptr;
    std::shared_ptr<const void> sourceOwner_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
