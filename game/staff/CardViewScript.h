// The hiring screen: the coin, gem and advert card pools, the confirmation
// panel, and the draw that pays, stores the new staff and shows the result.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace game {

struct DataLayoutCardPool;

class CardViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "CardViewScript";
    static constexpr const char* kViewName = "CardView";
    static constexpr const char* kItemPath = "UI/Items/CardPoolItem";
    // The first hire of the tutorial: listed only while guide 3 runs.
    static constexpr int kGuidePool = 10;
    static constexpr int kGuideID = 3;

    // Pool id -> its list item ("Pool" + id).
    std::map<int, engine::Ref<engine::GameObject>> poolItems;
    // The pool whose confirmation panel is open (-1: none).
    int selectPakID = -1;
    // The advert pool whose video this view asked for (-1: none asked).
    int AdsButtonID = -1;
    // Staff table ids drawn last, handed to the result view.
    std::vector<int> cards;
    engine::Ref<engine::GameObject> hiddenCamera;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void LateUpdate() override;
    void OnDestroy() override;

    // The first index whose running share of the weights reaches a uniform
    // draw from [0, 1]; entries of weight 0 (or less) are never chosen. All
    // weights 0: the last index. Empty: -1.
    static int GetIndexByProp(const std::vector<float>& Props);
    static int GetIndexByProp(const std::vector<float>& Props, float r);

    void MhasRewardedVideoEvent(const std::map<std::string, bool>& available);
    void MOnRewardedVideoReceivedRewardEvent(const std::string& rewardName, const std::string& placement,
                                             float amount);
    void OnPoolClick(int poolID);
    void OnAdsPoolClick(int poolID);
    void OpenPool();

private:
    void AddPoolItem(const DataLayoutCardPool& pool, bool atTop);
    void DrawPoolItem(const DataLayoutCardPool& pool);
    void RemovePoolItem(int poolID);
    void RedrawAll();
    void ShowConfirm(bool on);
    void Reposition();
    void FitLists();
    // `times` picks by weight from the pool into `cards`; false when it cannot give any card.
    bool DrawRandom(const DataLayoutCardPool& pool, int times);
    // Stores one hired member per drawn card, without saving: the caller's save carries them.
    void StoreDrawn();
    void OnAdvertClosed();
    void DropAdvertRequest();

    int availSub_ = 0;
    int rewardSub_ = 0;
    int closedSub_ = 0;
    float fittedWidth_ = 0.f;
};

}  // namespace game
