// Bounds of interface content, used by tables and scroll views.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

class UIMath {
public:
    // Box (x0, y0, x1, y1) in `relativeTo`'s local units around the drawing
    // rectangles of every enabled widget on `content` and below it (inactive
    // objects skipped). False, and a zero box, when there is none.
    static bool CalculateRelativeBounds(const Transform* relativeTo, const Transform* content, Vector4& out,
                                        bool includeContentItself = true);
};

}  // namespace engine
