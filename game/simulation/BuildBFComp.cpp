// The ward's bed assignment: listing patients, handing out beds, and calling
// the others to wait until a bed frees or a new one is built.
#include "game/simulation/BuildBFComp.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/EquipBCComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/SceneTool.h"

namespace game {

namespace {

// What the departments' next-step choice asks of a ward.
bool WardBedsOf(engine::GameObject* go, BuildComp::WardBeds& out) {
    BuildBFComp* ward = go ? go->GetComponent<BuildBFComp>() : nullptr;
    if (!ward || ward->IsDestroying()) return false;
    out.freeBed = ward->GetBCID();
    out.patients = static_cast<int>(ward->patientsList.size());
    out.beds = ward->GetBCNum();
    return true;
}

std::vector<int> BedTypesOf(const DataLayoutBuild& row) {
    const size_t n = std::min<size_t>(row.equipment.size(), BuildBFComp::kBedTypes);
    return std::vector<int>(row.equipment.begin(), row.equipment.begin() + static_cast<std::ptrdiff_t>(n));
}

const std::vector<int>* EquipsOf(int buildID) {
    if (!PlayerDataManager::instance) return nullptr;
    const BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(buildID);
    return bi ? &bi->equips : nullptr;
}

}  // namespace

int BuildBFComp::BedIndex(const DataLayoutBuild& row, int equipID) {
    const std::vector<int> types = BedTypesOf(row);
    auto at = std::find(types.begin(), types.end(), Util::GetTypeIDByID(equipID));
    return at == types.end() ? -1 : static_cast<int>(at - types.begin());
}

void BuildBFComp::InitComp(int UniqueneID, int ID) {
    (void)UniqueneID;
    buildID = ID;
    staffUID.clear();
    patientsList.clear();
    BCPatients.clear();
    QueneList.clear();
    if (const DataLayoutBuild* row = GameDataManager::build.find(buildID)) {
        for (const std::string& name : row->quenePos)
            if (engine::Transform* slot = SceneTool::FindNode(gameObject(), name)) QueneList.emplace_back(slot);
    }
    // Plugged by every ward (a reset of the hook must not leave the wards
    // unreachable): without it no department could send a patient here.
    BuildComp::wardBeds = &WardBedsOf;

    using E = GameEventType;
    EventManager::BindEvent(E::AddPatientToBuild, this, [this](int p, int b) { OnAddPatientToBuild(p, b); });
    EventManager::BindEvent(E::CallBCCureFinish, this, [this](int p, int b, int e) { OnBCCureFinish(p, b, e); });
    EventManager::BindEvent(E::BuildInfoChanges, this, [this](int id) { OnBFBuildChanged(id); });
}

void BuildBFComp::OnDestroy() { EventManager::UnbindAllEvent(this); }

void BuildBFComp::OnHit() {
    UIManager::AddView("BuildInfoView", ViewArgs{buildID});
    // the camera goes to the ward, as for any department
    engine::Vector3 focus(0.f);
    if (engine::Transform* node = SceneTool::FindNode(gameObject(), "FocusPos1")) focus = node->position();
    else if (const DataLayoutBuild* row = GameDataManager::build.find(buildID)) focus = row->Get_position();
    PlayerInputManager::LookAtPoint(focus, BuildComp::kFocusTime);
}

int BuildBFComp::GetBCID() {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    const std::vector<int>* equips = EquipsOf(buildID);
    if (!row || !equips) return -1;
    int result = -1;
    for (int type : BedTypesOf(*row)) {
        for (int e : *equips) {
            if (Util::GetTypeIDByID(e) != type) continue;
            const int* patient = BCPatients.find(e);
            if (!patient) patient = &BCPatients.Set(e, -1);
            if (*patient == -1) result = e;
        }
    }
    return result;
}

int BuildBFComp::GetBCNum() const {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    const std::vector<int>* equips = EquipsOf(buildID);
    if (!row || !equips) return 0;
    const std::vector<int> types = BedTypesOf(*row);
    return static_cast<int>(std::count_if(equips->begin(), equips->end(), [&](int e) {
        return std::find(types.begin(), types.end(), Util::GetTypeIDByID(e)) != types.end();
    }));
}

int BuildBFComp::OccupiedBeds() const {
    int n = 0;
    for (const auto& [bed, patient] : BCPatients)
        if (patient != -1) ++n;
    return n;
}

void BuildBFComp::CallToWait(size_t i, int pUID) {
    // Position i waits in slot i - 1 (so the first slot stays empty while a
    // bed is assigned); past the slots, the waiting walk.
    engine::Transform* slot = i >= 1 && i <= QueneList.size() ? QueneList[i - 1].get() : nullptr;
    if (slot) EventManager::CallEvent(GameEventType::CallPatientToQuene, pUID, slot);
    else PatientComp::CallToRest(pUID);
}

void BuildBFComp::PushCallPatient() {
    // Before any free bed is handed out: an upgraded bed is not free while
    // the patient of the bed it replaced still lies there.
    HandOverReplacedBeds();
    if (static_cast<size_t>(OccupiedBeds()) >= patientsList.size()) return;
    // A copy: the patients' handlers may send events back to this ward.
    const std::vector<int> list = patientsList;
    int b = GetBCID();
    if (b == -1) {
        for (size_t i = static_cast<size_t>(GetBCNum()); i < list.size(); ++i) CallToWait(i, list[i]);
        return;
    }
    while (b != -1) {
        const size_t n = static_cast<size_t>(OccupiedBeds());
        if (n >= list.size()) return;
        BCPatients.Set(b, list[n]);
        EventManager::CallEvent(GameEventType::CallPatientToBC, list[n], buildID, b);
        b = GetBCID();
    }
    for (size_t i = BCPatients.size(); i < list.size(); ++i) CallToWait(i, list[i]);
}

void BuildBFComp::OnAddPatientToBuild(int pUID, int bUID) {
    if (bUID != buildID) return;
    if (std::find(patientsList.begin(), patientsList.end(), pUID) != patientsList.end()) return;
    patientsList.push_back(pUID);
    PushCallPatient();
}

void BuildBFComp::OnBCCureFinish(int pUID, int bUID, int eUID) {
    // Beds of the same equipment id stand in other wards too.
    if (bUID != buildID) return;
    std::erase(patientsList, pUID);
    BCPatients.Remove(eUID);
    PushCallPatient();
}

void BuildBFComp::OnBFBuildChanged(int id) {
    if (id == buildID) PushCallPatient();
}

void BuildBFComp::HandOverReplacedBeds() {
    const std::vector<int>* equips = EquipsOf(buildID);
    if (!equips) return;
    std::vector<int> replaced;
    for (const auto& [bed, patient] : BCPatients)
        if (patient != -1 && std::find(equips->begin(), equips->end(), bed) == equips->end()) replaced.push_back(bed);
    if (replaced.empty()) return;
    // The old beds are going but still answer until the frame ends.
    std::vector<EquipBCComp*> beds;
    gameObject()->GetComponentsInChildren(beds, true);
    auto bedObject = [&](int id, bool live) -> EquipBCComp* {
        for (EquipBCComp* b : beds)
            if (b->id == id && (!live || !b->IsDestroying())) return b;
        return nullptr;
    };
    for (int old : replaced) {
        auto next = std::find_if(equips->begin(), equips->end(),
                                 [&](int e) { return Util::GetTypeIDByID(e) == Util::GetTypeIDByID(old); });
        if (next == equips->end()) continue;
        const int* taken = BCPatients.find(*next);
        if (taken && *taken != -1) continue;
        EquipBCComp* to = bedObject(*next, true);
        if (!to) continue;
        const int patient = *BCPatients.find(old);
        const int newBed = *next;
        BCPatients.Remove(old);
        BCPatients.Set(newBed, patient);
        EquipBCComp* from = bedObject(old, false);
        if (from && from->Curing()) {
            const float left = from->RemainingCure();
            from->StopCure();
            to->TakeOverCure(patient, left);
        } else {
            // Still on the way: to the new bed instead, which stands where the old one stood.
            EventManager::CallEvent(GameEventType::CallPatientToBC, patient, buildID, newBed);
        }
    }
}

}  // namespace game
