// The propaganda page of the management menu ("PropagandaView"): four
// campaigns to pick from, the picked one's figures and its begin button, and
// the running campaign with its time left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/ViewObject.h"

namespace game {

class PropagandaViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "PropagandaViewScript";
    static constexpr const char* kViewName = "PropagandaView";
    static constexpr const char* kRedNode = "Management.Propaganda";
    static constexpr const char* kNoCoinKey = "1541|金币不足！";
    // The campaign's length on its figures ({0}: minutes).
    static constexpr const char* kMinutesKey = "1833|{0}分钟";
    static constexpr int kCampaigns = 4;

    // Button i stands for campaign i + 1.
    std::vector<engine::Ref<engine::UIButton>> BtnPropas;
    engine::Ref<engine::UILabel> textPropaName;
    engine::Ref<engine::UILabel> textPropaDesc;
    engine::Ref<engine::UIButton> btnBegin;
    engine::Ref<engine::UILabel> textAddPeople;
    engine::Ref<engine::UILabel> textNeddCoin;
    engine::Ref<engine::GameObject> currInfo;
    engine::Ref<engine::UILabel> textCurrPropa;
    engine::Ref<engine::UILabel> textCurrAddPeople;
    engine::Ref<engine::UILabel> textCurrNeddCoin;
    engine::Ref<engine::UIWidget> IconProgress;
    engine::Ref<engine::UILabel> TextRemain;
    int selectPropaId = 1;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void Update() override;
    void OnDestroy() override;

    void SwitchButton(engine::UIButton* btn);
    void UpdateInfo();
    void BeginPropa();
    void UpdateCurrInfo();

    // "+30%": the boost in percent, shortest form, at most 7 significant digits.
    static std::string PercentText(float addClient);
    // "62:5": whole minutes, a colon and the seconds, no leading zeros; never negative.
    static std::string RemainText(int64_t seconds);
    // The end a start of campaign `id` lasting `time` seconds stores at `now`:
    // the same campaign runs on from the later of now and its saved end.
    static int64_t NewEnd(int savedID, int64_t savedEnd, int id, int time, int64_t now);

private:
    void OnPropaClick(size_t index);
    void DrawButtons();
    // The running campaign drawn last (-2: nothing drawn yet), so its texts are set once.
    int shownPropa_ = -2;
};

}  // namespace game
