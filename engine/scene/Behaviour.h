// A component with per-frame callbacks and routines.
//
// Lifecycle, in this order:
//   Awake      once, when the component is added to an active object (or when
//              its object first becomes active; templates: after the whole
//              template is built and its fields are read);
//   OnEnable   after Awake, and whenever it is enabled again while active;
//   Start      once, before its first Update; a behaviour made during a frame
//              starts on the next frame;
//   Update     every frame, in creation order, while enabled and active;
//   LateUpdate every frame after animation, same order;
//   OnDisable  when disabled or its object deactivated, and before OnDestroy
//              when it was enabled;
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed.
// Routines started by a behaviour stop when it is destroyed or its object is
// deactivated, and never resume after that.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty ones tell the world so, which then stops calling them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}

    // Runs the routine up to its first wait, then the frame loop resumes it.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class World;
    friend class GameObject;
    void OnAttached() override;
    void OnHierarchyActiveChanged(bool active) override;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable sent without a matching OnDisable
    bool queuedForStart_ = false;
    int updateIndex_ = -1;
};

}  // namespace engine
