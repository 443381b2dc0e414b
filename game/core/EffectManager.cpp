// The effect factory and its template cache.
#include "game/core/EffectManager.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace game {

// Both CreateEffect forms get their template from Find and differ only in placement: under a
// parent, or free at a world position. The cache is static, so they work without an instance.
void EffectManager::InitManager() { engine::Debug::Log(std::string("Begin Init ") + kClassName); }

std::shared_ptr<engine::Template> EffectManager::Find(const std::string& effectName) {
    if (auto it = fxList.find(effectName); it != fxList.end()) return it->second;
    // The cache key leaves out the folder: "D2/x" is the key for the template "FX/D2/x". The map's
    // shared pointer keeps a loaded template alive between effects.
    auto t = engine::Resources::Load<engine::Template>("FX/" + effectName);
    if (t) fxList.emplace(effectName, t);  // a missing one is asked again: it may be a typo fixed later
    return t;
}

engine::GameObject* EffectManager::CreateEffect(const std::string& effectName, engine::Transform* parent) {
    if (effectName.empty() || !parent) return nullptr;
    auto t = Find(effectName);
    // A missing template gives null, so callers must check the result before using it.
    return t ? engine::Instantiate(t, parent) : nullptr;
}

engine::GameObject* EffectManager::CreateEffect(const std::string& effectName, engine::Vector3 pos,
                                                engine::Quaternion qua) {
    if (effectName.empty()) return nullptr;
    auto t = Find(effectName);
    return t ? engine::Instantiate(t, pos, qua) : nullptr;
}

}  // namespace game
