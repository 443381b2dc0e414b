// One caller's rewarded video: its reward and close callbacks are taken only
// for the show this caller started, so a video asked for by another view (the
// card draw, the menu, an investor) never pays here, and each pays once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class AdWatch {
public:
    using Handler = std::function<void()>;
    // (reward name, placement, amount) as the service reports them
    using RewardHandler = std::function<void(const std::string&, const std::string&, float)>;

    AdWatch() = default;
    AdWatch(const AdWatch&) = delete;
    AdWatch& operator=(const AdWatch&) = delete;
    ~AdWatch() { Stop(); }

    // Subscribes to the service's reward and close callbacks (replacing an
    // earlier request of this caller, though a video it started and that is
    // still playing stays its own). Nothing reaches the handlers until Show.
    void Listen(RewardHandler onReward, Handler onClosed);
    // Asks the service for the video; true when it started (or one of ours
    // still plays), so its reward (when watched to the end) and its close
    // will come, once each.
    bool Show();
    // Drops both subscriptions; no handler of this request runs afterwards.
    void Stop();

    bool listening() const { return rewardSub_ != 0 || closedSub_ != 0; }
    // A show of ours started and has not closed yet.
    bool showing() const { return show_ != 0; }

private:
    void OnReward(const std::string& name, const std::string& placement, float amount);
    void OnClosed();

    RewardHandler onReward_;
    Handler onClosed_;
    uint64_t show_ = 0;
    int rewardSub_ = 0;
    int closedSub_ = 0;
};

}  // namespace game
