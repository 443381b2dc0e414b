// Small behaviours for the scene tests: a probe that writes each callback it
// receives into a shared journal ("<object>.<callback>"), and a template
// component that reads every kind of field.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace scene_tests {

std::vector<std::string>& Journal();
// Journal lines that start with `prefix`, in order.
std::vector<std::string> JournalOf(const std::string& prefix);
// Registers the classes below under "TestProbe" and "TestPart".
void RegisterTestClasses();

class Probe : public engine::Behaviour {
public:
    // Optional extra work per callback, set after AddComponent.
    std::function<void(Probe&)> onStart, onUpdate, onLateUpdate, onDestroy;
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

    void Note(const char* what) { Journal().push_back(gameObject()->name() + "." + what); }
};

// Reads one field of each kind a template may hold; Awake records what had
// been read by then.
class Part : public engine::Behaviour {
public:
    int hp = -1;
    float speed = 0;
    std::string label;
    engine::Vector3 offset{0.f};
    std::vector<int> ids;
    engine::GameObject* target = nullptr;
    engine::Transform* rootRef = nullptr;
    std::vector<engine::Transform*> points;
    int hpAtAwake = -2;
    engine::GameObject* targetAtAwake = nullptr;
    engine::Vector3 positionAtAwake{-1.f};

    void ReadFields(const engine::FieldReader& f) override {
        f.Read("hp", hp);
        f.Read("speed", speed);
        f.Read("label", label);
        f.Read("offset", offset);
        f.Read("ids", ids);
        f.ReadObject("target", target);
        f.ReadRef("root", rootRef);
        f.ReadRefList("points", points);
    }
    void Awake() override {
        hpAtAwake = hp;
        targetAtAwake = target;
        positionAtAwake = transform()->position();
        Journal().push_back(gameObject()->name() + ".PartAwake");
    }
};

// The headless engine with an empty journal and the test classes registered.
class SceneTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Journal().clear();
        RegisterTestClasses();
    }
    // A new object (a root, or the last child of `parent`) carrying a Probe.
    static Probe* MakeProbe(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        return go->AddComponent<Probe>();
    }
};

}  // namespace scene_tests
