// Makes and removes the moving and collectable things of the hospital:
// staff actors, clients (patients, investors), collectables and coin piles.
// Templates come from the tables' `model` paths; the behaviour a row names is
// attached and initialised; the made objects are kept by id for other code.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/core/ManagerObject.h"

namespace game {

class ActorManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "ActorManager";
    static constexpr const char* kCoinPile = "Item/Coin3D";
    static constexpr const char* kBigCoinPile = "Item/CoinCrit";
    // The behaviour of a pile, initialised with (room id, coins).
    static constexpr const char* kCoinBehaviour = "CoinComp";
    // A room shows this many small piles; later income goes to one big pile.
    static constexpr int kMaxSmallPiles = 10;
    // The client model every patient uses while GlobalProfile forces a disease.
    static constexpr int kForcedDiseaseClient = 5;

    static inline ActorManager* instance = nullptr;

    // Templates by resource path; only templates that loaded are kept.
    std::unordered_map<std::string, std::shared_ptr<engine::Template>> resObjects;
    // Staff actors by staff unique id and clients by their drawn id; both
    // kinds share the keys. A client that walked home and destroyed itself
    // is dropped the next time an id is drawn, so its id can come back.
    std::unordered_map<int, engine::Ref<engine::GameObject>> pawns;
    std::unordered_map<int, engine::Ref<engine::GameObject>> collects;
    // Small coin piles by the department that paid them, oldest first.
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> coins;
    // At most one big pile per department.
    std::map<int, engine::Ref<engine::GameObject>> bigCoins;

    ~ActorManager() override;

    void InitManager() override;

    // The actor of a saved staff member, at a world placement or as a child
    // of `parent`; null when the member is unknown, already has a live actor
    // (logged as a warning) or the model does not load.
    engine::GameObject* CreateStaff(int uniqueneID, engine::Vector3 position, engine::Quaternion quaternion);
    engine::GameObject* CreateStaff(int uniqueneID, engine::Transform* parent);

    // A client of the client table with a freshly drawn unique id.
    engine::GameObject* CreateClient(int clientID, engine::Vector3 position, engine::Quaternion quaternion);
    engine::GameObject* CreateClient(int clientID, engine::Transform* parent);

    // A patient carrying `diseaseID`: a client the disease allows (client 5
    // while GlobalProfile forces a disease; the parent form always picks from
    // the disease's list) with the disease's component attached.
    engine::GameObject* CreateClientByDiseaseID(int diseaseID, engine::Vector3 position,
                                                engine::Quaternion quaternion);
    engine::GameObject* CreateClientByDiseaseID(int diseaseID, engine::Transform* parent);

    void DestoryPawn(int UniqueueID);

    engine::GameObject* CreateCollect(int collectID, engine::Vector3 position, engine::Quaternion quaternion);
    void DestoryCollect(int UniqueueID);

    // Drops coins worth `moneyNum` for department `roomid`: a new small pile,
    // or the room's big pile once it has ten small ones. Null when the coins
    // only went onto the existing big pile (or the pile does not load).
    engine::GameObject* CreateMoney(int roomid, int moneyNum, engine::Vector3 position,
                                    engine::Quaternion quaternion);
    engine::GameObject* CreateMoney(int roomid, int moneyNum, engine::Transform* parent);
    // Removes every pile of the room.
    void DestoryMoney(int roomid);

    // The live object of a staff member or client, or null.
    engine::GameObject* GetPawn(int uniqueneID) const;

private:
    // A placement: a world position and rotation, or a parent node.
    struct Place {
        engine::Vector3 position{0.f};
        engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
        engine::Transform* parent = nullptr;
        bool underParent = false;
    };
    static Place At(engine::Vector3 p, engine::Quaternion q) { return {p, q, nullptr, false}; }
    static Place Under(engine::Transform* parent) { return {engine::Vector3(0.f), {1.f, 0.f, 0.f, 0.f}, parent, true}; }

    std::shared_ptr<engine::Template> LoadTemplate(const std::string& path);
    static engine::GameObject* Make(const std::shared_ptr<engine::Template>& t, const Place& place);

    engine::GameObject* MakeStaff(int uniqueneID, const Place& place);
    engine::GameObject* MakeClient(int clientID, const Place& place);
    engine::GameObject* MakePatient(int diseaseID, const Place& place, bool allowForcedClient);
    engine::GameObject* MakeMoney(int roomid, int moneyNum, const Place& place);

    // Forgets entries whose objects have been destroyed (patients that walked
    // home destroy themselves without telling anyone).
    static void DropDead(std::unordered_map<int, engine::Ref<engine::GameObject>>& map);
};

}  // namespace game
