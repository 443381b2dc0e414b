// What the simulation asks of classes that sit above it or are not written
// yet: GameManager's patient count, the red-dot tree and the coin piles'
// amounts. Their owners plug these in when they start; unplugged, the call
// does nothing (no count is kept, no dot lights, a big pile keeps its amount).
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class SimulationLinks {
public:
    // GameManager::patientCounts += delta (the diseased patients in the scene).
    static inline std::function<void(int)> addPatientCount;
    // RedTreeManager::instance->UpdateNode(name, value).
    static inline std::function<void(const std::string&, int)> updateRedNode;
    // The CoinComp of `pile`: moneyNum += amount.
    static inline std::function<void(engine::GameObject*, int)> addCoinMoney;

    static void AddPatientCount(int delta);
    static void UpdateRedNode(const std::string& name, int value);
    static void AddCoinMoney(engine::GameObject* pile, int amount);
    // Unplugs everything (tests).
    static void Reset();
};

}  // namespace game
