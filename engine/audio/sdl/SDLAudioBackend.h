// SDL_mixer voices: every clip is decoded once into a chunk and played on a
// mixer channel, so a looping BGM and any number of overlapping effects (up to
// the channel count) mix together.
#pragma once

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTimeline.h"

struct Mix_Chunk;

namespace engine {

class SDLAudioBackend final : public AudioBackend {
public:
    // Mixer channels: one for music and plenty for effects laid over each
    // other (coins burst several at once). 16..64 is sensible.
    static constexpr int kChannels = 32;

    ~SDLAudioBackend() override;

    // Opens the device (or the dummy driver when there is none); logs one line
    // either way. False when no driver at all could open.
    bool Open();
    // The same on a thread of its own: probing the drivers takes a tenth of a
    // second where there is no sound card, which the start-up need not wait
    // for. The first call that needs the device waits for it (by then it is
    // long open); the master volume is kept until then.
    void OpenInBackground();
    // The driver SDL ended up with ("alsa", "pulseaudio", "dummy").
    const std::string& driver() const {
        Ready();
        return driver_;
    }

    const char* name() const override { return "SDL_mixer"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;
    void SuspendAll() override;
    void ResumeAll() override;
    void SetMasterVolume(float volume) override;

private:
    struct Voice {
        int channel;
        VoiceTimeline timeline;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // The voice that still owns its channel, or null.
    const Voice* Live(VoiceId id) const;
    bool TryOpen();
    // The part of opening that talks to the device (any thread); the log line
    // and the master volume follow on the caller's thread (Finish).
    void OpenDevice();
    void FinishOpen();
    // Waits for a background opening to end.
    void Ready() const;

    mutable std::thread opener_;
    bool fellBack_ = false;
    bool failed_ = false;
    std::string reason_, secondReason_;
    int outChannels_ = 0;
    float masterVolume_ = -1.f;  // set before the device was open: applied when it is

    bool open_ = false;
    bool ownSubsystem_ = false;
    bool warnedBusy_ = false;
    std::string driver_;
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null = failed to decode (logged)
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> suspended_;     // voices SuspendAll paused, for ResumeAll
    std::vector<VoiceId> channelOwner_;  // per mixer channel, the voice last started there
};

}  // namespace engine
