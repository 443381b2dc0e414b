// The frame-rate display ("FPSView"): frames per second of the last frame,
// refreshed every `timeInterval` seconds. Permanent; no code opens it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace engine {
class UILabel;
}

namespace game {

class FPSViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "FPSViewScript";

    engine::Ref<engine::UILabel> fps;
    float timer = 0.f;
    float timeInterval = 0.5f;

    void Awake() override;
    void InitView(const ViewArgs&) override {}
    bool CheckJoinViewCount() override { return false; }
    void Update() override;
};

}  // namespace game
