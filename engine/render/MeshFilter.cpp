// Mesh selection from templates.
#include "engine/render/MeshFilter.h"

#include "engine/scene/FieldReader.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // Once the copy is made, later calls return that same copy, so earlier edits stay; a null mesh
    // stays null and unowned.
    if (mesh_ && !ownsMesh_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        ownsMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::ReadFields(const FieldReader& f) {
    if (!f.Has("mesh")) return;
    std::string where = gameObject() ? "'" + gameObject()->name() + "'" : std::string("MeshFilter");
    mesh_ = Mesh::Resolve(f.raw()["mesh"], where);
    // Clears ownership so the next mesh() copies the newly resolved mesh before editing.
    ownsMesh_ = false;
}

}  // namespace engine
