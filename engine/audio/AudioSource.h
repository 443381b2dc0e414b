// Plays a clip from a scene object: music on a loop, a jingle once, short
// effects laid over each other with PlayOneShot. Template fields:
//   {"type": "AudioSource", "clip": "Sound/BGM1", "volume": 0.6, "loop": true,
//    "playOnAwake": true, "mute": false}
// Like most engines: playOnAwake plays whenever the source is enabled, and
// disabling or destroying the source stops what it plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;

class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Loads "Sound/..." through Resources; a missing or damaged sound logs one
    // line and leaves the source without a clip.
    void SetClip(const std::string& path);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    // A muted source keeps playing (and its time runs on), silently.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from the beginning (restarting it if it plays).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays another clip once over whatever this source plays; Stop ends it too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);

    // False once a non-looping clip has ended, after Stop and while paused.
    bool isPlaying() const;
    // Seconds into the clip (0 when nothing plays).
    float time() const;

    void ReadFields(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1.f) const;
    std::string Where() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool warnedNoClip_ = false;
    VoiceId voice_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
