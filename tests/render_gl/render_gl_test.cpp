// The GL back end drawing real pixels: shading, placement against the camera
// maths, the interface and its clipping, the overlay queue, placeholders,
// GPU copies that follow edits, shadows, ambient occlusion and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include "engine/core/Profiler.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "tests/render_gl/GLTestWorld.h"

using namespace engine;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::RGB;
using testing_support::ToString;
using testing_support::UIQuad;

namespace {

// Builds small scenes in code, draws them through the GL back end and checks colours in the
// picture read back. Where to look comes from the camera's own WorldToScreenPoint, so the drawn
// picture and the camera maths are held against each other. A test sets up a camera and shapes,
// adds interface quads if it needs them, runs frames and then captures; an edit to the scene needs
// another frame or capture to show. Counts in gl->stats() tell how something was drawn where
// pixels alone cannot, such as instancing, merging or the kept still layer.
const Color kClear(0.1f, 0.2f, 0.3f, 1.f);
// kClear in bytes: 0.1 * 255 = 25.5, 0.2 * 255 = 51 and 0.3 * 255 = 76.5, with the halves taken
// upwards. Comparisons allow a step or two for rounding.
const RGB kClearRGB{26, 51, 77};

// Makes a new material on each call, so two calls with the same arguments give equal looks but
// separate objects. The queue stays at 2000 unless it is passed, even for a see-through shader.
std::shared_ptr<Material> Mat(Color c, const char* shader = "Lit", int queue = 2000) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->shader = shader;
    m->renderQueue = queue;
    return m;
}

class RenderGL : public testing_support::GLTestWorld {
public:
    // A lit cube lands where WorldToScreenPoint says, each face shaded by the light.
    void LitCube();

protected:
    // Pitched 45 degrees, turned 45 degrees, 20 units from the origin it looks at.
    Camera* IsoCamera(float size = 2.5f) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // The view direction for these angles is (0.5, -0.7071, 0.5). Twenty times that is (10,
        // -14.142, 10), which leads from here to the origin, so the origin lands in the middle of
        // the picture.
        go->transform()->SetPosition({-10.f, 14.142136f, -10.f});
        go->transform()->SetEulerAngles({45.f, 45.f, 0.f});
        Camera* c = go->AddComponent<Camera>();
        // Half the height of the view in world units: at 2.5, the 300 rows cover 5 units, so one
        // unit is 60 pixels.
        c->orthographicSize = size;
        c->backgroundColor = kClear;
        c->farClipPlane = 60.f;
        return c;
    }
    GameObject* Shape(PrimitiveType type, Vector3 pos, std::shared_ptr<Material> m, Vector3 scale = Vector3(1.f)) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
        return go;
    }
};

}  // namespace

TEST_F(RenderGL, LitCubeShowsWhereTheCameraMathsSaysWithFacesShadedByTheLight) { LitCube(); }

class RenderGLES : public RenderGL {
protected:
    // Starts from the parent's settings so that only the kind of context differs; the window size,
    // and with it the pixel positions in LitCube, stays the same.
    GLPlatformSettings Settings() const override {
        auto s = RenderGL::Settings();
        s.forceES = true;
        return s;
    }
};

TEST_F(RenderGLES, TheSameShadersRunInAnES3Context) {
    // Without this, a desktop context opened in place of ES would pass the cube checks and prove
    // nothing about ES.
    ASSERT_TRUE(gl->isES()) << gl->glVersion();
    LitCube();
}

// The lit cube in whichever context the fixture opened.
void RenderGL::LitCube() {
    Camera* cam = IsoCamera();
    Shape(PrimitiveType::Cube, {0, 0, 0}, Mat(Color(0.6f, 0.6f, 0.6f)));
    RunFrames(1);
    auto img = Capture();
    // The screen points below are worked out for this size, so there is no use going on with
    // another. The assertion leaves LitCube only, not its caller.
    ASSERT_EQ(img.width, kWidth);
    EXPECT_TRUE(Near(PixelAt(img, 5, 5), kClearRGB, 2)) << "the corner shows the clear colour";
    EXPECT_FALSE(Near(PixelAt(img, cam->WorldToScreenPoint({0, 0, 0})), kClearRGB, 10));

    // Lambert with the default light: each face's red channel is 0.6 * (ambient + n.-L).
    LightInfo light;
    // The light's direction is the way the light travels; the dot product with a normal needs the
    // way back towards the light.
    Vector3 toLight = -glm::normalize(light.direction);
    // The camera stands on the -X, +Y, -Z side, so these are the three faces it can see.
    struct {
        const char* face;
        Vector3 centre, normal;
    } faces[] = {{"top", {0, 0.5f, 0}, {0, 1, 0}}, {"-X", {-0.5f, 0, 0}, {-1, 0, 0}}, {"-Z", {0, 0, -0.5f}, {0, 0, -1}}};
    std::vector<int> reds;
    for (auto& f : faces) {
        // A face turned away from the light has a negative dot product, which is cut to 0 and
        // leaves 0.6 * ambient. Red stands for the other channels because the material is grey.
        float expected = 0.6f * (light.ambient.r + std::max(glm::dot(f.normal, toLight), 0.f)) * 255.f;
        RGB px = PixelAt(img, cam->WorldToScreenPoint(f.centre));
        EXPECT_NEAR(px.r, expected, 6) << f.face << " face, pixel " << ToString(px);
        reds.push_back(px.r);
    }
    // Guards against flat shading: top against -X here, then -X against -Z.
    EXPECT_GT(std::abs(reds[0] - reds[1]), 20);
    EXPECT_GT(std::abs(reds[1] - reds[2]), 10) << "two side faces shade apart";
}

TEST_F(RenderGL, LeftRightAndNearFarAreNotMirrored) {
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->SetPosition({0, 3, -10});
    go->transform()->SetEulerAngles({15, 0, 0});
    Camera* cam = go->AddComponent<Camera>();
    // 300 rows over 8 units are 37.5 pixels a unit, so the cubes at x = 2.5 and -2.5 sit about 94
    // pixels right and left of the middle.
    cam->orthographicSize = 4.f;
    cam->backgroundColor = kClear;
    Shape(PrimitiveType::Cube, {2.5f, 0, 0}, Mat(Color(1, 0, 0), "Unlit"));
    Shape(PrimitiveType::Cube, {-2.5f, 0, 0}, Mat(Color(0, 0, 1), "Unlit"));
    // a green cube in front of a white one on the same line of sight
    Shape(PrimitiveType::Cube, {0, 0, 3}, Mat(Color(1, 1, 1), "Unlit"), Vector3(2.f));
    // The camera looks down by 15 degrees, so the line of sight through this sphere drops about
    // 0.8 on its way to the cube's front face at z = 2. That is within the cube's -1 to 1, so the
    // white cube really is behind it and depth has to decide.
    Shape(PrimitiveType::Sphere, {0, 0, -1}, Mat(Color(0, 1, 0), "Unlit"));
    RunFrames(1);
    auto img = Capture();
    Vector3 red = cam->WorldToScreenPoint({2.5f, 0, 0}), blue = cam->WorldToScreenPoint({-2.5f, 0, 0});
    ASSERT_GT(red.x, blue.x) << "+X is to the right";
    EXPECT_TRUE(Near(PixelAt(img, red), {255, 0, 0}, 2)) << ToString(PixelAt(img, red));
    EXPECT_TRUE(Near(PixelAt(img, blue), {0, 0, 255}, 2)) << ToString(PixelAt(img, blue));
    EXPECT_TRUE(Near(PixelAt(img, cam->WorldToScreenPoint({0, 0, -1})), {0, 255, 0}, 2)) << "the nearer sphere wins";
    // A point near the top of the white cube's front face, which the sphere does not reach on
    // screen. It shows the cube is drawn and merely covered at the point before.
    EXPECT_TRUE(Near(PixelAt(img, cam->WorldToScreenPoint({0, 0.9f, 2})), {255, 255, 255}, 2));
}

TEST_F(RenderGL, InterfaceDrawsOverTheSceneClippedToItsRectangle) {
    Camera* cam = IsoCamera();
    Shape(PrimitiveType::Cube, {0, 0, 0}, Mat(Color(0.6f, 0.6f, 0.6f)));
    Vector3 c = cam->WorldToScreenPoint({0, 0, 0});
    // 60 by 60 pixels around the cube's middle. With the clip 30 wide from the left edge, 15
    // pixels left of the middle is inside it and 15 pixels right is cut off, though both lie
    // within the quad.
    UIDrawCall green = UIQuad({c.x - 30, c.y - 30, 60, 60}, Color(0, 1, 0, 1));
    green.clipped = true;
    green.clip = {c.x - 30, c.y - 30, 30, 60};  // the left half only
    SetInterface({green});
    RunFrames(1);
    auto img = Capture();
    EXPECT_TRUE(Near(PixelAt(img, (int)c.x - 15, (int)c.y), {0, 255, 0}, 1)) << "inside the clip";
    RGB right = PixelAt(img, (int)c.x + 15, (int)c.y);
    EXPECT_FALSE(Near(right, {0, 255, 0}, 60)) << "clipped away, the cube shows: " << ToString(right);
    // Not the background either: the clip cuts the quad and leaves the scene beneath it alone.
    EXPECT_FALSE(Near(right, kClearRGB, 10));
    EXPECT_EQ(gl->stats().uiQuads, 1);
}

TEST_F(RenderGL, CoverageTexturesTakeTheirColourFromTheVertices) {
    IsoCamera();
    // black with full alpha: as coverage it is solid; as a picture it is black
    auto tex = Texture::Create(2, 2);
    // Pixels are four bytes each, so starting at 3 and stepping by 4 touches the alpha bytes
    // alone.
    for (size_t i = 3; i < tex->pixels.size(); i += 4) tex->pixels[i] = 255;
    UIDrawCall glyph = UIQuad({10, 10, 40, 40}, Color(1, 1, 0, 1), tex);
    // The one difference between the two quads apart from their place: same texture, same yellow
    // vertices. As a picture, yellow times black stays black.
    glyph.alphaTexture = true;
    UIDrawCall picture = UIQuad({60, 10, 40, 40}, Color(1, 1, 0, 1), tex);
    SetInterface({glyph, picture});
    RunFrames(1);
    auto img = Capture();
    EXPECT_TRUE(Near(PixelAt(img, 30, 30), {255, 255, 0}, 1)) << ToString(PixelAt(img, 30, 30));
    EXPECT_TRUE(Near(PixelAt(img, 80, 30), {0, 0, 0}, 1)) << ToString(PixelAt(img, 80, 30));
}

TEST_F(RenderGL, OverlayQueueDrawsOverTheInterface) {
    Camera* cam = IsoCamera();
    auto over = Resources::Load<Material>("Render/Mat/OverUI");
    ASSERT_NE(over, nullptr);
    // This cube and the next lie on opposite sides of the middle along the camera's right, so
    // neither hides the other and each can be sampled at its own centre.
    Shape(PrimitiveType::Cube, {-1, 0, 1}, over);
    Shape(PrimitiveType::Cube, {1, 0, -1}, Mat(Color(1, 1, 1), "Unlit"));
    // An opaque blue quad over the whole window: whatever still shows has to be drawn after the
    // interface.
    SetInterface({UIQuad({0, 0, (float)kWidth, (float)kHeight}, Color(0, 0, 1, 1))});
    RunFrames(1);
    auto img = Capture();
    EXPECT_TRUE(Near(PixelAt(img, cam->WorldToScreenPoint({-1, 0, 1})), {255, 0, 0}, 1)) << "queue 30000 is above";
    EXPECT_TRUE(Near(PixelAt(img, cam->WorldToScreenPoint({1, 0, -1})), {0, 0, 255}, 1)) << "the scene is under";
    EXPECT_EQ(gl->stats().overlayDraws, 1);
}

TEST_F(RenderGL, TransparentAndAdditiveBlendOverWhatIsBehind) {
    Camera* cam = IsoCamera();
    // Two units wide, so its top is at y = 1. The small cubes are 0.6 high and centred at 1.3,
    // which rests them on that top with red behind them in the view.
    Shape(PrimitiveType::Cube, {0, 0, 0}, Mat(Color(1, 0, 0), "Unlit"), Vector3(2.f));
    // made in code at the default queue: still drawn after the opaque cube behind it
    Shape(PrimitiveType::Cube, {-0.3f, 1.3f, -0.3f}, Mat(Color(0, 0, 1, 0.5f), "Unlit"), Vector3(0.6f))
        ->GetComponent<MeshRenderer>()->sharedMaterial()->shader = "Transparent";
    Shape(PrimitiveType::Cube, {0.5f, 1.3f, 0.5f}, Mat(Color(0, 1, 0, 0.5f), "Additive"), Vector3(0.6f));
    RunFrames(1);
    auto img = Capture();
    RGB mix = PixelAt(img, cam->WorldToScreenPoint({-0.3f, 1.3f, -0.3f}));
    // Red at 0 would mean the small cube hid what is behind it, and blue at 0 that it was not
    // drawn. Past 60 in both channels means the colours mixed.
    EXPECT_GT(mix.r, 60) << ToString(mix);
    EXPECT_GT(mix.b, 60) << ToString(mix);
    RGB added = PixelAt(img, cam->WorldToScreenPoint({0.5f, 1.3f, 0.5f}));
    // The red behind stays at 255 and green gains 0.5 * 255 = 127.5. Adding a front and a back
    // face would bring green to 255, so this also shows that one layer is drawn.
    EXPECT_TRUE(Near(added, {255, 128, 0}, 3)) << "red plus half of green: " << ToString(added);
}

TEST_F(RenderGL, MissingTextureDrawsThePlaceholderAndLogsOnce) {
    IsoCamera();
    auto m = Mat(Color::white(), "Unlit");
    m->texture = "Render/GLMissingTexture";
    Shape(PrimitiveType::Cube, {0, 0, 0}, m, Vector3(2.f));
    // Several frames ask for the same missing texture, which is what gives the single log line
    // checked at the end its meaning.
    RunFrames(3);
    auto img = Capture();
    int magenta = 0;
    // Counts over the whole picture, so the test does not depend on how the placeholder's pattern
    // falls on the cube.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            RGB p = PixelAt(img, x, y);
            magenta += p.r > 200 && p.g < 40 && p.b > 200;
        }
    EXPECT_GT(magenta, 500);
    EXPECT_EQ(LogCount("Render/GLMissingTexture"), 1);
}

TEST_F(RenderGL, GpuCopiesFollowVersionChanges) {
    Camera* cam = IsoCamera();
    auto tex = Texture::Create(1, 1);
    tex->pixels = {255, 0, 0, 255};
    SetInterface({UIQuad({10, 10, 30, 30}, Color::white(), tex)});
    GameObject* go = Shape(PrimitiveType::Quad, {0, 0, 0}, Mat(Color(1, 1, 1), "Unlit"));
    // With the camera's own rotation, the quad's local x runs along the screen, so moving its
    // vertices in x shifts it purely sideways.
    go->transform()->SetRotation(cam->transform()->rotation());  // facing the camera
    RunFrames(1);
    auto before = Capture();
    EXPECT_TRUE(Near(PixelAt(before, 20, 20), {255, 0, 0}, 1));
    EXPECT_TRUE(Near(PixelAt(before, cam->WorldToScreenPoint({0, 0, 0})), {255, 255, 255}, 1));

    tex->pixels = {0, 255, 0, 255};
    // Writing to the pixels does not announce itself; the raised version is what tells the
    // renderer its GPU copy is old. For the mesh below, MarkChanged plays that part.
    ++tex->version;
    auto mesh = go->GetComponent<MeshFilter>()->mesh();
    for (auto& v : mesh->vertices) v += Vector3(1.5f, 0, 0);  // the quad moves right on screen
    mesh->MarkChanged();
    RunFrames(1);
    auto after = Capture();
    EXPECT_TRUE(Near(PixelAt(after, 20, 20), {0, 255, 0}, 1)) << "the texture was uploaded again";
    // The shift was made in the quad's local space, so its rotation has to be applied to find the
    // new centre: 1.5 units, or 90 pixels, to the right.
    Vector3 moved = cam->WorldToScreenPoint(go->transform()->TransformPoint({1.5f, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(after, moved), {255, 255, 255}, 1)) << "the mesh was uploaded again";
    // The old place shows the background again, so the mesh moved and no earlier copy is still
    // drawn.
    EXPECT_TRUE(Near(PixelAt(after, cam->WorldToScreenPoint({0, 0, 0})), kClearRGB, 2));
}

TEST_F(RenderGL, BlobShadowDarkensTheFloorUnderAnObject) {
    Camera* cam = IsoCamera(3.f);
    Shape(PrimitiveType::Plane, {0, 0, 0}, Mat(Color(0.8f, 0.8f, 0.8f)));
    // The figure has no mesh, so any darkening of the floor comes from the shadow alone.
    GameObject* figure = GameObject::Create("Figure");
    auto* blob = figure->AddComponent<BlobShadow>();
    blob->radius = 0.8f;
    blob->opacity = 0.5f;
    RunFrames(1);
    auto img = Capture();
    RGB under = PixelAt(img, cam->WorldToScreenPoint({0, 0, 0}));
    // With a radius of 0.8, the samples at 0, 0.6 and 2 units are the middle, the soft outer part
    // and bare floor.
    RGB rim = PixelAt(img, cam->WorldToScreenPoint({0.6f, 0, 0}));
    RGB away = PixelAt(img, cam->WorldToScreenPoint({2, 0, 0}));
    EXPECT_LT(under.r, away.r - 40) << ToString(under) << " vs " << ToString(away);
    EXPECT_LT(under.r, rim.r) << "soft: darkest in the middle";
    EXPECT_LT(rim.r, away.r);
    blob->SetEnabled(false);
    RunFrames(1);
    // With the component off, the middle matches the bare floor, so the darkness was not the
    // floor's own shading.
    EXPECT_TRUE(Near(PixelAt(Capture(), cam->WorldToScreenPoint({0, 0, 0})), away, 2));
}

TEST_F(RenderGL, AmbientOcclusionDarkensCreasesButNotOpenFloor) {
    Camera* cam = IsoCamera(3.f);
    Shape(PrimitiveType::Plane, {0, 0, 0}, Mat(Color(0.8f, 0.8f, 0.8f)));
    Shape(PrimitiveType::Cube, {0, 0.5f, 0}, Mat(Color(0.8f, 0.8f, 0.8f)));
    // a second material tints a cube; it must survive the composite's depth
    Shape(PrimitiveType::Cube, {1.5f, 0.5f, -1.5f}, Mat(Color(0.8f, 0.8f, 0.8f)))
        ->GetComponent<MeshRenderer>()
        ->SetSharedMaterials({Mat(Color(0.8f, 0.8f, 0.8f)), Mat(Color(0, 1, 0, 0.5f), "Transparent", 3000)});
    RunFrames(1);
    // The same view is taken with occlusion off and then on, and pixels are compared pairwise, so
    // light and material cancel out and the occlusion remains.
    auto off = Capture();
    cam->enableAmbientOcclusion = true;
    RunFrames(1);
    auto on = Capture();
    EXPECT_EQ(gl->stats().postPasses, 1);
    Vector3 open = cam->WorldToScreenPoint({-2.f, 0, 1.5f});
    // The cube's -Z face is at z = -0.5, so this point is 0.06 units out from its foot, where
    // floor and face meet.
    Vector3 crease = cam->WorldToScreenPoint({0, 0, -0.56f});  // the floor just in front of a face
    EXPECT_TRUE(Near(PixelAt(on, open), PixelAt(off, open), 2))
        << ToString(PixelAt(on, open)) << " vs " << ToString(PixelAt(off, open));
    EXPECT_LT(PixelAt(on, crease).r, PixelAt(off, crease).r - 4)
        << ToString(PixelAt(on, crease)) << " vs " << ToString(PixelAt(off, crease));
    EXPECT_TRUE(Near(PixelAt(on, 3, 3), kClearRGB, 2)) << "the background is left alone";
    // The middles of the three faces the camera sees on the second cube: top at y = 1, -X side at
    // x = 1 and -Z side at z = -2. They lie away from creases, so occlusion should leave them
    // within 3.
    for (Vector3 face : {Vector3(1.5f, 1.f, -1.5f), Vector3(1.f, 0.5f, -1.5f), Vector3(1.5f, 0.5f, -2.f)}) {
        RGB tinted = PixelAt(on, cam->WorldToScreenPoint(face));
        EXPECT_TRUE(Near(tinted, PixelAt(off, cam->WorldToScreenPoint(face)), 3)) << ToString(tinted);
        EXPECT_GT(tinted.g, tinted.r + 40) << "the overlay pass shows: " << ToString(tinted);
    }
}

TEST_F(RenderGL, ParticlesShowAsCameraFacingQuads) {
    Camera* cam = IsoCamera();
    GameObject* fx = GameObject::Create("FX");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(true);
    // No steady rate, no speed and a point shape, with one burst of 5 at time 0: the particles
    // pile up at the origin and their number is known exactly.
    ps->rateOverTime = 0.f;
    ps->startSpeed = 0.f;
    ps->startSize = 1.f;
    ps->shape = ParticleShape::Point;
    ps->bursts = {{0.f, 5}};
    ps->material = Resources::Load<Material>("Render/Mat/Spark");
    ps->Play();
    RunFrames(2);
    auto img = Capture();
    RGB centre = PixelAt(img, cam->WorldToScreenPoint({0, 0, 0}));
    EXPECT_GT(centre.r, kClearRGB.r + 100) << ToString(centre);
    // This point is 0.99 units along the camera's right, about 59 pixels from the centre, so the
    // sprites must not spread sideways that far.
    EXPECT_TRUE(Near(PixelAt(img, cam->WorldToScreenPoint({0.7f, 0, -0.7f})), kClearRGB, 2)) << "a round sprite";
    EXPECT_EQ(gl->stats().particles, 5);
}

TEST_F(RenderGL, DrawsWhatTheRenderListCounts) {
    IsoCamera();
    // Each cylinder gets its own material object with equal values, so drawing them in one call
    // depends on comparing looks, not pointers.
    for (int i = 0; i < 5; ++i) Shape(PrimitiveType::Cylinder, {i - 2.f, 0, 0}, Mat(Color(0.5f, 0.7f, 0.9f)));
    Shape(PrimitiveType::Sphere, {0, 1, 0}, Mat(Color(1, 1, 1, 0.5f), "Transparent"));
    GameObject::Create("Blob")->AddComponent<BlobShadow>();
    SetInterface({UIQuad({0, 0, 10, 10}, Color::white()), UIQuad({20, 0, 10, 10}, Color::white())});
    RunFrames(1);
    // Builds the frame's list a second time from the unchanged world and counts it without GL. The
    // two counts agree only if the back end issued what the list asks for.
    RenderFrame frame;
    frame.Build();
    RenderStats want = frame.Count();
    const RenderStats& got = gl->stats();
    EXPECT_EQ(got.drawCalls, want.drawCalls);
    EXPECT_EQ(got.triangles, want.triangles);
    EXPECT_EQ(got.meshDraws, 2) << "the five cylinders of one look in one instanced call, and the glass";
    // Five cylinders and one sphere: instancing lowers the number of calls, not the number of
    // meshes.
    EXPECT_EQ(got.meshes, 6);
    EXPECT_EQ(got.meshDraws, want.meshDraws);
    EXPECT_EQ(got.uiQuads, 2);
    EXPECT_EQ(got.blobShadows, 1);
}

TEST_F(RenderGL, ScreenshotIsAPngOfTheWindowTopRowFirst) {
    IsoCamera();
    SetInterface({UIQuad({0, 0, 20, 20}, Color(1, 0, 0, 1))});  // bottom left corner
    RunFrames(2);
    std::string file = dataDir + "/shot.png";
    ASSERT_TRUE(gl->SaveScreenshot(file));
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the index times 4 in
    // the lambda below is right in both cases. `n` gets the file's own count and is not checked.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    auto at = [&](int x, int y) { return RGB{data[(y * w + x) * 4], data[(y * w + x) * 4 + 1], data[(y * w + x) * 4 + 2]}; };
    // The quad is at the bottom of the screen. Row h - 5 = 295 counted from the top falls within
    // its 20 rows; an upside-down file would show the red at row 5.
    EXPECT_TRUE(Near(at(5, h - 5), {255, 0, 0}, 1)) << "PNG rows start at the top";
    EXPECT_TRUE(Near(at(5, 5), kClearRGB, 2));
    EXPECT_EQ(data[3], 255);
    stbi_image_free(data);
    // A folder that does not exist gives false, so the caller learns that nothing was saved.
    EXPECT_FALSE(gl->SaveScreenshot(dataDir + "/no/such/folder/shot.png"));
}

TEST_F(RenderGL, MergedStillPartsLookTheSameAsPartsDrawnOneByOne) {
    IsoCamera(3.f);
    Shape(PrimitiveType::Plane, {0, 0, 0}, Mat(Color(0.8f, 0.8f, 0.75f)), Vector3(0.5f));
    const Color colours[] = {Color(0.9f, 0.2f, 0.2f), Color(0.2f, 0.7f, 0.3f), Color(0.2f, 0.3f, 0.9f)};
    // i % 3 picks the kind of shape and its x, i / 3 the colour and its z. For i = 5 that is a
    // sphere at x = 1.5, z = 0 in green, so each colour is spread over three kinds of mesh.
    for (int i = 0; i < 9; ++i) {
        GameObject* g = Shape(i % 3 == 0 ? PrimitiveType::Cube : i % 3 == 1 ? PrimitiveType::Cylinder : PrimitiveType::Sphere,
                              {-1.5f + (i % 3) * 1.5f, 0.4f, -1.5f + (i / 3) * 1.5f}, Mat(colours[i / 3]),
                              Vector3(0.6f, 0.8f, 0.6f));
        g->transform()->SetEulerAngles({0, i * 20.f, 0});
    }
    RunFrames(1);
    auto alone = Capture();
    // Kept as a number now, because the frames below change the statistics. Nine shapes and the
    // floor make the 10 expected later.
    const int meshesAlone = gl->stats().meshes;
    // Parts have to stand still for kStillFrames before they merge; the two further frames are
    // slack.
    RunFrames(StaticBatcher::kStillFrames + 2);
    auto merged = Capture();
    EXPECT_EQ(meshesAlone, 10);
    EXPECT_LE(gl->stats().meshes, 4) << "one look: a mesh for each patch of floor the scene touches";
    int worst = 0, differing = 0;
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x) {
            RGB a = PixelAt(alone, x, y), b = PixelAt(merged, x, y);
            // The largest difference among the three channels. Up to 2 counts as the same colour,
            // and more than that adds to `differing`.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            differing += d > 2;
        }
    // the same triangles, transformed on the CPU instead: at most a rounding step
    // apart, but for a few pixels on edges where the rasteriser's coverage rounds the other way
    EXPECT_LT(differing, alone.width * alone.height / 1000) << "worst difference " << worst;
}

// The merged still parts are drawn once into a picture of their own and copied
// under the rest of each frame while nothing they depend on changes, also
// while the camera slides: the same pixels as drawing them (depth too: what
// stands behind a wall stays hidden), with ambient occlusion as without, and
// never a stale picture.
TEST_F(RenderGL, TheStillLayerIsKeptWhileNothingChangesAndLooksTheSame) {
    Camera* cam = IsoCamera(3.f);
    Shape(PrimitiveType::Plane, {0, 0, 0}, Mat(Color(0.8f, 0.8f, 0.75f)), Vector3(0.5f));
    GameObject* wall = Shape(PrimitiveType::Cube, {0, 1, 0}, Mat(Color(0.3f, 0.3f, 0.9f)), Vector3(2.f));
    // cut-out parts never merge: this one draws every frame, behind the wall
    Shape(PrimitiveType::Cube, {1.4f, 0.2f, 1.4f}, Mat(Color(1, 0, 0), "Cutout"), Vector3(0.4f));
    Shape(PrimitiveType::Sphere, {-1.5f, 0.5f, -1.5f}, Mat(Color(0.2f, 0.9f, 0.2f), "Cutout"));
    // Counts pixels that differ in any channel by even one step; the allowance is in the number of
    // pixels, not in the colour.
    auto differing = [](const CapturedImage& a, const CapturedImage& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                RGB p = PixelAt(a, x, y), q = PixelAt(b, x, y);
                n += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        return n;
    };
    // Red has to lead both green and blue by more than 60. The blue wall, the green sphere and the
    // pale floor do not reach that, so a hit can only be the red cube that should be hidden.
    auto reddish = [](const CapturedImage& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                RGB p = PixelAt(img, x, y);
                n += p.r > p.g + 60 && p.r > p.b + 60;
            }
        return n;
    };
    // The middle of the wall's top face, worked out for the starting position and zoom. It is read
    // again only after the camera has gone back to both.
    const Vector3 top = cam->WorldToScreenPoint({0, 2, 0});
    for (bool occlusion : {false, true}) {
        SCOPED_TRACE(occlusion ? "with ambient occlusion" : "plain");
        cam->enableAmbientOcclusion = occlusion;
        // Enough frames for the parts to merge, for the picture to be drawn once and for a later
        // frame to reuse it.
        RunFrames(StaticBatcher::kStillFrames + 4);
        EXPECT_EQ(gl->stats().stillLayerReused, 1);
        // what a swap leaves in the screen's depth buffer is undefined: the
        // copy must bring the still parts' depth along
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // glClear leaves depth alone while depth writes are off, so they are switched on first.
        glDepthMask(GL_TRUE);
        // Zero is the nearest depth. If the copy did not write the still parts' depth over it,
        // what is drawn afterwards would be tested against this value instead of the wall and
        // floor.
        glClearDepthf(0.f);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Puts back GL's default, so that later clears fill with the farthest depth.
        glClearDepthf(1.f);
        auto kept = Capture();

        // With the layer off, the same view is drawn directly and serves as the reference; it is
        // switched on again at once because the checks below count reuse.
        gl->SetKeepStillLayer(false);
        auto direct = Capture();
        gl->SetKeepStillLayer(true);
        // the picture is drawn a margin wider than the screen: the same
        // triangles, but for a pixel or two where an edge's coverage rounds the other way
        const int fewPixels = kWidth * kHeight / 5000;
        EXPECT_LE(differing(kept, direct), fewPixels);
        EXPECT_EQ(reddish(kept), 0) << "the cube behind the wall shows through";

        // the camera slides across the view (a finger dragging it), here by 25
        // whole pixels: the picture is read further along, as drawing would show it
        const Vector3 at = cam->transform()->position();
        // At size 3 one unit is 300 / 6 = 50 pixels, so half a unit is the 25 pixels named above.
        cam->transform()->SetPosition(at + cam->transform()->right() * 0.5f);
        RunFrames(1);
        EXPECT_EQ(gl->stats().stillLayerReused, 1);
        auto slid = Capture();
        gl->SetKeepStillLayer(false);
        EXPECT_LE(differing(slid, Capture()), fewPixels);
        gl->SetKeepStillLayer(true);
        // along the ground the camera also moves along its view, which an
        // orthographic picture does not show
        cam->transform()->SetPosition(at + Vector3(0.3f, 0, -0.2f));
        RunFrames(1);
        EXPECT_EQ(gl->stats().stillLayerReused, 1);
        // further than the margin: drawn again from where it stands
        cam->transform()->SetPosition(at + cam->transform()->right() * 3.f);
        RunFrames(1);
        EXPECT_EQ(gl->stats().stillLayerDrawn, 1);
        // a zoom draws straight to the screen while it goes on, then the picture again
        cam->transform()->SetPosition(at);
        cam->orthographicSize = 2.5f;
        RunFrames(1);
        // Neither reused nor drawn: with the zoom changed in this frame, the still parts go
        // straight to the screen.
        EXPECT_EQ(gl->stats().stillLayerReused + gl->stats().stillLayerDrawn, 0);
        // Going back to 3 is itself a zoom change, so this frame counts as zooming too. The next
        // one finds the size settled and draws the picture, and the one after reuses it.
        cam->orthographicSize = 3.f;
        RunFrames(1);
        EXPECT_EQ(gl->stats().stillLayerReused + gl->stats().stillLayerDrawn, 0);
        RunFrames(1);
        EXPECT_EQ(gl->stats().stillLayerDrawn, 1);
        RunFrames(1);
        EXPECT_EQ(gl->stats().stillLayerReused, 1);
        // Position and zoom are back where `direct` was taken, so that earlier capture is still a
        // valid reference.
        EXPECT_LE(differing(Capture(), direct), fewPixels);

        // a still part that changes is never shown from the old picture
        const Color before = wall->GetComponent<MeshRenderer>()->sharedMaterials()[0]->color;
        // The colour is edited inside the material with no call to report it, so the renderer has
        // to notice by itself. Red goes from 0.3 to 0.9, which the top face must show in the very
        // next frame.
        wall->GetComponent<MeshRenderer>()->sharedMaterials()[0]->color = Color(0.9f, 0.8f, 0.1f);
        RunFrames(1);
        auto tinted = Capture();
        EXPECT_GT(PixelAt(tinted, top).r, PixelAt(kept, top).r + 60)
            << ToString(PixelAt(tinted, top)) << " vs " << ToString(PixelAt(kept, top));
        // Time for the picture to be made again and reused; the comparison after it shows that the
        // reused one holds the new colour.
        RunFrames(3);
        EXPECT_EQ(gl->stats().stillLayerReused, 1);
        EXPECT_TRUE(Near(PixelAt(Capture(), top), PixelAt(tinted, top), 1));
        // Undone so that the second pass, with ambient occlusion, starts from the same scene.
        wall->GetComponent<MeshRenderer>()->sharedMaterials()[0]->color = before;
    }
}

TEST_F(RenderGL, TheProfileRecordsWhatWasDrawnAndByWhichRenderer) {
    IsoCamera();
    for (int i = 0; i < 3; ++i) Shape(PrimitiveType::Cube, {i - 1.f, 0, 0}, Mat(Color(0.5f, 0.5f, 0.5f)));
    Shape(PrimitiveType::Sphere, {0, 1, 0}, Mat(Color(1, 1, 1, 0.5f), "Transparent"));
    const std::string file = dataDir + "/profile.log";
    RunFrames(3);  // uploads done: every frame now draws alike
    ASSERT_TRUE(Profiler::StartRecording(file, 2));
    // Four frames run but two were asked for, so the recording has to end by itself after the
    // second line.
    RunFrames(4);
    Profiler::StopRecording();
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    // These are the numbers of the last frame, compared with each recorded line. That holds
    // because nothing in the scene changes between frames.
    const RenderStats& s = gl->stats();
    while (std::getline(in, line)) {
        ++lines;
        // The spaces around the pair keep a number from matching part of a longer one, such as 12
        // inside 120. The renderer's name is matched with its quotes, as it may contain spaces.
        EXPECT_NE(line.find(" draw_calls=" + std::to_string(s.drawCalls) + " "), std::string::npos) << line;
        EXPECT_NE(line.find(" triangles=" + std::to_string(s.triangles) + " "), std::string::npos) << line;
        EXPECT_NE(line.find(" state_changes=" + std::to_string(s.stateChanges) + " "), std::string::npos) << line;
        EXPECT_NE(line.find(" renderer=\"" + gl->glRenderer() + "\""), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 2);
    // A cube has 6 faces of 2 triangles, so three give 36; the see-through sphere is counted as
    // well.
    EXPECT_EQ(s.triangles, 3 * 12 + Mesh::Primitive(PrimitiveType::Sphere)->triangleCount());
    EXPECT_GT(s.stateChanges, 0);
}
