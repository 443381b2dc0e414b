// Effect objects made from the effect templates "FX/<name>" ("D2/..." on the
// interface, "D3/..." in the scene), each template loaded once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/core/ManagerObject.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

class EffectManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "EffectManager";

    static inline std::map<std::string, std::shared_ptr<engine::Template>> fxList;

    // Only says it started: the templates load on first use.
    void InitManager() override;

    // An effect under `parent`; null for an empty name, no parent or no such template.
    static engine::GameObject* CreateEffect(const std::string& effectName, engine::Transform* parent);
    // An effect at a world position and rotation; null for an empty name or no such template.
    static engine::GameObject* CreateEffect(const std::string& effectName, engine::Vector3 pos, engine::Quaternion qua);

private:
    static std::shared_ptr<engine::Template> Find(const std::string& effectName);
};

}  // namespace game
