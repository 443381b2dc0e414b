// Progress bar value and its foreground.
#include "engine/ui/UIProgressBar.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Clamping and snapping come before the comparison with value_, so a move that lands on the same
// step returns early and runs no callbacks. The foreground is updated before the callbacks, which
// therefore see the new value both stored and shown.
void UIProgressBar::SetValue(float v) {
    v = math::Clamp01(v);
    // Steps count both ends, so n steps have n - 1 gaps; the test for more than 1 also avoids
    // dividing by zero. With 5 steps, 0.6 * 4 = 2.4 rounds to 2, and 2 / 4 gives 0.5.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (float)(numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    Apply();
    // Saved and put back because a callback may set another bar, whose own run changes current in
    // the meantime.
    UIProgressBar* previous = current;
    current = this;
    // Iterates over a copy, so a callback may add to or clear onChange without breaking the loop.
    auto list = onChange;
    for (auto& cb : list)
        if (cb) cb();
    current = previous;
}

void UIProgressBar::ForceUpdate() { Apply(); }

void UIProgressBar::Apply() {
    UIWidget* fg = foregroundWidget.get();
    if (!fg) return;
    if (fg->SupportsFillAmount()) {
        fg->SetFillAmount(value_);
        return;
    }
    Transform* t = fg->transform();
    // The full size and position are taken once, before the first resize. Every later call
    // computes from them, otherwise the bar would shrink from its already shrunken size.
    if (!captured_) {
        captured_ = true;
        fullWidth_ = fg->width();
        fullHeight_ = fg->height();
        fullPosition_ = t->localPosition();
    }
    const Vector2 pv = fg->pivotOffset();
    const Vector3 scale = t->localScale();
    Vector3 pos = fullPosition_;
    int w = fullWidth_, h = fullHeight_;
    switch (fillDirection) {
        case FillDirection::LeftToRight: {
            // A full width of 200 with pivot 0.5, scale 1 and x = 0 puts the left edge at -100. At
            // value 0.25 the width is 50 and x becomes -75, so the bar spans -100 to -50.
            float left = fullPosition_.x - pv.x * fullWidth_ * scale.x;
            w = (int)std::lround(fullWidth_ * value_);
            pos.x = left + pv.x * w * scale.x;
            break;
        }
        case FillDirection::RightToLeft: {
            float right = fullPosition_.x + (1.f - pv.x) * fullWidth_ * scale.x;
            w = (int)std::lround(fullWidth_ * value_);
            pos.x = right - (1.f - pv.x) * w * scale.x;
            break;
        }
        case FillDirection::BottomToTop: {
            float bottom = fullPosition_.y - pv.y * fullHeight_ * scale.y;
            h = (int)std::lround(fullHeight_ * value_);
            pos.y = bottom + pv.y * h * scale.y;
            break;
        }
        case FillDirection::TopToBottom: {
            float top = fullPosition_.y + (1.f - pv.y) * fullHeight_ * scale.y;
            h = (int)std::lround(fullHeight_ * value_);
            pos.y = top - (1.f - pv.y) * h * scale.y;
            break;
        }
    }
    fg->SetDimensions(w, h);
    t->SetLocalPosition(pos);
}

void UIProgressBar::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UIProgressBar");
    UIWidget* fg = nullptr;
    if (f.Has("foreground") && !f.ReadRef("foreground", fg))
        ui_detail::LogOnce(owner + ": field 'foreground' names no widget; the bar shows nothing");
    if (fg) foregroundWidget = fg;
    ui_detail::ReadEnum(f, "fillDirection", fillDirection, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"},
                        owner);
    f.Read("numberOfSteps", numberOfSteps);
    float v = value_;
    ui_detail::WarnIfUnread(f, "value", f.Read("value", v), owner, "a number from 0 to 1");
    // shown in Awake, once the foreground has read its own size
    v = math::Clamp01(v);
    // Snaps as SetValue does but writes value_ directly, so loading fields runs no onChange
    // callbacks.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (float)(numberOfSteps - 1);
    value_ = v;
}

}  // namespace engine
