// Cost of saving the game's 50 KB save text: what the main thread pays for
// SetString + Save (the write itself happens on the writer thread), and the
// full durable write that Flush waits for (temp file, fsync, renames).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kSaveBytes = 50 * 1024;

// A folder on the same disk as the real data folder would be (HR_BENCH_DIR
// overrides), removed again when the benchmark ends.
struct BenchFolder {
    BenchFolder() {
        const char* env = std::getenv("HR_BENCH_DIR");
        fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
        path = base / ("hr-bench-prefs-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
        engine::PlayerPrefs::Open(path.string());
    }
    ~BenchFolder() {
        engine::PlayerPrefs::Shutdown();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::string SaveText() {
    std::string s = "{\"coins\":";
    while (s.size() < kSaveBytes) s += "123456789,";
    return s;
}

void BM_SetStringSave_MainThread(benchmark::State& state) {
    BenchFolder folder;
    std::string save = SaveText();
    size_t n = 0;
    for (auto _ : state) {
        save[10] = static_cast<char>('0' + n++ % 10);  // a new save each time
        engine::PlayerPrefs::SetString("data", save);
        engine::PlayerPrefs::Save();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save.size()));
    engine::PlayerPrefs::Flush();
}
BENCHMARK(BM_SetStringSave_MainThread)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SetStringFlush_Durable(benchmark::State& state) {
    BenchFolder folder;
    std::string save = SaveText();
    size_t n = 0;
    for (auto _ : state) {
        save[10] = static_cast<char>('0' + n++ % 10);
        engine::PlayerPrefs::SetString("data", save);
        engine::PlayerPrefs::Flush();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save.size()));
}
BENCHMARK(BM_SetStringFlush_Durable)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
