// WAV encoding, little-endian as the format demands.
#include "tools/soundsynth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace synth {
namespace {

// Shifting puts the low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
void Put16(std::string& s, uint32_t v) {
    s += (char)(v & 0xFF);
    s += (char)((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

}  // namespace

std::string EncodeWav(const Buffer& b) {
    const uint32_t frames = (uint32_t)b.frames();
    const uint32_t channels = (uint32_t)b.channels;
    const uint32_t dataBytes = frames * channels * 2;
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // RIFF counts only what follows this field, so the 44-byte header loses the 8 bytes of tag and
    // size.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, channels);
    Put32(s, (uint32_t)b.rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(s, (uint32_t)b.rate * channels * 2);
    Put16(s, channels * 2);
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    // Clamping first keeps the rounded value within -32767..32767, so the int16_t cast cannot
    // overflow; -1.0 becomes -32767, stored as 0x8001.
    auto sample = [](float v) {
        return (uint32_t)(uint16_t)(int16_t)std::lround(std::clamp((double)v, -1.0, 1.0) * 32767.0);
    };
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(s, sample(b.left[i]));
        if (channels == 2) Put16(s, sample(b.right[i]));
    }
    return s;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    // write beside the target, then rename, so an interrupted build never
    // leaves a half file that looks up to date
    std::string temp = path + ".part";
    // Binary mode, or Windows would expand every 0x0A byte in the samples.
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the && so the file is closed even after a short write; its flush can
    // fail too.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace synth
