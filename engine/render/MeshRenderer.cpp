// Material lists of renderers and their template form.
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Debug.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A function-local static is built on first use, so even a renderer constructed during static
// initialisation finds the list ready.
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}

bool FirstTime(const std::string& key) {
    static std::mutex m;
    static std::set<std::string> seen;
    std::lock_guard lock(m);
    // insert() reports true only for a key not seen before, so repeats of a warning are dropped
    // for the rest of the run.
    return seen.insert(key).second;
}

}  // namespace

MeshRenderer::MeshRenderer() { Registry().push_back(this); }

MeshRenderer::~MeshRenderer() {
    auto& r = Registry();
    // renderers die in bulk at scene changes; search from the back where the newest are
    auto it = std::find(r.rbegin(), r.rend(), this);
    // The last pointer fills the gap and the tail is dropped, which avoids shifting the list but
    // changes its order. Removing the last entry just overwrites it with itself.
    if (it != r.rend()) {
        *it = r.back();
        r.pop_back();
    }
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry(); }

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    // owned_ must stay as long as materials_, because material() and materials() index both with
    // the same slot number. False marks a slot as shared, so it is cloned before anyone edits it.
    owned_.assign(materials_.size(), false);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

std::shared_ptr<Material> MeshRenderer::material() {
    // An empty list first gets the shared default in slot 0; the clone below then replaces it, so
    // edits do not reach the default that other renderers use.
    if (materials_.empty()) SetSharedMaterial(DefaultMaterial());
    if (!owned_[0]) {
        materials_[0] = materials_[0] ? materials_[0]->Clone() : DefaultMaterial()->Clone();
        owned_[0] = true;
    }
    return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    // Unlike material(), this leaves an empty list empty. A null slot becomes a clone of the
    // default, and slots already owned keep their edits.
    for (size_t i = 0; i < materials_.size(); ++i)
        if (!owned_[i]) {
            materials_[i] = materials_[i] ? materials_[i]->Clone() : DefaultMaterial()->Clone();
            owned_[i] = true;
        }
    return materials_;
}

MeshFilter* MeshRenderer::meshFilter() const {
    MeshFilter* f = filter_.get();
    // The lookup is repeated while no filter is cached, so a filter added after the first call is
    // still found.
    if (!f && gameObject()) {
        f = gameObject()->GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

std::shared_ptr<Material> MeshRenderer::DefaultMaterial() {
    // One instance serves every caller, and ReadFields compares against this pointer to recognise
    // a rejected colour, so it has to stay a single object.
    static std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>();
        d->path = "<default>";
        return d;
    }();
    return m;
}

std::shared_ptr<Material> MeshRenderer::MaterialFromField(const nlohmann::json& e, const std::string& where) {
    if (e.is_string()) {
        const std::string& path = e.get_ref<const std::string&>();
        if (auto m = Resources::Load<Material>(path)) return m;
        // Keyed by path alone, so one missing material warns once even if many objects name it.
        // The warnings for malformed entries below include the object's name in the key and so
        // appear once per object name and entry.
        if (FirstTime(path)) Debug::LogWarning(where + ": material '" + path + "' not found; drawn magenta");
        static std::shared_ptr<Material> missing = [] {
            auto m = std::make_shared<Material>();
            m->path = "<missing>";
            m->color = Color(1, 0, 1, 1);
            return m;
        }();
        return missing;
    }
    // Inline entries are shared by every renderer with the same text, like an asset.
    static std::mutex cacheMutex;
    static std::map<std::string, std::shared_ptr<Material>> inlineCache;
    // The key is the serialised JSON, not the resulting colour: [1,0,0] and [1,0,0,1] look the
    // same but get two separate materials.
    std::string key = e.dump();
    {
        std::lock_guard lock(cacheMutex);
        auto it = inlineCache.find(key);
        if (it != inlineCache.end()) return it->second;
    }
    auto remember = [&](std::shared_ptr<Material> m) {
        std::lock_guard lock(cacheMutex);
        inlineCache[key] = m;
        return m;
    };
    if (e.is_array()) {
        auto m = std::make_shared<Material>();
        m->path = "<inline colour>";
        bool ok = e.size() >= 3 && e.size() <= 4;
        // Alpha starts at 1, so a three-number colour comes out opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; ok && i < e.size(); ++i) {
            if (!e[i].is_number()) ok = false;
            else c[i] = e[i].get<float>();
        }
        if (!ok) {
            if (FirstTime(where + e.dump())) Debug::LogWarning(where + ": a material colour must be 3 or 4 numbers");
            return DefaultMaterial();
        }
        m->color = Color(c[0], c[1], c[2], c[3]);
        return remember(m);
    }
    if (e.is_object()) {
        auto m = Material::Parse(key, where + " (inline material)");
        // A failed parse is remembered as the default material, so the same text is not parsed
        // again.
        return remember(m ? m : DefaultMaterial());
    }
    if (FirstTime(where + e.dump())) Debug::LogWarning(where + ": a material entry must be a path, a colour or an object");
    return DefaultMaterial();
}

void MeshRenderer::ReadFields(const FieldReader& f) {
    std::string where = gameObject() ? "'" + gameObject()->name() + "'" : std::string("MeshRenderer");
    const auto& j = f.raw();
    // A "materials" list wins over "material"; if it is not an array, the single entry is still
    // tried.
    if (f.Has("materials") && j["materials"].is_array()) {
        std::vector<std::shared_ptr<Material>> list;
        for (auto& e : j["materials"]) list.push_back(MaterialFromField(e, where));
        SetSharedMaterials(std::move(list));
    } else if (f.Has("material")) {
        SetSharedMaterials({MaterialFromField(j["material"], where)});
    }
    if (f.Has("color")) {
        auto m = MaterialFromField(j["color"], where);
        // With no material yet, the colour becomes a shared one from the inline cache. Otherwise
        // material() clones slot 0 and only its colour changes: "Mat/floor" with [1,0,0] keeps the
        // floor's other settings. An invalid colour comes back as the default and is ignored here.
        if (materials_.empty()) SetSharedMaterials({m});
        else if (m != DefaultMaterial()) {
            // "color" on top of a material tints a private copy of it
            material()->color = m->color;
        }
    }
    f.Read("castShadows", castShadows);
    f.Read("receiveShadows", receiveShadows);
    f.Read("enabled", enabled_);
}

}  // namespace engine
