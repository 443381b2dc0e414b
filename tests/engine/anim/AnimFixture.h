// Shared set-up for the animation tests: a figure built from primitives like
// the game's (legs, body, arms, head, hair), and ways to read its pose.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace anim_test {

using namespace engine;

class AnimTest : public testing_support::TestWorld {
protected:
    struct PartSpec {
        const char* name;
        PrimitiveType mesh;
        Vector3 position, rotation, scale;
    };
    // The game's figure proportions: 1.4 m tall, pivot at the feet.
    static std::vector<PartSpec> FullFigure() {
        return {{"LegL", PrimitiveType::Cylinder, {-0.1f, 0.22f, 0.f}, {0, 0, 0}, {0.13f, 0.22f, 0.13f}},
                {"LegR", PrimitiveType::Cylinder, {0.1f, 0.22f, 0.f}, {0, 0, 0}, {0.13f, 0.22f, 0.13f}},
                {"Body", PrimitiveType::Capsule, {0.f, 0.75f, 0.f}, {0, 0, 0}, {0.42f, 0.33f, 0.3f}},
                {"ArmL", PrimitiveType::Capsule, {-0.27f, 0.78f, 0.f}, {0, 0, 12}, {0.1f, 0.22f, 0.1f}},
                {"ArmR", PrimitiveType::Capsule, {0.27f, 0.78f, 0.f}, {0, 0, -12}, {0.1f, 0.22f, 0.1f}},
                {"Head", PrimitiveType::Sphere, {0.f, 1.22f, 0.f}, {0, 0, 0}, {0.3f, 0.3f, 0.3f}},
                {"Hair", PrimitiveType::Sphere, {0.f, 1.31f, 0.02f}, {0, 0, 0}, {0.31f, 0.16f, 0.31f}}};
    }
    static GameObject* Figure(const std::vector<PartSpec>& parts = FullFigure(), const std::string& name = "Patient") {
        GameObject* root = GameObject::Create(name);
        for (auto& p : parts) {
            GameObject* go = GameObject::Create(p.name, root->transform());
            go->transform()->SetLocalPosition(p.position);
            go->transform()->SetLocalEulerAngles(p.rotation);
            go->transform()->SetLocalScale(p.scale);
            go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(p.mesh));
        }
        return root;
    }
    static Animator* Animated(GameObject* figure, int state = 2) {
        auto* a = figure->AddComponent<Animator>();
        a->SetInteger("CurrState", state);
        return a;
    }
    static Transform* Part(GameObject* figure, const char* name) { return figure->transform()->Find(name); }
    // Forward swing of a hanging limb in degrees (positive: its lower end towards +Z).
    static float Swing(const Transform* t) {
        Vector3 d = t->localRotation() * Vector3(0.f, -1.f, 0.f);
        return std::atan2(d.z, -d.y) * math::Rad2Deg;
    }
    // Where a limb's lower end points, in the figure's space.
    static Vector3 Down(const Transform* t) { return t->localRotation() * Vector3(0.f, -1.f, 0.f); }
    // Angle in degrees between a part's up axis and the figure's up.
    static float Tilt(const Transform* t) {
        Vector3 up = t->localRotation() * Vector3(0.f, 1.f, 0.f);
        return std::acos(std::clamp(up.y, -1.f, 1.f)) * math::Rad2Deg;
    }
    static void ChangeState(Animator* a, int state, int style = 0) {
        a->SetInteger("CurrState", state);
        a->SetInteger("Style", style);
        a->SetTrigger("ChangeState");
    }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (auto& l : logLines()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace anim_test
