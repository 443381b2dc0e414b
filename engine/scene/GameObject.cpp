// GameObject: ownership moves, activation and component lookup.
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

// Builds objects and moves them between owners. An object is held by a unique_ptr in its parent's
// children_ or, without a parent, in its scene's roots_; AttachTo puts it there and
// DetachFromOwner takes it out, while callers work with raw pointers. Both AttachTo and SetActive
// end in UpdateActiveInHierarchy, which carries a change down the tree and notifies components.
// The constructor places the Transform first in components_ and links it by hand, without
// OnAttached.
GameObject::GameObject(Key, std::string name) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // children first, then components in reverse order (the Transform last)
    while (!children_.empty()) children_.pop_back();
    while (components_.size() > 1) components_.pop_back();
    // Only the Transform is left by now, so the destructors of the other components could still
    // reach it.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject* raw = go.get();
    GameObject* p = parent ? parent->gameObject() : nullptr;
    // A child takes its parent's scene, even when another scene is active; only an object without
    // a parent goes to the active one.
    raw->AttachTo(std::move(go), p, p ? p->scene_ : World::Get().activeScene());
    return raw;
}

GameObject* GameObject::CreateInScene(std::string name, Scene* scene) {
    auto go = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject* raw = go.get();
    raw->AttachTo(std::move(go), nullptr, scene ? scene : World::Get().activeScene());
    return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    if (raw) Attach(std::move(component));
    return raw;
}

// Hands ownership to the caller; dropping the result destroys the object and its subtree. scene_
// stays set, so that AttachTo can tell whether the scene really changes.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // Counts up on this object and its ancestors. It has to run before parent_ is cleared below,
    // or the old ancestors could not be reached.
    for (GameObject* g = this; g; g = g->parent_) ++g->subtreeEpoch_;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // Moved out before the erase; erasing a slot that still owned the object would destroy it in
    // the middle of this call.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::AttachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene, int index) {
    auto& list = parent ? parent->children_ : scene->roots_;
    // An index out of range means append: among three siblings, both -1 and 5 become 3.
    if (index < 0 || index > (int)list.size()) index = (int)list.size();
    list.insert(list.begin() + index, std::move(self));
    parent_ = parent;
    // The scene is set before activation because waking a behaviour checks whether its object's
    // scene is loading.
    if (scene_ != scene) SetSceneRecursive(scene);
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes; the effective state stays false and no
    // component is told.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Stopping here skips the whole subtree, which is right because a child's state depends only
    // on its own flag and on this one.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks so that they see the new state.
    activeInHierarchy_ = now;
    // Parents hear about activation before children, and about deactivation after them.
    if (now) {
        // Indexed loops with the size read each time, because a callback may add components or
        // children and so invalidate iterators.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnHierarchyActiveChanged(true);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(true);
    } else {
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnHierarchyActiveChanged(false);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and the list entry must both be in place before OnAttached: it may run
    // Awake at once, which can ask for the object or look up components on it.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    raw->OnAttached();
}

Component* GameObject::AddComponent(std::string_view className) {
    auto c = ComponentRegistry::Create(className);
    if (!c) {
        Debug::LogError("AddComponent: unknown component class '" + std::string(className) + "' on " + name_);
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* GameObject::GetComponent(std::string_view className) const {
    for (auto& c : components_)
        if (c->className() == className) return c.get();
    return nullptr;
}

void GameObject::RemoveComponentNow(Component* c) {
    // The Transform cannot be removed, since transform_ points to it for the object's whole life.
    if (c == transform_) return;
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

namespace {

// Searches depth-first, a node before its children. An inactive node hides everything under it.
// When the name fits but the rest of the path leads to nothing active, the search goes on below,
// so a deeper node of the same name can still match.
GameObject* FindByPathIn(GameObject* go, std::string_view first, std::string_view rest) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == first) {
        if (rest.empty()) return go;
        Transform* t = go->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    for (auto& ch : go->children())
        if (GameObject* hit = FindByPathIn(ch.get(), first, rest)) return hit;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    // A leading slash pins the first name to scene roots: "/UI/Panel/Close" looks for a root "UI"
    // and then "Panel/Close" under it. Without the slash, "UI" may sit at any depth.
    bool rootOnly = !path.empty() && path.front() == '/';
    if (rootOnly) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Scenes are tried in the order the world lists them, and the first active match wins.
    for (Scene* s : World::Get().LoadedScenes()) {
        for (auto& root : s->roots()) {
            if (rootOnly) {
                if (root->name() != first || !root->activeInHierarchy()) continue;
                if (rest.empty()) return root.get();
                Transform* t = root->transform()->Find(rest);
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            } else if (GameObject* hit = FindByPathIn(root.get(), first, rest)) {
                return hit;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
