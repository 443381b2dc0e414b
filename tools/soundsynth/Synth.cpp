// Voices, drums and the reverb. Tuning numbers are by ear; each says its range.
#include "tools/soundsynth/Synth.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <thread>
#include <utility>
#include <cmath>

namespace synth {
namespace {

// Envelope of a voice: linear attack, exponential fall to the sustain level,
// exponential release after the key is let go.
struct Shape {
    double attack;    // s, 0.002..0.5 (below 2 ms clicks)
    double decayTau;  // s, time constant of the fall towards sustain
    double sustain;   // 0..1
    double releaseTau;
};

// exp(-t / tau) one sample at a time, by multiplication (exp per sample is
// what made rendering slow).
struct Decay {
    double value = 1, factor;
    Decay(double tau, double rate) : factor(std::exp(-1.0 / (tau * rate))) {}
    double Next() {
        // Hands out the value before shrinking it, so the first call gives exactly 1 and a fall
        // joins the level it starts from without a step.
        double v = value;
        value *= factor;
        return v;
    }
};

// Gives one level per sample and must be asked once for each, in order, since time is counted in
// frame_. The key is held for heldFrames_ samples, then the release takes over.
class Envelope {
public:
    Envelope(const Shape& s, double held, double rate)
        : s_(s), rate_(rate), heldFrames_((int64_t)(held * rate)), decay_(s.decayTau, rate),
          release_(s.releaseTau, rate) {}
    double Next() {
        double level;
        if (frame_ < heldFrames_) {
            double t = (double)frame_ / rate_;
            // decay_ is stepped only once the attack is over, so the fall starts from full level
            // however long the attack was.
            level = t < s_.attack ? t / s_.attack : s_.sustain + (1 - s_.sustain) * decay_.Next();
        } else {
            // Releases from the level reached, not from 1 or the sustain level. A pad let go
            // halfway through its 0.35 s attack falls from about 0.5, without a jump.
            if (frame_ == heldFrames_) atRelease_ = last_;
            level = atRelease_ * release_.Next();
        }
        ++frame_;
        return last_ = level;
    }
    bool Released() const { return frame_ > heldFrames_; }

private:
    Shape s_;
    double rate_;
    int64_t heldFrames_, frame_ = 0;
    Decay decay_, release_;
    double last_ = 0, atRelease_ = 0;
};

Shape ShapeOf(Instrument i, double hz) {
    // mallets ring shorter the higher they are
    double pitchDecay = std::pow(440.0 / hz, 0.3);
    switch (i) {
        // At 880 Hz pitchDecay is 0.5^0.3 = 0.81, so the decay is 0.32 s; at 220 Hz it is 1.23,
        // giving 0.49 s.
        case Instrument::Marimba: return {0.004, 0.40 * pitchDecay, 0.0, 0.25};
        case Instrument::Bell: return {0.002, 0.70 * pitchDecay, 0.0, 0.45};
        case Instrument::Pad: return {0.35, 1.5, 0.7, 0.45};
        case Instrument::EPiano: return {0.003, 1.1 * pitchDecay, 0.05, 0.3};
        case Instrument::Flute: return {0.07, 0.6, 0.8, 0.15};
        case Instrument::Square: return {0.006, 0.25, 0.55, 0.1};
        case Instrument::Bass: return {0.006, 0.35, 0.45, 0.08};
    }
    return {0.01, 0.5, 0.5, 0.1};
}

// Level of each voice in the mix before velocity (0..1; a pad is many notes at once).
double GainOf(Instrument i) {
    switch (i) {
        case Instrument::Marimba: return 0.50;
        case Instrument::Bell: return 0.30;
        case Instrument::Pad: return 0.16;
        case Instrument::EPiano: return 0.36;
        case Instrument::Flute: return 0.34;
        case Instrument::Square: return 0.26;
        case Instrument::Bass: return 0.30;
    }
    return 0.3;
}

// One cycle of a fixed mix of harmonics, read like a sine: a whole timbre for
// the price of one lookup.
struct WaveTable {
    static constexpr int kSize = 4096;
    // One entry more than kSize, a repeat of the first, so that interpolating from the last cell
    // has a right-hand neighbour to read.
    std::array<float, kSize + 1> v;
    WaveTable(std::initializer_list<std::pair<int, double>> harmonics) {
        for (int i = 0; i <= kSize; ++i) {
            double x = 0;
            for (auto [h, amp] : harmonics) x += amp * std::sin(2 * kPi * h * i / kSize);
            v[i] = (float)x;
        }
    }
    double operator()(double cycles) const {
        // Keeps only the fraction of the cycle, so callers may let phases grow: 3.25 reads the
        // same spot as 0.25, x = 1024.
        double f = cycles - std::floor(cycles);
        double x = f * kSize;
        int i = (int)x;
        return v[i] + (v[i + 1] - v[i]) * (x - i);
    }
};
const WaveTable kSine({{1, 1.0}});
const WaveTable kMarimba({{1, 1.0}, {2, 0.10}});
const WaveTable kSoftTriangle({{1, 1.0}, {3, -1.0 / 9}, {5, 1.0 / 25}});
const WaveTable kFlute({{1, 1.0}, {2, 0.12}, {3, 0.04}});
const WaveTable kBass({{1, 1.0}, {2, 0.25}, {3, 0.08}});
// odd harmonics falling faster than a true square: round, not buzzy. Our
// leads stay under 1.2 kHz, so the 9th harmonic is still far below Nyquist.
const WaveTable kRoundSquare({{1, 1.0}, {3, 0.172}, {5, 0.076}, {7, 0.044}, {9, 0.030}});

// One-pole filters; `a` = 1 - exp(-2 pi fc / rate).
struct LowPass {
    double a, y = 0;
    LowPass(double hz, int rate) : a(1 - std::exp(-2 * kPi * hz / rate)) {}
    double operator()(double x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass lp;
    HighPass(double hz, int rate) : lp(hz, rate) {}
    double operator()(double x) { return x - lp(x); }
};

}  // namespace

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

int NoteNumber(const std::string& name) {
    static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int pc = kBase[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') pc++, at++;
    else if (name[at] == 'b') pc--, at++;
    // Exactly one digit, 0 to 8, must end the name. The length is tested first, so "C#" is refused
    // before name[at] is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return -1;
    // C4 is (4 + 1) * 12 + 0 = 60. An accidental may have pushed pc to -1 or 12, which still adds
    // up: "Cb4" is 59, the B below.
    return (name[at] - '0' + 1) * 12 + pc;
}

double Sine(double cycles) { return kSine(cycles); }

double Noise::Next() {
    // Three xor-shifts turn the state into the next one. A state of 0 would stay 0 and give a
    // constant -1. Dividing by half of the largest 32-bit value brings the result into -1..1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (double)state_ / 2147483647.5 - 1.0;
}

Buffer::Buffer(int rate_, int channels_, double seconds, bool wrap_)
    : rate(rate_), channels(channels_), wrap(wrap_) {
    size_t n = (size_t)std::llround(seconds * rate);
    left.assign(n, 0.f);
    if (channels == 2) right.assign(n, 0.f);
}

Buffer::Pan Buffer::PanGains(double pan) const {
    if (channels == 1) return {1, 0};
    // equal power, scaled so that the centre is unchanged on each side
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    // At the centre cos and sin are both 0.707, which times the root of 2 is 1. Hard left gives
    // 1.414 and 0.
    return {std::cos(angle) * std::sqrt(2.0), std::sin(angle) * std::sqrt(2.0)};
}


double Buffer::Peak() const {
    double p = 0;
    for (float v : left) p = std::max(p, (double)std::fabs(v));
    for (float v : right) p = std::max(p, (double)std::fabs(v));
    return p;
}

double Buffer::Rms() const {
    double sum = 0;
    for (float v : left) sum += (double)v * v;
    for (float v : right) sum += (double)v * v;
    size_t n = left.size() + right.size();
    return n ? std::sqrt(sum / n) : 0;
}

void Buffer::Scale(double gain) {
    for (float& v : left) v = (float)(v * gain);
    for (float& v : right) v = (float)(v * gain);
}

void Buffer::Normalise(double peak) {
    double p = Peak();
    // One gain for both sides keeps the stereo balance; a silent buffer has no peak to divide by
    // and is left as it is.
    if (p > 0) Scale(peak / p);
}

// Seconds from the note's start until it has faded: exp(-7) is 0.0009, about 61 dB down. Render
// stops here and RenderScore sizes its slices by it, so both must use the same length.
double NoteEnd(const Note& n) { return n.length + 7 * ShapeOf(n.instrument, MidiToHz(n.midi)).releaseTau; }

void Render(Buffer& b, const Note& n) {
    const double rate = b.rate;
    const double hz0 = MidiToHz(n.midi);
    const Shape shape = ShapeOf(n.instrument, hz0);
    const double gain = GainOf(n.instrument) * n.velocity;
    const int64_t first = (int64_t)std::llround(n.start * rate);
    // the voice stops once it is 60 dB down after the key is released
    const int64_t limit = (int64_t)(NoteEnd(n) * rate);
    const Buffer::Pan pan = b.PanGains(n.pan);
    // detuned copies for the pad's chorus, about 6 cents apart
    const double detune = 0.0035;
    // Phases count cycles and are not wrapped to 0..1, because the bell multiplies them by 2.756
    // and the like; a wrap would make those partials jump. The offsets keep the pad's three copies
    // from starting in step.
    double phase = 0, phaseUp = 0.25, phaseDown = 0.5;
    Noise breath((uint32_t)(first * 2654435761u + 17));
    LowPass breathTone(1800, b.rate);
    Envelope env(shape, n.length, rate);
    // fast-fading partials: the mallet's knock, the bell's upper ring, the piano's tine
    Decay knock(0.035, rate), ring1(0.25, rate), ring2(0.08, rate), ring3(0.04, rate), tine(0.02, rate),
        fm(0.5, rate);

    for (int64_t k = 0; k < limit; ++k) {
        double t = k / rate;
        double e = env.Next();
        // Ends early once the level is negligible: after release, or for voices that decay to
        // nothing even while held. The attack test is needed because the level is also near 0 at
        // the very start.
        if (e < 1e-3 && (env.Released() || (shape.sustain == 0 && t > shape.attack))) break;
        double hz = hz0;
        // Slides from midi to midi + glide in 60 ms, evenly in semitones, then stays there: 67
        // with glide 7 arrives at 74.
        if (n.glide != 0) hz = MidiToHz(n.midi + n.glide * std::min(t / 0.06, 1.0));
        if ((n.instrument == Instrument::Flute || n.instrument == Instrument::Square) && t > 0.25) {
            // a gentle vibrato that arrives after the note has settled
            double depth = (n.instrument == Instrument::Flute ? 0.004 : 0.0025) * std::min((t - 0.25) / 0.3, 1.0);
            hz *= 1 + depth * Sine(5.2 * t);
        }
        double p = phase, s = 0;
        switch (n.instrument) {
            case Instrument::Marimba:
                s = kMarimba(p) + 0.30 * Sine(4 * p) * knock.Next();
                break;
            case Instrument::Bell:
                s = Sine(p) + 0.5 * Sine(2.756 * p) * ring1.Next() + 0.25 * Sine(5.404 * p) * ring2.Next() +
                    0.12 * Sine(8.933 * p) * ring3.Next();
                break;
            case Instrument::Pad:
                s = (kSoftTriangle(p) + 0.7 * kSoftTriangle(phaseUp) + 0.7 * kSoftTriangle(phaseDown)) / 2.4;
                break;
            case Instrument::EPiano: {
                // The modulation depth, in radians, falls from 1.05 towards 0.15, so the tone
                // starts bright and mellows. Sine counts in cycles, hence the division by 2 pi.
                double index = 0.9 * fm.Next() + 0.15;
                s = Sine(p + index * Sine(p) / (2 * kPi)) + 0.06 * Sine(7 * p) * tine.Next();
                break;
            }
            case Instrument::Flute:
                s = kFlute(p) + 0.05 * breathTone(breath.Next());
                break;
            case Instrument::Square: s = kRoundSquare(p); break;
            case Instrument::Bass:
                s = kBass(p);
                break;
        }
        b.Add(first + k, s * e * gain, pan);
        // Summed step by step rather than computed as hz * t, so a change of hz from glide or
        // vibrato bends the pitch without a jump in the wave.
        phase += hz / rate;
        phaseUp += hz * (1 + detune) / rate;
        phaseDown += hz * (1 - detune) / rate;
    }
}

void RenderDrum(Buffer& b, const DrumHit& hit) {
    const Drum d = hit.drum;
    const double velocity = hit.velocity;
    Noise noise(hit.seed);
    const double rate = b.rate;
    const double start = hit.start;
    const int64_t first = (int64_t)std::llround(start * rate);
    // Seconds until the cut. RenderScore keeps at least kLongestDrum of room after a slice, so
    // that has to cover the longest value here, the kick's 0.45.
    double length = 0.3, phase = 0;
    switch (d) {
        case Drum::Kick: length = 0.45; break;
        case Drum::Snare: length = 0.35; break;
        case Drum::Hat: length = 0.12; break;
        case Drum::Shaker: length = 0.16; break;
        case Drum::Knock: length = 0.2; break;
    }
    const Buffer::Pan gains = b.PanGains(hit.pan);
    HighPass hp1(d == Drum::Snare ? 900 : 6000, b.rate), hp2(d == Drum::Snare ? 900 : 6000, b.rate);
    LowPass lp(d == Drum::Shaker ? 9000 : 7000, b.rate);
    Decay sweep(0.035, rate), body(0.16, rate), click(0.004, rate), tone(0.05, rate), rattle(0.09, rate),
        tick(0.02, rate), shake(0.035, rate), wood(0.03, rate), tap(0.003, rate);
    const int64_t count = (int64_t)(length * rate);
    for (int64_t k = 0; k < count; ++k) {
        double t = k / rate, s = 0;
        double fadeOut = std::min(1.0, (length - t) / 0.01);  // no click at the cut
        switch (d) {
            case Drum::Kick: {
                // a soft thump: a sine falling from about 140 Hz to 48 Hz
                double hz = 48 + 90 * sweep.Next();
                s = 0.4 * Sine(phase) * body.Next() + 0.08 * lp(noise.Next()) * click.Next();
                phase += hz / rate;
                break;
            }
            case Drum::Snare:
                s = 0.35 * Sine(phase) * tone.Next() + 0.45 * lp(hp2(hp1(noise.Next()))) * rattle.Next();
                phase += 190 / rate;
                break;
            case Drum::Hat: s = 1.2 * hp2(hp1(noise.Next())) * tick.Next(); break;
            case Drum::Shaker: {
                // shake is not touched during the 12 ms rise, so it starts from 1 just where the
                // rise ends.
                double env = t < 0.012 ? t / 0.012 : shake.Next();
                s = 1.3 * lp(hp2(hp1(noise.Next()))) * env;
                break;
            }
            case Drum::Knock:
                s = 0.5 * (Sine(phase) + 0.4 * Sine(phase * 2.3)) * wood.Next() + 0.2 * lp(noise.Next()) * tap.Next();
                phase += 420 / rate;
                break;
        }
        b.Add(first + k, s * velocity * fadeOut, gains);
    }
}

// Cuts the time line into eight slices, renders each on its own thread into its own buffer, then
// sums them into b. A thread writes only to its slice and copies notes out of a score that stays
// unchanged, so no locks are needed.
void RenderScore(Buffer& b, const Score& score) {
    constexpr int kSlices = 8;
    const double total = b.seconds();
    const double width = total / kSlices;
    // in a loop, a note pushed a little before the start belongs at the end
    auto place = [&](double start) { return b.wrap ? std::fmod(start + total, total) : start; };
    auto sliceOf = [&](double start) { return std::clamp((int)std::floor(start / width), 0, kSlices - 1); };
    std::vector<Buffer> slices;
    std::vector<double> offsets;
    for (int i = 0; i < kSlices; ++i) {
        double from = i * width;
        double tail = kLongestDrum;
        // Finds how far the longest-ringing note of this slice runs past the slice's end. With 7.5
        // s slices, a note starting 7 s in that takes 2 s to fade needs 1.5 s of tail. Drums are
        // covered by kLongestDrum.
        for (auto& n : score.notes)
            if (sliceOf(place(n.start)) == i) tail = std::max(tail, place(n.start) - from + NoteEnd(n) - width);
        // Not wrapping, even for a loop: the tail must stay past the slice's end until it is laid
        // over what follows. The 0.01 s leaves room for rounding.
        slices.emplace_back(b.rate, b.channels, width + tail + 0.01, false);
        offsets.push_back(from);
    }
    std::vector<std::thread> workers;
    for (int i = 0; i < kSlices; ++i) {
        workers.emplace_back([&, i] {
            for (Note n : score.notes) {
                n.start = place(n.start);
                if (sliceOf(n.start) != i) continue;
                n.start -= offsets[i];
                Render(slices[i], n);
            }
            for (DrumHit h : score.drums) {
                h.start = place(h.start);
                if (sliceOf(h.start) != i) continue;
                h.start -= offsets[i];
                RenderDrum(slices[i], h);
            }
        });
    }
    // Mixing waits for all slices and then runs in slice order on one thread, so the
    // floating-point sum does not depend on which worker ends first.
    for (auto& w : workers) w.join();
    // Panning was applied inside the slices; unit gains keep it from being applied twice.
    const Buffer::Pan straight{1, 1};
    for (int i = 0; i < kSlices; ++i) {
        int64_t first = (int64_t)std::llround(offsets[i] * b.rate);
        for (size_t k = 0; k < slices[i].frames(); ++k) {
            int64_t at = first + (int64_t)k;
            if (b.channels == 1) b.Add(at, slices[i].left[k], straight);
            else {
                b.Add(at, slices[i].left[k], {1, 0});
                b.Add(at, slices[i].right[k], {0, 1});
            }
        }
    }
}

void Reverb(Buffer& b, double mix, double roomSize) {
    // Classic Schroeder/Moorer layout with lengths (at 44.1 kHz) that share no
    // factors; the right side is spread 23 samples so the two sides differ.
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kPasses[] = {556, 441, 341, 225};
    const double scale = b.rate / 44100.0;
    const double damp = 0.3;  // 0..1: how fast the tail loses its highs
    const double inGain = 0.015;
    const size_t n = b.frames();
    std::vector<float> in(n);
    // Both sides feed one mono input. A mono buffer counts twice, so it drives the reverb as hard
    // as stereo with equal sides.
    for (size_t i = 0; i < n; ++i) in[i] = (float)(((double)b.left[i] + (b.channels == 2 ? b.right[i] : b.left[i])) * inGain);

    // Works out the wet signal of one side. All filter state is local and `in` is only read, so
    // the two sides can run at the same time.
    auto side = [&](int spread, std::vector<float>& wet) {
        std::vector<std::vector<float>> combs, passes;
        for (int c : kCombs) combs.emplace_back((size_t)((c + spread) * scale), 0.f);
        for (int p : kPasses) passes.emplace_back((size_t)((p + spread) * scale), 0.f);
        std::vector<size_t> ci(combs.size(), 0), pi(passes.size(), 0);
        std::vector<double> low(combs.size(), 0);
        wet.assign(n, 0.f);
        // a looping buffer runs twice: the first pass fills the tail that rings into the start
        for (int pass = b.wrap ? 0 : 1; pass < 2; ++pass) {
            for (size_t i = 0; i < n; ++i) {
                double out = 0;
                for (size_t c = 0; c < combs.size(); ++c) {
                    float& cell = combs[c][ci[c]];
                    double y = cell;
                    low[c] = y * (1 - damp) + low[c] * damp;
                    // roomSize is the share fed back on each turn and must stay below 1, or the
                    // tail would not die away. At 0.75 it loses 2.5 dB a turn, and the highs lose
                    // more through low[c].
                    cell = (float)(in[i] + low[c] * roomSize);
                    if (++ci[c] == combs[c].size()) ci[c] = 0;
                    out += y;
                }
                for (size_t p = 0; p < passes.size(); ++p) {
                    float& cell = passes[p][pi[p]];
                    double buffered = cell;
                    cell = (float)(out + buffered * 0.5);
                    out = buffered - out;
                    if (++pi[p] == passes[p].size()) pi[p] = 0;
                }
                // Only the second pass is kept; delay lines and positions carry over from the
                // first and must not be reset between them.
                if (pass == 1) wet[i] = (float)out;
            }
        }
    };
    std::vector<float> wetL, wetR;
    std::thread right;
    if (b.channels == 2) right = std::thread([&] { side(23, wetR); });
    side(0, wetL);
    if (right.joinable()) right.join();
    for (size_t i = 0; i < n; ++i) {
        // The dry part gives way at half the rate: mix 0.3 leaves 0.85 of it plus 0.3 of the
        // reverb.
        b.left[i] = (float)(b.left[i] * (1 - mix * 0.5) + wetL[i] * mix);
        if (b.channels == 2) b.right[i] = (float)(b.right[i] * (1 - mix * 0.5) + wetR[i] * mix);
    }
}

}  // namespace synth
