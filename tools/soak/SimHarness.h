// Boots the real hospital headless in-process for the soak tool and the
// simulation benchmarks: a temporary data folder, an optional save with every
// department built, and the counters those programs print.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/null/NullPlatform.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/boot/GameManager.h"
#include "game/boot/LoadingViewScript.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveWriter.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/CoinComp.h"

namespace sim_harness {

constexpr double kStep = 1.0 / 30.0;

struct Counters {
    double gameTime = 0;
    int patients = 0;
    int cured = 0;
    size_t pawns = 0, coinPiles = 0, bigCoins = 0, collects = 0;
    size_t events = 0, objects = 0, behaviours = 0, routines = 0;
    double rssMb = 0;
    // coins held plus those still lying in piles: what the hospital has earned so far
    long long coinsHeldAndLying = 0;
};

inline double RssMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (double)sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

inline Counters Read() {
    Counters c;
    c.gameTime = engine::Time::timeAsDouble();
    c.patients = game::GameManager::patientCounts;
    if (game::PlayerDataManager::instance)
        if (const int* n = game::PlayerDataManager::GetCollectsInfoDict().find((int)game::CollectType::CureNum))
            c.cured = *n;
    if (game::PlayerDataManager::instance) c.coinsHeldAndLying = game::PlayerDataManager::GetCoin();
    auto pileValue = [](const engine::Ref<engine::GameObject>& pile) {
        const engine::GameObject* go = pile.get();
        const game::CoinComp* coin = go && !go->IsDestroying() ? go->GetComponent<game::CoinComp>() : nullptr;
        return coin ? (long long)coin->moneyNum : 0LL;
    };
    if (auto* am = game::ActorManager::instance) {
        c.pawns = am->pawns.size();
        for (const auto& [room, piles] : am->coins) {
            c.coinPiles += piles.size();
            for (const auto& pile : piles) c.coinsHeldAndLying += pileValue(pile);
        }
        c.bigCoins = am->bigCoins.size();
        for (const auto& [room, pile] : am->bigCoins) c.coinsHeldAndLying += pileValue(pile);
        c.collects = am->collects.size();
    }
    for (const auto& [type, list] : game::EventManager::allEvent) c.events += list.size();
    c.objects = engine::Object::LiveCount();
    c.behaviours = engine::World::Get().behaviourCount();
    c.routines = engine::World::Get().routineCount();
    c.rssMb = RssMb();
    return c;
}

// One booted game. Only one exists at a time (the engine is one per process).
class Sim {
public:
    // speed: the game clock scale; fixedDt: the real step every frame is given.
    // dataDir: where the save lives; "" = a temporary folder removed at the end.
    explicit Sim(double speed = 1.0, bool quiet = true, std::string dataDir = "")
        : speed_(speed), quiet_(quiet), dataDir_(std::move(dataDir)), keepData_(!dataDir_.empty()) {
        if (dataDir_.empty()) {
            std::random_device rd;
            dataDir_ = (std::filesystem::temp_directory_path() /
                        ("hr-sim-" + std::to_string(rd()) + std::to_string(rd()))).string();
        }
        std::filesystem::create_directories(dataDir_);
    }
    ~Sim() {
        Stop();
        std::error_code ec;
        if (!keepData_) std::filesystem::remove_all(dataDir_, ec);
    }

    // Screen size of the headless back end for the next Start (interface layout follows it).
    void SetScreen(int width, int height) {
        width_ = width;
        height_ = height;
    }

    // Boots to the running game scene; false if it never got there.
    bool Start() {
        Stop();
        engine::World::Reset();
        engine::SceneManager::Reset();
        engine::AppOptions o;
        o.headless = true;
        o.dataDir = dataDir_;
        o.hasSeed = true;
        o.seed = seed;
        o.fixedDt = kStep;
        o.speed = speed_;
        app_ = std::make_unique<engine::Application>(o);
        if (quiet_) engine::Debug::SetEchoToStderr(false);
        std::unique_ptr<engine::Platform> platform =
            makePlatform ? makePlatform(width_, height_) : std::make_unique<engine::NullPlatform>(width_, height_);
        if (!app_->Init(std::move(platform))) return false;
        if (unixStart > 0) {
            // the same stored times in every run, whenever it runs
            engine::Time::Reset(unixStart);
            engine::Time::SetTimeScale(speed_);
        }
        game::RegisterGameClasses();
        ResetGame();
        engine::PlayerPrefs::Open(dataDir_ + "/prefs");
        if (!engine::SceneManager::LoadScene("Boot")) return false;
        for (int i = 0; i < 3000 && !game::GameManager::instance; ++i) app_->RunFrame(kStep);
        if (!game::GameManager::instance) return false;
        // the loading view closes soon after the managers start
        const double until = engine::Time::timeAsDouble() + 1.0;
        while (engine::Time::timeAsDouble() < until) app_->RunFrame(kStep);
        return true;
    }

    void Stop() {
        if (!app_) return;
        engine::World::Reset();
        engine::SceneManager::Reset();
        game::SaveWriter::Shutdown();
        ResetGame();
        engine::PlayerPrefs::Shutdown();
        app_->Shutdown();
        app_.reset();
        game::GameManager::patientCounts = 0;
    }

    // Unlocks the first disease in the table, as a player's first research
    // does (a new game draws no patients before that), and saves.
    static void UnlockFirstDisease() {
        if (game::GameDataManager::diseases.begin() == game::GameDataManager::diseases.end()) return;
        game::PlayerDataManager::AddDisease(game::GameDataManager::diseases.begin()->first);
        game::PlayerDataManager::WriteSaveNow();
        game::PlayerDataManager::FlushSaves();
    }

    // Turns the running game's record into a finished hospital: top level,
    // A game booted on the hospital WriteFullHospitalSave makes of `builds`
    // and `diseases` (the benchmarks boot one per process); `adjust` may
    // change that save before the game boots on it.
    static std::unique_ptr<Sim> BootHospital(const std::vector<int>& builds, const std::vector<int>& diseases,
                                             const std::function<void()>& adjust = {}) {
        auto sim = std::make_unique<Sim>(1.0);
        if (sim->Start()) {
            WriteFullHospitalSave(builds, diseases);
            if (adjust) adjust();
            sim->Start();
        }
        return sim;
    }

    // every department built with all its equipment (so every ward has all
    // its beds) and its default staff, every disease researched and every
    // guide done; saved, so the next Start boots into it. Non-empty `builds`
    // / `diseases` keep the hospital to those departments (besides the ones
    // a new game has) and those diseases: a mid-game hospital.
    static void WriteFullHospitalSave(const std::vector<int>& builds = {}, const std::vector<int>& diseases = {}) {
        auto wanted = [](const std::vector<int>& list, int id) {
            return list.empty() || std::find(list.begin(), list.end(), id) != list.end();
        };
        auto& d = *game::PlayerDataManager::instance;
        int top = d.hospitalLevel;
        for (const auto& [level, row] : game::GameDataManager::hospital) top = std::max(top, level);
        // the level counter and the reputation of a player who climbed there
        if (top > d.hospitalLevel)
            game::PlayerDataManager::AddCollectNumber(static_cast<int>(game::CollectType::HospitalLevel), top - d.hospitalLevel);
        if (const game::DataLayoutHospital* row = game::GameDataManager::hospital.find(top)) d.rep = std::max(d.rep, row->needExp);
        d.hospitalLevel = top;
        d.coin = 1000000;
        for (const auto& [bid, brow] : game::GameDataManager::build) {
            const game::BuildInfo* stored = d.buildInfoDict.find(bid);
            if (!stored || stored->buildingState == game::BuildingState::Built || !wanted(builds, bid)) continue;
            game::BuildInfo bi = *stored;
            bi.buildingState = game::BuildingState::Built;
            bi.equips.clear();
            for (int type : brow.equipment) bi.equips.push_back(game::Util::GetIDByTypeLevel(type, 1));
            for (int staffId : brow.defaultStaff) {
                const game::DataLayoutStaff* srow = game::GameDataManager::staff.find(staffId);
                if (!srow) continue;
                const int uid = game::Util::SpawnUniqueneKeys(d.staffInfoDict);
                d.staffInfoDict.Add(uid, game::StaffInfo(uid, staffId, 0, true, bid, srow->VIT, 0, false, 0, 0, -1));
                bi.staffs.push_back(uid);
            }
            game::PlayerDataManager::AddBuildInfoToDict(bi);
        }
        for (const auto& [id, row] : game::GameDataManager::diseases)
            if (wanted(diseases, id)) game::PlayerDataManager::AddDisease(id);
        for (const auto& [gid, row] : game::GameDataManager::guideEnter) game::PlayerDataManager::AddGuideToCompGuide(gid);
        game::PlayerDataManager::WriteSaveNow();
        game::PlayerDataManager::FlushSaves();
    }

    int Built() const {
        int n = 0;
        for (const auto& [bid, bi] : game::PlayerDataManager::GetBuildInfoDict())
            n += bi.buildingState == game::BuildingState::Built;
        return n;
    }

    // Keeps about `count` patients in the hospital: the hospital and reception
    // caps go to `count`, and GameManager::SpawnPatient is called directly
    // (up to `perFrame` a frame) until that many carry a disease; then the
    // scene's own spawner tops the number up as patients are cured and leave.
    // False when the count could not be reached in `maxFrames`.
    bool Populate(int count, int perFrame = 25, int maxFrames = 20000) {
        game::GlobalProfile* gp = game::GlobalProfile::instance;
        if (!gp || !game::GameManager::instance) return false;
        gp->YiYuanMaxCount = count;
        gp->QianTaiMaxCount = count;
        gp->spawnPatientBaseTime = 0.1f;
        for (int f = 0; f < maxFrames && game::GameManager::patientCounts < count; ++f) {
            for (int i = 0; i < perFrame && game::GameManager::patientCounts < count; ++i)
                game::GameManager::instance->SpawnPatient();
            Frame();
        }
        return game::GameManager::patientCounts >= count * 9 / 10;
    }

    void Frame() { app_->RunFrame(kStep); }
    // The back end the next Start boots on (the render benchmarks give a GL
    // window); the headless one when unset.
    std::function<std::unique_ptr<engine::Platform>(int width, int height)> makePlatform;
    // The random source of the next Start.
    uint64_t seed = 12345;
    // The Unix second the game's clock starts on at the next Start (0: the
    // wall clock's whole second): saves of two runs then compare byte for byte.
    double unixStart = 0;
    engine::Application& app() { return *app_; }

private:
    // The game statics that outlive a world reset: the save, the links, the tables, the bus.
    static void ResetGame() {
        game::LoadingViewScript::beginSceneLoad = nullptr;
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::CoreLinks::Reset();
        game::GameDataManager::ClearTables();
        game::EventManager::allEvent.clear();
    }

    double speed_;
    int width_ = 1280, height_ = 720;
    bool quiet_;
    std::string dataDir_;
    bool keepData_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace sim_harness
