// The information bar's counters, reputation display and reward tips.
#include "game/progression/PlayerInfoViewScript.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {

// Keeps the bar's counters in step with the player's data by listening to events. InitView finds
// the widgets, binds the events and shows the present totals without any counting. A coin or gem
// change only raises a flag and notes where the count starts; Update then moves the shown number
// each frame through CountStep until it meets the total, and lowers the flag. Reputation and the
// hospital's name are not animated and are redrawn whole. OnDestroy must unbind the events, since
// their handlers hold this object's pointer.
void PlayerInfoViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    textExp = ViewKit::Get<engine::UILabel>(root, "Hospital/Bar/textExp");
    textCoin = ViewKit::Get<engine::UILabel>(root, "Coin/textCoin");
    textGem = ViewKit::Get<engine::UILabel>(root, "sprZuanShi/textGem");
    textHospitalName = ViewKit::Get<engine::UILabel>(root, "Hospital/textHospitalName");
    iconProgress = ViewKit::Get<UITexture>(root, "Hospital/Bar/iconProgress");
    sprZuanShi = ViewKit::Get<engine::UIButton>(root, "sprZuanShi");
    if (engine::GameObject* pos = ViewKit::Node(root, "Coin/AddTipPos")) AddTipPos = pos->transform();
    if (engine::GameObject* pos = ViewKit::Node(root, "sprZuanShi/AddGemTipPos")) AddGemTipPos = pos->transform();

    using E = GameEventType;
    EventManager::BindEvent(E::ExpChanged, this, [this](int total, int change) { UpdateExpText(total, change); });
    EventManager::BindEvent(E::CoinChanged, this, [this](int total, int change) { UpdateCoinText(total, change); });
    EventManager::BindEvent(E::GemChanged, this, [this](int total, int change) { UpdateZuanShiText(total, change); });
    EventManager::BindEvent(E::OnLanguageChanged, this, [this] { ChangeLangeage(); });
    EventManager::BindEvent(E::TipsCoinAdd, this, [this](int n) { AddCoinTips(n); });
    EventManager::BindEvent(E::TipsGemAdd, this, [this](int n) { AddGemTips(n); });
    if (engine::UIButton* gem = sprZuanShi.get()) gem->onClick.push_back([] { UIManager::AddView("ShoppingView"); });

    const int coin = PlayerDataManager::GetCoin();
    const int gem = PlayerDataManager::GetGem();
    if (auto* l = textCoin.get()) l->SetText(std::to_string(coin));
    if (auto* l = textGem.get()) l->SetText(std::to_string(gem));
    // Both start at the present total, so the first change counts on from there and not from zero.
    currCoin = beginCoin = coin;
    currGem = beginGem = gem;
    UpdateExpText(PlayerDataManager::Getrep(), 0);
}

void PlayerInfoViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

int32_t PlayerInfoViewScript::CountStep(int32_t shown, int32_t begin, int32_t target, float deltaTime, bool& done) {
    // The step is a fixed share of the whole change, not of what is left, so the count runs at an
    // even pace. From 0 to 90 with frames of 0.125 s the step is ceil(22.5) = 23, which shows 23,
    // 46, 69 and then 90.
    const double raw = std::ceil((double)deltaTime * ((double)target - (double)begin) * 2.0);
    const double lim = (double)std::numeric_limits<int32_t>::max();
    // Clamped while still a double, because converting a value out of the integer's range is
    // undefined.
    const int64_t step = (int64_t)std::fmax(-lim, std::fmin(lim, raw));
    const int64_t gap = (int64_t)shown - (int64_t)target;
    // Arrival is when less than one step is left, which also prevents overshooting. When the steps
    // fit exactly, the total is shown one frame before done turns true. A fall of 3 at 0.125 s
    // gives ceil(-0.75), a step of 0, and ends at once.
    done = step == 0 || std::llabs(gap) < std::llabs(step);
    return done ? target : (int32_t)((int64_t)shown + step);
}

void PlayerInfoViewScript::Update() {
    const float dt = engine::Time::deltaTime();
    bool done = false;
    if (BeginUpdateCoin) {
        // The total is read afresh each frame, so the count always ends on the stored value.
        currCoin = CountStep(currCoin, beginCoin, PlayerDataManager::GetCoin(), dt, done);
        if (done) BeginUpdateCoin = false;
        if (auto* l = textCoin.get()) l->SetText(std::to_string(currCoin));
    }
    if (BeginUpdateGem) {
        currGem = CountStep(currGem, beginGem, PlayerDataManager::GetGem(), dt, done);
        if (done) BeginUpdateGem = false;
        if (auto* l = textGem.get()) l->SetText(std::to_string(currGem));
    }
}

// The arguments are not needed, as Update reads the total itself. Starting again from the shown
// number lets a change in mid-count carry on without a jump: at 150 on the way to 200, a new total
// of 350 makes the count run from 150 to 350.
void PlayerInfoViewScript::UpdateCoinText(int, int) {
    BeginUpdateCoin = true;
    beginCoin = currCoin;
}

void PlayerInfoViewScript::UpdateZuanShiText(int totalZuanShi, int) {
    if (auto* l = textGem.get()) l->SetText(std::to_string(totalZuanShi));
    BeginUpdateGem = true;
    beginGem = currGem;
}

void PlayerInfoViewScript::UpdateExpText(int totalExp, int) {
    const int level = PlayerDataManager::GetHospitalLevel();
    // The level may have changed along with the reputation, so the name is refreshed too.
    ChangeLangeage();
    const DataLayoutHospital* next = GameDataManager::hospital.find(level + 1);
    std::string text = std::to_string(totalExp);
    float fill = 1.f;
    if (next) {
        text += "/" + std::to_string(next->needExp);
        // With 150 of 600 the text is "150/600" and the bar a quarter full. A requirement of zero
        // fills the bar instead of dividing by zero; with no next level the bar is full and the
        // total stands alone.
        fill = next->needExp > 0 ? (float)totalExp / (float)next->needExp : 1.f;
    }
    if (auto* l = textExp.get()) l->SetText(text);
    if (auto* bar = iconProgress.get()) bar->SetFillAmount(fill);
}

void PlayerInfoViewScript::ChangeLangeage() {
    const DataLayoutHospital* row = GameDataManager::hospital.find(PlayerDataManager::GetHospitalLevel());
    if (auto* l = textHospitalName.get()) l->SetText(row ? Util::GetLocalString(row->name) : std::string());
}

void PlayerInfoViewScript::AddCoinTips(int AddNum) {
    if (engine::Transform* at = AddTipPos.get())
        UIManager::AddFloatTipsView(at, engine::Vector3(0.f), "+" + std::to_string(AddNum), kCoinIcon);
}

void PlayerInfoViewScript::AddGemTips(int AddNum) {
    if (engine::Transform* at = AddGemTipPos.get())
        UIManager::AddFloatTipsView(at, engine::Vector3(0.f), "+" + std::to_string(AddNum), kGemIcon);
}

}  // namespace game
