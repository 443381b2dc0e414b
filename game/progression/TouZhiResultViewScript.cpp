// Paying the investment, its coin burst and the closing of the result.
#include "game/progression/TouZhiResultViewScript.h"

#include <any>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {

void TouZhiResultViewScript::InitView(const ViewArgs& args) {
    Reward = 0;
    if (!args.empty())
        if (const int* n = std::any_cast<int>(&args[0])) Reward = *n;
    engine::GameObject* root = gameObject();
    TextGuideReward = ViewKit::Get<engine::UILabel>(root, "Reward/TextGuideReward");
    BG = ViewKit::Get<engine::UIWidget>(root, "Window/BG");
    BtnOK = ViewKit::OnClick(root, "BtnOK", [this] { OnGetReward(); });
    if (engine::UILabel* l = TextGuideReward.get()) l->SetText(std::to_string(Reward));
}

void TouZhiResultViewScript::Pay() {
    if (paid_ || !PlayerDataManager::instance) return;
    paid_ = true;
    PlayerDataManager::AddCoin(Reward);
    EventManager::CallEvent(GameEventType::TipsCoinAdd, Reward);
}

void TouZhiResultViewScript::Burst() {
    engine::UIButton* ok = BtnOK.get();
    engine::Transform* parent = transform()->parent();
    // effects come from another part of the game; without this one the reward is simply paid
    if (!ok || !parent || !engine::Resources::Exists(kCoinBurst, engine::Template::kExtensions)) return;
    auto fx = Util::LoadRes<engine::Template>(kCoinBurst);
    engine::GameObject* effect = fx ? engine::Instantiate(fx, ok->transform()) : nullptr;
    if (!effect) return;
    effect->transform()->SetLocalScale(engine::Vector3(kBurstScale));
    // out from under the view, so it plays on after the view has closed
    effect->transform()->SetParent(parent, true);
}

void TouZhiResultViewScript::OnGetReward() {
    if (paid_) return;
    Pay();
    Burst();
    UIManager::RemoveView(kViewName);
}

void TouZhiResultViewScript::OnDestroy() { Pay(); }

}  // namespace game
