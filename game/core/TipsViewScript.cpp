// The tip view's text, strip width and one-second life.
#include "game/core/TipsViewScript.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/UIManager.h"

namespace game {

void TipsViewScript::InitView(const ViewArgs& args) {
    engine::Transform* t = transform();
    if (engine::Transform* bg = t->Find("TextureBG")) textureBG = bg->gameObject()->GetComponent<engine::UIWidget>();
    if (engine::Transform* label = t->Find("TipsText")) tipsText = label->gameObject()->GetComponent<engine::UILabel>();

    std::string message;
    if (!ArgText(args, 0, message)) message = kEmptyText;
    if (engine::UILabel* label = tipsText.get()) {
        label->SetText(message);
        if (engine::UIWidget* bg = textureBG.get())
            bg->SetWidth((int)std::ceil(label->printedSize().x) + kPadding);
    }
    StartCoroutine(CloseLater());
}

engine::Routine TipsViewScript::CloseLater() {
    co_await engine::WaitForSeconds(kLifeSeconds);
    // a tip replaced meanwhile was destroyed and its routine ended with it,
    // so the open tip here is this one
    UIManager::RemoveView(kViewName);
}

}  // namespace game
