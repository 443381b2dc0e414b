// What AudioSource needs from a sound back end: start a clip on a voice, then
// pause, resume, stop or re-level that voice. The null back end keeps time on
// the game clock; the SDL_mixer one (engine/audio/sdl) plays for real.
#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// A playing clip. 0 means none; a voice id is never reused, so a stale id just
// reports "not playing".
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts the clip at `volume` (0..1); 0 when it cannot play (logged).
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True while the voice makes sound: false once a non-looping clip has
    // ended, after Stop, and while paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip (wraps for loops); 0 for an unknown voice.
    virtual double Position(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
    // Silences every voice where it is, and later lets the same ones go on
    // (the window was minimised). Voices paused on their own stay paused. The
    // null back end needs neither: its voices run on the game clock, which
    // stops too.
    virtual void SuspendAll() {}
    virtual void ResumeAll() {}
    // Overall volume 0..1 over every voice.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
