// The ward nurse's walks to the beds.
#include "game/simulation/BFHuShiComp.h"

#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BuildBFComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"

namespace game {

namespace {

// Null without a BuildManager, so callers check the result before they use it.
engine::GameObject* WardObject(int buildID) {
    return BuildManager::instance ? BuildManager::instance->GetBuild(buildID) : nullptr;
}

}  // namespace

void BFHuShiComp::InitComp(int UniqueneID, int ID) {
    uid = UniqueneID;
    id = ID;
    // Stays -1 when there is no player data or no staff record for uid. The ward is read once
    // here; this class does not follow a later change of the record.
    BuildID = -1;
    if (PlayerDataManager::instance)
        if (const StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(uid)) BuildID = si->buildID;
    AIMove* move = AIMove::SetUpFigure(gameObject(), kWalkSpeed, animCtrl, aiMove);
    // Standing at a bedside she is no obstacle the crowd has to flow round.
    move->SetStandOutOfCrowd(true);
    EventManager::BindEvent(GameEventType::PatientReachBC, this,
                            [this](int p, int b, int e) { OnPatientReachBC(p, b, e); });
}

// The bound lambda holds `this`, so the binding must not outlive the component.
void BFHuShiComp::OnDestroy() { EventManager::UnbindAllEvent(this); }

// Runs for the event and for the patrol below. Other wards' beds are filtered out by bUID.
// BedIndex gives the place of the bed's type in the ward row, and the same index picks the
// standing spot: a bed of the third type gives k = 2 and staffPos[2].
void BFHuShiComp::OnPatientReachBC(int pUID, int bUID, int eUID) {
    (void)pUID;
    if (bUID != BuildID) return;
    // Noted before the lookups, so the patrol skips this bed next time even when no spot was found
    // for it.
    currChuangWeiID = eUID;
    const DataLayoutBuild* row = GameDataManager::build.find(BuildID);
    if (!row) return;
    const int k = BuildBFComp::BedIndex(*row, eUID);
    if (k < 0 || k >= static_cast<int>(row->staffPos.size())) return;
    engine::Transform* spot = SceneTool::FindNode(WardObject(BuildID), row->staffPos[k]);
    if (!spot) return;
    if (AIMove* move = aiMove.get()) move->AIMoveTo(spot->position(), nullptr);
}

// Reuses OnPatientReachBC, which also moves currChuangWeiID on. With two occupied beds, repeated
// calls therefore alternate between them; with only the last visited bed occupied she stays where
// she is.
void BFHuShiComp::XunLuoChuangWei() {
    engine::GameObject* go = WardObject(BuildID);
    BuildBFComp* ward = go ? go->GetComponent<BuildBFComp>() : nullptr;
    if (!ward) return;
    for (const auto& [bed, patient] : ward->BCPatients) {
        if (patient == -1 || bed == currChuangWeiID) continue;
        OnPatientReachBC(patient, BuildID, bed);
        return;
    }
}

engine::Routine BFHuShiComp::WaitToXunLuo(float time) {
    co_await engine::WaitForSeconds(time);
    XunLuoChuangWei();
}

}  // namespace game
