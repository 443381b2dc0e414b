// Grid layout.
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"

namespace engine {

// Arranges the object's direct children in equal cells. GetChildList picks and sorts them, and
// Reposition turns each index into a line and a slot, shifts the block by the pivot and then runs
// the callbacks. Setting repositionNow postpones the same work to LateUpdate, so several changes
// in one frame cost one layout.
std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (hideInactive && !c->gameObject()->activeSelf()) continue;
        list.push_back(c);
    }
    switch (sorting) {
        case Sorting::None: break;
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
            break;
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
            break;
        case Sorting::Custom:
            // The comparer must be a strict ordering, as stable_sort requires; with none set, the
            // child order stays.
            if (onCustomSort) std::stable_sort(list.begin(), list.end(), onCustomSort);
            break;
    }
    return list;
}

void UIGrid::Reposition() {
    // Cleared first, so a request made by a callback below is kept for a later LateUpdate.
    repositionNow = false;
    std::vector<Transform*> list = GetChildList();
    const int n = (int)list.size();
    const int perLine = maxPerLine > 0 ? maxPerLine : std::max(1, n);
    // cells along and across the lines, for the pivot shift
    const int along = std::min(perLine, std::max(1, n));
    // Rounds up: 7 children at 3 per line need (7 + 2) / 3 = 3 lines.
    const int across = n > 0 ? (n + perLine - 1) / perLine : 1;
    const int cols = arrangement == Arrangement::Horizontal ? along : across;
    const int rows = arrangement == Arrangement::Horizontal ? across : along;
    const Vector2 pv = UIWidget::PivotOffset(pivot);
    // Only the steps between cells count: 3 columns of 200 with a pivot offset of 0.5 shift by
    // -0.5 * 2 * 200 = -200, giving x of -200, 0 and 200.
    const float shiftX = -pv.x * (cols - 1) * cellWidth;
    const float shiftY = (1.f - pv.y) * (rows - 1) * cellHeight;
    for (int i = 0; i < n; ++i) {
        int line = i / perLine, slot = i % perLine;
        int x = arrangement == Arrangement::Horizontal ? slot : line;
        int y = arrangement == Arrangement::Horizontal ? line : slot;
        Vector3 p = list[i]->localPosition();
        p.x = x * cellWidth + shiftX;
        // Rows go downward, so y falls as the row number grows; z keeps the child's own value.
        p.y = -y * cellHeight + shiftY;
        list[i]->SetLocalPosition(p);
    }
    // Runs over a copy, so a callback may add or remove entries in onReposition.
    auto callbacks = onReposition;
    for (auto& cb : callbacks)
        if (cb) cb();
}

void UIGrid::LateUpdate() {
    if (repositionNow) Reposition();
}

void UIGrid::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UIGrid");
    ui_detail::ReadEnum(f, "arrangement", arrangement, {"Horizontal", "Vertical"}, owner);
    ui_detail::ReadEnum(f, "sorting", sorting, {"None", "Alphabetic", "Horizontal", "Vertical", "Custom"}, owner);
    ui_detail::ReadEnum(f, "pivot", pivot,
                        {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom",
                         "BottomRight"},
                        owner);
    ui_detail::WarnIfUnread(f, "maxPerLine", f.Read("maxPerLine", maxPerLine), owner, "a number");
    ui_detail::WarnIfUnread(f, "cellWidth", f.Read("cellWidth", cellWidth), owner, "a number");
    ui_detail::WarnIfUnread(f, "cellHeight", f.Read("cellHeight", cellHeight), owner, "a number");
    f.Read("hideInactive", hideInactive);
}

}  // namespace engine
