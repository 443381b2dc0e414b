// The offline advert service: modes, delivery of answers and callbacks from
// the frame loop, unsubscribing during delivery, the fill-rate timer and the
// presenter hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Drives the static advert service through boot, init, query and show, and checks what it calls
// back, in which order and after how many frames. The fixture's Start boots a mode and subscribes
// recorders that append to seen; RunFrames and RunSeconds then move the loop on, as answers must
// not come from inside the call that asked for them. Tests that need other handlers call Boot and
// Init directly or add subscribers after Start. Service state outlives a single Start, so running
// several in one test relies on Boot dropping the earlier subscribers.
bool AnyTrue(const std::map<std::string, bool>& m) {
    for (auto& [name, yes] : m)
        if (yes) return true;
    return false;
}

// Boots the service in a mode and records, in order, everything it calls back.
class AdsTest : public testing_support::TestWorld {
protected:
    // Subscribing comes last because Boot drops subscribers. seen is not cleared here, so a test
    // that starts again clears it itself.
    void Start(const std::string& mode, AdsConfig config = {}) {
        AdsService::Boot(mode);
        AdsService::Init(config);
        AdsService::SubscribeAvailability(
            [this](const std::map<std::string, bool>& m) { seen.push_back(AnyTrue(m) ? "available" : "none"); });
        AdsService::SubscribeReward([this](const std::string& name, const std::string& placement, float amount) {
            seen.push_back("reward " + name + " " + placement + " " + std::to_string(amount));
        });
        AdsService::SubscribeClosed([this](const std::string& placement) { seen.push_back("closed " + placement); });
    }

    // Asks and lets one frame pass for the answer.
    bool Ask() {
        // Wipes earlier records and expects exactly one new one, so it must not be used while a
        // show still has callbacks due in the next frame.
        seen.clear();
        AdsService::QueryRewardedVideo();
        RunFrames(1);
        EXPECT_EQ(seen.size(), 1u);
        return !seen.empty() && seen.back() == "available";
    }

    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        // Keeps the first word: "reward gems main 2.500000" becomes "reward". For a record without
        // a space, find gives npos and substr returns it whole.
        for (auto& s : seen) out.push_back(s.substr(0, s.find(' ')));
        return out;
    }

    std::vector<std::string> seen;
    using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(AdsTest, ModesDecideAvailabilityAndWhatAShowGives) {
    // Both lists are cumulative from the show, as seen is not cleared between the two checks;
    // "instant" therefore has the same pair in both, and a third call after the first frame would
    // fail.
    struct Case {
        std::string mode;
        bool availableAtStart;
        std::vector<std::string> afterOneFrame, afterSixSeconds;
    } cases[] = {
        {"always", true, {}, {"reward", "closed"}},
        {"instant", true, {"reward", "closed"}, {"reward", "closed"}},
        {"never", false, {}, {}},
        {"", false, {}, {}},           // fill rate: the first video is not loaded yet
        {"sometimes", false, {}, {}},  // unknown: logged, then like ""
    };
    for (auto& c : cases) {
        SCOPED_TRACE("mode '" + c.mode + "'");
        seen.clear();
        Start(c.mode);
        AdsService::QueryRewardedVideo();
        EXPECT_TRUE(seen.empty()) << "answered from inside the query";
        RunFrames(1);
        EXPECT_EQ(seen, Names{c.availableAtStart ? "available" : "none"});

        seen.clear();
        AdsService::ShowRewardedVideo();
        EXPECT_TRUE(seen.empty()) << "called back from inside the show";
        RunFrames(1);
        EXPECT_EQ(Calls(), c.afterOneFrame);
        RunSeconds(6);
        EXPECT_EQ(Calls(), c.afterSixSeconds);
    }
    // The first message comes from the last row, the second from rows whose show had nothing to
    // play.
    EXPECT_TRUE(LogContains("unknown mode 'sometimes'"));
    EXPECT_TRUE(LogContains("no rewarded video available"));
}

TEST_F(AdsTest, UseBeforeInitIsLoggedAndStillAnswered) {
    // Init is left out on purpose: the query has to log the mistake and still deliver. Adding the
    // bool counts only answers that report a video.
    AdsService::Boot("always");
    int answers = 0;
    AdsService::SubscribeAvailability([&](const std::map<std::string, bool>& m) { answers += AnyTrue(m); });
    AdsService::QueryRewardedVideo();
    RunFrames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(LogContains("before Init"));
}

TEST_F(AdsTest, OneAnswerReachesEverySubscriberOnce) {
    AdsConfig config;
    config.placements = {"menu", "cards"};
    AdsService::Boot("always");
    AdsService::Init(config);
    std::vector<std::map<std::string, bool>> got[3];
    for (auto& g : got) AdsService::SubscribeAvailability([&g](const std::map<std::string, bool>& m) { g.push_back(m); });
    AdsService::QueryRewardedVideo();
    AdsService::QueryRewardedVideo();  // the menu's two polls in one frame share one answer
    // Three frames instead of one, so a second answer queued for a later frame would show up as an
    // extra entry.
    RunFrames(3);
    for (auto& g : got) {
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0], (std::map<std::string, bool>{{"cards", true}, {"menu", true}}));
    }
}

TEST_F(AdsTest, UnsubscribingDuringDeliveryTakesEffectAtOnce) {
    AdsService::Boot("always");
    AdsService::Init({});
    std::vector<std::string> calls;
    // The handlers capture these by reference because the ids are known only once Subscribe
    // returns. That works as delivery waits for the frame loop, when all the ids it reads are set.
    int self = 0, victim = 0, late = 0;
    self = AdsService::SubscribeAvailability([&](const std::map<std::string, bool>&) {
        calls.push_back("self");
        EXPECT_TRUE(AdsService::UnsubscribeAvailability(self));  // like the menu's one-shot handler
        EXPECT_TRUE(AdsService::UnsubscribeAvailability(victim));
        // Subscribing now is for the next answer, not this one.
        late = AdsService::SubscribeAvailability([&](const std::map<std::string, bool>&) { calls.push_back("late"); });
    });
    // Subscribed after the handler that removes it, so its turn is still to come when it is
    // dropped in mid-delivery.
    victim = AdsService::SubscribeAvailability([&](const std::map<std::string, bool>&) { calls.push_back("victim"); });
    AdsService::SubscribeAvailability([&](const std::map<std::string, bool>&) { calls.push_back("stays"); });

    AdsService::QueryRewardedVideo();
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "stays"}));
    calls.clear();
    AdsService::QueryRewardedVideo();
    RunFrames(1);
    // Subscription order holds across rounds: "stays" joined before the first delivery and "late"
    // during it.
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "late"}));
    EXPECT_FALSE(AdsService::UnsubscribeAvailability(self));  // already gone
    EXPECT_FALSE(AdsService::UnsubscribeReward(late));        // ids belong to their kind
}

TEST_F(AdsTest, RewardThenCloseOnceTheVideoHasPlayed) {
    AdsConfig config;
    config.placements = {"main"};
    config.rewardName = "gems";
    config.rewardAmount = 2.5f;
    Start("always", config);
    // The menu's pattern: the reward handler leaves, the close still arrives.
    int rewardOnce = 0;
    // Added after Start's recorder, so its line follows the recorder's. It removes itself while
    // rewards are being delivered, which must not stop the close.
    rewardOnce = AdsService::SubscribeReward([&](const std::string&, const std::string&, float) {
        seen.push_back("menu reward");
        AdsService::UnsubscribeReward(rewardOnce);
    });

    AdsService::ShowRewardedVideo();
    AdsService::ShowRewardedVideo();  // a second show while playing is ignored
    EXPECT_TRUE(AdsService::IsPlaying());
    // Brackets the end of the video: half a second before it nothing has arrived, and the next
    // second carries the clock half a second past it.
    RunSeconds(AdsService::kVideoSeconds - 0.5);
    EXPECT_TRUE(seen.empty());
    RunSeconds(1);
    EXPECT_EQ(seen, (Names{"reward gems main " + std::to_string(2.5f), "menu reward", "closed main"}));
    EXPECT_FALSE(AdsService::IsPlaying());
    EXPECT_TRUE(LogContains("already playing"));

    seen.clear();
    AdsService::ShowRewardedVideo();
    RunSeconds(AdsService::kVideoSeconds + 0.5);
    // Had the one-shot handler survived, its "menu reward" record would add a "menu" entry between
    // these two.
    EXPECT_EQ(Calls(), (Names{"reward", "closed"}));
}

TEST_F(AdsTest, FillRateMakesAVideoReadyAWhileAfterStartAndAfterEachShow) {
    Start("");
    AdsService::PreloadRewardedVideo();  // does not bring the first video forward
    // Poll once a second, as the menu and the red dot do.
    auto secondsUntilReady = [&](int limit) {
        for (int s = 0; s <= limit; ++s) {
            if (Ask()) return s;
            // Ask has already used one frame, so the rest of the second is run here and s counts
            // whole seconds. A result of -1 means the limit passed without a video, which fails
            // the lower bound.
            RunSeconds(1.0 - kStep);
        }
        return -1;
    };
    int first = secondsUntilReady(20);
    EXPECT_GE(first, (int)AdsService::kFirstFillMin);
    // The extra second allows for polling: a video ready at 7.3 seconds is first noticed by the
    // poll at 8.
    EXPECT_LE(first, (int)AdsService::kFirstFillMax + 1);

    seen.clear();
    AdsService::ShowRewardedVideo();
    // Runs just one step past the video, so the refill count below starts close to its end.
    RunSeconds(AdsService::kVideoSeconds + kStep);
    EXPECT_EQ(Calls(), (Names{"reward", "closed"}));

    int refill = secondsUntilReady(200);
    EXPECT_GE(refill, (int)AdsService::kRefillMin);
    EXPECT_LE(refill, (int)AdsService::kRefillMax + 1);
}

TEST_F(AdsTest, PresenterPlaysTheVideoAndReportsTheEnd) {
    struct Case {
        const char* name;
        bool watched;
        bool finishInsidePlay;
        std::vector<std::string> expect;
    } cases[] = {
        {"watched", true, false, {"reward", "closed"}},
        {"cut short", false, false, {"closed"}},
        {"finished at once", true, true, {"reward", "closed"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Start("always");
        std::vector<std::string> played;
        std::function<void(bool)> finish;
        AdsService::SetPresenter([&](const std::string& placement, std::function<void(bool)> finished) {
            played.push_back(placement);
            // Stored before the possible immediate call, because the late second report further
            // down needs it in all three cases.
            finish = finished;
            if (c.finishInsidePlay) finished(c.watched);
        });
        AdsService::ShowRewardedVideo();
        // With a default config the show carries this placement name.
        EXPECT_EQ(played, Names{"rewarded_video"});
        // This also covers the row that finishes inside the presenter: its callbacks still wait
        // for the next frame.
        EXPECT_TRUE(seen.empty());
        if (!c.finishInsidePlay) {
            RunSeconds(AdsService::kVideoSeconds * 2);  // the presenter, not a timer, decides the end
            EXPECT_TRUE(seen.empty());
            finish(c.watched);
            EXPECT_TRUE(seen.empty()) << "called back from inside the presenter";
        }
        RunFrames(1);
        EXPECT_EQ(Calls(), c.expect);
        finish(true);  // a late second report changes nothing
        RunFrames(1);
        EXPECT_EQ(Calls(), c.expect);
    }
}

TEST_F(AdsTest, InstantModeShowsNoScreen) {
    Start("instant");
    bool presented = false;
    // The presenter only sets a flag and never reports an end, so the reward and close below must
    // come from the service alone.
    AdsService::SetPresenter([&](const std::string&, std::function<void(bool)>) { presented = true; });
    AdsService::ShowRewardedVideo();
    RunFrames(1);
    EXPECT_FALSE(presented);
    EXPECT_EQ(Calls(), (Names{"reward", "closed"}));
}

TEST_F(AdsTest, ABootForgetsTheLastRun) {
    Start("always");
    std::function<void(bool)> oldFinish;
    // Keeps the finish callback without calling it, which leaves the first run's show playing when
    // the second Start comes.
    AdsService::SetPresenter([&](const std::string&, std::function<void(bool)> f) { oldFinish = f; });
    AdsService::ShowRewardedVideo();
    int oldId = AdsService::SubscribeAvailability([](const std::map<std::string, bool>&) {});

    seen.clear();
    Start("always");  // a new application run
    EXPECT_FALSE(AdsService::IsPlaying());
    EXPECT_FALSE(AdsService::UnsubscribeAvailability(oldId)) << "an old id removed a new subscriber";
    AdsService::ShowRewardedVideo();  // headless now: no presenter survived
    oldFinish(true);                  // the old run's screen reports late
    RunFrames(1);
    // The new show has run for one frame only, so a reward here would mean the old callback had
    // ended it.
    EXPECT_TRUE(seen.empty());
    RunSeconds(AdsService::kVideoSeconds + 0.5);
    EXPECT_EQ(Calls(), (Names{"reward", "closed"}));
    // Ask also expects a single record, so this fails if the first run's recorder were still
    // subscribed beside the new one.
    EXPECT_TRUE(Ask());
}

TEST_F(AdsTest, EveryCallbackSaysWhichShowItBelongsTo) {
    Start("always");
    std::vector<uint64_t> during;
    AdsService::SubscribeReward([&](const std::string&, const std::string&, float) {
        during.push_back(AdsService::DeliveringShow());
    });
    AdsService::SubscribeClosed([&](const std::string&) { during.push_back(AdsService::DeliveringShow()); });
    // The returned id is what DeliveringShow must report during this show's callbacks; zero stands
    // for no show.
    const uint64_t first = AdsService::ShowRewardedVideo();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(AdsService::ShowRewardedVideo(), 0u) << "refused while one plays";
    RunSeconds(AdsService::kVideoSeconds + 0.5);
    const uint64_t second = AdsService::ShowRewardedVideo();
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    RunSeconds(AdsService::kVideoSeconds + 0.5);
    // Two entries per show, one from the reward and one from the close, both with the id that
    // their own ShowRewardedVideo returned.
    EXPECT_EQ(during, (std::vector<uint64_t>{first, first, second, second}));
    EXPECT_EQ(AdsService::DeliveringShow(), 0u) << "outside a callback";

    // a new run never hands out an id of the last one
    Start("never");
    EXPECT_EQ(AdsService::ShowRewardedVideo(), 0u) << "nothing to show";
    Start("instant");
    // Greater, not just different: ids keep rising across boots, so one kept from an earlier run
    // cannot match a later show.
    EXPECT_GT(AdsService::ShowRewardedVideo(), second);
}
