// Merges what stands still into one mesh per look (texture, lit or not,
// render queue), layer and patch of floor, each part's material colour
// carried by its vertices, so the hospital's thousands of fixed parts
// (floors, walls, benches, equipment) draw in a few dozen calls instead of
// one call each. A renderer
// joins once it has kept its place, mesh and material for a while; any change
// sends it back to drawing on its own at once (its patch is rebuilt without
// it), and one that keeps moving waits longer each time, then stays out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class Transform;

class StaticBatcher {
public:
    // Frames a renderer must stand still before it joins (doubled after each
    // move while batched); after kMaxMoves moves it is never batched again.
    static constexpr int kStillFrames = 30;
    static constexpr int kMaxMoves = 3;
    // Side of a patch of floor in metres: large enough to merge a room's
    // parts, small enough that culling still drops what is off screen.
    static constexpr float kCellSize = 12.f;
    // Meshes with more vertices than this draw on their own (nothing gained).
    static constexpr size_t kMaxVertices = 4096;

    struct Entry;
    struct Group {
        std::shared_ptr<Mesh> mesh;  // world space, with vertex colours
        std::string texture;         // the look every part's material shares
        bool lit = true;
        int queue = 0;
        int layer = 0;
        Vector3 boundsMin{0.f}, boundsMax{0.f};
        std::vector<Entry*> members;
        bool dirty = true;
    };

    // Called for every visible renderer with a mesh, each frame. True when a
    // batch draws it this frame (the caller then skips it).
    bool Track(MeshRenderer* r, const std::shared_ptr<Mesh>& mesh, const Transform& transform, int layer);
    // Ends the frame's tracking: renderers not seen this frame leave, changed
    // patches are rebuilt, their parts laid front to back along `viewForward`
    // (the main camera's) so the depth test rejects most hidden fragments.
    void EndFrame(Vector3 viewForward);

    template <class F>
    void ForEachGroup(F&& f) const {
        for (const auto& [key, g] : groups_)
            if (!g.members.empty()) f(g);
    }
    size_t groupCount() const;
    size_t batchedCount() const;
    void Clear();

    struct Entry {
        Ref<MeshRenderer> ref;
        int id = 0;  // the renderer's instance id: a stable order among parts at one depth
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Material> material;
        Matrix4x4 model{1.f};
        Color color;  // the material's colour when the part joined
        uint64_t stamp = 0;
        uint32_t meshVersion = 0;
        size_t materialCount = 0;
        int layer = 0;
        int still = 0;
        int moves = 0;
        uint64_t seen = 0;
        Group* group = nullptr;
    };

private:
    struct Key {
        int cx, cz, layer, queue;
        bool lit;
        std::string texture;
        bool operator==(const Key& o) const {
            return cx == o.cx && cz == o.cz && layer == o.layer && queue == o.queue && lit == o.lit &&
                   texture == o.texture;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    void Join(Entry& e);
    void Leave(Entry& e);
    static void Rebuild(Group& g, Vector3 viewForward);

    std::unordered_map<const MeshRenderer*, Entry> entries_;
    std::unordered_map<Key, Group, KeyHash> groups_;
    uint64_t frame_ = 0;
};

}  // namespace engine
