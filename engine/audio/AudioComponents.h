// Registers the audio components with the component registry by class name.
#pragma once

namespace engine {

// "AudioSource".
void RegisterAudioComponents();

}  // namespace engine
