// Device start-up with the dummy-driver fallback, chunk decoding and channel
// bookkeeping for the SDL_mixer back end.
#include "engine/audio/sdl/SDLAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// 44.1 kHz stereo is what the generated sounds use, so nothing is resampled;
// 1024 frames is about 23 ms of latency, short enough for clicks.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

double Now() { return (double)SDL_GetPerformanceCounter() / (double)SDL_GetPerformanceFrequency(); }

int ToMixVolume(float v) { return (int)std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME); }

// With no sound card, ALSA writes a screenful of errors to stderr while SDL
// probes it; our one log line says it better. Silences stderr meanwhile.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        Debug::HoldConsole();  // the game's own log goes on meanwhile
        std::fflush(stderr);
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SDLAudioBackend::~SDLAudioBackend() {
    Ready();
    if (!open_) return;
    // Safe even when the window back end has already quit SDL: the mixer
    // then finds no device to lock or close.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (ownSubsystem_ && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SDLAudioBackend::TryOpen() {
    QuietStderr quiet;
    return Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) == 0;
}

bool SDLAudioBackend::Open() {
    if (open_ || failed_) return open_;
    Ready();
    if (!open_ && !failed_) {
        OpenDevice();
        FinishOpen();
    }
    return open_;
}

void SDLAudioBackend::OpenInBackground() {
    if (open_ || failed_ || opener_.joinable()) return;
    opener_ = std::thread([this] { OpenDevice(); });
}

void SDLAudioBackend::Ready() const {
    if (!opener_.joinable()) return;
    opener_.join();
    const_cast<SDLAudioBackend*>(this)->FinishOpen();
}

void SDLAudioBackend::OpenDevice() {
    bool subsystem = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!subsystem) {
        QuietStderr quiet;
        subsystem = ownSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!subsystem) reason_ = SDL_GetError();
    }
    bool ok = subsystem && TryOpen();
    if (subsystem && !ok) reason_ = Mix_GetError();

    if (!ok) {
        // No device (a server, a container): the dummy driver takes the sound
        // in real time and drops it, so everything else behaves as with a card.
        fellBack_ = true;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (subsystem) {
            ok = SDL_AudioInit("dummy") == 0;  // swaps the driver under the open subsystem
        } else {
            ok = ownSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        ok = ok && TryOpen();
    }
    if (!ok) {
        secondReason_ = Mix_GetError();
        if (ownSubsystem_ && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownSubsystem_ = false;
        failed_ = true;
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &outChannels_);
    bytesPerFrame_ = (int)SDL_AUDIO_BITSIZE(format) / 8 * outChannels_;
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
    Mix_Init(MIX_INIT_OGG);  // a failure shows as a decode error on the first .ogg
    const char* drv = SDL_GetCurrentAudioDriver();
    driver_ = drv ? drv : "?";
    open_ = true;
}

void SDLAudioBackend::FinishOpen() {
    if (failed_) {
        Debug::LogWarning("audio: no sound device (" + reason_ + ") and the dummy driver failed too (" +
                          secondReason_ + "); sound is off");
        return;
    }
    if (!open_) return;
    if (fellBack_)
        Debug::LogWarning("audio: no sound device (" + reason_ + "); playing silently through SDL's dummy driver");
    else
        Debug::Log("audio: SDL_mixer on " + driver_ + ", " + std::to_string(frequency_) + " Hz, " +
                   std::to_string(outChannels_) + " channels");
    if (masterVolume_ >= 0.f) Mix_MasterVolume(ToMixVolume(masterVolume_));
}

Mix_Chunk* SDLAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (clip.file.empty()) {
        Debug::LogError("sound " + clip.path + ": has no file to play");
    } else {
        SDL_RWops* file = SDL_RWFromFile(clip.file.c_str(), "rb");
        if (!file) Debug::LogError("sound " + clip.path + ": cannot open " + clip.file + " (" + SDL_GetError() + ")");
        else if (!(chunk = Mix_LoadWAV_RW(file, 1)))
            Debug::LogError("sound " + clip.path + ": cannot decode " + clip.file + " (" + Mix_GetError() + ")");
    }
    chunks_[clip.file] = chunk;  // a failure is remembered, so it is logged once
    return chunk;
}

VoiceId SDLAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Ready();
    if (!open_) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= (int)channelOwner_.size()) {
        if (ch >= 0) Mix_HaltChannel(ch);
        if (!warnedBusy_)
            Debug::LogWarning("audio: all " + std::to_string(kChannels) + " mixer channels are busy; " + clip.path +
                              " and later sounds are skipped while they are (said once)");
        warnedBusy_ = true;
        return 0;
    }
    if (VoiceId old = channelOwner_[ch]) voices_.erase(old);
    Mix_Volume(ch, ToMixVolume(volume));
    VoiceId id = Audio::NewVoiceId();
    channelOwner_[ch] = id;
    double length = bytesPerFrame_ > 0 && frequency_ > 0
                        ? (double)chunk->alen / ((double)bytesPerFrame_ * frequency_)
                        : clip.length;
    voices_[id] = Voice{ch, VoiceTimeline{length, loop, Now(), -1}};
    return id;
}

const SDLAudioBackend::Voice* SDLAudioBackend::Live(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || channelOwner_[it->second.channel] != id) return nullptr;
    return &it->second;
}

void SDLAudioBackend::Stop(VoiceId id) {
    Ready();
    if (const Voice* v = Live(id)) {
        Mix_HaltChannel(v->channel);
        channelOwner_[v->channel] = 0;
    }
    voices_.erase(id);
}

void SDLAudioBackend::Pause(VoiceId id) {
    Ready();
    if (!Live(id)) return;
    Voice& v = voices_[id];
    Mix_Pause(v.channel);
    v.timeline.Pause(Now());
}

void SDLAudioBackend::Resume(VoiceId id) {
    Ready();
    if (!Live(id)) return;
    Voice& v = voices_[id];
    Mix_Resume(v.channel);
    v.timeline.Resume(Now());
}

void SDLAudioBackend::SetVolume(VoiceId id, float volume) {
    Ready();
    if (const Voice* v = Live(id)) Mix_Volume(v->channel, ToMixVolume(volume));
}

bool SDLAudioBackend::IsPlaying(VoiceId id) const {
    Ready();
    const Voice* v = Live(id);
    return v && Mix_Playing(v->channel) && !Mix_Paused(v->channel);
}

bool SDLAudioBackend::IsPaused(VoiceId id) const {
    Ready();
    const Voice* v = Live(id);
    return v && Mix_Playing(v->channel) && Mix_Paused(v->channel);
}

double SDLAudioBackend::Position(VoiceId id) const {
    Ready();
    const Voice* v = Live(id);
    return v ? v->timeline.Position(Now()) : 0;
}

void SDLAudioBackend::StopAll() {
    Ready();
    if (open_) Mix_HaltChannel(-1);
    voices_.clear();
    suspended_.clear();
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

void SDLAudioBackend::SuspendAll() {
    Ready();
    for (auto& [id, v] : voices_) {
        if (!Live(id) || v.timeline.paused()) continue;
        Pause(id);
        suspended_.push_back(id);
    }
}

void SDLAudioBackend::ResumeAll() {
    Ready();
    for (VoiceId id : suspended_) Resume(id);  // a voice stopped meanwhile is no longer live: skipped
    suspended_.clear();
}

void SDLAudioBackend::SetMasterVolume(float volume) {
    if (opener_.joinable()) {  // still opening: applied once it is open
        masterVolume_ = volume;
        return;
    }
    if (open_) Mix_MasterVolume(ToMixVolume(volume));
}

}  // namespace engine
