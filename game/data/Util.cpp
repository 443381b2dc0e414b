// Clock, scene points, staff experience and text lookup.
#include "game/data/Util.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"

namespace game {

// Looks up scene points, the time, staff levels and display text. GetObjectPos keeps found
// transforms in specialPathPos and searches again for one whose object is gone. AddStaffExp and
// GetLocalString read the tables in GameDataManager, which must be filled before they can find a
// row. GetLocalString also takes the language from the player's settings.
engine::Vector3 Util::GetObjectPos(const std::string& name) {
    auto it = specialPathPos.find(name);
    if (it != specialPathPos.end()) {
        if (engine::Transform* t = it->second.get()) return t->position();
        // The point was destroyed with its scene: look it up again.
        specialPathPos.erase(it);
    }
    engine::GameObject* go = engine::GameObject::Find("XiuXiDianWei/" + name);
    if (!go) return engine::Vector3(0.f);
    specialPathPos[name] = go->transform();
    return go->transform()->position();
}

int64_t Util::GetTimeStamp() {
    return static_cast<int64_t>(std::nearbyint(engine::Time::UnixSecondsPrecise()));
}

StaffInfo Util::AddStaffExp(StaffInfo si, int addExp) {
    auto& table = GameDataManager::staff;
    const DataLayoutStaff* row = table.find(si.id);
    if (!row) {
        engine::Debug::LogError("AddStaffExp: staff row " + std::to_string(si.id) + " is not in the table");
        return si;
    }
    // The sum is taken in 64 bits and then clamped, so a large addExp cannot overflow the int
    // field.
    int64_t sum = static_cast<int64_t>(si.exp) + addExp;
    si.exp = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
    // Each pass pays the current row's threshold and moves to id + 1. With thresholds 100 and 150
    // on the two rows of one star, 120 exp ends as 20 on the second row; 300 arrives there as 200
    // and is cut to 150, because the star ends.
    while (si.exp >= row->exp) {
        const DataLayoutStaff* next = table.find(si.id + 1);
        if (next && next->star == row->star) {
            si.exp -= row->exp;
            si.id += 1;
            row = next;
        } else {
            si.exp = row->exp;  // last level of this star: star-up is a separate step
            break;
        }
    }
    return si;
}

std::string Util::GetLocalString(const std::string& str) {
    if (str.empty()) return "";
    if (enableLocalization && !enableLocalization()) return str;
    std::string_view piece(str);
    piece = piece.substr(0, piece.find('|'));
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    int id = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // A number with text behind it, such as "12a", or one too big for int counts as no number and
    // gets the "!!" mark.
    if (ec != std::errc() || end != piece.data() + piece.size()) id = 0;
    if (id == 0) return "!!" + str;
    const DataLayoutLocalization* row = GameDataManager::localization.find(id);
    if (!row) return "!" + str;
    LocalizationType lang =
        PlayerDataManager::instance ? PlayerDataManager::instance->setting.localizationType : LocalizationType::CH;
    std::string text;
    if (lang == LocalizationType::EN) text = row->EN;
    else if (lang == LocalizationType::CH) text = row->CH;
    if (text.empty()) return "!!!" + std::to_string(id);
    return text;
}

}  // namespace game
