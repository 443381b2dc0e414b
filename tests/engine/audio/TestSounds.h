// Sound files the audio tests write for themselves: PCM WAVs of a given
// length and format, and byte-level helpers for damaged and Ogg files.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace audio_test {

inline void Put16(std::string& s, uint32_t v) {
    s += (char)(v & 0xFF);
    s += (char)((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
inline void Put64(std::string& s, uint64_t v) {
    Put32(s, (uint32_t)v);
    Put32(s, (uint32_t)(v >> 32));
}

struct WavFormat {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    int formatTag = 1;     // 1 = PCM
    bool listChunk = false;  // an odd-sized chunk before "data", as editors write
};

// A quiet 440 Hz tone of `frames` frames. `cutBytes` removes bytes from the end
// while the header still promises them (a file cut short).
inline std::string MakeWav(int64_t frames, WavFormat f = {}, size_t cutBytes = 0) {
    const uint32_t block = (uint32_t)(f.channels * f.bits / 8);
    const uint32_t dataBytes = (uint32_t)frames * block;
    std::string s = "RIFF";
    Put32(s, 0);  // patched below
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, (uint32_t)f.formatTag);
    Put16(s, (uint32_t)f.channels);
    Put32(s, (uint32_t)f.rate);
    Put32(s, (uint32_t)f.rate * block);
    Put16(s, block);
    Put16(s, (uint32_t)f.bits);
    if (f.listChunk) {
        s += "LIST";
        Put32(s, 5);
        s += "INFOx";
        s += '\0';  // pad byte
    }
    s += "data";
    Put32(s, dataBytes);
    for (int64_t i = 0; i < frames; ++i) {
        int v = (int)(((i * 440 * 2 / f.rate) % 2) ? 2000 : -2000);
        for (int c = 0; c < f.channels; ++c) {
            if (f.bits == 8) s += (char)(128 + v / 256);
            else {
                uint32_t u = (uint32_t)(v * (1 << (f.bits - 16)));
                for (int b = 0; b < f.bits / 8; ++b) s += (char)((u >> (8 * b)) & 0xFF);
            }
        }
    }
    uint32_t riff = (uint32_t)s.size() - 8;
    for (int b = 0; b < 4; ++b) s[4 + b] = (char)((riff >> (8 * b)) & 0xFF);
    if (cutBytes) s.resize(s.size() - cutBytes);
    return s;
}

inline std::string MakeWavSeconds(double seconds, WavFormat f = {}) {
    return MakeWav((int64_t)(seconds * f.rate + 0.5), f);
}

// One Ogg page holding `body` as a single packet.
inline std::string OggPage(uint32_t serial, uint64_t granule, const std::string& body) {
    std::string s = "OggS";
    s += '\0';  // version
    s += '\0';  // header type
    Put64(s, granule);
    Put32(s, serial);
    Put32(s, 0);  // page sequence
    Put32(s, 0);  // checksum (not checked by the header reader)
    size_t segments = body.size() / 255 + 1;
    s += (char)segments;
    for (size_t i = 0; i + 1 < segments; ++i) s += (char)255;
    s += (char)(body.size() % 255);
    return s + body;
}

// The Vorbis identification packet for `channels` and `rate`.
inline std::string VorbisIdentification(int channels, int rate) {
    std::string s;
    s += (char)1;
    s += "vorbis";
    Put32(s, 0);  // version
    s += (char)channels;
    Put32(s, (uint32_t)rate);
    Put32(s, 0);
    Put32(s, 128000);
    Put32(s, 0);
    s += (char)0xB8;  // block sizes
    s += (char)1;     // framing
    return s;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace audio_test
