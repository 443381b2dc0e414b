// The physics service: ray and box queries against the colliders by layer,
// and the per-frame step that moves rigidbodies (gravity, floor, static boxes).
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray struck. Valid for the frame it was made in: keep Ref<> to the
// collider or object, not the hit, across frames.
struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;

    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit along the ray among queryable colliders whose object's layer
    // is in `layerMask` (bits 1 << layer). The direction need not be unit length.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kAll);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kAll);
    // Every hit, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kAll);
    // Colliders touching or inside the oriented box.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion rotation = Quaternion(1.f, 0.f, 0.f, 0.f),
                                             int layerMask = LayerMask::kAll);

    // Whether queries report trigger colliders (on by default).
    static bool queriesHitTriggers() { return settings().queriesHitTriggers; }
    static void SetQueriesHitTriggers(bool hit) { settings().queriesHitTriggers = hit; }

    // The physics phase of the frame: integrates every awake rigidbody over
    // `dt` seconds of game time in sub-steps of 1/120 s (see Physics.cpp for
    // the cap on a very fast clock).
    static void Step(float dt);

    static Vector3 gravity() { return settings().gravity; }
    static void SetGravity(Vector3 g) { settings().gravity = g; }
    // The ground plane bodies land on: y = 0 and on unless changed.
    static float floorHeight() { return settings().floorHeight; }
    static void SetFloorHeight(float y) { settings().floorHeight = y; }
    static bool floorEnabled() { return settings().floorEnabled; }
    static void SetFloorEnabled(bool on) { settings().floorEnabled = on; }
    // Back to the defaults above (tests, a fresh application).
    static void ResetSettings() { settings() = Settings{}; }

    // Called by colliders and rigidbodies as they appear and disappear.
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static void Register(Rigidbody* rb);
    static void Unregister(Rigidbody* rb);
    static size_t colliderCount();
    static size_t rigidbodyCount();

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item);

    struct Settings {
        Vector3 gravity{0.f, -9.81f, 0.f};
        float floorHeight = 0.f;
        bool floorEnabled = true;
        bool queriesHitTriggers = true;
    };
    static Settings& settings() {
        static Settings s;
        return s;
    }
};

}  // namespace engine
