// The records of the 19 design tables under assets/Data. Members are named
// and ordered exactly as in the JSON files; Fields() is that order.
#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/JsonFields.h"

namespace game {

// Every table record names the member that keys it.
template <class T, class K>
concept IKeyValue = requires(const T& t) {
    { t.GetKey() } -> std::convertible_to<K>;
};

// A construction area: buildings built one after another in one slot.
struct DataLayoutArea {
    int id = 0;
    // The order carries meaning: with {4, 7, 9} building 7 follows 4 and 9 follows 7, so sorting
    // the list would change the building sequence.
    std::vector<int> buildID;

    // It has to be const, because IKeyValue calls GetKey on a const T&, and its result must
    // convert to the key type asked for.
    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutArea;
        // Each Field ties a JSON key to a member. A new member has to be added here as well, at
        // its place in the JSON order, since nothing else in the record lists it.
        return std::make_tuple(Field("id", &T::id), Field("buildID", &T::buildID));
    }
};

// A department, ward, rest room or training room.
struct DataLayoutBuild {
    int id = 0;
    std::string name;
    std::string buildDescribe;
    std::string unlockConditions;
    std::vector<int> equipment;
    std::vector<int> defaultEquip;
    // The initialisers matter for the plain numbers: without them a default-made record would hold
    // indeterminate values, whereas the texts and lists start out empty by themselves.
    int reputationTotal = 0;
    int buildGold = 0;
    int timeGold = 0;
    std::vector<int> defaultStaff;
    int area = 0;
    int type = 0;
    int canNeedStaff = 0;
    std::vector<int> unlockDisease;
    std::vector<float> unlockDiseaseLevel;
    std::string icon;
    std::string lockModel;
    std::string unlockModel;
    std::vector<std::string> floorChildName;
    std::vector<std::string> floorMaterials;
    std::string action;
    // Kept as the raw list and turned into a vector on each Get_position call: {1.5, 0, -4} gives
    // (1.5, 0, -4), while {1.5, 0} has only two numbers and gives the origin.
    std::vector<float> position;
    // The angles go to Euler in x, y, z order, so {0, 90, 0} turns about y alone. An empty list,
    // the default, means no rotation.
    std::vector<float> rotation;
    std::vector<std::string> staffPos;
    std::vector<std::string> nursePos;
    std::vector<std::string> patientPos;
    std::vector<std::string> iPos;
    // The spelling here and in `quenePos` is also the JSON key, so it can change only together
    // with the data file.
    std::vector<std::string> moenyPos;
    std::vector<std::string> quenePos;

    int GetKey() const { return id; }
    // (0, 0, 0) unless `position` holds exactly three numbers.
    engine::Vector3 Get_position() const;
    // No rotation unless `rotation` holds exactly three Euler angles.
    engine::Quaternion Get_rotation() const;

    static constexpr auto Fields() {
        using T = DataLayoutBuild;
        // Position and rotation are listed as plain number lists; the Vector3 and Quaternion forms
        // are worked out on request and are not part of the stored record.
        return std::make_tuple(
            Field("id", &T::id), Field("name", &T::name), Field("buildDescribe", &T::buildDescribe),
            Field("unlockConditions", &T::unlockConditions), Field("equipment", &T::equipment),
            Field("defaultEquip", &T::defaultEquip), Field("reputationTotal", &T::reputationTotal),
            Field("buildGold", &T::buildGold), Field("timeGold", &T::timeGold),
            Field("defaultStaff", &T::defaultStaff), Field("area", &T::area), Field("type", &T::type),
            Field("canNeedStaff", &T::canNeedStaff), Field("unlockDisease", &T::unlockDisease),
            Field("unlockDiseaseLevel", &T::unlockDiseaseLevel), Field("icon", &T::icon),
            Field("lockModel", &T::lockModel), Field("unlockModel", &T::unlockModel),
            Field("floorChildName", &T::floorChildName), Field("floorMaterials", &T::floorMaterials),
            Field("action", &T::action), Field("position", &T::position), Field("rotation", &T::rotation),
            Field("staffPos", &T::staffPos), Field("nursePos", &T::nursePos),
            Field("patientPos", &T::patientPos), Field("iPos", &T::iPos), Field("moenyPos", &T::moenyPos),
            Field("quenePos", &T::quenePos));
    }
};

// A hiring pack.
struct DataLayoutCardPool {
    int id = 0;
    std::string name;
    std::string desc;
    int tag = 0;
    // The default 0 is neither of the two kinds, so a usable pack has to set this value.
    int type = 0;      // 1 random draw by weight, 2 one-time pack
    int needType = 0;  // 1 coins, 2 gems, 3 one rewarded advert
    // Read it together with needType: 50 with needType 2 is a price of 50 gems, and the same 50
    // with needType 1 is 50 coins.
    int needNum = 0;
    std::string icon;
    int getNum = 0;
    std::vector<int> cards;
    std::vector<float> prob;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutCardPool;
        // The kinds in `type` and `needType` go through as bare numbers, with no range check in
        // the record.
        return std::make_tuple(Field("id", &T::id), Field("name", &T::name), Field("desc", &T::desc),
                               Field("tag", &T::tag), Field("type", &T::type), Field("needType", &T::needType),
                               Field("needNum", &T::needNum), Field("icon", &T::icon), Field("getNum", &T::getNum),
                               Field("cards", &T::cards), Field("prob", &T::prob));
    }
};

// A patient or visitor template.
struct DataLayoutClient {
    int id = 0;
    std::string named;
    std::string model;
    // Level n sits at index n - 1, so level 3 reads specialPath[2]. A list of three entries has
    // nothing for level 4, and raising the top hospital level means extending it.
    std::vector<int> specialPath;  // one waiting path per hospital level, level 1 first
    std::string action;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutClient;
        return std::make_tuple(Field("id", &T::id), Field("named", &T::named), Field("model", &T::model),
                               Field("specialPath", &T::specialPath), Field("action", &T::action));
    }
};

// A collectable placed in the scene.
struct DataLayoutCollect {
    int id = 0;
    int type = 0;
    std::string name;
    std::string model;
    std::string action;

    // Rows are told apart by id alone, so several collectables may share one type.
    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutCollect;
        return std::make_tuple(Field("id", &T::id), Field("type", &T::type), Field("name", &T::name),
                               Field("model", &T::model), Field("action", &T::action));
    }
};

// A disease and its road through the areas.
struct DataLayoutDiseases {
    int id = 0;
    std::string name;
    std::string desc;
    int exp = 0;
    int unlockGold = 0;
    // These are area ids, as in DataLayoutArea, and not building ids; which building stands in the
    // area is a separate matter.
    std::vector<int> buildPath;  // areas, in visiting order
    // Matched to buildPath by index: with buildPath {3, 5} and time {10, 20} the cure in area 5
    // takes 20 seconds. The record does not compare the two lengths, so a step added to one list
    // needs its entry in the other.
    std::vector<float> time;     // cure seconds per step of buildPath
    std::vector<int> buildId;
    std::vector<int> buildLevel;
    std::vector<int> doc;
    std::vector<int> docLevel;
    std::string icon;
    std::string action;
    std::vector<int> clients;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutDiseases;
        return std::make_tuple(Field("id", &T::id), Field("name", &T::name), Field("desc", &T::desc),
                               Field("exp", &T::exp), Field("unlockGold", &T::unlockGold),
                               Field("buildPath", &T::buildPath), Field("time", &T::time),
                               Field("buildId", &T::buildId), Field("buildLevel", &T::buildLevel),
                               Field("doc", &T::doc), Field("docLevel", &T::docLevel), Field("icon", &T::icon),
                               Field("action", &T::action), Field("clients", &T::clients));
    }
};

// One level of one equipment type; id = type * 1000 + level.
struct DataLayoutEquipment {
    // Type 500 at level 3 is 500003; dividing by 1000 gives the type back and the remainder gives
    // the level. Levels must stay below 1000, since type 12 at level 1000 would be 13000, the same
    // as type 13 at level 0.
    int id = 0;
    int levelID = 0;
    int level = 0;
    int maxLevel = 0;
    int area = 0;
    float coe = 0;
    // Type and level are stored beside the id that already contains them, and nothing here derives
    // one from the other, so an edited row has to change all three together.
    int type = 0;
    std::string name;
    std::string desc;
    int needCoin = 0;
    int reputation = 0;
    std::string icon;
    std::string model;
    std::string action;
    std::string ePos;
    std::string iPos;

    // Because the key can be computed, a row can be reached from type and level without a search:
    // 500 * 1000 + 2 leads straight to 500002.
    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutEquipment;
        return std::make_tuple(Field("id", &T::id), Field("levelID", &T::levelID), Field("level", &T::level),
                               Field("maxLevel", &T::maxLevel), Field("area", &T::area), Field("coe", &T::coe),
                               Field("type", &T::type), Field("name", &T::name), Field("desc", &T::desc),
                               Field("needCoin", &T::needCoin), Field("reputation", &T::reputation),
                               Field("icon", &T::icon), Field("model", &T::model), Field("action", &T::action),
                               Field("ePos", &T::ePos), Field("iPos", &T::iPos));
    }
};

// A tutorial guide.
struct DataLayoutGuideEnter {
    int id = 0;
    int openStep = 0;
    int beginClearAllView = 0;
    int endClearAllView = 0;
    int reward = 0;
    float delayOpenNext = 0;
    // A default-made record has 0 and so counts as a guide that opens by itself; one meant to wait
    // until it is forced must carry 1.
    int conditionOpen = 0;  // 0 opens by itself, 1 only when forced; also gates saving
    std::string guideScript;
    std::string guideName;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutGuideEnter;
        return std::make_tuple(Field("id", &T::id), Field("openStep", &T::openStep),
                               Field("beginClearAllView", &T::beginClearAllView),
                               Field("endClearAllView", &T::endClearAllView), Field("reward", &T::reward),
                               Field("delayOpenNext", &T::delayOpenNext), Field("conditionOpen", &T::conditionOpen),
                               Field("guideScript", &T::guideScript), Field("guideName", &T::guideName));
    }
};

// One step of a guide.
struct DataLayoutGuideStep {
    int id = 0;
    // Steps form a chain: step 12 with nextid 13 and step 13 with nextid -1 make a guide of two
    // steps. The default 0 is not the end mark, so a last step has to set -1 itself.
    int nextid = 0;  // -1 ends the guide
    std::string text;
    int isFinishedPos = 0;
    int guideStyle = 0;
    int talkPos = 0;
    std::string actionObject;

    // Since nextid points at this key, renumbering a step also means changing the nextid of the
    // step before it.
    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutGuideStep;
        return std::make_tuple(Field("id", &T::id), Field("nextid", &T::nextid), Field("text", &T::text),
                               Field("isFinishedPos", &T::isFinishedPos), Field("guideStyle", &T::guideStyle),
                               Field("talkPos", &T::talkPos), Field("actionObject", &T::actionObject));
    }
};

// A hospital level; keyed by `level`.
struct DataLayoutHospital {
    // The level doubles as the identity of the row, so there is no id member and no two rows may
    // share a level.
    int level = 0;
    std::string name;
    std::vector<int> defaultBuild;
    std::vector<int> unlockBuild;
    int needCoin = 0;
    // A total, not the difference from the level before: with 100 for level 2 and 250 for level 3,
    // a hospital that has just reached level 2 on 100 needs 150 more.
    int needExp = 0;  // reputation total needed to reach this level
    std::vector<int> needBuild;
    std::string upTips;

    // A lookup takes the hospital level itself, so the costs of the next upgrade are in the row
    // for the current level + 1.
    int GetKey() const { return level; }
    static constexpr auto Fields() {
        using T = DataLayoutHospital;
        // The first JSON key here is "level", not the "id" that most of the other tables start
        // with.
        return std::make_tuple(Field("level", &T::level), Field("name", &T::name),
                               Field("defaultBuild", &T::defaultBuild), Field("unlockBuild", &T::unlockBuild),
                               Field("needCoin", &T::needCoin), Field("needExp", &T::needExp),
                               Field("needBuild", &T::needBuild), Field("upTips", &T::upTips));
    }
};

// A localised text in both languages.
struct DataLayoutLocalization {
    int id = 0;
    // Both languages sit in one row under one id, so changing the language changes which member is
    // read and not the key.
    std::string CH;
    std::string EN;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutLocalization;
        return std::make_tuple(Field("id", &T::id), Field("CH", &T::CH), Field("EN", &T::EN));
    }
};

// A propaganda campaign.
struct DataLayoutPropaganda {
    // -1 must not be used as a campaign id: TimerManager reads a saved id of -1 as no campaign
    // running.
    int id = 0;
    std::string name;
    std::string desc;
    int time = 0;
    int needCoin = 0;
    float addClient = 0;
    std::string descing;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutPropaganda;
        return std::make_tuple(Field("id", &T::id), Field("name", &T::name), Field("desc", &T::desc),
                               Field("time", &T::time), Field("needCoin", &T::needCoin),
                               Field("addClient", &T::addClient), Field("descing", &T::descing));
    }
};

// A node of the red-dot tree; keyed by `name`.
struct DataLayoutRedTree {
    // Code refers to red dots by text, as TimerManager does with "Management.Propaganda", so
    // renaming a node here means changing such constants too.
    std::string name;
    int type = 0;
    // The tree is written down from both ends. Moving a node means changing its own `parent` and
    // the `childs` of the old and the new parent, as the record does not keep them in step.
    std::vector<std::string> childs;
    std::string parent;

    // Returns a reference to avoid copying the text, so the result is valid only while the record
    // lives. With a text key this record does not satisfy IKeyValue for int.
    const std::string& GetKey() const { return name; }
    static constexpr auto Fields() {
        using T = DataLayoutRedTree;
        return std::make_tuple(Field("name", &T::name), Field("type", &T::type), Field("childs", &T::childs),
                               Field("parent", &T::parent));
    }
};

// A shop item.
struct DataLayoutShopping {
    int id = 0;
    std::string desc;
    // Gems and coins are separate members that both start at 0, so one item can carry either
    // amount or both.
    int getGem = 0;
    int getCoin = 0;
    std::string icon;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutShopping;
        return std::make_tuple(Field("id", &T::id), Field("desc", &T::desc), Field("getGem", &T::getGem),
                               Field("getCoin", &T::getCoin), Field("icon", &T::icon));
    }
};

// A named walking path of scene points under "XiuXiDianWei/".
struct DataLayoutSpecialPath {
    int id = 0;
    // The names are relative to that scene object: an entry "A" stands for "XiuXiDianWei/A".
    // Renaming a point in the scene breaks the paths that list it.
    std::vector<std::string> path;
    int isRandom = 0;
    int needHospitalLevel = 0;
    std::vector<int> unlock;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutSpecialPath;
        return std::make_tuple(Field("id", &T::id), Field("path", &T::path), Field("isRandom", &T::isRandom),
                               Field("needHospitalLevel", &T::needHospitalLevel), Field("unlock", &T::unlock));
    }
};

// One level of one staff member; id = staff type * 1000 + level, next level id + 1.
struct DataLayoutStaff {
    // Id 12003 is staff type 12 at level 3, and its next level is 12004. As with equipment, levels
    // have to stay below 1000 or they run into the next staff type.
    int id = 0;
    int levelID = 0;
    int level = 0;
    // Not the staff type contained in the id: a doctor with id 12003 has 1 here, not 12.
    int type = 0;  // kind: 1 doctor, 2 nurse, 3 ward nurse
    std::string title;
    std::string headIcon;
    std::string model;
    std::vector<int> specialPath;
    std::string action;
    int star = 0;
    int recycleExp = 0;
    int VIT = 0;
    float goldUp = 0;
    // Read from the row of the level being left, unlike needExp of DataLayoutHospital, which is in
    // the row of the level being reached.
    int exp = 0;  // experience to leave this level
    float salary = 0;
    float timeDown = 0;
    int cardNumber = 0;

    // At the top level id + 1 names no row, so code that steps up must be ready for a missing key.
    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutStaff;
        return std::make_tuple(Field("id", &T::id), Field("levelID", &T::levelID), Field("level", &T::level),
                               Field("type", &T::type), Field("title", &T::title), Field("headIcon", &T::headIcon),
                               Field("model", &T::model), Field("specialPath", &T::specialPath),
                               Field("action", &T::action), Field("star", &T::star),
                               Field("recycleExp", &T::recycleExp), Field("VIT", &T::VIT),
                               Field("goldUp", &T::goldUp), Field("exp", &T::exp), Field("salary", &T::salary),
                               Field("timeDown", &T::timeDown), Field("cardNumber", &T::cardNumber));
    }
};

// Speech lines; set 10000 holds the complaints of waiting patients.
struct DataLayoutTalk {
    // An ordinary set of lines must not take 10000, because waiting patients' complaints are
    // looked for there.
    int id = 0;
    std::vector<std::string> pTalks;
    std::vector<std::string> sTalks;
    std::vector<std::string> nTalks;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutTalk;
        return std::make_tuple(Field("id", &T::id), Field("pTalks", &T::pTalks), Field("sTalks", &T::sTalks),
                               Field("nTalks", &T::nTalks));
    }
};

// A daily task (bigType 4) or an achievement (bigType 2).
struct DataLayoutTask {
    int id = 0;
    int taskId = 0;
    int taskStep = 0;
    std::string taskName;
    std::string task;
    int next = 0;
    int type = 0;
    // Both kinds share one table and one range of ids, so an id may not be used twice across them.
    // Code after just one kind has to filter on this value; the default 0 is neither.
    int bigType = 0;
    int targetID = 0;
    int number = 0;
    // Says what rewardNum counts: rewardType 2 with rewardNum 5 is five gems. The default 0 names
    // no currency.
    int rewardType = 0;  // 1 coins, 2 gems
    int rewardNum = 0;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutTask;
        return std::make_tuple(Field("id", &T::id), Field("taskId", &T::taskId), Field("taskStep", &T::taskStep),
                               Field("taskName", &T::taskName), Field("task", &T::task), Field("next", &T::next),
                               Field("type", &T::type), Field("bigType", &T::bigType),
                               Field("targetID", &T::targetID), Field("number", &T::number),
                               Field("rewardType", &T::rewardType), Field("rewardNum", &T::rewardNum));
    }
};

// A training room level (keyed by the level of its type-500 equipment, 0 without).
struct DataLayoutTrain {
    // This is the bare level and not the equipment id: equipment 500003 is level 3 and leads to
    // row 3. Row 0 is the one used by a training room without that equipment, so it has to exist.
    int id = 0;
    int numberPeople = 0;
    int time = 0;
    int exp = 0;

    int GetKey() const { return id; }
    static constexpr auto Fields() {
        using T = DataLayoutTrain;
        return std::make_tuple(Field("id", &T::id), Field("numberPeople", &T::numberPeople),
                               Field("time", &T::time), Field("exp", &T::exp));
    }
};

}  // namespace game
