// The investor's walk in, its offer through the advert service and its walk out.
#include "game/simulation/TouZhiComp.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/Util.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/SceneTool.h"

namespace game {

void TouZhiComp::InitComp(int UniqueneID, int ID) {
    uid = UniqueneID;
    id = ID;
    isReady = false;
    AIMove* move = AIMove::SetUpFigure(gameObject(), GlobalProfile::YY_patientSpeed(), animCtrl, aiMove);

    const DataLayoutClient* row = GameDataManager::client.find(id);
    if (!row || row->specialPath.empty()) return;
    const DataLayoutSpecialPath* path = GameDataManager::specialPath.find(row->specialPath[0]);
    if (!path || path->path.empty()) return;
    engine::Ref<TouZhiComp> self = this;
    move->AIMoveTo(Util::GetObjectPos(path->path[0]), [self] {
        if (TouZhiComp* me = self.get()) me->OnReach();
    });
}

void TouZhiComp::OnReach() {
    isReady = true;
    FXPoint = SceneTool::FindNode(gameObject(), kEffectPoint);
    SceneTool::DestroyIfAlive(FX.get());  // one effect, even if it arrives twice
    FX = SceneTool::MakeEffect(kReadyEffect, FXPoint.get());
}

void TouZhiComp::OnHit() {
    if (!isReady) return;
    // A second offer replaces the first one's request, so one video never
    // pays out twice.
    engine::Ref<TouZhiComp> self = this;
    watch_.Listen(
        [self](const std::string&, const std::string&, float) {
            if (TouZhiComp* me = self.get()) me->OnVideoReward();
        },
        [self] {
            if (TouZhiComp* me = self.get()) me->OnVideoClosed();
        });
    ViewAction refuse = [self] {
        if (TouZhiComp* me = self.get()) {
            me->watch_.Stop();
            me->GoHome();
        }
    };
    ViewAction accept = [self] {
        if (TouZhiComp* me = self.get()) me->watch_.Show();
    };
    UIManager::AddView(kOfferView, ViewArgs{refuse, accept});
}

void TouZhiComp::OnVideoReward() {
    const int amount = engine::Random::Range(kMinAmount, kMaxAmount);
    UIManager::AddView(kResultView, ViewArgs{amount});
    GoHome();
}

void TouZhiComp::OnVideoClosed() {
    // after a reward it is on its way already
    if (!goingHome_) GoHome();
}

void TouZhiComp::GoHome() {
    goingHome_ = true;
    SceneTool::DestroyIfAlive(FX.get());
    FX.reset();
    const std::vector<engine::Vector3>& points = GlobalProfile::YY_spawnClientPoint();
    engine::GameObject* self = gameObject();
    AIMove* move = aiMove.get();
    bool walking = false;
    if (move && !points.empty()) {
        // Never out through the last spawn point (a lone point is the only way out).
        const int last = static_cast<int>(points.size()) - 1;
        const int k = last > 0 ? engine::Random::Range(0, last) : 0;
        engine::Ref<engine::GameObject> selfRef = self;
        walking = move->AIMoveTo(points[k], [selfRef] { SceneTool::DestroyIfAlive(selfRef.get()); });
    }
    // With no way out it would stand in the hospital for good and block the next investor.
    if (!walking) SceneTool::DestroyIfAlive(self);
}

void TouZhiComp::OnDestroy() {
    watch_.Stop();
    SceneTool::DestroyIfAlive(FX.get());
}

}  // namespace game
