// The department sheet played through taps: opened by tapping the department
// in the hospital, choosing equipment, buying a missing piece and raising it,
// the top level, the mask and the balance check when coins run short, the
// training room's button, a purchase that raises the hospital level, the
// language switch, the scrolling row, and what the sheet leaves in the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Material.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UIPanel.h"
#include "game/buildings/BuildInfoViewScript.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildManager.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::BuildInfoViewScript;
using game::PlayerDataManager;

constexpr int kReception = 1;  // built on a new game with its computer (type 101) at level 1
constexpr int kTraining = 10;
constexpr int kWard = 20;  // the most kinds of equipment: six
// The strings are node paths starting at the view's own name. kDetail ends in a slash, so a child
// name is appended as it is; kBuy and Item() do not, so their children are written with a leading
// slash, as in kBuy + "/Mask".
const std::string kView = "BuildInfoView";
const std::string kBuy = "BuildInfoView/Detail/BtnUpgrade";
const std::string kDetail = "BuildInfoView/Detail/";

// Cards are named by equipment type, not by the id that carries the level: Item(102) ends in
// "Equip102" whether the department owns 102001, 102002 or nothing of that type.
std::string Item(int type) { return "BuildInfoView/ListArea/EquipList/Grid/Equip" + std::to_string(type); }
// The table's id joins type and level, so type 102 at level 2 is 102002. The lookup result is
// dereferenced at once: call this after a boot has loaded the tables, and with a type and level
// that they hold.
const game::DataLayoutEquipment& Row(int type, int level) {
    return *game::GameDataManager::equipment.find(game::Util::GetIDByTypeLevel(type, level));
}

// Expected prices, reputation and texts are mostly read from the game's tables, so a balance
// change in the data does not break these tests. Results are checked in three places: the labels
// on the sheet, the written save and the models in the room.
class BuildInfoView : public testing_support::PlayWorld {
protected:
    // Listening starts before a test boots the game, so lines logged during the boot are collected
    // too. The callback captures this fixture, which is why TearDown must remove it before the
    // object goes away.
    void SetUp() override {
        listener_ = engine::Debug::AddListener(
            [this](engine::LogLevel, std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override { engine::Debug::RemoveListener(listener_); }

    // A new game holding `coins`; `more` changes the save further before it boots.
    bool BootWith(int coins, const std::function<void()>& more = {}, int width = 1280, int height = 720) {
        // The callback changes the save being prepared, before the game boots on it. It captures
        // coins and more by value, while the tests' own callbacks may hold references to their
        // locals.
        return Boot(width, height, [coins, more] {
            // The further changes run first and the coins are written last, so the amount asked
            // for holds whatever `more` did to the balance.
            if (more) more();
            PlayerDataManager::instance->coin = coins;
        });
    }
    // Builds departments (with every kind of their equipment at level 1) into the save being prepared.
    static void BuildAlso(const std::vector<int>& builds) {
        // WriteFullHospitalSave prepares a whole hospital, so the coins and level from before are
        // noted here and put back afterwards. Without that, a test that counts on the new game's
        // level could start from another one.
        const int coins = PlayerDataManager::instance->coin;
        const int level = PlayerDataManager::instance->hospitalLevel;
        sim_harness::Sim::WriteFullHospitalSave(builds, {1001});
        PlayerDataManager::instance->coin = coins;
        PlayerDataManager::instance->hospitalLevel = level;
    }
    // Replaces the whole equipment list, it does not add to it: pass every piece the department
    // should own, as ids with their level. The entry is copied, changed and stored again, and the
    // department must already have one, because the lookup is dereferenced.
    static void SetEquips(int bid, std::vector<int> equips) {
        game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(bid);
        bi.equips = std::move(equips);
        PlayerDataManager::AddBuildInfoToDict(bi);
    }
    // Asks the view manager directly, with the department id as the sheet's one argument, so tests
    // that are not about tapping the room need no camera move. It may be called while another
    // department's sheet is open, as the training room test does.
    bool Open(int bid) {
        game::UIManager::AddView(kView, {bid});
        RunFrames(2);
        return ViewOpen(kView);
    }
    // Looks the script up anew on each call and gives null when the sheet is closed. Don't hold
    // the pointer over a step that can close the sheet, such as a purchase that raises the level.
    BuildInfoViewScript* Sheet() {
        engine::GameObject* view = View(kView);
        return view ? view->GetComponent<BuildInfoViewScript>() : nullptr;
    }
    // Reads what was saved, not the live data, so a purchase that was not written to the save
    // fails the test.
    static std::vector<int> SavedEquips(int bid) {
        const nlohmann::json save = Saved();
        const auto& keys = save["buildInfoDictKeys"];
        // The save keeps the dictionary as two lists side by side: the value for keys[i] is at the
        // same index i. A department without an entry gives an empty list, the same as one that
        // owns nothing.
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == bid) return save["buildInfoDictValues"][i]["equips"].get<std::vector<int>>();
        return {};
    }
    static bool Shown(const std::string& path) { return Find(path) != nullptr; }
    // Compares whole lines, and against everything logged since SetUp, so a match says that the
    // line came at some time in this test, not that the last step caused it.
    bool Logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }
    // Whether the view manager was asked for `view`: it is open, or its template is not there yet.
    bool AskedFor(const std::string& view) const { return ViewOpen(view) || Logged("Add " + view + " Faild !"); }

    // Whether every part of the department's owned model `equipID` is drawn with `material`.
    static bool ModelDrawnWith(int bid, int equipID, const std::shared_ptr<engine::Material>& material) {
        // Models are kept per department and then by the id with its level, so after an upgrade
        // from 102001 to 102002 ask for the new id.
        auto& equips = game::BuildManager::instance->equips[bid];
        const engine::Ref<engine::GameObject>* model = equips.find(equipID);
        if (!model || !model->get()) return false;
        std::vector<engine::MeshRenderer*> parts;
        model->get()->GetComponentsInChildren(parts, true);
        // With no parts the loop below would find nothing to object to and report true, so an
        // empty model counts as not drawn with the material.
        if (parts.empty()) return false;
        // One part with another material is enough for false. Materials are compared by pointer,
        // so `material` has to be the very instance the sheet applies, not an equal copy.
        for (engine::MeshRenderer* r : parts)
            if (r->sharedMaterial() != material) return false;
        return true;
    }

    // Taps the department where the hospital shows it, as a finger would.
    bool TapDepartment(int bid) {
        // Goes the player's way: find the department's collider, bring it into view, work out
        // where it lies on the screen and tap there. True says that the tap was sent; whether the
        // sheet opened is for the caller to check.
        engine::GameObject* build = game::BuildManager::instance->GetBuild(bid);
        if (!build) return false;
        std::vector<engine::Collider*> colliders;
        build->GetComponentsInChildren(colliders);
        engine::Collider* body = nullptr;
        // Picks the collider on the Build layer among all those below the department; if there are
        // several, the last one is used.
        for (engine::Collider* c : colliders)
            if (c->gameObject()->layer() == engine::LayerMask::Build) body = c;
        if (!body) return false;
        // The collider's centre is given in its own space and has to be turned into a world
        // position before the camera can look at it or project it.
        const engine::Vector3 at = body->transform()->TransformPoint(body->center());
        // The camera moves first and gets two frames. The screen point is computed after that,
        // since a point projected from the old camera position would put the tap somewhere else.
        game::PlayerInputManager::LookAtPoint(at, 0.f);
        RunFrames(2);
        const engine::Vector3 p = game::UIManager::GetCamera()->WorldToScreenPoint(at);
        engine::InputInjector::Tap(engine::Vector2(p.x, p.y));
        RunFrames(3);
        return true;
    }

    std::vector<std::string> log_;

private:
    // The handle from AddListener, needed to remove that same listener in TearDown.
    int listener_ = 0;
};

TEST_F(BuildInfoView, TappingTheDepartmentOpensItsSheetOnTheFirstEquipment) {
    ASSERT_TRUE(BootWith(1000));
    ASSERT_TRUE(TapDepartment(kReception));
    ASSERT_TRUE(ViewOpen(kView));
    EXPECT_EQ(Sheet()->buildID, kReception);
    EXPECT_EQ(LabelText("BuildInfoView/BuildName"), "挂号台");
    EXPECT_EQ(LabelText("BuildInfoView/ProgressBar/Percent"),
              BuildInfoViewScript::ProgressText(game::BuildManager::CalFinishProgress(kReception)));
    EXPECT_FALSE(Shown("BuildInfoView/BtnTrain"));

    engine::GameObject* grid = Find("BuildInfoView/ListArea/EquipList/Grid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->transform()->childCount(), 4);
    const char* order[] = {"Equip101", "Equip102", "Equip103", "Equip104"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid->transform()->GetChild(i)->gameObject()->name(), order[i]);

    // owned at level 1 of 5: level and can-upgrade marker; not owned: the can-add marker
    EXPECT_TRUE(Shown(Item(101) + "/Select"));
    EXPECT_EQ(LabelText(Item(101) + "/Level"), "1级");
    EXPECT_TRUE(Shown(Item(101) + "/Up"));
    EXPECT_FALSE(Shown(Item(101) + "/Plus"));
    EXPECT_FALSE(Shown(Item(102) + "/Select"));
    EXPECT_TRUE(Shown(Item(102) + "/Plus"));
    EXPECT_FALSE(Shown(Item(102) + "/Level"));
    EXPECT_FALSE(Shown(Item(102) + "/Up"));

    EXPECT_EQ(LabelText(kDetail + "EquipName"), "挂号电脑");
    EXPECT_EQ(LabelText(kDetail + "EquipLevel"), "1级");
    // The reception owns the computer at level 1, so the gain and the price shown are those of the
    // level 2 row, the one the button would buy.
    EXPECT_EQ(LabelText(kDetail + "GainLabel"), "升级获得声望：" + std::to_string(Row(101, 2).reputation));
    EXPECT_EQ(LabelText(kBuy + "/Caption"), "升级");
    EXPECT_EQ(LabelText(kBuy + "/Price/Cost"), std::to_string(Row(101, 2).needCoin));
    EXPECT_FALSE(Shown(kBuy + "/Mask"));
    EXPECT_FALSE(Shown(kDetail + "MaxBadge"));
    EXPECT_TRUE(ModelDrawnWith(kReception, 101001, game::Util::LoadRes<engine::Material>("Mat/DuoDing")));

    ASSERT_TRUE(Tap("BuildInfoView/BtnClose"));
    EXPECT_FALSE(ViewOpen(kView));
}

TEST_F(BuildInfoView, TappingAWardOrTheTrainingRoomOpensTheirSheets) {
    ASSERT_TRUE(BootWith(1000, [] { BuildAlso({kWard, kTraining}); }));
    for (int bid : {kWard, kTraining}) {
        ASSERT_TRUE(TapDepartment(bid)) << bid;
        ASSERT_TRUE(ViewOpen(kView)) << bid;
        EXPECT_EQ(Sheet()->buildID, bid);
        ASSERT_TRUE(Tap("BuildInfoView/BtnClose"));
        // The loop taps the room again next, so the closed sheet gets a frame to go away and not
        // stand between the tap and the next department.
        RunFrames(1);
    }
}

TEST_F(BuildInfoView, BuyingAMissingPieceAddsLevelOneThenUpgradesReplaceIt) {
    ASSERT_TRUE(BootWith(1000));
    ASSERT_TRUE(Open(kReception));
    auto highlight = game::Util::LoadRes<engine::Material>("Mat/DuoDing");
    ASSERT_TRUE(Tap(Item(102)));
    EXPECT_TRUE(Shown(Item(102) + "/Select"));
    EXPECT_FALSE(Shown(Item(101) + "/Select"));
    EXPECT_EQ(LabelText(kDetail + "EquipName"), "叫号屏");
    EXPECT_FALSE(Shown(kDetail + "EquipLevel"));
    EXPECT_EQ(LabelText(kDetail + "GainLabel"), "建造获得声望：" + std::to_string(Row(102, 1).reputation));
    EXPECT_EQ(LabelText(kBuy + "/Caption"), "建造");
    EXPECT_EQ(LabelText(kBuy + "/Price/Cost"), std::to_string(Row(102, 1).needCoin));
    EXPECT_NE(Sheet()->PerEquips.get(), nullptr) << "the missing piece is previewed in the room";
    EXPECT_FALSE(ModelDrawnWith(kReception, 101001, highlight)) << "the computer got its own look back";

    const float progressBefore = game::BuildManager::CalFinishProgress(kReception);
    // Coins and reputation are read right before the tap, so the checks below measure this one
    // purchase. They are read again before the second, because the first has changed both.
    int coins = PlayerDataManager::GetCoin(), rep = PlayerDataManager::Getrep();
    ASSERT_TRUE(Tap(kBuy));
    EXPECT_EQ(SavedEquips(kReception), (std::vector<int>{101001, 102001}));
    EXPECT_EQ(Saved()["coin"], coins - Row(102, 1).needCoin);
    EXPECT_EQ(Saved()["rep"], rep + Row(102, 1).reputation);
    EXPECT_EQ(Sheet()->PerEquips.get(), nullptr);
    EXPECT_TRUE(ModelDrawnWith(kReception, 102001, highlight)) << "the bought piece stands in the room, highlighted";
    EXPECT_GT(game::BuildManager::CalFinishProgress(kReception), progressBefore);
    EXPECT_EQ(LabelText("BuildInfoView/ProgressBar/Percent"),
              BuildInfoViewScript::ProgressText(game::BuildManager::CalFinishProgress(kReception)));
    EXPECT_EQ(LabelText(Item(102) + "/Level"), "1级");
    EXPECT_FALSE(Shown(Item(102) + "/Plus"));
    EXPECT_TRUE(Shown(Item(102) + "/Up"));
    EXPECT_TRUE(Shown(Item(102) + "/Select")) << "the bought kind stays selected";
    EXPECT_EQ(LabelText(kBuy + "/Caption"), "升级");
    EXPECT_EQ(LabelText(kBuy + "/Price/Cost"), std::to_string(Row(102, 2).needCoin));

    coins = PlayerDataManager::GetCoin();
    rep = PlayerDataManager::Getrep();
    ASSERT_TRUE(Tap(kBuy));
    // Level 2 takes the place of level 1: 102001 is gone and 102002 stands in its position, while
    // the computer's 101001 is untouched. An upgrade that appended would leave three entries.
    EXPECT_EQ(SavedEquips(kReception), (std::vector<int>{101001, 102002}));
    EXPECT_EQ(Saved()["coin"], coins - Row(102, 2).needCoin);
    EXPECT_EQ(Saved()["rep"], rep + Row(102, 2).reputation);
    EXPECT_EQ(LabelText(kDetail + "EquipLevel"), "2级");
    EXPECT_EQ(LabelText(kBuy + "/Price/Cost"), std::to_string(Row(102, 3).needCoin));
}

TEST_F(BuildInfoView, TheTopLevelShowsTheBadgeAndNoUpgrade) {
    int top = 0;
    // The top level is read inside the callback, where the tables can already be used, and handed
    // out by reference for the checks below. With 100000 coins, a missing button cannot be put
    // down to a short balance.
    ASSERT_TRUE(BootWith(100000, [&top] {
        top = Row(104, 1).maxLevel;
        SetEquips(kReception, {101001, game::Util::GetIDByTypeLevel(104, top)});
    }));
    ASSERT_TRUE(Open(kReception));
    ASSERT_TRUE(Tap(Item(104)));
    EXPECT_EQ(LabelText(kDetail + "EquipLevel"), std::to_string(top) + "级");
    EXPECT_TRUE(Shown(kDetail + "MaxBadge"));
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_FALSE(Shown(kDetail + "GainLabel"));
    EXPECT_FALSE(Shown(Item(104) + "/Up"));
    EXPECT_TRUE(Shown(Item(101) + "/Up"));
}

TEST_F(BuildInfoView, ADepartmentNotBuiltYetShowsItsEquipmentButSellsNone) {
    constexpr int kSurgery = 3;  // can be built on a new game, is not yet
    ASSERT_TRUE(BootWith(100000));
    ASSERT_TRUE(Open(kSurgery));
    for (int type : {301, 302}) {
        // Both types are tapped, so the notice has to hold for each selection and not just for the
        // one the sheet opens on. The coins are plentiful, which leaves the unbuilt department as
        // the reason that nothing is sold.
        ASSERT_TRUE(Tap(Item(type)));
        EXPECT_EQ(LabelText(kDetail + "EquipName"), game::Util::GetLocalString(Row(type, 1).name));
        EXPECT_FALSE(Shown(kBuy));
        EXPECT_FALSE(Shown(kDetail + "MaxBadge"));
        EXPECT_EQ(LabelText(kDetail + "NotBuilt"), "科室建成后才能添置设备");
        EXPECT_EQ(Sheet()->PerEquips.get(), nullptr);
    }
    EXPECT_EQ(LabelText("BuildInfoView/ProgressBar/Percent"), "0%");
}

TEST_F(BuildInfoView, TheMaskCoversTheButtonExactlyWhileCoinsAreShort) {
    ASSERT_TRUE(Boot());  // the tables
    const int cost = Row(101, 2).needCoin;
    struct Case {
        int coins;
        bool masked;
    };
    // The two cases sit on either side of the limit: one coin short is masked, the exact price is
    // not. Each case boots a fresh game, so nothing carries over from the first.
    for (const Case c : {Case{cost - 1, true}, Case{cost, false}}) {
        ASSERT_TRUE(BootWith(c.coins));
        ASSERT_TRUE(Open(kReception));
        EXPECT_EQ(LabelText(kBuy + "/Price/Cost"), std::to_string(cost));
        EXPECT_EQ(Shown(kBuy + "/Mask"), c.masked) << c.coins << " coins";
        if (!c.masked) continue;
        ASSERT_TRUE(Tap(kBuy + "/Mask"));
        EXPECT_EQ(SavedEquips(kReception), (std::vector<int>{101001})) << "the mask takes the tap";
        EXPECT_EQ(Saved()["coin"], c.coins);

        // coins that come in while the sheet is open lift the mask, and spending them brings it back
        PlayerDataManager::AddCoin(1);
        // The balance is now cost - 1 + 1 = cost, just enough, so the mask goes. Taking the coin
        // back returns it to cost - 1 and the mask with it.
        RunFrames(1);
        EXPECT_FALSE(Shown(kBuy + "/Mask"));
        PlayerDataManager::AddCoin(-1);
        RunFrames(1);
        EXPECT_TRUE(Shown(kBuy + "/Mask"));
    }
}

TEST_F(BuildInfoView, ThePurchaseChecksTheBalanceItself) {
    ASSERT_TRUE(BootWith(1000));
    ASSERT_TRUE(Open(kReception));
    ASSERT_FALSE(Shown(kBuy + "/Mask"));
    // coins gone without the sheet hearing of it (the mask still shows the old balance)
    PlayerDataManager::instance->coin = Row(101, 2).needCoin - 1;
    // The button is not masked, so the tap reaches the purchase itself, which must refuse at one
    // coin under the price. The refusal also brings the mask up to date, as the last check shows.
    ASSERT_TRUE(Tap(kBuy));
    EXPECT_EQ(TipText(), "金币不足！");
    EXPECT_EQ(SavedEquips(kReception), (std::vector<int>{101001}));
    EXPECT_EQ(PlayerDataManager::GetCoin(), Row(101, 2).needCoin - 1) << "never below what the player had";
    EXPECT_TRUE(Shown(kBuy + "/Mask"));
}

TEST_F(BuildInfoView, OnlyTheTrainingRoomOffersTrainingWhichReplacesTheSheet) {
    ASSERT_TRUE(BootWith(1000, [] { BuildAlso({kTraining}); }));
    ASSERT_TRUE(Open(kReception));
    EXPECT_FALSE(Shown("BuildInfoView/BtnTrain"));
    // The reception's sheet is still open here, so this also checks that the training button
    // appears when the same view is given another department.
    ASSERT_TRUE(Open(kTraining));
    EXPECT_EQ(LabelText("BuildInfoView/BtnTrain/Caption"), "培训");
    ASSERT_TRUE(Tap("BuildInfoView/BtnTrain"));
    EXPECT_TRUE(AskedFor("TrainStaffView"));
    EXPECT_FALSE(ViewOpen(kView));
}

TEST_F(BuildInfoView, APurchaseThatRaisesTheHospitalLevelCompletesAndAsksForTheLevelUpView) {
    int needExp = 0;
    ASSERT_TRUE(BootWith(1000, [&needExp] {
        needExp = game::GameDataManager::hospital.find(2)->needExp;
        // One point below what level 2 needs, so the reputation of a single upgrade is enough to
        // cross the limit. The level is still 1 after the boot, which the next check makes sure
        // of.
        PlayerDataManager::instance->rep = needExp - 1;
    }));
    ASSERT_EQ(PlayerDataManager::GetHospitalLevel(), 1);
    ASSERT_TRUE(Open(kReception));
    ASSERT_TRUE(Tap(kBuy));
    EXPECT_EQ(PlayerDataManager::GetHospitalLevel(), 2);
    EXPECT_TRUE(AskedFor("HospitalUpView"));
    EXPECT_FALSE(ViewOpen(kView)) << "the level-up closes the sheet";
    // The level-up closes the sheet in the course of the purchase, so equipment, coins and
    // reputation are each checked in the save: none may be lost on the way. Reputation goes on
    // counting from needExp - 1 and is not reset by the new level.
    EXPECT_EQ(SavedEquips(kReception), (std::vector<int>{101002}));
    EXPECT_EQ(Saved()["coin"], 1000 - Row(101, 2).needCoin);
    EXPECT_EQ(Saved()["rep"], needExp - 1 + Row(101, 2).reputation);
    EXPECT_FALSE(ModelDrawnWith(kReception, 101002, game::Util::LoadRes<engine::Material>("Mat/DuoDing")))
        << "the closed sheet leaves no highlight behind";
}

TEST_F(BuildInfoView, ALanguageSwitchRedrawsTheComposedTexts) {
    ASSERT_TRUE(BootWith(1000));
    ASSERT_TRUE(Open(kReception));
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    PlayerDataManager::SetSetting(setting);
    // The setting is stored before the event is raised, so whoever redraws on the event finds the
    // new language already in place.
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    RunFrames(1);
    EXPECT_EQ(LabelText("BuildInfoView/BuildName"), "Reception Desk");
    EXPECT_EQ(LabelText("BuildInfoView/ProgressCaption"), "Completion");
    EXPECT_EQ(LabelText(Item(101) + "/Level"), "Lv. 1");
    EXPECT_EQ(LabelText(kDetail + "EquipName"), "Front-Desk Computer");
    EXPECT_EQ(LabelText(kDetail + "EquipLevel"), "Lv. 1");
    EXPECT_EQ(LabelText(kDetail + "GainLabel"), "Upgrade reputation: " + std::to_string(Row(101, 2).reputation));
    EXPECT_EQ(LabelText(kBuy + "/Caption"), "Upgrade");
}

// The detail column is as wide on every screen, so one size shows whether every
// department's and every equipment's texts fit (the common fit test opens a few sheets at every size).
TEST_F(BuildInfoView, EveryDepartmentAndEquipmentTextFitsInBothLanguages) {
    for (const auto lang : {game::LocalizationType::CH, game::LocalizationType::EN}) {
        ASSERT_TRUE(BootWith(
            100000,
            [lang] {
                BuildAlso({});
                auto setting = PlayerDataManager::GetSetting();
                setting.localizationType = lang;
                PlayerDataManager::SetSetting(setting);
            },
            1024, 768));
        for (const auto& [bid, row] : game::GameDataManager::build) {
            ASSERT_TRUE(Open(bid));
            for (const auto& [button, type] : Sheet()->allEquipButtons) {
                // Calls the button's handler directly instead of tapping, so cards that the row
                // clips away at this size are covered as well.
                Sheet()->OnEquipButtonClick(button.get());
                RunFrames(1);
                std::vector<engine::UILabel*> labels;
                View(kView)->GetComponentsInChildren(labels);
                for (engine::UILabel* l : labels) {
                    if (!l->wasDrawn() || l->text().empty()) continue;
                    // Fitting is not enough, since a label may shrink its font to fit: it must
                    // keep at least 70 percent of its set size. A label set to 20 may be drawn at
                    // 14 but not at 13.
                    EXPECT_TRUE(l->fits() && l->finalFontSize() >= 0.7f * (float)l->fontSize())
                        << l->gameObject()->name() << " of department " << bid << " with " << type << ": '"
                        << l->text() << "' at " << l->finalFontSize();
                }
            }
        }
    }
}

TEST_F(BuildInfoView, OnANarrowScreenTheRowScrollsByDragAndWheel) {
    ASSERT_TRUE(BootWith(1000, [] { BuildAlso({kWard}); }, 1024, 768));
    ASSERT_TRUE(Open(kWard));
    engine::GameObject* list = Find("BuildInfoView/ListArea/EquipList");
    ASSERT_NE(list, nullptr);
    const engine::Rect clip = list->GetComponent<engine::UIPanel>()->screenClipRect();
    // The row's local x: it falls below zero as the cards move left and rises again when they
    // scroll back.
    auto offset = [list] { return list->transform()->localPosition().x; };
    ASSERT_FALSE(RectOf(Item(906))) << "six cards do not fit at 4:3: the last is clipped away";

    // a drag that starts between the cards scrolls too
    const engine::Vector2 from(clip.x + clip.width * 0.5f, clip.y + 4.f);
    engine::InputInjector::Drag(from, from - engine::Vector2(600.f, 0.f), 10);
    // Long enough for the row to come to rest after the drag; measured earlier, the last card
    // could still be away from the edge it springs back to.
    RunSeconds(1.5);
    const float dragged = offset();
    EXPECT_LT(dragged, 0.f);
    const std::optional<engine::Rect> last = RectOf(Item(906));
    ASSERT_TRUE(last) << "the last card came into view";
    EXPECT_NEAR(last->x + last->width, clip.x + clip.width, 24.f) << "and the row sprang back to end at the edge";

    // The wheel acts on what lies under the pointer, so the pointer is put over the row first.
    engine::Input::QueueMouseMove(from);
    RunFrames(1);
    engine::InputInjector::Wheel(1.f);
    RunSeconds(1.0);
    EXPECT_GT(offset(), dragged) << "a wheel step scrolls back";
}

TEST_F(BuildInfoView, BadArgumentsCloseTheSheetWithALogLine) {
    ASSERT_TRUE(BootWith(1000));
    // Three ways to be wrong: no argument at all, a number that is no department, and text where a
    // number is expected.
    const std::vector<game::ViewArgs> bad = {{}, {999}, {std::string("1")}};
    for (const game::ViewArgs& args : bad) {
        game::UIManager::AddView(kView, args);
        RunFrames(1);
        EXPECT_FALSE(ViewOpen(kView));
        EXPECT_EQ(game::UIManager::GetViewCounts(), 0) << "the closed sheet does not keep blocking the hospital";
    }
    // Searches for a part of the line, so other words around the message do not matter, unlike
    // Logged(), which wants the whole line.
    EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [](const std::string& l) {
        return l.find("BuildInfoView needs a department id") != std::string::npos;
    }));
}

}  // namespace
