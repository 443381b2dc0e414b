// Background music (one track on a loop, or a random playlist) and one-shot
// effects, obeying the player's music and effect switches.
#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ManagerObject.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "SoundManager";
    static constexpr float kBGMVolume = 0.25f;
    // Asked of the effect player; the engine plays at most full volume (1).
    static constexpr float kEffectVolume = 1.25f;

    static inline SoundManager* instance = nullptr;
    static inline std::map<std::string, std::shared_ptr<engine::AudioClip>> LoadedClips;
    static inline engine::Ref<engine::AudioSource> bgmAudioSource;
    static inline engine::Ref<engine::AudioSource> effectAudioSource;
    static inline std::shared_ptr<engine::AudioClip> currentBGM;
    static inline bool canPlayBGM = true;
    static inline bool canPlayEffectSound = true;
    static inline std::vector<std::string> bgms;

    ~SoundManager() override;

    // Takes the two switches from the saved settings and makes the music
    // player (looping) and the effect player on this object.
    void InitManager() override;
    // Playlist mode: a new random track as soon as one ends.
    void Update() override;

    // "Sound/<name>", or null when there is no such sound.
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& bgmName);
    // One track, looping.
    static void PlayBGM(const std::string& soundName);
    // A playlist: a random track, then another (never the one that just ended) whenever one ends.
    static void PlayBGM(const std::vector<std::string>& soundNames);
    // Cuts off the effect that is playing.
    static void PlayEffectSound(const std::string& soundName, float Volume = kEffectVolume);
    // An effect of the hospital's own (a cure somewhere): it plays only while
    // no other effect does, so it never cuts off what the player's tap made.
    static void PlayAmbientEffect(const std::string& soundName, float Volume);
    static void SetBGMEnable(bool enable);
    static void SetEffectSoundEnable(bool enable);

private:
    // currentBGM = a random entry of `bgms` (nothing for an empty list).
    static void PickFromPlaylist();
    static inline std::minstd_rand musicDraws_;
    static inline bool musicDrawsSeeded_ = false;
};

}  // namespace game
