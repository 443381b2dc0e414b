// The star-up result: stars, level, energy, salary and coin bonus of the row
// before and of the new row.
#include "game/staff/StaffUpstarSucceedViewScript.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/Util.h"
#include "game/staff/StaffTool.h"
#include "game/staff/StaffViewTool.h"
#include "game/ui/ViewKit.h"

namespace game {

// Shows what a star-up changed by setting two neighbouring table rows side by side. InitView
// checks the argument and keeps only the unique id, and Show looks the record up again on each
// draw, including after a language change. The member must already be stored with its new row,
// because the earlier figures are taken from the row just below it. Decimal4 formats the salary
// and bonus figures.
std::string StaffUpstarSucceedViewScript::Decimal4(double value) {
    // Infinity and NaN would print as words, so they are shown as 0.
    if (!std::isfinite(value)) return "0";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and is stripped to "-0"; the sign is
    // dropped here.
    if (s == "-0") s = "0";
    return s;
}

void StaffUpstarSucceedViewScript::InitView(const ViewArgs& args) {
    // The empty check comes first because args[0] must exist before its address is taken. An
    // argument that isn't an int gives null and ends in the same error path.
    const int* uid = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
    const StaffInfo* si = uid ? StaffTool::Info(*uid) : nullptr;
    if (!si || !StaffViewTool::Row(si->id)) {
        engine::Debug::LogError(std::string(kViewName) + " needs the unique id of a stored staff member; closing");
        UIManager::RemoveView(kViewName);
        return;
    }
    // Set before Show runs, since Show finds the member through it.
    staffUID = *uid;
    // the panel lets presses through to the mask: a press anywhere closes
    ViewKit::OnClick(gameObject(), "Mask", [] { UIManager::RemoveView(kViewName); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { Show(); });
    Show();
}

void StaffUpstarSucceedViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void StaffUpstarSucceedViewScript::Show() {
    const StaffInfo* si = StaffTool::Info(staffUID);
    const DataLayoutStaff* now = si ? StaffViewTool::Row(si->id) : nullptr;
    if (!now) return;
    // A star-up moves a member on by exactly one row id, so the row it came from is id - 1. When
    // there is no such row, both columns show the present figures.
    const DataLayoutStaff* before = StaffViewTool::Row(now->id - 1);
    if (!before) before = now;
    engine::GameObject* root = gameObject();
    ViewKit::SetIcon(root, "Icon", now->headIcon);
    // the table stores a text key: shown in the player's language
    ViewKit::SetText(root, "Name", Util::GetLocalString(now->title));
    ViewKit::SetText(root, "StarRow/BeforeCount", std::to_string(before->star));
    ViewKit::SetText(root, "StarRow/AfterCount", std::to_string(now->star));
    StaffViewTool::ShowStars(ViewKit::Node(root, "StarRow/Before"), before->star);
    StaffViewTool::ShowStars(ViewKit::Node(root, "StarRow/After"), now->star);
    auto row = [root](const std::string& name, const std::string& was, const std::string& is) {
        ViewKit::SetText(root, name + "/Before", was);
        ViewKit::SetText(root, name + "/After", is);
    };
    row("LevelRow", std::to_string(Util::GetLevelByID(before->id)), std::to_string(Util::GetLevelByID(now->id)));
    row("HPRow", std::to_string(before->VIT), std::to_string(now->VIT));
    // Salary is shown divided by 100 and the bonus as the part above 1: a salary of 250 reads
    // "2.5" and a goldUp of 1.35 reads "0.35".
    row("CostRow", Decimal4(before->salary / 100.0), Decimal4(now->salary / 100.0));
    row("BuffRow", Decimal4(before->goldUp - 1.0), Decimal4(now->goldUp - 1.0));
}

}  // namespace game
