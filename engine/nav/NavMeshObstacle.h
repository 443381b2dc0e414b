// A box that agents keep out of: walls, desks, benches, beds. Carving
// obstacles are cut out of the navigation mesh at build time (and moving one
// rebuilds the mesh at the next navigation step, so keep carve for furniture
// that stays put). Non-carving ones join the crowd as fixed discs that agents
// steer around: carts and trolleys that are pushed about.
#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;

    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }
    // Box in the object's local space.
    void SetBox(Vector3 center, Vector3 size);
    bool carve() const { return carve_; }
    void SetCarve(bool carve);

    // The box in the world: the fields, else the object's BoxCollider, else a unit box.
    NavBox WorldBox() const;
    bool Contributes() const;

    // Template fields: "center", "size", "carve".
    void ReadFields(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavRuntime;
    Vector3 center_{0.f};
    Vector3 size_{1.f};
    bool explicitBox_ = false;
    bool carve_ = true;
    // carving: transform stamp at the last build, to notice a move
    uint64_t builtStamp_ = 0;
    // non-carving: crowd slot and where it was placed
    int crowdIndex_ = -1;
    uint64_t seatedStamp_ = 0;
    Vector3 seatedPos_{0.f};
};

}  // namespace engine
