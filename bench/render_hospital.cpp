// A windowed frame of the shipped game on the full hospital (every department
// built and staffed, a minute of patients let in), through the GL back end on
// SDL's offscreen driver, at 1280x720 and 2400x1080, in the default quality
// and the high one. One iteration is one whole frame of the loop, drawing
// finished (glFinish). Targets under llvmpipe: 16.7 ms at 1280x720, 33 ms at
// 2400x1080.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/Transform.h"
#include "engine/render/gl/GLPlatform.h"
#include "tools/soak/SimHarness.h"

namespace {

// The GL back end that draws only when asked: the minute of game time that
// fills the hospital runs without drawing.
class BenchPlatform : public engine::GLPlatform {
public:
    using GLPlatform::GLPlatform;
    void Render() override {
        if (draw) GLPlatform::Render();
    }
    bool draw = false;
};

// How the camera behaves while the frames are timed: held still (the usual
// view of the hospital) or panned a little every frame (a finger dragging it),
// which redraws the still parts every frame.
enum class CameraMotion { Still, Panning };

void HospitalFrame(benchmark::State& state, int width, int height, bool high, CameraMotion motion = CameraMotion::Still) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::RenderQuality::Reset();
    BenchPlatform* gl = nullptr;
    sim_harness::Sim sim(1.0);
    sim.SetScreen(width, height);
    sim.makePlatform = [&](int w, int h) -> std::unique_ptr<engine::Platform> {
        engine::GLPlatformSettings s;
        s.width = w;
        s.height = h;
        auto p = std::make_unique<BenchPlatform>(s);
        gl = p.get();
        // opened here, so the window keeps this size whatever the preferences remember
        if (!p->Open()) return nullptr;
        return p;
    };
    if (!sim.Start() || !gl) {
        state.SkipWithError("no GL context on this machine");
        return;
    }
    sim_harness::Sim::WriteFullHospitalSave();
    if (!sim.Start() || !gl) {
        state.SkipWithError("the full hospital did not boot");
        return;
    }
    for (int i = 0; i < 60 * 30; ++i) sim.Frame();
    // the settings switch; the default is what the back end chose for its renderer
    if (high) engine::RenderQuality::SetHigh(true);
    gl->draw = true;
    // first uploads and shader variants out of the way; still parts join their
    // batches only once drawn frames have seen them hold still
    for (int i = 0; i < engine::StaticBatcher::kStillFrames + 30; ++i) sim.Frame();
    glFinish();
    engine::Transform* camera = engine::Camera::main() ? engine::Camera::main()->transform() : nullptr;
    int frame = 0, reused = 0;
    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (motion == CameraMotion::Panning && camera) {
            // back and forth over 2 m, 5 cm a frame
            const float step = (frame / 40) % 2 ? -0.05f : 0.05f;
            camera->SetPosition(camera->position() + camera->right() * step);
        }
        sim.Frame();
        glFinish();
        ++frame;
        reused += gl->stats().stillLayerReused;
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // the slowest frames: a redrawn still layer costs more than a copied one
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["p95_ms"] = frameMs[frameMs.size() * 95 / 100];
        state.counters["max_ms"] = frameMs.back();
    }
    const engine::RenderStats& s = gl->stats();
    state.counters["stillReused"] = frame ? (double)reused / frame : 0.0;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["meshDraws"] = s.meshDraws;
    state.counters["postPasses"] = s.postPasses;
    state.SetLabel(gl->glVersion());
}

void BM_HospitalFrame720(benchmark::State& state) { HospitalFrame(state, 1280, 720, false); }
void BM_HospitalFrame1080(benchmark::State& state) { HospitalFrame(state, 2400, 1080, false); }
void BM_HospitalFrame720High(benchmark::State& state) { HospitalFrame(state, 1280, 720, true); }
void BM_HospitalFrame1080High(benchmark::State& state) { HospitalFrame(state, 2400, 1080, true); }
void BM_HospitalFrame720Panning(benchmark::State& state) {
    HospitalFrame(state, 1280, 720, false, CameraMotion::Panning);
}
void BM_HospitalFrame1080Panning(benchmark::State& state) {
    HospitalFrame(state, 2400, 1080, false, CameraMotion::Panning);
}

}  // namespace

BENCHMARK(BM_HospitalFrame720)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HospitalFrame1080)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HospitalFrame720High)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HospitalFrame1080High)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HospitalFrame720Panning)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HospitalFrame1080Panning)->Unit(benchmark::kMillisecond)->MinTime(3.0);
