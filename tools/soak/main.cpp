// hospital_soak: the real hospital headless for H simulated hours at clock
// scale S, one line of counters every simulated 15 minutes (see --help).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soak/SimHarness.h"
#include "tools/soak/WalkAudit.h"

namespace {

void Usage() {
    std::puts(
        "usage: hospital_soak --hours H --speed S [--full] [--seed N] [--log] [--campaign N]\n"
        "       hospital_soak --save-to DIR [--full [--builds ID,ID..] [--diseases ID,ID..]] [--staff ROW,ROW..]\n"
        "                     [--campaign N]\n"
        "  Each frame is given a real step of 1/30 s and the game clock runs S times\n"
        "  faster (what `hospital --headless --fixed-dt 0.0333 --speed S` does): one\n"
        "  frame is S/30 s of game time, simulated in steps of at most 1/30 s.\n"
        "  --full first writes a save with every\n"
        "  department built, staffed and equipped, every disease researched; without\n"
        "  it a new game with its first disease researched. --seed N seeds the game's\n"
        "  random source (default 12345). At the end it prints where the walks ended:\n"
        "  patients reaching cure points and beds far from them, patients gone from\n"
        "  the scene far from any exit, working doctors away from their posts, and\n"
        "  the run's cures, coins earned (held and lying in piles) and patients spawned.\n"
        "  --log echoes the game's log to stderr. --campaign N starts propaganda\n"
        "  campaign N (its table time) as the run begins, or in the written save.\n"
        "  A run ends with the spawn attempts and the patients spawned per minute\n"
        "  (an attempt makes no patient while the reception desk's queue is full).\n"
        "  --save-to DIR only writes that save into DIR and exits; start the game on\n"
        "  it with `hospital --data-dir DIR` (screenshots, trying a full hospital);\n"
        "  --builds and --diseases keep the full hospital to those departments and\n"
        "  diseases (a mid-game hospital); --staff adds an off-duty member of each\n"
        "  staff row and prints \"staff ROW UID\" for each (screenshots of the staff views);\n"
        "  every --save-to prints \"post BUILD UID\" for the first member posted in each department.");
}

// The field widths match the heading line main prints before its loop, so change both together.
// Game time arrives in seconds and is shown in hours: 5400 becomes 1.50.
void Row(const sim_harness::Counters& c, double wall) {
    std::printf("%6.2f h | %4d | %6d | %5zu | %4zu+%-3zu | %6zu | %7zu | %6zu | %5zu | %7.1f | %6.0f s\n",
                c.gameTime / 3600.0, c.patients, c.cured, c.pawns, c.coinPiles, c.bigCoins, c.events, c.objects,
                c.behaviours, c.routines, c.rssMb, wall);
    // Flushed on each row, because output sent to a pipe or file is buffered and a long run would
    // otherwise show nothing for a while.
    std::fflush(stdout);
}

}  // namespace

// Boots the game twice. The first boot supplies the tables and a player record, which are changed
// and saved; the second loads that save and is the one measured. With --save-to the program stops
// after the saving. Exit codes: 2 for bad arguments or an unknown table row, 1 when a boot fails.
int main(int argc, char** argv) {
    double hours = 2, speed = 20;
    unsigned long long seed = 12345;
    bool full = false, log = false;
    int campaign = -1;
    std::string saveTo;
    std::vector<int> builds, diseases, staff;
    // Splits on commas and skips empty items, so "3,,5" gives 3 and 5. Text that is not a number
    // becomes 0 through atoi.
    auto ids = [](const char* text) {
        std::vector<int> out;
        std::stringstream in(text);
        for (std::string item; std::getline(in, item, ',');)
            if (!item.empty()) out.push_back(std::atoi(item.c_str()));
        return out;
    };
    // An option that takes a value matches only when another argument follows; a trailing
    // "--hours" therefore falls through to the usage text and exit code 2.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--hours" && i + 1 < argc) hours = std::atof(argv[++i]);
        else if (a == "--speed" && i + 1 < argc) speed = std::atof(argv[++i]);
        else if (a == "--full") full = true;
        else if (a == "--log") log = true;
        else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--save-to" && i + 1 < argc) saveTo = argv[++i];
        else if (a == "--builds" && i + 1 < argc) builds = ids(argv[++i]);
        else if (a == "--diseases" && i + 1 < argc) diseases = ids(argv[++i]);
        else if (a == "--staff" && i + 1 < argc) staff = ids(argv[++i]);
        else if (a == "--campaign" && i + 1 < argc) campaign = std::atoi(argv[++i]);
        else { Usage(); return a == "--help" ? 0 : 2; }
    }
    // atof gives 0 for text that is not a number, so "--speed fast" is refused here too.
    if (hours <= 0 || speed <= 0 || speed > 1000) { Usage(); return 2; }

    // An empty saveTo makes Sim use a temporary folder that its destructor removes; a named folder
    // is kept.
    sim_harness::Sim sim(speed, !log, saveTo);
    // Start copies the seed into the engine options, so it has to be set before the first boot;
    // both boots then use the same one.
    sim.seed = seed;
    if (!sim.Start()) { std::fprintf(stderr, "hospital_soak: the game did not boot\n"); return 1; }
    if (full) sim_harness::Sim::WriteFullHospitalSave(builds, diseases);
    else sim_harness::Sim::UnlockFirstDisease();
    for (int row : staff) {
        if (!game::GameDataManager::staff.find(row)) {
            std::fprintf(stderr, "hospital_soak: no staff row %d\n", row);
            return 2;
        }
        auto& dict = game::PlayerDataManager::GetStaffInfoDict();
        const int uid = game::Util::SpawnUniqueneKeys(dict);
        // Off duty means false and department -1, where WriteFullHospitalSave passes true and the
        // department's id for posted staff.
        game::PlayerDataManager::AddStaffInfoToDict(game::StaffInfo(uid, row, 0, false, -1, 20, 0, false, 0, 0, -1));
        std::printf("staff %d %d\n", row, uid);
    }
    if (campaign != -1) {
        const game::DataLayoutPropaganda* row = game::GameDataManager::propaganda.find(campaign);
        if (!row) {
            std::fprintf(stderr, "hospital_soak: no propaganda row %d\n", campaign);
            return 2;
        }
        // The campaign is stored with its end time, not its length: at time stamp 1000, a row time
        // of 600 gives 1600.
        game::PlayerDataManager::SetPropa(game::PropagandeInfo(campaign, game::Util::GetTimeStamp() + row->time));
        // addClient is a fraction: 0.25 prints as +25%.
        std::printf("hospital_soak: campaign %d for %d s, +%.0f%% patients\n", campaign, row->time, row->addClient * 100.0);
    }
    // The hospital was saved before the staff and the campaign were added, so the record is
    // written again for the next boot to find them.
    if (!staff.empty() || campaign != -1) {
        game::PlayerDataManager::WriteSaveNow();
        game::PlayerDataManager::FlushSaves();
    }
    if (!saveTo.empty()) {
        // "post BUILD UID": the first member posted in each department (screenshots of one doctor's views)
        for (const auto& [bid, bi] : game::PlayerDataManager::GetBuildInfoDict())
            if (bi.buildingState == game::BuildingState::Built && !bi.staffs.empty())
                std::printf("post %d %d\n", bid, bi.staffs.front());
        // Closes the save writer and the preferences before the message says the save is written.
        // The destructor's own Stop then finds no application and returns at once.
        sim.Stop();
        std::printf("hospital_soak: %s written to %s\n", full ? "a full hospital" : "a new game with one disease",
                    saveTo.c_str());
        return 0;
    }
    // Start first stops the running game and clears its statics, then loads the save from the same
    // folder.
    if (!sim.Start()) { std::fprintf(stderr, "hospital_soak: the game did not boot again\n"); return 1; }
    std::printf("hospital_soak: %.2f h at speed %.0f, seed %llu, %s, %d departments built\n", hours, speed, seed,
                full ? "full hospital" : "new game", sim.Built());
    // Created only now because Start resets the world, which would take an earlier audit object
    // with it.
    auto* audit = engine::GameObject::Create("WalkAudit")->AddComponent<sim_harness::WalkAudit>();
    audit->Watch();
    // every patient starts at the reception desk
    int spawned = 0;
    game::EventManager::BindEvent(game::GameEventType::AddPatientToBuild, audit, [&spawned](int, int build) {
        if (build == game::GameManager::kReceptionDesk) ++spawned;
    });
    // Baseline for the totals at the end. A full hospital starts with 1000000 coins, so only the
    // difference shows what this run earned.
    const sim_harness::Counters first = sim_harness::Read();
    std::puts("  game | pat. |  cured | pawns | coins+big | events | objects | behav. | rout. |  RSS MB |   wall");

    const auto begin = std::chrono::steady_clock::now();
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    // The clock has already advanced during the boot, so the run's length is counted from here and
    // not from zero.
    const double start = engine::Time::timeAsDouble();
    const double end = start + hours * 3600.0;
    const int attemptsBefore = game::GameManager::instance ? game::GameManager::instance->spawnAttempts : 0;
    // Starting at `start` prints a row before the first frame. Moving on by a fixed 900 s keeps a
    // late frame from shifting later rows: 2 hours give rows at 0, 900 and so on to 6300, eight in
    // all, and the closing row follows the loop. At the top speed of 1000 a frame is about 33 s,
    // so one check per frame is enough.
    double next = start;
    while (engine::Time::timeAsDouble() < end) {
        if (engine::Time::timeAsDouble() >= next) {
            Row(sim_harness::Read(), wall());
            next += 15 * 60;
        }
        sim.Frame();
    }
    // counted by the game itself: a frame at a higher speed holds several steps
    const int attempts =
        (game::GameManager::instance ? game::GameManager::instance->spawnAttempts : 0) - attemptsBefore;
    const sim_harness::Counters last = sim_harness::Read();
    Row(last, wall());
    // Uses the time really simulated, since the last frame can run past `end`.
    const double minutes = (engine::Time::timeAsDouble() - start) / 60.0;
    std::printf("hospital_soak: cured %d, coins earned %lld, patients spawned %d, %.1f s wall\n",
                last.cured - first.cured, last.coinsHeldAndLying - first.coinsHeldAndLying, spawned, wall());
    std::printf("spawn attempts: %d = %.2f per minute; patients spawned: %d = %.2f per minute (%.1f min)\n", attempts,
                attempts / minutes, spawned, spawned / minutes, minutes);
    // Must run while the game is still up: arrivals and departures were gathered along the way,
    // but the doctors are measured at this call.
    sim_harness::WalkAudit::PrintFigures(audit->Figures());
    return 0;
}
