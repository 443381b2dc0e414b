// Header readers for WAV (RIFF chunks) and Ogg Vorbis (identification packet
// plus the granule position of the last page, which is the sample count).
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

uint32_t U16(std::string_view b, size_t at) {
    return (uint32_t)(uint8_t)b[at] | (uint32_t)(uint8_t)b[at + 1] << 8;
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
uint64_t U64(std::string_view b, size_t at) { return (uint64_t)U32(b, at) | (uint64_t)U32(b, at + 4) << 32; }

bool SaneFormat(int channels, int frequency, std::string& error) {
    if (channels < 1 || channels > 8) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (frequency < 1000 || frequency > 384000) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return false;
    }
    return true;
}

// `b` is the start of the file (or all of it); `fileSize` the whole size.
std::shared_ptr<AudioClip> ReadWav(std::string_view b, uint64_t fileSize, std::string& error,
                                   std::string& warning) {
    if (b.size() < 12 || b.substr(8, 4) != "WAVE") {
        error = "not a WAVE file";
        return nullptr;
    }
    int channels = 0, frequency = 0, blockAlign = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) {
                error = "format chunk is too short";
                return nullptr;
            }
            uint32_t tag = U16(b, body);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                error = "compressed WAV (format " + std::to_string(tag) + ") is not supported";
                return nullptr;
            }
            channels = (int)U16(b, body + 2);
            frequency = (int)U32(b, body + 4);
            blockAlign = (int)U16(b, body + 12);
            bits = (int)U16(b, body + 14);
            if (!SaneFormat(channels, frequency, error)) return nullptr;
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                error = "unsupported sample size " + std::to_string(bits) + " bits";
                return nullptr;
            }
            if (blockAlign != channels * bits / 8) {
                error = "block size does not match channels and sample size";
                return nullptr;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "sample data comes before the format chunk";
                return nullptr;
            }
            // A file cut short keeps what it has: the decoder drops the missing frames too.
            uint64_t available = fileSize - body;
            if (size > available) {
                warning = "sample data is cut short (" + std::to_string(available) + " of " +
                          std::to_string(size) + " bytes)";
                size = available;
            }
            auto clip = std::make_shared<AudioClip>();
            clip->channels = channels;
            clip->frequency = frequency;
            clip->samples = (int64_t)(size / (uint64_t)blockAlign);
            clip->length = (float)((double)clip->samples / frequency);
            return clip;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no sample data" : "no format chunk";
    return nullptr;
}

// `b` is the start of the file, `tail` its last bytes, which begin at `tailAt`.
std::shared_ptr<AudioClip> ReadOgg(std::string_view b, std::string_view tail, uint64_t tailAt,
                                   std::string& error) {
    // first page: 27-byte header, segment table, then the identification packet
    if (b.size() < 28) {
        error = "Ogg file is too short";
        return nullptr;
    }
    uint32_t serial = U32(b, 14);
    size_t segments = (uint8_t)b[26];
    size_t packet = 27 + segments;
    if (packet + 30 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") {
        error = "Ogg file does not hold Vorbis audio";
        return nullptr;
    }
    int channels = (uint8_t)b[packet + 11];
    int frequency = (int)U32(b, packet + 12);
    if (!SaneFormat(channels, frequency, error)) return nullptr;

    // the last page of this stream that ends a packet carries the total sample count
    int64_t samples = -1;
    for (size_t at = tail.size() >= 27 ? tail.size() - 26 : 0; at-- > 0;) {
        if (tailAt + at <= packet) break;
        if (tail[at] != 'O' || tail.compare(at, 4, "OggS") != 0) continue;
        uint64_t granule = U64(tail, at + 6);
        if (U32(tail, at + 14) != serial || granule == ~uint64_t(0)) continue;
        samples = (int64_t)granule;
        break;
    }
    if (samples <= 0) {
        error = "Ogg file has no audio pages";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels;
    clip->frequency = frequency;
    clip->samples = samples;
    clip->length = (float)((double)samples / frequency);
    return clip;
}

std::shared_ptr<AudioClip> Read(std::string_view head, std::string_view tail, uint64_t size,
                                std::string& error, std::string& warning) {
    if (head.size() >= 4 && head.substr(0, 4) == "RIFF") return ReadWav(head, size, error, warning);
    if (head.size() >= 4 && head.substr(0, 4) == "OggS") return ReadOgg(head, tail, size - tail.size(), error);
    error = size == 0 ? "the file is empty" : "neither WAV nor Ogg";
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string_view bytes, std::string& error) {
    std::string warning;
    return Read(bytes, bytes, bytes.size(), error, warning);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& file, const std::string& path) {
    // Only the ends are read: the format is at the front, an Ogg's length in its
    // last page (at most 64 KiB long). Long music then costs no decoding here.
    constexpr uint64_t kEnd = 64 * 1024;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        Debug::LogError("sound " + path + ": cannot read " + file);
        return nullptr;
    }
    uint64_t size = (uint64_t)in.tellg();
    std::string head(std::min(size, 4 * kEnd), '\0');
    std::string tail(std::min(size, kEnd), '\0');
    in.seekg(0);
    in.read(head.data(), (std::streamsize)head.size());
    in.seekg((std::streamoff)(size - tail.size()));
    in.read(tail.data(), (std::streamsize)tail.size());
    if (!in) {
        Debug::LogError("sound " + path + ": cannot read " + file);
        return nullptr;
    }
    std::string error, warning;
    auto clip = Read(head, tail, size, error, warning);
    if (!clip) {
        Debug::LogError("sound " + path + ": " + file + " is damaged (" + error + ")");
        return nullptr;
    }
    if (!warning.empty()) Debug::LogWarning("sound " + path + ": " + file + ": " + warning);
    clip->path = path;
    clip->file = file;
    return clip;
}

}  // namespace engine
