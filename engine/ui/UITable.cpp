// Table layout by child bounds.
#include "engine/ui/UITable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIMath.h"

namespace engine {

// Only the child's own active flag is tested, not its parents'. The sorts are stable, so equal
// children keep their sibling order, and Custom without a comparator leaves that order as it is.
std::vector<Transform*> UITable::GetChildList() const {
    std::vector<Transform*> list;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (hideInactive && !c->gameObject()->activeSelf()) continue;
        list.push_back(c);
    }
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(),
                         [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
    else if (sorting == Sorting::Custom && onCustomSort)
        std::stable_sort(list.begin(), list.end(), onCustomSort);
    return list;
}

void UITable::Reposition() {
    // Cleared first, so a callback that sets it again gets another layout on a later LateUpdate.
    repositionNow = false;
    std::vector<Transform*> list = GetChildList();
    const int n = (int)list.size();
    if (n > 0) {
        // Without a column count everything goes in one row; n > 0 keeps the divisor above zero.
        const int cols = columns > 0 ? columns : n;
        // Rounds up: 7 children in 3 columns take 3 rows.
        const int rows = (n + cols - 1) / cols;
        // each child's box around its own origin
        std::vector<Vector4> box(n);
        for (int i = 0; i < n; ++i) {
            Vector4 b;
            UIMath::CalculateRelativeBounds(list[i], list[i], b);
            Vector3 s = list[i]->localScale();
            // The bounds are in the child's own units, so its scale is applied to bring them to
            // the table's.
            box[i] = Vector4(b.x * s.x, b.y * s.y, b.z * s.x, b.w * s.y);
        }
        std::vector<float> colW(cols, 0.f), rowH(rows, 0.f);
        for (int i = 0; i < n; ++i) {
            colW[i % cols] = std::max(colW[i % cols], box[i].z - box[i].x);
            rowH[i / cols] = std::max(rowH[i / cols], box[i].w - box[i].y);
        }
        std::vector<float> colX(cols), rowY(rows);
        // Padding goes on both sides of each cell. With padding 5 and widths 100 and 60, the
        // columns start at 5 and 115.
        float x = padding.x;
        for (int c = 0; c < cols; ++c) {
            colX[c] = x;
            x += colW[c] + padding.x * 2.f;
        }
        float y = padding.y;
        for (int r = 0; r < rows; ++r) {
            rowY[r] = y;  // distance of the row's near edge from the origin
            y += rowH[r] + padding.y * 2.f;
        }
        for (int i = 0; i < n; ++i) {
            int c = i % cols, r = i / cols;
            Vector3 p = list[i]->localPosition();
            // Subtracting the box's left edge lines children up on the left wherever their origin
            // is: a box from -50 to 50 in a column at 5 puts the origin at 55.
            p.x = colX[c] - box[i].x;
            // Down: the child's top at the row's top; Up: its bottom at the row's bottom
            p.y = direction == Direction::Down ? -rowY[r] - box[i].w : rowY[r] - box[i].y;
            list[i]->SetLocalPosition(p);
        }
    }
    // Callbacks run even for an empty table, and from a copy so that they may change onReposition.
    auto callbacks = onReposition;
    for (auto& cb : callbacks)
        if (cb) cb();
}

void UITable::LateUpdate() {
    // Layout waits until here, so several requests in one frame cost a single pass.
    if (repositionNow) Reposition();
}

void UITable::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UITable");
    ui_detail::WarnIfUnread(f, "columns", f.Read("columns", columns), owner, "a number");
    ui_detail::ReadEnum(f, "direction", direction, {"Down", "Up"}, owner);
    ui_detail::ReadEnum(f, "sorting", sorting, {"None", "Alphabetic", "Custom"}, owner);
    ui_detail::WarnIfUnread(f, "padding", f.Read("padding", padding), owner, "[x, y]");
    f.Read("hideInactive", hideInactive);
}

}  // namespace engine
