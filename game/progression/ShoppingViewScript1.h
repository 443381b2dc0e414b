// An empty behaviour that shop templates may name; it does nothing.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class ShoppingViewScript1 : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "ShoppingViewScript1";
};

}  // namespace game
