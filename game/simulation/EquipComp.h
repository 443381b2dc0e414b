// A piece of equipment in a department; it only answers for its id.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ActionObject.h"

namespace game {

class EquipComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "EquipComp";

    int id = 0;  // equipment id (type * 1000 + level)
    int buildID = 0;

    void InitComp(int UniqueneID, int ID) override {
        id = UniqueneID;
        buildID = ID;
    }
    int GetUID() override { return id; }
    void OnHit() override {}
};

}  // namespace game
