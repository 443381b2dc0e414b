// The three background loops. Each is a small score (chords a bar, a melody in
// note:beats tokens, step patterns for the band) played by one arranger, into
// a buffer that wraps so the last bar rings into the first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/soundsynth/Sounds.h"

namespace synth {
namespace {

constexpr int kMusicRate = 44100;
constexpr int kBeatsPerBar = 4;

// Prints the message and ends the program, so a mistake in a score stops the run and the parsers
// can go on after a call without an error path.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "soundsynth: %s\n", what.c_str());
    std::exit(1);
}

struct Chord {
    int root = 0;                // pitch class, C = 0
    std::vector<int> intervals;  // semitones above the root
};

// Splits the name into a root and a quality. "Bbmaj7" gives "Bb", looked up as "Bb4" = note 70, so
// root 10; the rest, "maj7", picks {0, 4, 7, 11}. The octave 4 is there only because NoteNumber
// wants one; % 12 drops it again.
Chord ParseChord(const std::string& s) {
    int root = NoteNumber(s.substr(0, s[1] == '#' || s[1] == 'b' ? 2 : 1) + "4");
    if (root < 0) Fail("bad chord " + s);
    std::string q = s.substr(s.size() > 1 && (s[1] == '#' || s[1] == 'b') ? 2 : 1);
    Chord c;
    c.root = root % 12;
    if (q == "") c.intervals = {0, 4, 7};
    else if (q == "m") c.intervals = {0, 3, 7};
    else if (q == "7") c.intervals = {0, 4, 7, 10};
    else if (q == "maj7") c.intervals = {0, 4, 7, 11};
    else if (q == "m7") c.intervals = {0, 3, 7, 10};
    else if (q == "sus4") c.intervals = {0, 5, 7};
    else Fail("unknown chord quality in " + s);
    return c;
}

// Places the chord's tones between `low` and `high`, as close as possible to
// the previous voicing so that held chords move smoothly.
std::vector<int> Voice(const Chord& c, const std::vector<int>& previous, int low, int high) {
    // One list per chord tone, of the notes in range that have its pitch class. Each tone needs at
    // least one, because the search starts from entry 0 of all lists; twelve or more notes in a
    // row ensure that.
    std::vector<std::vector<int>> options(c.intervals.size());
    for (size_t i = 0; i < c.intervals.size(); ++i)
        for (int m = low; m <= high; ++m)
            if ((m - c.root - c.intervals[i]) % 12 == 0) options[i].push_back(m);
    std::vector<int> best;
    double bestScore = 1e9;
    std::vector<size_t> pick(options.size(), 0);
    // Tries every combination of one note per tone. With no previous chord, C major in 53..72 can
    // be 55 60 64, 60 64 67 or 64 67 72; their means miss the middle, 62.5, by 2.83, 1.17 and
    // 5.17, so 60 64 67 wins. 55 64 72 is 17 semitones wide and does not compete.
    while (true) {
        std::vector<int> v;
        for (size_t i = 0; i < options.size(); ++i) v.push_back(options[i][pick[i]]);
        std::sort(v.begin(), v.end());
        if (v.back() - v.front() <= 14 && std::adjacent_find(v.begin(), v.end()) == v.end()) {
            double score = 0;
            if (previous.empty()) {
                double mean = 0;
                for (int m : v) mean += m;
                score = std::fabs(mean / v.size() - (low + high) / 2.0);
            } else {
                // The cost is the sum of each note's distance to its nearest old note, so chords
                // of three and four tones can follow each other. After 60 64 67, A minor as 60 64
                // 69 costs 2 and as 57 60 64 costs 3.
                for (int m : v) {
                    int nearest = 99;
                    for (int p : previous) nearest = std::min(nearest, std::abs(m - p));
                    score += nearest;
                }
            }
            if (score < bestScore) bestScore = score, best = v;
        }
        // Counts `pick` up like an odometer: a digit that reaches the end of its list goes back to
        // 0 and carries to the next, and a carry out of the last digit ends the search.
        size_t i = 0;
        while (i < pick.size() && ++pick[i] == options[i].size()) pick[i++] = 0;
        if (i == pick.size()) break;
    }
    if (best.empty()) Fail("no voicing for a chord");
    return best;
}

struct ChordSpan {
    double beat, beats;
    Chord chord;
    std::vector<int> voicing;
    int bass;  // root in the bass register
};

std::vector<ChordSpan> ParseChords(const std::string& text, int bars) {
    std::vector<ChordSpan> out;
    std::stringstream barStream(text);
    std::string bar;
    int barIndex = 0;
    std::vector<int> previous;
    while (std::getline(barStream, bar, '|')) {
        std::stringstream in(bar);
        std::vector<std::string> names;
        for (std::string n; in >> n;) names.push_back(n);
        // The score strings end in "| ", which leaves a blank piece after the last bar. A blank
        // bar in the middle is skipped too, and then shows up as a wrong bar count below.
        if (names.empty()) continue;
        double each = (double)kBeatsPerBar / names.size();
        for (size_t i = 0; i < names.size(); ++i) {
            ChordSpan s;
            s.beat = barIndex * kBeatsPerBar + i * each;
            s.beats = each;
            s.chord = ParseChord(names[i]);
            s.voicing = Voice(s.chord, previous, 53, 72);  // F3..C5, under the melody
            // Maps the root into 40..51, and + 12 keeps the left side of % from going negative: C
            // (0) gives 40 + 8 = 48, E (4) gives 40.
            s.bass = 40 + (s.chord.root + 12 - 4) % 12;    // E2..D#3
            previous = s.voicing;
            out.push_back(s);
        }
        ++barIndex;
    }
    if (barIndex != bars) Fail("chords fill " + std::to_string(barIndex) + " bars, not " + std::to_string(bars));
    return out;
}

struct MelodyNote {
    double beat, beats;
    int midi;  // -1 = rest
};

std::vector<MelodyNote> ParseMelody(const std::string& text, int bars) {
    std::vector<MelodyNote> out;
    std::stringstream in(text);
    double beat = 0, barStart = 0;
    int bar = 0;
    // Checks the bar just ended and starts the next. Catching a wrong length here keeps one bad
    // bar from shifting the melody against the chords in all later bars. The compare has a
    // tolerance because lengths are summed as floating point.
    auto closeBar = [&]() {
        if (std::fabs(beat - barStart - kBeatsPerBar) > 1e-9)
            Fail("melody bar " + std::to_string(bar + 1) + " holds " + std::to_string(beat - barStart) + " beats");
        barStart = beat;
        ++bar;
    };
    for (std::string tok; in >> tok;) {
        if (tok == "|") {
            closeBar();
            continue;
        }
        auto colon = tok.find(':');
        if (colon == std::string::npos) Fail("melody token without length: " + tok);
        std::string name = tok.substr(0, colon);
        double beats = std::atof(tok.substr(colon + 1).c_str());
        // -1 means a rest here but a bad name when it comes from NoteNumber, so the check below
        // must look at the name too.
        int midi = name == "r" ? -1 : NoteNumber(name);
        if ((midi < 0 && name != "r") || beats <= 0) Fail("bad melody token " + tok);
        out.push_back({beat, beats, midi});
        beat += beats;
    }
    if (beat > barStart) closeBar();  // the last bar need not end with '|'

    if (bar != bars) Fail("melody fills " + std::to_string(bar) + " bars, not " + std::to_string(bars));
    return out;
}

struct Style {
    double bpm;
    // Must equal the bars found in chords and in melody, and be four times the size of layers;
    // Arrange stops the program otherwise.
    int bars;
    std::string chords;  // a bar each, split by '|'; two names split the bar in halves
    std::string melody;  // note:beats tokens, bars split by '|'
    Instrument lead;
    double leadVelocity;
    // 8 steps a bar. Chord hits: 'x' plays the whole voicing. Arpeggio: digits
    // pick voicing notes (3 = the lowest an octave up). Bass: R root, 5 fifth,
    // O octave, 3 third; a note lasts until the next step that plays.
    Instrument chordVoice;
    std::string chordHits;
    double chordVelocity;
    Instrument arp;
    std::string arpSteps;
    double arpVelocity;
    std::string bassSteps;
    double bassVelocity;
    // 16 steps a bar: 'x' full, 'o' medium, 'g' ghost.
    std::string kick, snare, hat, shaker;
    double swing;  // 0..0.3: off-beat eighths come late by this share of an eighth
    // For each 4 bars, the layers that play: L lead, E lead doubled an octave
    // up on bells, P pad, C chord hits, A arpeggio, B bass, D drums.
    std::vector<std::string> layers;
    double reverbMix;  // 0..0.4
    double roomSize;   // 0.6..0.85
    uint32_t seed;
};

double StepLevel(char c) { return c == 'x' ? 1.0 : c == 'o' ? 0.6 : c == 'g' ? 0.32 : 0.0; }

// Turns a Style into a finished loop: parses and checks the score, collects notes and drum hits
// with their times in seconds, renders them in one go, then adds reverb and sets the level. The
// jitter comes from one random sequence, so adding or moving a part changes the numbers that later
// parts draw.
Buffer Arrange(const Style& s) {
    const double spb = 60.0 / s.bpm;
    Buffer b(kMusicRate, 2, s.bars * kBeatsPerBar * spb, true);
    auto chords = ParseChords(s.chords, s.bars);
    auto melody = ParseMelody(s.melody, s.bars);
    if ((int)s.layers.size() * 4 != s.bars) Fail("layers must cover every 4 bars");
    Noise human(s.seed);
    // Counted up for each hit, so that two hits of the same drum get different noise.
    uint32_t drumSeed = s.seed * 7 + 3;
    Score score;
    // a little looseness so the band does not sound like a sequencer
    auto humanVel = [&](double v) { return v * (1 + 0.08 * human.Next()); };
    auto humanTime = [&](double t) { return t + 0.004 * human.Next(); };
    auto has = [&](double beat, char layer) {
        int group = std::clamp((int)(beat / kBeatsPerBar) / 4, 0, (int)s.layers.size() - 1);
        return s.layers[group].find(layer) != std::string::npos;
    };
    // Odd steps are the off-beats. With swing 0.22 at 80 BPM they come 0.11 beats, or 0.0825 s,
    // late.
    auto eighthTime = [&](double barBeat, int step) {
        return (barBeat + step * 0.5 + (step % 2 ? s.swing * 0.5 : 0)) * spb;
    };

    for (auto& span : chords) {
        double barBeat = std::floor(span.beat / kBeatsPerBar) * kBeatsPerBar;
        // A chord that starts mid-bar carries on the bar's pattern instead of restarting it. In
        // "Gm7 C7" the C7 covers steps 4 to 7, so of the bass line "R.....5." it gets only the
        // fifth on step 6.
        int firstStep = (int)std::lround((span.beat - barBeat) * 2);
        int steps = (int)std::lround(span.beats * 2);
        if (has(span.beat, 'P')) {
            for (size_t i = 0; i < span.voicing.size(); ++i) {
                // Spreads the chord from left to right, low to high: three notes sit at -0.4, 0
                // and 0.4. A lone note goes to the centre, which also avoids a division by zero.
                double pan = span.voicing.size() > 1 ? -0.4 + 0.8 * i / (span.voicing.size() - 1) : 0;
                score.notes.push_back({Instrument::Pad, span.beat * spb, span.beats * spb, (double)span.voicing[i], 0.55, pan});
            }
        }
        auto runSteps = [&](const std::string& pattern, auto&& play) {
            for (int st = firstStep; st < firstStep + steps; ++st) {
                char c = pattern[st % pattern.size()];
                if (c == '.') continue;
                // Dots lengthen the note before them, but not past the end of the chord, so an old
                // harmony is not held under a new one. In "R..5R.O." the first R lasts three
                // steps, 1.5 beats.
                int next = st + 1;
                while (next < firstStep + steps && pattern[next % pattern.size()] == '.') ++next;
                play(c, eighthTime(barBeat, st), (next - st) * 0.5 * spb);
            }
        };
        if (has(span.beat, 'C'))
            runSteps(s.chordHits, [&](char, double t, double len) {
                for (size_t i = 0; i < span.voicing.size(); ++i)
                    score.notes.push_back({s.chordVoice, humanTime(t), len * 0.8, (double)span.voicing[i],
                               humanVel(s.chordVelocity), 0.25 - 0.15 * (double)i});
            });
        if (has(span.beat, 'A'))
            runSteps(s.arpSteps, [&](char c, double t, double len) {
                int idx = c - '0';
                // Digit 3 on a three-note chord gives the lowest note an octave up; a seventh
                // chord has a fourth note, and 3 picks that one.
                int midi = idx >= (int)span.voicing.size() ? span.voicing[0] + 12 : span.voicing[idx];
                score.notes.push_back({s.arp, humanTime(t), len * 0.9, (double)midi, humanVel(s.arpVelocity), -0.35});
            });
        if (has(span.beat, 'B'))
            runSteps(s.bassSteps, [&](char c, double t, double len) {
                // The chord's second tone: the third, except in sus4, where it is the fourth, 5
                // semitones up.
                int third = span.chord.intervals[1];
                int midi = span.bass + (c == '5' ? 7 : c == 'O' ? 12 : c == '3' ? third : 0);
                score.notes.push_back({Instrument::Bass, humanTime(t), len * 0.85, (double)midi, humanVel(s.bassVelocity), 0});
            });
    }

    for (int bar = 0; bar < s.bars; ++bar) {
        double barBeat = bar * kBeatsPerBar;
        if (!has(barBeat, 'D')) continue;
        for (int st = 0; st < 16; ++st) {
            // st % 4 == 2 is the off-beat eighth, delayed by the same amount as in eighthTime so
            // that drums and band swing together; the sixteenths between stay straight. Patterns
            // are indexed directly, so they need 16 characters.
            double t = (barBeat + st * 0.25 + (st % 4 == 2 ? s.swing * 0.5 : 0)) * spb;
            if (double v = StepLevel(s.kick[st])) score.drums.push_back({Drum::Kick, t, v, 0, ++drumSeed});
            if (double v = StepLevel(s.snare[st]))
                score.drums.push_back({Drum::Snare, humanTime(t), humanVel(v), 0.1, ++drumSeed});
            if (double v = StepLevel(s.hat[st]))
                score.drums.push_back({Drum::Hat, humanTime(t), humanVel(v), 0.3, ++drumSeed});
            if (double v = StepLevel(s.shaker[st]))
                score.drums.push_back({Drum::Shaker, humanTime(t), humanVel(v), -0.3, ++drumSeed});
        }
    }

    for (auto& n : melody) {
        if (n.midi < 0) continue;
        // Drawn once, so the lead and its bell doubling start together.
        double t = humanTime(n.beat * spb);
        double len = n.beats * spb * 0.92;  // a breath between notes
        if (has(n.beat, 'L')) score.notes.push_back({s.lead, t, len, (double)n.midi, humanVel(s.leadVelocity), 0.05});
        if (has(n.beat, 'E')) score.notes.push_back({Instrument::Bell, t, len, (double)n.midi + 12, humanVel(0.22), 0.2});
    }

    RenderScore(b, score);
    // Comes before Normalise, since the tail changes the peak.
    Reverb(b, s.reverbMix, s.roomSize);
    b.Normalise(0.5);  // about -6 dBFS: music sits under the effects
    return b;
}

}  // namespace

// Morning rounds: C major, bright marimba over a soft band. 24 bars, 60 s.
Buffer MakeBGM1() {
    Style s;
    s.bpm = 96;
    s.bars = 24;
    // Each section string ends in a bar line, so that joining them does not run two bars together.
    const std::string a = "C | Am | F | G | C | Am | F | G | ";
    const std::string b = "F | G | Em | Am | F | G | C | C | ";
    s.chords = a + b + a;
    const std::string ma =
        "E5:1 G5:.5 E5:.5 C5:1 D5:1 | E5:1.5 C5:.5 A4:2 | F5:1 A5:.5 F5:.5 C5:1 F5:1 | G5:1.5 F5:.5 E5:1 D5:1 | "
        "E5:1 G5:.5 E5:.5 C6:1 B5:1 | A5:1.5 G5:.5 E5:2 | F5:1 E5:.5 D5:.5 C5:1 A4:1 | B4:1 D5:1 G5:2 | ";
    const std::string mb =
        "A5:1.5 G5:.5 F5:1 A5:1 | G5:1.5 F5:.5 D5:2 | E5:1 G5:1 B5:1 G5:1 | A5:2 E5:1 C5:1 | "
        "F5:1 A5:1 C6:1.5 A5:.5 | B5:1 A5:.5 G5:.5 D5:2 | E5:1 D5:.5 C5:.5 D5:1 E5:1 | C5:3 r:1 | ";
    s.melody = ma + mb + ma;
    s.lead = Instrument::Marimba;
    s.leadVelocity = 0.85;
    s.chordVoice = Instrument::EPiano;
    s.chordHits = "........";
    s.chordVelocity = 0;
    s.arp = Instrument::EPiano;
    s.arpSteps = "0.2.1.2.";
    s.arpVelocity = 0.32;
    s.bassSteps = "R..5R.O.";
    s.bassVelocity = 0.7;
    s.kick = "x.......x.......";
    s.snare = "....o.......o...";
    s.hat = "..g...o...g...o.";
    s.shaker = "................";
    s.swing = 0;
    // Six groups for 24 bars. The bells (E) join in bars 9 to 12 and 17 to 20, the opening of the
    // middle section and of the return.
    s.layers = {"PABLD", "PABLD", "PABLDE", "PABLD", "PABLDE", "PABLD"};
    s.reverbMix = 0.22;
    s.roomSize = 0.75;
    s.seed = 101;
    return Arrange(s);
}

// Quiet ward: F major, a flute over electric piano, brushed shaker. 20 bars, 60 s.
Buffer MakeBGM2() {
    Style s;
    s.bpm = 80;
    s.bars = 20;
    const std::string a = "Fmaj7 | Am7 | Bbmaj7 | C | ";
    const std::string b = "Dm7 | Am7 | Bbmaj7 | Gm7 C7 | ";
    s.chords = a + a + b + a + b;
    const std::string a1 = "C5:1.5 A4:.5 F4:1 A4:1 | E5:2 C5:1 A4:1 | D5:1.5 C5:.5 Bb4:1 D5:1 | C5:3 r:1 | ";
    const std::string a2 = "C5:1.5 A4:.5 F4:1 A4:1 | E5:1.5 G5:.5 E5:1 C5:1 | D5:1 F5:1 A5:1 G5:1 | G5:2 E5:1 r:1 | ";
    const std::string b1 = "F5:1.5 E5:.5 D5:1 A4:1 | C5:1.5 E5:.5 A5:2 | F5:1 D5:1 Bb4:1 D5:1 | D5:1 Bb4:1 C5:1 E5:1 | ";
    const std::string b2 = "F5:1.5 E5:.5 D5:1 F5:1 | E5:2 C5:2 | D5:1 C5:1 Bb4:1 A4:1 | G4:2 C5:1 r:1 | ";
    s.melody = a1 + a2 + b1 + a1 + b2;
    s.lead = Instrument::Flute;
    s.leadVelocity = 0.75;
    s.chordVoice = Instrument::EPiano;
    s.chordHits = "x..x....";
    s.chordVelocity = 0.3;
    s.arp = Instrument::Marimba;
    s.arpSteps = "....2.3.";
    s.arpVelocity = 0.22;
    s.bassSteps = "R.....5.";
    s.bassVelocity = 0.6;
    s.kick = "x.........g.....";
    s.snare = "................";
    s.hat = "................";
    s.shaker = "g.g.o.g.g.g.o.g.";
    s.swing = 0.22;
    // The arpeggio (A) rests in the first and fourth groups, the two that carry the melody a1.
    s.layers = {"PCBDL", "PCABDL", "PCABDL", "PCBDL", "PCABDL"};
    s.reverbMix = 0.3;
    s.roomSize = 0.82;
    s.seed = 202;
    return Arrange(s);
}

// Busy day: G major, a round square lead, bouncing bass and offbeat stabs. 32 bars, 60 s.
Buffer MakeBGM3() {
    Style s;
    s.bpm = 128;
    s.bars = 32;
    const std::string a = "G | D | Em | C | G | D | C | D | ";
    const std::string b = "C | D | Bm | Em | C | D | G | D | ";
    s.chords = a + b + a + b;
    const std::string ma =
        "B4:.5 D5:.5 G5:1 F#5:.5 G5:.5 D5:1 | A4:.5 D5:.5 F#5:1 E5:.5 F#5:.5 D5:1 | "
        "G4:.5 B4:.5 E5:1 D5:.5 E5:.5 B4:1 | C5:.5 E5:.5 G5:1 A5:.5 G5:.5 E5:1 | "
        "B5:1 A5:.5 G5:.5 D5:1 G5:1 | A5:1 G5:.5 F#5:.5 D5:2 | "
        "E5:.5 F#5:.5 G5:1 E5:.5 C5:.5 E5:1 | D5:1 A4:1 F#5:1 A5:1 | ";
    const std::string mb =
        "G5:1.5 E5:.5 C5:1 E5:1 | F#5:1.5 D5:.5 A4:1 D5:1 | D5:1 F#5:1 B5:1 A5:1 | G5:1.5 F#5:.5 E5:2 | "
        "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 | F#5:.5 A5:.5 D6:1 C6:.5 A5:.5 F#5:1 | "
        "G5:1.5 D5:.5 B4:1 D5:1 | A4:1 r:.5 D5:.5 F#5:1 A5:1 | ";
    s.melody = ma + mb + ma + mb;
    s.lead = Instrument::Square;
    s.leadVelocity = 0.8;
    s.chordVoice = Instrument::Marimba;
    // A stab is held through the dot after it, so it lasts one beat * 0.8 = 0.375 s; the last, on
    // step 7, has no dot left and gets half that.
    s.chordHits = ".x.x.x.x";
    s.chordVelocity = 0.16;
    s.arp = Instrument::Bell;
    s.arpSteps = "........";
    s.arpVelocity = 0;
    s.bassSteps = "R.O.R.O5";
    s.bassVelocity = 0.7;
    s.kick = "x.......x.g.....";
    s.snare = "....o.......o...";
    s.hat = "g.o.g.o.g.o.g.o.";
    s.shaker = "................";
    s.swing = 0;
    // Eight groups for 32 bars, with bells on the last four bars of each 16-bar half.
    s.layers = {"PCBDL", "PCBDL", "PCBDL", "PCBDLE", "PCBDL", "PCBDL", "PCBDL", "PCBDLE"};
    s.reverbMix = 0.18;
    s.roomSize = 0.7;
    s.seed = 303;
    return Arrange(s);
}

}  // namespace synth
