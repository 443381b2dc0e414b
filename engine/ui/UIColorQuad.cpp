// Colour rectangle geometry.
#include "engine/ui/UIColorQuad.h"

#include "engine/ui/UIFields.h"

namespace engine {

// Draws one flat rectangle, cut down to its fill fraction. The setters mark the widget as changed
// only when a value really differs, and OnFill adds the four corners, or nothing at zero fill.
void UIColorQuad::SetFillDirection(FillDirection d) {
    if (d == fillDirection_) return;
    fillDirection_ = d;
    MarkAsChanged();
}

void UIColorQuad::SetFillAmount(float amount) {
    amount = math::Clamp01(amount);
    // Compared after clamping, so pushing a full bar past 1 does not mark it again.
    if (amount == fill_) return;
    fill_ = amount;
    MarkAsChanged();
}

void UIColorQuad::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    if (fill_ <= 0.f) return;
    Vector4 d = drawingDimensions();
    // Only the far edge moves: from 0 to 640 at 0.25, the right edge lands on 160.
    if (fillDirection_ == FillDirection::Horizontal) d.z = d.x + (d.z - d.x) * fill_;
    else d.w = d.y + (d.w - d.y) * fill_;
    verts.emplace_back(d.x, d.y, 0.f);
    verts.emplace_back(d.x, d.w, 0.f);
    verts.emplace_back(d.z, d.w, 0.f);
    verts.emplace_back(d.z, d.y, 0.f);
    uvs.emplace_back(0.f, 0.f);
    uvs.emplace_back(0.f, 1.f);
    uvs.emplace_back(1.f, 1.f);
    uvs.emplace_back(1.f, 0.f);
    // finalAlpha() takes the place of the colour's own alpha.
    Color c(color_.r, color_.g, color_.b, finalAlpha());
    cols.insert(cols.end(), 4, c);
}

void UIColorQuad::ReadFields(const FieldReader& f) {
    UIWidget::ReadFields(f);
    float a = fill_;
    if (f.Read("fillAmount", a)) SetFillAmount(a);
    FillDirection d = fillDirection_;
    ui_detail::ReadEnum(f, "fillDirection", d, {"Horizontal", "Vertical"}, ui_detail::Describe(this, "UIColorQuad"));
    SetFillDirection(d);
}

}  // namespace engine
