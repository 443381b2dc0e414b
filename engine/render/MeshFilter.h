// Holds the mesh an object draws with; a MeshRenderer beside it draws it.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    // Shared with every other filter that names the same mesh.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // A private copy to edit (made on first call, like a renderer's material).
    std::shared_ptr<Mesh> mesh();

    // Template field "mesh": a primitive ("Cube", "Plane", "Quad", "Cylinder",
    // "Sphere", "Capsule"), a mesh path ("Model/Bed") or an inline description.
    void ReadFields(const FieldReader& fields) override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace engine
