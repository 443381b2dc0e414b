// A tired doctor strolling or sitting in the rest room until its energy is back.
#include "game/simulation/RestStaffComp.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"

namespace game {

namespace {

// Runs one doctor's rest from the first walk to the return to work. InitComp chooses between a
// rest-room place and a stroll path, and both end up as points in patrolPos. Arrival at the first
// point sets beginRest, after which Update runs two independent timers, one for moving about and
// one for energy. At full energy the doctor walks to its post, and RestFinished clears the stored
// isRest and removes the component. RestNum is shared by all resting doctors, so a place taken
// must be given back exactly once.
AIMove* MoveOf(engine::Component* c) {
    return c->gameObject()->GetOrAddComponent<AIMove>();
}

// Null while there is no BuildManager; callers pass the result straight to SceneTool::FindNode,
// which accepts a null root.
engine::GameObject* BuildObject(int buildID) {
    return BuildManager::instance ? BuildManager::instance->GetBuild(buildID) : nullptr;
}

}  // namespace

// OnDestroy and RestFinished give the place back too; holdsPlace_ turns the later calls into
// no-ops, so RestNum drops once.
RestStaffComp::~RestStaffComp() { LeaveRestRoom(); }

int RestStaffComp::RestRoomCapacity() {
    if (!PlayerDataManager::instance) return 0;
    const BuildInfo* room = PlayerDataManager::GetBuildInfoDict().find(kRestRoom);
    if (!room || room->buildingState != BuildingState::Built || room->equips.empty()) return 0;
    // With first equipment of level 2 this gives 3 places: a doctor is let in while RestNum is 0,
    // 1 or 2.
    return Util::GetLevelByID(room->equips[0]) + 1;
}

void RestStaffComp::InitComp(int UniqueneID, int ID) {
    Uid = UniqueneID;
    id = ID;
    buildID = kRestRoom;
    patrolPos.clear();
    Interval = static_cast<float>(engine::Random::Range(5, 10));
    timer = timer2 = 0.f;
    Interval2 = kStrollTick;
    beginRest = false;
    isXianGuangPath = true;

    // isXianGuangPath turns false only if spots were really found, so the stroll path below covers
    // both a full room and a room without usable spots.
    if (RestNum < RestRoomCapacity()) TakeRestRoomPlace();
    if (isXianGuangPath) FillStrollPath();

    AIMove* move = MoveOf(this);
    bool walking = false;
    if (!patrolPos.empty()) {
        const int k = engine::Random::Range(0, static_cast<int>(patrolPos.size()) - 1);
        // The walk may outlast this component, so the callback holds a Ref and checks it instead
        // of capturing `this`.
        engine::Ref<RestStaffComp> self = this;
        walking = move->AIMoveTo(patrolPos[k], [self] {
            if (RestStaffComp* rest = self.get()) rest->beginRest = true;
        });
    }
    // Nowhere to walk to: rest on the spot rather than never starting.
    if (!walking) beginRest = true;
}

// The caller checks for a free place first. Nothing changes until the spots are known, so a failed
// attempt leaves a strolling doctor's path and tick as they were. No walk starts here; moving is
// left to InitComp and NewPoint.
void RestStaffComp::TakeRestRoomPlace() {
    std::vector<engine::Vector3> spots;
    engine::GameObject* room = BuildObject(kRestRoom);
    if (const DataLayoutBuild* row = GameDataManager::build.find(kRestRoom)) {
        for (const std::string& name : row->staffPos)
            if (engine::Transform* t = SceneTool::FindNode(room, name)) spots.push_back(t->position());
    }
    // A rest room without spots cannot seat anyone; the doctor strolls.
    if (spots.empty()) return;
    patrolPos = std::move(spots);
    Interval2 = kRoomTick;
    isXianGuangPath = false;
    // The count and the flag must change together, since LeaveRestRoom lowers RestNum only for a
    // component whose flag is set.
    RestNum += 1;
    holdsPlace_ = true;
}

void RestStaffComp::FillStrollPath() {
    patrolPos.clear();
    Interval2 = kStrollTick;
    // The stored record's table id is preferred; the id given to InitComp serves when there is no
    // record.
    const StaffInfo* si = PlayerDataManager::instance ? PlayerDataManager::GetStaffInfoDict().find(Uid) : nullptr;
    const DataLayoutStaff* row = GameDataManager::staff.find(si ? si->id : id);
    if (!row || row->specialPath.empty()) return;
    int k = engine::Random::Range(0, PlayerDataManager::GetHospitalLevel() - 1);
    // A high hospital level can draw past the staff row's paths: with three paths, a drawn 5
    // becomes index 2.
    k = std::min(k, static_cast<int>(row->specialPath.size()) - 1);
    const DataLayoutSpecialPath* path = GameDataManager::specialPath.find(row->specialPath[k]);
    if (!path) return;
    for (const std::string& name : path->path) patrolPos.push_back(Util::GetObjectPos(name));
}

// A single point offers no other place to go. No arrival callback is needed, because beginRest is
// already set by the time this runs.
void RestStaffComp::NewPoint() {
    if (patrolPos.size() <= 1) return;
    const int k = engine::Random::Range(0, static_cast<int>(patrolPos.size()) - 1);
    MoveOf(this)->AIMoveTo(patrolPos[k], nullptr);
}

void RestStaffComp::Update() {
    if (!beginRest) return;
    // The timer is tested before it grows. With Interval 5 and frames of 0.5 s, it stands at 5.5
    // after the eleventh frame and the twelfth starts the walk.
    if (timer > Interval) {
        NewPoint();
        timer = 0.f;
        Interval = static_cast<float>(engine::Random::Range(5, 10));
    } else {
        timer += engine::Time::deltaTime();
    }

    // Everything below runs once per energy tick. The timer restarts from zero, so a very long
    // frame still gives a single point.
    if (timer2 <= Interval2) {
        timer2 += engine::Time::deltaTime();
        return;
    }
    timer2 = 0.f;
    const StaffInfo* stored = PlayerDataManager::instance ? PlayerDataManager::GetStaffInfoDict().find(Uid) : nullptr;
    if (!stored) {
        // The staff member left the hospital while resting.
        engine::Destroy(this);
        return;
    }
    StaffInfo si = *stored;
    const DataLayoutStaff* row = GameDataManager::staff.find(si.id);
    // Without a staff row the full energy counts as 0, which ends the rest at the first tick
    // instead of letting it run forever.
    const int full = row ? row->VIT : 0;
    // The point earned by this tick is counted already: with a VIT of 10, energy 8 becomes 9 and
    // the rest goes on, while energy 9 ends it.
    if (si.energy + 1 >= full) {
        // Stops both timers, so NewPoint cannot divert the walk back and no further points are
        // added on the way.
        beginRest = false;
        engine::GameObject* post = BuildObject(si.buildID);
        const DataLayoutBuild* postRow = GameDataManager::build.find(si.buildID);
        engine::Transform* spot =
            postRow && !postRow->staffPos.empty() ? SceneTool::FindNode(post, postRow->staffPos[0]) : nullptr;
        engine::Ref<RestStaffComp> self = this;
        bool walking = spot && MoveOf(this)->AIMoveTo(spot->position(), [self] {
            if (RestStaffComp* rest = self.get()) rest->RestFinished();
        });
        // Saved before the direct RestFinished call below, which reads the record again; saving
        // this copy afterwards would bring the old isRest back.
        si.energy += 1;
        PlayerDataManager::AddStaffInfoToDict(si);
        // No post to walk back to (or no way there): back to work where it stands.
        if (!walking) RestFinished();
        return;
    }
    si.energy += 1;
    PlayerDataManager::AddStaffInfoToDict(si);
    // A stroller tries for a place again at each energy tick, so a freed one goes to whichever
    // doctor ticks first.
    if (isXianGuangPath && RestNum < RestRoomCapacity()) TakeRestRoomPlace();
}

void RestStaffComp::RestFinished() {
    if (IsDestroying()) return;
    if (PlayerDataManager::instance) {
        if (const StaffInfo* stored = PlayerDataManager::GetStaffInfoDict().find(Uid)) {
            // Read afresh, because the record may have changed during the walk back.
            StaffInfo si = *stored;
            si.isRest = false;
            PlayerDataManager::AddStaffInfoToDict(si);
        }
    }
    // The place stays taken during the walk back and becomes free only here.
    LeaveRestRoom();
    engine::Destroy(this);
}

void RestStaffComp::LeaveRestRoom() {
    if (!holdsPlace_) return;
    holdsPlace_ = false;
    RestNum = std::max(RestNum - 1, 0);
}

void RestStaffComp::OnDestroy() { LeaveRestRoom(); }

}  // namespace game
