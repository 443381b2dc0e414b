// A list that the player drags: the panel on the same object clips it and
// moves with the drag (its clip offset moves the other way, so the visible
// window stays put). Drags carry momentum; content pulled past its ends
// springs back. Wheel steps scroll too.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIInput.h"

namespace engine {

class UIPanel;

class UIScrollView : public Behaviour, public UIEventReceiver {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    // Keep the content inside the view when a drag or a fling ends.
    bool restrictWithinPanel = true;
    // Ignore drags when everything already fits in the view.
    bool disableDragIfFits = false;
    // How much of the release speed carries on (35 is a light flick; 0..100).
    float momentumAmount = 35.f;
    // How quickly a fling slows down (per second; 4..20).
    float dampenStrength = 9.f;
    // How quickly content springs back into view (per second; 8..20).
    float springStrength = 13.f;
    // UI units scrolled per wheel step.
    float scrollWheelStep = 60.f;

    UIPanel* panel() const;
    // Box around every widget under the panel, in the panel's local units (x0, y0, x1, y1).
    Vector4 bounds() const;
    // How far the content must move to sit inside the view (zero when it does).
    Vector2 CalculateConstrainOffset() const;
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;

    // Moves the content by `delta` local units (the view stays where it is on screen).
    void MoveRelative(Vector2 delta);
    // Brings the content back inside the view; instantly or with a spring. False when it was inside.
    bool RestrictWithinBounds(bool instant);
    // Back to the start: content's top (and left) edge at the view's; stops any motion.
    void ResetPosition();

    bool isDragging() const { return pressed_ && dragged_; }
    bool isSpringing() const { return springing_; }
    Vector2 velocity() const { return velocity_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnUIPress(bool pressed) override;
    void OnUIDrag(Vector2 delta) override;
    void OnUIScroll(float delta) override;

    // "movement", "dragEffect" (name or number), "restrictWithinPanel", "disableDragIfFits",
    // "momentumAmount", "dampenStrength", "springStrength", "scrollWheelStep"
    void ReadFields(const FieldReader& fields) override;

private:
    Vector2 AxisMask() const;
    void StartSpring(Vector2 offset);

    bool pressed_ = false;
    bool dragged_ = false;
    bool draggedThisFrame_ = false;
    Vector2 velocity_{0.f};
    bool springing_ = false;
    Vector2 springTarget_{0.f};  // panel local position the spring goes to
    bool warnedNoPanel_ = false;
};

}  // namespace engine
