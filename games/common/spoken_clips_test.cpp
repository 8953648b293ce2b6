// Spoken clips: the build's own set loads by its phrases (so the build and the kit name the files
// alike), WAV data of every PCM kind decodes to its samples, and a missing or damaged file plays a
// soft tone after one log line.
#include "games/common/spoken_clips.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace games::kit {
namespace {

namespace fs = std::filesystem;

// The largest magnitude, so a swing down to -1 counts as 1; a clip with no samples gives 0.
float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    for (float v : clip.data()) peak = std::max(peak, std::fabs(v));
    return peak;
}

// A WAV file's bytes: a format chunk, then any extra chunk, then the samples as given.
std::vector<std::byte> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                           const std::vector<uint8_t>& data, bool extraChunk = false) {
    std::vector<uint8_t> out;
    auto put = [&out](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    // Numbers are copied as they lie in memory, which gives WAV's little-endian order on a
    // little-endian machine.
    auto u16 = [&put](uint16_t v) { put(&v, 2); };
    auto u32 = [&put](uint32_t v) { put(&v, 4); };
    put("RIFF", 4);
    u32(0);  // readers do not rely on the RIFF size
    // The form type and the first chunk's id in one go: "RIFF", the size and "WAVE" take 12 bytes,
    // so "fmt " starts at byte 12.
    put("WAVEfmt ", 8);
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    if (extraChunk) {
        put("LIST", 4);
        // A reader that steps by the stated 3 alone lands on the pad byte and misses the "data"
        // id.
        u32(3);
        put("abc\0", 4);  // odd length, padded to even
    }
    put("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    std::vector<std::byte> bytes(out.size());
    std::memcpy(bytes.data(), out.data(), out.size());
    return bytes;
}

// The clips folder and the clips read from it outlive a test, so each test notes the folder at its
// start and puts it back at its end.
class SpokenClipsTest : public ::testing::Test {
protected:
    void SetUp() override { built = SpokenClipsFolder(); }
    void TearDown() override {
        // This also drops the tones kept for the scratch files, so they cannot reach a later test.
        SetSpokenClipsFolder(built);
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    void WriteFile(const fs::path& path, const std::vector<std::byte>& bytes) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary: it closes at the end of the statement, so the bytes are
        // written out before the clip is read.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    engine::LogCapture log;
    fs::path built;
    // The process id keeps tests running side by side out of each other's files.
    fs::path scratch = fs::temp_directory_path() / ("kit-spoken-" + std::to_string(getpid()));
};

TEST_F(SpokenClipsTest, ThePhrasesTheBuildSpokeLoadByTheirOwnText) {
    for (const char* phrase : {"Well done", "Fire truck"}) {
        auto clip = SpokenClip("kit_test", phrase);
        ASSERT_TRUE(clip) << phrase;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GT(clip->length(), 0.3f) << phrase;
        EXPECT_LT(clip->length(), 2.f) << phrase;
        EXPECT_NEAR(Peak(*clip), 0.9f, 0.01f) << phrase;
        EXPECT_EQ(SpokenClip("kit_test", phrase), clip);  // read once, shared
    }
    EXPECT_FALSE(log.Contains("[SpokenClips]"));
    // The "-" gives one "_" and the run "!! " another; the blanks at the ends give none.
    EXPECT_EQ(SpokenClipFileName("  Fire-truck!! 2 "), "fire_truck_2.wav");
    EXPECT_EQ(SpokenClipFileName("?!"), "");
}

TEST_F(SpokenClipsTest, EveryPcmKindDecodesToItsSamples) {
    struct Case {
        const char* what;
        uint16_t format, bits;
        std::vector<uint8_t> data;  // two samples: half scale up, then full scale down
    };
    // Format 1 is integers, 3 is floats. 8-bit samples are unsigned around 128: (192 - 128) / 128
    // = 0.5 and (0 - 128) / 128 = -1. The wider integers are signed, low byte first: 0x4000 is
    // 16384 / 32768 = 0.5.
    const std::vector<Case> cases = {
        {"8-bit", 1, 8, {192, 0}},
        {"16-bit", 1, 16, {0x00, 0x40, 0x00, 0x80}},
        {"24-bit", 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}},
        {"32-bit", 1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0x80}},
        {"float", 3, 32, {0, 0, 0, 0x3f, 0, 0, 0x80, 0xbf}},
    };
    for (const Case& c : cases) {
        std::string problem;
        // The extra chunk stands between format and samples, so each case also checks that an
        // unknown chunk is skipped, padding included.
        auto clip = ClipFromWav(c.what, Wav(c.format, 1, 22050, c.bits, c.data, true), problem);
        ASSERT_TRUE(clip) << c.what << ": " << problem;
        EXPECT_EQ(clip->samples(), 2) << c.what;
        EXPECT_FLOAT_EQ(clip->data()[0], 0.5f) << c.what;
        EXPECT_FLOAT_EQ(clip->data()[1], -1.f) << c.what;
    }
    std::string problem;
    // Eight bytes are four 16-bit values, two for each channel; samples() counts per channel,
    // hence 2 and not 4.
    auto stereo = ClipFromWav("stereo", Wav(1, 2, 44100, 16, {0, 0x40, 0, 0xc0, 0, 0x20, 0, 0xe0}), problem);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_EQ(stereo->channels(), 2);
}

TEST_F(SpokenClipsTest, AMissingOrDamagedFilePlaysASoftToneAfterOneLogLine) {
    const std::vector<uint8_t> twoSamples = {0x00, 0x40, 0x00, 0x80};
    std::vector<std::byte> cutShort = Wav(1, 1, 22050, 16, twoSamples);
    // The data chunk still states 4 bytes, but only 3 are left.
    cutShort.resize(cutShort.size() - 1);
    std::vector<std::byte> noFormat = Wav(1, 1, 22050, 16, twoSamples);
    // Overwrites the "fmt " id at byte 12, so the format goes by as an unknown chunk and "data" is
    // met first.
    std::memcpy(&noFormat[12], "junk", 4);
    std::vector<std::byte> text(18);
    std::memcpy(text.data(), "not a sound at all", text.size());
    struct Case {
        const char* phrase;
        std::vector<std::byte> bytes;  // empty: no file at all
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"Missing", {}, "it is missing"},
        {"Text", text, "it is no WAV file"},
        {"Cut short", cutShort, "its samples are cut short"},
        {"No format", noFormat, "its samples come before their format"},
        {"Compressed", Wav(2, 1, 22050, 4, twoSamples), "not PCM"},
        {"Twelve bits", Wav(1, 1, 22050, 12, twoSamples), "not PCM"},
        {"No channels", Wav(1, 0, 22050, 16, twoSamples), "is damaged"},
        {"Silent rate", Wav(1, 1, 10, 16, twoSamples), "is damaged"},
        {"Empty", Wav(1, 1, 22050, 16, {}), "it holds no samples"},
    };
    SetSpokenClipsFolder(scratch);
    for (const Case& c : cases) {
        if (!c.bytes.empty()) WriteFile(scratch / "words" / SpokenClipFileName(c.phrase), c.bytes);
        // Cleared for each case, so the counts of 1 below belong to this phrase alone.
        log.Clear();
        auto clip = SpokenClip("words", c.phrase);
        ASSERT_TRUE(clip) << c.phrase;
        EXPECT_NEAR(clip->length(), 0.25f, 0.01f) << c.phrase;
        EXPECT_NEAR(Peak(*clip), 0.2f, 0.01f) << c.phrase;
        EXPECT_EQ(log.Count("[SpokenClips] \"" + std::string(c.phrase) + "\""), 1) << c.phrase;
        EXPECT_TRUE(log.Contains(c.problem)) << c.phrase << " wants: " << c.problem;
        // The second request must reuse the tone; reading the file again would log a second line.
        SpokenClip("words", c.phrase);
        EXPECT_EQ(log.Count("[SpokenClips]"), 1) << c.phrase;  // once per file
        EXPECT_FALSE(log.Contains("[Audio]")) << c.phrase;
    }
    log.Clear();
    // The phrase is fine but the set steps out of the clips folder: it is refused with its own log
    // line, and a clip still comes back.
    EXPECT_TRUE(SpokenClip("../words", "Car"));
    EXPECT_TRUE(log.Contains("names no clip file"));
}

}  // namespace
}  // namespace games::kit
