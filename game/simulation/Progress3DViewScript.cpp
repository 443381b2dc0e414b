// The cure progress view: fill, icon carousel, final icon, self-removal.
#include "game/simulation/Progress3DViewScript.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIFollowTarget.h"
#include "game/simulation/SceneTool.h"

namespace game {
namespace {

// The view's root keeps the world point it was opened at; its screen part
// (the node with the follower) is put on screen over that point.
void FollowRoot(engine::GameObject* view) {
    if (auto* follow = view->GetComponentInChildren<engine::UIFollowTarget>(true))
        if (!follow->target.get()) follow->target = view->transform();
}

float ArgSeconds(const ViewArgs& args) {
    if (args.empty()) return 0.f;
    const std::any& a = args[0];
    if (auto* f = std::any_cast<float>(&a)) return *f;
    if (auto* d = std::any_cast<double>(&a)) return static_cast<float>(*d);
    if (auto* i = std::any_cast<int>(&a)) return static_cast<float>(*i);
    return 0.f;
}

}  // namespace

void Progress3DViewScript::InitView(const ViewArgs& args) {
    engine::GameObject* view = gameObject();
    FollowRoot(view);
    if (engine::Transform* p = SceneTool::FindNode(view, "Progress")) Progress = p->gameObject()->GetComponent<UITexture>();
    // The view's own image: on the root, or on its screen part.
    UITexture* bg = view->GetComponent<UITexture>();
    if (!bg)
        if (auto* follow = view->GetComponentInChildren<engine::UIFollowTarget>(true))
            bg = follow->gameObject()->GetComponent<UITexture>();
    ProgressBG = bg;

    time = ArgSeconds(args);
    currTime = currTime2 = 0.f;
    currIndex = 0;
    BeginLunBo = false;
    finalTexture.reset();
    textures.clear();
    if (args.size() > 1) {
        if (auto* dir = std::any_cast<UIBasicSprite::FillDirection>(&args[1]))
            if (UITexture* fill = Progress.get()) fill->SetFillDirection(*dir);
    }
    if (args.size() > 2) {
        if (auto* list = std::any_cast<std::vector<std::shared_ptr<engine::Texture>>>(&args[2])) textures = *list;
        if (!textures.empty() && textures[0]) {
            Show(textures[0]);
            for (UITexture* image : {Progress.get(), ProgressBG.get()})
                if (image) image->SetDimensions(textures[0]->width, textures[0]->height);
        }
        BeginLunBo = textures.size() > 1;
    }
    if (args.size() > 3)
        if (auto* last = std::any_cast<std::shared_ptr<engine::Texture>>(&args[3])) finalTexture = *last;
    engine::Destroy(view, time);
}

void Progress3DViewScript::Show(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return;
    if (UITexture* p = Progress.get()) p->SetMainTexture(texture);
    if (UITexture* bg = ProgressBG.get()) bg->SetMainTexture(texture);
}

void Progress3DViewScript::Update() {
    const float dt = engine::Time::deltaTime();
    // A zero time would divide by zero; such a view is gone this frame anyway.
    if (UITexture* p = Progress.get()) p->SetFillAmount(time > 0.f ? 1.f - currTime / time : 0.f);
    currTime += dt;
    if (time - currTime <= kFinalSeconds && finalTexture) {
        BeginLunBo = false;
        Show(finalTexture);
    }
    if (BeginLunBo) {
        if (currTime2 > kCarouselStep) {
            currTime2 = 0.f;
            currIndex = (currIndex + 1) % static_cast<int>(textures.size());
            Show(textures[currIndex]);
        } else {
            currTime2 += dt;
        }
    }
}

}  // namespace game
