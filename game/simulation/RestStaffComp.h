// A tired doctor's rest: it strolls around, or sits in the rest room while
// it has a free place, regains energy point by point up to its full energy,
// then walks back to its post and goes back to work.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/core/ActionObject.h"

namespace game {

class RestStaffComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "RestStaffComp";
    static constexpr int kRestRoom = 9;
    // Seconds per regained point while strolling and in the rest room.
    static constexpr float kStrollTick = 1.f;
    static constexpr float kRoomTick = 2.f;

    int Uid = 0;
    int id = 0;  // staff table id
    int buildID = kRestRoom;
    std::vector<engine::Vector3> patrolPos;
    // Seconds between walks: a whole number from 5 to 9.
    float Interval = 5.f;
    float timer = 0.f;
    // Seconds per regained energy point.
    float Interval2 = kStrollTick;
    float timer2 = 0.f;
    // The first walk has arrived: resting proper.
    bool beginRest = false;
    // Strolling outside the rest room.
    bool isXianGuangPath = true;
    // Staff resting inside the rest room now.
    static inline int RestNum = 0;
    int lastPos = -1;

    ~RestStaffComp() override;

    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return Uid; }
    void OnHit() override {}
    void Update() override;
    void OnDestroy() override;

    // Places in the rest room: its first equipment's level + 1; 0 while it is not built.
    static int RestRoomCapacity();

private:
    void TakeRestRoomPlace();
    void FillStrollPath();
    void NewPoint();
    void RestFinished();
    // Gives the rest-room place back once, whichever way the rest ends.
    void LeaveRestRoom();

    bool holdsPlace_ = false;
};

}  // namespace game
