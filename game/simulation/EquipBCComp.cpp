// The bed cure: lying down, the timer under a progress icon, the fee, and
// the patient's way on.
#include "game/simulation/EquipBCComp.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BuildBFComp.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/SceneTool.h"
#include "game/ui/UIBasicSprite.h"

namespace game {

namespace {

engine::GameObject* Pawn(int uid) {
    return ActorManager::instance ? ActorManager::instance->GetPawn(uid) : nullptr;
}

// The patient's live disease (one being cured away no longer counts).
DiseaseObject* DiseaseOf(int patientUID) { return PatientComp::LiveDisease(Pawn(patientUID)); }

// The disease row and the seconds of the patient's current step (0 past the list).
const DataLayoutDiseases* DiseaseRow(int patientUID, float* stepTime) {
    DiseaseObject* d = DiseaseOf(patientUID);
    const DataLayoutDiseases* row = d ? GameDataManager::diseases.find(d->GetDiseaseID()) : nullptr;
    *stepTime = 0.f;
    if (row) {
        const int s = d->GetCurrPathIndex();
        if (s >= 0 && s < static_cast<int>(row->time.size())) *stepTime = row->time[s];
    }
    return row;
}

void SetAnim(engine::GameObject* go, AnimState state) {
    if (!go) return;
    if (auto* anim = go->GetComponent<AnimStateController>()) anim->SetAnimState(state, 1, -1);
}

void SetAgentEnabled(engine::GameObject* go, bool enabled) {
    if (!go) return;
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(enabled);
}

// The ward's node `names[k]`, or null.
engine::Transform* PointOf(const engine::GameObject* ward, const std::vector<std::string>& names, int k) {
    if (!ward || k < 0 || k >= static_cast<int>(names.size())) return nullptr;
    return SceneTool::FindNode(ward, names[k]);
}

}  // namespace

void EquipBCComp::InitComp(int UniqueneID, int ID) {
    id = UniqueneID;
    buildID = ID;
    currPatientUID = -1;
    EventManager::BindEvent(GameEventType::PatientReachBC, this,
                            [this](int p, int b, int e) { OnPatientReachBC(p, b, e); });
}

void EquipBCComp::OnDestroy() { EventManager::UnbindAllEvent(this); }

engine::GameObject* EquipBCComp::Ward() const {
    return BuildManager::instance ? BuildManager::instance->GetBuild(buildID) : nullptr;
}

int EquipBCComp::BedIndex() const {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    return row ? BuildBFComp::BedIndex(*row, id) : -1;
}

void EquipBCComp::OnPatientReachBC(int pUID, int bUID, int eUID) {
    if (bUID != buildID || eUID != id) return;
    // A second arrival report must not start a second cure in the same bed.
    if (curing_) return;
    currPatientUID = pUID;
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    engine::GameObject* patient = Pawn(pUID);
    if (engine::Transform* lie = row ? PointOf(Ward(), row->iPos, BedIndex()) : nullptr; lie && patient) {
        SetAgentEnabled(patient, false);
        patient->transform()->SetPositionAndRotation(lie->position(), lie->rotation());
        SetAnim(patient, AnimState::Tang);
    }
    StartCoroutine(BedCure(CalCureTime(buildID, pUID), true));
}

float EquipBCComp::CalCureTime(int buildID, int pUID) {
    (void)buildID;
    float seconds = 0.f;
    DiseaseRow(pUID, &seconds);
    return seconds;
}

engine::Routine EquipBCComp::BedCure(float seconds, bool showProgress) {
    curing_ = true;
    cureEnd_ = engine::Time::time() + seconds;
    engine::GameObject* patient = Pawn(currPatientUID);
    if (showProgress && patient) {
        float unused = 0.f;
        std::vector<std::shared_ptr<engine::Texture>> icons;
        if (const DataLayoutDiseases* disease = DiseaseRow(currPatientUID, &unused))
            if (auto icon = Util::LoadRes<engine::Texture>(disease->icon)) icons.push_back(icon);
        const engine::Vector3 at = patient->transform()->position() + engine::Vector3(0.f, kProgressHeight, 0.f);
        ViewArgs args{seconds, UIBasicSprite::FillDirection::Vertical, icons};
        if (engine::GameObject* view = UIManager::AddView3D("Progress3DView", at, args))
            view->transform()->SetLocalScale(engine::Vector3(kProgressScale));
    }
    co_await engine::WaitForSeconds(seconds);
    // Handed over to an upgraded bed meanwhile.
    if (!curing_) co_return;
    curing_ = false;
    CureFinished();
}

float EquipBCComp::RemainingCure() const {
    return curing_ ? std::max(cureEnd_ - engine::Time::time(), 0.f) : 0.f;
}

void EquipBCComp::TakeOverCure(int pUID, float seconds) {
    currPatientUID = pUID;
    // The progress icon of the old bed is still counting down.
    StartCoroutine(BedCure(seconds, false));
}

void EquipBCComp::AddMoney() {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    engine::Transform* drop = row ? PointOf(Ward(), row->moenyPos, 0) : nullptr;
    if (!drop) {
        engine::Debug::LogError("meiyoudian");
        return;
    }
    float stepTime = 0.f;
    DiseaseRow(currPatientUID, &stepTime);
    // Truncated, with a hair of tolerance for single-precision times.
    const int coins = static_cast<int>(std::floor(static_cast<double>(stepTime) * row->timeGold + 1e-4));
    if (ActorManager::instance)
        ActorManager::instance->CreateMoney(buildID, coins, drop->position(), engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}

int EquipBCComp::GetNextPath(int patientUID) {
    // The department choice, and for a next step in the ward area again the
    // same ward preference as any department's: a patient whose road needs
    // a second ward stay gets one instead of going home uncured.
    return BuildComp::GetNextPath(patientUID);
}

void EquipBCComp::CureFinished() {
    AddMoney();
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    engine::GameObject* ward = Ward();
    engine::GameObject* patient = Pawn(currPatientUID);
    const int k = BedIndex();
    if (row && PointOf(ward, row->iPos, k)) {
        if (engine::Transform* stand = PointOf(ward, row->patientPos, k); stand && patient) {
            patient->transform()->SetPositionAndRotation(stand->position(), stand->rotation());
            SetAgentEnabled(patient, true);
        }
        SetAnim(patient, AnimState::Wait);
    }

    const int pUID = currPatientUID;
    const int next = GetNextPath(pUID);
    if (next == buildID) {
        // Back to this very ward: it still lists the patient and would not
        // take it again, so the bed is given back first and the patient
        // joins the end of the ward's list like any newcomer.
        EventManager::CallEvent(GameEventType::CallBCCureFinish, pUID, buildID, id);
        EventManager::CallEvent(GameEventType::AddPatientToBuild, pUID, next);
        return;
    }
    if (next == BuildComp::kNoDepartment) EventManager::CallEvent(GameEventType::PatientGoBack, pUID);
    else if (next == BuildComp::kPathDone) EventManager::CallEvent(GameEventType::PatientCureSucceed, pUID);
    else EventManager::CallEvent(GameEventType::AddPatientToBuild, pUID, next);
    EventManager::CallEvent(GameEventType::CallBCCureFinish, pUID, buildID, id);
}

}  // namespace game
