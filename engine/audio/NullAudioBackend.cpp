// Voices timed on the game clock.
#include "engine/audio/NullAudioBackend.h"

#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

double Now() { return Time::timeAsDouble(); }

}  // namespace

VoiceId NullAudioBackend::Play(const AudioClip& clip, float, bool loop) {
    // forget voices that have finished, so one-shots do not pile up
    double now = Now();
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.Ended(now) ? voices_.erase(it) : std::next(it);
    if (clip.length <= 0) return 0;
    VoiceId id = Audio::NewVoiceId();
    voices_[id] = VoiceTimeline{clip.length, loop, now, -1};
    return id;
}

const VoiceTimeline* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    // a clock put back to zero (a fresh application) ends what played before
    if (Now() < it->second.startedAt) return nullptr;
    return &it->second;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Find(voice)) voices_[voice].Pause(Now());
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Find(voice)) voices_[voice].Resume(Now());
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const VoiceTimeline* v = Find(voice);
    return v && !v->paused() && !v->Ended(Now());
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const VoiceTimeline* v = Find(voice);
    return v && v->paused() && !v->Ended(Now());
}

size_t NullAudioBackend::playingCount() const {
    size_t n = 0;
    for (auto& [id, v] : voices_) n += IsPlaying(id);
    return n;
}

double NullAudioBackend::Position(VoiceId voice) const {
    const VoiceTimeline* v = Find(voice);
    return v ? v->Position(Now()) : 0;
}

}  // namespace engine
