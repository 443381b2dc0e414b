// On a button: every click plays a sound effect ("effect_click" by default).
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class UIButton;
}

namespace game {

class ButtonClickSound : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "ButtonClickSound";

    std::string clipName = "effect_click";
    // Asked of the effect player (0..1.25; the player stops at full volume).
    float Volume = 1.25f;
    engine::Ref<engine::UIButton> button;

    void Awake() override;
    // "clipName", "Volume"
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace game
