// Short interface and game effects, mono. Each is a few voices from Synth.h
// placed by hand; peaks are normalised so effects sit above the music.
#include <cmath>

#include "tools/soundsynth/Sounds.h"

namespace synth {
namespace {

constexpr int kEffectRate = 44100;
constexpr double kEffectPeak = 0.7;  // about -3 dBFS

Buffer Mono(double seconds) { return Buffer(kEffectRate, 1, seconds, false); }

// Fades the last `seconds` to silence so a tail never ends on a step.
void FadeTail(Buffer& b, double seconds) {
    size_t n = b.frames(), fade = std::min(n, (size_t)(seconds * b.rate));
    for (size_t i = 0; i < fade; ++i) {
        double x = 1.0 - (double)i / fade;
        b.left[n - fade + i] *= (float)(x * x);
    }
}

Buffer Finish(Buffer b, double reverb = 0) {
    if (reverb > 0) Reverb(b, reverb, 0.6);
    FadeTail(b, 0.02);
    b.Normalise(kEffectPeak);
    return b;
}

}  // namespace

// A soft, short tick: a falling 1.9 kHz blip over a breath of noise. 60 ms.
Buffer MakeClick() {
    Buffer b = Mono(0.06);
    Noise noise(11);
    double phase = 0;
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = (double)i / b.rate;
        double hz = 1200 + 700 * std::exp(-t / 0.006);
        double attack = std::min(t / 0.0015, 1.0);
        b.left[i] = (float)(attack * (0.8 * Sine(phase) * std::exp(-t / 0.012) + 0.25 * noise.Next() * std::exp(-t / 0.002)));
        phase += hz / b.rate;
    }
    return Finish(std::move(b));
}

// A bright two-note chime, B5 then E6, with a high sparkle. 0.7 s.
Buffer MakePickCoin() {
    Buffer b = Mono(0.7);
    Render(b, {Instrument::Bell, 0.0, 0.07, 83, 0.8});   // B5
    Render(b, {Instrument::Bell, 0.07, 0.35, 88, 1.0});  // E6
    Render(b, {Instrument::Bell, 0.07, 0.2, 100, 0.25}); // E7 shimmer
    Render(b, {Instrument::Marimba, 0.07, 0.2, 76, 0.35});  // body, E5
    return Finish(std::move(b), 0.15);
}

// A panel pops open: a short rising "bloop". 0.25 s.
Buffer MakePopup() {
    Buffer b = Mono(0.25);
    Render(b, {Instrument::Marimba, 0.0, 0.08, 67, 0.9, 0, 7});   // G4 gliding up a fifth
    Render(b, {Instrument::Bell, 0.03, 0.05, 86, 0.15});          // a hint of sparkle, D6
    return Finish(std::move(b));
}

// A friendly two-tone "ding-dong" for news: E6 then C6. 0.9 s.
Buffer MakeNotify() {
    Buffer b = Mono(0.9);
    Render(b, {Instrument::Bell, 0.0, 0.18, 88, 0.8});
    Render(b, {Instrument::Marimba, 0.0, 0.18, 76, 0.4});
    Render(b, {Instrument::Bell, 0.18, 0.4, 84, 0.8});
    Render(b, {Instrument::Marimba, 0.18, 0.4, 72, 0.4});
    return Finish(std::move(b), 0.2);
}

// A rising arpeggio that lands on a held major chord. 1.4 s.
Buffer MakeLevelUp() {
    Buffer b = Mono(1.4);
    const int arp[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        Render(b, {Instrument::Marimba, i * 0.08, 0.1, (double)arp[i], 0.8});
        Render(b, {Instrument::Bell, i * 0.08, 0.1, (double)arp[i] + 12, 0.3});
    }
    for (int m : {72, 76, 79, 84}) Render(b, {Instrument::EPiano, 0.32, 0.6, (double)m, 0.45});
    Render(b, {Instrument::Bell, 0.32, 0.5, 96, 0.35});  // C7 on top
    Render(b, {Instrument::Bell, 0.44, 0.4, 100, 0.2});  // E7 glint
    return Finish(std::move(b), 0.25);
}

// "Not allowed": two low, round buzzes falling a tone. 0.36 s.
Buffer MakeError() {
    Buffer b = Mono(0.36);
    Render(b, {Instrument::Square, 0.0, 0.1, 57, 0.9});   // A3
    Render(b, {Instrument::Square, 0.14, 0.14, 55, 0.9}); // G3
    Render(b, {Instrument::Bass, 0.0, 0.1, 45, 0.5});
    Render(b, {Instrument::Bass, 0.14, 0.14, 43, 0.5});
    return Finish(std::move(b));
}

// Something is built: two wooden knocks, then a little sparkle. 0.8 s.
Buffer MakeBuild() {
    Buffer b = Mono(0.8);
    RenderDrum(b, {Drum::Knock, 0.0, 0.9, 0, 23});
    RenderDrum(b, {Drum::Kick, 0.0, 0.5, 0, 24});
    RenderDrum(b, {Drum::Knock, 0.12, 1.0, 0, 25});
    RenderDrum(b, {Drum::Kick, 0.12, 0.6, 0, 26});
    const int sparkle[] = {79, 84, 88};  // G5 C6 E6
    for (int i = 0; i < 3; ++i) Render(b, {Instrument::Bell, 0.26 + i * 0.05, 0.15, (double)sparkle[i], 0.5});
    return Finish(std::move(b), 0.15);
}

// A patient is cured: a warm pad swells under a rising, glittering run
// (E major pentatonic), ending on a soft high bell. 1.2 s; gentler than the
// level-up fanfare, brighter than the news chime.
Buffer MakeCure() {
    Buffer b = Mono(1.2);
    for (int m : {64, 68, 71}) Render(b, {Instrument::Pad, 0.0, 0.5, (double)m, 0.7});  // E4 G#4 B4, swelling
    const int run[] = {76, 78, 80, 83, 85, 88};  // E5 F#5 G#5 B5 C#6 E6
    for (int i = 0; i < 6; ++i) Render(b, {Instrument::Bell, 0.05 + i * 0.055, 0.08, (double)run[i], 0.35 + 0.08 * i});
    Render(b, {Instrument::Flute, 0.08, 0.35, 76, 0.3, 0, 4});  // a breath gliding up to G#5
    Render(b, {Instrument::Bell, 0.42, 0.45, 92, 0.5});         // G#6 to close
    return Finish(std::move(b), 0.3);
}

// A card turns over: a quick papery swish rising in pitch, then a crisp snap
// and a small bright tick. 0.4 s.
Buffer MakeCardTurn() {
    Buffer b = Mono(0.4);
    Noise noise(31);
    double low = 0, band = 0;
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = (double)i / b.rate;
        if (t > 0.16) break;
        // a two-pole band pass whose centre sweeps from 900 Hz to 4 kHz: the swish
        double f = 2 * std::sin(kPi * (900 + 3100 * t / 0.16) / b.rate);
        double x = noise.Next();
        low += f * band;
        double high = x - low - 0.6 * band;
        band += f * high;
        double env = std::sin(kPi * t / 0.16);
        b.left[i] += (float)(0.6 * band * env * env);
    }
    RenderDrum(b, {Drum::Knock, 0.15, 0.9, 0, 41});
    RenderDrum(b, {Drum::Shaker, 0.15, 0.4, 0, 42});
    Render(b, {Instrument::Bell, 0.16, 0.05, 91, 0.35});  // G6
    return Finish(std::move(b), 0.1);
}

}  // namespace synth
