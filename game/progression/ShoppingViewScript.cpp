// The pack cards, their confirmation and the grant.
#include "game/progression/ShoppingViewScript.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {

// Puts up one card per row of the shopping table and turns a confirmed purchase into coins and
// gems. InitView hides the game camera and builds the cards; a card's click goes to OpenByUI,
// which opens a message box whose OK calls Confirm. `currSelectShopID` ties the steps together:
// set when the box opens, compared in Confirm, and back to -1 on purchase or cancel. OnDestroy
// returns the camera, or leaves that duty to a shop that has already taken this one's place.
void ShoppingViewScript::InitView(const ViewArgs&) {
    currSelectShopID = -1;
    engine::GameObject* root = gameObject();
    btnBack = ViewKit::OnClick(root, "BtnBack", [] { UIManager::RemoveView(kViewName); });
    resItem = ViewKit::Node(root, "ResItem");
    grid = ViewKit::Get<engine::UIGrid>(root, "List/Packs/Grid");
    BuildList();
    // the hospital is not drawn behind the full-screen shop
    if (engine::Camera* camera = UIManager::GetCamera()) {
        SenceCamera = camera;
        cameraWasOn_ = camera->gameObject()->activeSelf();
        camera->gameObject()->SetActive(false);
    }
}

// The camera is restored here and not in the back button's click, so closing the shop by another
// route restores it too. It is switched on only if this shop found it on.
void ShoppingViewScript::OnDestroy() {
    // replaced by a new shop (the gem counter stays tappable above it): that
    // one gives the camera back when it closes
    auto it = UIManager::showViews.find(kViewName);
    engine::GameObject* open = it == UIManager::showViews.end() ? nullptr : it->second.get();
    if (open && open != gameObject() && !open->IsDestroying())
        if (auto* next = open->GetComponent<ShoppingViewScript>()) {
            // The newer shop may have opened while the camera was already off and so recorded
            // false. Merging the flags keeps the true of the first shop, which would otherwise be
            // lost and leave the camera off.
            next->cameraWasOn_ = next->cameraWasOn_ || cameraWasOn_;
            return;
        }
    if (engine::Camera* camera = SenceCamera.get(); camera && cameraWasOn_) camera->gameObject()->SetActive(true);
}

void ShoppingViewScript::BuildList() {
    engine::GameObject* original = resItem.get();
    engine::UIGrid* g = grid.get();
    if (!original || !g) {
        engine::Debug::LogError("ShoppingView: no pack card or list in the template");
        return;
    }
    buttons.clear();
    for (const auto& [id, pack] : GameDataManager::shopping) {
        engine::GameObject* item = engine::Instantiate(original, g->transform());
        if (!item) continue;
        item->SetName("Pack" + std::to_string(id));
        item->SetActive(true);
        ViewKit::SetIcon(item, "Icon", pack.icon);
        // a pack of both shows its gems
        if (pack.getCoin != 0) {
            ViewKit::SetIcon(item, "Amount/Icon", kCoinIcon);
            ViewKit::SetText(item, "Amount/Text", std::to_string(pack.getCoin));
        }
        // Writes the same two nodes as the coin branch, so order decides: 500 coins and 20 gems
        // show as 20.
        if (pack.getGem != 0) {
            ViewKit::SetIcon(item, "Amount/Icon", kGemIcon);
            ViewKit::SetText(item, "Amount/Text", std::to_string(pack.getGem));
        }
        // All cards share one handler; this map is how it learns which pack was pressed.
        if (engine::UIButton* buy = ViewKit::OnClick(item, "BtnBuy", [this] { OpenByUI(); })) buttons[buy] = id;
    }
    g->Reposition();
}

void ShoppingViewScript::OpenByUI() {
    auto it = buttons.find(engine::UIButton::current);
    if (it == buttons.end()) return;
    const DataLayoutShopping* pack = GameDataManager::shopping.find(it->second);
    if (!pack) return;
    currSelectShopID = it->second;
    const int id = currSelectShopID;
    // The message box holds these callbacks, so they go through the reference and do nothing once
    // the shop is gone.
    engine::Ref<ShoppingViewScript> self = this;
    UIManager::AddView("MessageView", {Util::GetLocalString(pack->desc), Util::GetLocalString(kOKKey),
                                       ViewAction([self, id] {
                                           if (ShoppingViewScript* me = self.get()) me->Confirm(id);
                                       }),
                                       ViewAction([self] {
                                           if (ShoppingViewScript* me = self.get()) me->currSelectShopID = -1;
                                       })});
}

void ShoppingViewScript::Confirm(int shopID) {
    // once per confirmation: a second press of the same OK finds nothing to grant
    if (shopID != currSelectShopID) return;
    // Cleared before anything is granted, so another call with the same id stops at the check
    // above.
    currSelectShopID = -1;
    const DataLayoutShopping* pack = GameDataManager::shopping.find(shopID);
    if (!pack) return;
    PlayerDataManager::AddCoin(pack->getCoin);
    PlayerDataManager::AddGem(pack->getGem);
    UIManager::RemoveView("MessageView");
    UIManager::AddView("MessageView", {Util::GetLocalString(kBoughtKey)});
}

}  // namespace game
