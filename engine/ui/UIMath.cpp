// Relative widget bounds.
#include "engine/ui/UIMath.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

// Finds the box around the widgets below a transform, measured in another transform's space.
// CalculateRelativeBounds prepares the matrix, then Accumulate walks the tree and grows one box
// shared by the whole recursion. An inactive object ends its branch, while a disabled widget is
// skipped but its children still count.
void Accumulate(const GameObject* go, const Matrix4x4& toRelative, bool self, Vector4& box, bool& any) {
    if (!go->activeSelf()) return;
    if (self) {
        for (auto& c : go->components()) {
            auto* w = dynamic_cast<const UIWidget*>(c.get());
            if (!w || !w->enabled()) continue;
            Matrix4x4 m = toRelative * go->transform()->localToWorldMatrix();
            Vector4 d = w->drawingDimensions();
            // All four corners are needed, since two opposite ones do not bound a rotated widget.
            const Vector2 corners[4] = {{d.x, d.y}, {d.x, d.w}, {d.z, d.w}, {d.z, d.y}};
            for (const auto& p : corners) {
                Vector4 q = m * Vector4(p, 0.f, 1.f);
                // The first corner replaces the zero box, which would otherwise pull the origin
                // into the result.
                if (!any) {
                    box = Vector4(q.x, q.y, q.x, q.y);
                    any = true;
                } else {
                    box.x = std::min(box.x, q.x);
                    box.y = std::min(box.y, q.y);
                    box.z = std::max(box.z, q.x);
                    box.w = std::max(box.w, q.y);
                }
            }
        }
    }
    for (auto& ch : go->children()) Accumulate(ch.get(), toRelative, true, box, any);
}

}  // namespace

bool UIMath::CalculateRelativeBounds(const Transform* relativeTo, const Transform* content, Vector4& out,
                                     bool includeContentItself) {
    out = Vector4(0.f);
    if (!content) return false;
    // Without relativeTo the box is in world units.
    Matrix4x4 toRelative = relativeTo ? relativeTo->worldToLocalMatrix() : Matrix4x4(1.f);
    bool any = false;
    Accumulate(content->gameObject(), toRelative, includeContentItself, out, any);
    return any;
}

}  // namespace engine
