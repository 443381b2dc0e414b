// Hit areas: the rectangle itself; the hit test walks them in UIHierarchy.cpp.
#include "engine/ui/UIHitBox.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Supplies the pointer area of an object: localRect yields it from the widget's drawing size or
// from center and size, Ensure reuses or adds the component, and ReadFields settles which of the
// two sources applies.
Vector4 UIHitBox::localRect() const {
    if (followWidget) {
        const UIWidget* w = GetComponent<UIWidget>();
        return w ? w->drawingDimensions() : Vector4(0.f);
    }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, center.x + size.x * 0.5f, center.y + size.y * 0.5f};
}

UIHitBox* UIHitBox::Ensure(GameObject* go) {
    if (!go) return nullptr;
    if (auto* h = go->GetComponent<UIHitBox>()) return h;
    return go->AddComponent<UIHitBox>();
}

void UIHitBox::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UIHitBox");
    f.Read("followWidget", followWidget);
    // A given size or center turns following off, because localRect ignores both while it is on;
    // an explicit followWidget in the fields still wins.
    if (f.Has("size") || f.Has("center")) followWidget = f.Has("followWidget") ? followWidget : false;
    ui_detail::WarnIfUnread(f, "center", f.Read("center", center), owner, "[x, y]");
    ui_detail::WarnIfUnread(f, "size", f.Read("size", size), owner, "[width, height]");
    ui_detail::WarnIfUnread(f, "depth", f.Read("depth", depth), owner, "a number");
}

}  // namespace engine
