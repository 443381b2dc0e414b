// The training view ("TrainStaffView"): the training room's places, each
// trainee with its time left, free places that open the candidate list, and
// cancelling a training.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "game/core/ViewObject.h"

namespace game {

class TrainStaffViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "TrainStaffViewScript";
    static constexpr const char* kViewName = "TrainStaffView";
    static constexpr const char* kSelectView = "TrainStaffSelectView";
    static constexpr const char* kSlotTemplate = "UI/Items/TrainSlotItem";
    static constexpr const char* kFreeSlotIcon = "Icon/Other/icon_cardBack";

    // Slot button -> trainee uid, -1 for a free place.
    std::vector<std::pair<engine::Ref<engine::UIButton>, int>> items;
    int currSelectStaffUID = -1;
    // Seconds between refreshes of the time left.
    float interval = 1.f;
    float timer = 0.f;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void Update() override;
    void OnDestroy() override;

    void UpdateItems();
    void OnSelectItem(engine::UIButton* pressed);
    void OnCancelBtnClick();

    // Time left as minutes ":" seconds, both without leading zeros (125 s reads "2:5").
    static std::string TimeText(int64_t seconds);

private:
    void ShowRule();
    void RefreshTimes();
};

}  // namespace game
