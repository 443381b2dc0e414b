// Shared set-up for the navigation tests: a headless engine and builders for
// floors, obstacles and agents, plus a runner that stops once a condition holds.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace nav_test {

using namespace engine;

class NavTest : public testing_support::TestWorld {
protected:
    // A floor slab whose top is at y = 0, walkable through its BoxCollider.
    static GameObject* Floor(Vector3 center, Vector2 size, const std::string& name = "Floor") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(center.x, center.y - 0.1f, center.z));
        go->AddComponent<BoxCollider>()->SetSize(Vector3(size.x, 0.2f, size.y));
        go->AddComponent<NavMeshSurface>();
        return go;
    }
    static NavMeshObstacle* Block(Vector3 center, Vector3 size, bool carve = true, const std::string& name = "Block") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(center);
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->SetBox(Vector3(0.f), size);
        o->SetCarve(carve);
        return o;
    }
    static NavMeshAgent* Agent(Vector3 pos, const std::string& name = "Walker") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<NavMeshAgent>();
    }
    // The 20 x 10 m room used by most cases: a wall across the middle (x = 0)
    // from the near edge up to z = 3, leaving a 2 m gap at the far end.
    void WallRoom() {
        Floor(Vector3(0.f), Vector2(20.f, 10.f));
        Block(Vector3(0.f, 1.f, -1.f), Vector3(0.4f, 2.f, 8.f), true, "Wall");
        ASSERT_TRUE(NavMesh::Build());
    }
    // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (auto& l : logLines()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    static float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }
};

}  // namespace nav_test
