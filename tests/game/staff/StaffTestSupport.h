// Staff records for the staff view tests: members made straight in the save
// of a booted game, and their stored state read back.
#pragma once

#include <algorithm>
#include <string>

#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"

namespace staff_test {

// A new member of staff row `row`, stored; its unique id.
inline int AddStaff(int row, int exp = 0, bool onJob = false, int doctor = -1, int energy = 20) {
    auto& dict = game::PlayerDataManager::GetStaffInfoDict();
    const int uid = game::Util::SpawnUniqueneKeys(dict);
    game::PlayerDataManager::AddStaffInfoToDict(
        game::StaffInfo(uid, row, exp, onJob, onJob ? 3 : -1, energy, 0, false, 0, 0, doctor));
    return uid;
}

// Attaches stored nurses to a stored doctor, both ways.
inline void Attach(int doctor, std::initializer_list<int> nurses) {
    game::StaffInfo d = *game::PlayerDataManager::GetStaffInfoDict().find(doctor);
    for (int n : nurses) {
        game::StaffInfo ns = *game::PlayerDataManager::GetStaffInfoDict().find(n);
        ns.isOnJob = true;
        ns.doctorUID = doctor;
        game::PlayerDataManager::AddStaffInfoToDict(ns);
        d.Nurses.push_back(n);
    }
    game::PlayerDataManager::AddStaffInfoToDict(d);
}

inline const game::StaffInfo* Stored(int uid) { return game::PlayerDataManager::GetStaffInfoDict().find(uid); }

inline bool Training(int uid) {
    const auto& list = game::PlayerDataManager::GetTrainStaff();
    return std::find(list.begin(), list.end(), uid) != list.end();
}

}  // namespace staff_test
