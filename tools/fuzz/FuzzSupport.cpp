// Shared set-up of the fuzz targets.
#include "tools/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "game/data/GameDataManager.h"

namespace fuzz {

// Helpers for fuzz targets: quiet logging with asset roots, table loading, and binary file input
// and output.
void QuietEngine() {
    engine::Debug::SetEchoToStderr(false);
    engine::Resources::SetRoots({HR_ASSET_DIR});
}

void LoadShippedTables() {
    if (!game::GameDataManager::LoadGameData()) {
        std::fprintf(stderr, "fuzz: the shipped tables do not load: %s\n",
                     game::GameDataManager::LastError().c_str());
        // Ends the process, so no target goes on with tables that failed to load.
        std::abort();
    }
}

void WriteSeed(const std::string& name, const std::string& bytes) {
    const char* dir = std::getenv("HR_FUZZ_SEED_DIR");
    // Without the variable, or with an empty one, nothing is written.
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace fuzz
