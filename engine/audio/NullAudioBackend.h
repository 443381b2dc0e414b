// The headless back end: no sound, but a clip counts as playing for its length
// in game time (loops for ever), so playlists and "wait for the jingle" logic
// behave the same with and without a device.
#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTimeline.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override { voices_.clear(); }
    void SetMasterVolume(float) override {}

    // Voices making sound now (tests, and the headless soak's bounds).
    size_t playingCount() const;

private:
    const VoiceTimeline* Find(VoiceId voice) const;
    std::map<VoiceId, VoiceTimeline> voices_;
};

}  // namespace engine
