// The investor timer: counts play time only while no investor is inside.
#include "game/simulation/InvestorSpawner.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/TouZhiComp.h"

namespace game {

// Runs a countdown towards a randomly drawn time and creates an investor when it is reached. Start
// draws the first interval, and Update draws another each time one runs out. The `investor`
// reference set by SpawnInvestor is what pauses the count.
void InvestorSpawner::Start() {
    timer = 0.f;
    DrawNextTime();
}

void InvestorSpawner::DrawNextTime() {
    // The bounds are sorted first, so fields read as 300 and 180 still give the range 180 to 300.
    const float lo = minInterval < maxInterval ? minInterval : maxInterval;
    const float hi = minInterval < maxInterval ? maxInterval : minInterval;
    nextTime = engine::Random::Range(lo, hi);
}

void InvestorSpawner::ReadFields(const engine::FieldReader& fields) {
    fields.Read("minInterval", minInterval);
    fields.Read("maxInterval", maxInterval);
}

int InvestorSpawner::FindInvestorClient() {
    for (const auto& [key, row] : GameDataManager::client)
        if (row.action == TouZhiComp::kClassName) return key;
    return -1;
}

engine::GameObject* InvestorSpawner::SpawnInvestor() {
    ActorManager* actors = ActorManager::instance;
    const std::vector<engine::Vector3>& points = GlobalProfile::YY_spawnClientPoint();
    const int clientID = FindInvestorClient();
    if (!actors || points.empty() || clientID == -1) return nullptr;
    const engine::Vector3 at = points[engine::Random::Range(0, static_cast<int>(points.size()))];
    engine::GameObject* go = actors->CreateClient(clientID, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    investor = go;
    return go;
}

void InvestorSpawner::Update() {
    engine::GameObject* inside = investor.get();
    // An investor already being destroyed counts as gone. The timer is held here, not cleared.
    if (inside && !inside->IsDestroying()) return;
    timer += engine::Time::deltaTime();
    if (timer < nextTime) return;
    // Reset before spawning, so a failed spawn waits a whole new interval instead of retrying
    // every frame.
    timer = 0.f;
    DrawNextTime();
    SpawnInvestor();
}

}  // namespace game
