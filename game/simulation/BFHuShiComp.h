// A ward nurse: she walks to the bed of each patient who lies down in her
// ward, and can patrol to another occupied bed.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/core/ActionObject.h"

namespace game {

class AIMove;
class AnimStateController;

class BFHuShiComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "BFHuShiComp";
    static constexpr float kWalkSpeed = 1.5f;

    int uid = 0;
    int id = 0;  // staff table id
    engine::Ref<AnimStateController> animCtrl;
    engine::Ref<AIMove> aiMove;
    int BuildID = -1;  // her ward
    int currChuangWeiID = -1;  // the bed she last went to

    // (staff unique id, staff table id)
    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return uid; }
    void OnHit() override {}
    void OnDestroy() override;

    void OnPatientReachBC(int pUID, int bUID, int eUID);
    // Goes to the first occupied bed of the ward other than the last one.
    void XunLuoChuangWei();
    // Waits `time` seconds, then patrols once.
    engine::Routine WaitToXunLuo(float time);
};

}  // namespace game
