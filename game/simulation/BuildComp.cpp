// The cure flow of a department: calling, queueing, treating, paying and
// passing patients on.
#include "game/simulation/BuildComp.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SceneTool.h"
#include "game/ui/UIBasicSprite.h"

namespace game {

namespace {

// Null when there is no manager or the figure is gone. A uid may outlive its figure, so results
// are checked here or by the helpers they are passed to.
engine::GameObject* Pawn(int uid) {
    return ActorManager::instance ? ActorManager::instance->GetPawn(uid) : nullptr;
}

DiseaseObject* DiseaseOf(int patientUID) { return PatientComp::LiveDisease(Pawn(patientUID)); }

// The disease row of a patient and the cure seconds of its current step (0 past the list).
const DataLayoutDiseases* DiseaseRow(int patientUID, float* stepTime) {
    DiseaseObject* d = DiseaseOf(patientUID);
    const DataLayoutDiseases* row = d ? GameDataManager::diseases.find(d->GetDiseaseID()) : nullptr;
    if (stepTime) {
        *stepTime = 0.f;
        // A row is found only through d, so d needs no null check of its own here. With times {10,
        // 20}, step 1 gives 20 and step 2 leaves the 0 set above.
        if (row) {
            const int s = d->GetCurrPathIndex();
            if (s >= 0 && s < static_cast<int>(row->time.size())) *stepTime = row->time[s];
        }
    }
    return row;
}

// Two lookups: the unique id leads to the saved record, and the record's table id leads to the
// row. Null when either is missing, in which case callers leave their factor out.
const DataLayoutStaff* StaffRowOf(int staffUID) {
    if (!PlayerDataManager::instance) return nullptr;
    const StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(staffUID);
    return si ? GameDataManager::staff.find(si->id) : nullptr;
}

// Accepts null, so a Pawn result can be passed straight in. Style 1 and disease -1 are the same
// for each state set from here.
void SetAnim(engine::GameObject* go, AnimState state) {
    if (!go) return;
    if (auto* anim = go->GetComponent<AnimStateController>()) anim->SetAnimState(state, 1, -1);
}

// Turns `who` about the vertical axis to face `target`.
void Face(engine::GameObject* who, const engine::GameObject* target) {
    if (!who || !target) return;
    engine::Vector3 from = who->transform()->position();
    engine::Vector3 to = target->transform()->position();
    // Level with `who`, so the figure turns without tilting up or down. Two figures on the same
    // spot give no direction to look in, hence the length check.
    to.y = from.y;
    if (glm::length(to - from) > 1e-4f) who->transform()->LookAt(to);
}

void SetAgentEnabled(engine::GameObject* go, bool enabled) {
    if (!go) return;
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(enabled);
}

// The row's point `names[0]` under the department's object, or null.
engine::Transform* FirstPoint(const engine::GameObject* build, const std::vector<std::string>& names) {
    return names.empty() ? nullptr : SceneTool::FindNode(build, names[0]);
}

}  // namespace

void BuildComp::InitComp(int UniqueneID, int ID) {
    (void)UniqueneID;
    buildID = ID;
    staffUID.clear();
    buildState = BuildState::WaitPatient;
    patientsList.clear();
    QueneList.clear();
    if (const DataLayoutBuild* row = GameDataManager::build.find(buildID)) {
        // A name with no node is left out and the later slots move up: three names with the second
        // missing give two slots.
        for (const std::string& name : row->quenePos)
            if (engine::Transform* slot = SceneTool::FindNode(gameObject(), name)) QueneList.emplace_back(slot);
    }
    using E = GameEventType;
    EventManager::BindEvent(E::AddPatientToBuild, this, [this](int p, int b) { OnAddPatientToBuild(p, b); });
    EventManager::BindEvent(E::PatientReachCurePoint, this, [this](int p, int b) { HandleCurePatient(p, b); });
    EventManager::BindEvent(E::AddStaffToBuild, this,
                            [this](const std::vector<int>& s, int b) { AddStaffToThis(s, b); });
}

void BuildComp::OnHit() {
    UIManager::AddView("BuildInfoView", ViewArgs{buildID});
    engine::Vector3 focus(0.f);
    if (engine::Transform* node = SceneTool::FindNode(gameObject(), "FocusPos1")) focus = node->position();
    else if (const DataLayoutBuild* row = GameDataManager::build.find(buildID)) focus = row->Get_position();
    PlayerInputManager::LookAtPoint(focus, kFocusTime);
}

void BuildComp::OnAddPatientToBuild(int pUID, int bUID) {
    if (bUID != buildID) return;
    // A repeated event must not give one patient two places, because leaving removes just one
    // entry.
    if (std::find(patientsList.begin(), patientsList.end(), pUID) != patientsList.end()) return;
    patientsList.push_back(pUID);
    PushCallPatient();
}

// Position 0 is the patient being called or treated, and position i waits in slot i - 1. With two
// slots and four patients, the second and third get the slots and the fourth goes to rest. Run
// after each change of the list, so those behind move up.
void BuildComp::PushCallPatient() {
    if (patientsList.empty()) return;
    // A copy: a handler may send the patient on and change the list.
    const std::vector<int> list = patientsList;
    // During a cure the head of the list is already at work here and is not called again; the
    // others are still given their places.
    if (buildState == BuildState::WaitPatient)
        EventManager::CallEvent(GameEventType::CallPatientToCure, list[0], buildID);
    const size_t slots = QueneList.size();
    for (size_t i = 1; i < list.size(); ++i) {
        engine::Transform* slot = i <= slots ? QueneList[i - 1].get() : nullptr;
        if (slot) EventManager::CallEvent(GameEventType::CallPatientToQuene, list[i], slot);
        else PatientComp::CallToRest(list[i]);
    }
}

void BuildComp::AddStaffToThis(const std::vector<int>& sUID, int bUID) {
    if (bUID != buildID) return;
    // Replaces the whole list; entry 0 is the doctor. A cure already running keeps its length,
    // while the payment and the reward at its end read the new list.
    staffUID = sUID;
    if (buildState == BuildState::CurePatient && !staffUID.empty()) SetAnim(Pawn(staffUID[0]), AnimState::Action);
}

// Reached by the arrival event and again from the two waiting routines. Each path past the busy_
// check starts exactly one routine, and that routine clears busy_ when its wait ends.
void BuildComp::HandleCurePatient(int pUID, int bUID) {
    if (bUID != buildID) return;
    if (std::find(patientsList.begin(), patientsList.end(), pUID) == patientsList.end()) return;
    // Drops an arrival while a wait or a cure is running; otherwise two routines would finish the
    // same patient.
    if (busy_) return;
    buildState = BuildState::CurePatient;
    currPatientUID = pUID;
    busy_ = true;
    if (staffUID.empty()) {
        StartCoroutine(WaitForDoctor(kNoDoctorWait));
        return;
    }
    const StaffInfo* doctorInfo =
        PlayerDataManager::instance ? PlayerDataManager::GetStaffInfoDict().find(staffUID[0]) : nullptr;
    if (doctorInfo && doctorInfo->isRest) {
        // Repeats as a poll: the routine calls back in here, and while the doctor still rests
        // another wait of kRestCheck begins.
        StartCoroutine(WaitForDoctorRest(kRestCheck, pUID, bUID));
        return;
    }

    engine::GameObject* patient = Pawn(pUID);
    engine::GameObject* doctor = Pawn(staffUID[0]);
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    // Departments with a lying point put the patient on it. In the others patient and doctor stand
    // and face each other.
    engine::Transform* lie = row ? FirstPoint(gameObject(), row->iPos) : nullptr;
    if (lie && patient) {
        // The agent goes off before the figure is placed by hand; CureFinished turns it on again
        // once the patient stands at patientPos.
        SetAgentEnabled(patient, false);
        patient->transform()->SetPositionAndRotation(lie->position(), lie->rotation());
        SetAnim(patient, AnimState::Tang);
    } else {
        SetAnim(patient, AnimState::Action);
        Face(patient, doctor);
    }
    SetAnim(doctor, AnimState::Action);
    Face(doctor, patient);
    StartCoroutine(WaitForCure(CalCureTime(staffUID[0], buildID, pUID)));
}

engine::Routine BuildComp::WaitForDoctor(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Must be cleared before the calls below, since HandleCurePatient returns at once while it is
    // set.
    busy_ = false;
    if (!staffUID.empty()) {
        // A doctor was posted meanwhile: a normal cure, with the doctor's
        // rest checked and both figures turned to their work.
        HandleCurePatient(currPatientUID, buildID);
        co_return;
    }
    if (patientsList.empty()) co_return;
    // Still no doctor after the wait: the first in the list goes home uncured. The state then
    // returns to WaitPatient before the push, or the next patient would not be called.
    const int patient = patientsList[0];
    patientsList.erase(patientsList.begin());
    EventManager::CallEvent(GameEventType::PatientGoBack, patient);
    buildState = BuildState::WaitPatient;
    PushCallPatient();
}

engine::Routine BuildComp::WaitForDoctorRest(float seconds, int pUID, int bUID) {
    co_await engine::WaitForSeconds(seconds);
    busy_ = false;
    HandleCurePatient(pUID, bUID);
}

// timeDown is a factor on the seconds of the current step: 10 s with 0.8 takes 8 s. Without a
// staff row the step time stands; without a disease row the result is 0.
float BuildComp::CalCureTime(int sUID, int bUID, int pUID) {
    (void)bUID;
    float seconds = 0.f;
    DiseaseRow(pUID, &seconds);
    if (const DataLayoutStaff* staff = StaffRowOf(sUID)) seconds *= staff->timeDown;
    return seconds;
}

// The bar hangs over the doctor, or over the patient when the doctor has no figure. The argument
// list grows by area: seconds alone for kPlainIconArea, otherwise also the fill direction and an
// icon list, with the patient's own icon last for kCarouselArea.
void BuildComp::ShowProgress(float seconds) {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    const int patient = patientsList.empty() ? currPatientUID : patientsList[0];
    engine::GameObject* over = staffUID.empty() ? nullptr : Pawn(staffUID[0]);
    if (!over) over = Pawn(patient);
    if (!row || !over) return;
    engine::Vector3 at = over->transform()->position() + engine::Vector3(0.f, 2.8f, 0.f);

    ViewArgs args{seconds};
    float scale = 2.f;
    if (row->area == kPlainIconArea) {
        scale = 5.f;
    } else {
        const DataLayoutDiseases* disease = DiseaseRow(patient, nullptr);
        std::shared_ptr<engine::Texture> own = disease ? Util::LoadRes<engine::Texture>(disease->icon) : nullptr;
        std::vector<std::shared_ptr<engine::Texture>> icons;
        args.emplace_back(UIBasicSprite::FillDirection::Vertical);
        if (row->area == kCarouselArea) {
            for (int id : PlayerDataManager::GetDiseases())
                if (const DataLayoutDiseases* d = GameDataManager::diseases.find(id))
                    if (auto icon = Util::LoadRes<engine::Texture>(d->icon)) icons.push_back(icon);
            args.emplace_back(icons);
            args.emplace_back(own);
        } else {
            if (own) icons.push_back(own);
            args.emplace_back(icons);
        }
    }
    if (engine::GameObject* view = UIManager::AddView3D("Progress3DView", at, args))
        view->transform()->SetLocalScale(engine::Vector3(scale));
}

engine::Routine BuildComp::WaitForCure(float seconds) {
    ShowProgress(seconds);
    co_await engine::WaitForSeconds(seconds);
    // Cleared first, because CureFinished calls the next patient, whose arrival would be dropped
    // while it is set.
    busy_ = false;
    CureFinished();
}

// Must run while the cured patient still heads the list and before GetNextPath moves the step on,
// as both decide the step time that is paid.
void BuildComp::AddMoney() {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    engine::Transform* drop = row ? FirstPoint(gameObject(), row->moenyPos) : nullptr;
    if (!drop) {
        engine::Debug::LogError("meiyoudian");
        return;
    }
    if (patientsList.empty()) return;
    float stepTime = 0.f;
    DiseaseRow(patientsList[0], &stepTime);
    // Pay follows the full step time, not the time shortened by timeDown. 10 s at timeGold 2 is
    // 20; a doctor with goldUp 1.5 and one nurse with 1.1 make it 33.
    double amount = static_cast<double>(stepTime) * row->timeGold;
    if (!staffUID.empty()) {
        if (const DataLayoutStaff* doctor = StaffRowOf(staffUID[0])) amount *= doctor->goldUp;
        if (const StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(staffUID[0])) {
            for (int nurse : si->Nurses)
                if (const DataLayoutStaff* n = StaffRowOf(nurse)) amount *= n->goldUp;
        }
    }
    // Truncated, with a hair of tolerance: 10 s x 1.3 is 12.9999995 in
    // single precision and must still pay 13.
    const int coins = static_cast<int>(std::floor(amount + 1e-4));
    if (ActorManager::instance)
        ActorManager::instance->CreateMoney(buildID, coins, drop->position(), engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}

void BuildComp::CureFinished() {
    AddMoney();
    if (patientsList.empty()) {
        buildState = BuildState::WaitPatient;
        return;
    }
    const int patientUID = patientsList[0];
    engine::GameObject* patient = Pawn(patientUID);
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    if (row && FirstPoint(gameObject(), row->iPos)) {
        if (engine::Transform* stand = FirstPoint(gameObject(), row->patientPos); stand && patient) {
            patient->transform()->SetPositionAndRotation(stand->position(), stand->rotation());
            SetAgentEnabled(patient, true);
        }
        SetAnim(patient, AnimState::Wait);
    }

    // The doctor on the post now is the one rewarded: one taken off the post
    // mid-cure has no figure to tire, and its replacement finished the work.
    if (!staffUID.empty()) {
        const int doctorUID = staffUID[0];
        engine::GameObject* doctor = Pawn(doctorUID);
        SetAnim(doctor, AnimState::Wait);
        const StaffInfo* stored =
            PlayerDataManager::instance ? PlayerDataManager::GetStaffInfoDict().find(doctorUID) : nullptr;
        const DataLayoutDiseases* disease = DiseaseRow(patientUID, nullptr);
        if (stored) {
            // A working copy: the changes below reach the stored record through
            // AddStaffInfoToDict.
            StaffInfo si = *stored;
            const int exp = disease ? disease->exp : 0;
            // Summed in 64 bits and capped, since an int near INT_MAX would overflow.
            si.exp = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(si.exp) + exp, INT_MAX));
            si = Util::AddStaffExp(si, exp);
            // Never below zero: a doctor already at 0 goes to rest again
            // instead of working on with negative energy for ever.
            si.energy = std::max(si.energy - 1, 0);
            // Energy going from 1 to 0 starts the rest, once: not when the record already rests,
            // the figure is missing or it already carries the component. The record is saved with
            // isRest first, so the next patient's HandleCurePatient finds the doctor resting and
            // waits.
            const bool rest = si.energy == 0 && !si.isRest && doctor && !doctor->GetComponent<RestStaffComp>();
            if (rest) si.isRest = true;
            PlayerDataManager::AddStaffInfoToDict(si);
            if (rest) doctor->AddComponent<RestStaffComp>()->InitComp(si.uniqueneID, si.id);
        }
    }

    // Moves the patient's step on, so it is called once per cure and after the rewards have read
    // the disease.
    const int next = GetNextPath(patientUID);
    // Off the list before it is sent on: a road that comes back to this
    // very department must find it free to list the patient again.
    patientsList.erase(patientsList.begin());
    if (next == kNoDepartment) EventManager::CallEvent(GameEventType::PatientGoBack, patientUID);
    else if (next == kPathDone) EventManager::CallEvent(GameEventType::PatientCureSucceed, patientUID);
    else EventManager::CallEvent(GameEventType::AddPatientToBuild, patientUID, next);
    // Set after the event: a patient sent back to this department meanwhile is listed but not yet
    // called. The push below then calls whoever heads the list.
    buildState = BuildState::WaitPatient;
    PushCallPatient();
}

int BuildComp::GetNextPath(int patientUID) {
    DiseaseObject* disease = DiseaseOf(patientUID);
    const DataLayoutDiseases* row = disease ? GameDataManager::diseases.find(disease->GetDiseaseID()) : nullptr;
    // A patient without a disease has nowhere to be treated: home, uncured.
    if (!row) return kNoDepartment;
    const int s = disease->GetCurrPathIndex();
    // With three entries in buildPath, step 1 goes on to entry 2 and step 2 is done. The size is
    // cast before the subtraction, so an empty path gives -1 and not a huge unsigned number.
    if (static_cast<int>(row->buildPath.size()) - 1 < s + 1) return kPathDone;
    // The step moves on even when no department is found below and the patient is sent home.
    disease->SetCurrPathIndex(s + 1);
    const int area = row->buildPath[s + 1];
    BuildManager* manager = BuildManager::instance;
    if (!manager) return kNoDepartment;
    auto it = manager->areaBuilds.find(area);
    if (it == manager->areaBuilds.end()) return kNoDepartment;

    int best = kNoDepartment;
    int bestCount = 10000;
    // The first ward with a free bed wins at once. Otherwise the one with the fewest patients
    // beyond its beds: 6 patients on 4 beds (2) beat 5 on 2 (3).
    if (area == kWardArea) {
        for (int ward : it->second) {
            engine::GameObject* go = manager->GetBuild(ward);
            WardBeds beds;
            if (!go || !wardBeds || !wardBeds(go, beds)) continue;
            if (beds.freeBed != -1) return ward;
            if (beds.patients - beds.beds < bestCount) {
                bestCount = beds.patients - beds.beds;
                best = ward;
            }
        }
        return best;
    }
    for (int dept : it->second) {
        engine::GameObject* go = manager->GetBuild(dept);
        BuildComp* comp = go ? go->GetComponent<BuildComp>() : nullptr;
        // A department being destroyed can still be found here, and a patient sent to it would be
        // lost with it.
        if (!comp || comp->IsDestroying()) continue;
        const int count = static_cast<int>(comp->patientsList.size());
        // The count includes the patient under treatment. Strictly less, so on a tie the
        // department listed earlier in the area is kept.
        if (count < bestCount) {
            bestCount = count;
            best = dept;
        }
    }
    return best;
}

}  // namespace game
