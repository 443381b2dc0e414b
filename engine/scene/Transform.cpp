// Transform maths and hierarchy moves. World matrices are cached and made
// again when read after this transform or one above it moved.
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Placement is stored in the parent's space, and world values are worked out when asked for by
// going up the parents. The local setters write one field and then call Changed, which takes a
// fresh stamp for outside caches and flags the matrix as stale; the world setters convert into the
// parent's space and go through the local ones. Parent links and child lists live in the
// GameObject, so a hierarchy move takes the owning pointer out of one list and puts it into
// another.
void Transform::Changed() {
    changeStamp_ = ++stampClock_;
    localChanged_ = true;
}

uint64_t Transform::changeStamp() const {
    uint64_t newest = changeStamp_;
    for (const Transform* t = parent(); t; t = t->parent()) newest = std::max(newest, t->changeStamp_);
    return newest;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    Changed();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    // the parent's matrix first: it may be made again, with a new version
    const Matrix4x4* parentWorld = p ? &p->localToWorldMatrix() : nullptr;
    const uint64_t parentVersion = p ? p->worldVersion_ : 0;
    // Say this matrix was made from parent version 7. The parent moves and is remade as version 8,
    // so 8 differs from 7 and this one is remade too. Its own new version then makes its children
    // do the same when they are read.
    if (localChanged_ || p != worldParent_ || parentVersion != worldParentVersion_) {
        // Scale acts first, then rotation, then translation: (1,0,0) with scale 2, a quarter turn
        // about Z and an offset of (5,0,0) becomes (2,0,0), (0,2,0) and at last (5,2,0).
        Matrix4x4 local = glm::translate(Matrix4x4(1.f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(Matrix4x4(1.f), localScale_);
        world_ = parentWorld ? *parentWorld * local : local;
        localChanged_ = false;
        worldParent_ = p;
        worldParentVersion_ = parentVersion;
        worldVersion_ = ++worldVersionClock_;
    }
    return world_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    // With a parent at (10,0,0) and scale 2, the world point (14,0,0) becomes the local (2,0,0).
    SetLocalPosition(par ? Vector3(glm::inverse(par->localToWorldMatrix()) * Vector4(p, 1.f)) : p);
}

Quaternion Transform::rotation() const {
    Transform* par = parent();
    // Made from the quaternions, not taken out of the world matrix, so scale cannot distort it.
    return par ? par->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    Transform* par = parent();
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    Transform* par = parent();
    // A product per axis that leaves rotation out, so it is only approximate when a turned child
    // sits under a parent with uneven scale.
    return par ? par->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.f));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // quatLookAtLH builds a rotation whose +Z looks along dir (left-handed, as our data)
    if (std::fabs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = Vector3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    // A null parent counts as no change only if the object already is in a scene; one without a
    // scene still has to be attached.
    if (target == go->parent_ && (target || go->scene_)) return;
    // never under oneself
    for (GameObject* g = target; g; g = g->parent_)
        if (g == go) return;
    // Read the world placement before detaching: afterwards the parent chain is a different one.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Scene* scene = target ? target->scene_ : go->scene_;
    // Between these two calls self is what owns the object.
    auto self = go->DetachFromOwner();
    go->AttachTo(std::move(self), target, scene);
    if (worldPositionStays) {
        Transform* par = parent();
        if (par) {
            localPosition_ = Vector3(glm::inverse(par->localToWorldMatrix()) * Vector4(wp, 1.f));
            localRotation_ = glm::normalize(glm::inverse(par->rotation()) * wr);
            Vector3 ps = par->lossyScale();
            // World scale 6 under a parent scale of 2 gives 3. An axis where the parent's scale is
            // 0 takes the world value, which avoids a division by zero.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                  ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // the subtree sees the new parent when its matrices are next read
    Changed();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

int Transform::childCount() const { return (int)gameObject()->children_.size(); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children_;
    if (index < 0 || index >= (int)ch.size()) return nullptr;
    return ch[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are passed over, so "/a//b" finds the same as "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& ch : cur->gameObject()->children_) {
            // The first child with the name wins and there is no going back: if two children are
            // called "a", only the first is searched for the rest of the path.
            if (ch->name() == part) {
                next = ch->transform();
                break;
            }
        }
        cur = next;
    }
    // A path without any names never leaves the start, and that gives null, not this transform.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return (int)i;
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    GameObject* par = go->parent_;
    Scene* scene = go->scene_;
    // The object leaves the list first, so the index counts the siblings without it. The parent
    // stays the same, so no matrix becomes stale.
    auto self = go->DetachFromOwner();
    go->AttachTo(std::move(self), par, scene, index);
}

}  // namespace engine
