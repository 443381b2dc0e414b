// The preference file reader: the input is put where the current copy of a
// key belongs, beside a good previous copy, and the store reads the key
// (checks, fall-back, setting broken files aside, restoring the current copy).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PrefsFileStore.h"
#include "engine/prefs/PrefsRecord.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

std::string gFolder;
const std::string kKey = "data";
std::string gGoodPrevious;

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    // memory-backed when the machine has it: a file write per input
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    gFolder = (base / ("hr-fuzz-prefs-" + std::to_string(::getpid()))).string();
    fs::create_directories(gFolder);
    gGoodPrevious = engine::PrefsRecord::Encode(kKey, engine::PrefType::String, "{\"coin\": 200}");
    // seeds: shipped tables framed as preference files of every value type
    int n = 0;
    for (const auto& e : fs::directory_iterator(std::string(HR_ASSET_DIR) + "/Data")) {
        const std::string text = fuzz::ReadWholeFile(e.path().string());
        const auto type = static_cast<engine::PrefType>(1 + n % 3);
        fuzz::WriteSeed("table-" + std::to_string(n++) + ".pref", engine::PrefsRecord::Encode(kKey, type, text));
    }
    fuzz::WriteSeed("int.pref", engine::PrefsRecord::Encode(kKey, engine::PrefType::Int, "42"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PrefsFileStore store(gFolder);
    const std::string stem = (fs::path(gFolder) / engine::PrefsFileStore::FileStem(kKey)).string();
    Put(stem + engine::PrefsFileStore::kCurrent, std::string(reinterpret_cast<const char*>(data), size));
    Put(stem + engine::PrefsFileStore::kPrevious, gGoodPrevious);
    (void)store.Read(kKey);
    // the read may have set files aside and written a new current copy
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(gFolder, ec)) fs::remove(e.path(), ec);
    return 0;
}
