// Which diseases the built departments can treat, and the red dot of a
// disease that has become researchable because its department is complete enough.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/core/ManagerObject.h"

namespace game {

class DiseaseManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "DiseaseManager";

    static inline DiseaseManager* instance = nullptr;

    ~DiseaseManager() override;

    // Re-checks the researchable diseases on every PlayerInfoChanged.
    void InitManager() override;

    // The diseases named by the built departments' `unlockDisease` lists,
    // each once, in save order and then list order.
    std::vector<int> CalCanCureDiseases() const;

    // Lights "Disease.<id>" for every disease whose department has reached
    // the completion its row asks for, unless it is researched already or
    // the player dismissed that dot.
    void PushNewDiseaseUnlock();
};

}  // namespace game
