// An investor: walks into the hospital and, once there and tapped, offers
// coins for watching a rewarded video ("TouZhiView"); then walks away.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/ActionObject.h"
#include "game/core/AdWatch.h"

namespace game {

class AIMove;
class AnimStateController;

class TouZhiComp : public engine::Behaviour, public ActionObject {
public:
    static constexpr const char* kClassName = "TouZhiComp";
    static constexpr const char* kOfferView = "TouZhiView";
    static constexpr const char* kResultView = "TouZhiResultView";
    static constexpr const char* kReadyEffect = "FX/D3/fx_disease_huanxiangzheng";
    static constexpr const char* kEffectPoint = "FXPointTop";
    // The offer: 600..1199 coins.
    static constexpr int kMinAmount = 600;
    static constexpr int kMaxAmount = 1200;

    int uid = -1;
    int id = -1;  // client table row
    engine::Ref<AIMove> aiMove;
    engine::Ref<AnimStateController> animCtrl;
    // True once it has arrived; stays true while it walks away, so a second
    // tap on the way out makes the offer again.
    bool isReady = false;
    engine::Ref<engine::Transform> FXPoint;
    engine::Ref<engine::GameObject> FX;

    // (client unique id, client table id): walks to the first point of the
    // row's first special path.
    void InitComp(int UniqueneID, int ID) override;
    int GetUID() override { return uid; }
    void OnHit() override;
    void OnReach();
    // Walks out through a spawn point (not the last) and removes itself there.
    void GoHome();

    // The advert service's callbacks while an offer was accepted.
    void OnVideoReward();
    void OnVideoClosed();

    void OnDestroy() override;

    bool subscribed() const { return watch_.listening(); }

private:
    // Only the video this investor's offer started pays it.
    AdWatch watch_;
    bool goingHome_ = false;
};

}  // namespace game
