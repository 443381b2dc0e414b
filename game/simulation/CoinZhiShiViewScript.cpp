// The coin indicator's scan of the piles and the arrow's place on the border.
#include "game/simulation/CoinZhiShiViewScript.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/UIManager.h"
#include "game/simulation/ActorManager.h"

namespace game {
namespace {

// Update looks through ActorManager's small piles, decides whether the arrow shows, locks on one
// pile and puts the arrow on the screen border towards it. InitView finds the arrow and wires its
// button to OnClickArrow, which sends the camera to that same locked pile. Start supplies the
// screen size that Update measures against. The factor returned here converts between UI units and
// pixels, and is 1 without a UI root.
float PixelSizeAdjustment() {
    if (engine::GameObject* root = UIManager::uiRoot.get())
        if (auto* r = root->GetComponent<engine::UIRoot>()) return r->pixelSizeAdjustment();
    return 1.f;
}

}  // namespace

void CoinZhiShiViewScript::InitView(const ViewArgs&) {
    if (engine::Transform* a = transform()->Find("Arrow")) {
        Arrow = a->gameObject();
        auto* button = a->gameObject()->GetComponent<engine::UIButton>();
        // The button may sit on the arrow itself or on a node below it.
        if (!button) button = a->gameObject()->GetComponentInChildren<engine::UIButton>(true);
        BtnArrow = button;
        if (button) {
            // The click handler goes through a Ref and tests it on each click instead of holding a
            // bare pointer to the view.
            engine::Ref<CoinZhiShiViewScript> self = this;
            button->onClick.push_back([self] {
                if (CoinZhiShiViewScript* me = self.get()) me->OnClickArrow();
            });
        }
    }
}

void CoinZhiShiViewScript::Start() {
    CameraH = static_cast<float>(engine::Screen::height());
    CameraW = static_cast<float>(engine::Screen::width());
    // Slope of the screen's diagonal, 0.5625 for 1920 by 1080; Update uses it to pick the border
    // the arrow sits on.
    HWScale = CameraH / CameraW;
    currLockCoin = nullptr;
}

void CoinZhiShiViewScript::Update() {
    engine::GameObject* arrow = Arrow.get();
    if (!arrow) return;
    const float psa = PixelSizeAdjustment();

    // 1. One pile on screen hides the arrow; otherwise it locks on the first
    //    off-screen pile met and keeps it until that pile is collected.
    isDisplay = false;
    if (ActorManager* actors = ActorManager::instance) {
        bool onScreen = false;
        for (auto& [room, piles] : actors->coins) {
            for (auto& ref : piles) {
                engine::GameObject* pile = ref.get();
                if (!pile || pile->IsDestroying()) continue;
                // UI units back to pixels, to compare with the screen size in pixels.
                engine::Vector3 p = UIManager::WorldPosToScreenPos(pile->transform()->position()) / psa;
                // Positions count from the screen's centre, hence the half sizes: at 1920 wide, x
                // must lie between -960 and 960.
                if (std::fabs(p.x) < CameraW * 0.5f && std::fabs(p.y) < CameraH * 0.5f) {
                    isDisplay = false;
                    currLockCoin = nullptr;
                    onScreen = true;
                    // Leaves only this room's piles; onScreen ends the outer loop.
                    break;
                }
                engine::GameObject* locked = currLockCoin.get();
                if (!locked || locked->IsDestroying()) currLockCoin = pile;
                isDisplay = true;
            }
            if (onScreen || !isDisplay) break;
        }
    }

    // 2. On the border, in the pile's direction.
    engine::GameObject* locked = currLockCoin.get();
    if (locked && !locked->IsDestroying()) {
        engine::Vector3 p = UIManager::WorldPosToScreenPos(locked->transform()->position()) / psa;
        // A pile straight above or below gets an infinite slope, which selects the first branch
        // and makes d 0.
        const float b = p.x != 0.f ? std::fabs(p.y / p.x) : HUGE_VALF;
        float c = p.y > 0.f ? 0.5f : -0.5f;
        float d = p.x > 0.f ? 0.5f : -0.5f;
        // Steeper than the diagonal means the top or bottom border. At 1920 by 1080, a pile at
        // (1000, 2000) has slope 2, so the arrow goes to (270, 540).
        if (HWScale < b) {
            c = c * CameraH;
            d = d * CameraH / b;
        } else {
            // Otherwise a side border: a pile at (2000, 500) has slope 0.25, so the arrow goes to
            // (960, 240).
            c = b * c * CameraW;
            d = d * CameraW;
        }
        arrow->transform()->SetLocalPosition(engine::Vector3(d, c, 0.f) * psa);
        // 0 degrees for a pile to the right, 90 for one straight above.
        const float angle = std::atan2(p.y, p.x) * 180.f / 3.14159265f;
        arrow->transform()->SetLocalEulerAngles(engine::Vector3(0.f, 0.f, angle));
    }

    // 3.
    if (arrow->activeSelf() != isDisplay) arrow->SetActive(isDisplay);
}

void CoinZhiShiViewScript::OnClickArrow() {
    engine::GameObject* locked = currLockCoin.get();
    if (!locked || locked->IsDestroying()) return;
    PlayerInputManager::LookAtPoint(locked->transform()->position(), kLookTime);
}

}  // namespace game
