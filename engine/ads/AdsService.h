// The rewarded-video advert service the game talks to, offline: whether a
// video is available follows the --ads mode, and every answer and callback
// arrives later, on the main thread, from Update() in the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What the game initialises the service with. Offline, only `placements`
// and the reward fields change behaviour; the rest is kept for a real back end.
struct AdsConfig {
    std::string document;  // the advert configuration document
    std::string appId;     // the service's application identifier
    std::vector<std::string> placements{"rewarded_video"};  // names in the availability answer
    std::string rewardName = "reward";
    float rewardAmount = 1.f;
};

enum class AdsMode {
    FillRate,  // "": a video is ready a while after start and after each one shown
    Always,    // "always": a video is always available
    Never,     // "never": never available; a show does nothing
    Instant,   // "instant": available; a show rewards and closes on the next update, no screen
};

class AdsService {
public:
    using AvailabilityCallback = std::function<void(const std::map<std::string, bool>& available)>;
    // (reward name, placement, amount)
    using RewardCallback = std::function<void(const std::string& rewardName, const std::string& placement, float amount)>;
    using ClosedCallback = std::function<void(const std::string& placement)>;
    // The UI's full-screen player: told to play a video for a placement, it
    // calls `finished(true)` when the video was watched to the end and
    // `finished(false)` when it was cut short (close without reward).
    using Presenter = std::function<void(const std::string& placement, std::function<void(bool watched)> finished)>;

    // Headless video length when no presenter is installed, seconds of game time.
    static constexpr double kVideoSeconds = 5.0;
    // Fill-rate mode: first video ready this long after Init (2-6 s), the
    // next one this long after a video closed (30-90 s).
    static constexpr float kFirstFillMin = 2.f, kFirstFillMax = 6.f;
    static constexpr float kRefillMin = 30.f, kRefillMax = 90.f;

    // A fresh service for a new application run: forgets subscribers, the
    // presenter and any video. `mode` is the --ads option; unknown text is
    // logged and treated as "".
    static void Boot(const std::string& mode);
    static AdsMode mode();

    static void Init(const AdsConfig& config);
    // Asks for a video to be loaded; offline it starts the fill timer when no
    // video is ready or on its way.
    static void PreloadRewardedVideo();
    // The answer goes to the availability subscribers at the next Update;
    // several queries before that Update share one answer.
    static void QueryRewardedVideo();
    // Shows a video when one is available: reward then close callbacks once
    // it has played. With none available nothing is called back (logged).
    // Returns the show's id (never reused within a process), 0 when nothing
    // was shown.
    static uint64_t ShowRewardedVideo();
    static bool IsPlaying();
    // While a reward or close callback runs: the id of the show it belongs
    // to, so a subscriber can keep to the video it asked for; 0 otherwise.
    static uint64_t DeliveringShow();

    // Subscriptions: the id returned identifies the subscriber for
    // Unsubscribe; ids are never reused within a run. Unsubscribing, from
    // anywhere including the subscriber's own callback, takes effect at once.
    static int SubscribeAvailability(AvailabilityCallback callback);
    static int SubscribeReward(RewardCallback callback);
    static int SubscribeClosed(ClosedCallback callback);
    static bool UnsubscribeAvailability(int id);
    static bool UnsubscribeReward(int id);
    static bool UnsubscribeClosed(int id);

    // Installed by the UI; an empty function goes back to the headless timer.
    static void SetPresenter(Presenter presenter);

    // Once per frame, after the routines: advances fill and playback and
    // delivers queued answers and callbacks.
    static void Update();
};

}  // namespace engine
