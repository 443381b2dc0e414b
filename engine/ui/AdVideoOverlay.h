// The advert service's player when a window is open: a full-screen overlay
// above every view with a short animated poster (a nurse waving in front of
// the hospital), a countdown and a close button; when the countdown runs out
// the service hears the video was watched and hands out the reward and close
// callbacks, when the player closes it first only the close callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;
class UIButton;
class UIColorQuad;
class UILabel;
class UIPanel;
class UIWidget;

class AdVideoOverlay : public Behaviour {
public:
    // Length of the "video" in seconds of game time, like the service's own headless timer.
    static constexpr float kSeconds = 5.f;
    // Depth of the overlay's panel: above every view (the game's views use 100..950).
    static constexpr int kDepth = 5000;
    // Seconds the overlay takes to fade in (0..0.5).
    static constexpr float kFadeSeconds = 0.25f;

    // Makes the overlay the service's presenter; Uninstall gives the service
    // back its headless timer.
    static void Install();
    static void Uninstall();
    // Puts an overlay for one video on screen, in a UI root of its own that
    // survives scene loads. `finished(true)` is called once the countdown has
    // run out, `finished(false)` when the overlay is destroyed before that.
    static AdVideoOverlay* Open(const std::string& placement, std::function<void(bool watched)> finished);
    // The overlay on screen, else null.
    static AdVideoOverlay* current();

    const std::string& placement() const { return placement_; }
    float elapsed() const { return elapsed_; }
    // Whole seconds left as the countdown shows them (5, 4, ... 1).
    int secondsShown() const;
    UIPanel* panel() const;
    UILabel* countdownLabel() const;
    // Closes the video early: no reward.
    UIButton* closeButton() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Animate();
    void Close(bool watched);

    static inline Ref<AdVideoOverlay> current_;

    std::string placement_;
    std::function<void(bool)> finished_;
    float elapsed_ = 0.f;
    bool closed_ = false;

    // The moving parts of the poster, all under this object.
    Ref<Transform> sun_, cloudA_, cloudB_, nurse_, arm_, cross_;
    Ref<UIWidget> eyeL_, eyeR_;
    std::vector<Ref<UIWidget>> sparkles_;
    Ref<UIColorQuad> bar_;
    Ref<UILabel> countdown_, hint_;
    Ref<UIButton> closeButton_;
};

}  // namespace engine
