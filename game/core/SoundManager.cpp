// Music player, playlist and effect player.
#include "game/core/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreLinks.h"

namespace game {

SoundManager::~SoundManager() {
    if (instance == this) instance = nullptr;
}

void SoundManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    canPlayBGM = CoreLinks::GetEnableBGSound();
    canPlayEffectSound = CoreLinks::GetEnableEffectSound();
    currentBGM = nullptr;
    bgms.clear();
    auto* bgm = gameObject()->AddComponent<engine::AudioSource>();
    bgm->SetPlayOnAwake(false);
    bgm->SetLoop(true);
    bgm->SetVolume(kBGMVolume);
    bgmAudioSource = bgm;
    auto* effect = gameObject()->AddComponent<engine::AudioSource>();
    effect->SetPlayOnAwake(false);
    effect->SetVolume(kEffectVolume);
    effectAudioSource = effect;
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(const std::string& bgmName) {
    auto it = LoadedClips.find(bgmName);
    if (it != LoadedClips.end()) return it->second;
    auto clip = engine::Resources::Load<engine::AudioClip>("Sound/" + bgmName);
    if (clip) LoadedClips.emplace(bgmName, clip);
    return clip;
}

void SoundManager::PlayBGM(const std::string& soundName) {
    currentBGM = LoadClip(soundName);
    engine::AudioSource* player = bgmAudioSource.get();
    if (!canPlayBGM || !currentBGM || !player) return;
    player->SetClip(currentBGM);
    player->SetLoop(true);
    player->Play();
}

void SoundManager::PickFromPlaylist() {
    // an empty list has nothing to pick (and nothing to divide by)
    if (bgms.empty()) {
        currentBGM = nullptr;
        return;
    }
    // A track ends when the sound device says so, at no fixed game time: the
    // music draws from its own sequence (seeded once from the game's), so a
    // seeded, fixed-step run plays out the same whatever the device does.
    if (!musicDrawsSeeded_) {
        musicDraws_.seed(static_cast<uint32_t>(engine::Random::Range(1, 2147483647)));
        musicDrawsSeeded_ = true;
    }
    const int n = (int)bgms.size();
    int index = static_cast<int>(musicDraws_() % 100u) % n;
    // the same minute of music twice in a row sounds like a stuck record: the next one instead
    if (n > 1 && currentBGM && LoadClip(bgms[index]) == currentBGM) index = (index + 1) % n;
    currentBGM = LoadClip(bgms[index]);
}

void SoundManager::PlayBGM(const std::vector<std::string>& soundNames) {
    bgms = soundNames;
    PickFromPlaylist();
    engine::AudioSource* player = bgmAudioSource.get();
    if (!canPlayBGM || !currentBGM || !player) return;
    player->SetClip(currentBGM);
    player->SetLoop(false);
    player->Play();
}

void SoundManager::Update() {
    engine::AudioSource* player = bgmAudioSource.get();
    if (!player || player->loop() || player->isPlaying()) return;
    PickFromPlaylist();
    if (!canPlayBGM || !currentBGM) return;
    player->SetClip(currentBGM);
    player->Play();
}

void SoundManager::PlayEffectSound(const std::string& soundName, float Volume) {
    if (!canPlayEffectSound) return;
    auto clip = LoadClip(soundName);
    engine::AudioSource* player = effectAudioSource.get();
    if (!clip || !player) return;
    player->SetClip(clip);
    player->SetVolume(Volume);
    player->Play();
}

void SoundManager::PlayAmbientEffect(const std::string& soundName, float Volume) {
    if (engine::AudioSource* player = effectAudioSource.get(); player && player->isPlaying()) return;
    PlayEffectSound(soundName, Volume);
}

void SoundManager::SetBGMEnable(bool enable) {
    canPlayBGM = enable;
    engine::AudioSource* player = bgmAudioSource.get();
    if (!player) return;
    if (!enable) {
        player->Stop();
        return;
    }
    if (currentBGM) {
        player->SetClip(currentBGM);
        player->Play();
    }
}

void SoundManager::SetEffectSoundEnable(bool enable) {
    canPlayEffectSound = enable;
    if (engine::AudioSource* player = effectAudioSource.get()) player->Stop();
}

}  // namespace game
