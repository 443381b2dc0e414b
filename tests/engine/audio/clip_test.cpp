// AudioClip headers: lengths and formats read from WAV and Ogg files without
// decoding, and damaged files refused with a line that names them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace audio_test;
namespace fs = std::filesystem;

// Builds sound files as byte strings and checks what AudioClip makes of their headers. The
// AudioClipHeader tests hand the bytes straight to FromBytes and read its error string, so they
// need neither files nor the log. The AudioClipFiles tests write such bytes under a temporary root
// and go through Resources::Load, which brings in path lookup, the cache and the log lines.
TEST(AudioClipHeader, ReadsWavFormats) {
    struct Case {
        const char* what;
        // Counted per channel: 88200 stereo frames at 44100 Hz last 2 s, and clip->samples must
        // give 88200, not 176400.
        int64_t frames;
        WavFormat format;
        float length;
    } cases[] = {
        {"mono 16-bit 22 kHz", 11025, {22050, 1, 16}, 0.5f},
        {"stereo 16-bit 44 kHz", 88200, {44100, 2, 16}, 2.0f},
        {"mono 8-bit 8 kHz", 2000, {8000, 1, 8}, 0.25f},
        {"stereo 24-bit 48 kHz", 4800, {48000, 2, 24}, 0.1f},
        {"a LIST chunk of odd size before the data", 22050, {22050, 1, 16, 1, true}, 1.0f},
        {"float samples", 44100, {44100, 1, 32, 3}, 1.0f},
    };
    for (auto& c : cases) {
        std::string error;
        auto clip = AudioClip::FromBytes(MakeWav(c.frames, c.format), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_NEAR(clip->length, c.length, 1e-5) << c.what;
        EXPECT_EQ(clip->channels, c.format.channels) << c.what;
        EXPECT_EQ(clip->frequency, c.format.rate) << c.what;
        EXPECT_EQ(clip->samples, c.frames) << c.what;
    }
}

TEST(AudioClipHeader, RefusesDamagedFiles) {
    std::string good = MakeWav(1000);
    std::string noWave = good;
    // Bytes 8 to 11 hold the form type, after "RIFF" and the size. The rest stays a valid WAV, so
    // only that check can fail.
    noWave.replace(8, 4, "AVI ");
    // The zero bytes are added as separate strings because a plain literal would end at its first
    // zero.
    std::string noFormat = "RIFF" + std::string(4, '\0') + "WAVE" + "data" + std::string(4, '\0');
    std::string badChannels = good;
    // 12 bytes of RIFF header, 8 of chunk header and 2 of format tag put the count at 22. It is a
    // little-endian 1, so clearing the low byte is enough.
    badChannels[22] = 0;  // channel count 0
    struct Case {
        const char* what;
        std::string bytes;
        // Part of the expected error text. Matching it shows that the file was refused for the
        // intended reason and not by an earlier check.
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"some other file", "\x89PNG\r\n\x1a\n....", "neither WAV nor Ogg"},
        {"RIFF but not WAVE", noWave, "not a WAVE"},
        {"data before any format", noFormat, "before the format"},
        {"compressed samples", MakeWav(100, {22050, 1, 16, 2}), "compressed"},
        {"no channels", badChannels, "channel"},
        {"cut inside the header", good.substr(0, 30), "format chunk"},
        {"Ogg that is not Vorbis", OggPage(7, 0, "OpusHead" + std::string(30, '\0')), "Vorbis"},
        {"Ogg with no audio pages", OggPage(7, 0, VorbisIdentification(2, 44100)), "no audio"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromBytes(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Granule positions of Vorbis pages count samples from the start, so 132300 at 44100 Hz is 3 s.
// The two pages after it are traps: all ones means that no packet ends there, and 999999 belongs
// to serial 99. Using either would give a wrong length.
TEST(AudioClipHeader, OggLengthComesFromTheLastPageOfItsStream) {
    const uint32_t serial = 0x1234;
    std::string file = OggPage(serial, 0, VorbisIdentification(2, 44100));
    file += OggPage(serial, 0, std::string(300, 'c'));           // comment and setup headers
    file += OggPage(serial, 44100, std::string(4000, 'a'));      // audio
    file += OggPage(serial, 132300, std::string(4000, 'a'));     // the last page: 3 s
    file += OggPage(serial, ~uint64_t(0), std::string(50, 'a')); // a page where no packet ends
    file += OggPage(99, 999999, std::string(20, 'x'));           // another stream's page
    std::string error;
    auto clip = AudioClip::FromBytes(file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_EQ(clip->samples, 132300);
    EXPECT_NEAR(clip->length, 3.0f, 1e-5);
}

class AudioClipFiles : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        folder = testing_support::MakeTempDir("hr-sounds");
        fs::create_directories(fs::path(folder) / "Sound");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
        TestWorld::TearDown();
    }
    std::string Put(const std::string& name, const std::string& bytes) {
        std::string file = (fs::path(folder) / "Sound" / name).string();
        WriteBytes(file, bytes);
        // Set after the write, so a root listed at that moment already holds the file.
        Resources::SetRoots({folder});
        return file;
    }
    std::string folder;
};

TEST_F(AudioClipFiles, LoadsByPathIgnoringCase) {
    std::string file = Put("Beep.wav", MakeWavSeconds(0.75));
    auto clip = Resources::Load<AudioClip>("sound/BEEP");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.75f, 1e-4);
    // file is the real path on disk with its case and extension, while path keeps the spelling the
    // caller asked for.
    EXPECT_EQ(clip->file, file);
    EXPECT_EQ(clip->path, "sound/BEEP");
}

TEST_F(AudioClipFiles, LongFileIsMeasuredWithoutReadingItAll) {
    // a minute of 44.1 kHz stereo, longer than the parts of the file the reader looks at
    Put("Long.wav", MakeWav(44100 * 60, {44100, 2, 16}));
    auto clip = Resources::Load<AudioClip>("Sound/Long");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 60.0f, 1e-3);
}

// 22050 mono 16-bit frames are 44100 bytes. With 22050 cut off, 11025 frames remain, or 0.5 s,
// though the header still promises a full second.
TEST_F(AudioClipFiles, CutShortFileKeepsWhatItHasAndSaysSo) {
    Put("Cut.wav", MakeWav(22050, {}, 22050));  // half the samples are missing
    auto clip = Resources::Load<AudioClip>("Sound/Cut");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5f, 1e-3);
    EXPECT_TRUE(LogContains("Cut.wav")) << "the warning names the file";
    EXPECT_TRUE(LogContains("cut short"));
}

TEST_F(AudioClipFiles, DamagedFileLogsOneLineAndLoadsNothing) {
    Put("Broken.wav", "RIFF....WAVEjunkjunkjunk");
    size_t before = logLines().size();
    EXPECT_FALSE(Resources::Load<AudioClip>("Sound/Broken"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Sound/Broken"));  // cached: no second line
    ASSERT_EQ(logLines().size(), before + 1);
    EXPECT_NE(logLines().back().find("Broken.wav"), std::string::npos) << logLines().back();
    EXPECT_NE(logLines().back().find("damaged"), std::string::npos) << logLines().back();
}
