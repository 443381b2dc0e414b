// A component a scene or view template can carry to try the rewarded adverts
// directly: bind a control to CheckAds or WatchAds. It tells when a video is
// available and shows the reward of the videos it asked for itself.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/core/AdWatch.h"

namespace game {

class AdsComp : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "AdsComp";

    void Start() override;
    void OnDestroy() override;

    void CheckAds();
    void WatchAds();
    void MhasRewardedVideoEvent(const std::map<std::string, bool>& obj);
    void MOnRewardedVideoReceivedRewardEvent(const std::string& rewardName, const std::string& placement, float amount);

private:
    int availabilitySub_ = 0;
    AdWatch watch_;
};

}  // namespace game
