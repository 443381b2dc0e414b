// The main menu over the hospital: the way into settings, the management
// menu, hiring and tasks; the task panel; and, now and then, an investor's
// offer paid by watching a rewarded video, with the advert red dot.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/AdWatch.h"
#include "game/core/ViewObject.h"

namespace game {

class MenuViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "MenuViewScript";
    // The investment the reward pays: 600..1199 coins.
    static constexpr int kRewardMin = 600;
    static constexpr int kRewardMax = 1200;
    // The task panel: its heading, one line per task shown, and the margin below (UI units).
    static constexpr int kTaskPanelHead = 44, kTaskLineHeight = 78, kTaskPanelFoot = 12;

    engine::Ref<engine::UIButton> saveTest;
    engine::Ref<engine::UIButton> other;
    engine::Ref<engine::UIButton> btnSetting;
    engine::Ref<engine::UIButton> btnManagement;
    engine::Ref<engine::UIButton> btnCard;
    engine::Ref<engine::UIButton> btnTask;
    engine::Ref<engine::UIButton> btnTouZhi;
    engine::Ref<engine::UILabel> TaskDesc1, TaskDesc2, TaskDesc3;
    engine::Ref<engine::UILabel> TaskTip1, TaskTip2, TaskTip3;
    engine::Ref<engine::UIButton> BtnTask2;
    // Seconds between availability asks for the offer button, and for the red dot.
    float timer = 60.f;
    float currtime = 0.f;
    bool begintimer = true;
    float timer2 = 23.f;
    float currtime2 = 0.f;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return false; }
    void Update() override;
    void OnDestroy() override;

    void MhasRewardedVideoEvent(const std::map<std::string, bool>& obj);
    void ShoppingAds(const std::map<std::string, bool>& obj);
    void MOnRewardedVideoReceivedRewardEvent(const std::string& rewardName, const std::string& placement, float amount);
    void MOnRewardedVideoClosedEvent(const std::string& placement);
    // The task panel: the next unfinished daily task of each of three kinds,
    // once every guide is finished.
    void UpdateTaskTips();

private:
    void OnTouZhiClick();
    void OnRefuse();
    // Back to polling: the offer button hidden, the 60 s poll from zero.
    void ReArm();
    void DropAdCallbacks();

    int hasVideoSub_ = 0, shopAdsSub_ = 0;
    // The offer's video: only the one the menu's offer started pays the menu.
    AdWatch watch_;
    // The offer the menu opened (an investor's offer can take its place).
    engine::Ref<engine::GameObject> offerView_;
};

}  // namespace game
