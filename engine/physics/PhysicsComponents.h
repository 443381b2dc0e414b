// Registers the physics components with the component registry by class name.
#pragma once

namespace engine {

// "BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody".
void RegisterPhysicsComponents();

}  // namespace engine
