// Coin piles: set-up with the pop-out impulse, and collection by department.
#include "game/simulation/CoinComp.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"

namespace game {

// InitComp sets a pile up, pops it upward and starts an air clock. Update runs that clock until
// the first landing, then freezes the body and tweens the pile upright. OnHit pays out what
// ActorManager holds for the room and hands the room to DestoryMoney, while a pile with roomid -1
// pays only its own amount. OnDestroy then runs the onCollect callbacks.
void CoinComp::AddMoney(engine::GameObject* pile, int amount) {
    if (auto* coin = pile ? pile->GetComponent<CoinComp>() : nullptr) coin->moneyNum += amount;
}

void CoinComp::InitComp(int UniqueneID, int ID) {
    roomid = UniqueneID;
    moneyNum = ID;
    // Static, so one load serves all piles; a load that gave null is tried again at the next
    // set-up.
    if (!resCoin2D) resCoin2D = Util::LoadRes<engine::Template>(kCoin2D);
    // Set-up drops earlier callbacks, so they have to be added after InitComp.
    onCollect.clear();
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
        body->AddForce(engine::Vector3(0.f, 6.f, 0.f), engine::ForceMode::Impulse);
        body->AddTorque(engine::Vector3(5.f, 0.f, 0.f), engine::ForceMode::Impulse);
        // Zero starts the landing check in Update; a new pile without a body stays at -1 and is
        // left where it is.
        airTime_ = 0.f;
    }
}

void CoinComp::Update() {
    if (airTime_ < 0.f) return;
    engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) {
        airTime_ = -1.f;
        return;
    }
    airTime_ += engine::Time::deltaTime();
    // Still rising from the pop, or not down yet.
    if (airTime_ < kMinAirTime || !body->isTouching() || body->velocity().y > 0.f) return;
    // Below zero again, so the settling below runs once per pop.
    airTime_ = -1.f;
    // A spinning pile lands on an edge and would tumble off across the room:
    // it stops where it touched down and rights itself, keeping its heading.
    body->SetIsKinematic(true);
    body->Sleep();
    engine::Transform* t = transform();
    const engine::Vector3 forward = t->forward();
    // Heading in degrees around the vertical: forward (1, 0, 0) gives 90 and (0, 0, 1) gives 0.
    // Pitch and roll are dropped.
    const float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
    // With the floor at 0, a pile touching at 0.4 goes down to 0, while one that landed at 1.2
    // stays at that height.
    engine::Vector3 rest = t->position();
    if (engine::Physics::floorEnabled() && std::fabs(rest.y - engine::Physics::floorHeight()) < kFloorSnap)
        rest.y = engine::Physics::floorHeight();
    engine::Tween::Move(t, rest, kSettleTime);
    engine::Tween::RotateLocal(t, engine::Vector3(0.f, yaw, 0.f), kSettleTime);
}

void CoinComp::OnHit() {
    const engine::Vector3 at = transform()->position();
    if (auto fx = Util::LoadRes<engine::Template>(kPickEffect))
        engine::Instantiate(fx, at, engine::math::Euler(engine::Vector3(-90.f, 0.f, 0.f)));

    // A pile of no department pays itself and ends here, without sound, floating tip or guide
    // check.
    if (roomid == -1) {
        PlayerDataManager::AddCoin(moneyNum);
        if (!gameObject()->IsDestroying()) engine::Destroy(gameObject());
        return;
    }
    SoundManager::PlayEffectSound(kPickSound, kPickVolume);

    ActorManager* actors = ActorManager::instance;
    // Small piles of 10 and 10 and a big one of 50 pay 70, whichever was tapped.
    int sum = 0;
    if (actors) {
        if (auto it = actors->coins.find(roomid); it != actors->coins.end())
            for (auto& pile : it->second)
                if (auto* coin = pile ? pile->GetComponent<CoinComp>() : nullptr) sum += coin->moneyNum;
        if (auto it = actors->bigCoins.find(roomid); it != actors->bigCoins.end())
            if (auto* coin = it->second ? it->second->GetComponent<CoinComp>() : nullptr) sum += coin->moneyNum;
    } else {
        sum = moneyNum;  // a pile nobody keeps: only itself
    }

    // Paid from the sum taken above, since the amounts live on the piles that DestoryMoney is
    // about to handle.
    PlayerDataManager::AddCoin(sum);
    UIManager::AddFloatTipsView(at, "+" + std::to_string(sum), kCoinIcon);
    if (actors) actors->DestoryMoney(roomid);
    else if (!gameObject()->IsDestroying()) engine::Destroy(gameObject());

    const auto& guideID = PlayerDataManager::links.currGuideID;
    // An unplugged currGuideID counts as no guide running, the same as -1.
    const bool guideRunning = guideID && guideID() != -1;
    if (!guideRunning && pushCheckGuide) pushCheckGuide(kCoinGuide, kCoinGuideDelay, true);
}

void CoinComp::OnDestroy() {
    // Copied: a callback may add to or clear the list.
    std::vector<std::function<void()>> callbacks = onCollect;
    for (auto& cb : callbacks)
        if (cb) cb();
}

}  // namespace game
