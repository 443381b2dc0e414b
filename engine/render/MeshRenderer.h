// Draws the MeshFilter's mesh with a list of materials. The first material
// draws the mesh; each further one draws it again on top (an overlay pass:
// highlights, tints), in its own render queue.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;
    // Every renderer alive, in no particular order (the render list reads it).
    static const std::vector<MeshRenderer*>& all();

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    // Read from templates and kept for the game's own use; nothing draws shadow
    // maps, so they change no pixels (soft shadows come from BlobShadow).
    bool castShadows = true;
    bool receiveShadows = true;

    // The shared assets: changing one changes every renderer that uses it.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's private copy of the first material (cloned on first use).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    // Private copies of all materials.
    const std::vector<std::shared_ptr<Material>>& materials();

    MeshFilter* meshFilter() const;

    // Template fields: "materials": list of entries, "material": one entry,
    // "color": a plain lit colour; "enabled", "castShadows", "receiveShadows".
    // An entry is a material path ("Mat/floor"), a colour [r,g,b,a] or an
    // inline material object ({"shader": "Transparent", "color": [...]}).
    void ReadFields(const FieldReader& fields) override;

    // A material from a template entry; a missing path logs once and gives a
    // magenta material so the mistake shows.
    static std::shared_ptr<Material> MaterialFromField(const nlohmann::json& entry, const std::string& where);
    // White, lit, opaque: what a renderer without materials draws with.
    static std::shared_ptr<Material> DefaultMaterial();

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // slot holds a private copy
    mutable Ref<MeshFilter> filter_;
    bool enabled_ = true;
};

}  // namespace engine
