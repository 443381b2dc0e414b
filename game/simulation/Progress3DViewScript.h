// The cure progress icon over a doctor or a bed: a fill that empties over
// the cure's time, an optional carousel of icons and a last-second icon.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"
#include "game/ui/UITexture.h"

namespace game {

class Progress3DViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "Progress3DViewScript";
    // Seconds each carousel icon shows (the frame that passes 0.15 turns it).
    static constexpr float kCarouselStep = 0.15f;
    // The final icon replaces the carousel this long before the end.
    static constexpr float kFinalSeconds = 1.f;

    engine::Ref<UITexture> Progress;
    engine::Ref<UITexture> ProgressBG;
    float time = 0.f;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::shared_ptr<engine::Texture> finalTexture;
    bool BeginLunBo = false;
    float currTime = 0.f;
    float currTime2 = 0.f;
    int currIndex = 0;

    // (seconds, [fill direction, [icons, [final icon]]])
    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return false; }
    void Update() override;

private:
    void Show(const std::shared_ptr<engine::Texture>& texture);
};

}  // namespace game
