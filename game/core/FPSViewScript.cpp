// The frame-rate label's refresh.
#include "game/core/FPSViewScript.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace game {

void FPSViewScript::Awake() {
    if (engine::Transform* t = transform()->Find("TextFPS")) fps = t->gameObject()->GetComponent<engine::UILabel>();
}

void FPSViewScript::Update() {
    engine::UILabel* label = fps.get();
    if (!label) return;
    float dt = engine::Time::deltaTime();
    if (timer > timeInterval) {
        // a frame of no time (the very first) has no rate to show
        if (dt > 0.f) label->SetText(std::to_string((int)std::floor(1.f / dt)));
        timer = 0.f;
    } else {
        timer += dt;
    }
}

}  // namespace game
