// The one-second tick and what it does to the saved campaign and its red dot.
#include "game/core/TimerManager.h"

#include "engine/core/Time.h"

namespace game {

TimerManager::~TimerManager() {
    if (instance == this) instance = nullptr;
}

void TimerManager::InitManager() {
    instance = this;
    oneTimer = 0.f;
}

void TimerManager::Update() {
    if (oneTimer > kTickSeconds) {
        TimerBySecond();
        oneTimer = 0.f;
    } else {
        oneTimer += engine::Time::deltaTime();
    }
}

void TimerManager::TimerBySecond() {
    if (!links.propaID || !links.propaEnd || !links.now) return;
    if (links.propaID() == -1) {
        const bool cleared = links.redFinished && links.redFinished(kPropagandaRed);
        if (!cleared && links.updateRedNode) links.updateRedNode(kPropagandaRed, 1);
        return;
    }
    if (links.now() >= links.propaEnd() && links.endPropa) links.endPropa();
}

}  // namespace game
