// Subscriptions of one advert request, filtered by the id of the show it started.
#include "game/core/AdWatch.h"

#include <string>
#include <utility>

#include "engine/ads/AdsService.h"

namespace game {

void AdWatch::Listen(RewardHandler onReward, Handler onClosed) {
    // A video of ours still on screen stays ours: the player watched it, so
    // the new handlers are paid for it (once).
    const uint64_t show = show_;
    Stop();
    show_ = show;
    onReward_ = std::move(onReward);
    onClosed_ = std::move(onClosed);
    rewardSub_ = engine::AdsService::SubscribeReward(
        [this](const std::string& name, const std::string& placement, float amount) { OnReward(name, placement, amount); });
    closedSub_ = engine::AdsService::SubscribeClosed([this](const std::string&) { OnClosed(); });
}

bool AdWatch::Show() {
    if (!listening()) return false;
    if (show_ != 0 && engine::AdsService::IsPlaying()) return true;  // ours, still playing
    show_ = engine::AdsService::ShowRewardedVideo();
    return show_ != 0;
}

void AdWatch::Stop() {
    if (rewardSub_) engine::AdsService::UnsubscribeReward(rewardSub_);
    if (closedSub_) engine::AdsService::UnsubscribeClosed(closedSub_);
    rewardSub_ = closedSub_ = 0;
    show_ = 0;
}

void AdWatch::OnReward(const std::string& name, const std::string& placement, float amount) {
    if (show_ == 0 || engine::AdsService::DeliveringShow() != show_) return;
    // once: the close that follows still comes, the reward never again
    engine::AdsService::UnsubscribeReward(rewardSub_);
    rewardSub_ = 0;
    // a copy: the handler may start a new request on this watch
    RewardHandler h = onReward_;
    if (h) h(name, placement, amount);
}

void AdWatch::OnClosed() {
    if (show_ == 0 || engine::AdsService::DeliveringShow() != show_) return;
    Handler h = std::move(onClosed_);
    Stop();
    onReward_ = nullptr;
    if (h) h();
}

}  // namespace game
