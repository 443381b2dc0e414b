// Frames the showcase's 3D stage inside a window of the interface: the
// orthographic camera is sized and shifted so a chosen world point sits in
// the middle of that window, and other 3D props are kept under windows of their own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class UIWidget;
}

namespace game {

class ShowcaseCamera : public engine::Behaviour {
public:
    // World point shown in the middle of `window`.
    engine::Vector3 focus{0.f};
    // World units the window's height spans (1..50; the stage is about 7 across).
    float fit = 7.f;
    engine::Ref<engine::UIWidget> window;

    // A prop moved so that its point `height` above the ground sits in the
    // middle of its window (same scale as the stage: one camera draws both).
    struct Pin {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::UIWidget> window;
        float height = 0.f;
    };
    std::vector<Pin> pins;

    // Places camera and props from where the windows were last drawn; the
    // interface is laid out after LateUpdate, so this follows it by one frame.
    void LateUpdate() override;

    // "window" (@path to a widget), "focus" [x, y, z], "fit",
    // "pins" [{"object": "@path", "window": "@path", "height": units}]
    void ReadFields(const engine::FieldReader& fields) override;

private:
    void Frame(const engine::Rect& screenWindow);
    void Place(const Pin& pin);
};

}  // namespace game
