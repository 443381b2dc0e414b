// The press enlargement.
#include "game/core/ButtonPress.h"

#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace game {

void ButtonPress::ReadFields(const engine::FieldReader& fields) { fields.Read("pressAddSize", pressAddSize); }

void ButtonPress::Awake() {
    tex = gameObject()->GetComponent<engine::UIWidget>();
    if (engine::UIWidget* w = tex.get()) {
        dW = w->width();
        dH = w->height();
    }
}

void ButtonPress::OnPress(bool isPressed) {
    engine::UIWidget* w = tex.get();
    if (!w) return;
    if (isPressed) {
        // the size now, not the one at start: a controller may have resized it since
        dW = w->width();
        dH = w->height();
        w->SetDimensions(dW + (int)std::lround(pressAddSize.x), dH + (int)std::lround(pressAddSize.y));
    } else {
        w->SetDimensions(dW, dH);
    }
}

}  // namespace game
