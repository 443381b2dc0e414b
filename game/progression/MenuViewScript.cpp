// Main menu buttons, the task panel and the advert offer's polls and callbacks.
#include "game/progression/MenuViewScript.h"

#include "engine/ads/AdsService.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIWidget.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/progression/ProgressionLinks.h"
#include "game/progression/TaskManager.h"
#include "game/simulation/SimulationLinks.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// Drives the main menu: its buttons, the advert offer and the panel of unfinished tasks. InitView
// binds the controls and events. Update runs two timers, each subscribing for one availability
// answer and then asking for it; the answers switch the btnTouZhi button and the "Shopping.Ads"
// red node. Clicking that button clears begintimer, which stops the first timer until a refusal, a
// reward, a close or a lost offer sets it again. UpdateTaskTips refills the panel when player info
// or the language changes. OnDestroy ends the subscriptions whose callbacks capture this.
bool AnyAvailable(const std::map<std::string, bool>& answer) {
    for (const auto& [placement, available] : answer)
        if (available) return true;
    return false;
}

}  // namespace

void MenuViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    auto button = [root](const char* path) { return ViewKit::Get<engine::UIButton>(root, path); };
    auto label = [root](const char* path) { return ViewKit::Get<engine::UILabel>(root, path); };
    saveTest = button("saveTest");
    other = button("other");
    btnSetting = button("btnSetting");
    btnManagement = button("btnManagement");
    btnCard = button("btnCard");
    btnTask = button("btnTask");
    btnTouZhi = button("btnTouZhi");
    BtnTask2 = button("BtnTask2");
    TaskTip1 = label("BtnTask2/Grid/Slot1/TaskTip1");
    TaskTip2 = label("BtnTask2/Grid/Slot2/TaskTip2");
    TaskTip3 = label("BtnTask2/Grid/Slot3/TaskTip3");
    TaskDesc1 = label("BtnTask2/Grid/Slot1/TaskDesc1");
    TaskDesc2 = label("BtnTask2/Grid/Slot2/TaskDesc2");
    TaskDesc3 = label("BtnTask2/Grid/Slot3/TaskDesc3");

    if (auto* b = btnSetting.get()) b->onClick.push_back([] { UIManager::AddView("SettingView"); });
    if (auto* b = btnManagement.get()) b->onClick.push_back([] { UIManager::AddView("ManagementView"); });
    if (auto* b = btnTask.get()) b->onClick.push_back([] { UIManager::AddView("NewTaskView"); });
    if (auto* b = other.get()) b->onClick.push_back([] {});
    ViewKit::OnClick(root, "btnCard", [] { UIManager::AddView("CardView"); });
    ViewKit::OnClick(root, "BtnTask2", [] { UIManager::AddView("NewTaskView"); });
    ViewKit::OnClick(root, "btnTouZhi", [this] { OnTouZhiClick(); });
    if (auto* b = btnTouZhi.get()) b->gameObject()->SetActive(false);

    UpdateTaskTips();
    // Bound with this as the owner, so that OnDestroy can remove the bindings in one call.
    EventManager::BindEvent(GameEventType::PlayerInfoChanged, this, [this] { UpdateTaskTips(); });
    // the panel's lines are composed texts
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { UpdateTaskTips(); });
    // nobody of the menu listens yet: this first answer is for the other subscribers
    engine::AdsService::QueryRewardedVideo();
}

void MenuViewScript::OnDestroy() {
    EventManager::UnbindAllEvent(this);
    DropAdCallbacks();
    if (hasVideoSub_) engine::AdsService::UnsubscribeAvailability(hasVideoSub_);
    if (shopAdsSub_) engine::AdsService::UnsubscribeAvailability(shopAdsSub_);
    hasVideoSub_ = shopAdsSub_ = 0;
}

void MenuViewScript::Update() {
    const float dt = engine::Time::deltaTime();
    if (begintimer) {
        // The time is compared before the frame is added, so the poll comes on the first frame
        // that finds currtime already past timer.
        if (currtime > timer) {
            // The subscription has to exist before the query, or the answer could be missed. The
            // check keeps a second poll from adding another subscription while the first is still
            // unanswered.
            if (!hasVideoSub_)
                hasVideoSub_ = engine::AdsService::SubscribeAvailability(
                    [this](const std::map<std::string, bool>& a) { MhasRewardedVideoEvent(a); });
            engine::AdsService::QueryRewardedVideo();
            currtime = 0.f;
        } else {
            currtime += dt;
        }
    } else {
        // The offer can go without an answer (a close-all, another offer in
        // its place, no video to show): unless its video runs, whose close
        // always comes, poll again.
        engine::GameObject* offer = offerView_.get();
        // An offer that is being destroyed counts as gone already. ReArm sets begintimer, so the
        // next frame takes the timer branch again.
        if (!watch_.showing() && (!offer || offer->IsDestroying())) ReArm();
    }
    if (currtime2 > timer2) {
        if (!shopAdsSub_)
            shopAdsSub_ = engine::AdsService::SubscribeAvailability(
                [this](const std::map<std::string, bool>& a) { ShoppingAds(a); });
        engine::AdsService::QueryRewardedVideo();
        currtime2 = 0.f;
    } else {
        currtime2 += dt;
    }
}

// Ends its own subscription on the first answer, so later queries by others do not reach it. With
// the id back at 0, the next poll subscribes anew.
void MenuViewScript::MhasRewardedVideoEvent(const std::map<std::string, bool>& obj) {
    engine::AdsService::UnsubscribeAvailability(hasVideoSub_);
    hasVideoSub_ = 0;
    if (auto* b = btnTouZhi.get()) b->gameObject()->SetActive(AnyAvailable(obj));
}

// Takes one answer per poll like MhasRewardedVideoEvent, but for the second timer, which ignores
// begintimer and keeps polling while an offer is open.
void MenuViewScript::ShoppingAds(const std::map<std::string, bool>& obj) {
    engine::AdsService::UnsubscribeAvailability(shopAdsSub_);
    shopAdsSub_ = 0;
    SimulationLinks::UpdateRedNode("Shopping.Ads", AnyAvailable(obj) ? 1 : 0);
}

// Clearing begintimer stops the first poll while the offer stands. The callbacks are set before
// the view is added, so they are in place when its second action shows the video; its first action
// is the refusal.
void MenuViewScript::OnTouZhiClick() {
    begintimer = false;
    watch_.Listen([this](const std::string& n, const std::string& p, float a) { MOnRewardedVideoReceivedRewardEvent(n, p, a); },
                  [this] { MOnRewardedVideoClosedEvent(""); });
    offerView_ = UIManager::AddView("TouZhiView", {ViewAction([this] { OnRefuse(); }), ViewAction([this] { watch_.Show(); })});
}

void MenuViewScript::OnRefuse() { ReArm(); }

// Restarts the poll without calling ReArm, because that would stop watch_ before the close
// arrives. The close then runs ReArm, which sets currtime to zero again, so the wait counts from
// the close.
void MenuViewScript::MOnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&, float) {
    // the watch has dropped the reward callback; the close one stays until the close
    currtime = 0.f;
    begintimer = true;
    const int reward = engine::Random::Range(kRewardMin, kRewardMax);
    UIManager::AddView("TouZhiResultView", {reward});
    if (auto* b = btnTouZhi.get()) b->gameObject()->SetActive(false);
}

void MenuViewScript::MOnRewardedVideoClosedEvent(const std::string&) { ReArm(); }

// The common end of an offer, used on refusal, on close and when Update finds the offer gone. The
// wait starts from zero, and the button stays hidden until a poll reports a video.
void MenuViewScript::ReArm() {
    DropAdCallbacks();
    currtime = 0.f;
    begintimer = true;
    offerView_.reset();
    if (auto* b = btnTouZhi.get()) b->gameObject()->SetActive(false);
}

void MenuViewScript::DropAdCallbacks() { watch_.Stop(); }

// Gives each of the three task types the first row in table order that is on the day list,
// unclaimed and unfinished. If a type has rows at 5 of 5 and then 2 of 10, the first is passed
// over and the line starts with "(2/10)". A type with no such row has its line hidden.
void MenuViewScript::UpdateTaskTips() {
    engine::UIButton* panel = BtnTask2.get();
    if (!panel) return;
    // the tutorial shows the way first
    if (!ProgressionLinks::AllGuideFinished() || !PlayerDataManager::instance) {
        panel->gameObject()->SetActive(false);
        return;
    }
    struct Slot {
        TaskType type;
        engine::UILabel* tip;
        engine::UILabel* desc;
        const DataLayoutTask* row = nullptr;
        int count = 0;
    };
    Slot slots[] = {{TaskType::Collect, TaskTip1.get(), TaskDesc1.get()},
                    {TaskType::UnlockDiseases, TaskTip2.get(), TaskDesc2.get()},
                    {TaskType::BuildingEquipment, TaskTip3.get(), TaskDesc3.get()}};
    for (const auto& [id, row] : GameDataManager::task) {
        if (row.bigType != TaskManager::kDayList || TaskManager::IsClaimed(id)) continue;
        for (Slot& slot : slots) {
            if (slot.row || row.type != static_cast<int>(slot.type)) continue;
            // a finished row waits in the task screen; the panel shows what is still to do
            const int count = TaskManager::GetTaskProgress(row);
            if (count < row.number) slot.row = &row, slot.count = count;
        }
    }
    int shown = 0;
    for (const Slot& slot : slots) {
        // The tip's parent is the whole line, which also holds the description, so switching it
        // hides or shows both labels.
        engine::Transform* line = slot.tip ? slot.tip->transform()->parent() : nullptr;
        if (line) line->gameObject()->SetActive(slot.row != nullptr);
        if (!slot.row) continue;
        ++shown;
        if (slot.tip) slot.tip->SetText(Util::GetLocalString(slot.row->taskName));
        if (slot.desc)
            slot.desc->SetText("(" + std::to_string(slot.count) + "/" + std::to_string(slot.row->number) + ")" +
                               Util::GetLocalString(slot.row->task));
    }
    panel->gameObject()->SetActive(shown > 0);
    if (shown == 0) return;
    if (auto* grid = ViewKit::Get<engine::UIGrid>(panel->gameObject(), "Grid")) grid->Reposition();
    // the panel is as tall as its lines, hanging from its top edge
    if (auto* bg = panel->gameObject()->GetComponent<engine::UIWidget>())
        bg->SetHeight(kTaskPanelHead + shown * kTaskLineHeight + kTaskPanelFoot);
}

}  // namespace game
