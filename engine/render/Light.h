// The scene's light: one directional light (the sun through the hospital's
// roof) plus an ambient colour. The first enabled directional light is the
// main one; without any, a soft default light from above is used.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class LightType { Directional };

class Light : public Behaviour {
public:
    Light();
    ~Light() override;
    // Null when the scene has no enabled directional light.
    static Light* main();

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.f;                     // 0..2
    Color ambientColor{0.45f, 0.45f, 0.5f, 1.f};  // added to every lit surface

    // Where the light travels (its transform's forward).
    Vector3 direction() const;

    // Template fields: "type" ("Directional"), "color", "intensity", "ambientColor" (or "ambient").
    void ReadFields(const FieldReader& fields) override;
};

}  // namespace engine
