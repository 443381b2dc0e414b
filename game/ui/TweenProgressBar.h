// Moves a progress bar's value from one number to another over time and
// prints it as a whole percentage on the bar's child "Label".
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class UILabel;
class UIProgressBar;
}  // namespace engine

namespace game {

class TweenProgressBar : public engine::Behaviour {
public:
    float from = 1.f;
    float to = 1.f;

    // The bar's value; 1 when the object has no progress bar.
    float value() const;
    void SetValue(float v);

    // Sets the value to lerp(from, to, factor) and the label to its percentage.
    void OnUpdate(float factor, bool isFinished);

    // Starts (or restarts) the tween on `go` from the bar's current value to
    // `alpha`, after `delay` seconds, lasting `duration`; a duration of 0 or
    // less jumps to the end at once. Adds the component when `go` lacks it.
    static TweenProgressBar* Begin(engine::GameObject* go, float duration, float alpha, float delay = 0.f);

    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

    bool isPlaying() const { return tween_.IsPlaying(); }

    // "from", "to".
    void ReadFields(const engine::FieldReader& fields) override;
    void OnDestroy() override { tween_.Kill(); }

private:
    // Finds the bar and its label the first time either is needed.
    void Cache() const;

    mutable bool mCached = false;
    mutable engine::Ref<engine::UIProgressBar> mBar;
    mutable engine::Ref<engine::UILabel> mLabel;
    float factor_ = 0.f;
    engine::TweenHandle tween_;
};

}  // namespace game
