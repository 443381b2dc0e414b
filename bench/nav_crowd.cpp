// Navigation costs: one navigation step (crowd update plus copying results to
// transforms) for 50, 500 and 2,000 agents wandering a large floor, and
// building the mesh for a hospital-sized floor (80 x 60 m, about 100 obstacles).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 30.f;

void Floor(Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create("Floor");
    go->transform()->SetPosition(center - Vector3(0.f, size.y * 0.5f, 0.f));
    go->AddComponent<NavMeshSurface>()->SetBox(Vector3(0.f), size);
}

void Obstacle(Vector3 center, Vector3 size, float yaw = 0.f) {
    GameObject* go = GameObject::Create("Obstacle");
    go->transform()->SetPosition(center);
    go->transform()->SetEulerAngles(Vector3(0.f, yaw, 0.f));
    go->AddComponent<NavMeshObstacle>()->SetBox(Vector3(0.f), size);
}

// An 80 x 60 m floor cut into a 4 x 3 grid of 20 x 20 m departments by walls
// with 2 m doors, each department furnished with desks, benches and beds.
int Hospital() {
    Floor(Vector3(0.f), Vector3(80.f, 0.2f, 60.f));
    int n = 0;
    for (int i = 1; i < 4; ++i) {  // walls along Z at x = -20, 0, 20, doors in each room
        float x = -40.f + i * 20.f;
        for (int j = 0; j < 3; ++j) {
            float z0 = -30.f + j * 20.f;
            Obstacle(Vector3(x, 1.5f, z0 + 4.5f), Vector3(0.2f, 3.f, 9.f));
            Obstacle(Vector3(x, 1.5f, z0 + 15.5f), Vector3(0.2f, 3.f, 9.f));
            n += 2;
        }
    }
    for (int j = 1; j < 3; ++j) {  // walls along X at z = -10, 10
        float z = -30.f + j * 20.f;
        for (int i = 0; i < 4; ++i) {
            float x0 = -40.f + i * 20.f;
            Obstacle(Vector3(x0 + 4.5f, 1.5f, z), Vector3(9.f, 3.f, 0.2f));
            Obstacle(Vector3(x0 + 15.5f, 1.5f, z), Vector3(9.f, 3.f, 0.2f));
            n += 2;
        }
    }
    Random::InitState(7);
    while (n < 100) {  // furniture, some turned
        float x = Random::Range(-38.f, 38.f), z = Random::Range(-28.f, 28.f);
        // desks, benches and beds in turn
        const Vector3 sizes[3] = {{2.f, 0.8f, 1.f}, {2.5f, 0.5f, 0.6f}, {1.f, 0.6f, 2.1f}};
        Vector3 size = sizes[n % 3];
        Obstacle(Vector3(x, size.y * 0.5f, z), size, (n % 4) * 30.f);
        ++n;
    }
    return n;
}

void BM_NavigationStep(benchmark::State& state) {
    const int count = (int)state.range(0);
    Debug::SetEchoToStderr(false);  // the "mesh built" line of each set-up
    World::Reset();
    NavMesh::Clear();
    Random::InitState(42);
    Floor(Vector3(0.f), Vector3(120.f, 0.2f, 120.f));
    NavMesh::Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        Vector3 p;
        NavMesh::FindRandomPoint(p);
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPosition(p);
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    auto wander = [&] {
        for (auto* a : agents)
            if (!a->pathPending() && !a->hasPath()) {
                Vector3 p;
                if (NavMesh::FindRandomPointAround(a->transform()->position(), 15.f, p)) a->SetDestination(p);
            }
    };
    wander();
    for (int i = 0; i < 30; ++i) NavMesh::Step(kStep);  // paths found, everyone under way
    for (auto _ : state) {
        wander();
        NavMesh::Step(kStep);
    }
    state.counters["agents"] = (double)NavMesh::activeAgentCount();
    World::Reset();
    NavMesh::Clear();
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_NavigationStep)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_BuildHospitalFloor(benchmark::State& state) {
    Debug::SetEchoToStderr(false);  // one "mesh built" line per iteration
    World::Reset();
    NavMesh::Clear();
    int obstacles = Hospital();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build());
    state.counters["obstacles"] = obstacles;
    state.counters["polygons"] = NavMesh::polygonCount();
    World::Reset();
    NavMesh::Clear();
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_BuildHospitalFloor)->Unit(benchmark::kMillisecond);

}  // namespace
