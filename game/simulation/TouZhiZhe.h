// Marks an investor's figure; it has no behaviour of its own.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class TouZhiZhe : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "TouZhiZhe";
};

}  // namespace game
