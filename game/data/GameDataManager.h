// Holds the 19 design tables, loaded once at boot from "Data/<name>" and
// read-only afterwards. Iterating a table visits its records in file order.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "game/data/DataLayouts.h"
#include "game/data/OrderedMap.h"

namespace game {

template <class K, class T>
using Table = OrderedMap<K, T>;

class GameDataManager : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "GameDataManager";

    static inline GameDataManager* instance = nullptr;

    static inline Table<int, DataLayoutDiseases> diseases;
    static inline Table<int, DataLayoutLocalization> localization;
    static inline Table<int, DataLayoutHospital> hospital;
    static inline Table<int, DataLayoutBuild> build;
    static inline Table<int, DataLayoutEquipment> equipment;
    static inline Table<int, DataLayoutStaff> staff;
    static inline Table<int, DataLayoutClient> client;
    static inline Table<int, DataLayoutCollect> collect;
    static inline Table<int, DataLayoutTask> task;
    static inline Table<int, DataLayoutSpecialPath> specialPath;
    static inline Table<int, DataLayoutArea> area;
    static inline Table<int, DataLayoutPropaganda> propaganda;
    static inline Table<int, DataLayoutCardPool> cardPool;
    static inline Table<int, DataLayoutShopping> shopping;
    static inline Table<int, DataLayoutGuideEnter> guideEnter;
    static inline Table<int, DataLayoutGuideStep> guideStep;
    static inline Table<int, DataLayoutTrain> train;
    static inline Table<std::string, DataLayoutRedTree> redTree;
    static inline Table<int, DataLayoutTalk> talk;

    ~GameDataManager() override;

    // Logs, becomes `instance` and empties the 19 tables.
    void InitManager();

    // Fills every table from its resource, in the design's order. A missing
    // or broken table is logged as an error naming the file and the reason,
    // and the result is false: start-up must not go on. The tables loaded
    // before the broken one stay filled, the rest stay empty.
    static bool LoadGameData();
    // The error of the last failed LoadGameData ("Data/build: record 3: ..."), or "".
    static const std::string& LastError() { return lastError_; }

    // Empties every table (InitManager does this; tools and tests too).
    static void ClearTables();

private:
    static inline std::string lastError_;
};

}  // namespace game
