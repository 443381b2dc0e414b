// The self-closing tip ("TipsView"): one line of text on a strip that fits
// it, gone one second after it opened. args = [text].
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/core/ViewObject.h"

namespace engine {
class UILabel;
class UIWidget;
}  // namespace engine

namespace game {

class TipsViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "TipsViewScript";
    static constexpr const char* kViewName = "TipsView";
    static constexpr const char* kEmptyText = "这是一个空的提示！";
    // UI units of strip beyond the text, half on each side.
    static constexpr int kPadding = 100;
    static constexpr double kLifeSeconds = 1.0;

    engine::Ref<engine::UIWidget> textureBG;
    engine::Ref<engine::UILabel> tipsText;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return false; }

private:
    engine::Routine CloseLater();
};

}  // namespace game
