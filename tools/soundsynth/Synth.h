// The building blocks of our sounds: a stereo float buffer that can wrap
// (so music loops without a seam), envelopes, a handful of instrument voices,
// drums from seeded noise, and a small reverb. Everything is deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

double MidiToHz(double note);
// "C4" = 60, "F#5", "Bb3"; -1 for anything else.
int NoteNumber(const std::string& name);

// A fast table sine (phase in cycles, any sign).
double Sine(double cycles);

// Seeded white noise, -1..1 (xorshift; the same seed gives the same sound).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next();

private:
    uint32_t state_;
};

struct Buffer {
    Buffer(int rate, int channels, double seconds, bool wrap);
    int rate;
    int channels;
    bool wrap;  // writes past the end continue at the start (music loops)
    std::vector<float> left, right;  // right is unused for mono

    size_t frames() const { return left.size(); }
    double seconds() const { return (double)frames() / rate; }
    struct Pan {
        double left, right;
    };
    // Side gains for a position from -1 (left) to 1 (right).
    Pan PanGains(double pan) const;
    // Adds a sample at frame `i`.
    void Add(int64_t i, double value, const Pan& pan) {
        int64_t n = (int64_t)left.size();
        if (i >= n || i < 0) {
            if (!wrap || n == 0) return;
            i = ((i % n) + n) % n;
        }
        left[i] += (float)(value * pan.left);
        if (channels == 2) right[i] += (float)(value * pan.right);
    }
    double Peak() const;
    double Rms() const;
    void Scale(double gain);
    // Scales so that the loudest sample sits at `peak` (0..1).
    void Normalise(double peak);
};

enum class Instrument {
    Marimba,   // soft wooden mallet: melodies and arpeggios
    Bell,      // glockenspiel partials: sparkles, coins
    Pad,       // slow, soft, detuned: held chords
    EPiano,    // two-operator FM, a mellow electric piano
    Flute,     // breathy sine with a late vibrato
    Square,    // a soft, rounded square lead
    Bass,      // round plucked bass
};

// One pitched note. `velocity` 0..1; the voice rings on past `length` by its release.
struct Note {
    Instrument instrument;
    double start;   // seconds
    double length;  // seconds the key is held
    double midi;    // may be fractional (pitch glides use `glide`)
    double velocity = 0.8;
    double pan = 0;
    double glide = 0;  // semitones added over the note's first 60 ms
};
void Render(Buffer& b, const Note& n);

// Seconds from the note's start until it has faded out.
double NoteEnd(const Note& n);

enum class Drum { Kick, Snare, Hat, Shaker, Knock };
struct DrumHit {
    Drum drum;
    double start;
    double velocity;  // 0..1
    double pan = 0;
    uint32_t seed = 1;  // its noise; the same seed, the same hit
};
void RenderDrum(Buffer& b, const DrumHit& hit);
constexpr double kLongestDrum = 0.45;  // seconds

// A whole arrangement, rendered at once.
struct Score {
    std::vector<Note> notes;
    std::vector<DrumHit> drums;
};
// Renders in parallel, in time slices fixed by the score's length (not by the
// number of cores), so the output is the same on every machine.
void RenderScore(Buffer& b, const Score& score);

// A small stereo reverb (parallel combs, then all-passes). For a wrapping
// buffer it runs twice so the tail of the end rings into the start.
void Reverb(Buffer& b, double mix, double roomSize);

}  // namespace synth
