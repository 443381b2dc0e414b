// The actor factory: templates by path, unique ids, behaviours by name.
#include "game/simulation/ActorManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/core/ActionObject.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/SceneTool.h"
#include "game/simulation/SimulationLinks.h"

namespace game {

namespace {

// Actors are made in one pattern: look up the table row, load the model's template through a
// cache, instantiate it in the world or under a parent, list it, then attach the behaviour the row
// names and initialise it. A missing row or template ends the call with null before anything is
// instantiated, while a behaviour that cannot be attached is only logged and the bare actor is
// still returned. Staff and clients share one map by unique id, collectables have their own, and
// coins are grouped by room instead. The maps do not keep actors alive, so an entry may outlast
// its object and lookups must expect null.
std::string Str(int v) { return std::to_string(v); }

}  // namespace

ActorManager::~ActorManager() {
    // A newer manager may have taken the slot in InitManager; the older one must not clear it on
    // its way out.
    if (instance == this) instance = nullptr;
}

void ActorManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    // Starts with empty books: the template cache and every list are forgotten, but no actor is
    // destroyed here.
    resObjects.clear();
    pawns.clear();
    collects.clear();
    coins.clear();
    bigCoins.clear();
}

// Returns the cached template for a path, loading it on first use. A failed load is not cached, so
// the next request for that path tries again.
std::shared_ptr<engine::Template> ActorManager::LoadTemplate(const std::string& path) {
    auto it = resObjects.find(path);
    if (it != resObjects.end()) return it->second;
    std::shared_ptr<engine::Template> t = engine::Resources::Load<engine::Template>(path);
    if (t) resObjects.emplace(path, t);
    return t;
}

engine::GameObject* ActorManager::Make(const std::shared_ptr<engine::Template>& t, const Place& place) {
    // The flag decides, not the pointer: with underParent set, a null parent still takes this
    // branch and the position is ignored.
    if (place.underParent) return engine::Instantiate(t, place.parent);
    return engine::Instantiate(t, place.position, place.rotation);
}

// Removes entries whose object is already gone. One that still resolves while it is being
// destroyed stays until a later call.
void ActorManager::DropDead(std::unordered_map<int, engine::Ref<engine::GameObject>>& map) {
    std::erase_if(map, [](const auto& entry) { return entry.second.get() == nullptr; });
}

// Null means either an unknown id or an actor that no longer exists; callers cannot tell the two
// apart.
engine::GameObject* ActorManager::GetPawn(int uniqueneID) const {
    auto it = pawns.find(uniqueneID);
    return it == pawns.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- staff

engine::GameObject* ActorManager::CreateStaff(int uniqueneID, engine::Vector3 position,
                                              engine::Quaternion quaternion) {
    return MakeStaff(uniqueneID, At(position, quaternion));
}

engine::GameObject* ActorManager::CreateStaff(int uniqueneID, engine::Transform* parent) {
    return MakeStaff(uniqueneID, Under(parent));
}

// The unique id comes from the caller and must belong to a staff member in the player's data,
// which then gives the table id for model and behaviour. At most one live actor per id is allowed;
// a second request returns null, not the existing actor.
engine::GameObject* ActorManager::MakeStaff(int uniqueneID, const Place& place) {
    if (!PlayerDataManager::instance) return nullptr;
    const StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(uniqueneID);
    if (!si) return nullptr;
    if (engine::GameObject* old = GetPawn(uniqueneID); old && !old->IsDestroying()) {
        engine::Debug::LogWarning("无法创建第二个相同唯一ID的pawn！");
        return nullptr;
    }
    // An actor that went (or is going) down with its department's old model
    // may be made again.
    const int staffID = si->id;
    const DataLayoutStaff* row = GameDataManager::staff.find(staffID);
    if (!row) return nullptr;
    std::shared_ptr<engine::Template> t = LoadTemplate(row->model);
    if (!t) return nullptr;
    engine::GameObject* go = Make(t, place);
    // Listed before its behaviour starts, so the behaviour can find its own actor.
    pawns[uniqueneID] = go;
    if (!row->action.empty()) {
        // The behaviour gets both ids: uniqueneID tells which actor it is, staffID which table row
        // it was made from.
        if (auto* action = SceneTool::AttachAs<ActionObject>(go, row->action)) action->InitComp(uniqueneID, staffID);
        else engine::Debug::Log("--" + Str(staffID) + "职员添加脚本失败！");
    }
    return go;
}

// ---------------------------------------------------------------- clients

engine::GameObject* ActorManager::CreateClient(int clientID, engine::Vector3 position,
                                               engine::Quaternion quaternion) {
    return MakeClient(clientID, At(position, quaternion));
}

engine::GameObject* ActorManager::CreateClient(int clientID, engine::Transform* parent) {
    return MakeClient(clientID, Under(parent));
}

// Unlike staff, a client has no id beforehand, so each call makes a new actor, and two clients of
// the same clientID can stand side by side.
engine::GameObject* ActorManager::MakeClient(int clientID, const Place& place) {
    const DataLayoutClient* row = GameDataManager::client.find(clientID);
    if (!row) return nullptr;
    std::shared_ptr<engine::Template> t = LoadTemplate(row->model);
    if (!t) return nullptr;
    engine::GameObject* go = Make(t, place);
    // Patients that walked home are gone without a word; forgetting them here
    // keeps the id range from filling up over a long game.
    DropDead(pawns);
    // Drawn against the shared map, so the new id must differ from those of listed staff as well
    // as of other clients. It has to follow the clean-up, which frees the ids of the departed.
    const int uid = Util::SpawnUniqueneKeys(pawns);
    pawns[uid] = go;  // before the behaviour starts, as for staff
    if (!row->action.empty()) {
        if (auto* action = SceneTool::AttachAs<ActionObject>(go, row->action)) action->InitComp(uid, clientID);
        else engine::Debug::Log("--" + Str(clientID) + "顾客添加脚本失败！");
    }
    return go;
}

engine::GameObject* ActorManager::CreateClientByDiseaseID(int diseaseID, engine::Vector3 position,
                                                          engine::Quaternion quaternion) {
    // Only patients placed by position may be replaced by the forced client; those made under a
    // parent always come from the disease's own list.
    return MakePatient(diseaseID, At(position, quaternion), true);
}

engine::GameObject* ActorManager::CreateClientByDiseaseID(int diseaseID, engine::Transform* parent) {
    return MakePatient(diseaseID, Under(parent), false);
}

// Makes a client, then gives it the disease. Whichever way the client is chosen, the disease stays
// the one the caller asked for: the forced setting changes who carries it, not what they have. In
// that case the row's client list is not consulted and may be empty.
engine::GameObject* ActorManager::MakePatient(int diseaseID, const Place& place, bool allowForcedClient) {
    const DataLayoutDiseases* row = GameDataManager::diseases.find(diseaseID);
    if (!row) return nullptr;
    int clientID;
    if (allowForcedClient && GlobalProfile::YY_SpawnDiseaseID() != GlobalProfile::kRandomDisease) {
        clientID = kForcedDiseaseClient;
    } else {
        if (row->clients.empty()) return nullptr;
        // The empty list was turned away above because there would be nothing to index here. An
        // entry listed twice is twice as likely if the draw is even.
        clientID = row->clients[engine::Random::Range(0, static_cast<int>(row->clients.size()))];
    }
    // The client's own InitComp has run by the time this returns, so it cannot count on finding
    // the disease behaviour that is attached below.
    engine::GameObject* go = MakeClient(clientID, place);
    if (!go) return nullptr;
    if (!row->action.empty()) {
        if (auto* disease = SceneTool::AttachAs<DiseaseObject>(go, row->action)) disease->InitComp(diseaseID);
        else engine::Debug::Log("--" + Str(clientID) + "顾客添加疾病脚本失败！");
    }
    return go;
}

// Forgets the actor at once, even if its object takes longer to go, so GetPawn returns null for
// this id straight afterwards. An unknown id does nothing.
void ActorManager::DestoryPawn(int UniqueueID) {
    auto it = pawns.find(UniqueueID);
    if (it == pawns.end()) return;
    SceneTool::DestroyIfAlive(it->second.get());
    pawns.erase(it);
}

// ---------------------------------------------------------------- collectables

engine::GameObject* ActorManager::CreateCollect(int collectID, engine::Vector3 position,
                                                engine::Quaternion quaternion) {
    const DataLayoutCollect* row = GameDataManager::collect.find(collectID);
    if (!row) return nullptr;
    std::shared_ptr<engine::Template> t = LoadTemplate(row->model);
    if (!t) return nullptr;
    engine::GameObject* go = Make(t, At(position, quaternion));
    DropDead(collects);
    // Unique among collectables only: a pawn may carry the same number, so an id means nothing
    // without knowing its map.
    const int uid = Util::SpawnUniqueneKeys(collects);
    collects[uid] = go;
    if (!row->action.empty()) {
        if (auto* action = SceneTool::AttachAs<ActionObject>(go, row->action)) action->InitComp(uid, collectID);
        else engine::Debug::Log("--" + Str(collectID) + "采集物添加脚本失败！");
    }
    return go;
}

void ActorManager::DestoryCollect(int UniqueueID) {
    auto it = collects.find(UniqueueID);
    if (it == collects.end()) return;
    SceneTool::DestroyIfAlive(it->second.get());
    collects.erase(it);
}

// ---------------------------------------------------------------- coins

engine::GameObject* ActorManager::CreateMoney(int roomid, int moneyNum, engine::Vector3 position,
                                              engine::Quaternion quaternion) {
    return MakeMoney(roomid, moneyNum, At(position, quaternion));
}

engine::GameObject* ActorManager::CreateMoney(int roomid, int moneyNum, engine::Transform* parent) {
    return MakeMoney(roomid, moneyNum, Under(parent));
}

// Small piles are added until the room has kMaxSmallPiles of them, then a single big pile takes
// the rest. If the limit were 3, payments one to three would each make a small pile, the fourth
// the big one, and the fifth would be added to it.
engine::GameObject* ActorManager::MakeMoney(int roomid, int moneyNum, const Place& place) {
    auto small = coins.find(roomid);
    const bool full = small != coins.end() && static_cast<int>(small->second.size()) >= kMaxSmallPiles;
    if (full) {
        auto big = bigCoins.find(roomid);
        if (big != bigCoins.end()) {
            SimulationLinks::AddCoinMoney(big->second.get(), moneyNum);
            // Null here means that the money went into the existing pile and no new object was
            // made, so a caller must not read it as a failure.
            return nullptr;
        }
    }
    std::shared_ptr<engine::Template> t = LoadTemplate(full ? kBigCoinPile : kCoinPile);
    if (!t) return nullptr;
    engine::GameObject* go = Make(t, place);
    // Here InitComp takes the room and the amount, not a unique id and a table id: a pile has no
    // id of its own and is reached through its room.
    if (auto* pile = SceneTool::AttachAs<ActionObject>(go, kCoinBehaviour)) pile->InitComp(roomid, moneyNum);
    if (full) bigCoins[roomid] = go;
    else coins[roomid].push_back(go);
    return go;
}

// Clears both kinds of pile, so the room's next payment starts again with a small one. The amounts
// are neither read nor credited here.
void ActorManager::DestoryMoney(int roomid) {
    auto small = coins.find(roomid);
    if (small != coins.end()) {
        for (auto& pile : small->second) SceneTool::DestroyIfAlive(pile.get());
        coins.erase(small);
    }
    auto big = bigCoins.find(roomid);
    if (big != bigCoins.end()) {
        SceneTool::DestroyIfAlive(big->second.get());
        bigCoins.erase(big);
    }
}

}  // namespace game
