// Walkable floor marking: where the box comes from and when the mesh must follow.
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavRuntime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Takes a full size and returns half extents; abs keeps them positive under a mirrored scale.
NavBox LocalToWorld(const Transform* t, Vector3 center, Vector3 size) {
    NavBox b;
    b.center = t->TransformPoint(center);
    b.rotation = t->rotation();
    b.halfExtents = glm::abs(size * t->lossyScale()) * 0.5f;
    return b;
}

}  // namespace

// The runtime lists the surface from construction to destruction, and Contributes filters it at
// each build. The destructor also marks the mesh dirty, so a destroyed floor disappears from it.
NavMeshSurface::NavMeshSurface() { NavRuntime::Get().AddSurface(this); }

NavMeshSurface::~NavMeshSurface() { NavRuntime::Get().RemoveSurface(this); }

void NavMeshSurface::SetBox(Vector3 center, Vector3 size) {
    center_ = center;
    size_ = glm::abs(size);
    explicitBox_ = true;
    NavRuntime::Get().MarkDirty();
}

// When it returns false, out is untouched and the build skips this surface with a warning.
bool NavMeshSurface::GetWorldBox(NavBox& out) const {
    const Transform* t = transform();
    if (!t) return false;
    if (explicitBox_) {
        out = LocalToWorld(t, center_, size_);
        return true;
    }
    if (auto* box = GetComponent<BoxCollider>()) {
        out = LocalToWorld(t, box->center(), box->size());
        return true;
    }
    if (auto* mf = GetComponent<MeshFilter>()) {
        if (auto mesh = mf->sharedMesh()) {
            // Extents are half sizes while LocalToWorld expects full ones, so they are doubled
            // here and halved again there.
            out = LocalToWorld(t, mesh->boundsCenter(), mesh->boundsExtents() * 2.f);
            return true;
        }
    }
    return false;
}

bool NavMeshSurface::Contributes() const {
    const GameObject* go = gameObject();
    return go && isActiveAndEnabled() && !IsDestroying() && !go->IsDestroying() &&
           !(go->scene() && go->scene()->isLoading());
}

void NavMeshSurface::ReadFields(const FieldReader& f) {
    Vector3 c = center_, s = size_;
    bool hasC = f.Read("center", c), hasS = f.Read("size", s);
    // Without a size the box is a unit cube: size_ starts at zero, and a centre alone would
    // otherwise give a floor with no area. Giving either field overrides collider and mesh.
    if (hasC || hasS) SetBox(c, hasS ? s : Vector3(1.f));
}

// Unlike obstacles, which may be non-carving, any surface shapes the mesh, so no condition is
// needed.
void NavMeshSurface::OnEnable() { NavRuntime::Get().MarkDirty(); }

void NavMeshSurface::OnDisable() { NavRuntime::Get().MarkDirty(); }

}  // namespace engine
