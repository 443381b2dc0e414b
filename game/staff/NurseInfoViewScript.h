// A nurse's card ("NurseInfoView"), opened from a doctor's slot: her numbers,
// the level-up or star-up button, and attaching her to the slot or removing her.
#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace game {

class NurseInfoViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "NurseInfoViewScript";
    static constexpr const char* kViewName = "NurseInfoView";

    int staffUID = -1;
    int staffID = 0;
    int doctorUID = -1;
    int oldNurseUID = -1;  // the slot's nurse, -1 for an empty slot
    std::array<engine::Ref<engine::GameObject>, 5> stars;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void UpdateInfo();
    // Attaches this nurse to the doctor's slot (swapping out the slot's nurse).
    void UseStaff();
    // Takes the slot's nurse off the doctor.
    void RemoveStaff();

private:
    static void Close();
};

}  // namespace game
