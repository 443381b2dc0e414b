// Scroll view dragging, momentum and spring-back.
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine {
namespace {
// Below this speed (UI units a second) a fling has stopped.
constexpr float kRestSpeed = 5.f;
// Within this many units a spring snaps to its end.
constexpr float kSpringSnap = 0.5f;
}  // namespace

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

void UIScrollView::Awake() {
    UIPanel* p = panel();
    if ((!p || !p->hasClipping()) && !warnedNoPanel_) {
        warnedNoPanel_ = true;
        ui_detail::LogOnce(ui_detail::Describe(this, "UIScrollView") +
                           " needs a clipping UIPanel on the same object; it will not scroll");
    }
}

// Multiplied into offsets and speeds to zero the axis that may not scroll.
Vector2 UIScrollView::AxisMask() const {
    switch (movement) {
        case Movement::Horizontal: return {1.f, 0.f};
        case Movement::Vertical: return {0.f, 1.f};
        case Movement::Unrestricted: return {1.f, 1.f};
    }
    return {1.f, 1.f};
}

// Measured in the panel's own space, so moving the panel does not change the box; scrolling shows
// up in the clip offset instead.
Vector4 UIScrollView::bounds() const {
    Vector4 b;
    UIMath::CalculateRelativeBounds(transform(), transform(), b, false);
    return b;
}

// Boxes are (left, bottom, right, top) with y upwards. For a view from -200 to 200, content from
// -500 to 150 gets y = 50, bringing its top to the view's top. Content from -100 to 400 gets y =
// -100, closing the gap at the bottom.
Vector2 UIScrollView::CalculateConstrainOffset() const {
    UIPanel* p = panel();
    if (!p) return Vector2(0.f);
    const Vector4 b = bounds();
    const Vector4 v = p->viewRect();
    Vector2 off(0.f);
    // content smaller than the view rests at its left / top edge
    if (b.z - b.x <= v.z - v.x) off.x = v.x - b.x;
    else if (b.x > v.x) off.x = v.x - b.x;
    else if (b.z < v.z) off.x = v.z - b.z;
    if (b.w - b.y <= v.w - v.y) off.y = v.w - b.w;
    else if (b.w < v.w) off.y = v.w - b.w;
    else if (b.y > v.y) off.y = v.y - b.y;
    return off * AxisMask();
}

bool UIScrollView::shouldMoveHorizontally() const {
    UIPanel* p = panel();
    if (!p) return false;
    Vector4 b = bounds(), v = p->viewRect();
    // Half a unit of slack, so content that is larger only by rounding still counts as fitting.
    return b.z - b.x > v.z - v.x + 0.5f;
}

bool UIScrollView::shouldMoveVertically() const {
    UIPanel* p = panel();
    if (!p) return false;
    Vector4 b = bounds(), v = p->viewRect();
    return b.w - b.y > v.w - v.y + 0.5f;
}

void UIScrollView::MoveRelative(Vector2 delta) {
    UIPanel* p = panel();
    if (!p) return;
    Transform* t = transform();
    Vector3 s = t->localScale();
    Vector3 pos = t->localPosition();
    // The delta is in local units while localPosition is in the parent's, hence the scale. The
    // clip offset is local and takes the delta unscaled: at scale 2 a delta of 10 moves the panel
    // 20 parent units and the clip offset back by 10 local ones, which is the same distance.
    pos.x += delta.x * s.x;
    pos.y += delta.y * s.y;
    t->SetLocalPosition(pos);
    p->SetClipOffset(p->clipOffset() - delta);
}

void UIScrollView::StartSpring(Vector2 offset) {
    Vector3 s = transform()->localScale();
    Vector3 pos = transform()->localPosition();
    // A fixed position in the parent's units, worked out once; content that changes size during
    // the spring does not shift the target.
    springTarget_ = Vector2(pos.x + offset.x * s.x, pos.y + offset.y * s.y);
    springing_ = true;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    Vector2 c = CalculateConstrainOffset();
    // Leftovers below 0.01 count as inside, so float error does not start a new spring.
    if (std::fabs(c.x) < 0.01f && std::fabs(c.y) < 0.01f) return false;
    if (instant) {
        // A spring left running would pull the content back to its old target on the next
        // LateUpdate.
        springing_ = false;
        MoveRelative(c);
    } else {
        StartSpring(c);
    }
    return true;
}

void UIScrollView::ResetPosition() {
    velocity_ = Vector2(0.f);
    springing_ = false;
    UIPanel* p = panel();
    if (!p) return;
    const Vector4 b = bounds(), v = p->viewRect();
    // Aligns the top left corner whether or not the content is already inside the view, unlike
    // CalculateConstrainOffset, which may return zero.
    MoveRelative(Vector2(v.x - b.x, v.w - b.w) * AxisMask());
}

void UIScrollView::OnUIPress(bool down) {
    if (down) {
        pressed_ = true;
        dragged_ = false;
        // Pressing catches the content: both a fling and a spring stop where they are.
        velocity_ = Vector2(0.f);
        springing_ = false;
        return;
    }
    pressed_ = false;
    if (dragEffect == DragEffect::None) velocity_ = Vector2(0.f);
    else velocity_ *= momentumAmount / 35.f;
    if (restrictWithinPanel) {
        Vector2 c = CalculateConstrainOffset();
        if (std::fabs(c.x) > 0.01f || std::fabs(c.y) > 0.01f) {
            // Released past an end, the content must not fling further out. It springs back with
            // MomentumAndSpring and jumps back with the other effects.
            velocity_ = Vector2(0.f);
            RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
        }
    }
}

void UIScrollView::OnUIDrag(Vector2 screenDelta) {
    UIPanel* p = panel();
    if (!p || !p->hasClipping()) return;
    const Vector2 mask = AxisMask();
    // Only axes that may scroll are asked. Returning here leaves dragged_ false, so isDragging()
    // does not report a drag that moved nothing.
    if (disableDragIfFits && !(mask.x > 0 && shouldMoveHorizontally()) && !(mask.y > 0 && shouldMoveVertically()))
        return;
    UIRoot* root = UIRoot::Find(gameObject());
    float psa = root ? root->pixelSizeAdjustment() : 1.f;
    // From screen pixels to UI units: with a manualHeight of 720 on a screen 1440 pixels high, 10
    // pixels become 5 units.
    Vector2 d = screenDelta * psa * mask;
    if (restrictWithinPanel) {
        // pulling past an end moves the content half as far: it feels held back
        Vector2 c = CalculateConstrainOffset();
        if (std::fabs(c.x) > 0.01f) d.x *= 0.5f;
        if (std::fabs(c.y) > 0.01f) d.y *= 0.5f;
        if (dragEffect != DragEffect::MomentumAndSpring) {
            // no spring: never past the ends
            MoveRelative(d);
            RestrictWithinBounds(true);
            // The move is already done, so the shared MoveRelative below must not apply it again.
            d = Vector2(0.f);
        }
    }
    if (d != Vector2(0.f)) MoveRelative(d);
    dragged_ = true;
    draggedThisFrame_ = true;
    // The floor keeps the division below finite when a frame takes no time.
    float dt = std::max(Time::deltaTime(), 1e-3f);
    // Averages the old speed with this event's to smooth out jitter. From rest, 10 units in 0.02 s
    // is 500 a second and gives 250; a second equal drag gives 375. It uses the full drag, not the
    // halved one.
    velocity_ = velocity_ * 0.5f + (screenDelta * psa * mask / dt) * 0.5f;
}

void UIScrollView::OnUIScroll(float delta) {
    if (!panel()) return;
    Vector2 mask = AxisMask();
    // wheel away from the player shows what is above (or to the left)
    Vector2 d(mask.y > 0 ? 0.f : delta * scrollWheelStep, mask.y > 0 ? -delta * scrollWheelStep : 0.f);
    // A wheel step replaces any motion in progress; an old spring would undo it.
    velocity_ = Vector2(0.f);
    springing_ = false;
    MoveRelative(d);
    if (restrictWithinPanel) RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
}

void UIScrollView::LateUpdate() {
    const float dt = Time::deltaTime();
    // Holding comes first: neither spring nor fling moves the content while it is pressed.
    if (pressed_) {
        // holding still after a drag bleeds off the fling
        if (!draggedThisFrame_) velocity_ *= std::exp(-20.f * dt);
        // Cleared after each held frame, so a frame without a drag counts as holding still.
        draggedThisFrame_ = false;
        return;
    }
    if (springing_) {
        Vector3 pos = transform()->localPosition();
        Vector2 cur(pos.x, pos.y);
        // Covers a share of the remaining distance that depends on elapsed time, so the speed is
        // the same at any frame rate. Strength 13 over 0.016 s covers about 19%.
        Vector2 next = cur + (springTarget_ - cur) * (1.f - std::exp(-springStrength * dt));
        if (glm::length(springTarget_ - next) < kSpringSnap) {
            next = springTarget_;
            springing_ = false;
        }
        Vector3 s = transform()->localScale();
        // Divided by the scale because MoveRelative multiplies by it again; a zero scale is
        // replaced by 1 to avoid dividing by zero.
        MoveRelative(Vector2((next.x - cur.x) / (s.x != 0 ? s.x : 1.f), (next.y - cur.y) / (s.y != 0 ? s.y : 1.f)));
        return;
    }
    if (glm::length(velocity_) > kRestSpeed) {
        MoveRelative(velocity_ * dt * AxisMask());
        // Exponential decay: at strength 9, about 41% of the speed is left after 0.1 s.
        velocity_ *= std::exp(-dampenStrength * dt);
        if (restrictWithinPanel) {
            Vector2 c = CalculateConstrainOffset();
            if (std::fabs(c.x) > 0.01f || std::fabs(c.y) > 0.01f) {
                velocity_ = Vector2(0.f);
                RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
            }
        }
    } else {
        velocity_ = Vector2(0.f);
    }
}

void UIScrollView::OnDisable() {
    // Forgets the press as well, so a view disabled in mid-drag does not come back believing it is
    // still held.
    pressed_ = dragged_ = draggedThisFrame_ = springing_ = false;
    velocity_ = Vector2(0.f);
}

void UIScrollView::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UIScrollView");
    ui_detail::ReadEnum(f, "movement", movement, {"Horizontal", "Vertical", "Unrestricted"}, owner);
    ui_detail::ReadEnum(f, "dragEffect", dragEffect, {"None", "Momentum", "MomentumAndSpring"}, owner);
    f.Read("restrictWithinPanel", restrictWithinPanel);
    f.Read("disableDragIfFits", disableDragIfFits);
    ui_detail::WarnIfUnread(f, "momentumAmount", f.Read("momentumAmount", momentumAmount), owner, "a number");
    ui_detail::WarnIfUnread(f, "dampenStrength", f.Read("dampenStrength", dampenStrength), owner, "a number");
    ui_detail::WarnIfUnread(f, "springStrength", f.Read("springStrength", springStrength), owner, "a number");
    ui_detail::WarnIfUnread(f, "scrollWheelStep", f.Read("scrollWheelStep", scrollWheelStep), owner, "a number");
}

}  // namespace engine
