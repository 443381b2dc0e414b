// AudioSource: clip, level and voice bookkeeping over the installed back end.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Turns clip, level and playback calls into voice calls on whichever back end is installed at that
// moment. One main voice plays clip_, while one-shots sit in a list, each with its own scale.
// Levels pass through EffectiveVolume, so mute reaches both kinds. Stop ends both and forgets
// their ids, so OnDisable, OnDestroy and the destructor can each call it in turn.
AudioSource::~AudioSource() {
    // a source removed without OnDestroy (world teardown) must not leave voices behind
    Stop();
}

std::string AudioSource::Where() const {
    return "AudioSource on " + (gameObject() ? gameObject()->name() : std::string("?"));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (voice_) Audio::backend().Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
    warnedNoClip_ = false;
}

void AudioSource::SetClip(const std::string& path) {
    auto clip = Resources::Load<AudioClip>(path);
    // a damaged file has already said why; only a missing one needs saying here
    if (!clip && !Resources::Exists(path, std::span<const char* const>(AudioClip::kExtensions)))
        Debug::LogWarning(Where() + ": no sound " + path + " (.ogg or .wav) in the assets");
    SetClip(std::move(clip));
    // Must follow SetClip, which clears the flag when the clip changes.
    warnedNoClip_ = !clip_;  // the reason is logged; Play stays quiet about it
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    auto& b = Audio::backend();
    if (voice_) b.SetVolume(voice_, EffectiveVolume());
    for (auto& s : oneShots_) b.SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Re-sends the unchanged volume_, so sounding voices drop to 0 or regain their level.
    SetVolume(volume_);
}

// Volume 0.6 at scale 0.5 gives 0.3; at scale 2 the product 1.2 is cut to 1.
float AudioSource::EffectiveVolume(float scale) const { return mute_ ? 0.f : std::clamp(volume_ * scale, 0.f, 1.f); }

void AudioSource::Play() {
    auto& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    if (!clip_) {
        if (!warnedNoClip_) Debug::LogWarning(Where() + ": Play without a clip");
        warnedNoClip_ = true;
        return;
    }
    voice_ = b.Play(*clip_, EffectiveVolume(), loop_);
}

void AudioSource::Stop() {
    auto& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    for (auto& s : oneShots_) b.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Only the main voice pauses; one-shots play on.
    if (voice_) Audio::backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_) Audio::backend().Resume(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    auto& b = Audio::backend();
    // Ended one-shots are dropped here, or the list would grow until the next Stop.
    std::erase_if(oneShots_, [&b](const OneShot& s) { return !b.IsPlaying(s.voice); });
    if (!clip) {
        Debug::LogWarning(Where() + ": PlayOneShot without a clip");
        return;
    }
    volumeScale = std::max(volumeScale, 0.f);
    // A refused sound returns voice 0 and is not kept. The scale is stored so that SetVolume can
    // work out this voice's level again later.
    if (VoiceId v = b.Play(*clip, EffectiveVolume(volumeScale), false)) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const { return voice_ && Audio::backend().IsPlaying(voice_); }

float AudioSource::time() const { return voice_ ? (float)Audio::backend().Position(voice_) : 0.f; }

void AudioSource::ReadFields(const FieldReader& f) {
    std::string path;
    float v;
    bool on;
    if (f.Read("clip", path)) {
        if (path.empty()) SetClip(std::shared_ptr<AudioClip>());
        else SetClip(path);
    }
    // Goes through the setter for its clamp: a template value of 1.5 becomes 1.
    if (f.Read("volume", v)) SetVolume(v);
    if (f.Read("loop", on)) loop_ = on;
    if (f.Read("playOnAwake", on)) playOnAwake_ = on;
    if (f.Read("mute", on)) SetMute(on);
}

void AudioSource::OnEnable() {
    // Testing clip_ first spares a source without a clip the warning in Play.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
