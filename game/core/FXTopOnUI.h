// On an effect template: its renderer draws in a render queue above the
// interface's (30000 by default).
#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class FXTopOnUI : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "FXTopOnUI";

    int renderQueue = 30000;
    engine::Ref<engine::MeshRenderer> render;

    void Awake() override;
    void Update() override;
    // "renderQueue"
    void ReadFields(const engine::FieldReader& fields) override;

private:
    // The effect's own copy: the shared material also draws every other user of it.
    std::shared_ptr<engine::Material> own_;
};

}  // namespace game
