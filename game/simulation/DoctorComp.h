// A doctor at its post: walks and animates through the shared components;
// tapping it opens its staff card.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ActionObject.h"

namespace game {

class AIMove;
class AnimStateController;

class DoctorComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "DoctorComp";
    static constexpr float kWalkSpeed = 2.f;

    int uniqueneID = 0;
    int id = 0;  // staff table id
    engine::Ref<AnimStateController> animCtrl;
    engine::Ref<AIMove> aiMove;

    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return uniqueneID; }
    void OnHit() override;
};

}  // namespace game
