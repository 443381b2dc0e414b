// Lays its children out in columns sized by the children themselves: each
// column is as wide as its widest child and each row as tall as its tallest,
// with `padding` around every cell. For lists whose items differ in size.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UITable : public Behaviour {
public:
    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic, Custom };

    // Cells per row; 0 puts every child in one row.
    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    Vector2 padding{0.f};
    bool hideInactive = true;
    bool repositionNow = false;
    std::function<bool(Transform*, Transform*)> onCustomSort;
    std::vector<std::function<void()>> onReposition;

    std::vector<Transform*> GetChildList() const;
    void Reposition();

    void Start() override { Reposition(); }
    void LateUpdate() override;

    // "columns", "direction", "sorting" (names or numbers), "padding" [x, y], "hideInactive"
    void ReadFields(const FieldReader& fields) override;
};

}  // namespace engine
