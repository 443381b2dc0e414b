// The area of an object that takes pointer input. By default it covers the
// widget on the same object and follows its size; otherwise it is the
// rectangle `center` +- `size` / 2 in local UI units. Buttons, listeners and
// anything that wants presses needs one (UIHitBox::Ensure adds it).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UIHitBox : public Behaviour {
public:
    bool followWidget = true;
    Vector2 center{0.f};
    Vector2 size{100.f, 100.f};
    // Depth in the hit order when the object has no widget of its own.
    int depth = 0;

    // Local rectangle (x0, y0, x1, y1); empty when following a widget that is not there.
    Vector4 localRect() const;

    // The hit box on `go`, added when missing.
    static UIHitBox* Ensure(GameObject* go);

    // "followWidget", "center", "size", "depth"
    void ReadFields(const FieldReader& fields) override;
};

}  // namespace engine
