// Joining, leaving and rebuilding the merged meshes of still renderers.
#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/resources/Material.h"
#include "engine/scene/Transform.h"

namespace engine {

// Merges renderers that stand still into shared world-space meshes, one per combination of ground
// cell, layer, queue, lighting and texture. Track is called for each drawable renderer every frame
// and moves its entry into a group through Join or out through Leave. EndFrame then drops entries
// not seen, erases empty groups, rebuilds the changed ones and advances the frame number. Entries
// and groups point at each other with plain pointers, so an entry must leave its group before it
// is erased or reset.
size_t StaticBatcher::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.texture) ^ (size_t)k.lit ^ ((size_t)(uint32_t)k.queue << 1);
    h ^= (size_t)(uint32_t)k.cx * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= (size_t)(uint32_t)k.cz * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= (size_t)(uint32_t)k.layer + (h << 6) + (h >> 2);
    return h;
}

bool StaticBatcher::Track(MeshRenderer* r, const std::shared_ptr<Mesh>& mesh, const Transform& transform, int layer) {
    const uint64_t stamp = transform.changeStamp();
    Entry& e = entries_[r];
    if (e.ref.get() != r) {  // new, or a dead renderer's address taken by another
        if (e.group) Leave(e);
        e = Entry{};
        e.ref = r;
        e.id = r->GetInstanceID();
    }
    e.seen = frame_;
    const auto& mats = r->sharedMaterials();
    const Material* first = mats.empty() ? nullptr : mats[0].get();
    // Compares what was recorded when the renderer last changed: transform, mesh and its version,
    // materials and layer. Properties inside the material are checked separately, for grouped
    // entries only.
    const bool same = e.stamp == stamp && e.mesh.get() == mesh.get() && e.meshVersion == mesh->version &&
                      e.materialCount == mats.size() && e.material.get() == first && e.layer == layer;
    if (e.group) {
        // the colour is baked into the merged vertices: a tint is a change
        // too, and so is a material that turned blending or changed its look
        const Group& g = *e.group;
        if (same && first->color == e.color && BlendOf(*first) == BlendMode::Opaque &&
            first->renderQueue == g.queue && IsLit(*first) == g.lit && first->texture == g.texture)
            return true;
        // From this frame on the renderer is drawn by itself again, and the move counts against
        // it.
        Leave(e);
        ++e.moves;
    }
    if (!same) {
        e.still = 0;
        e.stamp = stamp;
        e.mesh = mesh;
        e.meshVersion = mesh->version;
        e.materialCount = mats.size();
        e.material = mats.empty() ? nullptr : mats[0];
        e.layer = layer;
        return false;
    }
    // one opaque material only: further materials are passes drawn over it,
    // and blending or cut-out parts must stay in their own sorted draws
    if (e.moves >= kMaxMoves || mats.size() != 1 || !first || BlendOf(*first) != BlendMode::Opaque ||
        BandOfQueue(first->renderQueue) != RenderBand::Opaque || mesh->vertices.size() > kMaxVertices)
        return false;
    // Each earlier departure doubles the wait: after two, it takes four times kStillFrames. At
    // kMaxMoves the test above keeps the renderer out for as long as its entry lives.
    if (++e.still < (kStillFrames << e.moves)) return false;
    e.model = transform.localToWorldMatrix();
    e.color = first->color;
    Join(e);
    return true;
}

void StaticBatcher::Join(Entry& e) {
    Vector3 c = Vector3(e.model * Vector4(e.mesh->boundsCenter(), 1.f));
    const Material& m = *e.material;
    // Rounding down rather than towards zero keeps cells equal in size across the origin: -0.3
    // falls in cell -1, not in 0 along with 0.3. Height plays no part in the key.
    Key k{(int)std::floor(c.x / kCellSize), (int)std::floor(c.z / kCellSize), e.layer, m.renderQueue, IsLit(m),
          m.texture};
    Group& g = groups_[k];
    if (!g.mesh) {
        g.texture = m.texture;
        g.lit = IsLit(m);
        g.queue = m.renderQueue;
        g.layer = e.layer;
        g.mesh = std::make_shared<Mesh>();
        g.mesh->name = "static batch";
    }
    g.members.push_back(&e);
    g.dirty = true;
    e.group = &g;
}

void StaticBatcher::Leave(Entry& e) {
    Group* g = e.group;
    e.group = nullptr;
    if (!g) return;
    // The last member fills the gap; the order this disturbs is restored by the sort in Rebuild.
    auto it = std::find(g->members.begin(), g->members.end(), &e);
    if (it != g->members.end()) {
        *it = g->members.back();
        g->members.pop_back();
    }
    g->dirty = true;
}

void StaticBatcher::EndFrame(Vector3 viewForward) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seen != frame_) {  // hidden, destroyed or without a mesh now
            Leave(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.members.empty()) {
            it = groups_.erase(it);
            continue;
        }
        // Only changed groups are rebuilt, so turning the view alone does not sort a patch again.
        if (g.dirty) Rebuild(g, viewForward);
        ++it;
    }
    ++frame_;
}

void StaticBatcher::Rebuild(Group& g, Vector3 viewForward) {
    g.dirty = false;
    auto depthOf = [&](const Entry* e) { return glm::dot(Vector3(e->model[3]), viewForward); };
    // Nearer parts go first in the index list, by their origin along the view direction at this
    // moment. The id settles ties, so equal depths give a repeatable order.
    std::sort(g.members.begin(), g.members.end(), [&](const Entry* a, const Entry* b) {
        float da = depthOf(a), db = depthOf(b);
        if (da != db) return da < db;
        return a->id < b->id;
    });
    Mesh& m = *g.mesh;
    // The Mesh object is kept and refilled, so its address still identifies the patch in
    // RenderFrame's shown sets.
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.colors.clear();
    m.indices.clear();
    for (const Entry* e : g.members) {
        const Mesh& src = *e->mesh;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(e->model)));
        // Source indices count from 0, so they are shifted by the vertices already merged: after
        // 24 of them, index 3 becomes 27.
        const uint32_t base = (uint32_t)m.vertices.size();
        for (size_t i = 0; i < src.vertices.size(); ++i) {
            m.vertices.push_back(Vector3(e->model * Vector4(src.vertices[i], 1.f)));
            Vector3 n = i < src.normals.size() ? normalMatrix * src.normals[i] : Vector3(0, 1, 0);
            float len = glm::length(n);
            // A normal too short to normalise becomes straight up, as does a missing one.
            m.normals.push_back(len > 1e-12f ? n / len : Vector3(0, 1, 0));
            m.uv.push_back(i < src.uv.size() ? src.uv[i] : Vector2(0.f));
            // The material colour is baked in here, which is why Track treats a new tint as a
            // change.
            m.colors.push_back(i < src.colors.size() ? src.colors[i] * e->color : e->color);
        }
        for (uint32_t i : src.indices) m.indices.push_back(base + i);
    }
    m.MarkChanged();
    g.boundsMin = m.boundsMin;
    g.boundsMax = m.boundsMax;
}

size_t StaticBatcher::groupCount() const { return groups_.size(); }

size_t StaticBatcher::batchedCount() const {
    size_t n = 0;
    for (const auto& [key, g] : groups_) n += g.members.size();
    return n;
}

void StaticBatcher::Clear() {
    entries_.clear();
    groups_.clear();
    frame_ = 0;
}

}  // namespace engine
