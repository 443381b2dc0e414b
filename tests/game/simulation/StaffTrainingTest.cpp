// A staff member in the training room: it walks between the room's spots
// and, when its time is up, gains the training's experience once and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "game/simulation/TrainStaffComp.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

class StaffTraining : public FlowWorld {
protected:
    static constexpr int kTrainee = 501;

    void SetUp() override {
        FlowWorld::SetUp();
        AddBuild(kTrainRoom, {});
        AddStaff(kTrainee, kDeskDoctorRow, -1, 20);
        StartHospital();
        listener = engine::GameObject::Create("Listener");
        game::EventManager::BindEvent(game::GameEventType::OnTrainStaffChanged, listener, [this] { ++changes; });
    }
    // The trainee in a level-1 training that ends `seconds` from now, with 7 experience.
    void Enrol(int seconds) {
        game::StaffInfo& si = Staff(kTrainee);
        si.exp = 7;
        si.isOnJob = true;
        si.trainFinishTimestep = game::Util::GetTimeStamp() + seconds;
        si.trainRoomLevel = 1;
        save->trainStaff = {kTrainee};
    }
    // The trainee's figure in the training room, as the training views make it.
    game::TrainStaffComp* StartFigure() {
        engine::GameObject* go = actors->CreateStaff(kTrainee, DeptNode(kTrainRoom, "TrainPos1"));
        auto* train = go->AddComponent<game::TrainStaffComp>();
        train->InitComp(kTrainee, kDeskDoctorRow);
        return train;
    }

    engine::GameObject* listener = nullptr;
    int changes = 0;
};

TEST_F(StaffTraining, AnEndedTrainingGivesItsExperienceOnceClearsTheRecordAndRemovesTheFigure) {
    struct Case {
        const char* name;
        bool settledByTheViewFirst;
        int changes;
    };
    const Case cases[] = {
        {"the figure settles the training", false, 1},
        {"the training view settled it first: nothing twice", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enrol(3);
        changes = 0;
        game::TrainStaffComp* train = StartFigure();
        EXPECT_EQ(train->patrolPos.size(), 3u);

        if (c.settledByTheViewFirst) {
            // The view opens as the time runs out, between two checks of the figure.
            train->timer2 = -100.f;
            const int64_t end = Staff(kTrainee).trainFinishTimestep;
            ASSERT_TRUE(RunUntil([&] { return game::Util::GetTimeStamp() >= end; }, 5.0));
            ASSERT_EQ(Staff(kTrainee).exp, 7);
            train->timer2 = train->Interval2;
            game::StaffInfo& s = Staff(kTrainee);
            s.exp += 40;
            s.isOnJob = false;
            s.trainFinishTimestep = 0;
            s.trainRoomLevel = 0;
            save->trainStaff.clear();
        }
        ASSERT_TRUE(RunUntil([&] { return Pawn(kTrainee) == nullptr; }, 6.0));
        const game::StaffInfo& done = Staff(kTrainee);
        EXPECT_EQ(done.exp, 47);
        EXPECT_FALSE(done.isOnJob);
        EXPECT_EQ(done.trainFinishTimestep, 0);
        EXPECT_EQ(done.trainRoomLevel, 0);
        EXPECT_TRUE(save->trainStaff.empty());
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(StaffTraining, ATraineeWalksBetweenTheRoomsSpotsUntilItsTimeIsUp) {
    Enrol(60);
    game::TrainStaffComp* train = StartFigure();
    game::AIMove* move = Pawn(kTrainee)->GetComponent<game::AIMove>();
    int walks = 0;
    Vector3 last = move->moveTarget;
    RunUntil(
        [&] {
            if (move->moveTarget != last) {
                last = move->moveTarget;
                ++walks;
                EXPECT_NE(std::find(train->patrolPos.begin(), train->patrolPos.end(), last), train->patrolPos.end());
            }
            return false;
        },
        30.0);
    EXPECT_GE(walks, 2);
    EXPECT_NE(Pawn(kTrainee), nullptr);
    EXPECT_EQ(Staff(kTrainee).exp, 7);
}

}  // namespace
}  // namespace flow_tests
