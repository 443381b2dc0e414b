// A simple rigid body for small items (coins, dropped goods): gravity,
// forces and torques, drag, and contacts with the floor plane and with static
// box colliders, with bounce, friction and sleeping once it has come to rest.
// Its shape is the non-trigger colliders on its own object: boxes touch with
// their corners (and feel a static box's edges cutting into them), spheres
// and capsules with their round ends. Bodies do not collide with each other,
// nor with static spheres or capsules.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode {
    Force,          // newtons, spread over the frame's step (uses mass)
    Acceleration,   // m/s², spread over the frame's step (ignores mass)
    Impulse,        // N·s, applied at once (uses mass)
    VelocityChange  // m/s, applied at once (ignores mass)
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // World-space metres per second.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    // World-space radians per second (axis times rate), as most engines use.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 w);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; WakeUp(); }
    // Kinematic bodies are not moved by the step; their owner moves them.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on) { isKinematic_ = on; WakeUp(); }
    // Linear and angular drag per second (0 = none; 0..10 in practice).
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    // Share of the approach speed kept by a bounce (0..1; coins use about 0.3).
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b) { bounciness_ = math::Clamp01(b); }
    // Coulomb friction coefficient at contacts (0..1.5).
    float friction() const { return friction_; }
    void SetFriction(float f) { friction_ = f < 0 ? 0 : f; }
    // Fastest spin in radians per second (default 7): a torque impulse on a
    // small, light body would otherwise whirl it and send it rolling away.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Torque about the body's centre (its object's origin), world space.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // A sleeping body is at rest and costs nothing until something wakes it:
    // a force, a new velocity, or losing what it rests on.
    bool IsSleeping() const { return sleeping_; }
    void Sleep();
    void WakeUp();
    // True when the last step found it touching the floor or a static box.
    bool isTouching() const { return touching_; }

    // Template fields: "mass", "drag", "angularDrag", "useGravity",
    // "isKinematic", "velocity", "angularVelocity", "bounciness", "friction",
    // "maxAngularVelocity".
    void ReadFields(const FieldReader& fields) override;
    void OnAttached() override;

    // Internal: what the physics step hands every body.
    struct StepContext {
        std::vector<shapes::OrientedBox> statics;
        Vector3 gravity{0.f};
        bool floorEnabled = true;
        float floorHeight = 0.f;
    };

private:
    friend class Physics;
    // Advances the body over one frame step cut into `substeps` pieces of `h`.
    void Simulate(const StepContext& ctx, int substeps, float h);

    float mass_ = 1.f;
    Vector3 velocity_{0.f};
    Vector3 angularVelocity_{0.f};
    Vector3 force_{0.f};   // accumulated this frame
    Vector3 torque_{0.f};
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float bounciness_ = 0.3f;
    float friction_ = 0.6f;
    float maxAngularVelocity_ = 7.f;
    bool sleeping_ = false;
    bool touching_ = false;
    float restTime_ = 0.f;
    int registryIndex_ = -1;
};

}  // namespace engine
