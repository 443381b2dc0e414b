// Filling the staff card details from the staff table.
#include "game/staff/CardInfoViewScript.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "engine/core/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {

// Shows one staff row as a card and formats its numbers. InitView takes the staff id, binds the
// close button and draws once; Redraw reads the row afresh and runs again at each language change,
// because the labels are joined from translated text.
std::string CardInfoViewScript::Figure(float value) {
    // single-precision sums like 1.02 - 1 must read 0.02, not 0.01999998
    char buf[32];
    // %g rounds to six significant digits and switches to an exponent for large values: 12.5
    // prints as 12.5, but 1000000 as 1e+06.
    std::snprintf(buf, sizeof buf, "%g", (double)value);
    std::string s = buf;
    return s == "-0" ? "0" : s;
}

void CardInfoViewScript::InitView(const ViewArgs& args) {
    if (!args.empty())
        if (const int* id = std::any_cast<int>(&args[0])) staffID = *id;
    // An unknown id only logs: Redraw then changes nothing, and the close button still works.
    if (!GameDataManager::staff.find(staffID))
        engine::Debug::LogWarning("CardInfoView: staff " + std::to_string(staffID) + " is not in the staff table");
    ViewKit::OnClick(gameObject(), "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    Redraw();
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { Redraw(); });
}

// The bound callback captures this, so it must not outlive the view.
void CardInfoViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void CardInfoViewScript::Redraw() {
    const DataLayoutStaff* row = GameDataManager::staff.find(staffID);
    if (!row) return;
    engine::GameObject* root = gameObject();
    ViewKit::SetIcon(root, "Card/Face", row->headIcon);
    ViewKit::SetKey(root, "Window/TitleBar/Title", row->title);
    const int stars = std::min(row->star, kStars);
    for (int s = 1; s <= kStars; ++s)
        ViewKit::SetIcon(root, "Stars/Star" + std::to_string(s),
                         s <= stars ? "UI/Sprites/star_full" : "UI/Sprites/star_empty");
    auto line = [](const char* key, const std::string& value) { return Util::GetLocalString(key) + value; };
    ViewKit::SetText(root, "Level", line("1747|等级：", std::to_string(row->level)));
    ViewKit::SetText(root, "HP", line("1748|体力：", std::to_string(row->VIT)));
    // Salary is stored in hundredths, so 1250 shows as 12.5; goldUp is a multiplier, so 1.02 shows
    // as its gain, 0.02.
    ViewKit::SetText(root, "Cost", line("1749|工资：", Figure(row->salary / 100.f)));
    ViewKit::SetText(root, "Buff", line("1750|加成：", Figure(row->goldUp - 1.f)));
}

}  // namespace game
