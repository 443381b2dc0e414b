// The research page as a player uses it: taps on departments, diseases and
// the research button, checked against the save, the labels and the tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIScrollView.h"
#include "game/boot/GameManager.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/PatientComp.h"
#include "tests/game/buildings/DiseaseLabelFit.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::BuildingState;
using game::GameDataManager;
using game::PlayerDataManager;
using game::Util;

constexpr int kReception = 1;
constexpr int kGP = 3;
constexpr int kPharmacy = 2;

const std::string kView = "DiseaseView/";
const std::string kBuilds = kView + "BuildList/Builds/Grid/";
const std::string kLearn = kView + "DiseaseList/Diseases/LearnGrid/";
const std::string kLock = kView + "DiseaseList/Diseases/LockGrid/";
const std::string kDetail = kView + "Detail/Content/";
const std::string kButton = kDetail + "BtnLearning";

std::string Name(const std::string& key) { return Util::GetLocalString(key); }

int Count(const std::vector<int>& list, int v) { return (int)std::count(list.begin(), list.end(), v); }

std::vector<int> SavedDiseases(const nlohmann::json& save) {
    return save.value("diseases", std::vector<int>{});
}

// Marks a department built in the running game's record (with the equipment
// it already lists), for the prepare step of Boot.
void SetBuilt(int buildID) {
    game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(buildID);
    bi.buildingState = BuildingState::Built;
    PlayerDataManager::AddBuildInfoToDict(bi);
}

class DiseaseView : public testing_support::PlayWorld {
protected:
    void Open() {
        ASSERT_NE(game::UIManager::AddView("DiseaseView"), nullptr);
        RunFrames(2);
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // The department items in list order.
    static std::vector<std::string> ListedBuilds() {
        std::vector<std::string> names;
        auto* grid = Find(kView + "BuildList/Builds/Grid")->GetComponent<engine::UIGrid>();
        for (engine::Transform* t : grid->GetChildList()) names.push_back(t->gameObject()->name());
        return names;
    }
    static engine::UIButton* Button(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<engine::UIButton>() : nullptr;
    }
};

TEST_F(DiseaseView, FirstResearchFromANewGameBringsPatients) {
    const int price = 100;  // the reception's first disease, 1001
    // coins exactly at the price: the research goes through and leaves none
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::instance->coin = 100; }));
    ASSERT_TRUE(PlayerDataManager::GetDiseases().empty());
    ASSERT_EQ(GameDataManager::diseases.find(1001)->unlockGold, price);
    // the way a player comes here: the management menu, then its disease tab
    ASSERT_TRUE(Tap("MenuView/btnManagement"));
    ASSERT_TRUE(Tap("ManagementView/TabBar/BtnDisease"));
    ASSERT_TRUE(ViewOpen("DiseaseView"));

    // the reception is selected, with its first disease
    EXPECT_EQ(LabelText(kView + "BuildHead/Name"), Name("2001|挂号台"));
    EXPECT_TRUE(Shown(kBuilds + "Build1/Select"));
    ASSERT_NE(Find(kLearn + "Disease1001"), nullptr);
    EXPECT_TRUE(Shown(kLearn + "Disease1001/Select"));
    EXPECT_FALSE(Shown(kLearn + "Disease1001/Learned"));
    EXPECT_EQ(LabelText(kDetail + "Name"), Name(GameDataManager::diseases.find(1001)->name));
    EXPECT_EQ(LabelText(kDetail + "Desc"), Name(GameDataManager::diseases.find(1001)->desc));
    EXPECT_EQ(LabelText(kButton + "/Price/Cost"), std::to_string(price));
    EXPECT_FALSE(Shown(kButton + "/Mask"));
    EXPECT_EQ(game::GameManager::patientCounts, 0);

    ASSERT_TRUE(Tap(kButton));
    nlohmann::json save = Saved();
    EXPECT_EQ(SavedDiseases(save), std::vector<int>{1001});
    EXPECT_EQ(save["coin"].get<int>(), 0);
    EXPECT_FALSE(Shown(kButton));
    EXPECT_TRUE(Shown(kDetail + "Tips"));
    EXPECT_EQ(LabelText(kDetail + "Tips/Text"), Name("1494|已研究"));
    EXPECT_TRUE(Shown(kLearn + "Disease1001/Learned"));
    EXPECT_TRUE(Shown(kLearn + "Disease1001/Select"));

    // the page follows a language switch
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    PlayerDataManager::SetSetting(setting);
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    EXPECT_EQ(LabelText(kDetail + "Tips/Text"), "Researched");
    EXPECT_EQ(LabelText(kView + "BuildHead/Name"), "Reception Desk");
    const int percent = (int)std::lround(game::BuildManager::CalFinishProgress(kReception) * 100.f);
    EXPECT_EQ(LabelText(kBuilds + "Build1/Progress"), "Completion " + std::to_string(percent) + "%");

    // back to the hospital: only researched diseases walk in
    ASSERT_TRUE(Tap("ManagementView/BtnBack"));
    EXPECT_FALSE(ViewOpen("DiseaseView"));
    ASSERT_TRUE(RunUntil([] { return game::GameManager::patientCounts > 0; }, 60.0));
    for (const auto& [uid, pawn] : game::ActorManager::instance->pawns) {
        game::DiseaseObject* disease = pawn.get() ? game::PatientComp::LiveDisease(pawn.get()) : nullptr;
        if (disease) {
            EXPECT_EQ(disease->GetDiseaseID(), 1001);
        }
    }
}

TEST_F(DiseaseView, TooFewCoinsChangeNothing) {
    // drawn short: the button is grey, takes no press, and its mask says why
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::instance->coin = 99; }));
    Open();
    engine::UIButton* button = Button(kButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->state(), engine::UIButton::State::Disabled);
    EXPECT_FALSE(button->gameObject()->GetComponent<engine::UIHitBox>()->enabled());
    EXPECT_TRUE(Shown(kButton + "/Mask"));
    ASSERT_TRUE(Tap(kButton));
    EXPECT_TRUE(SavedDiseases(Saved()).empty());
    EXPECT_EQ(PlayerDataManager::GetCoin(), 99);

    // drawn with enough, then the coins go elsewhere before the tap
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::instance->coin = 500; }));
    Open();
    EXPECT_FALSE(Shown(kButton + "/Mask"));
    PlayerDataManager::AddCoin(-450);
    ASSERT_TRUE(Tap(kButton));
    EXPECT_EQ(TipText(), Name("1541|金币不足！"));
    nlohmann::json save = Saved();
    EXPECT_TRUE(SavedDiseases(save).empty());
    EXPECT_EQ(save["coin"].get<int>(), 50);
    EXPECT_TRUE(Shown(kButton));
}

TEST_F(DiseaseView, BuiltDepartmentsComeFirstAndOnlyTheySelect) {
    // the GP surgery (id 3) built too; the pharmacy (2) stays locked
    ASSERT_TRUE(Boot(1280, 720, [] { SetBuilt(kGP); }));
    ASSERT_EQ(PlayerDataManager::GetBuildInfoDict().find(kPharmacy)->buildingState, BuildingState::Lock);
    Open();
    std::vector<std::string> expected = {"Build1", "Build3"};
    for (const auto& [id, row] : GameDataManager::build) {
        if (row.unlockDisease.empty() || id == kReception || id == kGP) continue;
        expected.push_back("Build" + std::to_string(id));
    }
    EXPECT_EQ(ListedBuilds(), expected);  // no staff lounge (9): it has nothing to research
    EXPECT_FALSE(Shown(kBuilds + "Build1/Lock"));
    EXPECT_TRUE(Shown(kBuilds + "Build2/Lock"));
    EXPECT_EQ(LabelText(kBuilds + "Build2/LockText"), Name(GameDataManager::build.find(kPharmacy)->unlockConditions));

    // the locked pharmacy takes no tap; the built surgery does
    ASSERT_TRUE(Tap(kBuilds + "Build2"));
    EXPECT_EQ(LabelText(kView + "BuildHead/Name"), Name("2001|挂号台"));
    EXPECT_FALSE(Shown(kBuilds + "Build2/Select"));
    ASSERT_TRUE(Tap(kBuilds + "Build3"));
    EXPECT_EQ(LabelText(kView + "BuildHead/Name"), Name("2007|全科诊室"));
    EXPECT_TRUE(Shown(kBuilds + "Build3/Select"));
    EXPECT_FALSE(Shown(kBuilds + "Build1/Select"));
    EXPECT_NE(Find(kLearn + "Disease1003"), nullptr);
    EXPECT_TRUE(Shown(kLearn + "Disease1003/Select"));

    // a locked disease can be looked at, not researched
    ASSERT_NE(Find(kLock + "Disease1005"), nullptr);
    EXPECT_TRUE(Shown(kView + "DiseaseList/Diseases/LockSign"));
    ASSERT_TRUE(Tap(kLock + "Disease1005"));
    EXPECT_TRUE(Shown(kLock + "Disease1005/Select"));
    EXPECT_FALSE(Shown(kLearn + "Disease1003/Select"));
    EXPECT_FALSE(Shown(kButton));
    EXPECT_EQ(LabelText(kDetail + "Tips/Text"), Name("1500|未解锁"));
    EXPECT_EQ(LabelText(kDetail + "Need"), "完成度达到30%后可研究");  // the surgery's third disease needs 0.3
}

TEST_F(DiseaseView, ThresholdsSplitTheLists) {
    ASSERT_TRUE(Boot());
    const float p = game::BuildManager::CalFinishProgress(kReception);
    struct Case {
        float threshold;
        bool researchable;
    };
    // equality counts as reached
    const Case cases[] = {{0.f, true}, {p, true}, {p + 0.01f, false}};
    for (const Case& c : cases) {
        game::UIManager::RemoveView("DiseaseView");
        RunFrames(1);
        GameDataManager::build.find(kReception)->unlockDiseaseLevel = {0.f, c.threshold};
        Open();
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + " at progress " + std::to_string(p));
        EXPECT_EQ(Find(kLearn + "Disease1002") != nullptr, c.researchable);
        EXPECT_EQ(Find(kLock + "Disease1002") != nullptr, !c.researchable);
        EXPECT_EQ(Shown(kView + "DiseaseList/Diseases/LockSign"), !c.researchable);
        const std::string item = (c.researchable ? kLearn : kLock) + "Disease1002";
        ASSERT_TRUE(Tap(item));
        EXPECT_EQ(Shown(kButton), c.researchable);
    }

    // nothing researchable yet: no empty heading, the locked list at the top
    game::UIManager::RemoveView("DiseaseView");
    RunFrames(1);
    GameDataManager::build.find(kReception)->unlockDiseaseLevel = {p + 0.01f, p + 0.01f};
    Open();
    EXPECT_FALSE(Shown(kView + "DiseaseList/Diseases/LearnTitle"));
    EXPECT_TRUE(Shown(kView + "DiseaseList/Diseases/LockSign"));
    const auto item = RectOf(kLock + "Disease1001");
    const auto head = RectOf(kView + "BuildHead/Icon");
    ASSERT_TRUE(item && head);
    EXPECT_LT(head->y - (item->y + item->height), 75.f) << "the locked list sits right under the department";
    EXPECT_TRUE(Shown(kLock + "Disease1001/Select"));
    EXPECT_FALSE(Shown(kButton));
}

TEST_F(DiseaseView, ASharedDiseaseIsResearchedOnceForBoth) {
    ASSERT_TRUE(Boot(1280, 720, [] {
        SetBuilt(kGP);
        PlayerDataManager::instance->coin = 1000;
    }));
    // the GP surgery lists the reception's first disease too
    GameDataManager::build.find(kGP)->unlockDisease.insert(GameDataManager::build.find(kGP)->unlockDisease.begin(), 1001);
    GameDataManager::build.find(kGP)->unlockDiseaseLevel.insert(GameDataManager::build.find(kGP)->unlockDiseaseLevel.begin(), 0.f);
    Open();
    ASSERT_TRUE(Tap(kButton));  // 1001, from the reception
    ASSERT_TRUE(Tap(kBuilds + "Build3"));
    EXPECT_TRUE(Shown(kLearn + "Disease1001/Learned"));
    EXPECT_TRUE(Shown(kLearn + "Disease1001/Select"));
    EXPECT_FALSE(Shown(kButton));
    EXPECT_EQ(LabelText(kDetail + "Tips/Text"), Name("1494|已研究"));
    const nlohmann::json save = Saved();
    EXPECT_EQ(Count(SavedDiseases(save), 1001), 1);
    EXPECT_EQ(save["coin"].get<int>(), 900);
}

TEST_F(DiseaseView, DepartmentListScrollsByDragAndByWheel) {
    ASSERT_TRUE(Boot(1280, 720));
    Open();
    // the scroll view moves the list's panel (its clip stays put on screen)
    auto firstY = [] { return Find(kView + "BuildList/Builds")->transform()->localPosition().y; };
    const float start = firstY();
    // a finger drags the list up, starting on a locked card (it takes no press, the list does)
    engine::InputInjector::Drag(engine::Vector2(200.f, 120.f), engine::Vector2(200.f, 420.f), 12);
    RunSeconds(1.5);
    const float dragged = firstY();
    EXPECT_GT(dragged, start + 200.f);
    EXPECT_EQ(LabelText(kView + "BuildHead/Name"), Name("2001|挂号台")) << "a drag selects nothing";

    // the wheel under the resting pointer moves it back towards its start
    engine::InputInjector::Wheel(1.f);
    RunFrames(3);
    EXPECT_LT(firstY(), dragged - 30.f);
}

TEST_F(DiseaseView, EveryDepartmentAndDiseaseTextFits) {
    for (const auto lang : {game::LocalizationType::CH, game::LocalizationType::EN}) {
        // every department built, nothing researched: every disease shows its price
        ASSERT_TRUE(Boot(1024, 768, [lang] {
            sim_harness::Sim::WriteFullHospitalSave({}, {0});
            auto setting = PlayerDataManager::GetSetting();
            setting.localizationType = lang;
            PlayerDataManager::SetSetting(setting);
        }));
        const std::string where = lang == game::LocalizationType::EN ? "en" : "ch";
        Open();
        for (const auto& [id, row] : GameDataManager::build) {
            if (row.unlockDisease.empty()) continue;
            const std::string item = kBuilds + "Build" + std::to_string(id);
            // scroll the item to the top of the list's window
            auto* scroll = Find(kView + "BuildList/Builds")->GetComponent<engine::UIScrollView>();
            scroll->ResetPosition();
            scroll->MoveRelative(engine::Vector2(0.f, -Find(item)->transform()->localPosition().y));
            if (id != kReception) {  // selected on opening, so it takes no tap
                ASSERT_TRUE(Tap(item)) << item;
            }
            ASSERT_EQ(LabelText(kView + "BuildHead/Name"), Name(row.name));
            for (int d : row.unlockDisease) {
                const std::string path = (Find(kLearn + "Disease" + std::to_string(d)) ? kLearn : kLock) + "Disease" +
                                         std::to_string(d);
                ASSERT_TRUE(Tap(path)) << path;
                for (const std::string& p :
                     testing_support::LabelsThatDoNotFit(View("DiseaseView"), where + " " + path))
                    ADD_FAILURE() << p;
            }
        }
    }
}

}  // namespace
