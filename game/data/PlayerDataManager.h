// The player's whole state, one record stored as JSON under the preference
// key "data", and every operation that changes it. The operations are static
// and act on `instance`, which LoadData sets once at boot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonFields.h"
#include "game/data/OrderedMap.h"
#include "game/data/PlayerInfo.h"

namespace game {

// The managers above the data layer (tutorial, scene, views) are not linked
// into it; they plug their calls in here when they start. An unset link means
// that manager does not exist (yet): the save gate then sees no running guide,
// and a level-up leaves the scene and the views alone.
struct PlayerDataLinks {
    std::function<int()> currGuideID;                // GuideManager::instance->currGuideID
    std::function<void(int)> updateBuilding;         // BuildManager::UpdateBuilding(id)
    std::function<void(int, bool)> updateEquipment;  // BuildManager::UpdateEquipment(id, showEffect)
    std::function<void(int)> updateWorkingStaff;     // BuildManager::UpdateWorkingStaff(id)
    std::function<void()> removeAllView;             // UIManager::RemoveAllView()
    std::function<void(const std::string&)> addView; // UIManager::AddView(name, no arguments)
};

class PlayerDataManager {
public:
    static constexpr const char* kPrefsKey = "data";
    // Energy of the staff a hospital level-up grants (a new game gives VIT).
    static constexpr int kLevelUpStaffEnergy = 20;

    static inline PlayerDataManager* instance = nullptr;
    static inline PlayerDataLinks links;

    // Stored fields, in the order they are written.
    SettingInfo setting;
    int coin = 0;
    int gem = 0;
    int rep = 0;
    PropagandeInfo propaganda;
    int hospitalLevel = 1;
    std::vector<int> diseases;
    std::vector<int> gotPak;
    std::vector<int> CompTasks;
    std::vector<int> CompDayTasks;
    std::vector<int> CompGuide;
    std::vector<int> CompGuideStep;
    std::vector<int> trainStaff;
    std::vector<std::string> FinishedRedPoints;
    // The maps live in memory; they are stored through the lists below.
    OrderedMap<int, StaffInfo> staffInfoDict;
    OrderedMap<int, BuildInfo> buildInfoDict;
    OrderedMap<int, int> collectsInfoDict;
    OrderedMap<int, int> collectsDayInfoDict;
    std::vector<int> staffInfoDictKeys;
    std::vector<StaffInfo> staffInfoDictValues;
    std::vector<int> buildInfoDictKeys;
    std::vector<BuildInfo> buildInfoDictValues;
    std::vector<int> collectsInfoDictKeys;
    std::vector<int> collectsInfoDictValues;
    std::vector<int> collectsDayInfoDictKeys;
    std::vector<int> collectsDayInfoDictValues;

    static constexpr auto Fields() {
        using T = PlayerDataManager;
        return std::make_tuple(
            Field("setting", &T::setting), Field("coin", &T::coin), Field("gem", &T::gem), Field("rep", &T::rep),
            Field("propaganda", &T::propaganda), Field("hospitalLevel", &T::hospitalLevel),
            Field("diseases", &T::diseases), Field("gotPak", &T::gotPak), Field("CompTasks", &T::CompTasks),
            Field("CompDayTasks", &T::CompDayTasks), Field("CompGuide", &T::CompGuide),
            Field("CompGuideStep", &T::CompGuideStep), Field("trainStaff", &T::trainStaff),
            Field("FinishedRedPoints", &T::FinishedRedPoints), Field("staffInfoDictKeys", &T::staffInfoDictKeys),
            Field("staffInfoDictValues", &T::staffInfoDictValues),
            Field("buildInfoDictKeys", &T::buildInfoDictKeys),
            Field("buildInfoDictValues", &T::buildInfoDictValues),
            Field("collectsInfoDictKeys", &T::collectsInfoDictKeys),
            Field("collectsInfoDictValues", &T::collectsInfoDictValues),
            Field("collectsDayInfoDictKeys", &T::collectsDayInfoDictKeys),
            Field("collectsDayInfoDictValues", &T::collectsDayInfoDictValues));
    }

    // Copies the four maps into their key and value lists (before a write).
    void OnBeforeSerialize();
    // Rebuilds the four maps from the lists (after a read). A pair without its
    // partner, or a key seen before, is dropped and logged.
    void OnAfterDeserialize();

    // ---- load and save ----

    // Reads the save, or starts a new game from the tables; a no-op once
    // `instance` is set. A stored text that cannot be read is kept aside in
    // the data folder and a new game starts.
    static void LoadData();
    // Raises PlayerInfoChanged and writes the record, unless the save gate
    // holds it back (the next pending guide opens by itself, or a guide runs).
    static void SaveData();
    // The JSON text of `instance`.
    static std::string ToJsonText();
    // Writes `instance` past the gate and without PlayerInfoChanged (the
    // guide reward view does this when a guide's reward is taken).
    static void WriteSaveNow();
    // Waits until every save handed to the background writer is in the preference store.
    static void FlushSaves();
    static std::string ToJsonTextOf(PlayerDataManager& record);
    // Parses a stored text into a record (maps rebuilt, entries the tables
    // lack dropped); null with `error` set when it cannot be read.
    // Values no game writes (negative coins, an unknown language or building
    // state, staff on duty in a building that is not there, experience or
    // energy past the table's limits, times before 1970) are brought to valid
    // ones, each with a log line. `dropped` counts the entries that were lost.
    static std::unique_ptr<PlayerDataManager> FromJsonText(const std::string& text, std::string* error = nullptr,
                                                           int* dropped = nullptr);
    // Forgets `instance`, so the next LoadData reads the store again (tests, tools).
    static void Unload();

    // ---- currencies, reputation, counters ----

    static int GetCoin();
    static int GetGem();
    static int Getrep();
    static int GetHospitalLevel();
    // The three sums saturate at the 32-bit limits instead of wrapping.
    static void AddCoin(int num);
    static void AddGem(int num);
    // Adds reputation, raises the hospital level by at most one, then saves.
    static void AddRep(int num);
    static void AddCollectNumber(int type, int addnum);
    static OrderedMap<int, int>& GetCollectsInfoDict();
    static OrderedMap<int, int>& GetCollectsDayInfoDict();

    // ---- completion lists (add if absent and save; remove if present and save) ----

    static void AddTaskToCompTasks(int id);
    static void AddTaskToCompDayTasks(int id);
    static void AddGuideToCompGuide(int id);
    static void AddStepToCompGuideStep(int id);
    static void AddStaffToTrainStaff(int suid);
    static void AddRedToFinishedRedPoints(const std::string& redName);
    static void RemoveStaffFormTrainStaff(int suid);
    static void RemoveRedFormFinishedRedPoints(const std::string& redName);
    static const std::vector<int>& GetCompTasks();
    static const std::vector<int>& GetCompDayTasks();
    static const std::vector<int>& GetCompGuide();
    static const std::vector<int>& GetCompGuideStep();
    static const std::vector<int>& GetTrainStaff();
    static const std::vector<std::string>& GetFinishedRedPoints();
    static const std::vector<int>& GetDiseases();
    static const std::vector<int>& GetGotPak();
    // These two do not save: the caller's next saving operation stores them.
    static void AddDisease(int diseaseID);
    static void AddPakToGotPak(int paktag);

    // ---- records ----

    static void SetPropa(const PropagandeInfo& propa);
    static PropagandeInfo GetPropa();
    static void SetSetting(const SettingInfo& si);
    static SettingInfo GetSetting();
    static void AddStaffInfoToDict(const StaffInfo& si);
    static void RemoveStaffInfoToDict(int uID);
    static OrderedMap<int, StaffInfo>& GetStaffInfoDict();
    static void AddBuildInfoToDict(const BuildInfo& di);
    static OrderedMap<int, BuildInfo>& GetBuildInfoDict();

private:
    static void NewGame();
    // The buildings and staff a hospital level hands out: unlocks, grants
    // with default equipment and default staff at the given energy (-1: VIT).
    static void GrantLevel(int level, int staffEnergy, bool refreshScene);
    // Entries that name rows the tables lack are dropped, with a log line.
    void DropUnknownEntries();
    void RepairValues();
    // Each member in exactly one place (a post, a doctor's nurse slot, or free),
    // with isOnJob, buildID and doctorUID following it; each change logged.
    void RepairRoster();
    static bool GateAdmits();
    // One stored copy made a record; null (and `fallbackNote` saying why and
    // where the text was kept) when it cannot be read.
    static std::unique_ptr<PlayerDataManager> LoadCopy(const std::string& text, const char* which,
                                                       std::string& fallbackNote);
    // Writes `text` to <data folder>/<prefix><unix time>.json; "" when it could not.
    static std::string KeepSaveAside(const std::string& text, const std::string& prefix);
    static std::string KeptText(const std::string& path);

    int dropped_ = 0;  // entries lost while this record was read (not stored)

    static inline std::unique_ptr<PlayerDataManager> owned_;
    // True while LoadData runs: no event bus and no guide manager exist yet.
    static inline bool loading_ = false;
};

}  // namespace game
