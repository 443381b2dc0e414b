// On a button: its picture grows a little while it is held down.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIInput.h"

namespace engine {
class UIWidget;
}

namespace game {

class ButtonPress : public engine::Behaviour, public engine::UIEventReceiver {
public:
    static constexpr const char* kClassName = "ButtonPress";

    // UI units added while pressed (4..16 reads as a press, not a jump).
    engine::Vector2 pressAddSize{10.f, 10.f};
    engine::Ref<engine::UIWidget> tex;
    int dW = 0, dH = 0;

    void Awake() override;
    void OnUIPress(bool pressed) override { OnPress(pressed); }
    void OnPress(bool isPressed);
    // "pressAddSize"
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace game
