// Selected and unselected looks of the tabs of a tab bar.
#include "game/ui/TabBarStyle.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "game/ui/ViewKit.h"

namespace game {

// Lays out and styles a row of tabs in one pass, with a running x as the left edge of the next
// tab. Null entries take no space, and a `current` that matches no tab leaves them all narrow and
// pressable.
void TabBarStyle::Apply(const std::vector<engine::Ref<engine::GameObject>>& tabs, const engine::GameObject* current) {
    float x = 0.f;
    for (const auto& ref : tabs) {
        engine::GameObject* tab = ref.get();
        if (!tab) continue;
        const bool selected = tab == current;
        ViewKit::SetPressable(tab, !selected);
        ViewKit::SetLook(tab, selected ? engine::UIButton::State::Disabled : engine::UIButton::State::Normal);
        ViewKit::Show(tab, "Caption", selected);
        ViewKit::Show(tab, "Icon", !selected);
        const int width = selected ? kTabWide : kTabNarrow;
        if (auto* bg = tab->GetComponent<engine::UIWidget>()) bg->SetDimensions(width, selected ? kTabTall : kTabShort);
        // Placed by its centre: a selected first tab sits at 85, and the next starts at 170 + 8 =
        // 178, centred at 238.
        tab->transform()->SetLocalPosition(engine::Vector3(x + width * 0.5f, 0.f, 0.f));
        x += width + kTabGap;
    }
}

}  // namespace game
