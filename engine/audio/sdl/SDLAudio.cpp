// Installing the SDL_mixer back end.
#include "engine/audio/sdl/SDLAudio.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SDLAudioBackend.h"

namespace engine {

// Starts opening the device before handing over the back end, so SetBackend's volume is held until
// opening ends; repeat calls change nothing.
bool InstallSDLAudio() {
    if (dynamic_cast<SDLAudioBackend*>(&Audio::backend())) return true;
    auto backend = std::make_unique<SDLAudioBackend>();
    backend->OpenInBackground();
    Audio::SetBackend(std::move(backend));
    return true;
}

}  // namespace engine
