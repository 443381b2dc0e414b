// A sound asset (".wav", ".ogg"): where the file is and how long it plays.
// The header is read here without decoding, so headless runs know every clip's
// length; the SDL back end decodes the file itself when the clip first plays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    static constexpr std::array<const char*, 2> kExtensions = {".ogg", ".wav"};
    // Null, with one log line naming the file, when the header is damaged.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& file, const std::string& path);
    // Reads the header from bytes already in memory; on failure returns null
    // and puts the reason in `error`.
    static std::shared_ptr<AudioClip> FromBytes(std::string_view bytes, std::string& error);

    std::string path;  // resource path, "Sound/BGM1"
    std::string file;  // full file name on disk
    float length = 0;  // seconds
    int channels = 0;
    int frequency = 0;    // samples per second
    int64_t samples = 0;  // per channel
};

}  // namespace engine
