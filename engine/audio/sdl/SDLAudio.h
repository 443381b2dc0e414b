// Sound in the window build: SDL_mixer behind the engine's AudioBackend.
#pragma once

namespace engine {

// Makes SDL_mixer the back end AudioSource plays through and opens the sound
// device on a thread of its own (the first sound waits for it). With no
// device it falls back to SDL's dummy driver (silent, real time) and logs one
// line; it never fails the game: if even that cannot open, sounds are
// refused (Play gives no voice) and one line says sound is off.
bool InstallSDLAudio();

}  // namespace engine
