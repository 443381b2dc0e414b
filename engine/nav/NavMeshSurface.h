// Marks an object's box as walkable floor for the navigation mesh. The box is
// the "size"/"center" fields when given, else the object's BoxCollider, else
// its MeshFilter's bounds; the upward face of that box is what agents walk on.
#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavMeshSurface : public Behaviour {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    // An explicit box in the object's local space (overrides collider and mesh).
    void SetBox(Vector3 center, Vector3 size);
    // The box in the world; false when the object has nothing to take it from.
    bool GetWorldBox(NavBox& out) const;
    // Counts for the mesh: enabled, active, not being destroyed, not in a scene still loading.
    bool Contributes() const;

    // Template fields: "center", "size".
    void ReadFields(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 center_{0.f};
    Vector3 size_{0.f};
    bool explicitBox_ = false;
};

}  // namespace engine
