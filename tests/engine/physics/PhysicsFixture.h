// Shared set-up for the physics tests: a headless engine with default physics
// settings and small builders for collider objects.
#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

using namespace engine;

// Gives each physics test a fresh world with default settings, plus one-call builders for placed
// colliders. Every builder goes through Object, which creates the game object, sets its layer and
// places it; Box, Ball and Pill then add their collider and size it. They return raw pointers that
// the fixture never deletes.
class PhysicsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The settings are reached through static calls, not through a world object, so a value
        // changed by one test could reach the next. Resetting at both ends keeps tests independent
        // of the order they run in.
        Physics::ResetSettings();
    }
    void TearDown() override {
        TestWorld::TearDown();
        Physics::ResetSettings();
    }

    static GameObject* Object(const std::string& name, Vector3 pos, int layer = LayerMask::Default,
                              Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        return go;
    }
    static BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size = Vector3(1.f),
                            int layer = LayerMask::Default) {
        auto* c = Object(name, pos, layer)->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
    static SphereCollider* Ball(const std::string& name, Vector3 pos, float radius = 0.5f,
                                int layer = LayerMask::Default) {
        auto* c = Object(name, pos, layer)->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    // Direction picks the long axis: 0 is X, 1 is Y, 2 is Z. Height is the full length including
    // both round ends, so height 4 reaches 2 from the centre.
    static CapsuleCollider* Pill(const std::string& name, Vector3 pos, float radius, float height, int direction,
                                 int layer = LayerMask::Default) {
        auto* c = Object(name, pos, layer)->AddComponent<CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetDirection(direction);
        return c;
    }
};

}  // namespace physics_test
