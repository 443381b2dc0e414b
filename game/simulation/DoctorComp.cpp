// A doctor at its post.
#include "game/simulation/DoctorComp.h"

#include "engine/scene/GameObject.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"

namespace game {

// Sets up the doctor's figure through AIMove and, on a tap, finds its staff record by unique id to
// open the card.
void DoctorComp::InitComp(int UniqueneID, int ID) {
    uniqueneID = UniqueneID;
    id = ID;
    AIMove* move = AIMove::SetUpFigure(gameObject(), kWalkSpeed, animCtrl, aiMove);
    move->SetStandOutOfCrowd(true);
}

void DoctorComp::OnHit() {
    // Without player data or a matching record the card still opens, with -1 as the department.
    const StaffInfo* si =
        PlayerDataManager::instance ? PlayerDataManager::GetStaffInfoDict().find(uniqueneID) : nullptr;
    UIManager::AddView("StaffInfoView", ViewArgs{uniqueneID, si ? si->buildID : -1});
}

}  // namespace game
