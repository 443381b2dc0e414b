// A patient's speech bubble: follows the patient, 2 units over its feet,
// and closes itself after its time.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "game/core/ViewObject.h"

namespace game {

class TalkViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "TalkViewScript";
    static constexpr float kRaise = 2.f;

    engine::Ref<engine::UILabel> TalkContent;
    int displayTime = 0;
    engine::Ref<engine::Transform> LockParent;

    // (text, [node to follow, [seconds to live]])
    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return false; }
    // After the walkers moved this frame, so the bubble does not trail a step behind.
    void LateUpdate() override;
};

}  // namespace game
