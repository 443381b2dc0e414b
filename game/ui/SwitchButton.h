// A group of mutually exclusive buttons: the chosen one is shown disabled and
// takes no presses, every other one is normal. The buttons' own click actions
// (set by the view) do the rest.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class UIButton;
}

namespace game {

class SwitchButton : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "SwitchButton";

    // Set on the template ("@path" each).
    std::vector<engine::Ref<engine::UIButton>> buttonList;
    // Index in buttonList of the button chosen at start.
    int defButton = 0;

    void Awake() override;
    // "buttonList", "defButton"
    void ReadFields(const engine::FieldReader& fields) override;

    // Chooses the button whose click is running.
    void ChangeSwitch();
    void ChangeSwitch(engine::UIButton* button);
    // The chosen button, or null.
    engine::UIButton* Chosen() const;

private:
    int chosen_ = -1;
};

}  // namespace game
