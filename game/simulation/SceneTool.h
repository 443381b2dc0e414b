// Small scene helpers shared by the hospital's managers and behaviours:
// finding the named points inside a model, and making effects and models
// from templates loaded by path.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SceneTool {
public:
    // The node `name` under `root`: first as a path of direct children
    // ("StaffPos1", "Points/StaffPos1"), then anywhere below, depth first, so
    // a point the artists tucked into a group is still found. Null for an
    // empty name or when there is none.
    static engine::Transform* FindNode(const engine::GameObject* root, std::string_view name);

    // Builds the template at `path` (cached for the process) as a child of
    // `parent`; null when it does not load or there is no parent.
    static engine::GameObject* MakeEffect(std::string_view path, engine::Transform* parent);

    // The renderer that draws a body part: the node's own, else the first one below it.
    static engine::MeshRenderer* RendererOf(const engine::Transform* node);

    // Marks an object for destruction unless it is already gone or going.
    static void DestroyIfAlive(engine::GameObject* go);

    // Attaches the behaviour class that a table row names and returns it as
    // the interface `I` the caller expects; null when the name is unknown or
    // the class does not implement `I` (a known class stays attached anyway).
    template <class I>
    static I* AttachAs(engine::GameObject* go, std::string_view className) {
        engine::Component* c = go->AddComponent(className);
        return dynamic_cast<I*>(c);
    }
};

}  // namespace game
