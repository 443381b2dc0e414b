// The design-table loader: the input is read as every one of the 19 tables
// (the text wrapped and parsed, then records by exact member names, strict
// types, keys that must not repeat).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/data/DataLayouts.h"
#include "game/data/Serialization.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

// The text is parsed once; each record type then reads the same document.
template <class K, class T>
void ReadAs(const nlohmann::json& doc) {
    try {
        auto map = game::Serialization<>::ToMap<K, T>("Data/fuzz", game::Serialization<>::ReadList<T>("Data/fuzz", doc));
        (void)map.size();
    } catch (const game::TableError&) {
        // a refused table is the loader doing its work
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using namespace game;
    nlohmann::json doc;
    try {
        doc = Serialization<>::ParseDocument("Data/fuzz", text);
    } catch (const TableError&) {
        return 0;
    }
    ReadAs<int, DataLayoutDiseases>(doc);
    ReadAs<int, DataLayoutLocalization>(doc);
    ReadAs<int, DataLayoutHospital>(doc);
    ReadAs<int, DataLayoutBuild>(doc);
    ReadAs<int, DataLayoutEquipment>(doc);
    ReadAs<int, DataLayoutStaff>(doc);
    ReadAs<int, DataLayoutClient>(doc);
    ReadAs<int, DataLayoutCollect>(doc);
    ReadAs<int, DataLayoutTask>(doc);
    ReadAs<int, DataLayoutSpecialPath>(doc);
    ReadAs<int, DataLayoutArea>(doc);
    ReadAs<int, DataLayoutPropaganda>(doc);
    ReadAs<int, DataLayoutCardPool>(doc);
    ReadAs<int, DataLayoutShopping>(doc);
    ReadAs<int, DataLayoutGuideEnter>(doc);
    ReadAs<int, DataLayoutGuideStep>(doc);
    ReadAs<int, DataLayoutTrain>(doc);
    ReadAs<std::string, DataLayoutRedTree>(doc);
    ReadAs<int, DataLayoutTalk>(doc);
    return 0;
}
