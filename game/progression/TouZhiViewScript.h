// The investment offer ("TouZhiView"): accept shows a rewarded video, refuse
// runs the caller's refusal. args = [refusal action, accept action (optional)].
// The caller subscribed to the video's callbacks before it opened the offer;
// given an accept action, the caller starts the video itself, so only the
// video it asked for pays it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "game/core/ViewObject.h"

namespace game {

class TouZhiViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "TouZhiViewScript";
    static constexpr const char* kViewName = "TouZhiView";

    ViewAction ed;  // the caller's refusal
    engine::Ref<engine::UIButton> btnOK;
    engine::Ref<engine::UIButton> btnNO;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }

    void OnAccept();
    void OnRefuse();

private:
    ViewAction accept_;
};

}  // namespace game
