// A doctor's nurse wandering near the department.
#include "game/simulation/YSHuShiComp.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"

namespace game {

// Sends a nurse on short walks around a fixed anchor. InitComp sets the anchor, defaultPos, to her
// starting place and moves it to the focus point of her doctor's department if every lookup on the
// way succeeds; Update then picks a new target near it whenever the timer passes interval.
void YSHuShiComp::InitComp(int UniqueneID, int ID) {
    uid = UniqueneID;
    id = ID;
    AIMove* move = AIMove::SetUpFigure(gameObject(), kWalkSpeed, animCtrl, aiMove);
    move->SetStandOutOfCrowd(true);

    // Where she stands is the fallback: without a focus point she would
    // otherwise wander off to the middle of the map.
    defaultPos = transform()->position();
    const auto& staff = PlayerDataManager::GetStaffInfoDict();
    const StaffInfo* self = PlayerDataManager::instance ? staff.find(uid) : nullptr;
    // A doctorUID of -1 means no doctor; then buildID and the anchor stay as they are.
    const StaffInfo* doctor = self && self->doctorUID != -1 ? staff.find(self->doctorUID) : nullptr;
    if (doctor) {
        buildID = doctor->buildID;
        engine::GameObject* build = BuildManager::instance ? BuildManager::instance->GetBuild(buildID) : nullptr;
        if (engine::Transform* focus = SceneTool::FindNode(build, "FocusPos1")) defaultPos = focus->position();
    }
    interval = 4.f;
    currtime = 0.f;
}

void YSHuShiComp::Update() {
    if (currtime > interval) {
        currtime = 0.f;
        engine::Vector3 offset(engine::Random::Range(-kWanderReach, kWanderReach), 0.f,
                               engine::Random::Range(-kWanderReach, kWanderReach));
        // The offset is added to the anchor, not to her current place, so walks cannot drift away:
        // with the anchor at x = 10, targets stay between 8.5 and 11.5.
        if (AIMove* move = aiMove.get()) move->AIMoveTo(defaultPos + offset, nullptr);
        return;
    }
    currtime += engine::Time::deltaTime();
}

}  // namespace game
