// Sound in the window build: SDL_mixer behind the engine's AudioBackend.
#pragma once

namespace engine {

// Opens the sound device and makes SDL_mixer the back end AudioSource plays
// through. With no device it falls back to SDL's dummy driver (silent, real
// time) and logs one line; it never fails the game: if even that cannot open,
// the null back end stays and the result is false.
bool InstallSDLAudio();

}  // namespace engine
