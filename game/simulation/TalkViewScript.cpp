// The speech bubble: its text, the node it follows and its lifetime.
#include "game/simulation/TalkViewScript.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIFollowTarget.h"
#include "game/simulation/SceneTool.h"

namespace game {

// Fills the bubble's label, notes the node to follow and schedules the bubble's own destruction,
// after which LateUpdate keeps the root above that node. The screen part follows the root, so
// moving the root is enough.
void TalkViewScript::InitView(const ViewArgs& args) {
    engine::GameObject* view = gameObject();
    // The root carries the world point; the screen part is drawn over it.
    if (auto* follow = view->GetComponentInChildren<engine::UIFollowTarget>(true))
        if (!follow->target.get()) follow->target = view->transform();
    if (engine::Transform* t = SceneTool::FindNode(view, "Talk")) TalkContent = t->gameObject()->GetComponent<engine::UILabel>();

    std::string text;
    if (ArgText(args, 0, text))
        if (engine::UILabel* label = TalkContent.get()) label->SetText(text);
    if (args.size() > 1) {
        if (auto* t = std::any_cast<engine::Transform*>(&args[1])) LockParent = *t;
        else if (auto* go = std::any_cast<engine::GameObject*>(&args[1]); go && *go) LockParent = (*go)->transform();
    }
    if (args.size() > 2) {
        // The cast needs an exact int: a float such as 5.f is ignored, and then no destruction is
        // scheduled here.
        if (auto* seconds = std::any_cast<int>(&args[2])) {
            displayTime = *seconds;
            engine::Destroy(view, static_cast<float>(displayTime));
        }
    }
}

// Once the followed node is gone, the bubble stays at its last position until it is destroyed.
void TalkViewScript::LateUpdate() {
    if (engine::Transform* target = LockParent.get())
        transform()->SetPosition(target->position() + engine::Vector3(0.f, kRaise, 0.f));
}

}  // namespace game
