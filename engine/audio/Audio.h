// The sound service: which back end plays (the null one until the window build
// installs SDL_mixer) and the overall volume, like a listener's.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
public:
    static AudioBackend& backend();
    // Replaces the back end; voices of the old one stop. Null restores the null back end.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Drops the installed back end (closing its device) and returns to the null one.
    static void Shutdown() { SetBackend(nullptr); }

    // Overall volume, 0..1, applied on top of every source's own.
    static float volume() { return volume_; }
    static void SetVolume(float volume);

    // Ids for new voices, unique across back ends for the life of the process.
    static VoiceId NewVoiceId() { return ++lastVoice_; }

private:
    static inline float volume_ = 1.f;
    static inline VoiceId lastVoice_ = 0;
};

}  // namespace engine
