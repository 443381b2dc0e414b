// A staff member in the training room: it walks between the room's spots
// and, once its training time is up, gains the training's experience, goes
// off duty and leaves the scene.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/core/ActionObject.h"
#include "game/data/PlayerInfo.h"

namespace game {

class TrainStaffComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "TrainStaffComp";
    static constexpr int kTrainingRoom = 10;

    int Uid = 0;
    int id = 0;  // staff table id
    int buildID = kTrainingRoom;
    std::vector<engine::Vector3> patrolPos;
    // The record as the training began.
    StaffInfo si;
    // Seconds between walks: a whole number from 3 to 9.
    float Interval = 3.f;
    float timer = 0.f;
    // Seconds between checks of the end time.
    float Interval2 = 1.f;
    float timer2 = 0.f;
    int lastPos = -1;

    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return Uid; }
    void OnHit() override {}
    void Update() override;

    // Ends the stored training of `uid`: the experience of the training row of
    // its `trainRoomLevel`, off duty, out of the training list. False (and
    // nothing granted) when the record is not in training any more.
    static bool SettleTraining(int uid);

private:
    void NewPoint();
    void TrainingEnds();
};

}  // namespace game
