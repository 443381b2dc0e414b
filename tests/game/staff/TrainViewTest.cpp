// The training views played through taps from the training room's sheet:
// sending a free member, the countdown, cancelling, a training the view
// settles (its figure leaves with it), and one that ended while the game
// was closed, settled at start.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/TrainStaffComp.h"
#include "game/staff/TrainStaffViewScript.h"
#include "tests/game/staff/StaffTestSupport.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;
using staff_test::AddStaff;
using staff_test::Stored;
using staff_test::Training;

const std::string kView = "TrainStaffView";
const std::string kSelect = "TrainStaffSelectView";
std::string Candidate(int uid) { return kSelect + "/StaffList/Grid/Staff" + std::to_string(uid); }
std::string Trainee(int uid) { return kView + "/SlotList/Grid/Trainee" + std::to_string(uid); }

class TrainStaff : public testing_support::PlayWorld {
protected:
    static engine::GameObject* Pawn(int uid) {
        return game::ActorManager::instance ? game::ActorManager::instance->GetPawn(uid) : nullptr;
    }
    // From the training room's sheet to a started training of `uid`.
    void SendToTraining(int uid) {
        game::UIManager::AddView("BuildInfoView", {10});
        RunFrames(2);
        ASSERT_TRUE(Tap("BuildInfoView/BtnTrain"));
        ASSERT_TRUE(ViewOpen(kView));
        ASSERT_TRUE(Tap(kView + "/SlotList/Grid/Free0"));
        ASSERT_TRUE(ViewOpen(kSelect));
        EXPECT_EQ(Find(kSelect + "/Info"), nullptr);  // no OK before a choice
        ASSERT_TRUE(Tap(Candidate(uid)));
        ASSERT_NE(Find(kSelect + "/Info"), nullptr);
        ASSERT_TRUE(Tap(kSelect + "/Info/BtnOK"));
        ASSERT_FALSE(ViewOpen(kSelect));
    }
    // Moves the stored end of `uid`'s training to `secondsFromNow`.
    static void EndIn(int uid, int64_t secondsFromNow) {
        game::StaffInfo si = *Stored(uid);
        si.trainFinishTimestep = game::Util::GetTimeStamp() + secondsFromNow;
        PlayerDataManager::AddStaffInfoToDict(si);
    }
};

TEST(TrainTime, MinutesAndSecondsWithoutLeadingZeros) {
    const std::pair<int64_t, const char*> cases[] = {{125, "2:5"}, {3600, "60:0"}, {59, "0:59"}, {0, "0:0"}, {-3, "0:0"}};
    for (const auto& [s, text] : cases) EXPECT_EQ(game::TrainStaffViewScript::TimeText(s), text) << s;
}

TEST_F(TrainStaff, SendsAFreeMemberThroughTapsAndCancels) {
    ASSERT_TRUE(Boot());
    const int free = AddStaff(1002, 5);
    const int posted = AddStaff(1001, 0, true);
    const int doctor = AddStaff(1001), nurse = AddStaff(2001);
    staff_test::Attach(doctor, {nurse});
    // on duty, attached or already training: never offered
    game::UIManager::AddView(kSelect);
    RunFrames(2);
    EXPECT_NE(Find(Candidate(free)), nullptr);
    EXPECT_NE(Find(Candidate(doctor)), nullptr);
    EXPECT_EQ(Find(Candidate(posted)), nullptr);
    EXPECT_EQ(Find(Candidate(nurse)), nullptr);
    game::UIManager::RemoveView(kSelect);

    const game::DataLayoutTrain& row0 = *game::GameDataManager::train.find(0);  // no training equipment yet
    const int64_t before = game::Util::GetTimeStamp();
    SendToTraining(free);
    ASSERT_NE(Stored(free), nullptr);
    EXPECT_TRUE(Stored(free)->isOnJob);
    EXPECT_EQ(Stored(free)->trainRoomLevel, 0);
    EXPECT_NEAR(static_cast<double>(Stored(free)->trainFinishTimestep), static_cast<double>(before + row0.time), 2.0);
    EXPECT_TRUE(Training(free));
    ASSERT_NE(Pawn(free), nullptr);
    EXPECT_NE(Pawn(free)->GetComponent<game::TrainStaffComp>(), nullptr);
    // the open training view shows it with its time left; the one place is taken
    ASSERT_NE(Find(Trainee(free)), nullptr);
    EXPECT_EQ(Find(kView + "/SlotList/Grid/Free0"), nullptr);
    const std::string shown = LabelText(Trainee(free) + "/Time");
    EXPECT_TRUE(shown == "5:0" || shown == "4:59") << shown;
    RunSeconds(2.5);
    EXPECT_EQ(LabelText(Trainee(free) + "/Time"), game::TrainStaffViewScript::TimeText(
                                                       Stored(free)->trainFinishTimestep - game::Util::GetTimeStamp()));
    // no longer a candidate
    game::UIManager::AddView(kSelect);
    RunFrames(2);
    EXPECT_EQ(Find(Candidate(free)), nullptr);
    game::UIManager::RemoveView(kSelect);
    RunFrames(1);

    EXPECT_EQ(Find(kView + "/BtnCancel"), nullptr);
    ASSERT_TRUE(Tap(Trainee(free)));
    ASSERT_NE(Find(kView + "/BtnCancel"), nullptr);
    ASSERT_TRUE(Tap(kView + "/BtnCancel"));
    EXPECT_FALSE(Stored(free)->isOnJob);
    EXPECT_EQ(Stored(free)->trainFinishTimestep, 0);
    EXPECT_EQ(Stored(free)->trainRoomLevel, 0);
    EXPECT_EQ(Stored(free)->exp, 5);  // cancelled: nothing learnt
    EXPECT_FALSE(Training(free));
    RunFrames(2);
    EXPECT_EQ(Pawn(free), nullptr);
    EXPECT_NE(Find(kView + "/SlotList/Grid/Free0"), nullptr);
    EXPECT_EQ(Find(kView + "/BtnCancel"), nullptr);
}

TEST_F(TrainStaff, PlacesFollowTheRoomsTrainingEquipment) {
    struct Case {
        int equip;  // 0: none of type 500
        int places;
    };
    for (const Case c : {Case{0, 1}, Case{500003, 2}, Case{500005, 4}}) {
        ASSERT_TRUE(Boot(1280, 720, [c] {
            game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(10);
            bi.equips.clear();
            if (c.equip) bi.equips.push_back(c.equip);
            PlayerDataManager::GetBuildInfoDict().Set(10, bi);
        }));
        ASSERT_EQ(game::GameDataManager::train.find(c.equip % 1000)->numberPeople, c.places);
        game::UIManager::AddView(kView);
        RunFrames(2);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Find(kView + "/SlotList/Grid/Free" + std::to_string(i)) != nullptr, i < c.places) << c.equip << " " << i;
    }
}

TEST_F(TrainStaff, ATrainingTheViewSettlesIsGrantedOnceAndItsFigureLeaves) {
    ASSERT_TRUE(Boot());
    const int uid = AddStaff(1001, 0);
    SendToTraining(uid);
    game::UIManager::RemoveView(kView);
    RunFrames(1);
    ASSERT_NE(Pawn(uid), nullptr);
    // its time is up before the figure's next check: the view settles it on opening
    EndIn(uid, 0);
    game::UIManager::AddView(kView);
    const int exp0 = game::GameDataManager::train.find(0)->exp;  // 40: level 1 needs 30
    ASSERT_NE(Stored(uid), nullptr);
    EXPECT_EQ(Stored(uid)->id, 1002);
    EXPECT_EQ(Stored(uid)->exp, exp0 - 30);
    EXPECT_FALSE(Stored(uid)->isOnJob);
    EXPECT_FALSE(Training(uid));
    RunFrames(1);  // gone at the end of this frame, not at its own next check
    EXPECT_EQ(Pawn(uid), nullptr);
    RunSeconds(3);
    EXPECT_EQ(Pawn(uid), nullptr);
    EXPECT_EQ(Stored(uid)->id, 1002);
    EXPECT_EQ(Stored(uid)->exp, exp0 - 30);
    EXPECT_FALSE(Stored(uid)->isOnJob);
    EXPECT_NE(Find(kView + "/SlotList/Grid/Free0"), nullptr);
}

TEST_F(TrainStaff, ATrainingOverWhileTheGameWasClosedIsSettledAtStart) {
    ASSERT_TRUE(Boot());
    const int uid = AddStaff(1003, 10);
    const int running = AddStaff(1001, 0);
    // a second place for the second trainee
    game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(10);
    bi.equips = {500002};
    PlayerDataManager::GetBuildInfoDict().Set(10, bi);
    SendToTraining(uid);
    game::UIManager::RemoveView(kView);
    RunFrames(1);
    SendToTraining(running);
    const int exp2 = game::GameDataManager::train.find(2)->exp;

    // closed; opened again after the first training's end, still within the second's
    // (the stepped clock of a test run is ahead of the wall clock a new start reads: a minute
    // before the wall clock is in the past for the next start)
    game::StaffInfo over = *Stored(uid);
    over.trainFinishTimestep = static_cast<int64_t>(std::time(nullptr)) - 60;
    PlayerDataManager::AddStaffInfoToDict(over);
    PlayerDataManager::WriteSaveNow();
    PlayerDataManager::FlushSaves();
    ASSERT_TRUE(sim.Start());

    ASSERT_NE(Stored(uid), nullptr);
    EXPECT_FALSE(Stored(uid)->isOnJob);
    EXPECT_EQ(Stored(uid)->trainFinishTimestep, 0);
    EXPECT_EQ(Stored(uid)->trainRoomLevel, 0);
    EXPECT_FALSE(Training(uid));
    // 10 + 160: 45 leaves level 3, 55 level 4, 65 reaches the top of the star: capped there
    EXPECT_EQ(Stored(uid)->id, 1005);
    EXPECT_EQ(Stored(uid)->exp, 65);
    EXPECT_EQ(exp2, 160);
    EXPECT_EQ(Pawn(uid), nullptr);
    // usable again at once: a candidate for the next training
    game::UIManager::AddView(kSelect);
    RunFrames(2);
    EXPECT_NE(Find(Candidate(uid)), nullptr);
    // the other one trains on in the room, and does not rest on top of it
    EXPECT_TRUE(Training(running));
    ASSERT_NE(Pawn(running), nullptr);
    EXPECT_NE(Pawn(running)->GetComponent<game::TrainStaffComp>(), nullptr);
    EXPECT_EQ(Stored(running)->exp, 0);
}

TEST_F(TrainStaff, ATraineeOfARoomWithoutEquipmentTrainsOnAfterARestartWithNoEnergyLeft) {
    ASSERT_TRUE(Boot());
    // level 0 is stored as the training's room level too: it must not pass for a doctor at a post
    const int uid = AddStaff(1001, 0, false, -1, 0);
    SendToTraining(uid);
    ASSERT_EQ(Stored(uid)->trainRoomLevel, 0);
    PlayerDataManager::WriteSaveNow();
    PlayerDataManager::FlushSaves();
    ASSERT_TRUE(sim.Start());
    ASSERT_NE(Pawn(uid), nullptr);
    EXPECT_NE(Pawn(uid)->GetComponent<game::TrainStaffComp>(), nullptr);
    EXPECT_EQ(Pawn(uid)->GetComponent<game::RestStaffComp>(), nullptr);
    EXPECT_FALSE(Stored(uid)->isRest);
    EXPECT_TRUE(Training(uid));
}

}  // namespace
