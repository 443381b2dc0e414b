// Mutually exclusive buttons.
#include "game/ui/SwitchButton.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/UIButton.h"
#include "game/ui/ViewKit.h"

namespace game {

// Keeps a single button of a list chosen. ReadFields supplies the list and the start index, so it
// has to run before Awake, which hooks a click handler onto each button present at that moment and
// makes the first choice. Each click then reaches ChangeSwitch(button), which restyles the whole
// list and records the index that Chosen() looks up.
void SwitchButton::ReadFields(const engine::FieldReader& fields) {
    std::vector<engine::UIButton*> buttons;
    if (fields.ReadRefList("buttonList", buttons)) {
        buttonList.clear();
        for (engine::UIButton* b : buttons) buttonList.emplace_back(b);
    }
    fields.Read("defButton", defButton);
}

void SwitchButton::Awake() {
    for (auto& ref : buttonList) {
        engine::UIButton* b = ref.get();
        if (!b) continue;
        engine::Ref<SwitchButton> self(this);
        // The handler holds a Ref instead of `this`, so a click that arrives after the group is
        // gone does nothing.
        b->onClick.push_back([self] {
            if (SwitchButton* s = self.get()) s->ChangeSwitch();
        });
    }
    if (defButton >= 0 && defButton < (int)buttonList.size()) ChangeSwitch(buttonList[defButton].get());
}

void SwitchButton::ChangeSwitch() { ChangeSwitch(engine::UIButton::current); }

void SwitchButton::ChangeSwitch(engine::UIButton* button) {
    if (!button) return;
    // Reset first: a button outside the list leaves nothing chosen.
    chosen_ = -1;
    for (size_t i = 0; i < buttonList.size(); ++i) {
        engine::UIButton* b = buttonList[i].get();
        if (!b) continue;
        const bool chosen = b == button;
        if (chosen) chosen_ = (int)i;
        ViewKit::SetPressable(b->gameObject(), !chosen);
        ViewKit::SetLook(b->gameObject(), chosen ? engine::UIButton::State::Disabled : engine::UIButton::State::Normal);
    }
}

engine::UIButton* SwitchButton::Chosen() const {
    return chosen_ >= 0 && chosen_ < (int)buttonList.size() ? buttonList[chosen_].get() : nullptr;
}

}  // namespace game
