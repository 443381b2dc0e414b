// The renderer's frame: what every camera draws, gathered from the scene once
// per frame and shared by both back ends. The GL back end draws it; the null
// back end only counts it, so headless tests and benchmarks see the same work.
//
// Order of one frame: each camera (by depth) clears, draws its opaque and
// alpha-tested items (merged still parts front to back, then the rest by mesh
// and look, front to back within each, for instancing), then the blob shadows, then (optionally)
// the ambient-occlusion pass, then transparent items and particles back to
// front. Then the interface (UIDrawList), then every camera's items of queue
// 30000+ (over the interface, depth cleared first).
#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Material;
class Mesh;
class Texture;

// Bands of render queues: opaque < 2450 <= alpha test < 3000 <= transparent < 30000 <= overlay.
enum class RenderBand { Opaque, AlphaTest, Transparent, Overlay };
RenderBand BandOfQueue(int queue);

// How a material's colour meets the picture. By shader name: "Transparent"
// (alpha blend), "Additive" (adds colour times alpha), "Cutout" or a queue
// in the alpha-test band (discards below "_Cutoff", default 0.5), anything
// else opaque. "Unlit" and "Additive" ignore the light. A blending material
// left at queue 2000 is drawn in queue 3000, as a loaded one would be.
enum class BlendMode { Opaque, Cutout, Alpha, Additive };
BlendMode BlendOf(const Material& m);
bool IsLit(const Material& m);

struct ParticleVertex {
    Vector3 position;  // world space
    float size;
    Color color;
};

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;  // null for a particle batch
    std::shared_ptr<const Material> material;
    std::shared_ptr<Texture> texture;  // resolved: white when the material has none
    Matrix4x4 model{1.f};
    glm::mat3 normalMatrix{1.f};
    Color color;                       // material colour
    float cutoff = 0.5f;
    int queue = 2000;
    float depth = 0.f;                 // view-space distance of the centre, for sorting
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    int particleBatch = -1;            // index into RenderFrame::particles
    bool merged = false;               // a StaticBatcher mesh (world space, colours in its vertices)
    int pass = 0;                      // which of the renderer's materials: later passes draw over earlier ones
};

// Opaque items one instanced draw takes together: the same mesh, texture,
// blending, cut-off and lighting (placements and colours may differ). The
// opaque list is sorted so that such items stand side by side; merged
// meshes and particles are never instanced.
bool SameDraw(const DrawItem& a, const DrawItem& b);
// One past the last item of the run that starts at `first` and draws as one.
size_t InstanceRunEnd(const std::vector<DrawItem>& items, size_t first);

struct BlobItem {
    Vector3 centre;
    float radius;
    float alpha;
};

struct CameraView {
    Matrix4x4 view{1.f}, projection{1.f}, viewProjection{1.f};
    Vector3 position{0.f}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor;
    bool orthographic = true;
    float orthographicSize = 5.f, nearPlane = 0.3f, farPlane = 1000.f, fieldOfView = 60.f;
    bool ambientOcclusion = false;
    float aoRadius = 0.6f, aoIntensity = 0.8f;
    std::vector<DrawItem> opaque;       // opaque and alpha test (order: see the top of this file)
    std::vector<DrawItem> transparent;  // back to front
    std::vector<DrawItem> overlay;      // queue 30000+, after the interface
    std::vector<BlobItem> blobs;
};

struct LightInfo {
    Vector3 direction{0.3f, -0.85f, 0.45f};  // where the light travels, unit length
    Color color = Color::white();
    float intensity = 1.f;
    Color ambient{0.45f, 0.45f, 0.5f, 1.f};
};

// What a frame cost to draw; the null back end fills it from the list, the GL
// one from the calls it made.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;       // every draw: meshes, particle batches, blobs, passes, interface
    int triangles = 0;       // scene geometry, blobs, particles and interface quads
    int meshDraws = 0;       // mesh draw calls, an instanced one counting once
    int meshes = 0;          // meshes drawn, each copy of an instanced call counting
    int particleDraws = 0;
    int particles = 0;
    int blobShadows = 0;
    int uiDrawCalls = 0;
    int uiQuads = 0;
    int overlayDraws = 0;
    int postPasses = 0;      // ambient occlusion passes
    int stateChanges = 0;    // switches of program, vertex array, texture or blending between draws
    int culled = 0;          // renderers outside every camera's view
    // Cameras whose merged still parts came from the picture kept since the
    // last frame that drew them (GL back end; their triangles are not counted
    // above), and cameras that drew them into that picture anew.
    int stillLayerReused = 0;
    int stillLayerDrawn = 0;
};

class RenderFrame {
public:
    // Merged still parts are kept while they lie within this many pixels
    // beyond the screen's edges, so that the picture the GL back end keeps of
    // them (wider than the screen by as much) holds them while the view slides.
    static constexpr int kStillMarginPixels = 128;
    // A centred projection widened to show `margin` more pixels on every side
    // of a w x h picture, each at the same place it had, `margin` further in.
    static Matrix4x4 WidenedProjection(Matrix4x4 projection, int w, int h, int margin) {
        projection[0][0] *= (float)w / (float)std::max(w + 2 * margin, 1);
        projection[1][1] *= (float)h / (float)std::max(h + 2 * margin, 1);
        return projection;
    }

    int width = 1, height = 1;
    std::vector<CameraView> cameras;   // by camera depth
    LightInfo light;
    std::vector<std::vector<ParticleVertex>> particles;
    std::vector<UIDrawCall> ui;        // a copy of this frame's interface calls

    // Gathers the scene: cameras, renderers, particles, blob shadows, light, interface.
    void Build();
    // The draw calls and triangles drawing this frame takes (what the null back end reports).
    RenderStats Count() const;
    // Renderers that no camera saw this frame.
    int culled() const { return culled_; }
    // The merged meshes of what stands still (see StaticBatcher).
    const StaticBatcher& staticBatches() const { return batcher_; }

    // The last frame a back end drew (for overlays and tests).
    static const RenderStats& lastStats() { return lastStats_; }
    static void SetLastStats(const RenderStats& s) { lastStats_ = s; }

private:
    std::shared_ptr<Texture> ResolveTexture(const std::string& path);
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    StaticBatcher batcher_;
    // merged patches each camera drew (mesh, camera index), last frame and this one
    std::set<std::pair<const Mesh*, size_t>> shownBefore_, shownNow_;
    int culled_ = 0;
    static inline RenderStats lastStats_{};
};

}  // namespace engine
