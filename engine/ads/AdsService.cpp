// Offline advert service: fill timer, headless or presented playback, and the
// queue of answers and callbacks handed out from Update.
#include "engine/ads/AdsService.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Callbacks of one kind. Delivery goes to the subscribers present when it
// starts; one that is unsubscribed meanwhile (by itself or another callback)
// is skipped, and its function object stays alive until its own call returns.
template <typename Fn>
class SubscriberList {
public:
    void Add(int id, Fn fn) { entries_.push_back({id, std::make_shared<Fn>(std::move(fn))}); }

    bool Remove(int id) { return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0; }

    void Clear() { entries_.clear(); }

    template <typename... Args>
    void Call(const Args&... args) {
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot)
            if (Contains(e.id)) (*e.fn)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Fn> fn;
    };
    bool Contains(int id) const {
        for (auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
};

enum class EventKind { Reward, Closed };

struct Event {
    EventKind kind;
    std::string placement;
    uint64_t show;
};

struct State {
    AdsMode mode = AdsMode::FillRate;
    bool initialised = false;
    AdsConfig config;

    bool ready = false;    // fill-rate mode: a video is loaded
    double fillAt = -1;    // fill-rate mode: game time the next video is ready; -1 = none coming
    bool playing = false;
    double playEnd = -1;   // headless playback: game time it ends; -1 while a presenter plays
    std::string playingPlacement;
    uint64_t playingShow = 0;
    uint64_t delivering = 0;  // show of the callback being delivered
    uint64_t serial = 0;   // tells a presenter's late "finished" from the current show

    bool queryPending = false;
    std::vector<Event> events;

    int nextId = 1;
    SubscriberList<AdsService::AvailabilityCallback> availability;
    SubscriberList<AdsService::RewardCallback> reward;
    SubscriberList<AdsService::ClosedCallback> closed;
    AdsService::Presenter presenter;
};

State& S() {
    static State state;
    return state;
}

const char* ModeName(AdsMode m) {
    switch (m) {
        case AdsMode::Always: return "always";
        case AdsMode::Never: return "never";
        case AdsMode::Instant: return "instant";
        default: return "fill rate";
    }
}

bool Available() {
    auto& s = S();
    switch (s.mode) {
        case AdsMode::Always:
        case AdsMode::Instant: return true;
        case AdsMode::Never: return false;
        default: return s.ready && !s.playing;
    }
}

void ScheduleFill(float minSeconds, float maxSeconds) {
    auto& s = S();
    if (s.mode != AdsMode::FillRate || s.ready || s.playing || s.fillAt >= 0) return;
    s.fillAt = Time::timeAsDouble() + Random::Range(minSeconds, maxSeconds);
}

void EnsureInit(const char* what) {
    if (S().initialised) return;
    Debug::LogWarning(std::string("ads: ") + what + " before Init; using the default configuration");
    AdsService::Init(AdsConfig{});
}

// The video has ended: callbacks go out at the next Update.
void Finish(bool watched) {
    auto& s = S();
    s.playing = false;
    s.playEnd = -1;
    if (watched) s.events.push_back({EventKind::Reward, s.playingPlacement, s.playingShow});
    s.events.push_back({EventKind::Closed, s.playingPlacement, s.playingShow});
    ScheduleFill(AdsService::kRefillMin, AdsService::kRefillMax);
}

}  // namespace

void AdsService::Boot(const std::string& mode) {
    auto& s = S();
    // Counters carry on, so a late report or an old id from the last run matches nothing.
    const uint64_t serial = s.serial;
    const int nextId = s.nextId;
    s = State{};
    s.serial = serial + 1;
    s.nextId = nextId;
    if (mode == "always") s.mode = AdsMode::Always;
    else if (mode == "never") s.mode = AdsMode::Never;
    else if (mode == "instant") s.mode = AdsMode::Instant;
    else if (!mode.empty())
        Debug::LogWarning("ads: unknown mode '" + mode + "' (always, never or instant); using the fill rate");
}

AdsMode AdsService::mode() { return S().mode; }

void AdsService::Init(const AdsConfig& config) {
    auto& s = S();
    if (s.initialised) Debug::LogWarning("ads: Init called again; the new configuration replaces the old one");
    s.config = config;
    s.initialised = true;
    ScheduleFill(kFirstFillMin, kFirstFillMax);
    Debug::Log(std::string("ads: offline rewarded videos, mode ") + ModeName(s.mode));
}

void AdsService::PreloadRewardedVideo() {
    EnsureInit("PreloadRewardedVideo");
    ScheduleFill(kFirstFillMin, kFirstFillMax);
}

void AdsService::QueryRewardedVideo() {
    EnsureInit("QueryRewardedVideo");
    S().queryPending = true;
}

uint64_t AdsService::ShowRewardedVideo() {
    EnsureInit("ShowRewardedVideo");
    auto& s = S();
    if (s.playing) {
        Debug::LogWarning("ads: a rewarded video is already playing; this show is ignored");
        return 0;
    }
    if (!Available()) {
        Debug::LogWarning(std::string("ads: no rewarded video available (mode ") + ModeName(s.mode) +
                          "); nothing is shown and no callback follows");
        return 0;
    }
    s.ready = false;
    s.playing = true;
    s.playingPlacement = s.config.placements.empty() ? "rewarded_video" : s.config.placements.front();
    const uint64_t serial = ++s.serial;
    s.playingShow = serial;
    if (s.mode == AdsMode::Instant) {
        Finish(true);
    } else if (s.presenter) {
        // Copy: the presenter may replace itself while it is being called.
        Presenter presenter = s.presenter;
        presenter(s.playingPlacement, [serial](bool watched) {
            auto& st = S();
            if (st.serial == serial && st.playing) Finish(watched);
        });
    } else {
        s.playEnd = Time::timeAsDouble() + kVideoSeconds;
    }
    return serial;
}

uint64_t AdsService::DeliveringShow() { return S().delivering; }

bool AdsService::IsPlaying() { return S().playing; }

int AdsService::SubscribeAvailability(AvailabilityCallback callback) {
    int id = S().nextId++;
    S().availability.Add(id, std::move(callback));
    return id;
}

int AdsService::SubscribeReward(RewardCallback callback) {
    int id = S().nextId++;
    S().reward.Add(id, std::move(callback));
    return id;
}

int AdsService::SubscribeClosed(ClosedCallback callback) {
    int id = S().nextId++;
    S().closed.Add(id, std::move(callback));
    return id;
}

bool AdsService::UnsubscribeAvailability(int id) { return S().availability.Remove(id); }
bool AdsService::UnsubscribeReward(int id) { return S().reward.Remove(id); }
bool AdsService::UnsubscribeClosed(int id) { return S().closed.Remove(id); }

void AdsService::SetPresenter(Presenter presenter) { S().presenter = std::move(presenter); }

void AdsService::Update() {
    auto& s = S();
    const double now = Time::timeAsDouble();
    if (s.playing && s.playEnd >= 0 && now >= s.playEnd) Finish(true);
    if (s.mode == AdsMode::FillRate && !s.ready && s.fillAt >= 0 && now >= s.fillAt) {
        s.ready = true;
        s.fillAt = -1;
    }

    // Taken out first: what the callbacks ask for is answered next frame.
    const bool answer = s.queryPending;
    s.queryPending = false;
    std::vector<Event> events;
    events.swap(s.events);

    if (answer) {
        std::map<std::string, bool> available;
        const bool yes = Available();
        for (auto& p : s.config.placements) available[p] = yes;
        s.availability.Call(available);
    }
    for (auto& e : events) {
        s.delivering = e.show;
        if (e.kind == EventKind::Reward) s.reward.Call(s.config.rewardName, e.placement, s.config.rewardAmount);
        else s.closed.Call(e.placement);
        s.delivering = 0;
    }
}

}  // namespace engine
