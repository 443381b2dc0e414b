// The records inside the save: staff members, buildings, the running
// campaign, the settings, and the enumerations stored with them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/JsonFields.h"

namespace game {

enum class BuildingState : int32_t { Lock = 0, Unlock = 1, Built = 2 };

// Keys 1 to 6 of the progress counters; disease ids count cures per disease.
enum class CollectType : int32_t { Coin = 1, Gem = 2, Rep = 3, CureNum = 4, HospitalLevel = 5, PerfectBuild = 6 };

enum class LocalizationType : int32_t { CH = 1, EN = 2 };

// The lists of a record are plain values here: change a copy and store it
// back (AddStaffInfoToDict / AddBuildInfoToDict), or change the stored entry
// through the map that GetStaffInfoDict / GetBuildInfoDict return.

struct SettingInfo {
    bool enableEffectSound = true;
    bool enableBGSound = true;
    bool enableQuality = false;
    LocalizationType localizationType = LocalizationType::CH;

    SettingInfo() = default;
    SettingInfo(bool es, bool bs, bool eq, LocalizationType lt)
        : enableEffectSound(es), enableBGSound(bs), enableQuality(eq), localizationType(lt) {}
    bool operator==(const SettingInfo&) const = default;

    static constexpr auto Fields() {
        using T = SettingInfo;
        return std::make_tuple(Field("enableEffectSound", &T::enableEffectSound),
                               Field("enableBGSound", &T::enableBGSound), Field("enableQuality", &T::enableQuality),
                               Field("localizationType", &T::localizationType));
    }
};

struct StaffInfo {
    int uniqueneID = 0;  // 0 .. 99999, key of the staff map
    int id = 0;          // staff row (type * 1000 + level)
    int exp = 0;
    bool isOnJob = false;
    int buildID = -1;
    int energy = 0;
    int64_t fullEnergyTimestemp = 0;
    bool isRest = false;
    int64_t trainFinishTimestep = 0;
    int trainRoomLevel = 0;
    std::vector<int> Nurses;
    int doctorUID = -1;

    StaffInfo() = default;
    StaffInfo(int uid, int i, int e, bool ioj, int bid, int eg, int64_t fet, bool ir, int64_t tft, int trl, int duid)
        : uniqueneID(uid), id(i), exp(e), isOnJob(ioj), buildID(bid), energy(eg), fullEnergyTimestemp(fet),
          isRest(ir), trainFinishTimestep(tft), trainRoomLevel(trl), doctorUID(duid) {}
    bool operator==(const StaffInfo&) const = default;

    static constexpr auto Fields() {
        using T = StaffInfo;
        return std::make_tuple(
            Field("uniqueneID", &T::uniqueneID), Field("id", &T::id), Field("exp", &T::exp),
            Field("isOnJob", &T::isOnJob), Field("buildID", &T::buildID), Field("energy", &T::energy),
            Field("fullEnergyTimestemp", &T::fullEnergyTimestemp), Field("isRest", &T::isRest),
            Field("trainFinishTimestep", &T::trainFinishTimestep), Field("trainRoomLevel", &T::trainRoomLevel),
            Field("Nurses", &T::Nurses), Field("doctorUID", &T::doctorUID));
    }
};

struct BuildInfo {
    int id = 0;
    BuildingState buildingState = BuildingState::Lock;
    std::vector<int> equips;  // one equipment id (type * 1000 + level) per type
    std::vector<int> staffs;  // unique ids of the staff posted here; entry 0 is the doctor

    BuildInfo() = default;
    BuildInfo(int i, BuildingState bs) : id(i), buildingState(bs) {}
    bool operator==(const BuildInfo&) const = default;

    static constexpr auto Fields() {
        using T = BuildInfo;
        return std::make_tuple(Field("id", &T::id), Field("buildingState", &T::buildingState),
                               Field("equips", &T::equips), Field("staffs", &T::staffs));
    }
};

struct PropagandeInfo {
    int propaID = -1;  // -1 when no campaign runs
    int64_t endTimestemp = 0;

    PropagandeInfo() = default;
    PropagandeInfo(int pid, int64_t et) : propaID(pid), endTimestemp(et) {}
    bool operator==(const PropagandeInfo&) const = default;

    static constexpr auto Fields() {
        using T = PropagandeInfo;
        return std::make_tuple(Field("propaID", &T::propaID), Field("endTimestemp", &T::endTimestemp));
    }
};

}  // namespace game
