// Departments in the scene: models by state, behaviours, equipment, posted
// staff, completion and the area red dots.
#include "game/simulation/BuildManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/core/ActionObject.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SceneTool.h"
#include "game/simulation/SimulationLinks.h"

namespace game {

namespace {

std::string Str(int v) { return std::to_string(v); }

// Points into the save's own record, or is null when there is no player data or no such
// department. Callers copy the lists they walk before calling out to behaviours or events.
const BuildInfo* FindBuildInfo(int buildID) {
    if (!PlayerDataManager::instance) return nullptr;
    return PlayerDataManager::GetBuildInfoDict().find(buildID);
}

// A department with no record counts as not built.
bool IsBuilt(int buildID) {
    const BuildInfo* bi = FindBuildInfo(buildID);
    return bi && bi->buildingState == BuildingState::Built;
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

void LogNoBehaviour(int buildID) { engine::Debug::Log("--" + Str(buildID) + "建筑添加脚本失败！"); }

}  // namespace

// The links are cleared by the manager that is the current instance. One that has already been
// replaced returns early and leaves its successor's links working.
BuildManager::~BuildManager() {
    if (instance != this) return;
    instance = nullptr;
    PlayerDataManager::links.updateBuilding = nullptr;
    PlayerDataManager::links.updateEquipment = nullptr;
    PlayerDataManager::links.updateWorkingStaff = nullptr;
}

void BuildManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    resObjs.clear();
    builds.clear();
    equips.clear();
    areaBuilds.clear();
    staffs.clear();

    // A hospital level-up grants and unlocks departments; the save's side is
    // done by PlayerDataManager, which asks us to show them.
    PlayerDataManager::links.updateBuilding = [](int id) {
        // The links capture nothing and look the manager up at call time, so a call that finds no
        // manager does nothing.
        if (instance) instance->UpdateBuilding(id);
    };
    PlayerDataManager::links.updateEquipment = [](int id, bool showEffect) {
        if (instance) instance->UpdateEquipment(id, showEffect);
    };
    PlayerDataManager::links.updateWorkingStaff = [](int id) {
        if (instance) instance->UpdateWorkingStaff(id);
    };

    if (PlayerDataManager::instance) {
        // The ids first: raising AddStaffToBuild may let handlers store records.
        std::vector<int> ids = PlayerDataManager::GetBuildInfoDict().Keys();
        // The model has to come first, because equipment and staff are hung on the object GetBuild
        // returns. With the maps just cleared, UpdateBuilding takes its first-time path and adds
        // neither, so both are asked for here. For a department that is not built those two calls
        // return at once.
        for (int id : ids) {
            UpdateBuilding(id);
            UpdateEquipment(id, false);
            UpdateWorkingStaff(id);
        }
    }

    EventManager::BindEvent(GameEventType::PlayerInfoChanged, this, [this] { PushCheckNewUnlock(); });
}

engine::GameObject* BuildManager::GetBuild(int buildID) const {
    auto it = builds.find(buildID);
    return it == builds.end() ? nullptr : it->second.get();
}

// One cache serves departments and equipment, keyed by path. Since a failed path is stored as
// null, it is not tried again until InitManager empties the cache.
std::shared_ptr<engine::Template> BuildManager::LoadModel(const std::string& path) {
    auto it = resObjs.find(path);
    if (it != resObjs.end()) return it->second;
    std::shared_ptr<engine::Template> t = engine::Resources::Load<engine::Template>(path);
    resObjs.emplace(path, t);  // a miss is remembered too
    return t;
}

// ---------------------------------------------------------------- the department's model

void BuildManager::UpdateBuilding(int buildID) {
    const BuildInfo* bi = FindBuildInfo(buildID);
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    if (!bi || !row) return;
    // Taken once, so the model, the behaviour and the refill at the end all follow the same state.
    const BuildingState state = bi->buildingState;
    // Lock has a model of its own; Unlock and Built share the other one.
    std::shared_ptr<engine::Template> t = LoadModel(state == BuildingState::Lock ? row->lockModel : row->unlockModel);
    if (!t) return;  // the old model, if any, stays on show

    engine::GameObject* go = engine::Instantiate(t, row->Get_position(), row->Get_rotation());
    // A department gets its behaviour and its place in the area list once it is built. InitComp
    // runs before `builds` holds the new object, so GetBuild called from there still gives the old
    // model or null.
    if (state == BuildingState::Built) {
        if (!row->action.empty()) {
            if (auto* action = SceneTool::AttachAs<ActionObject>(go, row->action)) action->InitComp(buildID, buildID);
            else LogNoBehaviour(buildID);
        }
        AddToPostMap(buildID);
    }

    // On a first showing nothing needs removing. The caller follows with UpdateEquipment and
    // UpdateWorkingStaff if the department is to be furnished.
    auto old = builds.find(buildID);
    if (old == builds.end()) {
        builds.emplace(buildID, go);
        return;
    }
    SceneTool::DestroyIfAlive(old->second.get());
    old->second = go;

    // The old model took its equipment and staff actors with it. Forget them,
    // or the new model would stay bare: the equipment would count as shown and
    // the staff actors as made (and ActorManager would refuse to make them again).
    const bool hadEquipment = equips.erase(buildID) > 0;
    bool hadStaff = false;
    if (auto posted = staffs.find(buildID); posted != staffs.end()) {
        hadStaff = true;
        for (int uid : posted->second) RemoveStaffActors(uid);
        staffs.erase(posted);
    }
    // Refills what the old model was showing, without effects. If it showed nothing, the refill is
    // left to the caller: WaitSpawnBuild wants the build effect on the new pieces, and pieces
    // already made here would be skipped there.
    if (state == BuildingState::Built && (hadEquipment || hadStaff)) {
        UpdateEquipment(buildID, false);
        UpdateWorkingStaff(buildID);
    }
}

// Runs again whenever a built department's model is replaced, hence the check that keeps an id
// from being listed twice in its area.
void BuildManager::AddToPostMap(int buildID) {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    if (!row) return;
    std::vector<int>& list = areaBuilds[row->area];
    if (!Contains(list, buildID)) list.push_back(buildID);
}

// Takes the department out of its area's list; the area keeps its entry even when the list becomes
// empty.
void BuildManager::RemoveFormPostMap(int buildID) {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    if (!row) return;
    auto it = areaBuilds.find(row->area);
    if (it != areaBuilds.end()) std::erase(it->second, buildID);
}

// ---------------------------------------------------------------- equipment

engine::GameObject* BuildManager::MakeEquipment(int buildID, int equipID, bool showEffect) {
    engine::GameObject* build = GetBuild(buildID);
    const DataLayoutEquipment* row = GameDataManager::equipment.find(equipID);
    // Null tells UpdateEquipment that nothing was made, so the piece is not recorded and a later
    // update tries it again.
    if (!build || !row) return nullptr;
    std::shared_ptr<engine::Template> t = LoadModel(row->model);
    if (!t) return nullptr;
    engine::GameObject* go;
    // Without its named node the piece hangs from the department's root, and the effect then plays
    // on the piece itself.
    if (engine::Transform* node = SceneTool::FindNode(build, row->ePos)) {
        go = engine::Instantiate(t, node);
        if (showEffect) SceneTool::MakeEffect(kBuildEffect, node);
    } else {
        go = engine::Instantiate(t, build->transform());
        if (showEffect) SceneTool::MakeEffect(kBuildEffect, go->transform());
    }
    if (!row->action.empty()) {
        // Equipment is told its own id and the department it stands in, whereas a department
        // passes its own id for both.
        if (auto* action = SceneTool::AttachAs<ActionObject>(go, row->action)) action->InitComp(equipID, buildID);
        else LogNoBehaviour(buildID);
    }
    return go;
}

// Brings the shown pieces into line with the save's list. Pieces already shown are left alone, so
// repeated calls neither rebuild them nor replay effects.
void BuildManager::UpdateEquipment(int buildID, bool showEffect) {
    if (!GetBuild(buildID) || !IsBuilt(buildID)) return;
    // A copy, because making a piece runs its behaviour's InitComp while this list is being
    // walked.
    const std::vector<int> listed = FindBuildInfo(buildID)->equips;
    auto shown = equips.find(buildID);
    // The map entry appears with the first piece made. If none could be made, the next call comes
    // through here again.
    if (shown == equips.end()) {
        for (int eid : listed) {
            if (engine::GameObject* go = MakeEquipment(buildID, eid, showEffect)) equips[buildID].Set(eid, go);
        }
    } else {
        auto& map = shown->second;
        for (int eid : listed) {
            if (map.contains(eid)) continue;
            engine::GameObject* go = MakeEquipment(buildID, eid, showEffect);
            // Skipping before the removal below keeps the old level on show when the new one
            // cannot be made. A piece that was made also proves its table row exists, so `at`
            // cannot miss.
            if (!go) continue;
            // An upgrade: the lower level of the same type goes.
            const int type = GameDataManager::equipment.at(eid).levelID;
            for (auto& [oldID, oldObj] : map) {
                if (Util::GetTypeIDByID(oldID) != type) continue;
                SceneTool::DestroyIfAlive(oldObj.get());
                const int lower = oldID;  // Remove must not read a key it is erasing
                map.Remove(lower);
                // The loop must stop here, since its iterator may not survive the removal.
                break;
            }
            map.Set(eid, go);
        }
    }
    // Completion is counted from the save's list, not from the models on show, so a piece whose
    // model is missing still counts towards the floor.
    UpdateFloorMat(buildID, CalFinishProgress(buildID));
}

// Makes a piece for show: it gets no behaviour and is not entered in `equips`, so UpdateEquipment
// will not replace or remove it and the caller has to keep the returned object. Unlike
// MakeEquipment it gives up when the piece's node is missing.
engine::GameObject* BuildManager::CreatePreEquips(int bid, int eid) {
    engine::GameObject* build = GetBuild(bid);
    const DataLayoutEquipment* row = GameDataManager::equipment.find(eid);
    if (!build || !row || !IsBuilt(bid)) return nullptr;
    std::shared_ptr<engine::Template> t = LoadModel(row->model);
    if (!t) return nullptr;
    engine::Transform* node = SceneTool::FindNode(build, row->ePos);
    if (!node) return nullptr;
    engine::GameObject* go = engine::Instantiate(t, node);
    if (std::shared_ptr<engine::Material> look = Util::LoadRes<engine::Material>(kPreviewMaterial)) {
        // Every part of the model, so the whole preview reads as "not bought yet".
        std::vector<engine::MeshRenderer*> renderers;
        go->GetComponentsInChildren(renderers, true);
        for (engine::MeshRenderer* r : renderers) {
            // The slot count is kept so that all parts of the mesh take the preview look; a
            // renderer without materials gets one slot.
            const size_t count = std::max<size_t>(1, r->sharedMaterials().size());
            std::vector<std::shared_ptr<engine::Material>> slots(count, look);
            r->SetSharedMaterials(std::move(slots));
        }
    }
    return go;
}

// ---------------------------------------------------------------- staff

void BuildManager::RemoveStaffActors(int uniqueneID) {
    ActorManager* actors = ActorManager::instance;
    if (!actors || !PlayerDataManager::instance) return;
    if (const StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(uniqueneID)) {
        // Nurses have no entry in `staffs`, so they are found through the staff member they belong
        // to and leave together with that person. The list is copied before any actor is
        // destroyed.
        const std::vector<int> nurses = si->Nurses;
        for (int nurse : nurses) actors->DestoryPawn(nurse);
    }
    actors->DestoryPawn(uniqueneID);
}

// `index` is the person's place in the save's posted list and picks the post node of the same
// place. Someone beyond the last post gets no actor and is not listed, so a later update tries
// again.
void BuildManager::PostStaff(int buildID, engine::GameObject* build, int index, int uniqueneID, bool walkIn) {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    if (!row || index >= static_cast<int>(row->staffPos.size())) return;
    engine::Transform* post = SceneTool::FindNode(build, row->staffPos[index]);
    if (!post) return;  // no post node: no actor, and not listed
    ActorManager* actors = ActorManager::instance;
    // Uses `actors` unchecked; both calls below come after a check for null.
    auto place = [&](int uid, engine::Transform* spot) {
        engine::GameObject* figure = actors->CreateStaff(uid, spot);
        if (walkIn) WalkIn(figure, buildID, spot);
    };
    if (actors) place(uniqueneID, post);
    // Being listed is what stops UpdateWorkingStaff from making this person a second time.
    staffs[buildID].push_back(uniqueneID);
    const StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(uniqueneID);
    if (!si || !actors) return;
    const std::vector<int> nurses = si->Nurses;
    // The shorter list decides: with three nurses and two nurse posts, the first two are placed. A
    // missing node skips that nurse alone.
    for (size_t j = 0; j < nurses.size() && j < row->nursePos.size(); ++j) {
        engine::Transform* spot = SceneTool::FindNode(build, row->nursePos[j]);
        if (spot) place(nurses[j], spot);
    }
}

// Without a door node the figure stays where CreateStaff put it.
void BuildManager::WalkIn(engine::GameObject* figure, int buildID, engine::Transform* spot) {
    engine::GameObject* build = GetBuild(buildID);
    engine::Transform* door = build ? SceneTool::FindNode(build, kDoorNode) : nullptr;
    if (figure && door && spot) StartCoroutine(WalkToPost(figure, door->position(), spot));
}

// Holds Refs rather than pointers because the walk spans many frames, in which the figure or the
// whole department may be destroyed. After each wait that leads to further use, they are resolved
// and checked again.
engine::Routine BuildManager::WalkToPost(engine::Ref<engine::GameObject> figure, engine::Vector3 door,
                                         engine::Ref<engine::Transform> post) {
    co_await engine::NextFrame{};  // the figure's behaviours have started
    engine::GameObject* go = figure.get();
    engine::Transform* spot = post.get();
    if (!go || go->IsDestroying() || !spot) co_return;
    if (go->GetComponent<RestStaffComp>()) co_return;  // spent already: it goes to rest instead
    go->transform()->SetPosition(door);
    AIMove* move = go->GetOrAddComponent<AIMove>();
    engine::Ref<AIMove> walk = move;
    // If no walk can be started, the wait is skipped and the figure is set straight on its post
    // below.
    if (move->AIMoveTo(spot->position(), {})) {
        while (walk.get() && walk->beginMoving) co_await engine::NextFrame{};
        co_await engine::NextFrame{};  // the walk's last step has been taken
    }
    // at the post it stands as one placed there, facing its desk; a figure
    // sent to rest on the way is left to its rest
    go = figure.get();
    if (!go || go->IsDestroying() || go->GetComponent<RestStaffComp>() || !post.get()) co_return;
    // Moving again means another walk has begun since, and putting the figure on its post would
    // cut that walk short.
    if (walk.get() && walk->beginMoving) co_return;
    // Position and rotation are relative to the parent, so zero offset and no turn mean the post
    // itself as long as the figure still hangs from it.
    go->transform()->SetLocalPosition(engine::Vector3(0.f));
    go->transform()->SetLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}

// Compares the save's posted list with the actors made: newcomers are posted first, then those who
// have left are removed, and listeners hear of it last, when `staffs` is up to date.
void BuildManager::UpdateWorkingStaff(int buildID, bool walkIn) {
    engine::GameObject* build = GetBuild(buildID);
    if (!build || !IsBuilt(buildID)) return;
    const std::vector<int> posted = FindBuildInfo(buildID)->staffs;

    for (size_t i = 0; i < posted.size(); ++i) {
        // Looked up afresh on each pass, because PostStaff may insert this department's entry.
        auto made = staffs.find(buildID);
        if (made != staffs.end() && Contains(made->second, posted[i])) continue;
        PostStaff(buildID, build, static_cast<int>(i), posted[i], walkIn);
    }
    // Everyone no longer posted leaves, however many went in one change;
    // removing only the first would leave the others standing at their posts.
    if (auto made = staffs.find(buildID); made != staffs.end()) {
        std::vector<int>& list = made->second;
        for (size_t i = 0; i < list.size();) {
            if (Contains(posted, list[i])) {
                ++i;
                continue;
            }
            // The actors go before the entry is erased, as the id is read from it. After the erase
            // the next person slides into place `i`, so `i` is not advanced.
            RemoveStaffActors(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Raised on every completed update, even if nobody came or went.
    EventManager::CallEvent(GameEventType::AddStaffToBuild, posted, buildID);
}

// ---------------------------------------------------------------- completion

float BuildManager::CalFinishProgress(int buildID) {
    const BuildInfo* bi = FindBuildInfo(buildID);
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    // A total of zero or less would make the division meaningless, so completion is then zero.
    if (!bi || !row || row->reputationTotal <= 0) return 0.f;
    int64_t sum = 0;
    for (int eid : bi->equips) {
        const int type = Util::GetTypeIDByID(eid);
        const int level = Util::GetLevelByID(eid);
        // A piece counts for its own level and all those below it. At level 3, with 10, 20 and 30
        // for the three levels, it adds 60. Levels without a table row add nothing.
        for (int l = 1; l <= level; ++l) {
            if (const DataLayoutEquipment* e = GameDataManager::equipment.find(Util::GetIDByTypeLevel(type, l)))
                sum += e->reputation;
        }
    }
    const float share = static_cast<float>(sum) / static_cast<float>(row->reputationTotal);
    // Two decimals, halves to even (the current rounding mode of nearbyint).
    return static_cast<float>(std::nearbyint(static_cast<double>(share) * 100.0) / 100.0);
}

int BuildManager::FloorMaterialIndex(float FinishProgress, int n) {
    // No materials means no index; clamping to an upper bound below 1 would also be undefined.
    if (n <= 0) return -1;
    // Band k covers ((k-1)/n, k/n]. The completion has two decimals, so a
    // product within 1e-4 of a whole number is that number (0.6 of 5 bands
    // is band 3, not 4 because 0.6f is a hair above 0.6).
    const int k = static_cast<int>(std::ceil(static_cast<double>(FinishProgress) * n - 1e-4));
    // Index 0 is kept for a completion of zero. With five materials, 0.6 is band 3 and gives index
    // 3, while bands 4 and 5 both give index 4, the last. A completion above 1 also stays on the
    // last material.
    return std::clamp(k + 1, 1, n) - 1;
}

void BuildManager::UpdateFloorMat(int buildID, float FinishProgress) {
    engine::GameObject* build = GetBuild(buildID);
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    if (!build || !row) return;
    std::vector<engine::MeshRenderer*> floors;
    for (const std::string& name : row->floorChildName) {
        // "self" stands for the department's root; other names are looked up beneath it. Names
        // without a node or a renderer are passed over.
        engine::Transform* node = name == "self" ? build->transform() : SceneTool::FindNode(build, name);
        if (!node) continue;
        if (auto* r = node->gameObject()->GetComponent<engine::MeshRenderer>()) floors.push_back(r);
    }
    if (floors.empty()) return;
    const int index = FloorMaterialIndex(FinishProgress, static_cast<int>(row->floorMaterials.size()));
    if (index < 0) return;
    std::shared_ptr<engine::Material> band = Util::LoadRes<engine::Material>(row->floorMaterials[index]);
    if (!band) return;
    for (engine::MeshRenderer* r : floors) {
        std::shared_ptr<engine::Material> first = r->sharedMaterial();
        if (!first) first = engine::MeshRenderer::DefaultMaterial();
        // The first material stays and the band goes second. As the whole list is replaced, a
        // later call swaps the band instead of stacking another on top.
        r->SetSharedMaterials({first, band});
    }
}

// ---------------------------------------------------------------- construction finished

void BuildManager::WaitUpdateBuild(int bid, float time) { StartCoroutine(WaitSpawnBuild(bid, time)); }

// The state is read after the wait, so the save must say Built by then for equipment and staff to
// appear. UpdateBuilding comes first because the equipment, the staff and the effects all need the
// new model's nodes.
engine::Routine BuildManager::WaitSpawnBuild(int bid, float time) {
    co_await engine::WaitForSeconds(time);
    UpdateBuilding(bid);
    UpdateEquipment(bid, true);
    UpdateWorkingStaff(bid);
    if (engine::GameObject* build = GetBuild(bid)) {
        // Both spots are optional; a model without one simply shows no effect there.
        for (const char* spot : {"FX1", "FX2"}) {
            if (engine::Transform* node = SceneTool::FindNode(build, spot)) SceneTool::MakeEffect(kBuiltEffect, node);
        }
    }
}

// ---------------------------------------------------------------- red dots

void BuildManager::PushCheckNewUnlock() {
    if (!PlayerDataManager::instance) return;
    const std::vector<std::string>& finished = PlayerDataManager::GetFinishedRedPoints();
    // Names first: a dot's listeners run inside UpdateRedNode and must not
    // find us half way through the save's map.
    std::vector<std::string> lit;
    for (const auto& [id, bi] : PlayerDataManager::GetBuildInfoDict()) {
        // A dot is for departments that are unlocked but not yet built.
        if (bi.buildingState != BuildingState::Unlock) continue;
        const DataLayoutBuild* row = GameDataManager::build.find(id);
        if (!row) continue;
        std::string node = "Area." + Str(row->area);
        // An area of 200 gives "Area.200". Names in the finished list are left out. Two waiting
        // departments in one area enter the name twice, which sets the same value again.
        if (std::find(finished.begin(), finished.end(), node) == finished.end()) lit.push_back(std::move(node));
    }
    // This pass lights dots and does not put any out.
    for (const std::string& node : lit) SimulationLinks::UpdateRedNode(node, 1);
}

}  // namespace game

