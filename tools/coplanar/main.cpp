// coplanar_scan: boots the hospital headless (every department built, like
// `hospital_soak --full`) and lists the pairs of drawn objects whose surfaces
// share a plane and overlap: the spots that stripe and flicker (see --help).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/coplanar/CoplanarScan.h"
#include "tools/soak/SimHarness.h"

namespace {

// Turns the arguments into scan options, runs the simulation for the asked time, then takes a
// single snapshot of the drawn surfaces and searches it for overlaps. The pairs found refer to
// surfaces by index, so that snapshot has to stay alive and unchanged until the last line is
// printed. Results are folded by object name for reading, but the totals and the exit status count
// single pairs.
void Usage() {
    std::puts(
        "usage: coplanar_scan [--new-game] [--seconds S] [--seed N] [--all] [--plane M] [--normal RAD] [--area M2]\n"
        "  Boots the hospital headless with every department built (--new-game: a new\n"
        "  game instead), lets S seconds of game time run (default 2), then compares the\n"
        "  world-space triangles of every drawn renderer (enabled, active, on a layer a\n"
        "  camera draws) with those of every other: two triangles that face the same way,\n"
        "  lie in one plane (corners within --plane M of the other's plane, default 1e-4;\n"
        "  normals within --normal RAD, default 1e-3) and overlap by more than --area M2\n"
        "  (default 1e-6) are a spot the depth test cannot order.\n"
        "  Faces turned away from every (orthographic) camera are left out: they are culled.\n"
        "  A pair is 'covered' when no sample point of its overlap has a clear line to the\n"
        "  camera (walls, slabs over it; walking figures are no cover), and 'alike' when\n"
        "  both have the same plain colour and material, so no seam shows.\n"
        "  Prints the pairs folded by the two objects' own names (every room has the same\n"
        "  parts), fights in sight first: how many, triangle pairs, overlap area (m2), a\n"
        "  world point (one in sight when there is one), 'blend' when one draws with\n"
        "  blending, and the full paths of the first. --all also prints every pair.\n"
        "  Exit status: 0 no fight in sight, 1 some, 2 bad arguments or no boot.");
}

}  // namespace

int main(int argc, char** argv) {
    bool full = true, all = false;
    double seconds = 2;
    unsigned long long seed = 12345;
    coplanar::Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. The whole text must parse: 0.5x stops at the x and is refused, as are negative
        // values and NaN, which fails out >= 0.
        auto number = [&](double& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtod(argv[++i], &end);
            return end && !*end && out >= 0;
        };
        bool ok = true;
        if (a == "--new-game") full = false;
        else if (a == "--all") all = true;
        else if (a == "--seconds") ok = number(seconds);
        else if (a == "--plane") ok = number(o.planeTolerance);
        else if (a == "--normal") ok = number(o.normalTolerance);
        else if (a == "--area") ok = number(o.minArea);
        else if (a == "--seed") {
            char* end = nullptr;
            // The comma expression parses first, then tests the outcome. The last test refuses an
            // empty argument, where strtoull stops at the terminator and end alone would look
            // fine.
            ok = i + 1 < argc && (seed = std::strtoull(argv[++i], &end, 10), end && !*end && *argv[i]);
        }
        else {
            Usage();
            return a == "--help" ? 0 : 2;
        }
        if (!ok) {
            std::fprintf(stderr, "coplanar_scan: %s needs a number >= 0\n", a.c_str());
            return 2;
        }
    }

    sim_harness::Sim sim(1.0);
    sim.seed = seed;
    if (!sim.Start()) {
        std::fprintf(stderr, "coplanar_scan: the game did not boot\n");
        return 2;
    }
    // The save is written between two boots, and the second Start brings the game up on it.
    if (full) {
        sim_harness::Sim::WriteFullHospitalSave();
        if (!sim.Start()) {
            std::fprintf(stderr, "coplanar_scan: the game did not boot on the full hospital\n");
            return 2;
        }
    }
    // With --seconds 0 the body does not run and the scene is scanned as booted.
    for (double t = 0; t < seconds; t += sim_harness::kStep) sim.Frame();

    // Must run before Scan, because it fills o.views, which Scan uses to drop faces turned away
    // and to test sight. With a perspective camera the list is left empty; then no face is dropped
    // and each pair keeps seen = true.
    const std::vector<coplanar::Surface> surfaces = coplanar::CollectScene(&o.views);
    size_t triangles = 0;
    for (const auto& s : surfaces) triangles += s.corners.size() / 3;
    const std::vector<coplanar::PairReport> pairs = coplanar::Scan(surfaces, o);

    auto leaf = [](const std::string& path) {
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    // the same two parts in every room are one fault: fold them by the two names
    struct Folded {
        int count = 0, triangles = 0;
        double area = 0;
        bool blended = false, alike = true, seen = false;
        coplanar::PairReport first;
    };
    using Key = std::pair<std::string, std::string>;
    std::map<Key, Folded> byName;
    size_t fights = 0;
    for (const auto& p : pairs) {
        fights += !p.alike && p.seen;
        std::string a = surfaces[p.a].path, b = surfaces[p.b].path;
        if (all) {
            if (b < a) std::swap(a, b);
            std::printf("pair | %4d tris | %9.5f m2 | at (%.3f, %.3f, %.3f)%s%s | %s | %s\n", p.trianglePairs, p.area,
                        p.at[0], p.at[1], p.at[2], surfaces[p.a].blended || surfaces[p.b].blended ? " | blend" : "",
                        p.alike ? " | alike" : p.seen ? "" : " | covered", a.c_str(), b.c_str());
        }
        std::string la = leaf(a), lb = leaf(b);
        // Sorted names make the key independent of order: Floor against Rug and Rug against Floor
        // land in one entry.
        if (lb < la) std::swap(la, lb);
        Folded& f = byName[{la, lb}];
        if (!f.count) f.first = p;
        ++f.count;
        f.triangles += p.trianglePairs;
        f.area += p.area;
        f.blended = f.blended || surfaces[p.a].blended || surfaces[p.b].blended;
        // Starts true and is cleared by the first pair that differs, so a group is alike only when
        // all its pairs are.
        f.alike = f.alike && p.alike;
        // Has to come before f.seen is updated below: afterwards !f.seen would be false for this
        // very pair and the example would not be replaced.
        if (p.seen && !f.seen && !p.alike) f.first = p;  // show one in sight
        f.seen = f.seen || p.seen;
    }
    auto kind = [](const Folded& f) { return f.alike ? 2 : f.seen ? 0 : 1; };
    size_t alike = 0;
    for (const auto& p : pairs) alike += p.alike;
    // A pair is either alike, in sight and not alike, or neither, so the subtraction cannot drop
    // below zero: 10 pairs with 3 fights and 2 alike leave 5 covered.
    std::printf("%zu renderers, %zu triangles, %zu view directions; %zu coplanar overlapping pairs: %zu fight in "
                "sight, %zu fight covered by other parts, %zu alike (no seam shows)\n",
                surfaces.size(), triangles, o.views.size(), pairs.size(), fights, pairs.size() - fights - alike, alike);
    std::vector<std::pair<Key, Folded>> names(byName.begin(), byName.end());
    // Fights come first, then covered, then alike, with larger areas leading inside a class: a 0.1
    // m² fight is listed above a 9 m² covered group. Equal areas keep the name order of the map.
    std::stable_sort(names.begin(), names.end(), [&](const auto& x, const auto& y) {
        return kind(x.second) != kind(y.second) ? kind(x.second) < kind(y.second) : x.second.area > y.second.area;
    });
    for (const auto& [k, f] : names) {
        // the full paths of the first pair of those names, to find the parts
        std::printf("%s %3d x | %5d tris | %9.5f m2 | at (%.3f, %.3f, %.3f)%s\n    %s\n    %s\n",
                    f.alike ? "alike  " : f.seen ? "fight  " : "covered", f.count, f.triangles, f.area, f.first.at[0], f.first.at[1],
                    f.first.at[2], f.blended ? " | blend" : "", surfaces[f.first.a].path.c_str(),
                    surfaces[f.first.b].path.c_str());
    }
    std::printf("total: %zu pairs fight in sight\n", fights);
    return fights == 0 ? 0 : 1;
}
