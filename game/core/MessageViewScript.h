// The message box ("MessageView"): blocking, with an OK button and a "no"
// button that always closes it; what OK does depends on the arguments.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class MessageViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "MessageViewScript";
    static constexpr const char* kViewName = "MessageView";
    static constexpr const char* kEmptyMessage = "这是一个空的Message!";
    static constexpr const char* kOKKey = "1504|确定";

    engine::Ref<engine::UILabel> messageText;
    engine::Ref<engine::UIButton> buttonOK;
    engine::Ref<engine::UILabel> okText;
    engine::Ref<engine::UIButton> buttonNO;

    // args by length:
    //   [message]                                  OK does nothing; only "no" closes
    //   [message, OK label]                        OK closes
    //   [message, OK label, OK action]             OK runs the action (which may close)
    //   [message, OK label, OK action, no action]  "no" closes, then runs it
    // any other length: a placeholder message.
    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
};

}  // namespace game
