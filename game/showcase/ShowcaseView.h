// The moving parts of the showcase screen: the progress bar fills and starts
// again, one button is held in its pressed look, the advert button plays an
// offline rewarded video and says what came of it, and the sheet shrinks to
// fit a window narrower than it was laid out for.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class ShowcaseView : public engine::Behaviour {
public:
    // Seconds the bar takes from 0 to 100 % (0.5..30) and stays full (0..10).
    float fillSeconds = 3.f;
    float holdSeconds = 0.8f;

    // The object holding every section, and the width in UI units it was laid out at.
    engine::Ref<engine::GameObject> sheet;
    float sheetWidth = 1280.f;

    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::UIButton> pressedButton;
    engine::Ref<engine::UIButton> advertButton;
    engine::Ref<engine::UILabel> advertStatus;

    int rewardsReceived() const { return rewards_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // "sheet", "progressBar", "pressedButton", "advertButton", "advertStatus" (@paths),
    // "sheetWidth", "fillSeconds", "holdSeconds"
    void ReadFields(const engine::FieldReader& fields) override;

private:
    void FitSheet();
    void RestartBar();
    void AskForAdvert();
    void SetStatus(const char* text);

    float hold_ = 0.f;
    bool asking_ = false;
    int rewards_ = 0;
    int availabilityId_ = 0, rewardId_ = 0, closedId_ = 0;
};

}  // namespace game
