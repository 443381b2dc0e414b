// The root of an interface: maps UI units to screen pixels. The design height
// is 720 units whatever the screen, so one layout serves every resolution;
// the width follows the screen's shape (960 units at 4:3, 1600 at 20:9).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class UIRoot : public Behaviour {
public:
    static constexpr int kDesignHeight = 720;

    UIRoot();
    ~UIRoot() override;

    // Every root, in creation order, and the first one (null when there is none).
    static const std::vector<UIRoot*>& list();
    static UIRoot* first();

    int manualHeight = kDesignHeight;

    // UI units per screen pixel: manualHeight / Screen::height().
    float pixelSizeAdjustment() const;
    // Size of the screen in UI units.
    float activeHeight() const { return (float)manualHeight; }
    float activeWidth() const;
    // The screen in root space: (x0, y0, x1, y1) around the origin at the screen centre.
    Vector4 screenRect() const;

    // Root space (the root's local space, UI units, origin at the screen
    // centre) to screen pixels (origin bottom left) and back.
    Vector2 RootToScreen(Vector3 rootPoint) const;
    Vector3 ScreenToRoot(Vector2 screenPoint) const;
    // A world point of a widget hierarchy under this root to screen pixels.
    Vector2 WorldToScreen(Vector3 worldPoint) const;
    // Matrix from world space to screen pixels (z kept as is).
    Matrix4x4 worldToScreenMatrix() const;

    // The root an object belongs to (the nearest above it), else null.
    static UIRoot* Find(const GameObject* go);

    void Awake() override;
    // "manualHeight"
    void ReadFields(const FieldReader& fields) override;
};

}  // namespace engine
