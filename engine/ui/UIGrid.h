// Lays its children out in fixed-size cells, row by row (or column by
// column), `maxPerLine` to a line. Lists of rooms, staff and shop items use it.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    // Which point of the whole block sits at the grid's origin.
    UIPivot pivot = UIPivot::TopLeft;
    // Cells per line; 0 puts every child on one line.
    int maxPerLine = 0;
    float cellWidth = 200.f;
    float cellHeight = 200.f;
    bool hideInactive = true;
    // Set to lay out again at the end of this frame.
    bool repositionNow = false;
    std::function<bool(Transform*, Transform*)> onCustomSort;
    std::vector<std::function<void()>> onReposition;

    // Children that take a cell, in cell order.
    std::vector<Transform*> GetChildList() const;
    void Reposition();

    void Start() override { Reposition(); }
    void LateUpdate() override;

    // "arrangement", "sorting", "pivot" (names or numbers), "maxPerLine",
    // "cellWidth", "cellHeight", "hideInactive"
    void ReadFields(const FieldReader& fields) override;
};

}  // namespace engine
