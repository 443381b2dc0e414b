// A patient: it goes where the departments call it (cure point, queue slot,
// the waiting walk, a ward bed, home), reports its arrival, and complains now
// and then while it waits. It never decides its road itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/ActionObject.h"

namespace game {

class AIMove;
class AnimStateController;
class DiseaseObject;

enum class PatientState : int32_t { None = 0, Cure = 1, Quene = 2, Rest = 3, GoBack = 4 };

class PatientComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "PatientComp";
    // The talk row whose `nTalks` are the complaints of waiting patients.
    static constexpr int kComplaintTalkID = 10000;
    // Seconds a complaint bubble stays up.
    static constexpr int kTalkSeconds = 5;
    static constexpr const char* kCureEffect = "FX/D3/fx_disease_zhiyu";
    // Softer than a tap's sounds: cures come every few seconds in a busy hospital.
    static constexpr const char* kCureSound = "effect_cure";
    static constexpr float kCureVolume = 0.6f;
    // Seconds of the cheer between the last cure and the walk home.
    static constexpr float kCureCheerTime = 1.5f;

    int uniqueneID = 0;
    int id = 0;  // client table id
    engine::Ref<AIMove> aiMove;
    PatientState patientState = PatientState::None;
    engine::Ref<AnimStateController> animCtrl;
    // Seconds of waiting before the next complaint, and waited so far.
    float holdTime = 0.f;
    float holdtimer = 0.f;
    engine::Ref<engine::GameObject> TalkView;
    int buildID = -1;
    engine::Ref<engine::Transform> currQueneTrans;
    // Index into the client row's `specialPath`; -1 until the first rest.
    int currPath = -1;
    int currIndex = 0;

    void InitComp(int UID, int tID) override;
    int GetUID() override { return uniqueneID; }
    void OnHit() override {}

    void Update() override;

    // Raises CallPatientToRest for the patient unless it already rests: the
    // call does nothing to a resting patient, yet every patient hears it, and
    // departments repeat it for their whole queue whenever the queue moves.
    static void CallToRest(int pUID);
    // The patient component answering to this unique id, or null. Kept in a
    // small table of its own: departments look their whole queue up each
    // time it moves, and going through the figure's object for each is
    // several cache misses apiece with thousands of patients.
    static PatientComp* Find(int pUID);
    ~PatientComp() override;

    // The event handlers; each ignores calls addressed to other patients.
    void ToCure(int pUID, int bUID);
    void ToBC(int pUID, int bUID, int eUID);
    void ToQuene(int pUID, engine::Transform* trans);
    void ToRest(int pUID);
    void GoBack(int pUID);
    void CureSucceed(int pUID);

    // Shows a complaint bubble once the patient has waited long enough.
    void CheckHoldTalk();
    // The next point of the waiting walk; none when the client has no usable path.
    std::optional<engine::Vector3> NextWaitPoint();

    // The disease a patient's object carries, or null; one whose component
    // is going (the patient was just cured) no longer counts.
    static DiseaseObject* LiveDisease(const engine::GameObject* go);

private:
    bool bound_ = false;  // the call handlers are bound (InitComp ran)
    static float DrawHoldTime();
    // Sends the patient to a department's patient point `patientPos[k]`
    // (state Cure), then runs `arrived`; false when there is no such point.
    bool WalkToDepartmentPoint(int bUID, int k, std::function<void()> arrived);
    void WalkOn();
    void CloseTalkView();
};

}  // namespace game
