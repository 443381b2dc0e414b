// Showcase animation and the advert button.
#include "game/showcase/ShowcaseView.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/ads/AdsService.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/ui/TweenProgressBar.h"

namespace game {

// The bar runs by itself: Update restarts it after each rest, while LateUpdate keeps the sheet's
// scale and the held button's look. An advert goes through callbacks: a press asks which videos
// are available, the answer either starts one or reports that none is ready, a reward raises the
// count, and closing the video writes that count to the label. The flag asking_ links a press to
// its answer, so one question is open at a time. Subscriptions made in Start last until OnDestroy
// gives their ids back.
void ShowcaseView::Start() {
    if (progressBar) RestartBar();

    // The showcase boots on its own, without the game's start-up, so it sets
    // the advert service up itself (a second Init is logged and harmless).
    engine::AdsService::Init(engine::AdsConfig{});
    // The callbacks stay with the service after Start returns, so they hold a reference they can
    // test on each call instead of a bare `this`.
    engine::Ref<ShowcaseView> self(this);
    availabilityId_ = engine::AdsService::SubscribeAvailability([self](const std::map<std::string, bool>& answer) {
        ShowcaseView* v = self.get();
        // Answers reach this subscriber whether or not this view asked. Without the asking_ test,
        // one that it did not ask for would start a video.
        if (!v || !v->asking_) return;
        v->asking_ = false;
        bool ready = false;
        // One ready placement is enough; an empty answer leaves `ready` false.
        for (auto& [placement, yes] : answer) ready = ready || yes;
        if (ready) {
            v->SetStatus("Playing the advert…  广告播放中…");
            engine::AdsService::ShowRewardedVideo();
        } else {
            v->SetStatus("No advert ready yet, try again soon.  广告还没准备好。");
        }
    });
    rewardId_ = engine::AdsService::SubscribeReward([self](const std::string&, const std::string&, float) {
        // Only counted here and shown on closing. The count is a running total, so a video closed
        // without a reward after two rewarded ones shows 2 again.
        if (ShowcaseView* v = self.get()) ++v->rewards_;
    });
    closedId_ = engine::AdsService::SubscribeClosed([self](const std::string&) {
        ShowcaseView* v = self.get();
        if (!v) return;
        const std::string count = std::to_string(v->rewards_);
        if (engine::UILabel* l = v->advertStatus.get())
            l->SetText("Rewards received: " + count + "  已获得奖励：" + count);
    });
    if (engine::UIButton* b = advertButton.get()) b->onClick.push_back([self] {
        if (ShowcaseView* v = self.get()) v->AskForAdvert();
    });
}

void ShowcaseView::RestartBar() {
    engine::GameObject* go = progressBar.get();
    auto* tw = go->GetComponent<TweenProgressBar>();
    if (!tw) tw = go->AddComponent<TweenProgressBar>();
    // Both ends are zeroed so that nothing of the last round is left in the tween when the empty
    // bar is drawn and the next fill begins.
    tw->from = tw->to = 0.f;
    tw->OnUpdate(0.f, true);  // back to empty, "0%" on the label
    TweenProgressBar::Begin(go, fillSeconds, 1.f);
    hold_ = holdSeconds;
}

void ShowcaseView::Update() {
    engine::GameObject* go = progressBar.get();
    auto* tw = go ? go->GetComponent<TweenProgressBar>() : nullptr;
    if (!tw || tw->isPlaying()) return;
    // full: rest a moment so "100%" can be read, then fill again
    hold_ -= engine::Time::deltaTime();
    // With a rest of 0.8 s and frames of 0.5 s, the first leaves 0.3 and the second -0.2, which
    // restarts the bar. A rest of 0 restarts it on the first frame that finds it full.
    if (hold_ <= 0.f) RestartBar();
}

// Called every frame, so the sheet follows a resized window. An active width of 960 against a
// sheet of 1280 gives a scale of 0.75; 1600 would give 1.25 and is capped at 1. The scale is
// written only when it differs.
void ShowcaseView::FitSheet() {
    engine::GameObject* go = sheet.get();
    engine::UIRoot* root = engine::UIRoot::Find(gameObject());
    if (!go || !root) return;
    // 720 units high whatever the screen: only a narrower shape needs the sheet smaller
    float k = std::min(1.f, root->activeWidth() / sheetWidth);
    if (go->transform()->localScale().x != k) go->transform()->SetLocalScale(engine::Vector3(k, k, 1.f));
}

void ShowcaseView::LateUpdate() {
    FitSheet();
    // A press and release would drop the look; put it back so it can be seen
    // without holding the mouse down.
    engine::UIButton* b = pressedButton.get();
    // A disabled button is left alone, so its disabled look is not overwritten.
    if (b && b->isEnabled() && b->state() != engine::UIButton::State::Pressed)
        b->SetState(engine::UIButton::State::Pressed, true);
}

void ShowcaseView::AskForAdvert() {
    if (engine::AdsService::IsPlaying() || asking_) return;
    // Set before the query, so that even an answer delivered during the call is accepted.
    asking_ = true;
    SetStatus("Looking for an advert…  正在查找广告…");
    engine::AdsService::QueryRewardedVideo();
}

void ShowcaseView::SetStatus(const char* text) {
    if (engine::UILabel* l = advertStatus.get()) l->SetText(text);
}

void ShowcaseView::OnDestroy() {
    engine::AdsService::UnsubscribeAvailability(availabilityId_);
    engine::AdsService::UnsubscribeReward(rewardId_);
    engine::AdsService::UnsubscribeClosed(closedId_);
}

void ShowcaseView::ReadFields(const engine::FieldReader& f) {
    const std::string owner = "ShowcaseView on '" + gameObject()->name() + "'";
    auto warnMissing = [&](const char* key, bool found) {
        // A key left out is silent, since each part is optional; only a key that is present and
        // leads nowhere is worth a warning.
        if (f.Has(key) && !found)
            engine::Debug::LogWarning(owner + ": '" + key + "' names nothing usable; that part stays still");
    };
    engine::GameObject* sheetObject = nullptr;
    warnMissing("sheet", f.ReadObject("sheet", sheetObject));
    sheet = sheetObject;
    // FitSheet divides by this width, so zero must not get through. The negated test also turns
    // away NaN.
    if (f.Read("sheetWidth", sheetWidth) && !(sheetWidth >= 320.f && sheetWidth <= 4000.f)) {
        engine::Debug::LogWarning(owner + ": 'sheetWidth' is outside 320..4000; using 1280");
        sheetWidth = 1280.f;
    }
    engine::GameObject* bar = nullptr;
    warnMissing("progressBar", f.ReadObject("progressBar", bar));
    progressBar = bar;
    warnMissing("pressedButton", f.ReadRef("pressedButton", pressedButton));
    warnMissing("advertButton", f.ReadRef("advertButton", advertButton));
    warnMissing("advertStatus", f.ReadRef("advertStatus", advertStatus));
    if (f.Read("fillSeconds", fillSeconds) && !(fillSeconds >= 0.5f && fillSeconds <= 30.f)) {
        engine::Debug::LogWarning(owner + ": 'fillSeconds' is outside 0.5..30; using 3");
        fillSeconds = 3.f;
    }
    if (f.Read("holdSeconds", holdSeconds) && !(holdSeconds >= 0.f && holdSeconds <= 10.f)) {
        engine::Debug::LogWarning(owner + ": 'holdSeconds' is outside 0..10; using 0.8");
        holdSeconds = 0.8f;
    }
}

}  // namespace game
