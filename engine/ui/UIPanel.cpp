// Panel settings and template fields; the drawing is done by the layout walk
// (UIHierarchy.cpp), which fills the panel's last-layout state.
#include "engine/ui/UIPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Holds a panel's settings and derives the values that drawing needs from them. Alpha is kept
// between 0 and 1, also when read from a template, and finalAlpha combines it with the objects
// above. viewRect builds on finalClipRegion, so both follow the clip offset.
void UIPanel::SetAlpha(float a) { alpha_ = math::Clamp01(a); }

float UIPanel::finalAlpha() const {
    float a = alpha_;
    const GameObject* go = gameObject();
    // Starts at the parent because this panel's alpha is already in the product. The object
    // holding the root is counted before the walk ends there.
    for (const GameObject* g = go ? go->parent() : nullptr; g; g = g->parent()) {
        if (auto* p = g->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha();
        if (auto* w = g->GetComponent<UIWidget>(); w && w->enabled()) a *= w->alpha();
        if (g->GetComponent<UIRoot>()) break;
    }
    return a;
}

Vector4 UIPanel::finalClipRegion() const {
    return {clipRegion_.x + clipOffset_.x, clipRegion_.y + clipOffset_.y, clipRegion_.z, clipRegion_.w};
}

// Softness comes off each side: a width of 300 centred on 0 with softness 4 gives -146 to 146.
// Softness larger than half the region collapses the box to its centre instead of turning it
// inside out.
Vector4 UIPanel::viewRect() const {
    Vector4 c = finalClipRegion();
    Vector2 soft = clipping_ == UIClipping::SoftClip ? clipSoftness_ : Vector2(0.f);
    float hw = c.z * 0.5f - soft.x, hh = c.w * 0.5f - soft.y;
    if (hw < 0) hw = 0;
    if (hh < 0) hh = 0;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

void UIPanel::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UIPanel");
    ui_detail::WarnIfUnread(f, "depth", f.Read("depth", depth_), owner, "a number");
    float a = alpha_;
    ui_detail::WarnIfUnread(f, "alpha", f.Read("alpha", a), owner, "a number");
    SetAlpha(a);
    ui_detail::ReadEnum(f, "clipping", clipping_, {"None", "Clip", "SoftClip"}, owner);
    ui_detail::WarnIfUnread(f, "clipRegion", f.Read("clipRegion", clipRegion_), owner, "[cx, cy, width, height]");
    ui_detail::WarnIfUnread(f, "clipOffset", f.Read("clipOffset", clipOffset_), owner, "[x, y]");
    ui_detail::WarnIfUnread(f, "clipSoftness", f.Read("clipSoftness", clipSoftness_), owner, "[x, y]");
}

}  // namespace engine
