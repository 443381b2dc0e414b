// The walk over every interface below the UI roots, shared by the layout phase
// and the hit test: which panel each widget belongs to, anchors, inherited
// alpha and the hit areas; then, for layout, the drawing into UIDrawList.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class UIWidget;

// Something the pointer can land on, in screen pixels.
struct UIHitEntry {
    Ref<GameObject> object;  // gets the events (null for blockers)
    Ref<UIWidget> blocker;   // a drawn widget that only stops the pointer
    Vector2 quad[4];         // left-bottom, left-top, right-top, right-bottom
    bool clipped = false;
    Rect clip;
    int panelDepth = 0, panelOrder = 0, depth = 0, order = 0;
    float alpha = 1.f;  // blockers: the widget's final alpha

    bool Contains(Vector2 p) const;
};

struct UIHierarchy {
    // The UI layout phase: anchors, follow targets, labels, then every panel's
    // widgets into UIDrawList (cleared first). Also refreshes the hit list.
    static void Layout();
    // Rebuilds only the hit list from where things are now (the input phase).
    static void BuildHitList();
    // Topmost first.
    static const std::vector<UIHitEntry>& hitList();
    // Number of layouts run so far (1 after the first).
    static uint32_t layoutCount();
    // True while widgets are being filled (finalAlpha reads the walk's value then).
    static bool filling();

private:
    struct Impl;  // the walk and the drawing; UIHierarchy.cpp
};

}  // namespace engine
