// The save record: a new game from the tables, the stored layout and its
// round trip, the save gate, and saves that are damaged or out of date.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/data/Util.h"
#include "tests/game/data/DataWorld.h"
#include "tests/support/NonRootChild.h"

namespace {

using game::BuildingState;
using game::BuildInfo;
using game::PlayerDataManager;
using game::StaffInfo;
using GDM = game::GameDataManager;
using PDM = game::PlayerDataManager;

class SaveData : public data_tests::DataWorld {
protected:
    // Files the load set aside in the data folder.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().rfind("data-unreadable-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Loads `text` as if it were the stored save.
    static PDM& LoadStored(const std::string& text) {
        PDM::FlushSaves();  // an earlier save still on its way must not replace this text
        engine::PlayerPrefs::SetString(PDM::kPrefsKey, text);
        PDM::Unload();
        PDM::LoadData();
        return *PDM::instance;
    }
};

TEST_F(SaveData, NewGameStartsAtLevelOneFromTheTables) {
    PDM& d = NewGame();
    EXPECT_TRUE(LogContains("Begin Init PlayerDataManager"));
    EXPECT_EQ(d.coin, 200);
    EXPECT_EQ(d.gem, 0);
    EXPECT_EQ(d.rep, 0);
    EXPECT_EQ(d.hospitalLevel, 1);
    EXPECT_EQ(d.setting, game::SettingInfo(true, true, false, game::LocalizationType::CH));
    EXPECT_EQ(d.propaganda, game::PropagandeInfo(-1, 0));
    EXPECT_TRUE(d.diseases.empty() && d.CompTasks.empty() && d.CompGuide.empty() && d.trainStaff.empty());
    EXPECT_EQ(d.collectsInfoDict.at(static_cast<int>(game::CollectType::HospitalLevel)), 1);
    EXPECT_EQ(d.collectsDayInfoDict.at(static_cast<int>(game::CollectType::HospitalLevel)), 1);

    // One record per building, in table order; level 1 decides which are open.
    const auto& level1 = GDM::hospital.at(1);
    ASSERT_EQ(d.buildInfoDict.size(), GDM::build.size());
    auto it = d.buildInfoDict.begin();
    size_t staffCount = 0;
    for (const auto& [bid, row] : GDM::build) {
        ASSERT_EQ(it->first, bid);
        const BuildInfo& bi = (it++)->second;
        bool granted = std::count(level1.defaultBuild.begin(), level1.defaultBuild.end(), bid) > 0;
        bool unlocked = std::count(level1.unlockBuild.begin(), level1.unlockBuild.end(), bid) > 0;
        SCOPED_TRACE("building " + std::to_string(bid));
        if (granted) {
            EXPECT_EQ(bi.buildingState, BuildingState::Built);
            std::vector<int> equips;
            for (int t : row.defaultEquip) equips.push_back(t * 1000 + 1);
            EXPECT_EQ(bi.equips, equips);
            ASSERT_EQ(bi.staffs.size(), row.defaultStaff.size());
            for (size_t i = 0; i < bi.staffs.size(); ++i) {
                const StaffInfo& s = d.staffInfoDict.at(bi.staffs[i]);
                EXPECT_EQ(s, StaffInfo(bi.staffs[i], row.defaultStaff[i], 0, true, bid,
                                       GDM::staff.at(row.defaultStaff[i]).VIT, 0, false, 0, 0, -1));
            }
            staffCount += bi.staffs.size();
        } else {
            EXPECT_EQ(bi.buildingState, unlocked ? BuildingState::Unlock : BuildingState::Lock);
            EXPECT_TRUE(bi.equips.empty() && bi.staffs.empty());
        }
    }
    EXPECT_GT(staffCount, 0u);
    EXPECT_EQ(d.staffInfoDict.size(), staffCount);
    // With no guides the gate is open: the new game is stored at once.
    EXPECT_FALSE(Stored().empty());
}

TEST_F(SaveData, StoredTextHasTheFieldsInDeclarationOrderAndNoMaps) {
    NewGame();
    auto doc = nlohmann::ordered_json::parse(Stored());
    std::vector<std::string> names;
    for (auto& [k, v] : doc.items()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "setting", "coin", "gem", "rep", "propaganda", "hospitalLevel", "diseases", "gotPak",
                         "CompTasks", "CompDayTasks", "CompGuide", "CompGuideStep", "trainStaff", "FinishedRedPoints",
                         "staffInfoDictKeys", "staffInfoDictValues", "buildInfoDictKeys", "buildInfoDictValues",
                         "collectsInfoDictKeys", "collectsInfoDictValues", "collectsDayInfoDictKeys",
                         "collectsDayInfoDictValues"}));
    EXPECT_EQ(doc["setting"]["localizationType"], 1);
    EXPECT_TRUE(doc["buildInfoDictValues"][0]["buildingState"].is_number_integer());
    EXPECT_TRUE(doc["staffInfoDictValues"][0]["isOnJob"].is_boolean());
}

TEST_F(SaveData, RoundTripKeepsEveryField) {
    PDM& d = NewGame();
    const game::SettingInfo setting(false, true, true, game::LocalizationType::EN);
    d.setting = setting;
    d.coin = 12345;
    d.gem = 67;
    d.rep = 890;
    d.propaganda = game::PropagandeInfo(3, 4102444800LL);  // past 2038: 64-bit
    d.diseases = {1001, 1003};
    d.gotPak = {1};
    d.CompTasks = {101, 201};
    d.CompDayTasks = {7};
    d.CompGuide = {1, 2};
    d.CompGuideStep = {1001, 1002};
    d.FinishedRedPoints = {"Area.300", "Disease.1001"};
    StaffInfo doctor(42, 4016, 17, true, 3, 11, 5, true, 4102444801LL, 2, -1);
    StaffInfo nurse(43, 13006, 3, true, -1, 15, 0, false, 0, 0, 42);
    doctor.Nurses = {43};
    d.staffInfoDict.Set(42, doctor);
    d.staffInfoDict.Set(43, nurse);
    d.trainStaff = {42};
    d.buildInfoDict.at(3).buildingState = BuildingState::Built;
    d.buildInfoDict.at(3).equips = {301002, 302001};
    d.buildInfoDict.at(3).staffs = {42};
    d.collectsInfoDict.Set(4, 99);
    d.collectsInfoDict.Set(1003, 12);
    d.collectsDayInfoDict.Set(4, 98);
    PDM::SaveData();

    auto before = PDM::FromJsonText(Stored());
    ASSERT_TRUE(before);
    PDM::Unload();  // `d` is gone from here on
    PDM::LoadData();
    const PDM& a = *PDM::instance;
    EXPECT_EQ(a.setting, setting);
    EXPECT_EQ(a.coin, 12345);
    EXPECT_EQ(a.gem, 67);
    EXPECT_EQ(a.rep, 890);
    EXPECT_EQ(a.propaganda, game::PropagandeInfo(3, 4102444800LL));
    EXPECT_EQ(a.hospitalLevel, 1);
    EXPECT_EQ(a.diseases, before->diseases);
    EXPECT_EQ(a.gotPak, before->gotPak);
    EXPECT_EQ(a.CompTasks, before->CompTasks);
    EXPECT_EQ(a.CompDayTasks, before->CompDayTasks);
    EXPECT_EQ(a.CompGuide, before->CompGuide);
    EXPECT_EQ(a.CompGuideStep, before->CompGuideStep);
    EXPECT_EQ(a.trainStaff, (std::vector<int>{42}));
    EXPECT_EQ(a.FinishedRedPoints, before->FinishedRedPoints);
    EXPECT_EQ(a.staffInfoDict.Keys(), before->staffInfoDict.Keys());
    EXPECT_EQ(a.staffInfoDict.Values(), before->staffInfoDict.Values());
    EXPECT_EQ(a.staffInfoDict.at(42), doctor);
    EXPECT_EQ(a.staffInfoDict.at(43), nurse);
    EXPECT_EQ(a.buildInfoDict.Keys(), before->buildInfoDict.Keys());
    EXPECT_EQ(a.buildInfoDict.Values(), before->buildInfoDict.Values());
    EXPECT_EQ(a.collectsInfoDict.Keys(), (std::vector<int>{5, 4, 1003}));
    EXPECT_EQ(a.collectsInfoDict.Values(), (std::vector<int>{1, 99, 12}));
    EXPECT_EQ(a.collectsDayInfoDict.Values(), (std::vector<int>{1, 98}));
    // Loading a save changes nothing, so writing it again gives the same text.
    std::string first = Stored();
    PDM::SaveData();
    EXPECT_EQ(Stored(), first);
}

TEST_F(SaveData, LoadDataIsANoOpOnceLoaded) {
    PDM& d = NewGame();
    d.coin = 5;
    PDM::LoadData();
    EXPECT_EQ(PDM::instance, &d);
    EXPECT_EQ(PDM::instance->coin, 5);
}

TEST_F(SaveData, SaveGateFollowsTheNextPendingGuide) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> guides;  // id, conditionOpen
        std::vector<int> completed;
        int running;  // the guide manager's currGuideID; -2: no guide manager
        bool saves;
    } cases[] = {
        {"no guides", {}, {}, -2, true},
        {"next guide opens by itself", {{1, 0}, {2, 1}}, {}, -2, false},
        {"next guide opens by itself, the first is done", {{1, 1}, {2, 0}}, {1}, -1, false},
        {"next guide is conditional, none runs", {{1, 1}, {2, 0}}, {}, -1, true},
        {"next guide is conditional, no guide manager", {{1, 1}}, {}, -2, true},
        {"next guide is conditional, a guide runs", {{1, 1}}, {}, 1, false},
        {"every guide done", {{1, 0}, {2, 0}}, {2, 1}, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PDM::Unload();
        SetGuides({});
        PDM& d = NewGame();
        SetGuides(c.guides);
        d.CompGuide = c.completed;
        PDM::links.currGuideID = nullptr;
        if (c.running != -2) PDM::links.currGuideID = [r = c.running] { return r; };
        game::EventManager::allEvent.clear();
        int* raised = CountPlayerInfoChanged();
        MarkStore();
        *raised = 0;
        PDM::SaveData();
        EXPECT_EQ(SavedSinceMark(), c.saves);
        EXPECT_EQ(*raised, c.saves ? 1 : 0);
        // The guide reward view writes past the gate, without the event.
        MarkStore();
        *raised = 0;
        PDM::WriteSaveNow();
        EXPECT_TRUE(SavedSinceMark());
        EXPECT_EQ(*raised, 0);
    }
}

TEST_F(SaveData, ClosedGateMeansARestartStartsANewGameAgain) {
    SetGuides({{1, 0}});
    PDM& d = NewGame();
    EXPECT_TRUE(Stored().empty()) << "the new game waits for the first guide reward";
    d.coin = 999;
    PDM::AddCoin(1);
    EXPECT_TRUE(Stored().empty());
    PDM::Unload();
    EXPECT_EQ(NewGame().coin, 200);
}

TEST_F(SaveData, LoadingANewGameRaisesNoEventAndReadsNoGuideState) {
    // A guide table whose first guide is conditional: the gate admits the
    // new game's saves, but the event bus and the guide manager do not exist yet.
    SetGuides({{1, 1}});
    int guideReads = 0;
    PDM::links.currGuideID = [&] {
        ++guideReads;
        return 1;
    };
    int* raised = CountPlayerInfoChanged();
    NewGame();
    EXPECT_EQ(guideReads, 0);
    EXPECT_EQ(*raised, 0);
    EXPECT_FALSE(Stored().empty());
    // Afterwards the gate reads the guide state again.
    MarkStore();
    PDM::SaveData();
    EXPECT_EQ(guideReads, 1);
    EXPECT_FALSE(SavedSinceMark());
}

TEST_F(SaveData, UnreadableSaveIsKeptAsideAndANewGameStarts) {
    const char* texts[] = {"{\"coin\": 5, \"gem\":", "[1, 2, 3]", R"({"coin": "lots"})", "null",
                           R"({"staffInfoDictValues": [{"id": true}]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (const auto& f : KeptAside()) std::filesystem::remove(f);
        // no previous copy to fall back to (that case is SaveCopies')
        PDM::FlushSaves();
        engine::PlayerPrefs::DeleteKey(PDM::kPrefsKey);
        engine::PlayerPrefs::Flush();
        PDM& d = LoadStored(text);
        EXPECT_EQ(d.coin, 200);
        EXPECT_EQ(d.buildInfoDict.size(), GDM::build.size());
        auto kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFile(kept[0]), text);
        EXPECT_TRUE(LogContains("kept it as " + kept[0]));
    }
}

TEST_F(SaveData, EntriesTheTablesLackAreDroppedOnLoad) {
    PDM& d = NewGame();
    int doctor = d.buildInfoDict.at(1).staffs.at(0);
    d.staffInfoDict.Set(500, StaffInfo(500, 99999, 0, false, -1, 1, 0, false, 0, 0, -1));   // unknown staff row
    d.staffInfoDict.Set(501, StaffInfo(501, 11001, 0, true, -1, 1, 0, false, 0, 0, 777));   // unknown doctor
    d.staffInfoDict.at(doctor).Nurses = {501, 500, 600};
    d.buildInfoDict.at(1).equips.push_back(123456);                                        // unknown equipment
    d.buildInfoDict.at(1).staffs.push_back(600);                                            // no such member
    d.buildInfoDict.Set(777, BuildInfo(777, BuildingState::Built));                         // unknown building
    d.buildInfoDict.Remove(3);                                                              // added to the tables later
    d.trainStaff = {500, doctor};
    d.diseases = {1001, 424242};
    PDM::SaveData();

    PDM& a = LoadStored(Stored());
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_FALSE(a.staffInfoDict.contains(500));
    // the doctor she named is gone; the one whose list holds her is hers now
    EXPECT_EQ(a.staffInfoDict.at(501).doctorUID, doctor);
    EXPECT_EQ(a.staffInfoDict.at(doctor).Nurses, (std::vector<int>{501}));
    EXPECT_EQ(a.buildInfoDict.at(1).equips, (std::vector<int>{GDM::build.at(1).defaultEquip[0] * 1000 + 1}));
    EXPECT_EQ(a.buildInfoDict.at(1).staffs, (std::vector<int>{doctor}));
    EXPECT_FALSE(a.buildInfoDict.contains(777));
    ASSERT_TRUE(a.buildInfoDict.contains(3));
    EXPECT_EQ(a.buildInfoDict.at(3).buildingState, BuildingState::Unlock) << "level 1 unlocks it";
    EXPECT_EQ(a.trainStaff, (std::vector<int>{doctor}));
    EXPECT_EQ(a.diseases, (std::vector<int>{1001}));
    EXPECT_TRUE(LogContains("staff row 99999"));
    EXPECT_TRUE(LogContains("building 777 is not in the tables"));
    EXPECT_TRUE(LogContains("equipment 123456"));
    EXPECT_TRUE(LogContains("were dropped; the save as it was is kept as")) << "what was dropped can come back";
}

TEST_F(SaveData, KeyAndValueListsThatDisagreeKeepOnlyPairs) {
    NewGame();
    auto doc = nlohmann::ordered_json::parse(Stored());
    auto& keys = doc["staffInfoDictKeys"];
    int extra = keys[0].get<int>() + 1;
    keys.push_back(extra);                                  // a key without its value
    doc["buildInfoDictValues"].erase(doc["buildInfoDictValues"].size() - 1);  // last building loses its value
    doc["collectsInfoDictKeys"] = {5, 5};                    // a repeated key
    doc["collectsInfoDictValues"] = {1, 7};
    int lastBuilding = doc["buildInfoDictKeys"].back().get<int>();

    PDM& a = LoadStored(doc.dump());
    EXPECT_EQ(a.staffInfoDict.size(), doc["staffInfoDictValues"].size());
    EXPECT_FALSE(a.staffInfoDict.contains(extra));
    // the dropped building is in the tables, so it comes back as a fresh record
    EXPECT_EQ(a.buildInfoDict.size(), GDM::build.size());
    EXPECT_TRUE(a.buildInfoDict.at(lastBuilding).equips.empty());
    EXPECT_EQ(a.collectsInfoDict.size(), 1u);
    EXPECT_EQ(a.collectsInfoDict.at(5), 1);
    EXPECT_TRUE(LogContains("staffInfoDict has"));
    EXPECT_TRUE(LogContains("repeats key 5"));
}

TEST_F(SaveData, MissingMembersOfAnOlderSaveKeepTheirDefaults) {
    PDM& a = LoadStored(R"({"coin": 77, "hospitalLevel": 2})");
    EXPECT_EQ(a.coin, 77);
    EXPECT_EQ(a.hospitalLevel, 2);
    EXPECT_EQ(a.setting, game::SettingInfo());
    EXPECT_EQ(a.propaganda.propaID, -1);
    // buildings from the tables, open as far as level 2 goes
    for (int b : GDM::hospital.at(2).unlockBuild) EXPECT_EQ(a.buildInfoDict.at(b).buildingState, BuildingState::Unlock);
    EXPECT_TRUE(KeptAside().empty());
}

}  // namespace

namespace {

// A save that made it to disk, then a damaged one over it, then a restart:
// the store's previous copy is the good save.
class SaveCopies : public data_tests::DataWorld {
protected:
    std::string prefsDir() const { return dataDir + "/prefs"; }
    // Writes the record as the current copy on disk (the one before becomes the previous copy).
    static void PutOnDisk(const std::function<void()>& set) {
        PDM::FlushSaves();
        set();
        engine::PlayerPrefs::Flush();
    }
    static std::string GoodSave(int coins) {
        PDM::LoadData();
        PDM::instance->coin = coins;
        std::string text = PDM::ToJsonText();
        PDM::Unload();
        return text;
    }
    // A new process: the store opened again, the record read again.
    PDM& Restart() {
        engine::PlayerPrefs::Open(prefsDir());
        PDM::Unload();
        PDM::LoadData();
        return *PDM::instance;
    }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

TEST_F(SaveCopies, CurrentCopyThatDoesNotDecodeFallsBackToThePreviousCopy) {
    const std::string good = GoodSave(4321);
    struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"bad JSON", [] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, "{\"coin\": 5, \"gem\":"); }},
        {"a text where a number belongs", [] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, R"({"coin": "lots"})"); }},
        {"out-of-range number", [] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, R"({"coin": 99999999999})"); }},
        {"invalid UTF-8", [] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, "{\"FinishedRedPoints\": [\"\xff\xfe\"]}"); }},
        {"not an object", [] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, "[1, 2, 3]"); }},
        {"empty value", [] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, ""); }},
        {"a number instead of a text", [] { engine::PlayerPrefs::SetInt(PDM::kPrefsKey, 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& f : FilesStartingWith("data-")) std::filesystem::remove(f);
        PutOnDisk([&] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, good); });
        PutOnDisk(c.damage);
        const size_t linesBefore = logLines().size();
        PDM& d = Restart();
        EXPECT_EQ(d.coin, 4321) << "the previous copy is loaded, not a new game";
        EXPECT_EQ(FilesStartingWith("data-unreadable-").size(), 1u) << "the damaged copy is kept aside";
        int fallbackLines = 0;
        for (size_t i = linesBefore; i < logLines().size(); ++i)
            fallbackLines += logLines()[i].find("loaded the previous copy instead") != std::string::npos;
        EXPECT_EQ(fallbackLines, 1) << "one line says what happened";
        // the loaded hospital is what gets saved from now on
        PDM::SaveData();
        EXPECT_EQ(PDM::FromJsonText(Stored())->coin, 4321);
    }
}

TEST_F(SaveCopies, NeitherCopyReadableStartsANewGameWithBothKeptAside) {
    PutOnDisk([] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, R"({"coin": "first"})"); });
    PutOnDisk([] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, R"({"coin": "second"})"); });
    PDM& d = Restart();
    EXPECT_EQ(d.coin, 200);
    auto kept = FilesStartingWith("data-unreadable-");
    ASSERT_EQ(kept.size(), 2u) << "the new game's saves push both copies out of the store";
    std::set<std::string> texts;
    for (const auto& f : kept) {
        std::ifstream in(f);
        texts.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(texts, (std::set<std::string>{R"({"coin": "first"})", R"({"coin": "second"})"}));
    EXPECT_TRUE(LogContains("started a new game"));
}

// Booting once with a shortened table must not lose what the table lacked:
// the save as it was stays in the data folder.
TEST_F(SaveCopies, LoadThatDropsEntriesKeepsTheSaveAsItWas) {
    PDM::LoadData();
    const int uid = PDM::instance->buildInfoDict.at(1).staffs.at(0);
    const int row = PDM::instance->staffInfoDict.at(uid).id;
    const std::string original = PDM::ToJsonText();
    PutOnDisk([&] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, original); });

    GDM::staff.Remove(row);  // the shortened table
    PDM& cut = Restart();
    EXPECT_FALSE(cut.staffInfoDict.contains(uid));
    auto kept = FilesStartingWith("data-before-load-");
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
    EXPECT_TRUE(LogContains("kept as " + kept[0]));

    // the right tables back, the kept save brings the member back
    ASSERT_TRUE(GDM::LoadGameData());
    auto restored = PDM::FromJsonText(original);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->staffInfoDict.contains(uid));

    // a load that drops nothing keeps nothing
    for (const auto& f : kept) std::filesystem::remove(f);
    PutOnDisk([&] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, original); });
    Restart();
    EXPECT_TRUE(FilesStartingWith("data-before-load-").empty());
}

// Values a hand-edited save can carry are brought to valid ones, each with a
// line, and the rest of the save loads as it was.
TEST_F(SaveCopies, HandEditedValuesAreBroughtToValidOnes) {
    PDM::LoadData();
    const int uid = PDM::instance->buildInfoDict.at(1).staffs.at(0);
    const game::DataLayoutStaff staffRow = GDM::staff.at(PDM::instance->staffInfoDict.at(uid).id);
    const std::string base = PDM::ToJsonText();
    PDM::Unload();
    // index of the doctor and of building 1 in the stored lists
    auto doc0 = nlohmann::json::parse(base);
    size_t si = 0, bi = 0;
    while (doc0["staffInfoDictKeys"][si] != uid) ++si;
    while (doc0["buildInfoDictKeys"][bi] != 1) ++bi;
    // the most energy any row or a level-up grant gives
    int fullest = PDM::kLevelUpStaffEnergy;
    for (const auto& [id, row] : GDM::staff) fullest = std::max(fullest, row.VIT);
    const int64_t kMin64 = std::numeric_limits<int64_t>::min();
    const int64_t kMax64 = std::numeric_limits<int64_t>::max();

    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        std::function<bool(const PDM&)> valid;
        const char* logged;
    } cases[] = {
        {"negative coins", [](auto& d) { d["coin"] = -5; }, [](const PDM& p) { return p.coin == 0; }, "coins -5"},
        {"minimum-integer coins", [](auto& d) { d["coin"] = INT_MIN; }, [](const PDM& p) { return p.coin == 0; },
         "is negative"},
        {"negative gems", [](auto& d) { d["gem"] = -1; }, [](const PDM& p) { return p.gem == 0; }, "gems -1"},
        {"language 0", [](auto& d) { d["setting"]["localizationType"] = 0; },
         [](const PDM& p) { return p.setting.localizationType == game::LocalizationType::CH; }, "language 0"},
        {"language 99", [](auto& d) { d["setting"]["localizationType"] = 99; },
         [](const PDM& p) { return p.setting.localizationType == game::LocalizationType::CH; }, "language 99"},
        {"building state 99 with equipment", [&](auto& d) { d["buildInfoDictValues"][bi]["buildingState"] = 99; },
         [](const PDM& p) { return p.buildInfoDict.at(1).buildingState == BuildingState::Built; }, "has state 99"},
        {"building state 99 without equipment",
         [&](auto& d) {
             d["buildInfoDictValues"][bi]["buildingState"] = 99;
             d["buildInfoDictValues"][bi]["equips"] = nlohmann::json::array();
         },
         [](const PDM& p) { return p.buildInfoDict.at(1).buildingState == BuildingState::Lock; }, "has state 99"},
        // the reception still lists him: he is back on duty at the post he holds
        {"on duty in a missing department", [&](auto& d) { d["staffInfoDictValues"][si]["buildID"] = 4242; },
         [&](const PDM& p) { return p.staffInfoDict.at(uid).isOnJob && p.staffInfoDict.at(uid).buildID == 1; },
         "which does not exist; now off duty"},
        {"experience at the integer limit", [&](auto& d) { d["staffInfoDictValues"][si]["exp"] = INT_MAX; },
         [&](const PDM& p) { return p.staffInfoDict.at(uid).exp == staffRow.exp; }, "has experience 2147483647"},
        {"negative experience", [&](auto& d) { d["staffInfoDictValues"][si]["exp"] = INT_MIN; },
         [&](const PDM& p) { return p.staffInfoDict.at(uid).exp == 0; }, "has experience -2147483648"},
        {"energy at the integer limit", [&](auto& d) { d["staffInfoDictValues"][si]["energy"] = INT_MAX; },
         [&](const PDM& p) { return p.staffInfoDict.at(uid).energy == fullest; }, "has energy 2147483647"},
        {"negative energy", [&](auto& d) { d["staffInfoDictValues"][si]["energy"] = INT_MIN; },
         [&](const PDM& p) { return p.staffInfoDict.at(uid).energy == 0; }, "has energy -2147483648"},
        {"training end at -2^63", [&](auto& d) { d["staffInfoDictValues"][si]["trainFinishTimestep"] = kMin64; },
         [&](const PDM& p) { return p.staffInfoDict.at(uid).trainFinishTimestep == 0; }, "training end"},
        {"training end at 2^63-1", [&](auto& d) { d["staffInfoDictValues"][si]["trainFinishTimestep"] = kMax64; },
         [&](const PDM& p) { return p.staffInfoDict.at(uid).trainFinishTimestep == 253402300799LL; },
         "training end"},
        {"campaign end at -2^63", [&](auto& d) { d["propaganda"]["endTimestemp"] = kMin64; },
         [](const PDM& p) { return p.propaganda.endTimestemp == 0; }, "campaign end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = nlohmann::json::parse(base);
        c.edit(doc);
        std::string error;
        auto rec = PDM::FromJsonText(doc.dump(), &error);
        ASSERT_TRUE(rec) << error;
        EXPECT_TRUE(c.valid(*rec));
        EXPECT_TRUE(LogContains(c.logged));
        EXPECT_EQ(rec->staffInfoDict.size(), doc0["staffInfoDictKeys"].size()) << "nothing else is lost";
    }
    // an untouched save needs no repair, nor one whose member has more energy
    // than its row's VIT (a level-up grants a fixed amount)
    const size_t before = logLines().size();
    ASSERT_TRUE(PDM::FromJsonText(base));
    auto granted = nlohmann::json::parse(base);
    granted["staffInfoDictValues"][si]["energy"] = fullest;
    auto rec = PDM::FromJsonText(granted.dump());
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->staffInfoDict.at(uid).energy, fullest);
    EXPECT_EQ(logLines().size(), before);
}

// A data folder that cannot be written still loads its save (not a new game)
// and says that progress cannot be saved. The load runs in a child process
// that is not root, since root writes anywhere.
TEST_F(SaveCopies, ReadOnlyDataFolderLoadsTheSaveAndSaysItCannotBeSaved) {
    const std::string good = GoodSave(4321);
    PutOnDisk([&] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, good); });
    engine::PlayerPrefs::Shutdown();  // no writer thread across the fork
    const int failed = testing_support::RunInNonRootChild(prefsDir(), [&] {
        if (::chmod(prefsDir().c_str(), 0555) != 0) return 91;
        engine::PlayerPrefs::Open(prefsDir());
        PDM::Unload();
        PDM::LoadData();
        if (PDM::instance->coin != 4321) return 1;
        return LogContains("progress cannot be saved until the data folder " + dataDir + " is writable") ? 0 : 2;
    });
    ::chmod(prefsDir().c_str(), 0755);
    EXPECT_EQ(failed, 0) << "1: a new game instead of the save; 2: no line says saving is off";
}

// A big save is not copied whole into the log at every start.
TEST_F(SaveCopies, LoggedSaveIsCappedAndSaysItsLength) {
    PDM::LoadData();
    PDM::instance->FinishedRedPoints.push_back(std::string(3 << 20, 'x'));
    const std::string text = PDM::ToJsonText();
    PutOnDisk([&] { engine::PlayerPrefs::SetString(PDM::kPrefsKey, text); });
    Restart();
    const std::string* line = nullptr;
    for (const auto& l : logLines())
        if (l.rfind("玩家的本地数据：", 0) == 0) line = &l;
    ASSERT_NE(line, nullptr);
    EXPECT_LT(line->size(), 8u << 10);
    EXPECT_NE(line->find("(" + std::to_string(text.size()) + " bytes in all)"), std::string::npos);
    EXPECT_EQ(PDM::instance->FinishedRedPoints.back().size(), size_t{3} << 20) << "the save itself is whole";
}

}  // namespace
