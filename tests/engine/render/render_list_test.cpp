// The frame's render list and the null back end's counts: what is drawn, in
// which pass and order, and what it costs in draw calls and triangles.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/Texture.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/null/NullPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Each call makes a new material, so two calls with the same arguments give two objects of the
// same look. Tests that need cubes to share one material pass the same pointer around.
std::shared_ptr<Material> Mat(const char* shader, int queue, Color c = Color::white()) {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->renderQueue = queue;
    m->color = c;
    return m;
}

// A fresh world for each test, holding one tagged camera that looks down at the origin. Tests
// build a scene with Shape or Cube, call Draw, and read either the counts it returns or the sorted
// lists through view.
class RenderListTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The interface's draw list is static, so it is emptied on both sides of a test; calls
        // left in it would be counted by whichever test draws next.
        UIDrawList::Clear();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Ten up and ten back with a 45 degree pitch puts the origin in the middle of the view,
        // about 14.1 units along the line of sight.
        cam->transform()->SetPosition({0, 10, -10});
        cam->transform()->SetEulerAngles({45, 0, 0});
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override {
        UIDrawList::Clear();
        TestWorld::TearDown();
    }

    // With no materials given the renderer keeps the one it starts with, which the counts treat as
    // the same look as a white "Lit" material at queue 2000.
    GameObject* Shape(PrimitiveType type, Vector3 pos, std::vector<std::shared_ptr<Material>> mats = {}) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
        auto* r = go->AddComponent<MeshRenderer>();
        if (!mats.empty()) r->SetSharedMaterials(std::move(mats));
        return go;
    }
    GameObject* Cube(Vector3 pos, std::vector<std::shared_ptr<Material>> mats = {}) {
        return Shape(PrimitiveType::Cube, pos, std::move(mats));
    }

    // The cast is unchecked, so the fixture works only while the test application runs on the null
    // platform.
    NullPlatform& platform() { return *static_cast<NullPlatform*>(app->platform()); }
    // Draws what the scene holds now (without running another frame).
    const RenderStats& Draw() {
        // The result refers to the platform's own stats and is no copy, so a number that is to be
        // compared across draws must be copied out first.
        platform().Render();
        return platform().stats();
    }
    // Describes the last Draw, with cameras in the order they were drawn. Asking for a camera that
    // was not drawn throws from at() and does not read past the end.
    const CameraView& view(size_t i = 0) { return platform().frame().cameras.at(i); }

    // Owned by the main camera's object in the world, so it is good only from SetUp to TearDown.
    Camera* camera = nullptr;
};

}  // namespace

TEST(RenderQueues, BandsAndBlendModes) {
    // Each band's lower border belongs to the band itself, which is why the values come in pairs:
    // 2449 is still opaque and 2450 is not, 2999 and 3000, 29999 and 30000.
    struct {
        int queue;
        RenderBand band;
    } bands[] = {{1000, RenderBand::Opaque},         {2000, RenderBand::Opaque},
                 {2449, RenderBand::Opaque},         {2450, RenderBand::AlphaTest},
                 {2999, RenderBand::AlphaTest},      {3000, RenderBand::Transparent},
                 {29999, RenderBand::Transparent},   {30000, RenderBand::Overlay},
                 {40000, RenderBand::Overlay}};
    for (auto& b : bands) EXPECT_EQ(BandOfQueue(b.queue), b.band) << b.queue;

    // Shader and queue both have a say. "Lit" goes from opaque at 2000 to cutout at 2500 and alpha
    // at 3000 by its queue alone, while "Additive" at that same 3000 is additive because of its
    // shader. Lighting follows the shader: "Lit" stays lit in each of its queues here.
    struct {
        const char* shader;
        int queue;
        BlendMode blend;
        bool lit;
    } blends[] = {{"Lit", 2000, BlendMode::Opaque, true},          {"Unlit", 2000, BlendMode::Opaque, false},
                  {"Transparent", 3000, BlendMode::Alpha, true},   {"Additive", 3000, BlendMode::Additive, false},
                  {"Cutout", 2450, BlendMode::Cutout, true},       {"Lit", 2500, BlendMode::Cutout, true},
                  {"Lit", 3000, BlendMode::Alpha, true},           {"Unlit", 30000, BlendMode::Alpha, false}};
    for (auto& b : blends) {
        auto m = Mat(b.shader, b.queue);
        EXPECT_EQ(BlendOf(*m), b.blend) << b.shader << " " << b.queue;
        EXPECT_EQ(IsLit(*m), b.lit) << b.shader;
    }
}

TEST_F(RenderListTest, NullBackEndCountsWhatDrawingWouldTake) {
    // This cube and the next take the default material and the third names its own, yet their
    // first passes are drawn together: instancing goes by look and not by material pointer.
    Cube({0, 0, 0});
    Cube({2, 0, 0});
    Cube({-2, 0, 0}, {Mat("Lit", 2000), Mat("Transparent", 3000)});  // the second material is a second pass
    Shape(PrimitiveType::Plane, {0, -0.5f, 0});
    GameObject* fx = GameObject::Create("FX");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Emission is changed while the system is stopped, and the steady rate is zero, so the burst
    // of 7 at time 0 is the only source of particles to count.
    ps->Stop(true);
    ps->rateOverTime = 0;
    ps->bursts = {{0.f, 7}};
    ps->Play();
    for (float x : {-1.f, 1.f}) {
        GameObject* g = GameObject::Create("Figure");
        g->transform()->SetPosition({x, 0, 1});
        g->AddComponent<BlobShadow>();
    }
    // The burst needs a running frame to be emitted; Draw only renders what is already there.
    RunFrames(1);

    UIDrawCall quads;
    // A quad takes four vertices, so 12 make three quads and, at two triangles each, six
    // triangles.
    quads.vertices.resize(12);  // three quads
    UIDrawCall empty;
    UIDrawList::calls() = {quads, empty};
    const RenderStats& s = Draw();

    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.meshDraws, 3) << "the three cubes' first passes share a look: one instanced call";
    // Meshes are counted per material pass before instancing: two plain cubes, two passes of the
    // third cube and the plane.
    EXPECT_EQ(s.meshes, 5);
    EXPECT_EQ(s.particleDraws, 1);
    EXPECT_EQ(s.particles, 7);
    EXPECT_EQ(s.blobShadows, 2);
    EXPECT_EQ(s.uiDrawCalls, 1) << "a call without vertices draws nothing";
    EXPECT_EQ(s.uiQuads, 3);
    EXPECT_EQ(s.drawCalls, 3 + 1 + 1 + 1) << "meshes, one particle batch, one blob batch, one interface call";
    // Four cube passes of 12 triangles, the plane's 200, then two triangles for each of 7
    // particles, 2 shadows and 3 interface quads: 48 + 200 + 14 + 4 + 6 = 272.
    EXPECT_EQ(s.triangles, 4 * 12 + 200 + 2 * 7 + 2 * 2 + 2 * 3);
    EXPECT_EQ(RenderFrame::lastStats().drawCalls, s.drawCalls);

    // Occlusion costs one pass over the picture, and that pass counts as a draw call, taking the
    // total from 6 to 7.
    camera->enableAmbientOcclusion = true;
    EXPECT_EQ(Draw().postPasses, 1);
    EXPECT_EQ(platform().stats().drawCalls, 7);
}

TEST_F(RenderListTest, HiddenThingsAreNotDrawn) {
    // The flag separates two ways of not being drawn. Only an object that is otherwise drawable
    // but out of view counts as culled; the others are left out without being counted. The cube at
    // (0, 20, -20) lies on the camera's line of sight extended backwards, about 14.1 units behind
    // it.
    struct Case {
        const char* what;
        std::function<void(GameObject*)> hide;
        bool culled;
    } cases[] = {
        {"disabled renderer", [](GameObject* g) { g->GetComponent<MeshRenderer>()->SetEnabled(false); }, false},
        {"inactive object", [](GameObject* g) { g->SetActive(false); }, false},
        {"inactive parent",
         [](GameObject* g) {
             // Only the cube is destroyed after its case. This parent stays in the world, but with
             // no renderer it adds nothing to the later counts.
             GameObject* p = GameObject::Create("Parent");
             g->transform()->SetParent(p->transform());
             p->SetActive(false);
         },
         false},
        {"destroyed this frame", [](GameObject* g) { Destroy(g); }, false},
        {"layer the camera does not draw", [this](GameObject* g) { g->SetLayer(9); camera->cullingMask = ~(1 << 9); }, false},
        {"outside the view", [](GameObject* g) { g->transform()->SetPosition({40, 0, 0}); }, true},
        {"behind the camera", [](GameObject* g) { g->transform()->SetPosition({0, 20, -20}); }, true},
        {"no mesh", [](GameObject* g) { g->GetComponent<MeshFilter>()->SetSharedMesh(nullptr); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = Cube({0, 0, 0});
        // Shows that the cube is drawn before it is hidden, so the zero further down can only come
        // from the change.
        EXPECT_EQ(Draw().meshDraws, 1);
        c.hide(g);
        const RenderStats& s = Draw();
        EXPECT_EQ(s.meshDraws, 0);
        EXPECT_EQ(s.culled, c.culled ? 1 : 0);
        // The camera serves all the cases, so the layer case's mask must not reach the next one.
        camera->cullingMask = ~0;
        // Destroy takes effect when a frame runs, so after RunFrames the raw pointer may be dead.
        // The Ref gives null for the case that destroyed its cube and the live object for the
        // others, which are then removed so that the next case starts with an empty view.
        Ref<GameObject> keep(g);
        RunFrames(1);
        if (GameObject* alive = keep.get()) World::Get().DestroyImmediate(alive);
    }
}

TEST_F(RenderListTest, RoundShapesSmallOnScreenDrawTheirCoarseVersion) {
    // the default camera: 5 units of half height on the null back end's screen
    const float pixelsPerUnit = (float)camera->pixelHeight() / (2.f * camera->orthographicSize);
    // The switch is pinned between 5.5 and 6.5 pixels of radius for a sphere. Cylinder and capsule
    // are tried well away from the limit, and the small cube shows that size alone does not force
    // a swap.
    struct Case {
        PrimitiveType type;
        float radiusPixels;  // half the shape's longest side, as drawn
        bool coarse;
    } cases[] = {
        {PrimitiveType::Sphere, 2.f, true},    {PrimitiveType::Sphere, 5.5f, true},
        {PrimitiveType::Sphere, 6.5f, false},  {PrimitiveType::Sphere, 40.f, false},
        {PrimitiveType::Cylinder, 3.f, true},  {PrimitiveType::Capsule, 3.f, true},
        {PrimitiveType::Cylinder, 30.f, false}, {PrimitiveType::Cube, 2.f, false},  // nothing coarser to draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Mesh::Primitive(c.type)->name) + " " + std::to_string(c.radiusPixels) + " px");
        GameObject* g = Shape(c.type, {0, 0, 0});
        const Vector3 e = Mesh::Primitive(c.type)->boundsExtents();
        // Solves for the scale that gives the wanted radius on screen. With a half side of 0.5 and
        // 60 pixels to a unit, 2 pixels need a scale of 2 / (0.5 * 60), about 0.067.
        g->transform()->SetLocalScale(Vector3(c.radiusPixels / (std::max({e.x, e.y, e.z}) * pixelsPerUnit)));
        Draw();
        ASSERT_EQ(view().opaque.size(), 1u);
        // Refers into the frame's list, so it has to be used before the next Draw.
        const std::shared_ptr<const Mesh>& drawn = view().opaque[0].mesh;
        const std::shared_ptr<Mesh> fine = Mesh::Primitive(c.type);
        // The meshes are compared by pointer: the coarse version is a mesh of its own that the
        // fine one holds on to, not a reduced copy made while drawing.
        EXPECT_EQ(drawn == fine->coarse, c.coarse);
        if (c.coarse) {
            // Doubling the coarse count avoids the rounding that halving an odd fine count would
            // bring. The equal bounds checked next mean that the swap does not change the shape's
            // extent.
            EXPECT_LE(drawn->triangleCount() * 2, fine->triangleCount()) << "at most half the triangles";
            EXPECT_EQ(drawn->boundsMin, fine->boundsMin);
            EXPECT_EQ(drawn->boundsMax, fine->boundsMax);
        }
        World::Get().DestroyImmediate(g);
    }
}

TEST_F(RenderListTest, PassesAreSortedByQueueThenDistance) {
    auto opaque = Mat("Lit", 2000), later = Mat("Lit", 2100), glass = Mat("Transparent", 3000),
         over = Mat("Unlit", 30000);
    // the camera looks along +Z (and down), so larger Z is further away
    GameObject* far = Cube({0, 0, 4}, {opaque});
    // Depths along the line of sight are about 12.7 here, 17.0 for the far cube and 12.0 for the
    // one at z = -3. The last is nearest of all and must still draw last among the opaque ones,
    // since its queue is 2100.
    GameObject* near = Cube({0, 0, -2}, {opaque});
    GameObject* nearLater = Cube({0, 0, -3}, {later});
    GameObject* glassFar = Cube({1, 0, 3}, {glass});
    GameObject* glassNear = Cube({1, 0, -1}, {glass});
    GameObject* overlay = Cube({-1, 0, 0}, {over});
    GameObject* fx = GameObject::Create("FX");
    fx->transform()->SetPosition({0, 0, 1});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Without speed the particles stay around z = 1, between the glass cubes at z = 3 and z = -1,
    // so their place in the order is known.
    ps->startSpeed = 0.f;
    ps->bursts = {{0.f, 3}};
    RunFrames(1);
    Draw();

    auto& v = view();
    ASSERT_EQ(v.opaque.size(), 3u);
    EXPECT_LT(v.opaque[0].depth, v.opaque[1].depth) << "front to back within a queue";
    // Draw items are told apart by where they stand: column 3 of the model matrix is the
    // translation, and each object here has a position of its own.
    EXPECT_EQ(v.opaque[0].model[3], near->transform()->localToWorldMatrix()[3]);
    EXPECT_EQ(v.opaque[1].model[3], far->transform()->localToWorldMatrix()[3]);
    EXPECT_EQ(v.opaque[2].model[3], nearLater->transform()->localToWorldMatrix()[3]) << "a later queue draws later";

    ASSERT_EQ(v.transparent.size(), 3u);
    EXPECT_EQ(v.transparent[0].model[3], glassFar->transform()->localToWorldMatrix()[3]) << "back to front";
    // A batch index of zero or more marks an item as particles; the whole system is one item with
    // one depth, not one for each particle.
    EXPECT_GE(v.transparent[1].particleBatch, 0) << "particles sort among transparent meshes";
    EXPECT_EQ(v.transparent[2].model[3], glassNear->transform()->localToWorldMatrix()[3]);
    EXPECT_EQ(v.transparent[2].blend, BlendMode::Alpha);

    ASSERT_EQ(v.overlay.size(), 1u);
    EXPECT_EQ(v.overlay[0].model[3], overlay->transform()->localToWorldMatrix()[3]);
    EXPECT_EQ(platform().stats().overlayDraws, 1);
}

TEST_F(RenderListTest, EveryCameraDrawsInDepthOrder) {
    Cube({0, 0, 0});
    GameObject* second = GameObject::Create("Second");
    // Same place and angle as the main camera, so both see the cube and it is counted once for
    // each of them.
    second->transform()->SetPosition({0, 10, -10});
    second->transform()->SetEulerAngles({45, 0, 0});
    auto* c2 = second->AddComponent<Camera>();
    c2->depth = -1.f;
    // The clear flags serve as a label here: they tell which of the two cameras ended up first in
    // the frame.
    c2->clearFlags = CameraClearFlags::Depth;
    const RenderStats& s = Draw();
    EXPECT_EQ(s.cameras, 2);
    EXPECT_EQ(s.meshDraws, 2);
    EXPECT_EQ(view(0).clearFlags, CameraClearFlags::Depth) << "the lower depth draws first";
    c2->SetEnabled(false);
    EXPECT_EQ(Draw().cameras, 1);
    camera->SetEnabled(false);
    // With no camera enabled nothing is drawn at all, though the cube is still in the scene.
    EXPECT_EQ(Draw().drawCalls, 0);
}

TEST_F(RenderListTest, TheMainLightOrADefaultLightsTheFrame) {
    Draw();
    // Copied and not referred to, so that the values belong to the draw without a light.
    LightInfo fallback = platform().frame().light;
    EXPECT_NEAR(glm::length(fallback.direction), 1.f, 1e-5f);
    EXPECT_LT(fallback.direction.y, -0.5f) << "the default light comes from above";

    GameObject* sun = GameObject::Create("Sun");
    // A light shines along its forward axis. Turning +Z by 90 degrees about X points it along -Y,
    // hence the direction of -1 expected below.
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    auto* l = sun->AddComponent<Light>();
    l->intensity = 0.7f;
    l->color = Color(1, 0.5f, 0.25f);
    l->ambientColor = Color(0.1f, 0.2f, 0.3f);
    Draw();
    const LightInfo& li = platform().frame().light;
    EXPECT_NEAR(li.direction.y, -1.f, 1e-5f);
    EXPECT_FLOAT_EQ(li.intensity, 0.7f);
    EXPECT_EQ(li.color, Color(1, 0.5f, 0.25f));
    EXPECT_EQ(li.ambient, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(Light::main(), l);
    l->SetEnabled(false);
    // A disabled light no longer counts as the main one, and null is what stands for having none.
    EXPECT_EQ(Light::main(), nullptr);
}

TEST_F(RenderListTest, BlobShadowsLieOnTheFloorAndFadeWithHeight) {
    GameObject* g = GameObject::Create("Figure");
    auto* blob = g->AddComponent<BlobShadow>();
    blob->radius = 0.5f;
    blob->opacity = 0.6f;
    blob->fadeHeight = 2.f;
    // Height fades the shadow in a straight line: at 1 of 2 units the opacity is 0.6 * (1 - 1/2) =
    // 0.3, while the radius has grown from 0.5 to 0.575. At the full fade height nothing is shown.
    // In the last row the largest scale sets the size: 0.5 * 3 = 1.5.
    struct {
        Vector3 position, scale;
        bool shows;
        float alpha, radius;
    } cases[] = {
        {{1, 0, 2}, {1, 1, 1}, true, 0.6f, 0.5f},
        {{1, 1, 2}, {1, 1, 1}, true, 0.3f, 0.575f},
        {{1, 2, 2}, {1, 1, 1}, false, 0, 0},
        {{1, 0, 2}, {2, 1, 3}, true, 0.6f, 1.5f},
    };
    for (auto& c : cases) {
        g->transform()->SetPosition(c.position);
        g->transform()->SetLocalScale(c.scale);
        Vector3 centre;
        // Left without values, so they may be read only after Evaluate has returned true; the
        // hidden case skips the checks below for that reason.
        float r, a;
        ASSERT_EQ(blob->Evaluate(centre, r, a), c.shows) << c.position.y;
        if (!c.shows) continue;
        // The centre keeps the figure's x and z but lies at y = 0, even when the figure stands at
        // height 1.
        EXPECT_EQ(centre, Vector3(1, 0, 2));
        EXPECT_NEAR(a, c.alpha, 1e-5f);
        EXPECT_NEAR(r, c.radius, 1e-5f);
    }
    g->transform()->SetPosition({0, 0, 0});
    g->transform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(Draw().blobShadows, 1);
    blob->SetEnabled(false);
    EXPECT_EQ(Draw().blobShadows, 0);
}

TEST_F(RenderListTest, RenderersReadMaterialsFromTemplates) {
    // Each child writes its material another way: asset paths mixed with a bare colour, a colour
    // alone, an inline object, a colour over a path, and a path that leads nowhere.
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "Root", "children": [
        {"name": "Paths", "components": [{"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "materials": ["Render/Mat/Glass", [1, 0, 0]], "castShadows": false}]},
        {"name": "Colour", "components": [{"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "color": [0, 1, 0, 0.5]}]},
        {"name": "Inline", "components": [{"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "material": {"shader": "Additive", "color": [0, 0, 1, 1]}}]},
        {"name": "Tinted", "components": [{"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "materials": ["Render/Mat/Wall"], "color": [0.5, 0.5, 0.5]}]},
        {"name": "Missing", "components": [{"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "materials": ["Render/Mat/NoSuchMaterial"]}]}
    ]})"),
                             "Render/Materials");
    // Two instances are needed to tell what the template shares between them from what belongs to
    // one renderer.
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(t);
    auto r = [](GameObject* root, const char* n) {
        return root->transform()->Find(n)->gameObject()->GetComponent<MeshRenderer>();
    };
    auto* paths = r(a, "Paths");
    ASSERT_EQ(paths->sharedMaterials().size(), 2u);
    EXPECT_EQ(paths->sharedMaterials()[0]->shader, "Transparent");
    EXPECT_EQ(paths->sharedMaterials()[0]->renderQueue, 3000);
    // A colour of three numbers gets an alpha of 1.
    EXPECT_EQ(paths->sharedMaterials()[1]->color, Color(1, 0, 0, 1));
    EXPECT_FALSE(paths->castShadows);
    EXPECT_EQ(r(a, "Colour")->sharedMaterial()->color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(r(a, "Inline")->sharedMaterial()->shader, "Additive");
    // The template names only the shader, so the queue of 3000 follows from "Additive".
    EXPECT_EQ(r(a, "Inline")->sharedMaterial()->renderQueue, 3000);
    // inline materials are shared by the template's instances, like an asset
    EXPECT_EQ(r(a, "Inline")->sharedMaterial(), r(b, "Inline")->sharedMaterial());
    // "color" over a material path tints a private copy; the asset keeps its colour
    EXPECT_EQ(r(a, "Tinted")->sharedMaterial()->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_NE(Resources::Load<Material>("Render/Mat/Wall")->color, Color(0.5f, 0.5f, 0.5f, 1));
    // A path that cannot be loaded gives a magenta material, so the object is still drawn and easy
    // to spot.
    EXPECT_EQ(r(a, "Missing")->sharedMaterial()->color, Color(1, 0, 1, 1));
    int lines = 0;
    // Each line that names the path adds one. Both instances ask for the same path, so logging on
    // each use would make this 2.
    for (auto& l : logLines()) lines += l.find("Render/Mat/NoSuchMaterial") != std::string::npos;
    EXPECT_EQ(lines, 1) << "a missing material is logged once";

    // material() gives a private copy; sharedMaterial() is the asset
    auto* colour = r(a, "Colour");
    auto shared = colour->sharedMaterial();
    // The first call makes the copy and the renderer keeps it: a second call gives the same
    // object, and neither the shared material nor the other instance sees the new colour.
    auto own = colour->material();
    EXPECT_NE(own, shared);
    own->color = Color(1, 1, 0);
    EXPECT_EQ(shared->color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(colour->material(), own);
    EXPECT_EQ(r(b, "Colour")->sharedMaterial(), shared);

    // Each instance draws six: two passes for "Paths" and one for each of the other four children,
    // "Missing" included.
    EXPECT_EQ(Draw().meshes, 2 * 6);
}

TEST_F(RenderListTest, MissingTexturesDrawThePlaceholder) {
    auto m = Mat("Lit", 2000);
    m->texture = "Render/NoSuchTexture";
    Cube({0, 0, 0}, {m});
    Draw();
    ASSERT_EQ(view().opaque.size(), 1u);
    EXPECT_TRUE(view().opaque[0].texture->isPlaceholder);
    // A material that names no texture still has one to draw with, and it is not the placeholder.
    // Only a name that fails to load gets that, so one of the two cubes counts.
    auto plain = Mat("Lit", 2000);
    Cube({1, 0, 0}, {plain});
    Draw();
    int placeholders = 0;
    for (auto& it : view().opaque) placeholders += it.texture->isPlaceholder;
    EXPECT_EQ(placeholders, 1);
}

// ---- still parts merged ------------------------------------------------------

namespace {

// Draws the same scene repeatedly and looks at the item lists, because merging shows there: parts
// that joined a batch become one item. The helpers read only the first camera's lists and leave
// out its overlay.
class StaticBatchTest : public RenderListTest {
protected:
    // Frames of drawing enough for still parts that never moved to join their batch.
    void Settle(int moves = 0) {
        // The wait doubles with each move a part has made, and the loop draws once more than that:
        // after two moves, 4 * kStillFrames + 1 draws. Stillness is counted in draws, so no frames
        // need to run.
        for (int i = 0; i <= (StaticBatcher::kStillFrames << moves); ++i) Draw();
    }
    // Meshes the frame draws, a merged one counting once (what the draws would be without instancing).
    int Items() {
        // Draws first, so the count is always of the scene as it is now, but each call also adds
        // one draw to the time parts have stood still.
        Draw();
        return (int)(view().opaque.size() + view().transparent.size());
    }
    // Reads the last draw without making a new one, so the caller must have drawn since the scene
    // changed.
    int Triangles() {
        int n = 0;
        for (const DrawItem& it : view().opaque) n += it.mesh->triangleCount();
        // Particle batches sit in this list too and may have no mesh.
        for (const DrawItem& it : view().transparent) n += it.mesh ? it.mesh->triangleCount() : 0;
        return n;
    }
    // The opaque draw whose model places a part at `p`, if it draws on its own.
    bool DrawnAlone(Vector3 p) {
        // Merged meshes are passed over by name: their model is the identity, so their translation
        // is the origin and could be taken for a part standing there.
        for (const DrawItem& it : view().opaque)
            if (it.mesh->name != "static batch" && glm::length(Vector3(it.model[3]) - p) < 1e-5f) return true;
        return false;
    }
};

}  // namespace

TEST_F(StaticBatchTest, StillPartsOfOneLookDrawAsOneMeshWithTheirColours) {
    auto red = Mat("Lit", 2000, Color(1, 0, 0)), blue = Mat("Lit", 2000, Color(0, 0, 1));
    auto textured = Mat("Lit", 2000);
    textured->texture = "Render/Tex/Checker";
    // The cubes stand at x = 1 to 6 in alternating colours, so a mesh that joins them has to keep
    // two tints apart.
    for (int i = 0; i < 6; ++i) Cube({1.f + i, 0, 1}, {i % 2 ? red : blue});
    Cube({1, 0, 3}, {textured});
    Cube({2, 0, 3}, {Mat("Transparent", 3000, Color(1, 1, 1, 0.5f))});
    Cube({3, 0, 3}, {red, Mat("Transparent", 3000)});  // a second pass keeps it on its own
    Cube({4, 0, 3}, {Mat("Cutout", 2450)});
    EXPECT_EQ(Items(), 6 + 1 + 1 + 2 + 1) << "nothing merges before it has stood still";
    // Taken as a number before the batches form: 11 passes of 12 triangles, 132 in all.
    const int triangles = Draw().triangles;

    Settle();
    EXPECT_EQ(Items(), 1 + 1 + 1 + 2 + 1) << "six cubes of two colours, one mesh; the textured one its own";
    const RenderStats& s = Draw();
    EXPECT_EQ(s.triangles, triangles) << "merging draws every triangle once";
    // The six plain cubes and the textured one. The see-through, two-pass and cutout cubes are not
    // batched.
    EXPECT_EQ(platform().frame().staticBatches().batchedCount(), 7u);
    const DrawItem* merged = nullptr;
    for (const DrawItem& it : view().opaque)
        if (it.mesh->triangleCount() == 6 * 12) merged = &it;
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->model, Matrix4x4(1.f)) << "merged vertices are in world space";
    // The tints have moved into the vertices, one colour for each, so the item's own colour must
    // be neutral or it would tint them a second time.
    EXPECT_EQ(merged->color, Color::white());
    ASSERT_EQ(merged->mesh->colors.size(), merged->mesh->vertices.size());
    std::set<std::tuple<float, float, float>> colours;
    for (const Color& c : merged->mesh->colors) colours.insert({c.r, c.g, c.b});
    EXPECT_EQ(colours, (std::set<std::tuple<float, float, float>>{{1, 0, 0}, {0, 0, 1}}));
    // The first cube stands at x = 1 and the last at x = 6, each reaching half a unit to either
    // side.
    EXPECT_FLOAT_EQ(merged->mesh->boundsMin.x, 0.5f);
    EXPECT_FLOAT_EQ(merged->mesh->boundsMax.x, 6.5f);
}

TEST_F(StaticBatchTest, APartThatChangesDrawsOnItsOwnAtOnce) {
    // Three cubes start as one mesh, 36 triangles. A change to one gives two draws, the changed
    // cube and the other two still merged; a change that reaches all three gives three. When a
    // cube goes away, one mesh of 24 triangles is left.
    struct Case {
        const char* what;
        std::function<void(GameObject*, std::shared_ptr<Material>&)> change;
        int draws, triangles;
        bool alone;  // the changed cube is drawn by itself where it now is
    } cases[] = {
        {"moved", [](GameObject* g, auto&) { g->transform()->SetPosition({3, 0, 2}); }, 2, 36, true},
        {"its parent moved",
         [](GameObject* g, auto&) {
             // Only the parent is touched, but the world position of all three children changes,
             // so the whole batch breaks up.
             g->transform()->parent()->SetPosition({0, 0, 1});
         },
         3, 36, true},
        {"another material", [](GameObject* g, auto&) { g->GetComponent<MeshRenderer>()->SetSharedMaterial(Mat("Lit", 2000)); },
         2, 36, true},
        {"tinted", [](GameObject* g, auto&) { g->GetComponent<MeshRenderer>()->material()->color = Color(0, 1, 0); }, 2, 36,
         true},
        {"the shared material recoloured", [](GameObject*, auto& shared) { shared->color = Color(0, 1, 0); }, 3, 36,
         true},
        {"the shared material made see-through",
         [](GameObject*, auto& shared) {
             // All three leave the opaque list, hence no opaque draws, yet their 36 triangles are
             // still found among the transparent ones.
             shared->shader = "Transparent";
             shared->renderQueue = 3000;
         },
         0, 36, false},
        {"its mesh edited",
         [](GameObject* g, auto&) {
             // mesh() gives this cube a mesh of its own, which is why the other two stay merged.
             // The vertex is written straight into the array, so MarkChanged has to announce the
             // edit.
             auto m = g->GetComponent<MeshFilter>()->mesh();
             m->vertices[0].y += 0.1f;
             m->MarkChanged();
         },
         2, 36, true},
        {"another layer", [](GameObject* g, auto&) { g->SetLayer(3); }, 2, 36, true},
        {"disabled", [](GameObject* g, auto&) { g->GetComponent<MeshRenderer>()->SetEnabled(false); }, 1, 24, false},
        {"hidden", [](GameObject* g, auto&) { g->SetActive(false); }, 1, 24, false},
        {"destroyed", [this](GameObject* g, auto&) {
             // The frame carries out the destruction, and the pointer must not be used after it.
             // The case's false flag for standing alone keeps the check below from reading its
             // position.
             Destroy(g);
             RunFrames(1);
         },
         1, 24, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, since two of the changes edit the shared material itself.
        auto shared = Mat("Lit", 2000, Color(0.5f, 0.5f, 0.5f));
        GameObject* parent = GameObject::Create("Parent");
        GameObject* first = Cube({1, 0, 1}, {shared});
        first->transform()->SetParent(parent->transform());
        Cube({2, 0, 1}, {shared})->transform()->SetParent(parent->transform());
        GameObject* g = Cube({3, 0, 1}, {shared});
        g->transform()->SetParent(parent->transform());
        Settle();
        ASSERT_EQ(Items(), 1);
        // A single draw follows the change with no settling, so the numbers show that a stale
        // merged mesh is not drawn even once.
        c.change(g, shared);
        Draw();
        EXPECT_EQ((int)view().opaque.size(), c.draws);
        EXPECT_EQ(Triangles(), c.triangles);
        if (c.alone) {
            EXPECT_TRUE(DrawnAlone(g->transform()->position()));
        }
        Ref<GameObject> keep(parent);
        // Takes the children along. The frame carries it out, and the draw after it renders the
        // emptied scene before the next case builds its own.
        if (GameObject* alive = keep.get()) Destroy(alive);
        RunFrames(1);
        Draw();
    }
}

TEST_F(StaticBatchTest, MergedPartsOffScreenAreCulledAndComeBackWhenTheCameraPans) {
    auto grey = Mat("Lit", 2000, Color(0.5f, 0.5f, 0.5f));
    for (int i = 0; i < 4; ++i) Cube({1.f + i, 0, 1}, {grey});
    // Same material as the first four but some 36 units away. One mesh for both groups would draw
    // all 84 triangles wherever the camera looked; separate patches let each be culled by itself.
    for (int i = 0; i < 3; ++i) Cube({40.f + i, 0, 1}, {grey});  // another patch of floor, out of view
    Settle();
    const RenderStats& s = Draw();
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(s.triangles, 4 * 12);
    EXPECT_EQ(s.culled, 3) << "the parts of the merged patch out of view count as culled";

    // The merged patch is there on the first draw after the pan, without waiting again, and the
    // counts swap: three parts drawn, four culled.
    camera->transform()->SetPosition({41, 10, -10});
    const RenderStats& panned = Draw();
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(panned.triangles, 3 * 12);
    EXPECT_EQ(panned.culled, 4);
}

// A merged patch just off screen is kept while it lies within the still
// margin (the GL back end's picture reaches that far); one that came in
// leaves only past twice the margin, so a view sliding to and fro at the
// edge does not make it come and go.
TEST_F(StaticBatchTest, MergedPatchesComeInAtTheMarginAndLeaveAtTwiceIt) {
    auto grey = Mat("Lit", 2000, Color(0.5f, 0.5f, 0.5f));
    Cube({0, 0, 0}, {grey});
    Settle();
    const float unitsPerPixel = 2.f * camera->orthographicSize / (float)camera->pixelHeight();
    // Half the view's width in units. On a screen of 800 by 600, for example, this is 5 * 800 /
    // 600, about 6.67, with a pixel worth 1/60 of a unit.
    const float edge = camera->orthographicSize * (float)camera->pixelWidth() / (float)camera->pixelHeight();
    // the camera looks along +Z, pitched: sideways the cube's box is 1 unit wide
    auto drawnAt = [&](float pixelsPastEdge) {
        const float x = edge + 0.5f + pixelsPastEdge * unitsPerPixel;  // the cube's near side that far past the right edge
        // The camera moves and the cube does not, because a moved cube would leave its batch.
        // Shifting the camera by -x puts the cube x units to the right of the view's centre.
        camera->transform()->SetPosition({-x, 10, -10});
        return Items() == 1;
    };
    // The order matters, as each result depends on the step before: the same distance, margin plus
    // 10 pixels, is drawn in the second step, coming from inside, and not in the fourth, coming
    // from beyond twice the margin.
    struct Step {
        float pixelsPastEdge;
        bool drawn;
    } steps[] = {
        {10.f, true},                                        // within the margin
        {RenderFrame::kStillMarginPixels + 10.f, true},      // came in before: kept up to twice the margin
        {2.f * RenderFrame::kStillMarginPixels + 10.f, false},  // beyond twice: gone
        {RenderFrame::kStillMarginPixels + 10.f, false},     // and it comes back only within the margin
        {RenderFrame::kStillMarginPixels - 10.f, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.pixelsPastEdge);
        EXPECT_EQ(drawnAt(st.pixelsPastEdge), st.drawn);
    }
}

TEST_F(StaticBatchTest, APartThatKeepsMovingStaysOnItsOwn) {
    auto grey = Mat("Lit", 2000, Color(0.5f, 0.5f, 0.5f));
    Cube({1, 0, 1}, {grey});
    GameObject* fidget = Cube({2, 0, 1}, {grey});
    for (int move = 0; move < StaticBatcher::kMaxMoves; ++move) {
        // Passing the number of moves so far lengthens the wait to match: kStillFrames for the
        // first round, twice that after one move, and so on.
        Settle(move);
        ASSERT_EQ(Items(), 1) << "joined again after standing still longer: move " << move;
        // A different z each time, 1.5, then 2.5, so that every round is a real move. The next
        // draw must already show it by itself beside the other cube.
        fidget->transform()->SetPosition({2, 0, 1.5f + move});
        EXPECT_EQ(Items(), 2);
    }
    // Waits as long as one more doubling would take, so staying apart is due to the limit on moves
    // and not to too short a wait.
    Settle(StaticBatcher::kMaxMoves);
    EXPECT_EQ(Items(), 2) << "it moved too often to be merged again";
    EXPECT_TRUE(DrawnAlone(fidget->transform()->position()));
}

TEST_F(RenderListTest, ASecondOpaqueMaterialDrawsAfterTheFirstWhateverItsLook) {
    // plain white and the placeholder picture: two looks, so the grouping for
    // instancing would order them one way round for one cube and the other
    // way for the other, were it not for the pass order
    auto plain = Mat("Lit", 2000), pictured = Mat("Lit", 2000);
    pictured->texture = "Render/NoSuchFloorTexture";
    // The two cubes use the same two materials in opposite order, so no fixed order of looks could
    // satisfy both.
    GameObject* a = Cube({-1, 0, 0}, {plain, pictured});
    GameObject* b = Cube({1, 0, 0}, {pictured, plain});
    Draw();
    for (GameObject* g : {a, b}) {
        const Vector3 at = g->transform()->position();
        // Stays at -1 if a pass is not found, so a pass that was never drawn fails the assertions
        // and does not pass as coming first.
        int first = -1, second = -1;
        const auto& items = view().opaque;
        for (size_t i = 0; i < items.size(); ++i) {
            // Both cubes are in the same list, so the items of the other one are skipped by
            // position.
            if (glm::length(Vector3(items[i].model[3]) - at) > 1e-5f) continue;
            (items[i].pass == 0 ? first : second) = (int)i;
        }
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        EXPECT_LT(first, second) << "the floor's finish draws over its bare concrete, at " << at.x;
    }
}

// ---- the quality switch ------------------------------------------------------

TEST(RenderQualityTest, SoftwareRasterisersGetTheFastDefaultUntilThePlayerChooses) {
    // One of the hardware names mentions LLVM as well, so that word alone must not count as a sign
    // of software drawing.
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", true},  // no renderer named: take the cheap path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        // The quality state is static and a choice outlives SetRenderer, so without this the
        // choice made in one case would hide the next one's default.
        RenderQuality::Reset();
        EXPECT_EQ(RenderQuality::IsSoftwareRenderer(c.renderer), c.software);
        RenderQuality::SetRenderer(c.renderer);
        EXPECT_EQ(RenderQuality::high(), !c.software) << "the default follows the renderer";
        // Always the opposite of the default just checked: high for software, low for hardware. A
        // choice that was ignored would therefore show.
        RenderQuality::SetHigh(c.software);
        EXPECT_EQ(RenderQuality::high(), c.software) << "the player's choice wins";
        RenderQuality::SetRenderer(c.renderer);
        EXPECT_EQ(RenderQuality::high(), c.software) << "and stays when the back end opens again";
    }
    // Leaves no renderer or choice behind for the tests that run after this one.
    RenderQuality::Reset();
}

TEST_F(RenderListTest, TheQualitySwitchTurnsTheCamerasOcclusionProfileOnAndOff) {
    Cube({0, 0, 0});
    RenderQuality::Reset();
    RenderQuality::SetRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
    // This flag asks for occlusion only while quality is high; enableAmbientOcclusion, used
    // further down, asks for it whatever the quality.
    camera->qualityAmbientOcclusion = true;
    EXPECT_EQ(Draw().postPasses, 0) << "the fast default of a software rasteriser";
    RenderQuality::SetHigh(true);
    EXPECT_EQ(Draw().postPasses, 1);
    RenderQuality::SetHigh(false);
    EXPECT_EQ(Draw().postPasses, 0);
    // Quality is still low here and the first flag is off, so the pass counted next can only come
    // from the unconditional one.
    camera->qualityAmbientOcclusion = false;
    camera->enableAmbientOcclusion = true;
    EXPECT_EQ(Draw().postPasses, 1) << "a camera that always wants it keeps it";
    RenderQuality::Reset();
}
