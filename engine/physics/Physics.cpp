// Collider and rigidbody registries, the queries and the physics step.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
};

// Never destroyed: colliders still unregister while static scene objects are
// torn down at process exit.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}

bool InMask(const Collider* c, int layerMask) {
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

bool Queryable(const Collider* c, int layerMask) {
    if (!c->IsQueryable() || !InMask(c, layerMask)) return false;
    return Physics::queriesHitTriggers() || !c->isTrigger();
}

// Unit direction, or false (with a log line) for a zero direction.
bool Direction(const Ray& ray, Vector3& dir) {
    float len = glm::length(ray.direction);
    if (!(len > 1e-12f) || !std::isfinite(len)) {
        Debug::LogWarning("Physics::Raycast: the ray has no direction");
        return false;
    }
    dir = ray.direction / len;
    return true;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// Each item knows its slot, so removal is a swap with the last one.
template <class T>
void Physics::AddTo(std::vector<T*>& list, T* item) {
    if (item->registryIndex_ >= 0) return;
    item->registryIndex_ = (int)list.size();
    list.push_back(item);
}

template <class T>
void Physics::RemoveFrom(std::vector<T*>& list, T* item) {
    int index = item->registryIndex_;
    if (index < 0 || index >= (int)list.size() || list[index] != item) return;
    list[index] = list.back();
    list[index]->registryIndex_ = index;
    list.pop_back();
    item->registryIndex_ = -1;
}

void Physics::Register(Collider* c) { AddTo(Reg().colliders, c); }
void Physics::Unregister(Collider* c) { RemoveFrom(Reg().colliders, c); }
void Physics::Register(Rigidbody* rb) { AddTo(Reg().bodies, rb); }
void Physics::Unregister(Rigidbody* rb) { RemoveFrom(Reg().bodies, rb); }
size_t Physics::colliderCount() { return Reg().colliders.size(); }
size_t Physics::rigidbodyCount() { return Reg().bodies.size(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    Vector3 dir;
    if (!Direction(ray, dir) || !(maxDistance >= 0.f)) return false;
    bool found = false;
    RaycastHit h;
    for (Collider* c : Reg().colliders) {
        if (!Queryable(c, layerMask)) continue;
        if (!c->Raycast(ray.origin, dir, h) || h.distance > maxDistance) continue;
        if (found && h.distance >= hit.distance) continue;
        h.collider = c;
        hit = h;
        found = true;
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    Vector3 dir;
    if (!Direction(ray, dir) || !(maxDistance >= 0.f)) return hits;
    RaycastHit h;
    for (Collider* c : Reg().colliders) {
        if (!Queryable(c, layerMask)) continue;
        if (!c->Raycast(ray.origin, dir, h) || h.distance > maxDistance) continue;
        h.collider = c;
        hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                           int layerMask) {
    std::vector<Collider*> out;
    if (halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) {
        Debug::LogWarning("Physics::OverlapBox: negative half extents, using their absolute value");
        halfExtents = glm::abs(halfExtents);
    }
    shapes::OrientedBox box{center, glm::normalize(rotation), halfExtents};
    for (Collider* c : Reg().colliders)
        if (Queryable(c, layerMask) && c->Overlaps(box)) out.push_back(c);
    return out;
}

void Physics::Step(float dt) {
    auto& bodies = Reg().bodies;
    if (!(dt > 0.f) || bodies.empty()) return;

    // Sub-steps of at most 1/120 s keep coins from sinking into thin boxes.
    // On a very fast clock (--speed) up to 256 sub-steps of up to 1/60 s are
    // taken; a longer frame than that simulates only 256/60 s, so bodies lag
    // the game clock there instead of blowing up.
    constexpr float kSubStep = 1.f / 120.f;
    constexpr float kLongestSubStep = 1.f / 60.f;
    constexpr int kMaxSubSteps = 256;
    int substeps = std::clamp((int)std::ceil(dt / kSubStep - 1e-4f), 1, kMaxSubSteps);
    float h = std::min(dt / substeps, kLongestSubStep);

    Rigidbody::StepContext ctx;
    ctx.gravity = settings().gravity;
    ctx.floorEnabled = settings().floorEnabled;
    ctx.floorHeight = settings().floorHeight;
    bool gathered = false;

    // the step runs no game code, so the list cannot change under it
    for (Rigidbody* rb : bodies) {
        GameObject* go = rb->gameObject();
        if (rb->isKinematic_ || !go || !go->activeInHierarchy()) continue;
        if (!gathered) {
            for (Collider* c : Reg().colliders) {
                if (c->shape() != ColliderShape::Box || c->isTrigger() || !c->IsQueryable()) continue;
                if (c->attachedRigidbody()) continue;
                ctx.statics.push_back(static_cast<BoxCollider*>(c)->WorldBox());
            }
            gathered = true;
        }
        rb->Simulate(ctx, substeps, h);
    }
}

}  // namespace engine
