// 16-bit PCM WAV output.
#pragma once

#include <string>

#include "tools/soundsynth/Synth.h"

namespace synth {

// The file's bytes: RIFF header, "fmt " and "data"; samples clipped to -1..1.
std::string EncodeWav(const Buffer& b);
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace synth
