// Classes of the ui folder that templates can name.
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/TweenProgressBar.h"
#include "game/ui/UISprite.h"
#include "game/ui/UITexture.h"

namespace game {

void RegisterUIClasses() {
    engine::ComponentRegistry::Register<UISprite>("UISprite");
    engine::ComponentRegistry::Register<UITexture>("UITexture");
    engine::ComponentRegistry::Register<TweenProgressBar>("TweenProgressBar");
}

}  // namespace game
