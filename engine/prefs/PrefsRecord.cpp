// Preference file framing; little-endian fields, CRC-32 from zlib.
#include "engine/prefs/PrefsRecord.h"

#include <zlib.h>

#include <cstring>

namespace engine {
namespace {

constexpr char kMagic[4] = {'H', 'R', 'P', 'F'};
// Decode accepts exactly this number, so raising it makes every file written before read as
// broken.
constexpr uint8_t kVersion = 1;

// Shifting byte by byte keeps the file the same on any processor: 258 is stored as 2, 1, 0, 0.
void PutU32(char* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(const char* in) {
    uint32_t v = 0;
    // Without the cast to unsigned char, a byte of 0x80 or above could be sign-extended and set
    // all the higher bits.
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return v;
}

// Covers the header (with the checksum field itself left out), key and value,
// so a damaged length or type is caught as well as damaged content.
uint32_t Checksum(const char* header, std::string_view key, std::string_view value) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(header), 16);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(key.data()), static_cast<uInt>(key.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(value.data()), static_cast<uInt>(value.size()));
    return static_cast<uint32_t>(crc);
}

}  // namespace

// The string starts zero-filled, so the reserved bytes 6 and 7 are 0. Key "a" with value "12"
// takes 20 + 1 + 2 = 23 bytes.
std::string PrefsRecord::Encode(std::string_view key, PrefType type, std::string_view value) {
    std::string out(kHeaderSize + key.size() + value.size(), '\0');
    char* h = out.data();
    std::memcpy(h, kMagic, 4);
    h[4] = static_cast<char>(kVersion);
    h[5] = static_cast<char>(type);
    PutU32(h + 8, static_cast<uint32_t>(key.size()));
    PutU32(h + 12, static_cast<uint32_t>(value.size()));
    // Written last because the checksum reads the first 16 header bytes, which must be final by
    // then.
    PutU32(h + 16, Checksum(h, key, value));
    std::memcpy(h + kHeaderSize, key.data(), key.size());
    std::memcpy(h + kHeaderSize + key.size(), value.data(), value.size());
    return out;
}

// The output arguments are assigned only after every check has passed, so a failed call leaves
// them untouched.
std::string PrefsRecord::Decode(std::string_view bytes, std::string& key, PrefType& type, std::string& value) {
    if (bytes.empty()) return "the file is empty";
    if (bytes.size() < kHeaderSize)
        return "the file is shorter than its header (" + std::to_string(bytes.size()) + " bytes)";
    const char* h = bytes.data();
    if (std::memcmp(h, kMagic, 4) != 0) return "it does not start with the preference file mark";
    if (static_cast<uint8_t>(h[4]) != kVersion)
        return "unknown format version " + std::to_string(static_cast<unsigned char>(h[4]));
    uint8_t t = static_cast<uint8_t>(h[5]);
    // The range matches the PrefType enumerators, which makes the cast at the end valid.
    if (t < 1 || t > 3) return "unknown value type " + std::to_string(t);
    // Held in 64 bits so that the sum of two 32-bit lengths cannot wrap round to the real file
    // size.
    uint64_t keyLen = GetU32(h + 8);
    uint64_t valueLen = GetU32(h + 12);
    uint64_t expected = kHeaderSize + keyLen + valueLen;
    // Demanding an exact match rejects trailing bytes as well as truncation, and keeps both substr
    // calls below in range.
    if (expected != bytes.size())
        return "the header announces " + std::to_string(expected) + " bytes but the file has " +
               std::to_string(bytes.size()) + (expected > bytes.size() ? " (truncated)" : "");
    std::string_view k = bytes.substr(kHeaderSize, keyLen);
    std::string_view v = bytes.substr(kHeaderSize + keyLen, valueLen);
    if (GetU32(h + 16) != Checksum(h, k, v)) return "the checksum does not match the content";
    key.assign(k);
    value.assign(v);
    type = static_cast<PrefType>(t);
    return "";
}

}  // namespace engine
