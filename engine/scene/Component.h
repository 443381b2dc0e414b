// A part attached to a GameObject. Components are owned by their object and
// removed with it; keep Ref<T> to them, not raw pointers, across frames.
#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldReader;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    // The name the class is registered under, "" when it is not registered.
    const std::string& className() const;

    // Template fields, read once the whole template is built so that references
    // to other nodes resolve. Unknown fields are ignored.
    virtual void ReadFields(const FieldReader& fields) { (void)fields; }

    // Right after the component is attached (before Awake); engine services
    // such as colliders register themselves here.
    virtual void OnAttached() {}
    // Once, at the end of the frame in which the component or its object was destroyed.
    virtual void OnDestroy() {}
    // The object (or an ancestor) changed its active state.
    virtual void OnHierarchyActiveChanged(bool active) { (void)active; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool destroyNotified_ = false;
};

}  // namespace engine
