// The simulation's links: each call does nothing while its owner is unplugged.
#include "game/simulation/SimulationLinks.h"

namespace game {

void SimulationLinks::AddPatientCount(int delta) {
    if (addPatientCount) addPatientCount(delta);
}

void SimulationLinks::UpdateRedNode(const std::string& name, int value) {
    if (updateRedNode) updateRedNode(name, value);
}

void SimulationLinks::AddCoinMoney(engine::GameObject* pile, int amount) {
    if (pile && addCoinMoney) addCoinMoney(pile, amount);
}

void SimulationLinks::Reset() {
    addPatientCount = nullptr;
    updateRedNode = nullptr;
    addCoinMoney = nullptr;
}

}  // namespace game
