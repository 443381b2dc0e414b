// A coin pile a department drops when a cure ends. Tapping any pile of a
// department collects all of that department's piles at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "game/core/ActionObject.h"

namespace engine {
class GameObject;
}

namespace game {

class CoinComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "CoinComp";
    static constexpr const char* kCoin2D = "Item/Coin2D";
    static constexpr const char* kPickEffect = "FX/D3/fx_jinbi_dianji";
    static constexpr const char* kPickSound = "effect_pick_coin";
    static constexpr const char* kCoinIcon = "Icon/Other/icon_coin";
    static constexpr float kPickVolume = 1.25f;
    // Landing: a falling pile settles on the first touch after this long in
    // the air (0.1..0.3 s: past the pop), righting itself over kSettleTime; a
    // pile touching down this close above the floor (a tumbling pile touches
    // with a corner first) is put on it.
    static constexpr float kMinAirTime = 0.2f;
    static constexpr float kSettleTime = 0.12f;
    static constexpr float kFloorSnap = 1.0f;
    // The coin guide (3) is checked a moment after a collection.
    static constexpr int kCoinGuide = 3;
    static constexpr float kCoinGuideDelay = 0.05f;

    // Loaded at the first set-up for the flying 2D coin; nothing shows it yet.
    static inline std::shared_ptr<engine::Template> resCoin2D;

    // The tutorial sits above the simulation: GuideManager plugs its
    // PushCheckGuide(id, delay, force) here. Unplugged, no guide is checked.
    static inline std::function<void(int, float, bool)> pushCheckGuide;

    // The department that paid; -1 for a pile of no department.
    int roomid = -1;
    int moneyNum = 0;
    // Run when the pile is destroyed.
    std::vector<std::function<void()>> onCollect;

    // (room id, coins): also makes the pile jump out and spin when it has a body.
    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return roomid; }
    // Collects the pile, or the whole department's piles.
    void OnHit() override;
    void OnDestroy() override;
    // Settles a popped pile upright where it first lands.
    void Update() override;

    // What ActorManager does to a room's big pile once it has ten small ones.
    static void AddMoney(engine::GameObject* pile, int amount);

private:
    // Seconds since the pop while the pile is in the air; below 0 once settled.
    float airTime_ = -1.f;
};

}  // namespace game
