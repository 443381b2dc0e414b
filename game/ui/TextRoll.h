// A label too long for its box scrolls left until its end shows, then jumps
// back and starts again; a label that fits stays put.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class UILabel;
}

namespace game {

class TextRoll : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "TextRoll";

    engine::Ref<engine::UILabel> text;
    // The visible width in UI units (set on the template).
    int displayLen = 200;
    // The label's local position at start.
    engine::Vector3 beginPos{0.f};
    // UI units a frame (0.5..4 reads well).
    float speed = 1.f;

    void Awake() override;
    void Update() override;
    // "displayLen", "speed"
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace game
