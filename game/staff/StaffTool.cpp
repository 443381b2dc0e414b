// Shared staff helpers: records, rows, card drawing and fresh-record stores.
#include "game/staff/StaffTool.h"

#include <any>
#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/ui/ViewKit.h"

namespace game {

// Looks up staff records and their table rows, turns them into card and panel content, and writes
// changed records back to the save. Most helpers go from a unique id to a StaffInfo and then, by
// its id field, to a DataLayoutStaff row, with null passed along when either is absent. The
// drawing methods build on those lookups and on the text helpers. Nothing is cached here, so each
// call sees the save as it stands.
const StaffInfo* StaffTool::Info(int uniqueneID) {
    if (!PlayerDataManager::instance) return nullptr;
    return PlayerDataManager::GetStaffInfoDict().find(uniqueneID);
}

const DataLayoutStaff* StaffTool::RowOf(const StaffInfo* si) {
    return si ? GameDataManager::staff.find(si->id) : nullptr;
}

const DataLayoutStaff* StaffTool::Row(int uniqueneID) { return RowOf(Info(uniqueneID)); }

int StaffTool::DoctorOf(int buildID) {
    if (!PlayerDataManager::instance) return -1;
    const BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(buildID);
    return bi && !bi->staffs.empty() ? bi->staffs[0] : -1;
}

int StaffTool::Type(int uniqueneID) {
    const DataLayoutStaff* row = Row(uniqueneID);
    return row ? row->type : 0;
}

// Clamped so that callers can use the result as a marker count or array bound: a row with 7 stars
// gives 5, one with -1 gives 0.
int StaffTool::Stars(const DataLayoutStaff* row) {
    if (!row) return 0;
    return row->star < 0 ? 0 : (row->star > kMaxStars ? kMaxStars : row->star);
}

std::string StaffTool::Portrait(const DataLayoutStaff* row) { return row ? row->headIcon : kNoStaffIcon; }

std::string StaffTool::Title(const DataLayoutStaff* row) { return row ? Util::GetLocalString(row->title) : ""; }

std::string StaffTool::RoleKey(const DataLayoutStaff* row) {
    if (!row) return "";
    switch (row->type) {
        case kDoctorType: return kDoctorKey;
        case kNurseType: return kNurseKey;
        case kWardNurseType: return kWardNurseKey;
        default: return "";
    }
}

engine::Color StaffTool::RoleColour(const DataLayoutStaff* row) {
    switch (row ? row->type : 0) {
        case kDoctorType: return engine::Color(0.32f, 0.36f, 0.46f, 1.f);     // the doctors' slate trousers
        case kNurseType: return engine::Color(0.78f, 0.33f, 0.47f, 1.f);      // the nurses' pink
        case kWardNurseType: return engine::Color(0.2f, 0.45f, 0.75f, 1.f);   // the ward nurses' blue
        default: return engine::Color(0.42f, 0.48f, 0.55f, 1.f);
    }
}

int StaffTool::NurseSlotsForStars(int stars) { return stars >= 5 ? 2 : (stars == 4 ? 1 : 0); }

int StaffTool::NurseSlots(const DataLayoutStaff* row) {
    // nurses stand beside a department's doctor: ward nurses and nurses take none
    if (!row || row->type != kDoctorType) return 0;
    // Takes the row's own star value, not the clamped one; anything above 5 still gives two slots.
    return NurseSlotsForStars(row->star);
}

// Multiplies before dividing so the fraction survives, in long long so a large exp can't overflow:
// 37 of 50 gives 3700 / 50 = 74. There is no upper cap, so 60 of 50 gives 120. A row that needs no
// experience gives 0 instead of dividing by zero.
int StaffTool::ExpPercent(const StaffInfo& si, const DataLayoutStaff& row) {
    if (row.exp <= 0) return 0;
    return static_cast<int>(static_cast<long long>(si.exp) * 100 / row.exp);
}

std::string StaffTool::Decimal4(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    // Negative zero compares equal to 0, so this replaces it with a plain zero: -0.00001 rounds to
    // -0.0 and would otherwise print with a sign.
    if (r == 0) r = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the stripping of zeros, so whole numbers keep their own: 10 prints as
    // "10.0000", shrinks to "10." and ends as "10".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The record is looked up at the moment of the call and edited as a copy, because Info hands out a
// const pointer. Only the finished copy goes back to the save, so a caller should make its whole
// edit inside the callback and not rely on a record read earlier.
bool StaffTool::Store(int uniqueneID, const std::function<void(StaffInfo&)>& change) {
    const StaffInfo* now = Info(uniqueneID);
    if (!now) return false;
    StaffInfo copy = *now;
    change(copy);
    PlayerDataManager::AddStaffInfoToDict(copy);
    return true;
}

bool StaffTool::StoreBuild(int buildID, const std::function<void(BuildInfo&)>& change) {
    if (!PlayerDataManager::instance) return false;
    const BuildInfo* now = PlayerDataManager::GetBuildInfoDict().find(buildID);
    if (!now) return false;
    BuildInfo copy = *now;
    change(copy);
    PlayerDataManager::AddBuildInfoToDict(copy);
    return true;
}

// Sets all five markers, on or off, so a reused card loses stars it no longer has: 3 stars show
// markers 1 to 3 and hide 4 and 5.
void StaffTool::ShowStars(engine::GameObject* root, const std::string& prefix, int stars) {
    for (int i = 1; i <= kMaxStars; ++i) ViewKit::Show(root, prefix + std::to_string(i), i <= stars);
}

void StaffTool::FillList(engine::GameObject* root, const std::string& gridPath, const std::string& empty,
                         const std::string& prefix, const std::vector<int>& uids, bool firstSelected,
                         const std::function<void(int)>& press) {
    auto* grid = ViewKit::Get<engine::UIGrid>(root, gridPath);
    if (!grid) {
        engine::Debug::LogError("staff list: no grid at " + gridPath);
        return;
    }
    ViewKit::ClearChildren(grid->transform());
    for (size_t i = 0; i < uids.size(); ++i) {
        const int uid = uids[i];
        engine::GameObject* card =
            ViewKit::Spawn(kCardPath, grid->transform(), prefix + std::to_string(grid->transform()->childCount()));
        // A card that fails to spawn is skipped and the rest still follow. The selection frame
        // goes by position in uids, so if the first card fails, no other card takes the frame.
        if (!card) continue;
        FillCard(card, uid);
        ViewKit::Show(card, "Select", firstSelected && i == 0);
        // Both values are captured by copy because the press comes long after this loop and the
        // caller's function object are gone.
        ViewKit::OnClick(card, "", [press, uid] { press(uid); });
    }
    grid->Reposition();
    ViewKit::Show(root, empty, grid->transform()->childCount() == 0);
    // The scroll view is looked for on the grid's parent path: "List/Grid" gives "List". A path
    // without a slash has no parent to try, so the scroll position is left alone.
    const size_t cut = gridPath.rfind('/');
    if (cut != std::string::npos)
        if (auto* scroll = ViewKit::Get<engine::UIScrollView>(root, gridPath.substr(0, cut))) scroll->ResetPosition();
}

// Writes every part even when the member has no record or row: the stand-by portrait, no stars,
// empty texts and an empty bar. A card therefore never keeps the details of whoever it showed
// before.
void StaffTool::FillCard(engine::GameObject* card, int uniqueneID) {
    if (!card) return;
    const StaffInfo* si = Info(uniqueneID);
    const DataLayoutStaff* row = RowOf(si);
    ViewKit::SetIcon(card, "Portrait", Portrait(row));
    ShowStars(card, "Stars/On", Stars(row));
    ViewKit::SetText(card, "Title", Title(row));
    const std::string role = RoleKey(row);
    ViewKit::SetText(card, "Role", role.empty() ? "" : Util::GetLocalString(role));
    if (auto* label = ViewKit::Get<engine::UIWidget>(card, "Role")) label->SetColor(RoleColour(row));
    ViewKit::SetText(card, "Level", row ? "Lv" + std::to_string(row->level) : "");
    float fill = 0.f;
    // Experience can exceed what the level needs, so the share is held between 0 and 1: 30 of 40
    // fills 0.75, 50 of 40 fills 1. A row needing none leaves the bar empty.
    if (si && row && row->exp > 0) fill = std::min(1.f, std::max(0.f, (float)si->exp / (float)row->exp));
    if (auto* bar = ViewKit::Get<engine::UIWidget>(card, "Bar/Fill")) bar->SetFillAmount(fill);
}

// Tries three sources in order: the present holder's row, the row of the building's first default
// staff entry, and finally the doctor type, so a caller gets a usable kind even for an unknown
// building.
int StaffTool::PostType(int buildID) {
    if (const DataLayoutStaff* row = Row(DoctorOf(buildID))) return row->type;
    if (const DataLayoutBuild* b = GameDataManager::build.find(buildID); b && !b->defaultStaff.empty())
        if (const DataLayoutStaff* row = GameDataManager::staff.find(b->defaultStaff[0])) return row->type;
    return kDoctorType;
}

bool StaffTool::IsFree(const StaffInfo& si) {
    if (si.isOnJob) return false;
    // a trainee's figure is in the training room: a post would ask for a second one
    const std::vector<int>& training = PlayerDataManager::GetTrainStaff();
    return std::find(training.begin(), training.end(), si.uniqueneID) == training.end();
}

const DataLayoutStaff* StaffTool::DrawStats(engine::GameObject* stats, const StaffInfo& si,
                                            const DataLayoutStaff& row, bool nurse) {
    // Nurses show salary divided by 100, so 250 reads "2.5". Others show the time saved as a
    // percentage: a timeDown of 0.92 reads "8%".
    auto cost = [nurse](const DataLayoutStaff& r) {
        return nurse ? Decimal4(r.salary / 100.0) : Decimal4((1.0 - r.timeDown) * 100.0) + "%";
    };
    auto buff = [](const DataLayoutStaff& r) { return Decimal4(r.goldUp - 1.0); };
    ViewKit::SetText(stats, "Level", std::to_string(row.level));
    ViewKit::SetText(stats, "HP", std::to_string(row.VIT));
    ViewKit::SetText(stats, "Cost", cost(row));
    ViewKit::SetText(stats, "Buff", buff(row));

    // Levels are consecutive row ids, so the next level is id + 1, and a missing row means the top
    // has been reached. The Next and Max panels are exclusive, and the Next fields are filled only
    // when that row exists.
    const DataLayoutStaff* next = GameDataManager::staff.find(row.id + 1);
    ViewKit::Show(stats, "Next", next != nullptr);
    ViewKit::Show(stats, "Max", next == nullptr);
    if (!next) return nullptr;
    ViewKit::SetText(stats, "Next/NextLevel", std::to_string(next->level));
    ViewKit::SetText(stats, "Next/NextHP", std::to_string(next->VIT));
    ViewKit::SetText(stats, "Next/NextCost", cost(*next));
    ViewKit::SetText(stats, "Next/NextBuff", buff(*next));
    ViewKit::SetText(stats, "Next/Progress/Text", std::to_string(ExpPercent(si, row)) + "%");
    float fill = row.exp > 0 ? (float)si.exp / (float)row.exp : 0.f;
    if (auto* bar = ViewKit::Get<engine::UIWidget>(stats, "Next/Progress/Fill"))
        bar->SetFillAmount(std::clamp(fill, 0.f, 1.f));
    // A change of star between the two rows makes the next step a star-up. DrawInfo applies the
    // same test when it picks the view to open, so the caption and the action must stay in step.
    const bool starUp = next->star != row.star;
    engine::GameObject* up = ViewKit::Node(stats, "Next/BtnUp");
    ViewKit::SetKey(up, "Caption", starUp ? kStarUpKey : kLevelUpKey);
    ViewKit::Show(up, "StarIcon", starUp);
    ViewKit::Show(up, "UpIcon", !starUp);
    return next;
}

void StaffTool::DrawInfo(engine::GameObject* root, const StaffInfo& si, const DataLayoutStaff& row, bool nurse,
                         const std::array<engine::Ref<engine::GameObject>, kMaxStars>& stars, const ViewArgs& upArgs) {
    ViewKit::SetIcon(root, "Card/Portrait", Portrait(&row));
    ViewKit::SetText(root, "Card/Name", Title(&row));
    // Stars caps the count at kMaxStars, which is also the array's size, so the index stays in
    // range. Markers are only switched on here; turning off old ones is left to the caller.
    for (int i = 0; i < Stars(&row); ++i)
        if (engine::GameObject* s = stars[i].get()) s->SetActive(true);
    engine::GameObject* stats = ViewKit::Node(root, "Stats");
    const DataLayoutStaff* next = DrawStats(stats, si, row, nurse);
    if (!next) return;
    if (auto* up = ViewKit::Get<engine::UIButton>(stats, "Next/BtnUp")) {
        // Handlers are cleared before adding one, since a redraw would otherwise stack them and a
        // single press would open the view several times.
        up->onClick.clear();
        const char* view = next->star != row.star ? "StaffUpstarView" : "StaffUpgradeView";
        up->onClick.push_back([view, upArgs] { UIManager::AddView(view, upArgs); });
    }
}

int StaffTool::ArgInt(const ViewArgs& args, size_t i, int fallback) {
    if (i >= args.size()) return fallback;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The type
    // must match exactly: a long or a string in this place gives the fallback.
    if (const int* v = std::any_cast<int>(&args[i])) return *v;
    return fallback;
}

}  // namespace game
