// Disease availability from the built departments and their completion.
#include "game/simulation/DiseaseManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SimulationLinks.h"

namespace game {

namespace {

// Derives disease availability from department state. CalCanCureDiseases starts from the player's
// build records and collects what those departments treat, while PushNewDiseaseUnlock starts from
// the build table and also weighs completion against each disease's threshold. Both skip
// departments whose state is not Built. InitManager must run before the unlock check can follow
// PlayerInfoChanged.
template <class T>
bool Contains(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool IsBuilt(int buildID) {
    const BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(buildID);
    // An id with no saved record counts as not built.
    return bi && bi->buildingState == BuildingState::Built;
}

}  // namespace

DiseaseManager::~DiseaseManager() {
    // A manager that has since taken over `instance` stays registered when an older one is
    // destroyed.
    if (instance == this) instance = nullptr;
}

void DiseaseManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    EventManager::BindEvent(GameEventType::PlayerInfoChanged, this, [this] { PushNewDiseaseUnlock(); });
}

std::vector<int> DiseaseManager::CalCanCureDiseases() const {
    std::vector<int> out;
    if (!PlayerDataManager::instance) return out;
    for (const auto& [id, bi] : PlayerDataManager::GetBuildInfoDict()) {
        if (bi.buildingState != BuildingState::Built) continue;
        const DataLayoutBuild* row = GameDataManager::build.find(id);
        if (!row) continue;
        for (int did : row->unlockDisease)
            if (!Contains(out, did)) out.push_back(did);
    }
    return out;
}

void DiseaseManager::PushNewDiseaseUnlock() {
    if (!PlayerDataManager::instance) return;
    const std::vector<int>& researched = PlayerDataManager::GetDiseases();
    const std::vector<std::string>& finished = PlayerDataManager::GetFinishedRedPoints();
    // Names first, lit afterwards: the dot's listeners run inside UpdateRedNode.
    std::vector<std::string> lit;
    for (const auto& [id, row] : GameDataManager::build) {
        if (row.unlockDisease.empty() || !IsBuilt(id)) continue;
        const float progress = BuildManager::CalFinishProgress(id);
        // A disease without its completion threshold is never offered.
        const size_t n = std::min(row.unlockDisease.size(), row.unlockDiseaseLevel.size());
        for (size_t i = 0; i < n; ++i) {
            const int did = row.unlockDisease[i];
            // Reaching the threshold exactly is enough: with diseases {5, 6}, levels {0.3, 0.8}
            // and progress 0.5, disease 5 goes on to the dismissal check and 6 waits.
            if (progress < row.unlockDiseaseLevel[i] || Contains(researched, did)) continue;
            std::string node = "Disease." + std::to_string(did);
            if (!Contains(finished, node)) lit.push_back(std::move(node));
        }
    }
    // The scan is complete here, so a listener that changes player data cannot invalidate
    // `researched` or `finished` while they are being read.
    for (const std::string& node : lit) SimulationLinks::UpdateRedNode(node, 1);
}

}  // namespace game
