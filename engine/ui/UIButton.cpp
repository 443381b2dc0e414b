// Button looks and click list.
#include "engine/ui/UIButton.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Turns pointer events into a look on a widget and a run of the click list. Hover, press and
// enable changes choose a State; SetState applies its sprite and either sets the colour at once or
// starts a fade that Update carries on. Init must read the widget's own colour before any look
// overwrites it, so the methods that need it call it first. The target is looked up on each use:
// tweenTarget or else this object, then its children.
UIWidget* UIButton::targetWidget() const {
    GameObject* go = tweenTarget.get();
    if (!go) go = gameObject();
    if (!go) return nullptr;
    if (auto* w = go->GetComponent<UIWidget>()) return w;
    return go->GetComponentInChildren<UIWidget>();
}

void UIButton::Init() {
    if (initialized_) return;
    // Set before anything else because SetState below calls Init again.
    initialized_ = true;
    if (UIWidget* w = targetWidget()) {
        defaultColor_ = w->color();
        // A sprite name that was set explicitly wins over the widget's own.
        if (normalSprite.empty()) normalSprite = w->spriteName();
    }
    if (!isEnabled_) SetState(State::Disabled, true);
}

Color UIButton::defaultColor() {
    Init();
    return defaultColor_;
}

void UIButton::SetDefaultColor(Color c) {
    // Without this, a later Init would overwrite `c` with the widget's colour.
    Init();
    defaultColor_ = c;
    SetState(state_, true);
}

void UIButton::Awake() {
    // a button without a hit area can never be pressed
    UIHitBox::Ensure(gameObject());
}

void UIButton::OnEnable() {
    if (initialized_) SetState(isEnabled_ ? State::Normal : State::Disabled, true);
}

void UIButton::OnDisable() {
    // Update may stop while disabled, so a fade or pressed look is ended at once; the Disabled
    // look stays.
    if (initialized_ && state_ != State::Disabled) SetState(State::Normal, true);
}

Color UIButton::ColorFor(State s) {
    switch (s) {
        case State::Normal: return defaultColor_;
        case State::Hover: return hover;
        case State::Pressed: return pressed;
        case State::Disabled: return disabledColor;
    }
    return defaultColor_;
}

const std::string& UIButton::SpriteFor(State s) const {
    // A missing sprite falls back to the normal one. If that is empty too, SetState leaves the
    // widget's sprite alone.
    const std::string* name = &normalSprite;
    if (s == State::Hover && !hoverSprite.empty()) name = &hoverSprite;
    if (s == State::Pressed && !pressedSprite.empty()) name = &pressedSprite;
    if (s == State::Disabled && !disabledSprite.empty()) name = &disabledSprite;
    return *name;
}

void UIButton::SetState(State s, bool immediate) {
    Init();
    state_ = s;
    UIWidget* w = targetWidget();
    if (!w) return;
    const std::string& sprite = SpriteFor(s);
    if (!sprite.empty() && sprite != w->spriteName()) w->SetSpriteName(sprite);
    Color target = ColorFor(s);
    if (immediate || duration <= 0.f) {
        fading_ = false;
        w->SetColor(target);
    } else {
        // Starts from the colour on show, so interrupting a fade causes no jump.
        from_ = w->color();
        to_ = target;
        elapsed_ = 0.f;
        fading_ = true;
    }
}

void UIButton::SetIsEnabled(bool enabled) {
    // Before Init even an unchanged value goes through, so the look gets applied.
    if (enabled == isEnabled_ && initialized_) return;
    isEnabled_ = enabled;
    SetState(enabled ? State::Normal : State::Disabled, true);
}

void UIButton::Update() {
    Init();
    if (!fading_) return;
    UIWidget* w = targetWidget();
    if (!w) {
        fading_ = false;
        return;
    }
    elapsed_ += Time::deltaTime();
    // With a duration of 0.2, 0.05 s gives 0.25. The zero check covers a duration changed during a
    // fade.
    float t = duration > 0.f ? math::Clamp01(elapsed_ / duration) : 1.f;
    w->SetColor(t >= 1.f ? to_ : Lerp(from_, to_, t));
    if (t >= 1.f) fading_ = false;
}

void UIButton::OnUIHover(bool over) {
    // While pressed, hover changes are ignored; the release picks the next look.
    if (!isEnabled_ || state_ == State::Pressed) return;
    SetState(over ? State::Hover : State::Normal, false);
}

void UIButton::OnUIPress(bool down) {
    if (!isEnabled_) return;
    if (down) {
        SetState(State::Pressed, false);
        return;
    }
    // a mouse still over the button shows the hover look; a lifted finger does not hover
    const UIPointer* p = UIInput::currentTouch();
    bool over = p && !p->isTouch && UIInput::Raycast(p->position) == gameObject();
    SetState(over ? State::Hover : State::Normal, false);
}

void UIButton::OnUIClick() {
    if (!isEnabled_) return;
    // Kept so that a click run from inside another button's callback restores the outer button.
    UIButton* previous = current;
    current = this;
    // a callback may add to the list or destroy the button: run a copy
    auto list = onClick;
    for (auto& cb : list)
        if (cb) cb();
    // Touches only a static and a local, since a callback may have destroyed this button.
    current = previous;
}

void UIButton::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UIButton");
    GameObject* target = nullptr;
    if (f.ReadObject("tweenTarget", target)) tweenTarget = target;
    ui_detail::WarnIfUnread(f, "hover", f.Read("hover", hover), owner, "a colour");
    ui_detail::WarnIfUnread(f, "pressed", f.Read("pressed", pressed), owner, "a colour");
    ui_detail::WarnIfUnread(f, "disabledColor", f.Read("disabledColor", disabledColor), owner, "a colour");
    ui_detail::WarnIfUnread(f, "duration", f.Read("duration", duration), owner, "seconds");
    f.Read("normalSprite", normalSprite);
    f.Read("hoverSprite", hoverSprite);
    f.Read("pressedSprite", pressedSprite);
    f.Read("disabledSprite", disabledSprite);
    bool enabled = isEnabled_;
    if (f.Read("isEnabled", enabled)) {
        isEnabled_ = enabled;
        // Only records the state; the widget is tinted later by Init or OnEnable.
        if (!enabled) state_ = State::Disabled;
    }
}

}  // namespace engine
