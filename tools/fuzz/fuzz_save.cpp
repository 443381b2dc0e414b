// The save's way in: a preference file's bytes decoded (framing, checksum),
// then the text read into the player's record against the shipped tables,
// with every repair of the loader. Input starting "HRPF" is a whole
// preference file; anything else is the stored text itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/prefs/PrefsRecord.h"
#include "game/data/PlayerDataManager.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    fuzz::LoadShippedTables();
    // seeds: a new game made from the shipped tables, as text and as a file
    game::PlayerDataManager::LoadData();
    const std::string text = game::PlayerDataManager::ToJsonText();
    fuzz::WriteSeed("new-game.json", text);
    fuzz::WriteSeed("new-game.pref", engine::PrefsRecord::Encode("data", engine::PrefType::String, text));
    game::PlayerDataManager::Unload();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text = bytes;
    if (bytes.rfind("HRPF", 0) == 0) {
        std::string key;
        engine::PrefType type;
        if (!engine::PrefsRecord::Decode(bytes, key, type, text).empty()) return 0;
    }
    std::string error;
    int dropped = 0;
    auto record = game::PlayerDataManager::FromJsonText(text, &error, &dropped);
    // what loads must also write back
    if (record) (void)game::PlayerDataManager::ToJsonTextOf(*record);
    return 0;
}
