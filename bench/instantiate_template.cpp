// Cost of building a 50-node template (two or three components per node,
// fields and "@" references read) and destroying it again. Target: at most
// 100 us per instantiation.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace {

// Stand-ins for the game's per-node behaviours: a few typed fields and a node reference.
class BenchPart : public engine::Behaviour {
public:
    void ReadFields(const engine::FieldReader& f) override {
        f.Read("hp", hp);
        f.Read("speed", speed);
        f.ReadObject("target", target);
    }
    void Awake() override { hp += 1; }
    int hp = 0;
    float speed = 0;
    engine::GameObject* target = nullptr;
};

class BenchTag : public engine::Component {
public:
    void ReadFields(const engine::FieldReader& f) override { f.Read("label", label); }
    std::string label;
};

std::shared_ptr<engine::Template> LoadWard() {
    engine::ComponentRegistry::Register<BenchPart>("BenchPart");
    engine::ComponentRegistry::Register<BenchTag>("BenchTag");
    engine::Resources::SetRoots({HR_TEST_ASSET_DIR});
    engine::World::Reset();
    return engine::Resources::Load<engine::Template>("Prefabs/Bench/Ward50");
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
    auto ward = LoadWard();
    if (!ward || ward->root.CountNodes() != 50) {
        state.SkipWithError("Prefabs/Bench/Ward50 missing or not 50 nodes");
        return;
    }
    engine::World& world = engine::World::Get();
    for (auto _ : state) {
        engine::GameObject* go = engine::Instantiate(ward);
        benchmark::DoNotOptimize(go);
        engine::Destroy(go);
        world.ProcessDestroyed();
    }
    state.counters["nodes"] = 50;
    engine::World::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

// Instantiate alone: the destruction of each batch is left out of the timing.
void BM_InstantiateOnly(benchmark::State& state) {
    auto ward = LoadWard();
    if (!ward) {
        state.SkipWithError("Prefabs/Bench/Ward50 missing");
        return;
    }
    engine::World& world = engine::World::Get();
    constexpr int kBatch = 20;
    engine::GameObject* built[kBatch];
    for (auto _ : state) {
        for (auto& b : built) b = engine::Instantiate(ward);
        state.PauseTiming();
        for (auto* b : built) engine::Destroy(b);
        world.ProcessDestroyed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["per_instance"] = benchmark::Counter(
        kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::World::Reset();
}
BENCHMARK(BM_InstantiateOnly)->Unit(benchmark::kMicrosecond);

// Copying a live instance (Instantiate of an object) and destroying the copy.
void BM_CopyInstance(benchmark::State& state) {
    auto ward = LoadWard();
    if (!ward) {
        state.SkipWithError("Prefabs/Bench/Ward50 missing");
        return;
    }
    engine::World& world = engine::World::Get();
    engine::GameObject* original = engine::Instantiate(ward);
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(original);
        benchmark::DoNotOptimize(copy);
        engine::Destroy(copy);
        world.ProcessDestroyed();
    }
    engine::World::Reset();
}
BENCHMARK(BM_CopyInstance)->Unit(benchmark::kMicrosecond);

}  // namespace
