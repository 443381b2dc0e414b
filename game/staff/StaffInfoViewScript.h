// A staff member's card ("StaffInfoView"): numbers now and at the next level,
// the level-up or star-up button, the "put on duty" action for a department's
// post, and the nurse slots a doctor's stars open.
#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace game {

class StaffInfoViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "StaffInfoViewScript";
    static constexpr const char* kViewName = "StaffInfoView";
    static constexpr const char* kEnergyKey = "1556|当前体力";
    // How long the camera takes to reach the newly posted doctor.
    static constexpr float kLookTime = 0.5f;

    int staffUID = -1;
    int staffID = 0;
    int buildID = -1;
    std::array<engine::Ref<engine::GameObject>, 5> stars;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void UpdateInfo();
    // Redraws only the nurse slots (after a nurse is attached or removed).
    void ChangedNurse();
    void OnNurseSlot(int slot);
    // Puts this member on the department's post (the old doctor goes off duty).
    void UseStaff();

private:
    void FillNurseSlot(int slot, int nurseUID);
    static void SendToRestIfSpent(int uid, engine::GameObject* pawn);
};

}  // namespace game
