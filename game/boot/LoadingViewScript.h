// The loading view ("LoadingView"): loads "GameScene" in the background with
// a rising bar, sets the hospital up, then swaps itself for the three views
// that stay on screen for the whole game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/core/ViewObject.h"

namespace engine {
class UILabel;
class UIProgressBar;
}  // namespace engine

namespace game {

class LoadingViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "LoadingViewScript";
    static constexpr const char* kViewName = "LoadingView";
    static constexpr const char* kSceneName = "GameScene";
    // Seconds of game time the view stays up at least, counted from its
    // opening: long enough to see that the game is loading, not a pause on
    // top of a load that took longer (0.2..0.5).
    static constexpr double kMinShownSeconds = 0.25;

    // Starts the background load; SceneManager::LoadSceneAsync when unset
    // (tests put a load of their own here).
    static inline std::function<std::shared_ptr<engine::AsyncOperation>(const std::string&)> beginSceneLoad;

    engine::Ref<engine::UIProgressBar> progressBar;
    bool isLoading = false;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }

    // Starts the load unless it has begun.
    void EnterMainLevel();
    engine::Routine LoadGameScene();

private:
    void SetProgress(float value);
    // The view named by --open-view, for screenshots and checks.
    void OpenAskedView();

    engine::Ref<engine::UILabel> percent_;
    double openedAt_ = 0;
};

}  // namespace game
