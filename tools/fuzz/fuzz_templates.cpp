// The template and scene loader: the input is read as a template file and
// as a scene file, the way Resources::Load reads them from disk.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Template.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {
std::string gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    gFile = (base / ("hr-fuzz-template-" + std::to_string(::getpid()) + ".json")).string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)engine::Template::LoadFromFile(gFile, "Fuzz/Template");
    (void)engine::SceneAsset::LoadFromFile(gFile, "Fuzz/Scene");
    return 0;
}
