// Loads the design tables in the order the boot expects.
#include "game/data/GameDataManager.h"

#include "engine/core/Debug.h"
#include "game/data/Serialization.h"

namespace game {

// Fills the static design tables from their resources and empties them again. The tables belong to
// the class, so loading needs no component; `instance` only marks the current one, and the
// destructor resets it only when it still points at the object being destroyed. InitManager clears
// the tables, so LoadGameData has to come after it. Loading stops at the first TableError, whose
// text stays in lastError_.
GameDataManager::~GameDataManager() {
    if (instance == this) instance = nullptr;
}

void GameDataManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    ClearTables();
}

void GameDataManager::ClearTables() {
    diseases.clear();
    localization.clear();
    hospital.clear();
    build.clear();
    equipment.clear();
    staff.clear();
    client.clear();
    collect.clear();
    task.clear();
    specialPath.clear();
    area.clear();
    propaganda.clear();
    cardPool.clear();
    shopping.clear();
    guideEnter.clear();
    guideStep.clear();
    train.clear();
    redTree.clear();
    talk.clear();
}

namespace {

template <class K, class T>
void LoadInto(Table<K, T>& table, const char* name) {
    // The assignment happens only after the load has returned, so a throw leaves this table as it
    // was. K comes from the table, which gives redTree its text keys.
    table = Serialization<>::LoadDictionaryConf<K, T>(std::string("Data/") + name);
}

}  // namespace

bool GameDataManager::LoadGameData() {
    lastError_.clear();
    // Only TableError becomes a false result; an exception of another type passes on to the
    // caller.
    try {
        LoadInto(diseases, "diseases");
        LoadInto(localization, "localization");
        LoadInto(hospital, "hospital");
        LoadInto(build, "build");
        LoadInto(equipment, "equipment");
        LoadInto(staff, "staff");
        LoadInto(client, "client");
        LoadInto(collect, "collect");
        LoadInto(task, "task");
        LoadInto(specialPath, "specialPath");
        LoadInto(area, "area");
        LoadInto(propaganda, "propaganda");
        LoadInto(cardPool, "cardPool");
        LoadInto(shopping, "shopping");
        LoadInto(guideEnter, "guideEnter");
        LoadInto(guideStep, "guideStep");
        LoadInto(train, "train");
        LoadInto(redTree, "redTree");
        LoadInto(talk, "talk");
    } catch (const TableError& e) {
        lastError_ = e.what();
        engine::Debug::LogError("Broken design table " + lastError_ + "; the game cannot start");
        return false;
    }
    return true;
}

}  // namespace game
