// What every fuzz target shares: a quiet log, the shipped assets as the
// resource root, and writing the seeds a target makes itself.
#pragma once

#include <string>

namespace fuzz {

// Log lines go nowhere (the loaders log every refusal); assets from assets/.
void QuietEngine();
// Loads the shipped design tables; aborts when they do not load.
void LoadShippedTables();
// When HR_FUZZ_SEED_DIR is set, writes `bytes` there as `name` (seeds that are
// made from the shipped files rather than copied).
void WriteSeed(const std::string& name, const std::string& bytes);
std::string ReadWholeFile(const std::string& path);

}  // namespace fuzz
