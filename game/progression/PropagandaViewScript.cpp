// Campaign choice, figures, start or extension, and the running campaign's panel.
#include "game/progression/PropagandaViewScript.h"

#include <algorithm>
#include <cstdio>

#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// Lets the player pick a campaign, pay for it and watch its time run down. selectPropaId is the
// campaign being looked at, while the running one lives in PlayerDataManager and is read again
// whenever it is needed, so the two may differ. UpdateInfo draws the picked campaign and
// UpdateCurrInfo the running one, the latter on each frame. BeginPropa turns the pick into the
// running campaign by storing its id and the end time from NewEnd. InitView has to fill the button
// list before it draws or marks a button.
std::string Minutes(int seconds) {
    std::string text = Util::GetLocalString(PropagandaViewScript::kMinutesKey);
    const size_t at = text.find("{0}");
    const std::string n = std::to_string(seconds / 60);
    return at == std::string::npos ? n + " " + text : text.replace(at, 3, n);
}

void Set(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.get()) l->SetText(text);
}

}  // namespace

std::string PropagandaViewScript::PercentText(float addClient) {
    char buf[32];
    // 0.3f times 100 comes out a hair above 30; rounding to seven significant digits removes the
    // excess and %g drops the trailing zeros, which leaves "+30%".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(addClient * 100.f));
    return std::string("+") + buf + "%";
}

std::string PropagandaViewScript::RemainText(int64_t seconds) {
    // A campaign can be past its end and still be stored, so a negative rest is shown as "0:0".
    const int64_t r = std::max<int64_t>(0, seconds);
    return std::to_string(r / 60) + ":" + std::to_string(r % 60);
}

// Take now = 1000 and time = 600. The same campaign with a saved end of 1200 now ends at 1800, and
// with a saved end of 900 at 1600. Another campaign also ends at 1600, whatever the saved end, so
// the time left of the replaced one is lost.
int64_t PropagandaViewScript::NewEnd(int savedID, int64_t savedEnd, int id, int time, int64_t now) {
    // An extension right after the end (before the timer cleared it) must not
    // add its time to an end already passed.
    if (savedID == id) return std::max(now, savedEnd) + time;
    return now + time;
}

void PropagandaViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    BtnPropas.clear();
    for (int i = 0; i < kCampaigns; ++i) {
        const size_t index = static_cast<size_t>(i);
        engine::UIButton* b = ViewKit::OnClick(root, "Propas/BtnPropa" + std::to_string(i + 1),
                                               [this, index] { OnPropaClick(index); });
        // Added even when null, so that a button's position still gives its campaign.
        BtnPropas.emplace_back(b);
    }
    textPropaName = ViewKit::Get<engine::UILabel>(root, "Detail/Name");
    textPropaDesc = ViewKit::Get<engine::UILabel>(root, "Detail/Desc");
    textAddPeople = ViewKit::Get<engine::UILabel>(root, "Detail/Figures/AddPeople");
    textNeddCoin = ViewKit::Get<engine::UILabel>(root, "Detail/CostRow/Cost/Amount");
    btnBegin = ViewKit::OnClick(root, "Detail/CostRow/BtnBegin", [this] { BeginPropa(); });
    currInfo = ViewKit::Node(root, "Detail/CurrInfo");
    textCurrPropa = ViewKit::Get<engine::UILabel>(root, "Detail/CurrInfo/CurrPropa");
    textCurrAddPeople = ViewKit::Get<engine::UILabel>(root, "Detail/CurrInfo/CurrAddPeople");
    textCurrNeddCoin = ViewKit::Get<engine::UILabel>(root, "Detail/CurrInfo/CurrCost/Amount");
    IconProgress = ViewKit::Get<engine::UIWidget>(root, "Detail/CurrInfo/Progress/Fill");
    TextRemain = ViewKit::Get<engine::UILabel>(root, "Detail/CurrInfo/Remain");

    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] {
        DrawButtons();
        UpdateInfo();
        // The campaign's id has not changed, so without this reset UpdateCurrInfo would leave its
        // texts in the old language.
        shownPropa_ = -2;
        UpdateCurrInfo();
    });

    const PropagandeInfo saved = PlayerDataManager::GetPropa();
    // The page opens on the running campaign, or on the first when the saved id has no row.
    selectPropaId = GameDataManager::propaganda.find(saved.propaID) ? saved.propaID : 1;
    DrawButtons();
    // Keeps the index inside the button list even if the table holds ids above kCampaigns.
    const size_t index = static_cast<size_t>(std::clamp(selectPropaId - 1, 0, kCampaigns - 1));
    SwitchButton(BtnPropas[index].get());
    UpdateInfo();
    UpdateCurrInfo();
}

void PropagandaViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void PropagandaViewScript::Update() { UpdateCurrInfo(); }

void PropagandaViewScript::DrawButtons() {
    for (size_t i = 0; i < BtnPropas.size(); ++i) {
        engine::UIButton* b = BtnPropas[i].get();
        if (!b) continue;
        const DataLayoutPropaganda* row = GameDataManager::propaganda.find(static_cast<int>(i) + 1);
        // a button without its campaign row offers nothing
        b->gameObject()->SetActive(row != nullptr);
        if (!row) continue;
        ViewKit::SetKey(b->gameObject(), "Name", row->name);
        ViewKit::SetText(b->gameObject(), "Boost", PercentText(row->addClient) + "  " + Minutes(row->time));
    }
}

void PropagandaViewScript::OnPropaClick(size_t index) {
    if (index >= BtnPropas.size()) return;
    selectPropaId = static_cast<int>(index) + 1;
    SwitchButton(BtnPropas[index].get());
    UpdateInfo();
}

void PropagandaViewScript::SwitchButton(engine::UIButton* btn) {
    for (auto& ref : BtnPropas) {
        engine::UIButton* b = ref.get();
        if (!b) continue;
        const bool chosen = b == btn;
        ViewKit::Show(b->gameObject(), "Selected", chosen);
        ViewKit::Show(b->gameObject(), "Unselected", !chosen);
        // The chosen button cannot be pressed again; the others can.
        ViewKit::SetPressable(b->gameObject(), !chosen);
    }
}

void PropagandaViewScript::UpdateInfo() {
    const DataLayoutPropaganda* row = GameDataManager::propaganda.find(selectPropaId);
    if (!row) return;
    engine::GameObject* root = gameObject();
    ViewKit::SetKey(root, "Detail/Name", row->name);
    ViewKit::SetKey(root, "Detail/Desc", row->desc);
    Set(textAddPeople, PercentText(row->addClient));
    ViewKit::SetText(root, "Detail/Figures/Time", Minutes(row->time));
    Set(textNeddCoin, std::to_string(row->needCoin));
}

void PropagandaViewScript::UpdateCurrInfo() {
    const PropagandeInfo saved = PlayerDataManager::GetPropa();
    // Done before the early return below, so that the mask is also brought up to date when no
    // campaign is running.
    if (engine::UIButton* b = btnBegin.get()) ViewKit::Show(b->gameObject(), "Mask", selectPropaId == saved.propaID);
    engine::GameObject* panel = currInfo.get();
    const DataLayoutPropaganda* row = GameDataManager::propaganda.find(saved.propaID);
    if (!row) {
        if (panel) panel->SetActive(false);
        // Differs from the id of a campaign, so the next one to start has its texts drawn, even if
        // it is the same as the last.
        shownPropa_ = -1;
        return;
    }
    // The texts are set only when the campaign changes; the time and the bar below move on every
    // call.
    if (shownPropa_ != saved.propaID) {
        shownPropa_ = saved.propaID;
        Set(textCurrPropa, Util::GetLocalString(row->descing));
        Set(textCurrAddPeople, PercentText(row->addClient));
        Set(textCurrNeddCoin, std::to_string(row->needCoin));
    }
    // After an extension the rest can exceed one length: with a length of 600 and 900 left, the
    // bar stays full until less than 600 remains. Past the end the rest is negative and the bar is
    // empty.
    const int64_t remain = saved.endTimestemp - Util::GetTimeStamp();
    Set(TextRemain, RemainText(remain));
    // the bar empties as one length of the campaign runs out
    if (engine::UIWidget* fill = IconProgress.get(); fill && row->time > 0)
        fill->SetFillAmount(std::clamp(static_cast<float>(remain) / static_cast<float>(row->time), 0.f, 1.f));
    if (panel) panel->SetActive(true);
}

void PropagandaViewScript::BeginPropa() {
    const DataLayoutPropaganda* row = GameDataManager::propaganda.find(selectPropaId);
    if (!row) return;
    // Having exactly the price is enough. Nothing is stored or paid when this check fails.
    if (PlayerDataManager::GetCoin() < row->needCoin) {
        UIManager::AddView("TipsView", {Util::GetLocalString(kNoCoinKey)});
        return;
    }
    // The saved campaign has to be read before SetPropa replaces it, as NewEnd needs its id and
    // end to tell an extension from a new start.
    const PropagandeInfo saved = PlayerDataManager::GetPropa();
    const int64_t end = NewEnd(saved.propaID, saved.endTimestemp, selectPropaId, row->time, Util::GetTimeStamp());
    PlayerDataManager::SetPropa(PropagandeInfo(selectPropaId, end));
    // An extension costs the full price again, just like a first start.
    PlayerDataManager::AddCoin(-row->needCoin);
    // the red dot may light again once this campaign is over
    PlayerDataManager::RemoveRedFormFinishedRedPoints(kRedNode);
    // Shows the new end and the mask at once, without waiting for the next Update.
    UpdateCurrInfo();
    UpdateInfo();
}

}  // namespace game
