// A department that treats one patient at a time with its doctor: it lists
// the patients in arrival order, calls the first to the cure point and the
// others to the queue or the waiting walk, treats, drops the fee as coins,
// rewards and tires the doctor, and sends the patient on along its disease.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/core/ActionObject.h"

namespace engine {
class GameObject;
}

namespace game {

enum class BuildState : int32_t { WaitPatient = 1, CurePatient = 2 };

class BuildComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "BuildComp";
    // Seconds a patient waits at the cure point for a missing doctor before
    // going home, and between checks whether a resting doctor is back.
    static constexpr float kNoDoctorWait = 2.f;
    static constexpr float kRestCheck = 2.f;
    // Departments of this area show the cure time only, on a bigger icon.
    static constexpr int kPlainIconArea = 200;
    // The reception desk's area: its icon runs through every unlocked disease.
    static constexpr int kCarouselArea = 100;
    // The ward area: the next step goes to a ward with a free bed.
    static constexpr int kWardArea = 900;
    // Seconds the camera takes to come over a tapped department.
    static constexpr float kFocusTime = 0.5f;
    // GetNextPath's answers besides a department id.
    static constexpr int kPathDone = -1;
    static constexpr int kNoDepartment = -2;

    // What GetNextPath asks of a ward department: a free bed (-1: none) and
    // how many patients it holds against how many beds it has. The ward
    // behaviour lives in its own files and plugs the answer in; unplugged,
    // no ward can take a patient.
    struct WardBeds {
        int freeBed = -1;
        int patients = 0;
        int beds = 0;
    };
    static inline std::function<bool(engine::GameObject* ward, WardBeds& out)> wardBeds;

    int buildID = 0;
    // The department's staff; entry 0 is the doctor who treats.
    std::vector<int> staffUID;
    // Arrival order; entry 0 is the patient being called or treated.
    std::vector<int> patientsList;
    // Queue slots, in the order of the row's `quenePos`.
    std::vector<engine::Ref<engine::Transform>> QueneList;
    BuildState buildState = BuildState::WaitPatient;
    int currPatientUID = -1;

    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return buildID; }
    void OnHit() override;

    void OnAddPatientToBuild(int pUID, int bUID);
    // The patient reached the cure point.
    void HandleCurePatient(int pUID, int bUID);
    void AddStaffToThis(const std::vector<int>& sUID, int bUID);

    // Seconds of the patient's current step, shortened by the doctor's `timeDown`.
    static float CalCureTime(int sUID, int bUID, int pUID);
    void AddMoney();
    // The department for the patient's next step (advancing its step), or
    // kPathDone when the road is over, or kNoDepartment when no built
    // department of that area can take it. Also used by the ward beds.
    static int GetNextPath(int patientUID);
    void CureFinished();
    void PushCallPatient();
    void PatientTalk(int pt, int did) {
        (void)pt;
        (void)did;
    }

private:
    engine::Routine WaitForDoctor(float seconds);
    engine::Routine WaitForDoctorRest(float seconds, int pUID, int bUID);
    engine::Routine WaitForCure(float seconds);
    void ShowProgress(float seconds);

    // A wait or a cure is under way for the patient at the cure point: a
    // second arrival report must not start another one beside it.
    bool busy_ = false;
};

}  // namespace game
