// The bytes of one preference file: a fixed header (magic, version, value
// type, key and value lengths, CRC-32) followed by the key and the value, so
// that a torn or damaged file is recognised instead of being read as a value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class PrefType : uint8_t { String = 1, Int = 2, Float = 3 };

// A stored value. The text is shared between the in-memory view and the
// writer thread so that a 50 KB save is not copied on its way to disk.
struct PrefValue {
    PrefType type = PrefType::String;
    std::shared_ptr<const std::string> text;
};

class PrefsRecord {
public:
    // "HRPF", version, type, reserved, key length, value length, CRC-32.
    static constexpr size_t kHeaderSize = 20;
    // Anything larger is treated as damage rather than allocated.
    static constexpr size_t kMaxFileSize = size_t{256} << 20;

    static std::string Encode(std::string_view key, PrefType type, std::string_view value);

    // Checks a whole file's bytes. On success fills key, type and value and
    // returns ""; otherwise returns what is wrong, in words for the log.
    static std::string Decode(std::string_view bytes, std::string& key, PrefType& type, std::string& value);
};

}  // namespace engine
