// A nurse attached to a doctor: she wanders near her department's focus
// point, one short walk every few seconds.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ActionObject.h"

namespace game {

class AIMove;
class AnimStateController;

class YSHuShiComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "YSHuShiComp";
    static constexpr float kWalkSpeed = 1.5f;
    // Metres each way from the focus point a walk may end, on x and z.
    static constexpr float kWanderReach = 1.5f;

    int uid = 0;
    int id = 0;  // staff table id
    int buildID = -1;  // her doctor's department
    engine::Ref<AnimStateController> animCtrl;
    engine::Ref<AIMove> aiMove;
    engine::Vector3 defaultPos{0.f};
    // Seconds between walks.
    float interval = 4.f;
    float currtime = 0.f;

    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return uid; }
    void OnHit() override {}
    void Update() override;
};

}  // namespace game
