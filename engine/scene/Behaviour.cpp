// Behaviour lifecycle glue; the world decides when callbacks run.
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Turns attaching, activation and enabling into lifecycle callbacks, leaving Awake and OnEnable to
// the world and calling OnDisable directly. CanWake holds waking back while the world is
// constructing or the object's scene is loading, so callbacks do not run on half-built objects.
// enableNotified_ pairs the two sides: OnDisable runs only while it is set.
bool CanWake(const GameObject* go) {
    return !World::Get().IsConstructing() && !(go->scene() && go->scene()->isLoading());
}
}  // namespace

void Behaviour::Update() { World::Get().NoteEmptyCallback(this, World::kEmptyUpdate); }

void Behaviour::LateUpdate() { World::Get().NoteEmptyCallback(this, World::kEmptyLateUpdate); }

Behaviour::~Behaviour() {
    World& w = World::Get();
    w.StopRoutinesOf(this);
    w.UnregisterBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::OnAttached() {
    World& w = World::Get();
    w.RegisterBehaviour(this);
    if (gameObject()->activeInHierarchy() && CanWake(gameObject())) w.SendAwakeAndEnable(this);
}

void Behaviour::OnHierarchyActiveChanged(bool active) {
    if (active) {
        if (CanWake(gameObject())) World::Get().SendAwakeAndEnable(this);
    } else {
        if (enableNotified_) {
            // Cleared before the call, so that an OnDisable which disables or deactivates again
            // does not run a second time.
            enableNotified_ = false;
            OnDisable();
        }
        // Deactivation ends the routines; SetEnabled(false) on an active object leaves them
        // running.
        World::Get().StopRoutinesOf(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes, with no callback.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (enabled) {
        if (CanWake(gameObject())) World::Get().SendAwakeAndEnable(this);
    } else if (enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { World::Get().StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

}  // namespace engine
