// A button: tints its target widget (and swaps its sprite, when names are
// set) for the normal, hover, pressed and disabled looks, and runs its click
// list when clicked. While the list runs, UIButton::current is the button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIInput.h"

namespace engine {

class UIWidget;

class UIButton : public Behaviour, public UIEventReceiver {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    // The button whose click list is running, else null.
    static inline UIButton* current = nullptr;

    // Object whose widget shows the looks; this object when unset.
    Ref<GameObject> tweenTarget;
    Color hover{225 / 255.f, 200 / 255.f, 150 / 255.f, 1.f};
    Color pressed{183 / 255.f, 163 / 255.f, 123 / 255.f, 1.f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.f};
    // Seconds a colour change takes (0..0.5).
    float duration = 0.2f;
    // Sprite names per look; an empty one keeps the normal sprite.
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;

    std::vector<std::function<void()>> onClick;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled);
    State state() const { return state_; }
    void SetState(State s, bool immediate);
    // The normal colour (taken from the target widget when first needed).
    Color defaultColor();
    void SetDefaultColor(Color c);
    UIWidget* targetWidget() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnUIHover(bool over) override;
    void OnUIPress(bool pressed) override;
    void OnUIClick() override;

    // "tweenTarget" (@path), "hover", "pressed", "disabledColor", "duration",
    // "normalSprite", "hoverSprite", "pressedSprite", "disabledSprite", "isEnabled"
    void ReadFields(const FieldReader& fields) override;

private:
    void Init();
    Color ColorFor(State s);
    const std::string& SpriteFor(State s) const;

    bool initialized_ = false;
    bool isEnabled_ = true;
    State state_ = State::Normal;
    Color defaultColor_ = Color::white();
    Color from_ = Color::white(), to_ = Color::white();
    float elapsed_ = 0.f;
    bool fading_ = false;
};

}  // namespace engine
