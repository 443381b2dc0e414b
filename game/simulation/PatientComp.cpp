// A patient's walks between the departments and its complaints while waiting.
#include "game/simulation/PatientComp.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/SceneTool.h"

namespace game {

DiseaseObject* PatientComp::LiveDisease(const engine::GameObject* go) {
    if (!go) return nullptr;
    std::vector<DiseaseObject*> found;
    go->GetComponents(found);
    for (DiseaseObject* d : found) {
        auto* c = dynamic_cast<engine::Component*>(d);
        if (c && !c->IsDestroying()) return d;
    }
    return nullptr;
}

namespace {

std::unordered_map<int, PatientComp*>& ByUID() {
    static std::unordered_map<int, PatientComp*> table;
    return table;
}

void Unlist(int uid, const PatientComp* p) {
    auto& table = ByUID();
    if (auto at = table.find(uid); at != table.end() && at->second == p) table.erase(at);
}

}  // namespace

PatientComp* PatientComp::Find(int pUID) {
    auto& table = ByUID();
    auto at = table.find(pUID);
    return at != table.end() ? at->second : nullptr;
}

PatientComp::~PatientComp() {
    if (bound_) Unlist(uniqueneID, this);
}

float PatientComp::DrawHoldTime() { return engine::Random::Range(1.f, 2.5f) * GlobalProfile::YY_EndureMaxTime(); }

void PatientComp::InitComp(int UID, int tID) {
    const bool again = bound_;
    if (again) Unlist(uniqueneID, this);
    bound_ = true;
    uniqueneID = UID;
    ByUID()[UID] = this;
    id = tID;
    holdTime = DrawHoldTime();
    patientState = PatientState::None;

    AIMove::SetUpFigure(gameObject(), GlobalProfile::YY_patientSpeed(), animCtrl, aiMove);

    // Every patient hears every call meant for one patient; the id kept in the
    // handler answers "not me" without touching this component, which keeps a
    // call cheap in a crowded hospital. Re-binding keeps the id current.
    using E = GameEventType;
    if (again) EventManager::UnbindAllEvent(this);
    const int me = UID;
    EventManager::BindEvent(E::CallPatientToCure, this, [this, me](int p, int b) { if (p == me) ToCure(p, b); });
    EventManager::BindEvent(E::CallPatientToQuene, this,
                            [this, me](int p, engine::Transform* t) { if (p == me) ToQuene(p, t); });
    EventManager::BindEvent(E::CallPatientToRest, this, [this, me](int p) { if (p == me) ToRest(p); });
    EventManager::BindEvent(E::PatientGoBack, this, [this, me](int p) { if (p == me) GoBack(p); });
    EventManager::BindEvent(E::PatientCureSucceed, this, [this, me](int p) { if (p == me) CureSucceed(p); });
    EventManager::BindEvent(E::CallPatientToBC, this,
                            [this, me](int p, int b, int e) { if (p == me) ToBC(p, b, e); });
}

void PatientComp::Update() { CheckHoldTalk(); }

bool PatientComp::WalkToDepartmentPoint(int bUID, int k, std::function<void()> arrived) {
    BuildManager* builds = BuildManager::instance;
    engine::GameObject* build = builds ? builds->GetBuild(bUID) : nullptr;
    const DataLayoutBuild* row = GameDataManager::build.find(bUID);
    if (!build || !row || k < 0 || k >= static_cast<int>(row->patientPos.size())) return false;
    engine::Transform* point = SceneTool::FindNode(build, row->patientPos[k]);
    if (!point) return false;
    buildID = bUID;
    patientState = PatientState::Cure;
    // Out of the queue: a later call to that same slot (the road can lead
    // back to this department) must walk there again.
    currQueneTrans.reset();
    CloseTalkView();
    AIMove* move = aiMove.get();
    // A patient who cannot walk there (it stands off the mesh) is taken as
    // arrived where it is: the department must not wait for it for ever.
    if (!move || !move->AIMoveTo(point->position(), arrived)) arrived();
    return true;
}

void PatientComp::ToCure(int pUID, int bUID) {
    if (pUID != uniqueneID) return;
    const int me = uniqueneID;
    WalkToDepartmentPoint(bUID, 0, [me, bUID] {
        EventManager::CallEvent(GameEventType::PatientReachCurePoint, me, bUID);
    });
}

void PatientComp::ToBC(int pUID, int bUID, int eUID) {
    if (pUID != uniqueneID) return;
    const DataLayoutBuild* row = GameDataManager::build.find(bUID);
    if (!row) return;
    auto at = std::find(row->equipment.begin(), row->equipment.end(), Util::GetTypeIDByID(eUID));
    if (at == row->equipment.end()) return;
    const int me = uniqueneID;
    WalkToDepartmentPoint(bUID, static_cast<int>(at - row->equipment.begin()), [me, bUID, eUID] {
        EventManager::CallEvent(GameEventType::PatientReachBC, me, bUID, eUID);
    });
}

void PatientComp::ToQuene(int pUID, engine::Transform* trans) {
    if (pUID != uniqueneID || !trans) return;
    if (currQueneTrans.get() == trans) return;
    if (AIMove* move = aiMove.get()) move->AIMoveTo(trans->position(), nullptr);
    patientState = PatientState::Quene;
    currQueneTrans = trans;
}

void PatientComp::CallToRest(int pUID) {
    const PatientComp* patient = Find(pUID);
    if (patient && patient->patientState == PatientState::Rest) return;
    EventManager::CallEvent(GameEventType::CallPatientToRest, pUID);
}

void PatientComp::ToRest(int pUID) {
    if (pUID != uniqueneID || patientState == PatientState::Rest) return;
    patientState = PatientState::Rest;
    currQueneTrans.reset();
    WalkOn();
}

void PatientComp::WalkOn() {
    std::optional<engine::Vector3> point = NextWaitPoint();
    AIMove* move = aiMove.get();
    // No usable waiting path: the patient waits where it stands.
    if (!point || !move) return;
    move->AIMoveTo(*point, [this] { WalkOn(); });
}

std::optional<engine::Vector3> PatientComp::NextWaitPoint() {
    const DataLayoutClient* client = GameDataManager::client.find(id);
    if (!client || client->specialPath.empty()) return std::nullopt;
    const std::vector<int>& L = client->specialPath;
    if (currPath == -1) {
        // The path of the hospital level at the first rest, kept for life. A
        // client row with fewer paths than levels keeps to its last one.
        currPath = std::clamp(PlayerDataManager::GetHospitalLevel() - 1, 0, static_cast<int>(L.size()) - 1);
        const DataLayoutSpecialPath* first = GameDataManager::specialPath.find(L[currPath]);
        if (first && first->isRandom == 0) currIndex = engine::Random::Range(0, 100);
    }
    const DataLayoutSpecialPath* P = GameDataManager::specialPath.find(L[currPath]);
    if (!P || P->path.empty()) return std::nullopt;
    if (P->isRandom == 1) currIndex = engine::Random::Range(0, 100);
    const int count = static_cast<int>(P->path.size());
    engine::Vector3 point = Util::GetObjectPos(P->path[((currIndex % count) + count) % count]);
    if (P->isRandom == 0) currIndex += 1;
    return point;
}

void PatientComp::GoBack(int pUID) {
    if (pUID != uniqueneID || patientState == PatientState::GoBack) return;
    patientState = PatientState::GoBack;
    currQueneTrans.reset();
    engine::GameObject* self = gameObject();
    const std::vector<engine::Vector3>& points = GlobalProfile::YY_spawnClientPoint();
    AIMove* move = aiMove.get();
    // Never out through the last spawn point (a lone point is the only way out).
    const int k = engine::Random::Range(0, static_cast<int>(points.size()) - 1);
    engine::Ref<engine::GameObject> selfRef = self;
    bool walking = false;
    if (move && !points.empty()) {
        walking = move->AIMoveTo(points[k], [selfRef] {
            if (engine::GameObject* go = selfRef.get()) SceneTool::DestroyIfAlive(go);
        });
    }
    // A patient with no way out would stand forever, still counted as in the
    // hospital; it leaves at once instead.
    if (!walking) SceneTool::DestroyIfAlive(self);
}

void PatientComp::CureSucceed(int pUID) {
    if (pUID != uniqueneID) return;
    DiseaseObject* disease = LiveDisease(gameObject());
    // Cured once only: a repeated call must not count the cure again.
    if (!disease) return;
    PlayerDataManager::AddCollectNumber(static_cast<int>(CollectType::CureNum), 1);
    PlayerDataManager::AddCollectNumber(disease->GetDiseaseID(), 1);
    if (auto* c = dynamic_cast<engine::Component*>(disease)) engine::Destroy(c);
    const int me = uniqueneID;
    if (AnimStateController* anim = animCtrl.get())
        anim->PlayAnimSomeTime(AnimState::Cure, 1, kCureCheerTime, [this, me] { GoBack(me); });
    else
        GoBack(me);
    SceneTool::MakeEffect(kCureEffect, transform());
    SoundManager::PlayAmbientEffect(kCureSound, kCureVolume);
}

void PatientComp::CloseTalkView() {
    SceneTool::DestroyIfAlive(TalkView.get());
    TalkView.reset();
}

void PatientComp::CheckHoldTalk() {
    engine::GameObject* bubble = TalkView.get();
    const bool onShow = bubble && !bubble->IsDestroying();
    if ((patientState != PatientState::Quene && patientState != PatientState::Rest) || onShow) {
        holdtimer = 0.f;
        return;
    }
    if (holdtimer > holdTime) {
        const DataLayoutTalk* talk = GameDataManager::talk.find(kComplaintTalkID);
        if (talk && !talk->nTalks.empty()) {
            // the table holds text ids ("3001|fallback"): the bubble shows the words
            const std::string text = Util::GetLocalString(
                talk->nTalks[engine::Random::Range(0, static_cast<int>(talk->nTalks.size()))]);
            engine::Vector3 at = transform()->position() + engine::Vector3(0.f, 2.f, 0.f);
            TalkView = UIManager::AddView3D("TalkView", at, ViewArgs{text, transform(), kTalkSeconds});
        }
        holdtimer = 0.f;
        holdTime = DrawHoldTime();
        return;
    }
    holdtimer += engine::Time::deltaTime();
}

}  // namespace game
