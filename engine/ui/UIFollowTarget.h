// Interface over the 3D world (a bubble over a patient, a coin over a room):
// every layout the target's position (plus `worldOffset`) goes through the
// main camera and this object is put at that screen point, so its widgets
// always face the player. Hidden (not drawn, not hit) while the point is
// behind the camera or the target is gone.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UIRoot;

class UIFollowTarget : public Behaviour {
public:
    Ref<Transform> target;
    Vector3 worldOffset{0.f};
    // Added on screen, in UI units.
    Vector2 screenOffset{0.f};

    bool visible() const { return visible_; }

    // Projects a world point to screen pixels (x, y from the bottom left; z
    // the distance in front of the camera, negative behind). The default uses
    // the main camera; tests and tools may replace it.
    using Projector = std::function<bool(Vector3 world, Vector3& screen)>;
    static void SetProjector(Projector p);
    static bool Project(Vector3 world, Vector3& screen);

    // Places the object; called by the layout before its widgets are laid out.
    void Apply(const UIRoot& root);

    // "target" (@path), "worldOffset", "screenOffset"
    void ReadFields(const FieldReader& fields) override;

private:
    bool visible_ = false;
};

}  // namespace engine
