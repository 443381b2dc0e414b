// What the staff views share: a member's record and table row, role, stars,
// portrait and localised title, nurse slots by stars, the staff card, and the
// stores that re-read a record just before changing it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIGrid.h"
#include "game/core/ViewObject.h"
#include "game/data/DataLayouts.h"
#include "game/data/PlayerInfo.h"

namespace game {

class StaffTool {
public:
    static constexpr int kDoctorType = 1;
    static constexpr int kNurseType = 2;
    static constexpr int kWardNurseType = 3;
    static constexpr int kMaxStars = 5;
    static constexpr int kMaxNurseSlots = 2;
    // A department or area item without a doctor yet.
    static constexpr const char* kNoStaffIcon = "Icon/StaffCard/icon_man";
    static constexpr const char* kCardPath = "UI/Items/StaffCard";
    static constexpr const char* kDoctorKey = "1704|医生";
    static constexpr const char* kNurseKey = "1705|护士";
    static constexpr const char* kWardNurseKey = "1706|病房护士";
    static constexpr const char* kStarUpKey = "1503|升星";
    static constexpr const char* kLevelUpKey = "1490|升级";

    // The member's record, or null (no save, unknown id).
    static const StaffInfo* Info(int uniqueneID);
    // The table row of a member, or null.
    static const DataLayoutStaff* Row(int uniqueneID);
    static const DataLayoutStaff* RowOf(const StaffInfo* si);
    // Entry 0 of the department's post holders, -1 when there is none.
    static int DoctorOf(int buildID);
    static int Type(int uniqueneID);
    // Stars of a row, 0..5.
    static int Stars(const DataLayoutStaff* row);
    static std::string Portrait(const DataLayoutStaff* row);
    // The localised title ("" without a row).
    static std::string Title(const DataLayoutStaff* row);
    // The text key of the row's role: doctor, doctor's nurse, ward nurse.
    static std::string RoleKey(const DataLayoutStaff* row);
    // The role's text colour on a card: a darker shade of the figure's own uniform.
    static engine::Color RoleColour(const DataLayoutStaff* row);
    // Nurse slots a member opens: only doctors take nurses; none below 4 stars, one at 4, two at 5.
    static int NurseSlots(const DataLayoutStaff* row);
    static int NurseSlotsForStars(int stars);
    // "74%" of experience toward the next level, truncated; 0 without a row.
    static int ExpPercent(const StaffInfo& si, const DataLayoutStaff& row);
    // A number rounded to four decimals without trailing zeros ("0.08", "12", "-0.5").
    static std::string Decimal4(double v);

    // Reads the member's current record, lets `change` edit it and stores it
    // (saving): what a working doctor earned since the view opened is kept.
    // False when the member no longer exists.
    static bool Store(int uniqueneID, const std::function<void(StaffInfo&)>& change);
    static bool StoreBuild(int buildID, const std::function<void(BuildInfo&)>& change);

    // Fills a staff card (UI/Items/StaffCard) with the member's portrait, stars, title, role, level and experience.
    static void FillCard(engine::GameObject* card, int uniqueneID);
    // Fills a candidate list: clears `grid`, makes one card per member (named
    // `prefix` and the number of items under the list at that moment), the
    // first with its selection frame when `firstSelected`, each pressing `press`
    // with its member's id. Shows `empty` (a node under `root`) when no card was made.
    static void FillList(engine::GameObject* root, const std::string& gridPath, const std::string& empty,
                         const std::string& prefix, const std::vector<int>& uids, bool firstSelected,
                         const std::function<void(int)>& press);
    // Shows the first `stars` of the markers "<prefix>1".."<prefix>5" under `root`.
    static void ShowStars(engine::GameObject* root, const std::string& prefix, int stars);

    // The kind of staff a department's post takes: its doctor's, else its first default staff's.
    static int PostType(int buildID);
    // Members free to take a post or a slot: not on duty and not away training.
    static bool IsFree(const StaffInfo& si);

    // The numbers panel of the info views ("Level", "HP", "Cost", "Buff" and
    // the "Next" panel with its progress and up button) under `stats`. Nurses
    // show their salary as the cost. Returns the next level's row, or null at the top.
    static const DataLayoutStaff* DrawStats(engine::GameObject* stats, const StaffInfo& si,
                                            const DataLayoutStaff& row, bool nurse);

    // The info views' card and numbers: portrait, title, stars (markers only
    // switched on), the numbers panel, and the up button opening the star-up
    // or the level-up view with `upArgs`.
    static void DrawInfo(engine::GameObject* root, const StaffInfo& si, const DataLayoutStaff& row, bool nurse,
                         const std::array<engine::Ref<engine::GameObject>, kMaxStars>& stars, const ViewArgs& upArgs);

    // Argument `i` as an int; `fallback` when it is missing or of another type.
    static int ArgInt(const ViewArgs& args, size_t i, int fallback);
};

}  // namespace game
