// Obstacle boxes: their world shape and when the mesh or the crowd must follow them.
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavRuntime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Registered for its whole life, even while disabled; Contributes decides at each build or step
// whether it counts. The runtime keeps a raw pointer, so the destructor must take it out again.
NavMeshObstacle::NavMeshObstacle() { NavRuntime::Get().AddObstacle(this); }

NavMeshObstacle::~NavMeshObstacle() { NavRuntime::Get().RemoveObstacle(this); }

void NavMeshObstacle::SetBox(Vector3 center, Vector3 size) {
    center_ = center;
    size_ = glm::abs(size);
    explicitBox_ = true;
    if (carve_) NavRuntime::Get().MarkDirty();
}

void NavMeshObstacle::SetCarve(bool carve) {
    if (carve == carve_) return;
    // Either direction changes the mesh: the footprint is cut out or given back. A crowd disc left
    // from before is removed in the next step.
    carve_ = carve;
    NavRuntime::Get().MarkDirty();
}

NavBox NavMeshObstacle::WorldBox() const {
    Vector3 c = center_, s = size_;
    if (!explicitBox_) {
        if (auto* box = GetComponent<BoxCollider>()) {
            c = box->center();
            s = box->size();
        }
    }
    const Transform* t = transform();
    NavBox b;
    b.center = t->TransformPoint(c);
    b.rotation = t->rotation();
    // A mirrored object has a negative scale, but half extents must be positive: size 2 at scale
    // -1.5 gives 1.5.
    b.halfExtents = glm::abs(s * t->lossyScale()) * 0.5f;
    return b;
}

bool NavMeshObstacle::Contributes() const {
    const GameObject* go = gameObject();
    return go && isActiveAndEnabled() && !IsDestroying() && !go->IsDestroying() &&
           !(go->scene() && go->scene()->isLoading());
}

void NavMeshObstacle::ReadFields(const FieldReader& f) {
    // Seeded with the current values, so a template giving only one of the two keeps the other.
    Vector3 c = center_, s = size_;
    bool hasC = f.Read("center", c), hasS = f.Read("size", s);
    if (hasC || hasS) SetBox(c, s);
    bool carve = carve_;
    if (f.Read("carve", carve)) SetCarve(carve);
}

void NavMeshObstacle::OnEnable() {
    if (carve_) NavRuntime::Get().MarkDirty();
}

void NavMeshObstacle::OnDisable() {
    if (carve_) NavRuntime::Get().MarkDirty();
    // Clearing the index after giving up the slot keeps the destructor from freeing it twice, when
    // it may already belong to someone else.
    if (crowdIndex_ >= 0) {
        NavRuntime::Get().RemoveFromCrowd(crowdIndex_);
        crowdIndex_ = -1;
    }
}

}  // namespace engine
