// The message box's texts and its two buttons.
#include "game/core/MessageViewScript.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/CoreLinks.h"
#include "game/core/UIManager.h"

namespace game {
namespace {

// Looks up the box's labels and buttons by path, then picks the texts and the OK handler by the
// number of arguments. Missing children are tolerated: Child returns null, and SetText and
// SetClick then do nothing. The no button is wired to close before the arguments are read, and
// only the four-argument form replaces that handler.
template <class T>
T* Child(engine::Transform* t, const char* path) {
    engine::Transform* c = t->Find(path);
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.get()) l->SetText(text);
}

void SetClick(const engine::Ref<engine::UIButton>& button, ViewAction action) {
    engine::UIButton* b = button.get();
    if (!b) return;
    // Clearing first makes this a replacement, so a button can be wired twice in one InitView and
    // keep only the last action. An empty action leaves the button with no handler.
    b->onClick.clear();
    if (action) b->onClick.push_back(std::move(action));
}

}  // namespace

void MessageViewScript::InitView(const ViewArgs& args) {
    messageText = Child<engine::UILabel>(transform(), "Panel/MessageText");
    buttonOK = Child<engine::UIButton>(transform(), "Panel/BtnOK");
    okText = Child<engine::UILabel>(transform(), "Panel/BtnOK/OKText");
    buttonNO = Child<engine::UIButton>(transform(), "Panel/BtnNO");

    const ViewAction close = [] { UIManager::RemoveView(kViewName); };
    SetClick(buttonNO, close);

    std::string message, okLabel;
    // The second argument is checked only when there is one. If either fails to read as text, the
    // switch gets 0 instead of the real count and falls to the default case.
    bool texts = ArgText(args, 0, message) && (args.size() < 2 || ArgText(args, 1, okLabel));
    switch (texts ? args.size() : 0) {
        case 1:
            SetText(messageText, message);
            SetText(okText, CoreLinks::GetLocalString(kOKKey));
            SetClick(buttonOK, nullptr);
            break;
        case 2:
            SetText(messageText, message);
            SetText(okText, okLabel);
            SetClick(buttonOK, close);
            break;
        case 3:
            SetText(messageText, message);
            SetText(okText, okLabel);
            SetClick(buttonOK, ArgAction(args, 2));
            break;
        case 4: {
            SetText(messageText, message);
            SetText(okText, okLabel);
            SetClick(buttonOK, ArgAction(args, 2));
            ViewAction no = ArgAction(args, 3);
            // Both actions are captured by value because the click comes after InitView has
            // returned and its locals are gone.
            SetClick(buttonNO, [close, no] {
                close();
                if (no) no();
            });
            break;
        }
        default:
            SetText(messageText, kEmptyMessage);
            SetText(okText, CoreLinks::GetLocalString(kOKKey));
            SetClick(buttonOK, nullptr);
            break;
    }
}

}  // namespace game
