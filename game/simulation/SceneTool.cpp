// Node lookup and effect creation for the hospital scene.
#include "game/simulation/SceneTool.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/data/Util.h"

namespace game {

namespace {

// Looks up nodes and renderers in scene objects, builds effects from templates and destroys
// objects, with null as the common answer for anything not found. FindNode tries the direct path
// first and falls back to this recursive search.
engine::Transform* FindBelow(const engine::GameObject* go, std::string_view name) {
    for (const auto& child : go->children()) {
        if (child->name() == name) return child->transform();
        // A child's whole subtree is searched before its next sibling, so among equal names the
        // first in depth-first order wins.
        if (engine::Transform* t = FindBelow(child.get(), name)) return t;
    }
    return nullptr;
}

}  // namespace

engine::Transform* SceneTool::FindNode(const engine::GameObject* root, std::string_view name) {
    if (!root || name.empty()) return nullptr;
    if (engine::Transform* t = root->transform()->Find(name)) return t;
    // A name with a slash is a path, which the search by single node names is not meant to match.
    if (name.find('/') != std::string_view::npos) return nullptr;
    return FindBelow(root, name);
}

engine::GameObject* SceneTool::MakeEffect(std::string_view path, engine::Transform* parent) {
    std::shared_ptr<engine::Template> t = Util::LoadRes<engine::Template>(path);
    if (!t || !parent) return nullptr;
    return engine::Instantiate(t, parent);
}

engine::MeshRenderer* SceneTool::RendererOf(const engine::Transform* node) {
    if (!node) return nullptr;
    engine::GameObject* go = node->gameObject();
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) return r;
    return go->GetComponentInChildren<engine::MeshRenderer>(true);
}

void SceneTool::DestroyIfAlive(engine::GameObject* go) {
    // Accepts null, so callers can pass an emptied Ref's pointer.
    if (go && !go->IsDestroying()) engine::Destroy(go);
}

}  // namespace game
