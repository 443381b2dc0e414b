// The achievement list after a claim: the claimed row goes, the others close up.
#include "game/progression/TaskChengJiuViewScript.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void TaskChengJiuViewScript::AfterClaim(engine::UIButton* btn, int taskID) {
    std::erase_if(allBtnGet, [btn](const auto& e) { return e.first == btn; });
    if (auto it = taskItems.find(taskID); it != taskItems.end()) {
        if (engine::GameObject* row = it->second.get()) {
            // out of the grid's cells at once, gone at the end of the frame
            row->SetActive(false);
            engine::Destroy(row);
        }
        taskItems.erase(it);
    }
    Relayout();
}

}  // namespace game
