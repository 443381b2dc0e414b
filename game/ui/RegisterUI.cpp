// Classes of the ui folder that templates can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/SwitchButton.h"
#include "game/ui/TextRoll.h"
#include "game/ui/TweenProgressBar.h"
#include "game/ui/UISprite.h"
#include "game/ui/UITexture.h"

namespace game {

// Ties each name to its C++ type in the engine's component registry, so this must run before a
// template naming one of them is built. The names must match those written in the templates.
void RegisterUIClasses() {
    engine::ComponentRegistry::Register<UISprite>("UISprite");
    engine::ComponentRegistry::Register<UITexture>("UITexture");
    engine::ComponentRegistry::Register<TweenProgressBar>("TweenProgressBar");
    engine::ComponentRegistry::Register<SwitchButton>(SwitchButton::kClassName);
    engine::ComponentRegistry::Register<TextRoll>(TextRoll::kClassName);
}

}  // namespace game
