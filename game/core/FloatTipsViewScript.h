// A floating amount tip ("+120" with a coin): rises `moveDistance` UI units
// over `moveTime` seconds from where it was placed, then removes itself.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class FloatTipsViewScript : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "FloatTipsViewScript";

    float moveDistance = 100.f;
    float moveTime = 1.f;

    // Starts from the position its creator gave it after it was built.
    void Start() override;
    // "moveDistance", "moveTime"
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace game
