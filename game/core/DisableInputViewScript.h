// The input blocker ("DisableInputView"): an invisible full-screen view that
// counts as blocking, so no touch reaches the hospital while a scripted step
// runs. It ignores its arguments.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"

namespace game {

class DisableInputViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "DisableInputViewScript";

    void InitView(const ViewArgs&) override {}
    bool CheckJoinViewCount() override { return true; }
};

}  // namespace game
