// Widget size, pivot, colour and anchors, and the template fields they read.
// The geometry cache itself is handled by the layout walk (UIHierarchy.cpp).
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine {

// Holds a widget's size, pivot, colour and anchors, and marks its geometry for rebuilding when one
// of the first three changes. The setters compare with the stored value first, so setting the same
// value again costs no refill. ReadFields goes through the same setters, which lets templates and
// code follow the same rules. Anchors are only stored here; the layout applies them. The alpha and
// drawn state reported here depend on UIHierarchy, which knows whether a layout is filling
// geometry and how many layouts have run.
UIWidget::~UIWidget() = default;

void UIWidget::SetWidth(int w) {
    // Clamped before the comparison, so a negative width on a widget of width 0 changes nothing.
    // minWidth() is not consulted here.
    w = std::max(0, w);
    if (w == width_) return;
    width_ = w;
    MarkAsChanged();
}

void UIWidget::SetHeight(int h) {
    h = std::max(0, h);
    if (h == height_) return;
    height_ = h;
    MarkAsChanged();
}

void UIWidget::SetDimensions(int w, int h) {
    SetWidth(w);
    SetHeight(h);
}

void UIWidget::SetPivot(UIPivot p) {
    if (p == pivot_) return;
    pivot_ = p;
    MarkAsChanged();
}

Vector2 UIWidget::PivotOffset(UIPivot p) {
    switch (p) {
        case UIPivot::TopLeft: return {0.f, 1.f};
        case UIPivot::Top: return {0.5f, 1.f};
        case UIPivot::TopRight: return {1.f, 1.f};
        case UIPivot::Left: return {0.f, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1.f, 0.5f};
        case UIPivot::BottomLeft: return {0.f, 0.f};
        case UIPivot::Bottom: return {0.5f, 0.f};
        case UIPivot::BottomRight: return {1.f, 0.f};
    }
    // Reached only by a value outside the enumerators, such as one cast from a number; it counts
    // as centred.
    return {0.5f, 0.5f};
}

Vector2 UIWidget::pivotOffset() const { return PivotOffset(pivot_); }

void UIWidget::SetDepth(int d) {
    // depth orders drawing only: the cached geometry stays valid
    depth_ = d;
}

void UIWidget::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkAsChanged();
}

void UIWidget::SetAlpha(float a) {
    // Clamped first, so that 1.5 on an opaque widget compares equal and triggers no refill.
    a = math::Clamp01(a);
    if (a == color_.a) return;
    color_.a = a;
    MarkAsChanged();
}

float UIWidget::finalAlpha() const {
    // While geometry is being filled, the layout has already worked out this value, which spares
    // each OnFill the walk up the hierarchy.
    if (UIHierarchy::filling()) return layoutAlpha_;
    float a = color_.a;
    const GameObject* go = gameObject();
    if (!go) return a;
    // On the widget's own object only panels are multiplied in, because its own alpha is already
    // in `a`. Above it both panels and widgets count: a widget at 0.5 under a panel at 0.8 and a
    // widget at 0.5 gives 0.2. Disabled ones are left out.
    bool self = true;
    for (const GameObject* g = go; g; g = g->parent()) {
        for (auto& c : g->components()) {
            if (auto* p = dynamic_cast<const UIPanel*>(c.get())) {
                if (p->enabled()) a *= p->alpha();
            } else if (!self) {
                if (auto* w = dynamic_cast<const UIWidget*>(c.get()); w && w->enabled()) a *= w->alpha();
            }
        }
        // Tested after the components were multiplied, so a panel on the root object still counts.
        if (g->GetComponent<UIRoot>()) break;
        self = false;
    }
    return a;
}

Vector4 UIWidget::drawingDimensions() const {
    // The pivot is the local origin: 100 by 40 gives (-50, -20, 50, 20) when centred and (0, -40,
    // 100, 0) with TopLeft.
    Vector2 p = pivotOffset();
    float x0 = -p.x * width_, y0 = -p.y * height_;
    return {x0, y0, x0 + width_, y0 + height_};
}

void UIWidget::MarkAsChanged() { changed_ = true; }

UIPanel* UIWidget::panel() const { return panel_.get(); }

// Zero means never drawn. Without the first test, a new widget would count as drawn while the
// layout count is still 0.
bool UIWidget::wasDrawn() const { return drawnLayout_ != 0 && drawnLayout_ == UIHierarchy::layoutCount(); }

void UIWidget::SetAnchor(UIAnchorPoint::Kind kind, float left, float bottom, float right, float top,
                         UIWidget* target) {
    // Offsets are added to the target's edge, so insets on the right and top are negative: right =
    // -10 puts the edge 10 units inside.
    Ref<UIWidget> t(target);
    leftAnchor = {kind, t, 0.f, left};
    bottomAnchor = {kind, t, 0.f, bottom};
    rightAnchor = {kind, t, 1.f, right};
    topAnchor = {kind, t, 1.f, top};
}

void UIWidget::ClearAnchors() { leftAnchor = rightAnchor = bottomAnchor = topAnchor = UIAnchorPoint{}; }

namespace {

// {"target": "parent" | "screen" | "@path", "relative": 0..1, "absolute": units}
void ReadAnchor(const FieldReader& f, const char* key, UIAnchorPoint& out, float defaultRelative,
                const std::string& owner) {
    // An absent key leaves the anchor as it is, and so does every early return below, since the
    // result is built in a local and copied out last.
    if (!f.Has(key)) return;
    const auto& j = f.raw()[key];
    if (!j.is_object()) {
        ui_detail::LogOnce(owner + ": field '" + key +
                           "' should be {\"target\": \"parent\"|\"screen\"|\"@path\", \"relative\", \"absolute\"}");
        return;
    }
    UIAnchorPoint a;
    a.relative = defaultRelative;
    // A missing target, or one that is not a string, means the parent: {"absolute": -10} for the
    // right edge gives relative 1 and offset -10 from the parent.
    std::string target = j.contains("target") && j["target"].is_string() ? j["target"].get<std::string>() : "parent";
    if (target == "parent") {
        a.kind = UIAnchorPoint::Kind::Parent;
    } else if (target == "screen") {
        a.kind = UIAnchorPoint::Kind::Screen;
    } else if (!target.empty() && target[0] == '@') {
        GameObject* go = f.ResolveNode(j["target"]);
        UIWidget* w = go ? go->GetComponent<UIWidget>() : nullptr;
        if (!w) {
            ui_detail::LogOnce(owner + ": anchor '" + key + "' names " + target +
                               ", which has no widget; the edge is not anchored");
            return;
        }
        a.kind = UIAnchorPoint::Kind::Target;
        a.target = w;
    } else {
        ui_detail::LogOnce(owner + ": anchor '" + key + "' has unknown target '" + target +
                           "'; the edge is not anchored");
        return;
    }
    if (j.contains("relative") && j["relative"].is_number()) a.relative = j["relative"].get<float>();
    if (j.contains("absolute") && j["absolute"].is_number()) a.absolute = j["absolute"].get<float>();
    out = a;
}

}  // namespace

void UIWidget::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, className().empty() ? "UIWidget" : className().c_str());
    // Each local starts from the current value, so a read that writes nothing leaves the widget
    // unchanged and unmarked.
    int w = width_, h = height_;
    ui_detail::WarnIfUnread(f, "width", f.Read("width", w), owner, "a number");
    ui_detail::WarnIfUnread(f, "height", f.Read("height", h), owner, "a number");
    SetDimensions(w, h);
    UIPivot p = pivot_;
    // The names follow the order of the UIPivot enumerators; keep the two in step.
    ui_detail::ReadEnum(f, "pivot", p,
                        {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom",
                         "BottomRight"},
                        owner);
    SetPivot(p);
    int d = depth_;
    ui_detail::WarnIfUnread(f, "depth", f.Read("depth", d), owner, "a number");
    SetDepth(d);
    Color c = color_;
    ui_detail::WarnIfUnread(f, "color", f.Read("color", c), owner, "[r, g, b] or [r, g, b, a]");
    // Read after "color", so "alpha" wins over a fourth colour component. Both end up in a single
    // SetColor call, clamped, which SetColor itself does not do.
    float a = c.a;
    ui_detail::WarnIfUnread(f, "alpha", f.Read("alpha", a), owner, "a number");
    c.a = math::Clamp01(a);
    SetColor(c);
    ReadAnchor(f, "leftAnchor", leftAnchor, 0.f, owner);
    ReadAnchor(f, "rightAnchor", rightAnchor, 1.f, owner);
    ReadAnchor(f, "bottomAnchor", bottomAnchor, 0.f, owner);
    ReadAnchor(f, "topAnchor", topAnchor, 1.f, owner);
    f.Read("blocksPointer", blocksPointer);
}

}  // namespace engine
