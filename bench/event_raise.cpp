// Cost of raising an event on the bus: a CoinChanged raise reaching many
// bound views, and a raise on a list of mixed signatures. Target: at most
// 20 ns per bound entry with 1,000 entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"

namespace {

using game::EventManager;
using game::GameEventType;

std::vector<engine::GameObject*> MakeTargets(int n) {
    engine::World::Reset();
    EventManager::allEvent.clear();
    std::vector<engine::GameObject*> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(engine::GameObject::Create("view" + std::to_string(i)));
    return out;
}

void SetPerEntry(benchmark::State& state, int entries) {
    state.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

// Every target bound with (int, int), the raise matches all of them.
void BM_CoinChanged(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto targets = MakeTargets(n);
    long long sink = 0;
    for (auto* t : targets)
        EventManager::BindEvent(GameEventType::CoinChanged, t, [&sink](int total, int change) { sink += total + change; });
    int coins = 0;
    for (auto _ : state) {
        EventManager::CallEvent(GameEventType::CoinChanged, ++coins, 1);
        benchmark::DoNotOptimize(sink);
    }
    SetPerEntry(state, n);
    engine::World::Reset();
}
BENCHMARK(BM_CoinChanged)->Arg(10)->Arg(100)->Arg(1000);

// The id lists carry handlers of four signatures; an (int, int) raise calls a
// quarter of them and skips the rest.
void BM_MixedSignatures(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto targets = MakeTargets(n);
    long long sink = 0;
    for (int i = 0; i < n; ++i) {
        auto* t = targets[i];
        switch (i % 4) {
            case 0: EventManager::BindEvent(GameEventType::AddPatientToBuild, t, [&sink] { ++sink; }); break;
            case 1: EventManager::BindEvent(GameEventType::AddPatientToBuild, t, [&sink](int a) { sink += a; }); break;
            case 2:
                EventManager::BindEvent(GameEventType::AddPatientToBuild, t, [&sink](int a, int b) { sink += a + b; });
                break;
            default:
                EventManager::BindEvent(GameEventType::AddPatientToBuild, t,
                                        [&sink](int a, int b, int c) { sink += a + b + c; });
                break;
        }
    }
    int patient = 0;
    for (auto _ : state) {
        EventManager::CallEvent(GameEventType::AddPatientToBuild, ++patient, 1);
        benchmark::DoNotOptimize(sink);
    }
    SetPerEntry(state, n);
    engine::World::Reset();
}
BENCHMARK(BM_MixedSignatures)->Arg(1000);

// A raise during which one handler unbinds and binds again: the list is
// copied once for that raise.
void BM_RaiseWithRebind(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto targets = MakeTargets(n);
    long long sink = 0;
    for (auto* t : targets)
        EventManager::BindEvent(GameEventType::CoinChanged, t, [&sink](int a, int b) { sink += a + b; });
    auto* restless = targets.front();
    std::function<void(int, int)> rebinding;
    rebinding = [&](int, int) {
        EventManager::UnbindEvent(restless, GameEventType::CoinChanged);
        EventManager::BindEvent(GameEventType::CoinChanged, restless, rebinding);
    };
    EventManager::UnbindEvent(restless, GameEventType::CoinChanged);
    EventManager::BindEvent(GameEventType::CoinChanged, restless, rebinding);
    int coins = 0;
    for (auto _ : state) {
        EventManager::CallEvent(GameEventType::CoinChanged, ++coins, 1);
        benchmark::DoNotOptimize(sink);
    }
    SetPerEntry(state, n);
    engine::World::Reset();
}
BENCHMARK(BM_RaiseWithRebind)->Arg(1000);

}  // namespace
