// A bar showing a value from 0 to 1 through its foreground widget: a widget
// that can fill itself partly (a filled image) gets the value as its fill
// amount; any other is resized, its start edge kept in place.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UIWidget;

class UIProgressBar : public Behaviour {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // The bar whose change list is running, else null.
    static inline UIProgressBar* current = nullptr;

    Ref<UIWidget> foregroundWidget;
    FillDirection fillDirection = FillDirection::LeftToRight;
    // 0 or 1: any value; n > 1: the value snaps to n evenly spaced steps.
    int numberOfSteps = 0;
    std::vector<std::function<void()>> onChange;

    float value() const { return value_; }
    // Clamps (and snaps to steps), shows the value and runs onChange when it moved.
    void SetValue(float v);
    // Shows the current value again (after the foreground changed).
    void ForceUpdate();
    // Forgets the foreground's full size; the next update takes it anew.
    void ResetFullSize() { captured_ = false; }

    void Awake() override { ForceUpdate(); }
    void Start() override { ForceUpdate(); }

    // "foreground" (@path), "value", "fillDirection" (name or number), "numberOfSteps"
    void ReadFields(const FieldReader& fields) override;

private:
    void Apply();

    float value_ = 1.f;
    bool captured_ = false;
    int fullWidth_ = 0, fullHeight_ = 0;
    Vector3 fullPosition_{0.f};
};

}  // namespace engine
