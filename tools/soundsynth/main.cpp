// soundsynth: writes the game's music and effects as WAV files from the
// scores in this folder. The build runs it once per sound (see tools/CMakeLists.txt).
//   soundsynth NAME OUT.wav     render one sound
//   soundsynth --list           print the names
//   soundsynth --check [LIST]   render all in memory and check levels (also against
//                               the music as the game mixes them), loop seams,
//                               repeatability, that the everyday sounds differ, and
//                               that LIST names them all
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>

#include "tools/soundsynth/Sounds.h"
#include "tools/soundsynth/WavFile.h"

namespace fs = std::filesystem;
using namespace synth;

namespace {

int Usage() {
    std::fputs("usage: soundsynth NAME OUT.wav | --list | --check [sounds.txt]\n", stderr);
    return 2;
}

// Names in a list file: one a line, '#' starts a comment.
std::set<std::string> ReadList(const std::string& path, bool& ok) {
    std::set<std::string> names;
    std::ifstream in(path);
    ok = (bool)in;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty()) names.insert(line);
    }
    return names;
}

// The step across the loop point against the largest step in the second on
// either side of it: a seam much bigger than its neighbourhood is a click.
bool SeamClicks(const std::vector<float>& v, int rate) {
    size_t n = v.size(), near = std::min(n / 2, (size_t)rate);
    if (n < 2) return false;
    double largest = 0;
    for (size_t i = 1; i < near; ++i) largest = std::max(largest, (double)std::fabs(v[i] - v[i - 1]));
    for (size_t i = n - near + 1; i < n; ++i) largest = std::max(largest, (double)std::fabs(v[i] - v[i - 1]));
    return std::fabs(v.front() - v.back()) > 1.5 * largest + 1e-4;
}

// Energy in 24 bands, a third of an octave apart from 100 Hz (Goertzel on
// the left channel), scaled to length 1: a coarse colour of a sound.
std::vector<double> BandProfile(const Buffer& b) {
    std::vector<double> bands;
    const size_t n = std::min<size_t>(b.frames(), (size_t)b.rate * 8);  // the first 8 s say enough of a track
    double norm = 0;
    for (int k = 0; k < 24; ++k) {
        const double hz = 100 * std::pow(2.0, k / 3.0);
        const double c = 2 * std::cos(2 * kPi * hz / b.rate);
        double s1 = 0, s2 = 0, energy = 0;
        // in blocks of 2048 so a note's phase does not cancel over the whole sound
        for (size_t i = 0; i < n; ++i) {
            const double s0 = b.left[i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
            if ((i + 1) % 2048 == 0 || i + 1 == n) {
                energy += s1 * s1 + s2 * s2 - c * s1 * s2;
                s1 = s2 = 0;
            }
        }
        bands.push_back(std::sqrt(std::max(energy, 0.0)));
        norm += energy;
    }
    for (double& v : bands) v /= std::sqrt(std::max(norm, 1e-12));
    return bands;
}

int Check(const std::string& listFile) {
    int failures = 0;
    auto fail = [&failures](const std::string& name, const std::string& why) {
        std::fprintf(stderr, "soundsynth: %s: %s\n", name.c_str(), why.c_str());
        ++failures;
    };
    // every sound twice, all at once: the second copy checks repeatability
    std::vector<std::future<Buffer>> first, second;
    for (auto& s : AllSounds()) first.push_back(std::async(std::launch::async, s.make));
    for (auto& s : AllSounds()) second.push_back(std::async(std::launch::async, s.make));
    for (size_t k = 0; k < AllSounds().size(); ++k) {
        const SoundInfo& s = AllSounds()[k];
        Buffer b = first[k].get();
        double peak = b.Peak(), rms = b.Rms();
        double db = 20 * std::log10(std::max(rms, 1e-9));
        std::printf("%-18s %6.2f s  %d ch  peak %.2f  rms %6.1f dB\n", s.name.c_str(), b.seconds(), b.channels, peak,
                    db);
        if (peak > 0.95) fail(s.name, "too loud, it would clip");
        if (db < -45) fail(s.name, "almost silent");
        if (s.music) {
            if (b.seconds() < 45 || b.seconds() > 75) fail(s.name, "music should last about a minute");
            if (db > -12) fail(s.name, "music is too loud to sit under the game");
            if (SeamClicks(b.left, b.rate) || SeamClicks(b.right, b.rate))
                fail(s.name, "the loop point jumps (a click on every repeat)");
        } else {
            if (b.seconds() > 2) fail(s.name, "an effect should be short");
            double lastMs = 0;
            for (size_t i = b.frames() - std::min<size_t>(b.frames(), 44); i < b.frames(); ++i)
                lastMs = std::max(lastMs, (double)std::fabs(b.left[i]));
            if (lastMs > 0.01) fail(s.name, "ends abruptly");
        }
        if (EncodeWav(second[k].get()) != EncodeWav(b)) fail(s.name, "two renders differ");
    }
    // As the game plays them: effects at full volume, music at 0.25 (-12 dB).
    // An effect must carry over the music without blasting it away, and the
    // sounds a player hears all the time must not be near-copies of each other.
    {
        std::vector<std::pair<std::string, Buffer>> all;
        for (size_t k = 0; k < AllSounds().size(); ++k) all.emplace_back(AllSounds()[k].name, AllSounds()[k].make());
        auto db = [](const Buffer& b) { return 20 * std::log10(std::max(b.Rms(), 1e-9)); };
        double loudestMusic = -200;
        for (auto& [name, b] : all)
            if (FindSound(name)->music) loudestMusic = std::max(loudestMusic, db(b) - 12.04);
        for (auto& [name, b] : all) {
            if (FindSound(name)->music) continue;
            const double over = db(b) - loudestMusic;
            if (over < 6 || over > 26) fail(name, "sits " + std::to_string((int)over) + " dB over the music (6..26 wanted)");
        }
        // (the tracks share their band colour, about 0.97: they differ in key, tempo and lead instead)
        const char* heard[] = {"effect_click", "effect_pick_coin", "effect_cure", "effect_card", "effect_levelup"};
        std::vector<std::pair<std::string, std::vector<double>>> profiles;
        for (const char* h : heard)
            for (auto& [name, b] : all)
                if (name == h) profiles.emplace_back(name, BandProfile(b));
        for (size_t i = 0; i < profiles.size(); ++i)
            for (size_t j = i + 1; j < profiles.size(); ++j) {
                double dot = 0;
                for (size_t k = 0; k < profiles[i].second.size(); ++k) dot += profiles[i].second[k] * profiles[j].second[k];
                std::printf("  alike %-16s %-16s %.2f\n", profiles[i].first.c_str(), profiles[j].first.c_str(), dot);
                if (dot > 0.97) fail(profiles[i].first, "sounds almost like " + profiles[j].first);
            }
    }
    if (!listFile.empty()) {
        bool ok;
        auto listed = ReadList(listFile, ok);
        if (!ok) fail(listFile, "cannot read");
        for (auto& n : listed)
            if (!FindSound(n)) fail(listFile, "lists " + n + ", which soundsynth cannot make");
        for (auto& s : AllSounds())
            if (!listed.count(s.name)) fail(listFile, "does not list " + s.name + ", so the build skips it");
    }
    if (failures) std::fprintf(stderr, "soundsynth: %d problem(s)\n", failures);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (auto& s : AllSounds()) std::printf("%s\n", s.name.c_str());
        return 0;
    }
    if (!args.empty() && args[0] == "--check" && args.size() <= 2) return Check(args.size() == 2 ? args[1] : "");
    if (args.size() != 2 || args[0].rfind("--", 0) == 0) return Usage();

    const SoundInfo* s = FindSound(args[0]);
    if (!s) {
        std::fprintf(stderr, "soundsynth: no sound called '%s' (try --list)\n", args[0].c_str());
        return 1;
    }
    std::error_code ec;
    fs::path out(args[1]);
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    if (!WriteFile(out.string(), EncodeWav(s->make()))) {
        std::fprintf(stderr, "soundsynth: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}
