// The settings dialog: music, sound effects, high quality and the language,
// each saved and applied at once.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "game/core/ViewObject.h"

namespace game {

class SettingViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "SettingViewScript";
    static constexpr const char* kViewName = "SettingView";

    engine::Ref<engine::UIButton> btnBack;
    engine::Ref<engine::UIButton> btnEffectSound;
    engine::Ref<engine::UIButton> btnBGSound;
    engine::Ref<engine::UIButton> btnQuality;
    engine::Ref<engine::UIButton> btnLanguage1;  // English
    engine::Ref<engine::UIButton> btnLanguage2;  // Chinese

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }

    void ChangeBG();
    void ChangeEffect();
    void ChangeQuality();
    void ChangeEN();
    void ChangeCH();
    // The switch's "Open" child while on, its "Close" child while off.
    static void ChangeFunOpenDisplay(engine::UIButton* btn, bool isOpen);
    // The game camera's ambient occlusion, as the quality switch says.
    static void ApplyQuality(bool enable);

private:
    void ChangeLanguage(bool english);
};

}  // namespace game
