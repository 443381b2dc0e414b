// Every view of the menus, construction, equipment, research and level-up
// opened in both languages at the smallest, the usual and the widest
// supported screens: no label may spill out of (or shrink far inside) its
// box and no widget may lie off the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/EventManager.h"
#include "game/data/Util.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 720}, {2400, 1080}};

// A 5-star doctor off duty with one nurse attached, and a free nurse: the staff cards' fullest look.
constexpr int kFitDoctor = 500, kFitNurse = 600, kFreeNurse = 601;

struct ViewCase {
    std::string view;
    game::ViewArgs args;
    std::string thenTap;  // a tab or button tapped after opening ("" for none)
};

// The first stored staff member of table row `row` (-1 without one).
int StaffOfRow(int row) {
    for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict())
        if (si.id == row) return uid;
    return -1;
}

// Off-duty staff for the material and candidate lists, a member at the top
// of its star, and one in training.
void AddStaffForViews() {
    auto& dict = PlayerDataManager::GetStaffInfoDict();
    for (int row : {1005, 1006, 1001, 2003, 3010, 1024, 2001, 1002}) {
        const int uid = game::Util::SpawnUniqueneKeys(dict);
        PlayerDataManager::AddStaffInfoToDict(game::StaffInfo(uid, row, 10, false, -1, 20, 0, false, 0, 0, -1));
    }
    const int trainee = game::Util::SpawnUniqueneKeys(dict);
    PlayerDataManager::AddStaffInfoToDict(
        game::StaffInfo(trainee, 2015, 0, true, -1, 20, 0, false, game::Util::GetTimeStamp() + 3725, 0, -1));
    PlayerDataManager::AddStaffToTrainStaff(trainee);
}

std::vector<ViewCase> Cases() {
    return {{"ManagementView", {}, ""},
            {"ManagementView", {}, "ManagementView/TabBar/BtnDisease"},
            {"BuildView", {}, ""},
            {"BuildView", {}, "BuildView/BtnType3"},
            {"BuildInfoView", {1}, ""},
            {"BuildInfoView", {20}, ""},
            {"BuildInfoView", {10}, ""},
            {"HospitalUpView", {}, ""},
            {"CardView", {}, ""},
            {"CardView", {}, "CardView/GemList/Grid/Pool3"},
            {"CardResultView", {std::vector<int>{1001, 2001, 3001, 4006, 5006, 8016, 12001, 13006, 14011, 23011}}, ""},
            {"CardResultView", {std::vector<int>{8016, 14011}}, "CardResultView/BtnOK"},
            {"CardInfoView", {8016}, ""},
            {"ManagementView", {}, "ManagementView/TabBar/BtnStaff"},
            {"StaffListView", {3}, ""},
            {"StaffInfoView", {kFitDoctor, 3}, ""},
            {"NurseListView", {kFitDoctor, kFitNurse}, ""},
            {"NurseInfoView", {kFitNurse, kFitDoctor, kFitNurse}, ""},
            {"StaffUpgradeView", {StaffOfRow(1002)}, "StaffUpgradeView/MaterialList/Grid/Staff" + std::to_string(StaffOfRow(1024))},
            {"StaffUpstarView", {StaffOfRow(1005)}, ""},
            {"StaffUpstarSucceedView", {StaffOfRow(1006)}, ""},
            {"TrainStaffView", {}, ""},
            {"TrainStaffSelectView", {}, "TrainStaffSelectView/StaffList/Grid/Staff" + std::to_string(StaffOfRow(3010))},
            {"ManagementView", {2}, ""},
            {"ManagementView", {2}, "PropagandaView/Propas/BtnPropa2/Unselected"},
            {"TouZhiView", {game::ViewAction([] {})}, ""},
            {"TouZhiResultView", {1199}, ""},
            {"ShoppingView", {}, ""},
            {"ShoppingView", {}, "ShoppingView/List/Packs/Grid/Pack4/BtnBuy"},
            {"NewTaskView", {}, ""},
            {"NewTaskView", {}, "NewTaskView/TabBar/BtnChengJiu"},
            {"TaskDayView", {}, ""},
            {"TaskChengJiuView", {}, ""},
            {"SettingView", {}, ""}};
}

bool Inside(const engine::Rect& r, const engine::Rect& box) {
    constexpr float kSlack = 1.5f;  // pixel snapping of text
    return r.x >= box.x - kSlack && r.y >= box.y - kSlack && r.x + r.width <= box.x + box.width + kSlack &&
           r.y + r.height <= box.y + box.height + kSlack;
}

std::string Path(const engine::GameObject* go) {
    std::string p = go->name();
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

class ViewFit : public testing_support::PlayWorld {
protected:
    // Problems of every open view's widgets, one line each.
    std::vector<std::string> Problems(const std::string& where) {
        std::vector<std::string> out;
        const engine::Rect screen(0.f, 0.f, (float)engine::Screen::width(), (float)engine::Screen::height());
        for (const auto& [name, ref] : game::UIManager::showViews) {
            engine::GameObject* view = ref.get();
            // the coin arrow sits centred on the screen's border by design, once a pile is off screen
            if (!view || view->IsDestroying() || name == "TipsView" || name == "CoinZhiShiView") continue;
            std::vector<engine::UIWidget*> widgets;
            view->GetComponentsInChildren(widgets);
            for (engine::UIWidget* w : widgets) {
                if (!w->wasDrawn() || w->finalAlpha() <= 0.f) continue;
                const std::string at = where + " " + Path(w->gameObject());
                // a "+coins" tip rises out of its counter and fades as it goes: leaving the screen is its exit
                if (at.find("/FloatTipsView/") != std::string::npos) continue;
                engine::UIPanel* panel = w->panel();
                const bool clipped = panel && panel->clipsOnScreen();
                if (clipped) {
                    if (!Inside(panel->screenClipRect(), screen)) out.push_back(at + ": its list's window is off screen");
                } else if (!Inside(w->screenRect(), screen)) {
                    out.push_back(at + ": off screen");
                }
                auto* label = dynamic_cast<engine::UILabel*>(w);
                if (!label || label->text().empty()) continue;
                if (!label->fits()) out.push_back(at + ": text does not fit: '" + label->text() + "'");
                if (label->overflow() == engine::UILabel::Overflow::ShrinkContent &&
                    label->finalFontSize() < 0.7f * (float)label->fontSize())
                    out.push_back(at + ": text shrunk to " + std::to_string(label->finalFontSize()) + " of " +
                                  std::to_string(label->fontSize()) + ": '" + label->text() + "'");
                const engine::Vector2 printed = label->printedSize();
                if (label->overflow() != engine::UILabel::Overflow::ResizeFreely &&
                    (printed.x > label->width() + 1.f || printed.y > label->height() + 1.f))
                    out.push_back(at + ": text " + std::to_string((int)printed.x) + "x" + std::to_string((int)printed.y) +
                                  " larger than its box " + std::to_string(label->width()) + "x" +
                                  std::to_string(label->height()) + ": '" + label->text() + "'");
            }
        }
        return out;
    }
};

TEST_F(ViewFit, EveryViewFitsEveryScreenInBothLanguages) {
    for (const Screen s : kScreens) {
        for (const auto lang : {game::LocalizationType::CH, game::LocalizationType::EN}) {
            // a hospital under way: some departments built, some to build, some locked
            ASSERT_TRUE(Boot(s.w, s.h, [lang] {
                sim_harness::Sim::WriteFullHospitalSave({3, 4, 9, 10, 20}, {1001, 1002, 1003});
                PlayerDataManager::instance->hospitalLevel = 4;
                AddStaffForViews();
                game::StaffInfo doctor(kFitDoctor, 1021, 149, false, -1, 20, 0, false, 0, 0, -1);
                doctor.Nurses = {kFitNurse};
                PlayerDataManager::AddStaffInfoToDict(doctor);
                PlayerDataManager::AddStaffInfoToDict(game::StaffInfo(kFitNurse, 11021, 0, true, -1, 20, 0, false, 0, 0, kFitDoctor));
                PlayerDataManager::AddStaffInfoToDict(game::StaffInfo(kFreeNurse, 11001, 0, false, -1, 20, 0, false, 0, 0, -1));
                // the longest campaign running, so its panel shows
                PlayerDataManager::SetPropa(game::PropagandeInfo(4, game::Util::GetTimeStamp() + 3725));
                auto setting = PlayerDataManager::GetSetting();
                setting.localizationType = lang;
                PlayerDataManager::SetSetting(setting);
            }));
            const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) +
                                      (lang == game::LocalizationType::EN ? " en" : " ch");
            RunFrames(2);
            for (const std::string& p : Problems(where + " (hospital)")) ADD_FAILURE() << p;
            for (const ViewCase& c : Cases()) {
                game::UIManager::AddView(c.view, c.args);
                RunFrames(2);
                if (!c.thenTap.empty()) {
                    EXPECT_TRUE(Tap(c.thenTap)) << where << " " << c.thenTap;
                }
                RunFrames(2);
                EXPECT_TRUE(ViewOpen(c.view)) << where << " " << c.view;
                for (const std::string& p : Problems(where + " " + c.view)) ADD_FAILURE() << p;
                game::UIManager::RemoveAllView();
                RunFrames(1);
            }
        }
    }
}

}  // namespace
