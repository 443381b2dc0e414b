// Brings an investor into the hospital now and then: one every few minutes
// of play while none is inside, from a client row whose action is TouZhiComp.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class InvestorSpawner : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "InvestorSpawner";

    // Seconds of play without an investor before the next walks in: a
    // random value in [minInterval, maxInterval]; 180..300 keeps the offer
    // rare next to the menu's investment button.
    float minInterval = 180.f;
    float maxInterval = 300.f;

    // The investor in the hospital (none: the timer runs).
    engine::Ref<engine::GameObject> investor;
    float timer = 0.f;
    float nextTime = 0.f;

    void Start() override;
    void Update() override;
    // "minInterval", "maxInterval"
    void ReadFields(const engine::FieldReader& fields) override;

    // The first client row whose action is TouZhiComp, or -1.
    static int FindInvestorClient();
    // Makes the investor at a spawn point now; null without an actor
    // factory, a spawn point or an investor row.
    engine::GameObject* SpawnInvestor();

private:
    void DrawNextTime();
};

}  // namespace game
