// Journal storage and registration of the scene test classes.
#include "tests/engine/scene/SceneProbes.h"

#include "engine/scene/ComponentRegistry.h"

namespace scene_tests {

// Holds one journal for the whole test program, built on the first call and shared by reference,
// so lines stay until a caller clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
    std::vector<std::string> out;
    // Searching back from position 0 can match only at the start.
    for (auto& l : Journal())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

void RegisterTestClasses() {
    engine::ComponentRegistry::Register<Probe>("TestProbe");
    engine::ComponentRegistry::Register<Part>("TestPart");
}

}  // namespace scene_tests
