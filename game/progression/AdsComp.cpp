// The advert try-out component: availability tips and the reward message.
#include "game/progression/AdsComp.h"

#include "engine/ads/AdsService.h"
#include "game/core/UIManager.h"

namespace game {

// Shows a tip when an advert video is available and a message when one pays its reward. Start
// subscribes to the availability answers that CheckAds asks for, and WatchAds sets its reward
// callback on watch_ before showing the video. OnDestroy ends both, since the callbacks capture
// this.
void AdsComp::Start() {
    availabilitySub_ = engine::AdsService::SubscribeAvailability(
        [this](const std::map<std::string, bool>& a) { MhasRewardedVideoEvent(a); });
}

void AdsComp::OnDestroy() {
    if (availabilitySub_) engine::AdsService::UnsubscribeAvailability(availabilitySub_);
    availabilitySub_ = 0;
    watch_.Stop();
}

void AdsComp::CheckAds() { engine::AdsService::QueryRewardedVideo(); }

void AdsComp::WatchAds() {
    watch_.Listen([this](const std::string& n, const std::string& p, float a) { MOnRewardedVideoReceivedRewardEvent(n, p, a); },
                  nullptr);
    watch_.Show();
}

void AdsComp::MhasRewardedVideoEvent(const std::map<std::string, bool>& obj) {
    for (const auto& [placement, available] : obj)
        if (available) {
            UIManager::AddView("TipsView", {std::string("有广告了")});
            // One tip is enough, however many placements are available.
            return;
        }
}

void AdsComp::MOnRewardedVideoReceivedRewardEvent(const std::string& rewardName, const std::string&, float) {
    UIManager::AddView("MessageView", {std::string("广告奖励：") + rewardName});
}

}  // namespace game
