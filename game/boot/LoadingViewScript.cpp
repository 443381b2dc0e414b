// The background load of the hospital scene and the hand-over to the game's views.
#include "game/boot/LoadingViewScript.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ads/AdsService.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/boot/GameManager.h"
#include "game/core/UIManager.h"

namespace game {

namespace {

// Wall-clock seconds since this process started (the kernel's account), or
// a negative number where /proc cannot tell.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
    std::string line;
    double up = 0;
    if (!std::getline(stat, line) || !(uptime >> up)) return -1;
    // the command name may hold spaces: the fields that count follow its ')'
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // Fields 3 to 21 are read and thrown away, which leaves field 22, the process start time in
    // clock ticks since boot, for the next read.
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    // Both numbers count from boot, so their difference is the age of the process: with an uptime
    // of 1000.5 s, 99800 start ticks and 100 ticks per second, it is 1000.5 - 998 = 2.5 s.
    return up - (double)startTicks / (double)sysconf(_SC_CLK_TCK);
}

}  // namespace

void LoadingViewScript::InitView(const ViewArgs&) {
    isLoading = false;
    openedAt_ = engine::Time::timeAsDouble();
    if (engine::Transform* bar = transform()->Find("Bar")) {
        progressBar = bar->gameObject()->GetComponent<engine::UIProgressBar>();
        if (engine::Transform* label = bar->Find("Percent")) percent_ = label->gameObject()->GetComponent<engine::UILabel>();
    }
    // the advert service is set up here so a video is ready by the time the shop asks
    engine::AdsService::Init(engine::AdsConfig{});
    engine::AdsService::PreloadRewardedVideo();
    EnterMainLevel();
}

void LoadingViewScript::EnterMainLevel() {
    // The flag stays set after the load has finished; only InitView clears it, so a second call
    // cannot start another load or attach a second GameManager.
    if (isLoading) return;
    isLoading = true;
    StartCoroutine(LoadGameScene());
}

void LoadingViewScript::SetProgress(float value) {
    // Rounds to the nearest whole percent: 0.456 becomes floor(45.6 + 0.5) = 46.
    int shown = (int)std::floor(value * 100.f + 0.5f);
    engine::Debug::Log("Loading " + std::string(kSceneName) + ": " + std::to_string(shown) + "%");
    if (engine::UIProgressBar* bar = progressBar.get()) bar->SetValue(value);
    if (engine::UILabel* label = percent_.get()) label->SetText(std::to_string(shown) + "%");
}

engine::Routine LoadingViewScript::LoadGameScene() {
    std::shared_ptr<engine::AsyncOperation> op =
        beginSceneLoad ? beginSceneLoad(kSceneName) : engine::SceneManager::LoadSceneAsync(kSceneName);
    // Without an operation the loop is skipped and the set-up below runs at once.
    while (op && !op->isDone()) {
        SetProgress(op->progress());
        co_await engine::NextFrame{};
    }
    SetProgress(1.f);

    // The manager goes on the UIManager's object when there is one, because this view is removed
    // below while the manager has to keep updating.
    engine::GameObject* holder = UIManager::instance ? UIManager::instance->gameObject() : gameObject();
    holder->AddComponent<GameManager>()->InitManager();

    // Only the rest of the minimum time is waited for: ready 0.1 s after opening leaves 0.15 s,
    // ready after 0.6 s gives a negative number and no wait.
    const double left = kMinShownSeconds - (engine::Time::timeAsDouble() - openedAt_);
    if (left > 0) co_await engine::WaitForSeconds(left);
    // No co_await follows, so the remaining steps run in one go although the view has just been
    // removed.
    UIManager::RemoveView(kViewName);
    UIManager::AddView("MenuView");
    UIManager::AddView("PlayerInfoView");
    UIManager::AddView("CoinZhiShiView");
    OpenAskedView();
    const double since = SecondsSinceProcessStart();
    if (since >= 0) {
        char text[96];
        std::snprintf(text, sizeof text, "the game is ready for the player %.3f s after the process started", since);
        engine::Debug::Log(text);
    }
}

void LoadingViewScript::OpenAskedView() {
    const engine::Application* app = engine::Application::instance();
    if (!app || app->options().openView.empty()) return;
    const std::string& asked = app->options().openView;
    const size_t colon = asked.find(':');
    ViewArgs args;
    // "SomeView:3" opens SomeView with the int 3 as its one argument; without a colon the whole
    // text is the name and the arguments stay empty.
    if (colon != std::string::npos) args.push_back(std::stoi(asked.substr(colon + 1)));
    UIManager::AddView(asked.substr(0, colon), args);
}

}  // namespace game
