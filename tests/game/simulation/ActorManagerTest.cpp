// The actor factory: staff, clients, patients, collectables and coin piles;
// behaviours by name, unique ids, the template cache and the piles of a room.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/World.h"
#include "game/data/GlobalProfile.h"
#include "game/simulation/DiseaseComp.h"
#include "tests/game/simulation/SimWorld.h"

namespace {

using game::ActorManager;
using sim_tests::SimTestAction;
using sim_tests::SimTestCoin;

// Each test asks the actor factory for an object, then checks both what came back and what the
// factory wrote down. Staff and clients share the pawns table under their unique ids, collectables
// have collects, and coin piles sit in coins and bigCoins under their room. SetUp prepares the
// shared world before StartActors, so `actors` is ready when a test body begins. Table entries are
// looked at right after a call, while destroyed objects are held through a Ref and looked at after
// RunFrames, because destruction takes effect with the next frame.
class ActorManagerTest : public sim_tests::SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        StartActors();
    }

    // GlobalProfile lives on a scene object, as the designers place it.
    game::GlobalProfile* Profile() {
        // The component is returned so that the forced-disease test can set SpawnDiseaseID on it
        // before it asks for patients.
        auto* go = engine::GameObject::Create("GlobalProfile");
        return go->AddComponent<game::GlobalProfile>();
    }

    // Gives -1 for a null object or one without a SimTestAction, so a missing behaviour fails the
    // id comparison instead of crashing. Real ids start at 0, which leaves -1 free as the marker.
    static int UidOf(engine::GameObject* go) {
        auto* a = go ? go->GetComponent<SimTestAction>() : nullptr;
        return a ? a->uid : -1;
    }
    // Same fallback as UidOf, but reads the table row the actor was made from. Many clients can
    // share one row number, while their uids differ.
    static int ClientOf(engine::GameObject* go) {
        auto* a = go ? go->GetComponent<SimTestAction>() : nullptr;
        return a ? a->id : -1;
    }
};

// ---------------------------------------------------------------- staff

TEST_F(ActorManagerTest, StaffActorIsMadeOnceWithItsBehaviour) {
    AddStaff(42, kDoctor, -1);
    auto* post = engine::GameObject::Create("Post");
    // Away from the origin, so that the position check below fails for an actor that did not take
    // its parent's place.
    post->transform()->SetPosition({3, 0, 4});

    engine::GameObject* doctor = actors->CreateStaff(42, post->transform());
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(doctor->transform()->parent(), post->transform());
    EXPECT_EQ(doctor->transform()->position(), engine::Vector3(3, 0, 4));
    auto* action = doctor->GetComponent<SimTestAction>();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->uid, 42);
    EXPECT_EQ(action->id, kDoctor);
    EXPECT_EQ(actors->GetPawn(42), doctor);

    // The refusal hangs on the id alone: this call uses the position form, not the parent form,
    // and still gets null because 42 has a living actor.
    EXPECT_EQ(actors->CreateStaff(42, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(LogContains("无法创建第二个相同唯一ID的pawn！"));
    EXPECT_EQ(actors->GetPawn(42), doctor) << "the first actor stays the one on record";
    EXPECT_EQ(post->transform()->childCount(), 1);
}

// An id blocks a second actor only while the first one lives. Both actors die with their shared
// parent and not through DestoryPawn, so the factory still has their entries. Id 42 is asked for
// in the same frame and 43 one frame later, which covers both states such an entry goes through.
TEST_F(ActorManagerTest, StaffActorLostWithItsParentCanBeMadeAgain) {
    AddStaff(42, kDoctor, -1);
    AddStaff(43, kDoctor, -1);
    auto* post = engine::GameObject::Create("Post");
    ASSERT_NE(actors->CreateStaff(42, post->transform()), nullptr);
    ASSERT_NE(actors->CreateStaff(43, post->transform()), nullptr);
    engine::Destroy(post);  // a department's old model goes, and the actors with it

    // Still this frame: the old actor is on its way out.
    engine::GameObject* again = actors->CreateStaff(42, engine::Vector3(1, 0, 1), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(again, nullptr);
    // The old 42 finishes dying in this frame. Its end must not take away the new entry filed
    // under the same id.
    RunFrames(1);
    EXPECT_EQ(actors->GetPawn(42), again);
    // A frame later: the old actor is gone.
    EXPECT_NE(actors->CreateStaff(43, engine::Vector3(1, 0, 1), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_FALSE(LogContains("无法创建第二个相同唯一ID的pawn！"));
}

// Two misses at different depths: 99 has no staff record, while 7 has a record and a row. Neither
// may leave an entry in pawns, not even a null one.
TEST_F(ActorManagerTest, StaffWithoutRecordOrModelGetsNoActor) {
    AddStaff(7, 1009, -1);  // its row's model does not load
    EXPECT_EQ(actors->CreateStaff(99, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(actors->CreateStaff(7, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(actors->pawns.empty());
    // The cache is keyed by model path. BuildManager's resObjs behaves differently and keeps a
    // null for a model that failed.
    EXPECT_FALSE(actors->resObjects.contains("Model/Staff/none")) << "only templates that loaded are kept";
}

// ---------------------------------------------------------------- behaviours by name

struct WrongBehaviourCase {
    // Selects the factory call in the loop and labels the failure trace. Text other than "staff"
    // or "client" ends up at CreateCollect.
    const char* what;
    // The number in the text is the table row, not the unique id: staff member 5 is reported as
    // 1010.
    const char* message;
};

// A class that exists but is no ActionObject is logged as a failure, yet the object is still
// returned and filed under an id. Callers therefore cannot take a non-null result as proof of a
// working behaviour.
TEST_F(ActorManagerTest, RowNamingNoActionObjectStillYieldsTheObject) {
    AddStaff(5, 1010, -1);
    const WrongBehaviourCase cases[] = {
        {"staff", "--1010职员添加脚本失败！"},
        {"client", "--6顾客添加脚本失败！"},
        {"collect", "--2采集物添加脚本失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = nullptr;
        const engine::Quaternion none(1, 0, 0, 0);
        // The label is a char pointer, so it is wrapped in std::string to compare the text and not
        // the addresses.
        if (std::string(c.what) == "staff") go = actors->CreateStaff(5, engine::Vector3(0.f), none);
        else if (std::string(c.what) == "client") go = actors->CreateClient(6, engine::Vector3(0.f), none);
        else go = actors->CreateCollect(2, engine::Vector3(0.f), none);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<sim_tests::SimTestPlain>(), nullptr) << "the named class is attached anyway";
        EXPECT_TRUE(LogContains(c.message));
    }
    // The staff member and the client share one table, hence two entries. The collectable is
    // counted apart.
    EXPECT_EQ(actors->pawns.size(), 2u);
    EXPECT_EQ(actors->collects.size(), 1u);
}

TEST_F(ActorManagerTest, EmptyActionAttachesNothingAndLogsNothing) {
    AddStaff(5, 1011, -1);
    engine::GameObject* go = actors->CreateStaff(5, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(go, nullptr);
    // Asks for the base class, so that an attached script of another kind would be noticed too,
    // not just the test's own.
    EXPECT_EQ(go->GetComponent<engine::Behaviour>(), nullptr);
    EXPECT_FALSE(LogContains("职员添加脚本失败"));
}

// ---------------------------------------------------------------- clients and ids

TEST_F(ActorManagerTest, ClientsGetIdsNoStaffMemberHolds) {
    // Staff take 0 to 49 first. These lie inside the range clients draw from, so an id handed out
    // without a look at pawns could hit one of them.
    for (int uid = 0; uid < 50; ++uid) {
        AddStaff(uid, kDoctor, -1);
        ASSERT_NE(actors->CreateStaff(uid, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr);
    }
    std::set<int> ids;
    for (int i = 0; i < 200; ++i) {
        // Runs through clients 1 to 5, forty times each, so the same row has to yield a fresh id
        // every time.
        engine::GameObject* go = actors->CreateClient(1 + i % 5, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0));
        ASSERT_NE(go, nullptr);
        const int uid = UidOf(go);
        EXPECT_GE(uid, 0);
        EXPECT_LT(uid, game::Util::MaxKeys);
        EXPECT_EQ(actors->GetPawn(uid), go);
        ids.insert(uid);
    }
    // The set swallows duplicates, so 200 entries mean 200 different ids. Together with the 50
    // staff, 250 pawns show that no client replaced a staff entry.
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_EQ(actors->pawns.size(), 250u);
}

// Null entries stand for patients that are gone. With the whole range filled this way, a search
// that took mere presence in the table for "in use" would find no free id.
TEST_F(ActorManagerTest, PatientsThatWalkedHomeFreeTheirIds) {
    // A full hospital history: every id of the range once taken by a patient
    // that has since destroyed itself without telling the factory.
    for (int uid = 0; uid < game::Util::MaxKeys; ++uid) actors->pawns[uid] = nullptr;
    AddStaff(70000, kDoctor, -1);
    ASSERT_NE(actors->CreateStaff(70000, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr)
        << "a dead entry does not block a staff member's own id";

    engine::GameObject* go = actors->CreateClient(1, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(go, nullptr);
    const int uid = UidOf(go);
    EXPECT_GE(uid, 0);
    EXPECT_LT(uid, game::Util::MaxKeys) << "the id comes from the range, not from beyond it";
    EXPECT_NE(uid, 70000);
    // The two left are staff member 70000 and the new client. Making a client has to sweep out the
    // null entries, or the table would still hold about MaxKeys of them.
    EXPECT_EQ(actors->pawns.size(), 2u) << "the dead entries are gone";
}

// A failed creation returns null and uses up no id.
TEST_F(ActorManagerTest, ClientModelThatDoesNotLoadMakesNothing) {
    EXPECT_EQ(actors->CreateClient(7, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(actors->CreateClient(404, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(actors->pawns.empty());
}

TEST_F(ActorManagerTest, DestoryPawnRemovesTheActor) {
    engine::GameObject* go = actors->CreateClient(1, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0));
    // The raw pointer must not be used once the object is destroyed, whereas the Ref then reads as
    // null.
    engine::Ref<engine::GameObject> ref(go);
    const int uid = UidOf(go);
    actors->DestoryPawn(uid);
    actors->DestoryPawn(uid);  // gone already: nothing happens
    actors->DestoryPawn(123456);
    // The entry is gone within the same frame, before the object itself is. Repeated calls and ids
    // without an entry are accepted silently.
    EXPECT_FALSE(actors->pawns.contains(uid));
    RunFrames(1);
    EXPECT_FALSE(ref.get());
}

// ---------------------------------------------------------------- patients

TEST_F(ActorManagerTest, PatientCarriesItsDiseaseFromStepZero) {
    engine::GameObject* go =
        actors->CreateClientByDiseaseID(1001, engine::Vector3(2, 0, 3), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->position(), engine::Vector3(2, 0, 3));
    auto* disease = go->GetComponent<game::DiseaseComp>();
    ASSERT_NE(disease, nullptr);
    EXPECT_EQ(disease->GetDiseaseID(), 1001);
    EXPECT_EQ(disease->GetCurrPathIndex(), 0);
    // The client is picked from those the disease lists, so the test accepts any of the three and
    // prints the one it got.
    const int client = ClientOf(go);
    EXPECT_TRUE(client == 1 || client == 2 || client == 3) << client;
    // Only patients that really carry a disease are counted: the count stays 0 when the disease
    // script cannot be attached.
    EXPECT_EQ(patientCount, 1);
}

// While the profile names a disease, the position form makes the same client whichever disease is
// asked for. The loop therefore includes 1001 and 1099 next to the forced 1004. Which disease the
// patient then carries is not checked here.
TEST_F(ActorManagerTest, ForcedDiseaseMakesEveryPatientClientFive) {
    Profile()->SpawnDiseaseID = 1004;
    for (int disease : {1001, 1004, 1099}) {
        SCOPED_TRACE(disease);
        engine::GameObject* go =
            actors->CreateClientByDiseaseID(disease, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(ClientOf(go), ActorManager::kForcedDiseaseClient);
    }
    // The parent form always takes a client of the disease.
    auto* spot = engine::GameObject::Create("Spot");
    engine::GameObject* go = actors->CreateClientByDiseaseID(1004, spot->transform());
    ASSERT_NE(go, nullptr);
    // The profile still says 1004 and so does the request, so only the form of the call accounts
    // for client 1.
    EXPECT_EQ(ClientOf(go), 1);
    EXPECT_EQ(go->transform()->parent(), spot->transform());
}

// Two kinds of failure are kept apart. Without a disease row or a client to pick, nothing is made;
// when only the disease script is missing, the patient is made and walks around without one.
TEST_F(ActorManagerTest, PatientWithoutUsableDisease) {
    const engine::Quaternion none(1, 0, 0, 0);
    EXPECT_EQ(actors->CreateClientByDiseaseID(4040, engine::Vector3(0.f), none), nullptr) << "no such disease";
    EXPECT_EQ(actors->CreateClientByDiseaseID(1098, engine::Vector3(0.f), none), nullptr) << "no client to pick";
    EXPECT_TRUE(actors->pawns.empty());

    engine::GameObject* go = actors->CreateClientByDiseaseID(1099, engine::Vector3(0.f), none);
    ASSERT_NE(go, nullptr) << "a disease class that is no DiseaseObject leaves a patient without disease";
    // The number in the message is the client, not disease 1099.
    EXPECT_TRUE(LogContains("--2顾客添加疾病脚本失败！"));
    EXPECT_EQ(patientCount, 0);

    go = actors->CreateClientByDiseaseID(1097, engine::Vector3(0.f), none);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<game::DiseaseComp>(), nullptr);
}

// ---------------------------------------------------------------- collectables

TEST_F(ActorManagerTest, CollectablesHaveTheirOwnIds) {
    engine::GameObject* kit = actors->CreateCollect(1, engine::Vector3(1, 0, 1), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(kit, nullptr);
    const int uid = UidOf(kit);
    EXPECT_EQ(kit->GetComponent<SimTestAction>()->id, 1);
    EXPECT_EQ(actors->collects.at(uid).get(), kit);
    // A collectable's id means nothing to GetPawn or DestoryPawn. It has to be looked up in
    // collects and removed with DestoryCollect.
    EXPECT_TRUE(actors->pawns.empty());
    EXPECT_EQ(actors->CreateCollect(9, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0)), nullptr);

    actors->DestoryCollect(uid);
    // Empty after a single removal, which also shows that the failed request for 9 left no entry
    // behind.
    EXPECT_TRUE(actors->collects.empty());
}

// ---------------------------------------------------------------- coins

TEST_F(ActorManagerTest, TenSmallPilesThenOneBigPileTakesTheRest) {
    const engine::Quaternion none(1, 0, 0, 0);
    // The loop follows the constant, but the size checks below are written as 10, so a new limit
    // has to be changed there as well.
    for (int i = 0; i < ActorManager::kMaxSmallPiles; ++i) {
        engine::GameObject* pile = actors->CreateMoney(2, 10 + i, engine::Vector3(0.f), none);
        ASSERT_NE(pile, nullptr);
        EXPECT_EQ(pile->name(), "Coin3D");
        // All piles of a room share this uid, unlike pawns, where a uid belongs to one actor.
        EXPECT_EQ(pile->GetComponent<game::ActionObject>()->GetUID(), 2) << "the pile knows its room";
    }
    EXPECT_EQ(actors->coins.at(2).size(), 10u);
    EXPECT_FALSE(actors->bigCoins.contains(2));

    // The request after the limit makes the big pile. Its own 50 is set at creation, so no top-up
    // is reported yet.
    engine::GameObject* big = actors->CreateMoney(2, 50, engine::Vector3(0.f), none);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->name(), "CoinCrit");
    EXPECT_EQ(actors->bigCoins.at(2).get(), big);
    EXPECT_TRUE(topUps.empty());

    // Null means here that the money went onto the big pile, not that the call failed. The parent
    // form follows the same rule.
    EXPECT_EQ(actors->CreateMoney(2, 7, engine::Vector3(0.f), none), nullptr);
    auto* holder = engine::GameObject::Create("Holder");
    EXPECT_EQ(actors->CreateMoney(2, 8, holder->transform()), nullptr);
    ASSERT_EQ(topUps.size(), 2u);
    EXPECT_EQ(topUps[0], std::make_pair(big, 7));
    EXPECT_EQ(topUps[1], std::make_pair(big, 8));
    EXPECT_EQ(actors->coins.at(2).size(), 10u);
    // 50 from creation plus top-ups of 7 and 8 gives 65. The small piles' 10 to 19 are not moved
    // over.
    if (auto* coin = big->GetComponent<SimTestCoin>()) {
        EXPECT_EQ(coin->moneyNum, 65);
    }

    // Another room starts with small piles of its own.
    engine::GameObject* other = actors->CreateMoney(3, 5, holder->transform());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->transform()->parent(), holder->transform());
    EXPECT_EQ(actors->coins.at(3).size(), 1u);
}

TEST_F(ActorManagerTest, DestoryMoneyClearsTheRoomOnly) {
    const engine::Quaternion none(1, 0, 0, 0);
    std::vector<engine::Ref<engine::GameObject>> piles;
    // Eleven requests give ten small piles and one big one, so room 2 has an entry in both tables
    // to clear.
    for (int i = 0; i < 11; ++i) piles.emplace_back(actors->CreateMoney(2, 1, engine::Vector3(0.f), none));
    engine::Ref<engine::GameObject> other(actors->CreateMoney(3, 1, engine::Vector3(0.f), none));

    actors->DestoryMoney(2);
    EXPECT_FALSE(actors->coins.contains(2));
    EXPECT_FALSE(actors->bigCoins.contains(2));
    RunFrames(1);
    for (auto& p : piles) EXPECT_FALSE(p.get());
    EXPECT_TRUE(other.get());

    // The room starts over with small piles.
    engine::GameObject* again = actors->CreateMoney(2, 1, engine::Vector3(0.f), none);
    // A big-pile entry left behind would make this call return null, and a small-pile list left
    // behind would make it a big pile.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "Coin3D");
}

}  // namespace
