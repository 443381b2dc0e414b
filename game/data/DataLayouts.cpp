// Placement helpers of the building rows.
#include "game/data/DataLayouts.h"

namespace game {

engine::Vector3 DataLayoutBuild::Get_position() const {
    if (position.size() != 3) return engine::Vector3(0.f);
    return engine::Vector3(position[0], position[1], position[2]);
}

engine::Quaternion DataLayoutBuild::Get_rotation() const {
    // The first argument is w, so this is the identity; a list of two or four numbers gets it too,
    // with nothing logged.
    if (rotation.size() != 3) return engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    return engine::math::Euler(engine::Vector3(rotation[0], rotation[1], rotation[2]));
}

}  // namespace game
