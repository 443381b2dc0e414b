// Building the frame's render list from the scene: visibility (active, enabled,
// layer, view volume), material resolution, queue bands and sorting.
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/Texture.h"
#include "engine/resources/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Turns the scene into draw lists for each camera and can then count what drawing them costs.
// Build copies the camera state, walks renderers, merged groups, particle systems and blob
// shadows, and lets Place route each item to a list by its queue; sorting comes last, on complete
// lists. Entries of cameras, masks, frusta and pixelScale share one index per camera. Renderers
// are offered to the static batcher first, so its EndFrame must run after the renderer loop and
// before the groups are read. Count only reads what Build left behind.
constexpr int kQueueAlphaTest = 2450;

// Objects in a scene that is still loading in the background are asleep and not drawn.
bool Visible(const Component* c) {
    // The tests run left to right, so a component without an object stops at the first one. The
    // component's own enabled flag is not looked at here; callers test it themselves.
    const GameObject* go = c->gameObject();
    return go && go->activeInHierarchy() && !go->IsDestroying() && !c->IsDestroying() && go->scene() &&
           !go->scene()->isLoading();
}

// Six world-space planes whose normals point inwards: a point p is inside when dot(normal, p) + w
// is not negative for all six. Both tests may keep something just outside a corner of the view,
// but they do not drop what is in it.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& vp) {
        // rows of the matrix combined (Gribb & Hartmann); glm is column-major
        auto row = [&](int r) { return Vector4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // A clip-space point is in view when -w <= x <= w, which gives r3 + r0 >= 0 and r3 - r0 >=
        // 0. The next two pairs do the same for y and z.
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        // Dividing the whole plane by the length of its normal turns dot + w into a distance in
        // world units. Sphere compares that with a radius; Box needs only the sign.
        for (auto& p : planes) p /= glm::length(Vector3(p));
    }
    bool Sphere(Vector3 c, float r) const {
        // With radius 2, a centre 3 units behind a plane gives -3 < -2 and is out, while one 1
        // unit behind still reaches in.
        for (auto& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r) return false;
        return true;
    }
    // A box is out when its corner furthest along a plane's normal is behind it.
    bool Box(Vector3 lo, Vector3 hi) const {
        for (auto& p : planes) {
            Vector3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            if (glm::dot(Vector3(p), far) + p.w < 0) return false;
        }
        return true;
    }
};

// Layers outside 0 to 31 have no bit and pass any mask; testing them first also keeps the shift in
// range. With mask 5, layers 0 and 2 pass, while layer 1 gives (5 >> 1) & 1 = 0.
bool InMask(int mask, int layer) { return layer < 0 || layer > 31 || ((unsigned)mask >> layer) & 1u; }

// Within a queue: merged still parts first, front to back (they cover most
// of the screen: what they hide is not shaded); then the rest grouped by
// mesh and look for instancing, front to back within each group.
void SortOpaque(std::vector<DrawItem>& v) {
    std::stable_sort(v.begin(), v.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.merged != b.merged) return a.merged;
        // a further material is a pass over the first one: it must come after it
        if (a.pass != b.pass) return a.pass < b.pass;
        // Together with queue and pass above, these are the fields SameDraw compares, so equal
        // items end up side by side. A field added there must be added here too, or instanced runs
        // break apart. Mesh and texture compare by address, which groups them without giving a
        // meaningful order.
        if (!a.merged) {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.texture != b.texture) return a.texture < b.texture;
            if (a.blend != b.blend) return a.blend < b.blend;
            if (a.lit != b.lit) return a.lit < b.lit;
            if (a.cutoff != b.cutoff) return a.cutoff < b.cutoff;
        }
        return a.depth < b.depth;
    });
}

// Farther items come first so that nearer ones blend over them. The passes of one renderer have
// equal depth, and the stable sort keeps them in the material order in which Build placed them.
void SortBackToFront(std::vector<DrawItem>& v) {
    std::stable_sort(v.begin(), v.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
}

void Place(CameraView& cv, DrawItem&& item) {
    switch (BandOfQueue(item.queue)) {
        case RenderBand::Opaque:
        case RenderBand::AlphaTest: cv.opaque.push_back(std::move(item)); break;
        case RenderBand::Transparent: cv.transparent.push_back(std::move(item)); break;
        case RenderBand::Overlay: cv.overlay.push_back(std::move(item)); break;
    }
}

}  // namespace

// Colour and model matrix are left out because they may differ between copies. The pass is
// compared so that a second material never joins the draw of a first one that it has to cover.
bool SameDraw(const DrawItem& a, const DrawItem& b) {
    return !a.merged && !b.merged && a.particleBatch < 0 && b.particleBatch < 0 && a.mesh == b.mesh &&
           a.texture == b.texture && a.blend == b.blend && a.lit == b.lit && a.cutoff == b.cutoff &&
           a.queue == b.queue && a.pass == b.pass;
}

// `first` must be a valid index. The result is at least first + 1, so a loop stepping by it always
// advances. For meshes A A A B, a start at 0 gives 3 and a start at 3 gives 4.
size_t InstanceRunEnd(const std::vector<DrawItem>& items, size_t first) {
    size_t end = first + 1;
    while (end < items.size() && SameDraw(items[first], items[end])) ++end;
    return end;
}

// Thresholds are tested from the highest down, so each is the lower bound of its band: 2449 is
// Opaque, 2450 AlphaTest. Negative queues fall through to Opaque.
RenderBand BandOfQueue(int queue) {
    if (queue >= Material::kQueueOverlay) return RenderBand::Overlay;
    if (queue >= Material::kQueueTransparent) return RenderBand::Transparent;
    if (queue >= kQueueAlphaTest) return RenderBand::AlphaTest;
    return RenderBand::Opaque;
}

// The shader name wins over the queue: "Additive" stays additive and "Cutout" stays cut-out
// whatever queue the material has. Only other names are judged by their queue.
BlendMode BlendOf(const Material& m) {
    if (m.shader == "Additive") return BlendMode::Additive;
    if (m.shader == "Transparent") return BlendMode::Alpha;
    if (m.shader == "Cutout" || BandOfQueue(m.renderQueue) == RenderBand::AlphaTest) return BlendMode::Cutout;
    // a queue past the opaque bands without a blending shader still blends
    if (m.renderQueue >= Material::kQueueTransparent) return BlendMode::Alpha;
    return BlendMode::Opaque;
}

bool IsLit(const Material& m) { return m.shader != "Unlit" && m.shader != "Additive"; }

// Keeps whatever the loader returned, a placeholder included, so a path is loaded once in the life
// of this RenderFrame. One path therefore always yields one pointer, which the sorting and
// SameDraw need to group items.
std::shared_ptr<Texture> RenderFrame::ResolveTexture(const std::string& path) {
    if (path.empty()) return Texture::White();
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    auto t = Texture::LoadOrPlaceholder(path);
    textures_[path] = t;
    return t;
}

void RenderFrame::Build() {
    width = Screen::width();
    height = Screen::height();

    if (Light* l = Light::main()) {
        Vector3 d = l->direction();
        // A direction of almost no length cannot be normalised, so the light then shines straight
        // down.
        light.direction = glm::length(d) > 1e-6f ? glm::normalize(d) : Vector3(0, -1, 0);
        light.color = l->color;
        light.intensity = l->intensity;
        light.ambient = l->ambientColor;
    } else {
        light = LightInfo{};
        // The default direction is about 1.007 long, so it is brought to unit length here.
        light.direction = glm::normalize(light.direction);
    }

    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Views are reused from frame to frame, which is why the four lists of each are cleared below;
    // otherwise last frame's items would be drawn again.
    cameras.resize(cams.size());
    std::vector<Frustum> frusta, wideFrusta, widerFrusta;  // the view, with the still margin, with twice it
    std::vector<int> masks;
    std::vector<float> pixelScale;
    for (size_t i = 0; i < cams.size(); ++i) {
        Camera* c = cams[i];
        CameraView& v = cameras[i];
        v.opaque.clear();
        v.transparent.clear();
        v.overlay.clear();
        v.blobs.clear();
        v.view = c->worldToCameraMatrix();
        v.projection = c->projectionMatrix();
        v.viewProjection = v.projection * v.view;
        Transform* t = c->transform();
        v.position = t->position();
        v.forward = t->forward();
        v.right = t->right();
        v.up = t->up();
        v.clearFlags = c->clearFlags;
        v.clearColor = c->backgroundColor;
        v.orthographic = c->orthographic;
        v.orthographicSize = c->orthographicSize;
        v.nearPlane = c->nearClipPlane;
        v.farPlane = c->farClipPlane;
        v.fieldOfView = c->fieldOfView;
        v.ambientOcclusion = c->DrawsAmbientOcclusion();
        v.aoRadius = c->ambientOcclusionRadius;
        v.aoIntensity = c->ambientOcclusionIntensity;
        frusta.emplace_back(v.viewProjection);
        // the still margin, and twice it: a merged patch comes in at the
        // first and goes at the second, so that one at the edge does not come
        // and go with every step of a view sliding to and fro
        for (int k : {1, 2}) {
            // On a view 1024 pixels wide, a margin of 128 scales x by 1024 / 1280 = 0.8, and the
            // double margin by 1024 / 1536, about 0.67. Smaller clip coordinates let more of the
            // world pass the planes.
            const Matrix4x4 wide =
                WidenedProjection(v.projection, c->pixelWidth(), c->pixelHeight(), kStillMarginPixels * k);
            (k == 1 ? wideFrusta : widerFrusta).emplace_back(wide * v.view);
        }
        masks.push_back(c->cullingMask);
        // pixels a unit of length covers on screen (at unit depth in perspective)
        const float h = (float)std::max(c->pixelHeight(), 1);
        // An orthographic size of 5 on 1080 pixels gives 1080 / 10 = 108 pixels a unit. In
        // perspective, 60 degrees gives about 935 at depth 1, and the renderer loop divides that
        // by the depth.
        pixelScale.push_back(c->orthographic ? h / (2.f * std::max(c->orthographicSize, 1e-3f))
                                             : h / (2.f * std::tan(c->fieldOfView * 0.5f * math::Deg2Rad)));
    }

    culled_ = 0;
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::all();
    for (size_t ri = 0; ri < renderers.size(); ++ri) {
        // thousands of renderers, each in its own allocation: fetch the next
        // few ahead of time instead of waiting on each in turn
        if (ri + 8 < renderers.size()) __builtin_prefetch(renderers[ri + 8]);
        // This call goes through the renderer, which the prefetch above asked for four turns
        // earlier.
        if (ri + 4 < renderers.size()) __builtin_prefetch(renderers[ri + 4]->gameObject());
        MeshRenderer* r = renderers[ri];
        if (!r->enabled() || !Visible(r)) continue;
        MeshFilter* f = r->meshFilter();
        if (!f) continue;
        const std::shared_ptr<Mesh>& mesh = f->sharedMesh();
        if (!mesh || mesh->indices.empty()) continue;
        Transform* t = r->transform();
        int layer = r->gameObject()->layer();
        // Runs before any camera test, so a renderer out of view still counts as seen by the
        // batcher and keeps its place in a batch. Skipping the call for a frame would make
        // EndFrame drop its entry.
        if (batcher_.Track(r, mesh, *t, layer)) continue;  // drawn with its batch
        const Matrix4x4& model = t->localToWorldMatrix();
        // bounding sphere of the mesh box in the world
        Vector3 centre = Vector3(model * Vector4(mesh->boundsCenter(), 1.f));
        Vector3 e = mesh->boundsExtents();
        // The longest column is the largest axis scale, so the sphere still covers a mesh
        // stretched along one axis. Half extents (1, 1, 1) with scale (1, 3, 1) give a radius of
        // about 1.73 * 3 = 5.2.
        float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                glm::length(Vector3(model[2]))});
        float radius = glm::length(e) * scale;
        // `wanted` means some camera's mask takes the layer, `seen` that such a camera also has it
        // in view. Only wanted but unseen renderers count as culled, not those hidden by their
        // layer.
        bool seen = false, wanted = false;
        glm::mat3 normalMatrix(1.f);
        bool haveNormalMatrix = false;
        for (size_t ci = 0; ci < cameras.size(); ++ci) {
            if (!InMask(masks[ci], layer)) continue;
            wanted = true;
            if (!frusta[ci].Sphere(centre, radius)) continue;
            seen = true;
            if (!haveNormalMatrix) {
                // The inverse transpose keeps normals perpendicular to surfaces under uneven
                // scale. It is worked out for the first camera that sees the renderer and shared
                // with the others.
                normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
                haveNormalMatrix = true;
            }
            CameraView& cv = cameras[ci];
            float depth = glm::dot(centre - cv.position, cv.forward);
            // small on screen: the coarse version looks the same for fewer triangles
            std::shared_ptr<const Mesh> drawn = mesh;
            if (mesh->coarse) {
                // The clamp makes a centre at or behind the camera look huge, so the full mesh
                // stays. The size measured is half the longest side: 0.5 units at depth 10 with a
                // scale of 935 is about 47 pixels.
                const float unit = cv.orthographic ? pixelScale[ci] : pixelScale[ci] / std::max(depth, 1e-3f);
                const float pixels = std::max({e.x, e.y, e.z}) * scale * unit;
                if (pixels < mesh->coarseBelowPixels) drawn = mesh->coarse;
            }
            const auto& mats = r->sharedMaterials();
            // At least one pass runs, so a renderer without materials, like one with an empty
            // slot, is drawn with the default material.
            size_t count = std::max<size_t>(mats.size(), 1);
            for (size_t mi = 0; mi < count; ++mi) {
                std::shared_ptr<Material> m = mi < mats.size() && mats[mi] ? mats[mi] : MeshRenderer::DefaultMaterial();
                DrawItem item;
                item.mesh = drawn;
                item.texture = ResolveTexture(m->texture);
                item.model = model;
                item.normalMatrix = normalMatrix;
                item.color = m->color;
                item.cutoff = m->GetFloat("_Cutoff", 0.5f);
                item.blend = BlendOf(*m);
                item.queue = m->renderQueue;
                // a blending material left at the opaque default (made in code) draws with the transparents
                if (item.queue == Material::kQueueGeometry &&
                    (item.blend == BlendMode::Alpha || item.blend == BlendMode::Additive))
                    item.queue = Material::kQueueTransparent;
                item.depth = depth;
                item.lit = IsLit(*m);
                item.pass = (int)mi;
                // Moved last, because the lines above still read the material through m.
                item.material = std::move(m);
                Place(cv, std::move(item));
            }
        }
        if (wanted && !seen) ++culled_;
    }

    Camera* main = Camera::main();
    // Must follow the last Track call of the frame. It rebuilds changed groups, so the loop below
    // reads current meshes and bounds.
    batcher_.EndFrame(main ? main->transform()->forward() : Vector3(0, 0, 1));
    // Last frame's set becomes the one to compare with, and this frame's starts empty. A patch
    // that drops out must therefore come back within the narrower margin before it is drawn again.
    shownBefore_.swap(shownNow_);
    shownNow_.clear();
    batcher_.ForEachGroup([&](const StaticBatcher::Group& g) {
        bool seen = false, wanted = false;
        const Vector3 centre = (g.boundsMin + g.boundsMax) * 0.5f;
        for (size_t ci = 0; ci < cameras.size(); ++ci) {
            if (!InMask(masks[ci], g.layer)) continue;
            wanted = true;
            const bool before = shownBefore_.count({g.mesh.get(), ci}) > 0;
            if (!(before ? widerFrusta : wideFrusta)[ci].Box(g.boundsMin, g.boundsMax)) continue;
            shownNow_.insert({g.mesh.get(), ci});
            seen = true;
            CameraView& cv = cameras[ci];
            DrawItem item;
            // The model and normal matrices keep their identity defaults, since the merged
            // vertices and normals are already in world space.
            item.mesh = g.mesh;
            item.texture = ResolveTexture(g.texture);
            item.color = Color::white();  // the parts' colours are in the vertices
            item.blend = BlendMode::Opaque;
            item.queue = g.queue;
            item.depth = glm::dot(centre - cv.position, cv.forward);
            item.lit = g.lit;
            item.merged = true;
            Place(cv, std::move(item));
        }
        // One patch stands for many renderers, so all its members count as culled.
        if (wanted && !seen) culled_ += (int)g.members.size();
    });

    size_t batches = 0;
    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (!Visible(ps) || !ps->enabled() || ps->particleCount() == 0) continue;
        // Slots are reused between frames. `batches` moves on only when some camera takes the
        // batch, so the next system overwrites one that nobody wanted.
        if (batches == particles.size()) particles.emplace_back();
        auto& batch = particles[batches];
        batch.clear();
        Vector3 sum(0.f);
        for (const Particle& p : ps->particles()) {
            ParticleVertex v;
            v.position = ps->WorldPositionOf(p);
            v.size = ps->SizeOf(p);
            v.color = ps->ColorOf(p);
            sum += v.position;
            batch.push_back(v);
        }
        // The average position gives the whole batch a single sorting depth. Particle batches are
        // filtered by layer only, not by the view volume.
        Vector3 centre = sum / (float)batch.size();
        std::shared_ptr<Material> m = ps->material ? ps->material : ParticleSystem::DefaultMaterial();
        int layer = ps->gameObject()->layer();
        bool used = false;
        for (size_t ci = 0; ci < cameras.size(); ++ci) {
            if (!InMask(masks[ci], layer)) continue;
            used = true;
            CameraView& cv = cameras[ci];
            DrawItem item;
            item.particleBatch = (int)batches;
            item.texture = m->texture.empty() ? ParticleSystem::DefaultSprite() : ResolveTexture(m->texture);
            item.color = m->color;
            // Lifts particles out of the opaque queues, while a queue in the overlay band stays as
            // it is.
            item.queue = std::max(m->renderQueue, Material::kQueueTransparent);
            item.depth = glm::dot(centre - cv.position, cv.forward);
            BlendMode b = BlendOf(*m);
            item.blend = b == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
            item.lit = false;
            item.material = m;
            Place(cv, std::move(item));
        }
        if (used) ++batches;
    }
    // Cuts off slots left from a busier frame, and a last one that was filled but not taken.
    particles.resize(batches);

    for (BlobShadow* b : BlobShadow::all()) {
        if (!b->enabled() || !Visible(b)) continue;
        BlobItem blob;
        if (!b->Evaluate(blob.centre, blob.radius, blob.alpha)) continue;
        int layer = b->gameObject()->layer();
        for (size_t ci = 0; ci < cameras.size(); ++ci)
            if (InMask(masks[ci], layer) && frusta[ci].Sphere(blob.centre, blob.radius)) cameras[ci].blobs.push_back(blob);
    }

    for (auto& cv : cameras) {
        SortOpaque(cv.opaque);
        SortBackToFront(cv.transparent);
        SortBackToFront(cv.overlay);
    }
    ui = UIDrawList::calls();
}

// Walks the lists in the order they are drawn, because a state change depends on the draw before
// it.
RenderStats RenderFrame::Count() const {
    RenderStats s;
    s.culled = culled_;
    // what the GL back end switches between draws: the mesh, its texture, the blending
    const void *mesh = nullptr, *texture = nullptr;
    // No blend mode has the value -1, so a first mesh draw with a texture counts three changes. A
    // following draw that differs only in its texture adds one.
    int blend = -1;
    auto countItem = [&](const DrawItem& it) {
        const void* m = it.particleBatch >= 0 ? nullptr : it.mesh.get();
        s.stateChanges += (m != mesh) + (it.texture.get() != texture) + ((int)it.blend != blend);
        mesh = m;
        texture = it.texture.get();
        blend = (int)it.blend;
        ++s.drawCalls;
        if (it.particleBatch >= 0) {
            int n = (int)particles[it.particleBatch].size();
            ++s.particleDraws;
            s.particles += n;
            s.triangles += 2 * n;
        } else {
            ++s.meshDraws;
            ++s.meshes;
            s.triangles += it.mesh->triangleCount();
        }
    };
    for (const CameraView& cv : cameras) {
        ++s.cameras;
        for (size_t i = 0; i < cv.opaque.size();) {
            const size_t end = InstanceRunEnd(cv.opaque, i);
            // Fifty copies of a 12-triangle mesh count as 1 draw call, 50 meshes and 600
            // triangles.
            if (end - i >= 2) {  // one instanced call, as the GL back end draws it
                const DrawItem& it = cv.opaque[i];
                const int n = (int)(end - i);
                s.stateChanges += (it.mesh.get() != mesh) + (it.texture.get() != texture) + ((int)it.blend != blend);
                mesh = it.mesh.get();
                texture = it.texture.get();
                blend = (int)it.blend;
                ++s.drawCalls;
                ++s.meshDraws;
                s.meshes += n;
                s.triangles += it.mesh->triangleCount() * n;
            } else {
                countItem(cv.opaque[i]);
            }
            i = end;
        }
        // All blobs of one camera count as a single draw call, with two triangles each.
        if (!cv.blobs.empty()) {
            ++s.drawCalls;
            s.blobShadows += (int)cv.blobs.size();
            s.triangles += 2 * (int)cv.blobs.size();
        }
        if (cv.ambientOcclusion) {
            ++s.postPasses;
            ++s.drawCalls;
        }
        for (auto& it : cv.transparent) countItem(it);
    }
    for (const UIDrawCall& c : ui) {
        // Four vertices make a quad; a call with fewer gives 0 and is not counted.
        int quads = (int)c.vertices.size() / 4;
        if (quads == 0) continue;
        ++s.uiDrawCalls;
        ++s.drawCalls;
        s.uiQuads += quads;
        s.triangles += 2 * quads;
    }
    // A second walk over the cameras, since overlay items come after the interface.
    for (const CameraView& cv : cameras)
        for (auto& it : cv.overlay) {
            ++s.overlayDraws;
            countItem(it);
        }
    return s;
}

}  // namespace engine
