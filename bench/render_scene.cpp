// Cost of drawing a hospital-sized scene: 300 props and 50 figures of ten
// parts each, with blob shadows and a particle effect, through the GL back end
// (SDL's offscreen driver; skipped when no GL context can be made) and through
// the null back end (the CPU side alone: render list build and counting).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <epoxy/gl.h>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GLPlatform.h"
#include "engine/render/null/NullPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each benchmark makes a Bench, boots an Application on the platform it passes in, fills the world
// and then times that platform's Render calls alone. The world advances only during scene
// building, so the timed passes draw a scene that no longer changes. The platform is moved into
// the application, which is why callers keep a raw pointer to it and use it only while the Bench
// lives. Stats are copied to the benchmark's counters after the loop, before the Bench goes out of
// scope and tears everything down.
constexpr int kProps = 300;
constexpr int kFigures = 50;

struct Bench {
    std::unique_ptr<Application> app;
    Platform* platform = nullptr;
    std::string dataDir;

    // Returns Init's result, and callers must not build or render when it is false. The fixed seed
    // and 1/60 s step make runs comparable.
    bool Start(std::unique_ptr<Platform> p) {
        // The world is global, so objects left by an earlier benchmark in this process would
        // otherwise be drawn and counted too.
        World::Reset();
        Debug::SetEchoToStderr(false);
        // The process id keeps two runs at the same time from sharing a data folder, which the
        // destructor deletes.
        dataDir = (fs::temp_directory_path() / ("hr-bench-render-" + std::to_string(::getpid()))).string();
        AppOptions o;
        o.dataDir = dataDir;
        o.hasSeed = true;
        o.seed = 99;
        o.fixedDt = 1.0 / 60.0;
        o.assetsDir = HR_TEST_ASSET_DIR;
        app = std::make_unique<Application>(o);
        // Taken before the move below, after which p is empty.
        platform = p.get();
        bool ok = app->Init(std::move(p));
        Debug::SetEchoToStderr(true);
        return ok;
    }
    // Also runs after a failed Start. Objects go before the application that hosts them, and the
    // folder goes last; the error_code overload keeps a failed removal from throwing out of a
    // destructor.
    ~Bench() {
        World::Reset();
        app.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    void BuildScene(bool ambientOcclusion) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The camera stands 20 * sqrt(2) = 28.28 from the origin along the ground and 28.28 above
        // it, so a 45 degree pitch and yaw aim it at the middle of the floor.
        cam->transform()->SetPosition({-20, 28.28f, -20});
        cam->transform()->SetEulerAngles({45, 45, 0});
        auto* c = cam->AddComponent<Camera>();
        c->orthographicSize = 16.f;
        c->farClipPlane = 120.f;
        c->enableAmbientOcclusion = ambientOcclusion;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({55, -35, 0});
        sun->AddComponent<Light>();

        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetLocalScale({4, 1, 4});
        floor->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Plane));
        floor->AddComponent<MeshRenderer>()->SetSharedMaterial(Resources::Load<Material>("Render/Mat/Floor"));

        // Cube is listed twice, so of 300 props 150 are cubes, 75 cylinders and 75 spheres.
        const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                       PrimitiveType::Cube};
        std::vector<std::shared_ptr<Material>> palette;
        for (int i = 0; i < 6; ++i) {
            auto m = std::make_shared<Material>();
            m->color = Color(0.4f + 0.1f * i, 0.8f - 0.08f * i, 0.5f + 0.05f * (i % 3));
            palette.push_back(m);
        }
        for (int i = 0; i < kProps; ++i) {
            GameObject* g = GameObject::Create("Prop");
            // Fifteen rows of twenty: prop 299 has column 19 and row 14, giving x = -18 + 36.1 =
            // 18.1 and z = -18 + 33.6 = 15.6.
            float x = -18.f + (i % 20) * 1.9f, z = -18.f + (i / 20) * 2.4f;
            g->transform()->SetPosition({x, 0.4f, z});
            g->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
            g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(kinds[i % 4]));
            // Meshes cycle by four and the shared materials by six, so the pairing of the two
            // repeats every 12 props.
            g->AddComponent<MeshRenderer>()->SetSharedMaterial(palette[i % palette.size()]);
        }
        auto figure = Resources::Load<Template>("Render/Figure");
        // Five rows of ten. Figure 12 lands at x = -17 + 2 * 3.8 = -9.4, z = -16 + 7 + 1.2 = -7.8.
        // As 37 and 360 share no factor, no two of the 50 face the same way.
        for (int i = 0; i < kFigures; ++i)
            Instantiate(figure, Vector3(-17.f + (i % 10) * 3.8f, 0, -16.f + (i / 10) * 7.f + 1.2f),
                        math::Euler(0, i * 37.f, 0));
        GameObject* fx = GameObject::Create("Sparkles");
        fx->transform()->SetEulerAngles({-90, 0, 0});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->rateOverTime = 60.f;
        ps->maxParticles = 100;
        ps->material = Resources::Load<Material>("Render/Mat/Spark");
        // One simulated second, at the same step Start configured; at 60 particles a second the
        // cap of 100 is not reached.
        for (int i = 0; i < 60; ++i) app->RunFrame(1.0 / 60.0);  // particles and starts settle
    }

    void Report(benchmark::State& state, const RenderStats& s) {
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
        state.counters["meshDraws"] = s.meshDraws;
    }
};

void GLScene(benchmark::State& state, bool ao, int msaa) {
    // The final 0 leaves a driver already set in the environment in force.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared outside the timed loop, so boot, scene building and teardown are not measured,
    // though they are repeated each time the library calls the function again.
    Bench b;
    GLPlatformSettings settings;
    settings.msaaSamples = msaa;
    auto p = std::make_unique<GLPlatform>(settings);
    GLPlatform* gl = p.get();
    if (!b.Start(std::move(p))) {
        state.SkipWithError("no GL context on this machine");
        return;
    }
    b.BuildScene(ao);
    for (auto _ : state) {
        gl->Render();
        glFinish();  // count the drawing itself, not just handing it over
    }
    b.Report(state, gl->stats());
    state.SetLabel(gl->glVersion());
}

// The baseline: each of the next two changes one setting against it, so the difference in time is
// the cost of multisampling or of ambient occlusion.
void BM_RenderSceneGL(benchmark::State& state) { GLScene(state, false, 4); }
void BM_RenderSceneGLNoMSAA(benchmark::State& state) { GLScene(state, false, 0); }
void BM_RenderSceneGLAmbientOcclusion(benchmark::State& state) { GLScene(state, true, 4); }

void BM_RenderSceneNull(benchmark::State& state) {
    Bench b;
    auto p = std::make_unique<NullPlatform>();
    NullPlatform* null = p.get();
    if (!b.Start(std::move(p))) {
        state.SkipWithError("the null back end did not start");
        return;
    }
    b.BuildScene(false);
    // building and counting the draw list is what the GL back end does before drawing
    for (auto _ : state) {
        null->Render();
        // Keeps the compiler from treating the counted results as unused.
        benchmark::DoNotOptimize(null->stats());
    }
    b.Report(state, null->stats());
}

}  // namespace

BENCHMARK(BM_RenderSceneGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderSceneGLNoMSAA)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderSceneGLAmbientOcclusion)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderSceneNull)->Unit(benchmark::kMillisecond);
