// Progress bar tween, driven by the engine's tween phase with a linear factor.
#include "game/ui/TweenProgressBar.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace game {

// Drives a progress bar and its percentage label from one tween. Begin sets the end values and
// starts the tween, whose setter passes each factor to OnUpdate, which writes the bar and then the
// label. Cache runs before the bar is touched and marks itself done before searching, so a bar or
// label added later is not picked up.
void TweenProgressBar::Cache() const {
    if (mCached) return;
    mCached = true;
    engine::GameObject* go = gameObject();
    if (!go) return;
    mBar = go->GetComponent<engine::UIProgressBar>();
    if (engine::Transform* label = go->transform()->Find("Label"))
        mLabel = label->gameObject()->GetComponent<engine::UILabel>();
}

float TweenProgressBar::value() const {
    Cache();
    engine::UIProgressBar* bar = mBar.get();
    return bar ? bar->value() : 1.f;
}

void TweenProgressBar::SetValue(float v) {
    Cache();
    if (engine::UIProgressBar* bar = mBar.get()) bar->SetValue(v);
}

void TweenProgressBar::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    // this form gives exactly `from` at 0 and exactly `to` at 1
    SetValue(from * (1.f - factor) + to * factor);
    // SetValue has already run Cache, so mLabel is filled by now. The text uses the value read
    // back from the bar, rounded down: 0.756 prints 75%.
    if (engine::UILabel* label = mLabel.get())
        label->SetText(std::to_string((int)std::floor(value() * 100.f)) + "%");
}

TweenProgressBar* TweenProgressBar::Begin(engine::GameObject* go, float duration, float alpha, float delay) {
    if (!go) {
        engine::Debug::LogWarning("TweenProgressBar::Begin: no object; nothing tweened");
        return nullptr;
    }
    auto* tw = go->GetComponent<TweenProgressBar>();
    if (!tw) tw = go->AddComponent<TweenProgressBar>();
    // The old tween must stop before the start value is read, or it could go on writing to the bar
    // alongside the new one.
    tw->tween_.Kill();
    tw->from = tw->value();
    tw->to = alpha;
    tw->factor_ = 0.f;
    // Written as a negation so that a NaN duration also jumps straight to the end.
    if (!(duration > 0.f)) {
        tw->OnUpdate(1.f, true);
        return tw;
    }
    engine::Ref<TweenProgressBar> self(tw);
    tw->tween_ = engine::Tween::To(
                     tw, [self] { return self ? self->factor_ : 1.f; },
                     [self](float f) {
                         if (!self) return;
                         self->factor_ = f;
                         self->OnUpdate(f, false);
                     },
                     1.f, duration)
                     .SetEase(engine::Ease::Linear)
                     .SetDelay(delay > 0.f ? delay : 0.f)
                     .OnComplete([self] {
                         // Ends on exactly 1, whatever factor the last step gave.
                         if (self) self->OnUpdate(1.f, true);
                     });
    return tw;
}

void TweenProgressBar::ReadFields(const engine::FieldReader& fields) {
    fields.Read("from", from);
    fields.Read("to", to);
}

}  // namespace game
