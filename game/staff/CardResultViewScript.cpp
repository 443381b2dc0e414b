// Laying out the drawn cards and turning them face up with tweens.
#include "game/staff/CardResultViewScript.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "game/core/EventManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {

// Lays out one item per drawn card and turns them all over on the first press of the OK button.
// InitView fills cards and cardItems so that the same index means the same card, which Redraw and
// FanPai rely on. FanPai runs as a coroutine: it disarms the button, starts the turns, waits, puts
// frames on the good cards and finally binds the button to closing the view.
void CardResultViewScript::InitView(const ViewArgs& args) {
    cards.clear();
    if (!args.empty()) {
        if (auto* list = std::any_cast<std::vector<int>>(&args[0])) cards = *list;
        else if (auto* one = std::any_cast<int>(&args[0])) cards.push_back(*one);
    }
    engine::GameObject* grid = ViewKit::Node(gameObject(), "Grid");
    for (size_t i = 0; grid && i < cards.size(); ++i) {
        engine::GameObject* item = ViewKit::Spawn(kItemPath, grid->transform(), "Card" + std::to_string(i + 1));
        // Stopping, rather than skipping a failed item, keeps cardItems[i] paired with cards[i].
        if (!item) break;
        cardItems.emplace_back(item);
        const int staffID = cards[i];
        ViewKit::OnClick(item, "", [staffID] { UIManager::AddView("CardInfoView", {staffID}); });
    }
    // up to five to a row, the rows centred; a single row sits in the middle of the screen
    if (auto* g = ViewKit::Get<engine::UIGrid>(gameObject(), "Grid")) {
        // A maxPerLine below 1 counts as one card to a row.
        const int perRow = std::max(1, g->maxPerLine);
        const int columns = std::min((int)cards.size(), perRow);
        engine::Vector3 at = grid->transform()->localPosition();
        // Moves the grid left by half the distance between the first and last column: three
        // columns 100 wide give x = -100, so the cards stand at -100, 0 and 100.
        at.x = -(float)(columns - 1) * g->cellWidth * 0.5f;
        if ((int)cards.size() <= perRow) at.y -= g->cellHeight * 0.5f;
        grid->transform()->SetLocalPosition(at);
        g->Reposition();
    }
    Redraw();
    ViewKit::OnClick(gameObject(), "BtnOK", [this] { StartCoroutine(FanPai()); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { Redraw(); });
}

void CardResultViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

// Touches only face, title, level and stars, never the mask, so a language switch leaves each card
// face up or face down as it was.
void CardResultViewScript::Redraw() {
    for (size_t i = 0; i < cardItems.size() && i < cards.size(); ++i) {
        engine::GameObject* item = cardItems[i].get();
        const DataLayoutStaff* row = GameDataManager::staff.find(cards[i]);
        if (!item || !row) continue;
        ViewKit::SetIcon(item, "Face", row->headIcon);
        ViewKit::SetText(item, "Title", Util::GetLocalString(row->title));
        ViewKit::SetText(item, "Level", "Lv." + std::to_string(row->level));
        for (int s = 1; s <= 5; ++s)
            ViewKit::SetIcon(item, "Stars/Star" + std::to_string(s),
                             s <= row->star ? "UI/Sprites/star_full" : "UI/Sprites/star_empty");
    }
}

engine::Routine CardResultViewScript::FanPai() {
    // Cleared before the first wait, so another press during the turn cannot start a second
    // FanPai.
    if (auto* button = ViewKit::Get<engine::UIButton>(gameObject(), "BtnOK")) button->onClick.clear();
    SoundManager::PlayEffectSound(kTurnSound);
    for (auto& ref : cardItems) {
        engine::GameObject* item = ref.get();
        if (!item) continue;
        engine::Transform* t = item->transform();
        t->SetLocalEulerAngles(engine::Vector3(0.f));
        // edge-on, the face replaces the back, then the card turns back flat
        engine::Ref<engine::GameObject> card = item;
        // The callback holds a Ref and checks it, since the item may be destroyed before the tween
        // completes.
        engine::Tween::RotateLocal(t, engine::Vector3(0.f, 90.f, 0.f), kTurnSeconds).OnComplete([card] {
            engine::GameObject* c = card.get();
            if (!c) return;
            ViewKit::Show(c, "Mask", false);
            engine::Tween::RotateLocal(c->transform(), engine::Vector3(0.f), kTurnSeconds);
        });
    }
    // Both halves of the turn take 0.5 seconds together, so the frames appear about 0.1 seconds
    // after the cards lie flat.
    co_await engine::WaitForSeconds(kRevealWait);
    auto fx = Util::LoadRes<engine::Template>(kFrameEffect);
    for (size_t i = 0; i < cardItems.size() && i < cards.size(); ++i) {
        engine::GameObject* item = cardItems[i].get();
        // An id of 3012 has level part 12 and gets a frame; 3007 has 7 and does not.
        if (!item || cards[i] % 1000 < kFrameLevel) continue;
        // Leaves only the loop: without the effect the button must still get its closing handler
        // below.
        if (!fx) break;
        if (engine::GameObject* effect = engine::Instantiate(fx, item->transform())) {
            engine::Transform* e = effect->transform();
            e->SetLocalPosition(e->localPosition() + engine::Vector3(0.f, 0.f, 100.f));
        }
    }
    turned = true;
    ViewKit::SetKey(gameObject(), "BtnOK/Caption", "1504|确定");
    ViewKit::OnClick(gameObject(), "BtnOK", [] { UIManager::RemoveView(kViewName); });
}

}  // namespace game
