// A built decorative building: tapping it names it in a message box.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ActionObject.h"

namespace game {

class SubBuildComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "SubBuildComp";

    int buildID = 0;
    int buildLevelID = 0;
    int buildLevel = 0;

    // Both arguments are the building id; the id's type and level parts are kept too.
    void InitComp(int UniqueneID, int ID) override;
    void OnHit() override;
    int GetUID() override { return buildID; }
};

}  // namespace game
