// The once-a-second check of the running propaganda campaign: ends it when its
// end time has passed and, while none runs, lights the propaganda red dot
// unless the player has cleared it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/core/ManagerObject.h"

namespace game {

class TimerManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "TimerManager";
    static constexpr const char* kPropagandaRed = "Management.Propaganda";
    // A tick once more than this many seconds have gathered.
    static constexpr float kTickSeconds = 1.f;

    // What the tick reads and changes in the save and the red dots, which sit
    // above the core folder; the game scene plugs them in. Unplugged, a tick
    // does nothing.
    struct Links {
        std::function<int()> propaID;            // saved campaign id, -1 when none runs
        std::function<int64_t()> propaEnd;       // its end, Unix seconds
        std::function<void()> endPropa;          // stores (-1, 0) and saves
        std::function<int64_t()> now;            // Util::GetTimeStamp
        std::function<bool(const std::string&)> redFinished;  // in FinishedRedPoints
        std::function<void(const std::string&, int)> updateRedNode;
    };
    static inline Links links;

    static inline TimerManager* instance = nullptr;
    // Seconds gathered since the last tick.
    float oneTimer = 0.f;

    ~TimerManager() override;
    void InitManager() override;
    void Update() override;
    void TimerBySecond();
};

}  // namespace game
