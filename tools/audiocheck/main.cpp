// audio_sdl_check: opens the SDL_mixer back end the way the game does and plays
// a looping tune with effects over it, checking each step. With no sound card
// it must fall back to SDL's dummy driver and say so in one line. Run by ctest
// with SDL_AUDIODRIVER=dummy, and with a driver that does not exist
// (--expect-fallback). Exit code 0 when everything held.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SDLAudio.h"
#include "engine/audio/sdl/SDLAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Counted by Check and turned into the exit code at the end. A failed check does not stop the run,
// so one run reports them all; main leaves early only where the later steps would have nothing to
// work with.
int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "  ok  " : "  FAIL", what.c_str());
    if (!ok) ++failures;
}

// Writes the low 16 bits, low byte first, as WAV files require whatever the machine's own byte
// order.
void Put16(std::string& s, uint32_t v) {
    s += (char)(v & 0xFF);
    s += (char)((v >> 8) & 0xFF);
}
// Low half first: 44100 is 0xAC44 and becomes the bytes 44 AC 00 00.
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A soft sine, 16-bit PCM.
std::string Tone(double seconds, int rate, int channels, double hz) {
    // Two bytes per sample: half a second at 44100 Hz in stereo is 22050 frames and 88200 bytes.
    uint32_t frames = (uint32_t)(seconds * rate), bytes = frames * channels * 2;
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8-byte header. What remains is 4 bytes of "WAVE", 24 of
    // format chunk, 8 of data header and then the samples, so 88200 bytes of sound give 88236.
    Put32(s, 36 + bytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, channels);
    Put32(s, rate);
    // Bytes per second: 176400 for 44100 Hz stereo. It must agree with the rate and the frame size
    // written around it.
    Put32(s, rate * channels * 2);
    Put16(s, channels * 2);
    Put16(s, 16);
    s += "data";
    Put32(s, bytes);
    // The channels of a frame lie side by side and carry the same value. The peak of 1500 out of
    // 32767 keeps the tone quiet, and the casts carry negative samples over as 16-bit two's
    // complement.
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) Put16(s, (uint32_t)(uint16_t)(int16_t)(1500 * SDL_sin(6.2831853 * hz * i / rate)));
    return s;
}

std::shared_ptr<AudioClip> WriteClip(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::path file = dir / (name + ".wav");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the loader opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    return AudioClip::LoadFromFile(file.string(), "Sound/" + name);
}

// Waits (real time, the mixer's clock) until `done` or the timeout.
template <class F>
bool WaitFor(F done, double seconds) {
    // A steady clock, so a change of the system time cannot shorten or stretch the wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool expectFallback = argc > 1 && std::string(argv[1]) == "--expect-fallback";
    std::vector<std::string> audioLines;
    // Keeps only lines that begin with "audio:". The later counts rest on that prefix, so a new
    // message using it would change them.
    Debug::AddListener([&](LogLevel, std::string_view m) {
        if (m.rfind("audio:", 0) == 0) audioLines.emplace_back(m);
    });

    std::printf("opening the sound device (SDL_AUDIODRIVER=%s)\n",
                SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "");
    Check(InstallSDLAudio(), "InstallSDLAudio opens a device or the dummy driver");
    auto* sdl = dynamic_cast<SDLAudioBackend*>(&Audio::backend());
    Check(sdl != nullptr, "SDL_mixer is the installed back end");
    // Everything below goes through SDL_mixer, so there is nothing further to check without it.
    if (!sdl) return 1;
    // the device opens on a thread of its own: a volume set meanwhile waits for it
    Audio::SetVolume(0.25f);
    Check(!sdl->driver().empty(), "the device is open once asked for (" + sdl->driver() + ")");
    // -1 asks for the volume without changing it. MIX_MAX_VOLUME is 128, so a quarter is 32.
    Check(Mix_MasterVolume(-1) == MIX_MAX_VOLUME / 4,
          "the volume set while it opened is applied (" + std::to_string(Mix_MasterVolume(-1)) + ")");
    Audio::SetVolume(1.f);
    // Counted only after the device was asked for above, since opening it is what writes the line.
    Check(audioLines.size() == 1, "exactly one log line about the device (" + std::to_string(audioLines.size()) + ")");
    if (expectFallback) {
        Check(sdl->driver() == "dummy", "fell back to the dummy driver (" + sdl->driver() + ")");
        Check(!audioLines.empty() && audioLines[0].find("no sound device") != std::string::npos,
              "the line says there is no sound device");
    }
    // The left side runs first, so the count already includes anything the second installation
    // logged.
    Check(InstallSDLAudio() && audioLines.size() == 1, "installing twice is harmless");

    fs::path dir = fs::temp_directory_path() / ("hr-audio-check-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    auto music = WriteClip(dir, "Music", Tone(0.5, 44100, 2, 330));
    auto effect = WriteClip(dir, "Effect", Tone(0.25, 22050, 1, 880));  // another rate: resampled on load
    Check(music && effect, "test clips load");
    if (!music || !effect) return 1;

    AudioBackend& b = Audio::backend();
    VoiceId loop = b.Play(*music, 0.5f, true);
    VoiceId e1 = b.Play(*effect, 0.8f, false);
    VoiceId e2 = b.Play(*effect, 0.8f, false);
    // An id of 0 means the voice did not start, and the two effects need different ids to be
    // controlled separately.
    Check(loop && e1 && e2 && e1 != e2, "a loop and two copies of an effect start");
    Check(b.IsPlaying(loop) && b.IsPlaying(e1) && b.IsPlaying(e2), "all three play at once");

    b.Pause(loop);
    Check(b.IsPaused(loop) && !b.IsPlaying(loop), "a paused voice is not playing");
    b.Resume(loop);
    Check(b.IsPlaying(loop), "and plays again when resumed");

    // a minimised window: everything falls silent where it is, and only what
    // was playing goes on afterwards
    b.Pause(e2);
    b.SuspendAll();
    // Read once everything is suspended and compared exactly after 100 ms: the place may not move
    // at all.
    const double placeBefore = b.Position(loop);
    Check(!b.IsPlaying(loop) && b.IsPaused(loop) && !b.IsPlaying(e1), "SuspendAll silences every voice");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Check(b.Position(loop) == placeBefore, "a suspended voice keeps its place (" + std::to_string(b.Position(loop) - placeBefore) + " s on)");
    b.ResumeAll();
    Check(b.IsPlaying(loop), "ResumeAll lets them go on");
    Check(b.IsPaused(e2), "a voice paused before stays paused");
    // A paused voice is not playing either, so without this the wait below would pass for e2
    // though it never reached its end.
    b.Resume(e2);

    Check(WaitFor([&] { return !b.IsPlaying(e1) && !b.IsPlaying(e2); }, 5.0), "the effects end by themselves");
    // One and a half lengths of the half-second tune is 0.75 s, longer than a full pass. A
    // position still below the length then shows that it started over.
    std::this_thread::sleep_for(std::chrono::duration<double>(music->length * 1.5));
    Check(b.IsPlaying(loop) && b.Position(loop) < music->length, "the loop plays on past its end");

    // the way the game plays sound: a component on an object
    GameObject* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetClip(effect);
    source->Play();
    Check(source->isPlaying(), "an AudioSource plays through SDL_mixer");
    Check(WaitFor([&] { return !source->isPlaying(); }, 5.0), "and stops at the end of its clip");

    b.Stop(loop);
    Check(!b.IsPlaying(loop), "Stop ends the loop");

    size_t before = audioLines.size();
    int errors = 0;
    // Counts only errors that name this clip, so other messages cannot disturb the result.
    int listener = Debug::AddListener([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error && m.find("Sound/Gone") != std::string::npos) ++errors;
    });
    AudioClip gone;
    gone.path = "Sound/Gone";
    // This file is never written, and the clip is filled in by hand because loading it would
    // already fail.
    gone.file = (dir / "gone.wav").string();
    gone.length = 1;
    // Played twice on purpose: both calls must return 0, but only the first may log the error.
    Check(b.Play(gone, 1.f, false) == 0 && b.Play(gone, 1.f, false) == 0, "a clip that cannot be decoded does not play");
    Check(errors == 1, "and says so once (" + std::to_string(errors) + ")");
    Debug::RemoveListener(listener);
    Check(audioLines.size() == before, "nothing else logged about the device");

    // The speaker object goes before the back end its AudioSource plays through.
    World::Reset();
    Audio::Shutdown();
    // Asks for the back end again, because `b` and `sdl` were taken before Shutdown replaced it.
    Check(dynamic_cast<SDLAudioBackend*>(&Audio::backend()) == nullptr, "Shutdown returns to the null back end");
    std::error_code ec;
    // Removed after the shutdown, when no voice uses the clips any more. A failed removal is
    // ignored and does not affect the result.
    fs::remove_all(dir, ec);
    SDL_Quit();
    std::printf("audio_sdl_check: %s\n", failures ? "FAILED" : "all good");
    return failures ? 1 : 0;
}
