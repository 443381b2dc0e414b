// The offer's two buttons.
#include "game/progression/TouZhiViewScript.h"

#include "engine/ads/AdsService.h"
#include "game/core/UIManager.h"
#include "game/ui/ViewKit.h"

namespace game {

void TouZhiViewScript::InitView(const ViewArgs& args) {
    ed = ArgAction(args, 0);
    accept_ = ArgAction(args, 1);
    btnOK = ViewKit::OnClick(gameObject(), "BtnOK", [this] { OnAccept(); });
    btnNO = ViewKit::OnClick(gameObject(), "BtnNO", [this] { OnRefuse(); });
}

void TouZhiViewScript::OnAccept() {
    // a copy: the caller's action may open another offer in place of this one
    ViewAction accept = accept_;
    if (accept) accept();
    else engine::AdsService::ShowRewardedVideo();
    UIManager::RemoveView(kViewName);
}

void TouZhiViewScript::OnRefuse() {
    ViewAction refuse = ed;
    UIManager::RemoveView(kViewName);
    if (refuse) refuse();
}

}  // namespace game
