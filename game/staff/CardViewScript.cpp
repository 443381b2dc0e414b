// Card pools on the hiring screen, paying for a draw, the weighted pick and
// the advert pool's video.
#include "game/staff/CardViewScript.h"

#include <algorithm>
#include <string>

#include "engine/ads/AdsService.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

constexpr const char* kCoinGrid = "CoinList/Grid";
constexpr const char* kGemGrid = "GemList/Grid";
constexpr const char* kAdsPrice = "1743|看广告";

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

int CurrentGuide() {
    const auto& link = PlayerDataManager::links.currGuideID;
    return link ? link() : -1;
}

float ScreenUnitsWide() {
    engine::GameObject* root = UIManager::uiRoot.get();
    auto* ui = root ? root->GetComponent<engine::UIRoot>() : nullptr;
    return ui ? ui->activeWidth() : 1280.f;
}

}  // namespace

int CardViewScript::GetIndexByProp(const std::vector<float>& Props) {
    return GetIndexByProp(Props, engine::Random::value());
}

int CardViewScript::GetIndexByProp(const std::vector<float>& Props, float r) {
    if (Props.empty()) return -1;
    float sum = 0.f;
    for (float w : Props)
        if (w > 0.f) sum += w;
    if (!(sum > 0.f)) return (int)Props.size() - 1;
    // A weight of 0 adds no share, so it can never be where the walk stops,
    // not even for a draw of exactly 0.
    float t = 0.f;
    for (size_t i = 0; i < Props.size(); ++i) {
        if (!(Props[i] > 0.f)) continue;
        t += Props[i];
        if (t / sum >= r) return (int)i;
    }
    // rounding left the share just under r: the last card that can be drawn
    for (size_t i = Props.size(); i-- > 0;)
        if (Props[i] > 0.f) return (int)i;
    return (int)Props.size() - 1;
}

void CardViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    if (engine::Camera* camera = UIManager::GetCamera()) {
        hiddenCamera = camera->gameObject();
        camera->gameObject()->SetActive(false);
    }
    ShowConfirm(false);
    FitLists();
    for (const auto& [id, pool] : GameDataManager::cardPool) {
        if (pool.type == 2 && Contains(PlayerDataManager::GetGotPak(), pool.tag)) continue;
        if (pool.needType == 2) {
            AddPoolItem(pool, false);
        } else if (pool.needType == 1) {
            if (pool.id == kGuidePool && CurrentGuide() != kGuideID) continue;
            AddPoolItem(pool, false);
        }
    }
    Reposition();
    ViewKit::OnClick(root, "BtnBack", [] { UIManager::RemoveView(kViewName); });
    ViewKit::OnClick(root, "Banner", [] { UIManager::AddView("ShoppingView"); });
    ViewKit::OnClick(root, "Confirm/Window/BtnClose", [this] { ShowConfirm(false); });
    ViewKit::OnClick(root, "Confirm/BtnOK", [this] { OpenPool(); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { RedrawAll(); });

    availSub_ = engine::AdsService::SubscribeAvailability(
        [this](const std::map<std::string, bool>& a) { MhasRewardedVideoEvent(a); });
    engine::AdsService::QueryRewardedVideo();
}

void CardViewScript::OnDestroy() {
    EventManager::UnbindAllEvent(this);
    if (availSub_) engine::AdsService::UnsubscribeAvailability(availSub_);
    availSub_ = 0;
    DropAdvertRequest();
    if (engine::GameObject* camera = hiddenCamera.get()) camera->SetActive(true);
}

void CardViewScript::LateUpdate() {
    if (ScreenUnitsWide() != fittedWidth_) {
        FitLists();
        Reposition();
    }
}

void CardViewScript::FitLists() {
    // two columns, each half the screen less the margins, whatever its shape
    fittedWidth_ = ScreenUnitsWide();
    const float column = fittedWidth_ * 0.5f - 22.f;
    const float centre = fittedWidth_ * 0.25f - 5.f;
    const float width = column - 24.f;
    for (const char* name : {"CoinList", "GemList"}) {
        engine::GameObject* list = ViewKit::Node(gameObject(), name);
        if (!list) continue;
        const bool left = std::string(name) == "CoinList";
        engine::Vector3 at = list->transform()->localPosition();
        list->transform()->SetLocalPosition(engine::Vector3(left ? -centre : centre, at.y, at.z));
        if (auto* panel = list->GetComponent<engine::UIPanel>()) {
            engine::Vector4 clip = panel->baseClipRegion();
            panel->SetBaseClipRegion(engine::Vector4(0.f, 0.f, width, clip.w));
            if (auto* hit = list->GetComponent<engine::UIHitBox>()) hit->size = engine::Vector2(width, clip.w);
        }
    }
}

void CardViewScript::Reposition() {
    for (const char* path : {kCoinGrid, kGemGrid})
        if (auto* grid = ViewKit::Get<engine::UIGrid>(gameObject(), path)) grid->Reposition();
    for (const char* path : {"CoinList", "GemList"})
        if (auto* list = ViewKit::Get<engine::UIScrollView>(gameObject(), path)) list->ResetPosition();
}

void CardViewScript::AddPoolItem(const DataLayoutCardPool& pool, bool atTop) {
    engine::GameObject* grid = ViewKit::Node(gameObject(), pool.needType == 2 ? kGemGrid : kCoinGrid);
    if (!grid) return;
    engine::GameObject* item = ViewKit::Spawn(kItemPath, grid->transform(), "Pool" + std::to_string(pool.id));
    if (!item) return;
    if (atTop) item->transform()->SetSiblingIndex(0);
    poolItems[pool.id] = item;
    const int id = pool.id;
    if (pool.needType == 3) {
        // the advert is what the menu's "Shopping.Ads" dot stands for: it is lit while the item shows
        ViewKit::Show(item, "RedPoint", true);
        ViewKit::OnClick(item, "", [this, id] { OnAdsPoolClick(id); });
    } else {
        ViewKit::OnClick(item, "", [this, id] { OnPoolClick(id); });
    }
    DrawPoolItem(pool);
}

void CardViewScript::RemovePoolItem(int poolID) {
    auto it = poolItems.find(poolID);
    if (it == poolItems.end()) return;
    if (engine::GameObject* item = it->second.get()) {
        // grids skip inactive children, so the list closes up at once
        item->SetActive(false);
        engine::Destroy(item);
    }
    poolItems.erase(it);
}

void CardViewScript::DrawPoolItem(const DataLayoutCardPool& pool) {
    auto it = poolItems.find(pool.id);
    engine::GameObject* item = it == poolItems.end() ? nullptr : it->second.get();
    if (!item) return;
    ViewKit::SetIcon(item, "Icon", pool.icon);
    ViewKit::SetText(item, "Name", Util::GetLocalString(pool.name));
    if (pool.needType == 3) {
        ViewKit::SetText(item, "Price/Amount", Util::GetLocalString(kAdsPrice));
        ViewKit::SetIcon(item, "Price/Icon", "Icon/Other/icon_exp");
    } else {
        ViewKit::SetText(item, "Price/Amount", std::to_string(pool.needNum));
        ViewKit::SetIcon(item, "Price/Icon", pool.needType == 2 ? "Icon/Other/icon_gem" : "Icon/Other/icon_coin");
    }
}

void CardViewScript::RedrawAll() {
    for (const auto& [id, ref] : poolItems)
        if (const DataLayoutCardPool* pool = GameDataManager::cardPool.find(id)) DrawPoolItem(*pool);
    if (selectPakID >= 0)
        if (const DataLayoutCardPool* pool = GameDataManager::cardPool.find(selectPakID))
            ViewKit::SetText(gameObject(), "Confirm/Desc", Util::GetLocalString(pool->desc));
}

void CardViewScript::ShowConfirm(bool on) { ViewKit::Show(gameObject(), "Confirm", on); }

void CardViewScript::MhasRewardedVideoEvent(const std::map<std::string, bool>& available) {
    // one answer per opening: a later poll of the menu must not bring back a pool already used
    engine::AdsService::UnsubscribeAvailability(availSub_);
    availSub_ = 0;
    bool any = false;
    for (const auto& [name, on] : available) any = any || on;
    if (!any) return;
    // added at the top in table order: the last one added ends up first
    std::vector<const DataLayoutCardPool*> adverts;
    for (const auto& [id, pool] : GameDataManager::cardPool)
        if (pool.needType == 3 && !poolItems.count(id)) adverts.push_back(&pool);
    for (auto it = adverts.rbegin(); it != adverts.rend(); ++it) AddPoolItem(**it, true);
    Reposition();
}

void CardViewScript::OnPoolClick(int poolID) {
    const DataLayoutCardPool* pool = GameDataManager::cardPool.find(poolID);
    if (!pool) return;
    selectPakID = poolID;
    ShowConfirm(true);
    // the ribbon's caption follows language switches by itself
    ViewKit::SetKey(gameObject(), "Confirm/Window/TitleBar/Title", pool->name);
    ViewKit::SetText(gameObject(), "Confirm/Desc", Util::GetLocalString(pool->desc));
    const bool gems = pool->needType == 2;
    ViewKit::SetText(gameObject(), "Confirm/Price/Amount", std::to_string(pool->needNum));
    ViewKit::SetIcon(gameObject(), "Confirm/Price/Icon", gems ? "Icon/Other/icon_gem" : "Icon/Other/icon_coin");
}

void CardViewScript::OnAdsPoolClick(int poolID) {
    // a video already on screen is someone else's: its reward is not this pool's
    if (AdsButtonID >= 0 || engine::AdsService::IsPlaying()) return;
    AdsButtonID = poolID;
    rewardSub_ = engine::AdsService::SubscribeReward(
        [this](const std::string& n, const std::string& p, float a) { MOnRewardedVideoReceivedRewardEvent(n, p, a); });
    closedSub_ = engine::AdsService::SubscribeClosed([this](const std::string&) { OnAdvertClosed(); });
    engine::AdsService::ShowRewardedVideo();
    // no video could start (none ready): nothing of ours is coming, so a later reward is not ours
    // either. An instant video has already finished, its reward on the way.
    if (!engine::AdsService::IsPlaying() && engine::AdsService::mode() != engine::AdsMode::Instant)
        DropAdvertRequest();
}

void CardViewScript::OnAdvertClosed() {
    // a video cut short gives nothing, and the request ends with it
    DropAdvertRequest();
}

void CardViewScript::DropAdvertRequest() {
    if (rewardSub_) engine::AdsService::UnsubscribeReward(rewardSub_);
    if (closedSub_) engine::AdsService::UnsubscribeClosed(closedSub_);
    rewardSub_ = closedSub_ = 0;
    AdsButtonID = -1;
}

void CardViewScript::MOnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&, float) {
    const int poolID = AdsButtonID;
    // once per video asked for: the request ends before anything is granted
    DropAdvertRequest();
    if (poolID < 0) {
        engine::Debug::Log("CardView: a reward for a video this view did not ask for; nothing drawn");
        return;
    }
    const DataLayoutCardPool* pool = GameDataManager::cardPool.find(poolID);
    if (!pool) {
        engine::Debug::LogWarning("CardView: an advert reward for pool " + std::to_string(poolID) +
                                  ", which the table lacks; nothing drawn");
        return;
    }
    cards.clear();
    if (!DrawRandom(*pool, pool->getNum)) return;
    StoreDrawn();
    PlayerDataManager::SaveData();
    UIManager::AddView("CardResultView", {cards});
    RemovePoolItem(poolID);
    Reposition();
}

bool CardViewScript::DrawRandom(const DataLayoutCardPool& pool, int times) {
    const size_t n = std::min(pool.cards.size(), pool.prob.size());
    if (n == 0 || times <= 0) {
        engine::Debug::LogWarning("CardView: pool " + std::to_string(pool.id) + " has no card to draw");
        return false;
    }
    if (pool.cards.size() != pool.prob.size())
        engine::Debug::LogWarning("CardView: pool " + std::to_string(pool.id) + " has " +
                                  std::to_string(pool.cards.size()) + " cards but " +
                                  std::to_string(pool.prob.size()) + " weights; the extra ones are ignored");
    const std::vector<float> weights(pool.prob.begin(), pool.prob.begin() + (long)n);
    for (int i = 0; i < times; ++i) cards.push_back(pool.cards[(size_t)GetIndexByProp(weights)]);
    return true;
}

void CardViewScript::StoreDrawn() {
    auto& dict = PlayerDataManager::GetStaffInfoDict();
    for (int staffID : cards) {
        const DataLayoutStaff* row = GameDataManager::staff.find(staffID);
        if (!row) {
            engine::Debug::LogWarning("CardView: drawn staff " + std::to_string(staffID) +
                                      " is not in the staff table; not hired");
            continue;
        }
        const int uid = Util::SpawnUniqueneKeys(dict);
        dict.Set(uid, StaffInfo(uid, staffID, 0, false, -1, row->VIT, 0, false, 0, 0, -1));
    }
}

void CardViewScript::OpenPool() {
    const DataLayoutCardPool* pool = GameDataManager::cardPool.find(selectPakID);
    if (!pool) return;
    cards.clear();
    if (pool->needType == 2 && PlayerDataManager::GetGem() < pool->needNum) {
        UIManager::AddView("TipsView", {Util::GetLocalString("1553|钻石不足！")});
        return;
    }
    if (pool->needType == 1 && PlayerDataManager::GetCoin() < pool->needNum) {
        UIManager::AddView("TipsView", {Util::GetLocalString("1541|金币不足！")});
        return;
    }
    // the cards are decided before anything is paid: a pool that cannot give one takes nothing
    bool drawn = false;
    if (pool->type == 2) {
        cards = pool->cards;
        drawn = !cards.empty();
    } else if (pool->type == 1) {
        drawn = DrawRandom(*pool, pool->getNum);
    }
    if (!drawn) {
        engine::Debug::LogWarning("CardView: pool " + std::to_string(pool->id) + " of type " +
                                  std::to_string(pool->type) + " gives no card; nothing charged");
        return;
    }
    ShowConfirm(false);
    selectPakID = -1;

    // Staff, the pack's tag and the price go into one save, so a restart can
    // neither offer a taken pack again nor keep the price without the staff.
    StoreDrawn();
    if (pool->type == 2) PlayerDataManager::AddPakToGotPak(pool->tag);
    if (pool->needType == 2) PlayerDataManager::AddGem(-pool->needNum);
    else if (pool->needType == 1) PlayerDataManager::AddCoin(-pool->needNum);
    else PlayerDataManager::SaveData();

    UIManager::AddView("CardResultView", {cards});
    if (pool->type == 2) {
        // every pack of the same tag is taken with it
        for (const auto& [id, other] : GameDataManager::cardPool) {
            if (other.type != 2 || other.tag != pool->tag) continue;
            RemovePoolItem(id);
        }
    }
    Reposition();
}

}  // namespace game
