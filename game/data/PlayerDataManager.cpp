// Load, save gate, new game, and the operations on the player's record.
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveWriter.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderQuality.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"

namespace game {
namespace {

// Owns the player's record: reads it from the preferences store, makes it consistent and applies
// changes to it. LoadData adopts a parsed copy or calls NewGame; a parsed copy is first rebuilt,
// stripped of unknown entries and repaired. Mutators work on `instance` and, apart from AddDisease
// and AddPakToGotPak, call SaveData, which asks GateAdmits before a copy goes to SaveWriter. The
// getters and mutators need LoadData to have run, and the design tables should be loaded before
// that, since the repairs and a new game consult them.
int SaturatingAdd(int a, int b) {
    // The sum is made in 64 bits because int overflow is undefined: 2147483647 + 1 becomes
    // 2147483648 and is clamped back to 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Adds when absent; true when it was added.
template <class T>
bool AddOnce(std::vector<T>& list, const T& value) {
    if (Contains(list, value)) return false;
    list.push_back(value);
    return true;
}

template <class T>
bool RemoveFirst(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Keys() and Values() walk the same items, so keys[i] belongs to values[i]; Rebuild depends on
// that pairing.
template <class K, class V>
void Flatten(const OrderedMap<K, V>& map, std::vector<K>& keys, std::vector<V>& values) {
    keys = map.Keys();
    values = map.Values();
}

// Returns how many entries were dropped.
template <class K, class V>
int Rebuild(OrderedMap<K, V>& map, const std::vector<K>& keys, const std::vector<V>& values, const char* name) {
    map.clear();
    size_t n = std::min(keys.size(), values.size());
    // 5 keys and 3 values give n = 3 and 2 dropped; a repeated key among those 3 raises the result
    // to 3.
    int dropped = static_cast<int>(std::max(keys.size(), values.size()) - n);
    map.reserve(n);
    if (keys.size() != values.size())
        engine::Debug::LogWarning(std::string("Save: ") + name + " has " + std::to_string(keys.size()) +
                                  " keys but " + std::to_string(values.size()) + " values; " +
                                  std::to_string(std::max(keys.size(), values.size()) - n) +
                                  " unpaired entries dropped");
    for (size_t i = 0; i < n; ++i) {
        if (map.Add(keys[i], values[i])) continue;
        engine::Debug::LogWarning(std::string("Save: ") + name + " repeats key " + std::to_string(keys[i]) +
                                  "; the later entry is dropped");
        ++dropped;
    }
    return dropped;
}

std::string Str(int v) { return std::to_string(v); }

}  // namespace

// ---------------------------------------------------------------- flattening

void PlayerDataManager::OnBeforeSerialize() {
    // The paired lists match the dictionaries only until the next change, which is why
    // ToJsonTextOf calls this right before writing.
    Flatten(staffInfoDict, staffInfoDictKeys, staffInfoDictValues);
    Flatten(buildInfoDict, buildInfoDictKeys, buildInfoDictValues);
    Flatten(collectsInfoDict, collectsInfoDictKeys, collectsInfoDictValues);
    Flatten(collectsDayInfoDict, collectsDayInfoDictKeys, collectsDayInfoDictValues);
}

// Adds to dropped_ instead of setting it, so FromJsonText resets the counter first and the total
// covers this step and DropUnknownEntries.
void PlayerDataManager::OnAfterDeserialize() {
    dropped_ += Rebuild(staffInfoDict, staffInfoDictKeys, staffInfoDictValues, "staffInfoDict");
    dropped_ += Rebuild(buildInfoDict, buildInfoDictKeys, buildInfoDictValues, "buildInfoDict");
    dropped_ += Rebuild(collectsInfoDict, collectsInfoDictKeys, collectsInfoDictValues, "collectsInfoDict");
    dropped_ += Rebuild(collectsDayInfoDict, collectsDayInfoDictKeys, collectsDayInfoDictValues, "collectsDayInfoDict");
}

// Removes references that the tables or the record itself cannot back. Staff and buildings go
// first and the lists that name them afterwards, so a removed staff member also disappears from
// posts, nurse slots, doctor links and the training list in the same pass. Losses go through
// `warn`, which raises the dropped count and so makes LoadCopy keep the original text; corrected
// ids and added buildings go through `note`.
void PlayerDataManager::DropUnknownEntries() {
    auto note = [](const std::string& m) { engine::Debug::LogWarning("Save: " + m); };
    // a warning that loses part of the save
    auto warn = [this](const std::string& m) {
        engine::Debug::LogWarning("Save: " + m);
        ++dropped_;
    };

    // The value's own id must agree with its key, or later stores would fork the entry.
    for (auto& [uid, si] : staffInfoDict) {
        if (si.uniqueneID != uid) {
            note("staff member stored under " + Str(uid) + " calls itself " + Str(si.uniqueneID) + "; key kept");
            si.uniqueneID = uid;
        }
    }
    for (auto& [bid, bi] : buildInfoDict) {
        if (bi.id != bid) {
            note("building stored under " + Str(bid) + " calls itself " + Str(bi.id) + "; key kept");
            bi.id = bid;
        }
    }

    // Empty tables (a tool that loaded none) check nothing rather than drop everything.
    const auto& staffRows = GameDataManager::staff;
    if (!staffRows.empty()) {
        // Keys() returns a copy, so removing entries inside the loop does not disturb the
        // iteration.
        for (int uid : staffInfoDict.Keys()) {
            int row = staffInfoDict.at(uid).id;
            if (!staffRows.contains(row)) {
                warn("staff member " + Str(uid) + " has staff row " + Str(row) + ", which the tables lack; dropped");
                staffInfoDict.Remove(uid);
            }
        }
    }

    const auto& buildRows = GameDataManager::build;
    if (!buildRows.empty()) {
        for (int bid : buildInfoDict.Keys()) {
            if (!buildRows.contains(bid)) {
                warn("building " + Str(bid) + " is not in the tables; dropped");
                buildInfoDict.Remove(bid);
            }
        }
        // Buildings added to the tables after this save was written: as a new game would have them.
        for (const auto& [bid, row] : buildRows) {
            if (buildInfoDict.contains(bid)) continue;
            BuildingState state = BuildingState::Lock;
            for (const auto& [level, h] : GameDataManager::hospital) {
                // Rows up to and including the current level count, wherever they stand in the
                // table: at hospitalLevel 3, rows 1, 2 and 3 are searched. A building named in
                // none of them stays Lock.
                if (level > hospitalLevel) continue;
                if (Contains(h.unlockBuild, bid) || Contains(h.defaultBuild, bid)) state = BuildingState::Unlock;
            }
            note("building " + Str(bid) + " was missing; added in state " + Str(static_cast<int>(state)));
            buildInfoDict.Add(bid, BuildInfo(bid, state));
        }
    }

    const auto& equipRows = GameDataManager::equipment;
    for (auto& [bid, bi] : buildInfoDict) {
        if (!equipRows.empty()) {
            std::erase_if(bi.equips, [&, b = bid](int eid) {
                if (equipRows.contains(eid)) return false;
                warn("building " + Str(b) + " lists equipment " + Str(eid) + ", which the tables lack; dropped");
                return true;
            });
        }
        // This check needs no table, because the staffInfoDict left over from the steps above is
        // the reference. If member 7 was removed there, a list of 5 and 7 shrinks to 5.
        std::erase_if(bi.staffs, [&, b = bid](int uid) {
            if (staffInfoDict.contains(uid)) return false;
            warn("building " + Str(b) + " lists staff member " + Str(uid) + ", who does not exist; dropped");
            return true;
        });
    }

    for (auto& [uid, si] : staffInfoDict) {
        std::erase_if(si.Nurses, [&, u = uid](int n) {
            if (staffInfoDict.contains(n)) return false;
            warn("staff member " + Str(u) + " lists nurse " + Str(n) + ", who does not exist; dropped");
            return true;
        });
        // -1 stands for no doctor and must not be looked up as an id.
        if (si.doctorUID != -1 && !staffInfoDict.contains(si.doctorUID)) {
            warn("nurse " + Str(uid) + " names doctor " + Str(si.doctorUID) + ", who does not exist; cleared");
            si.doctorUID = -1;
        }
    }
    std::erase_if(trainStaff, [&](int uid) {
        if (staffInfoDict.contains(uid)) return false;
        warn("training list names staff member " + Str(uid) + ", who does not exist; dropped");
        return true;
    });

    if (!GameDataManager::diseases.empty()) {
        std::erase_if(diseases, [&](int did) {
            if (GameDataManager::diseases.contains(did)) return false;
            warn("researched disease " + Str(did) + " is not in the tables; dropped");
            return true;
        });
    }

    const auto& levels = GameDataManager::hospital;
    if (!levels.empty() && !levels.contains(hospitalLevel)) {
        // Starts from the first row and climbs to the highest level not above the saved one. With
        // rows 1 to 10 in order, a saved 14 ends at 10 and a saved 0 ends at 1.
        int best = levels.begin()->first;
        for (const auto& [level, row] : levels)
            if (level <= hospitalLevel && level > best) best = level;
        warn("hospital level " + Str(hospitalLevel) + " is not in the tables; now " + Str(best));
        hospitalLevel = best;
    }
}

// Works in two stages. First the buildings' and doctors' lists are freed of double places while
// postOf and doctorOf record who holds what; then the members' own fields are set to match those
// maps. The lists are therefore the authority, not isOnJob or buildID. The dropped count stays as
// it is, because members survive and only their places change.
void PlayerDataManager::RepairRoster() {
    auto fix = [](const std::string& m) { engine::Debug::LogWarning("Save: " + m); };
    // Each member holds at most one place: one post (first department in save
    // order wins), or one doctor's nurse slot (first doctor wins); a post beats a slot.
    std::unordered_map<int, int> postOf;
    for (auto& [bid, bi] : buildInfoDict) {
        std::erase_if(bi.staffs, [&, b = bid](int uid) {
            // emplace inserts only a new id and otherwise returns the existing entry, so `it`
            // names the first building either way. Member 7 listed in buildings 2 and 5 stays in
            // 2; an id repeated within one building is also cut to a single entry.
            auto [it, fresh] = postOf.emplace(uid, b);
            if (fresh) return false;
            fix("staff member " + Str(uid) + " is posted in building " + Str(it->second) + " and again in " + Str(b) +
                "; kept at the first");
            return true;
        });
    }
    // postOf has to be complete before this loop starts, or a post in a later building could not
    // beat a nurse slot.
    std::unordered_map<int, int> doctorOf;
    for (auto& [uid, si] : staffInfoDict) {
        std::erase_if(si.Nurses, [&, g = uid](int n) {
            // The first half of the test catches a doctor listed as their own nurse, which is
            // refused even without a post.
            if (n == g || postOf.count(n)) {
                fix("staff member " + Str(n) + " is listed as a nurse of " + Str(g) + " but holds a post; unlisted");
                return true;
            }
            auto [it, fresh] = doctorOf.emplace(n, g);
            if (fresh) return false;
            fix("nurse " + Str(n) + " is attached to " + Str(it->second) + " and again to " + Str(g) +
                "; kept with the first");
            return true;
        });
    }
    // isOnJob, buildID and doctorUID follow the posts and slots
    for (auto& [uid, si] : staffInfoDict) {
        const std::string who = "staff member " + Str(uid);
        if (auto post = postOf.find(uid); post != postOf.end()) {
            if (!si.isOnJob || si.buildID != post->second) {
                fix(who + " holds the post in building " + Str(post->second) + "; now on duty there");
                si.isOnJob = true;
                si.buildID = post->second;
            }
            continue;
        }
        if (auto doctor = doctorOf.find(uid); doctor != doctorOf.end()) {
            if (!si.isOnJob || si.doctorUID != doctor->second) {
                fix(who + " is a nurse of " + Str(doctor->second) + "; now attached there");
                si.isOnJob = true;
                si.doctorUID = doctor->second;
            }
            continue;
        }
        // Reached only by members with neither a post nor a nurse slot, since both cases above end
        // in `continue`.
        if (si.isOnJob) {
            fix(who + " is on duty but holds no post and no nurse slot; now off duty");
            si.isOnJob = false;
        }
        if (si.buildID != -1) {
            fix(who + " names building " + Str(si.buildID) + " but holds no post there; now none");
            si.buildID = -1;
        }
    }
}

// Brings numbers and enum values into ranges the rest of the game can calculate with and logs each
// correction. The dropped count is not raised, so a repaired value alone does not cause the
// original text to be kept aside.
void PlayerDataManager::RepairValues() {
    auto fix = [](const std::string& m) { engine::Debug::LogWarning("Save: " + m); };
    // Unix seconds up to the year 9999: far enough for any end time, and no
    // sum or difference with the clock can overflow.
    constexpr int64_t kLatestTime = 253402300799LL;
    auto clampTime = [&](int64_t& t, const std::string& what) {
        if (t >= 0 && t <= kLatestTime) return;
        // The old value is saved for the message before clamping: -5 is reported as -5 and becomes
        // 0.
        const int64_t was = t;
        t = std::clamp<int64_t>(t, 0, kLatestTime);
        fix(what + " " + std::to_string(was) + " is not a time; now " + std::to_string(t));
    };
    auto atLeastZero = [&](int& v, const char* what) {
        if (v >= 0) return;
        fix(std::string(what) + " " + Str(v) + " is negative; now 0");
        v = 0;
    };

    atLeastZero(coin, "coins");
    atLeastZero(gem, "gems");
    atLeastZero(rep, "reputation");
    if (setting.localizationType != LocalizationType::CH && setting.localizationType != LocalizationType::EN) {
        fix("language " + Str(static_cast<int>(setting.localizationType)) + " is unknown; now Chinese");
        setting.localizationType = LocalizationType::CH;
    }
    clampTime(propaganda.endTimestemp, "campaign end");

    for (auto& [bid, bi] : buildInfoDict) {
        // The enum reader lets any 32-bit number through, so the range is tested here on the plain
        // number. Built is taken as the last state; an enumerator added after it would be treated
        // as unknown until this line is changed.
        const int state = static_cast<int>(bi.buildingState);
        if (state >= 0 && state <= static_cast<int>(BuildingState::Built)) continue;
        // equipment is only ever installed in a built building
        bi.buildingState = bi.equips.empty() ? BuildingState::Lock : BuildingState::Built;
        fix("building " + Str(bid) + " has state " + Str(state) + "; now " +
            Str(static_cast<int>(bi.buildingState)));
    }

    // Energy above a row's VIT is legal (a level-up grants a fixed amount, a
    // star-up keeps it): the ceiling is the most any row or grant gives.
    int energyCeiling = kLevelUpStaffEnergy;
    // With staff rows of VIT 80 and 120 and a grant of 100, the ceiling is 120, so a member on the
    // 80 row may keep 110.
    for (const auto& [id, row] : GameDataManager::staff) energyCeiling = std::max(energyCeiling, row.VIT);
    // Without staff rows the largest VIT is unknown, so the upper limit is lifted instead of
    // cutting energy down to the grant.
    if (GameDataManager::staff.empty()) energyCeiling = INT_MAX;

    for (auto& [uid, si] : staffInfoDict) {
        const std::string who = "staff member " + Str(uid);
        // RepairRoster runs later and has the last word. A member posted in building 2 whose
        // record names a missing building 9 goes off duty here and is then put back on duty in 2.
        if (si.isOnJob && si.buildID != -1) {
            if (!buildInfoDict.contains(si.buildID)) {
                fix(who + " is on duty in building " + Str(si.buildID) + ", which does not exist; now off duty");
                si.isOnJob = false;
                si.buildID = -1;
            }
        }
        const DataLayoutStaff* row = GameDataManager::staff.find(si.id);
        // a row's exp is what leaving it costs: more is never kept
        const int maxExp = row ? std::max(row->exp, 0) : INT_MAX;
        const int maxEnergy = energyCeiling;
        if (si.exp < 0 || si.exp > maxExp) {
            const int was = si.exp;
            // std::clamp needs a low bound that does not exceed the high one; this is why a
            // negative exp in the row was raised to 0 above.
            si.exp = std::clamp(si.exp, 0, maxExp);
            fix(who + " has experience " + Str(was) + "; now " + Str(si.exp));
        }
        if (si.energy < 0 || si.energy > maxEnergy) {
            const int was = si.energy;
            si.energy = std::clamp(si.energy, 0, maxEnergy);
            fix(who + " has energy " + Str(was) + "; now " + Str(si.energy));
        }
        clampTime(si.trainFinishTimestep, who + ": training end");
        clampTime(si.fullEnergyTimestemp, who + ": full-energy time");
    }
}

// ---------------------------------------------------------------- load and save

std::unique_ptr<PlayerDataManager> PlayerDataManager::FromJsonText(const std::string& text, std::string* error,
                                                                   int* dropped) {
    // Works on a separate record, so `instance` is untouched until LoadData adopts the result.
    // Null means the text is empty, is not valid JSON or has a member of the wrong type; content
    // that is merely inconsistent is repaired and returned.
    auto rec = std::make_unique<PlayerDataManager>();
    if (text.empty()) {
        if (error) *error = "the stored value is empty or not a text";
        return nullptr;
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(text);
        // A member absent from the text keeps the value of a fresh record, but one of the wrong
        // type still fails the whole copy.
        jsonio::Read(doc, *rec, jsonio::Missing::KeepDefault);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    } catch (const JsonReadError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    // The order of these steps matters. Parsing fills the key and value lists, so the dictionaries
    // must be rebuilt before anything can look into them. Unknown entries go next, so that
    // RepairRoster meets only staff who exist. RepairValues comes before RepairRoster because a
    // duty flag it clears may have to be set again from a post.
    rec->dropped_ = 0;
    rec->OnAfterDeserialize();
    rec->DropUnknownEntries();
    rec->RepairValues();
    rec->RepairRoster();
    if (dropped) *dropped = rec->dropped_;
    return rec;
}

// Writes the text to a file of its own in the data folder and returns the path, or "" when there
// is no folder or the write failed. A name already taken gets a number, so the files run x.json,
// x-2.json, x-3.json and an earlier copy is not overwritten.
std::string PlayerDataManager::KeepSaveAside(const std::string& text, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::string folder = engine::Application::instance() ? engine::Application::instance()->dataDir() : "";
    if (folder.empty()) return "";
    // With an error_code the filesystem calls report a problem instead of throwing. A folder that
    // could not be made shows up below as a stream in a failed state.
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string base = folder + "/" + prefix + std::to_string(Util::GetTimeStamp());
    std::string path = base + ".json";
    for (int n = 2; fs::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".json";
    // Binary mode stores the bytes as they are, without changing line ends.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a write error that appears only then is still seen by the
    // test on the next line.
    out.close();
    return out ? path : "";
}

std::string PlayerDataManager::KeptText(const std::string& path) {
    return path.empty() ? "it could not be kept aside (data folder not writable)" : "kept it as " + path;
}

// Reads one stored copy and keeps its raw text in a file whenever it cannot be read or lost
// entries on the way in. `fallbackNote` is replaced only on failure, with the reason and the place
// the text went to; on success it keeps what the caller put there.
std::unique_ptr<PlayerDataManager> PlayerDataManager::LoadCopy(const std::string& text, const char* which,
                                                               std::string& fallbackNote) {
    std::string error;
    int dropped = 0;
    auto rec = FromJsonText(text, &error, &dropped);
    if (!rec) {
        fallbackNote = std::string("the ") + which + " copy of the save could not be read (" +
                       engine::Debug::Excerpt(error, 300) + "); " + KeptText(KeepSaveAside(text, "data-unreadable-"));
        return nullptr;
    }
    // What was dropped is gone once the record is saved over both copies:
    // the save as it was stays in the data folder, so the right tables can
    // bring it back.
    if (dropped > 0) {
        const std::string kept = KeepSaveAside(text, "data-before-load-");
        engine::Debug::LogWarning("Save: " + std::to_string(dropped) +
                                  " entries could not be used with these tables and were dropped; the save as it "
                                  "was is " +
                                  (kept.empty() ? std::string("NOT kept aside (data folder not writable)")
                                                : "kept as " + kept));
    }
    return rec;
}

// Leaves `instance` set whatever the store holds: the current copy, the previous one or a new
// game. With a record already in place it returns at once, so reading the store again requires
// Unload first.
void PlayerDataManager::LoadData() {
    engine::Debug::Log("Begin Init PlayerDataManager");
    if (instance) return;
    SaveWriter::Flush();  // a save still on its way must land before it is read back
    // HasKey tells a first start from a stored value that is empty. The first goes quietly to a
    // new game; the second counts as an unreadable copy and is reported.
    const bool stored = engine::PlayerPrefs::HasKey(kPrefsKey);
    std::string text = engine::PlayerPrefs::GetString(kPrefsKey, "");
    engine::Debug::Log("玩家的本地数据：" + engine::Debug::Excerpt(text));
    // While this is set, SaveData raises no event and GateAdmits does not ask for a running guide;
    // the saves made inside NewGame depend on both.
    loading_ = true;
    if (stored) {
        // The current copy, then the previous one; a new game only when
        // neither can be read, and each that could not is kept aside first,
        // since the new game's saves push both out of the store.
        std::string note;
        std::unique_ptr<PlayerDataManager> rec = LoadCopy(text, "current", note);
        if (!rec) {
            std::optional<std::string> previous = engine::PlayerPrefs::GetPreviousString(kPrefsKey);
            std::string previousNote = previous ? "the previous copy holds the same text" : "there is no other copy";
            // A previous copy with the same text would fail in the same way, so it is not tried.
            // previousNote already describes the cases in which no attempt is made, and LoadCopy
            // replaces it if the attempt fails.
            if (previous && *previous != text) rec = LoadCopy(*previous, "previous", previousNote);
            if (rec)
                engine::Debug::LogWarning("Save: " + note + "; loaded the previous copy instead");
            else
                engine::Debug::LogError("Save: " + note + "; " + previousNote + "; started a new game");
        }
        if (rec) {
            // owned_ keeps the record alive and `instance` only points into it, so the two have to
            // change together.
            owned_ = std::move(rec);
            instance = owned_.get();
            loading_ = false;
            if (!engine::PlayerPrefs::CanSave())
                engine::Debug::LogError("Save loaded, but progress cannot be saved until the data folder " +
                                        (engine::Application::instance() ? engine::Application::instance()->dataDir()
                                                                          : std::string("?")) +
                                        " is writable");
            return;
        }
    }
    NewGame();
    loading_ = false;
}

// Replaces any record held so far, which ends references into the old one. `instance` is set
// before the rest because AddCollectNumber and GrantLevel work through it. The buildings are
// entered as Lock before the level is granted, since GrantLevel skips a building that
// buildInfoDict does not hold.
void PlayerDataManager::NewGame() {
    owned_ = std::make_unique<PlayerDataManager>();
    instance = owned_.get();
    auto& d = *instance;
    // a new game starts on the quality the renderer picked for this machine
    d.setting = SettingInfo(true, true, engine::RenderQuality::high(), LocalizationType::CH);
    d.coin = 200;
    d.gem = 0;
    d.rep = 0;
    d.CompTasks.clear();
    d.propaganda = PropagandeInfo(-1, 0);
    d.hospitalLevel = 1;
    // Counts the starting level; AddRep adds 1 for each level gained later.
    AddCollectNumber(static_cast<int>(CollectType::HospitalLevel), 1);
    for (const auto& [bid, row] : GameDataManager::build) d.buildInfoDict.Add(bid, BuildInfo(bid, BuildingState::Lock));
    // -1 gives default staff the full VIT of their row, and false keeps GrantLevel from calling
    // the scene links. With hospitalLevel 1 the loop runs once.
    for (int level = 1; level <= d.hospitalLevel; ++level) GrantLevel(level, -1, false);
    SaveData();
}

// Applies one row of the hospital table: the buildings in unlockBuild become available, then those
// in defaultBuild are handed over built, with equipment and staff. A level without a row changes
// nothing, and a building that cannot be found is logged and skipped while the others go on. The
// scene links are optional, so each is tested before it is called.
void PlayerDataManager::GrantLevel(int level, int staffEnergy, bool refreshScene) {
    const DataLayoutHospital* row = GameDataManager::hospital.find(level);
    if (!row) return;
    auto& d = *instance;
    for (int bid : row->unlockBuild) {
        const BuildInfo* stored = d.buildInfoDict.find(bid);
        if (!stored) {
            engine::Debug::LogError("Hospital level " + Str(level) + " unlocks building " + Str(bid) +
                                    ", which the tables lack");
            continue;
        }
        BuildInfo bi = *stored;
        if (bi.buildingState == BuildingState::Lock) bi.buildingState = BuildingState::Unlock;  // never demote
        AddBuildInfoToDict(bi);
        if (refreshScene && links.updateBuilding) links.updateBuilding(bid);
    }
    for (int bid : row->defaultBuild) {
        const BuildInfo* stored = d.buildInfoDict.find(bid);
        const DataLayoutBuild* brow = GameDataManager::build.find(bid);
        if (!stored || !brow) {
            engine::Debug::LogError("Hospital level " + Str(level) + " grants building " + Str(bid) +
                                    ", which the tables lack");
            continue;
        }
        // Stops a second grant from appending the default equipment and staff again.
        if (stored->buildingState == BuildingState::Built) {
            engine::Debug::LogWarning("Hospital level " + Str(level) + " grants building " + Str(bid) +
                                      ", which is built already; nothing added");
            continue;
        }
        BuildInfo bi = *stored;
        bi.buildingState = BuildingState::Built;
        AddBuildInfoToDict(bi);
        // What is added from here on is not yet in the copy AddBuildInfoToDict has just passed to
        // SaveData. NewGame and AddRep therefore call SaveData once more after GrantLevel returns.
        BuildInfo& granted = d.buildInfoDict.at(bid);
        // defaultEquip lists equipment types, so each is turned into the id of its level 1 entry
        // before it is stored.
        for (int type : brow->defaultEquip) granted.equips.push_back(Util::GetIDByTypeLevel(type, 1));
        for (int staffId : brow->defaultStaff) {
            const DataLayoutStaff* srow = GameDataManager::staff.find(staffId);
            if (!srow) {
                engine::Debug::LogError("Building " + Str(bid) + " names default staff row " + Str(staffId) +
                                        ", which the tables lack");
                continue;
            }
            int uid = Util::SpawnUniqueneKeys(d.staffInfoDict);
            // With a VIT of 80, staffEnergy -1 gives 80 and staffEnergy 50 gives 50; 0 is a real
            // amount and not a request for the default.
            int energy = staffEnergy < 0 ? srow->VIT : staffEnergy;
            d.staffInfoDict.Add(uid, StaffInfo(uid, staffId, 0, true, bid, energy, 0, false, 0, 0, -1));
            // The building's list has to name the member too: on the next load RepairRoster
            // believes this list and would take a member missing from it off duty.
            d.buildInfoDict.at(bid).staffs.push_back(uid);
        }
        if (refreshScene) {
            // The granted building must also change its model and gain its behaviour;
            // refreshing only its equipment would hang it on the locked model.
            if (links.updateBuilding) links.updateBuilding(bid);
            if (links.updateEquipment) links.updateEquipment(bid, false);
            if (links.updateWorkingStaff) links.updateWorkingStaff(bid);
        }
    }
}

// Decides from the guide progress whether a save may be written now. The first guide in file order
// that is not in CompGuide counts: with guides 1, 2 and 3 and CompGuide holding 1 and 3, that is
// guide 2. When none is left, saving is open. A conditionOpen of 0 on that guide blocks it, and
// any other value blocks it only while a guide is running.
bool PlayerDataManager::GateAdmits() {
    const DataLayoutGuideEnter* next = nullptr;
    for (const auto& [gid, guide] : GameDataManager::guideEnter) {
        if (!Contains(instance->CompGuide, gid)) {
            next = &guide;
            break;
        }
    }
    if (!next) return true;
    if (next->conditionOpen == 0) return false;
    // During LoadData there is no guide manager: no guide can be running.
    bool guideRunning = !loading_ && links.currGuideID && links.currGuideID() != -1;
    return !guideRunning;
}

std::string PlayerDataManager::ToJsonText() {
    if (!instance) return "";
    return ToJsonTextOf(*instance);
}

// The record is not const because OnBeforeSerialize refills its key and value lists. WriteSaveNow
// passes a snapshot, so the writer does not touch the live record; ToJsonText runs on `instance`
// itself.
std::string PlayerDataManager::ToJsonTextOf(PlayerDataManager& record) {
    record.OnBeforeSerialize();
    nlohmann::ordered_json doc;
    jsonio::Write(doc, record);
    return doc.dump();
}

// Posts a save without asking GateAdmits and without raising PlayerInfoChanged; SaveData is the
// way in that does both.
void PlayerDataManager::WriteSaveNow() {
    if (!instance) return;
    // The main thread only copies the record; the text is made and stored off it.
    auto snapshot = std::make_unique<PlayerDataManager>(*instance);
    // The callback must use only the record it is given. Reading `instance` there would race with
    // changes on the main thread.
    SaveWriter::Post(std::move(snapshot), [](PlayerDataManager& record) {
        engine::PlayerPrefs::SetString(kPrefsKey, ToJsonTextOf(record));
        engine::PlayerPrefs::Save();
    });
}

void PlayerDataManager::FlushSaves() { SaveWriter::Flush(); }

// When the gate refuses, neither the event nor the write happens. The change stays in `instance`
// and goes out with the next admitted save, because a save carries the whole record and not single
// changes.
void PlayerDataManager::SaveData() {
    if (!instance || !GateAdmits()) return;
    // The event bus does not exist yet while LoadData runs.
    if (!loading_) EventManager::CallEvent(GameEventType::PlayerInfoChanged);
    WriteSaveNow();
}

// Lets the record go without saving it, so wanted changes must be saved beforehand. `instance` is
// cleared first so that it does not point at a destroyed record, and a later LoadData then reads
// the store again.
void PlayerDataManager::Unload() {
    instance = nullptr;
    owned_.reset();
    loading_ = false;
}

// ---------------------------------------------------------------- currencies and counters

int PlayerDataManager::GetCoin() { return instance->coin; }
int PlayerDataManager::GetGem() { return instance->gem; }
int PlayerDataManager::Getrep() { return instance->rep; }
int PlayerDataManager::GetHospitalLevel() { return instance->hospitalLevel; }

// A negative `num` lowers the balance. Only the int range limits the result, so a caller that
// spends has to compare with GetCoin first. The event carries the new balance and then the
// requested change, which differs from the real one when the sum was clamped.
void PlayerDataManager::AddCoin(int num) {
    instance->coin = SaturatingAdd(instance->coin, num);
    EventManager::CallEvent(GameEventType::CoinChanged, instance->coin, num);
    SaveData();
}

void PlayerDataManager::AddGem(int num) {
    instance->gem = SaturatingAdd(instance->gem, num);
    EventManager::CallEvent(GameEventType::GemChanged, instance->gem, num);
    SaveData();
}

// Gains at most one level per call: at level 2, with points enough for level 4, the hospital
// becomes 3 and the next call tests 4. `rep` is a running total that is not reduced on a level-up,
// so needExp is compared with everything earned so far. Past the last row of the table only the
// points grow.
void PlayerDataManager::AddRep(int num) {
    auto& d = *instance;
    d.rep = SaturatingAdd(d.rep, num);
    int next = d.hospitalLevel + 1;
    const DataLayoutHospital* row = GameDataManager::hospital.find(next);
    if (row && d.rep >= row->needExp) {
        // Raised before the grant, because GrantLevel saves along the way and would otherwise
        // store the new buildings together with the old level.
        d.hospitalLevel = next;
        AddCollectNumber(static_cast<int>(CollectType::HospitalLevel), 1);
        GrantLevel(next, kLevelUpStaffEnergy, true);
        if (links.removeAllView) links.removeAllView();
        if (links.addView) links.addView("HospitalUpView");
    }
    EventManager::CallEvent(GameEventType::ExpChanged, d.rep, num);
    SaveData();
}

// A type not counted before starts at 0, since operator[] adds a default entry. The overall and
// the daily count are clamped separately, so one reaching the int limit does not stop the other.
void PlayerDataManager::AddCollectNumber(int type, int addnum) {
    auto& total = instance->collectsInfoDict[type];
    total = SaturatingAdd(total, addnum);
    auto& day = instance->collectsDayInfoDict[type];
    day = SaturatingAdd(day, addnum);
    SaveData();
}

// Returns the live dictionary: a change made through the reference takes effect at once but is
// stored only when something calls SaveData.
OrderedMap<int, int>& PlayerDataManager::GetCollectsInfoDict() { return instance->collectsInfoDict; }
OrderedMap<int, int>& PlayerDataManager::GetCollectsDayInfoDict() { return instance->collectsDayInfoDict; }

// ---------------------------------------------------------------- completion lists

void PlayerDataManager::AddTaskToCompTasks(int id) {
    // Repeating an id changes nothing and causes no save; the other AddOnce calls with a SaveData
    // behind them work the same way.
    if (AddOnce(instance->CompTasks, id)) SaveData();
}
void PlayerDataManager::AddTaskToCompDayTasks(int id) {
    if (AddOnce(instance->CompDayTasks, id)) SaveData();
}
void PlayerDataManager::AddGuideToCompGuide(int id) {
    if (AddOnce(instance->CompGuide, id)) SaveData();
}
void PlayerDataManager::AddStepToCompGuideStep(int id) {
    if (AddOnce(instance->CompGuideStep, id)) SaveData();
}
void PlayerDataManager::AddStaffToTrainStaff(int suid) {
    if (AddOnce(instance->trainStaff, suid)) SaveData();
}
void PlayerDataManager::AddRedToFinishedRedPoints(const std::string& redName) {
    if (AddOnce(instance->FinishedRedPoints, redName)) SaveData();
}
void PlayerDataManager::RemoveStaffFormTrainStaff(int suid) {
    // Taking out one occurrence is enough for ids that came in through AddOnce, which admits no
    // duplicates.
    if (RemoveFirst(instance->trainStaff, suid)) SaveData();
}
void PlayerDataManager::RemoveRedFormFinishedRedPoints(const std::string& redName) {
    if (RemoveFirst(instance->FinishedRedPoints, redName)) SaveData();
}

// These lists are references into the live record. Adding to a list may move its elements, so copy
// it before a loop that also adds or removes.
const std::vector<int>& PlayerDataManager::GetCompTasks() { return instance->CompTasks; }
const std::vector<int>& PlayerDataManager::GetCompDayTasks() { return instance->CompDayTasks; }
const std::vector<int>& PlayerDataManager::GetCompGuide() { return instance->CompGuide; }
const std::vector<int>& PlayerDataManager::GetCompGuideStep() { return instance->CompGuideStep; }
const std::vector<int>& PlayerDataManager::GetTrainStaff() { return instance->trainStaff; }
const std::vector<std::string>& PlayerDataManager::GetFinishedRedPoints() { return instance->FinishedRedPoints; }
const std::vector<int>& PlayerDataManager::GetDiseases() { return instance->diseases; }
const std::vector<int>& PlayerDataManager::GetGotPak() { return instance->gotPak; }

// Does not save by itself; the new entry is stored with the next admitted SaveData. The same holds
// for AddPakToGotPak.
void PlayerDataManager::AddDisease(int diseaseID) { AddOnce(instance->diseases, diseaseID); }
void PlayerDataManager::AddPakToGotPak(int paktag) { AddOnce(instance->gotPak, paktag); }

// ---------------------------------------------------------------- records

void PlayerDataManager::SetPropa(const PropagandeInfo& propa) {
    instance->propaganda = propa;
    SaveData();
}
// Returns a copy, so an edited campaign has to go back through SetPropa, which also saves it.
PropagandeInfo PlayerDataManager::GetPropa() { return instance->propaganda; }

void PlayerDataManager::SetSetting(const SettingInfo& si) {
    instance->setting = si;
    SaveData();
}
SettingInfo PlayerDataManager::GetSetting() { return instance->setting; }

// Stores the member under its own uniqueneID, which keeps key and value in the agreement
// DropUnknownEntries checks. A known id is replaced at its old position; a new one goes to the
// end.
void PlayerDataManager::AddStaffInfoToDict(const StaffInfo& si) {
    instance->staffInfoDict.Set(si.uniqueneID, si);
    SaveData();
}

// Removes only the dictionary entry. A building, doctor or training list that still names the id
// is left as it is, so the caller clears those; otherwise the next load drops them with a warning.
void PlayerDataManager::RemoveStaffInfoToDict(int uID) {
    if (instance->staffInfoDict.Remove(uID)) SaveData();
}

// OrderedMap keeps its entries in a vector, so adding or removing a member can invalidate
// references and iterators taken from this dictionary.
OrderedMap<int, StaffInfo>& PlayerDataManager::GetStaffInfoDict() { return instance->staffInfoDict; }

// Replaces the whole entry, not single fields, so start from a current copy of the building, as
// GrantLevel does, or newer equipment and staff lists are overwritten.
void PlayerDataManager::AddBuildInfoToDict(const BuildInfo& di) {
    instance->buildInfoDict.Set(di.id, di);
    SaveData();
}

OrderedMap<int, BuildInfo>& PlayerDataManager::GetBuildInfoDict() { return instance->buildInfoDict; }

}  // namespace game
