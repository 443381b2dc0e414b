// The design-table loader: the input is read as every one of the 19 tables
// (records by exact member names, strict types, keys that must not repeat).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/data/DataLayouts.h"
#include "game/data/Serialization.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

template <class K, class T>
void ReadAs(const std::string& text) {
    try {
        auto map = game::Serialization<>::ToMap<K, T>("Data/fuzz", game::Serialization<>::ParseList<T>("Data/fuzz", text));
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
    ReadAs<int, DataLayoutDiseases>(text);
    ReadAs<int, DataLayoutLocalization>(text);
    ReadAs<int, DataLayoutHospital>(text);
    ReadAs<int, DataLayoutBuild>(text);
    ReadAs<int, DataLayoutEquipment>(text);
    ReadAs<int, DataLayoutStaff>(text);
    ReadAs<int, DataLayoutClient>(text);
    ReadAs<int, DataLayoutCollect>(text);
    ReadAs<int, DataLayoutTask>(text);
    ReadAs<int, DataLayoutSpecialPath>(text);
    ReadAs<int, DataLayoutArea>(text);
    ReadAs<int, DataLayoutPropaganda>(text);
    ReadAs<int, DataLayoutCardPool>(text);
    ReadAs<int, DataLayoutShopping>(text);
    ReadAs<int, DataLayoutGuideEnter>(text);
    ReadAs<int, DataLayoutGuideStep>(text);
    ReadAs<int, DataLayoutTrain>(text);
    ReadAs<std::string, DataLayoutRedTree>(text);
    ReadAs<int, DataLayoutTalk>(text);
    return 0;
}
