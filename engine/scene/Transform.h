// Position, rotation and scale of an object in its parent's space, and the
// hierarchy. Euler angles are degrees applied Z, then X, then Y.
#pragma once

#include <limits>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class alignas(64) Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(math::Euler(deg)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(Vector3 deg) { SetRotation(math::Euler(deg)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return glm::inverse(rotation()) * d; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    // Rotates by Euler angles in local space.
    void Rotate(Vector3 deg) { SetLocalRotation(localRotation_ * math::Euler(deg)); }
    void LookAt(Vector3 target, Vector3 worldUp = Vector3(0, 1, 0));

    Transform* parent() const;
    // Moves the object under a new parent (null: the root of its scene).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by path of child names ("a/b"), inactive ones included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }  // clamped to the end

    // Changes whenever this transform or an ancestor moves; lets caches
    // (UI geometry, obstacles) notice changes cheaply. Each move stamps only
    // the moved transform with a global counter; reading takes the newest
    // stamp up the parent chain, so moving a figure costs nothing per part.
    uint64_t changeStamp() const;

private:
    friend class GameObject;
    void Changed();

    // What a move writes sits together (the local placement, its flag and
    // stamp): animating thousands of figures' parts then dirties one cache
    // line per part, not three.
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    mutable bool localChanged_ = true;
    uint64_t changeStamp_ = 0;
    // The world matrix is cached with the parent and the parent's matrix
    // version it was made from; it is made again when this transform moved
    // or the parent's matrix is another one now. A move so touches nothing
    // below: moving a figure of many parts costs one write, not a walk of
    // its parts (which, with thousands of figures, are out of the cache).
    mutable Matrix4x4 world_{1.f};
    mutable const Transform* worldParent_ = nullptr;
    mutable uint64_t worldParentVersion_ = 0;
    mutable uint64_t worldVersion_ = 0;
    static inline uint64_t worldVersionClock_ = 0;
    static inline uint64_t stampClock_ = 0;
};

}  // namespace engine
