/*
 * Turns a set and a phrase into an audio clip: the phrase becomes a file name, the WAV file in the
 * set's folder is read and decoded to float samples, and the result is cached under its path. Each
 * step that fails leaves its reason in problem, which SpokenClip logs before it answers with a
 * soft tone instead. The folder and the cache are shared by all calls without a lock, so calls
 * belong on one thread.
 */
#include "games/common/spoken_clips.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

// Set by the build to where tools/speechmaker writes the sets.
#ifndef PLENIVO_SPEECH_DIR
#define PLENIVO_SPEECH_DIR "assets/speech"
#endif

namespace games::kit {

namespace {

// Spoken clips are a few seconds long; a file far bigger than that is no clip of ours.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// Built on first use, so it is ready even for a call made while other statics are still being
// initialised.
std::filesystem::path& Folder() {
    static std::filesystem::path folder = PLENIVO_SPEECH_DIR;
    return folder;
}

std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> cache;
    return cache;
}

// WAV numbers are little-endian; joining them byte by byte works at any alignment and on any host.
// The bytes 10 27 00 00 (hex) give 10000. No length is checked here or in U16 and Tag, so callers
// make sure the bytes exist.
uint32_t U32(std::span<const std::byte> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(std::span<const std::byte> b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8);
}
bool Tag(std::span<const std::byte> b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;

// PCM is scaled to -1 up to just under 1; float samples pass through as they are. Only the widths
// that ClipFromWav lets through may arrive, since the default case reads four bytes.
float Sample(const std::byte* p, uint16_t format, uint16_t bits) {
    if (format == kFloat) {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    switch (bits) {
        case 8:  // unsigned, centred on 128
            // 0 gives -1, 128 gives 0 and 255 gives about 0.992.
            return (static_cast<float>(p[0]) - 128.f) / 128.f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(U16({p, 2}, 0))) / 32768.f;
        case 24: {
            // The three bytes go to the top of the 32 bits so that their sign bit becomes the sign
            // of v; dividing by 256 then undoes the shift. FF FF FF becomes -256, then -1.
            const int32_t v =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                     static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v / 256) / 8388608.f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32({p, 4}, 0))) / 2147483648.f;
    }
}

// What a missing or damaged clip sounds like: short and soft, so a lost word does not startle.
std::shared_ptr<engine::AudioClip> Fallback(std::string_view phrase) {
    return engine::synth::Tone({.frequency = 660, .seconds = 0.25f, .volume = 0.2f}, std::string(phrase));
}

// The set becomes one folder name in the path. Without dots or slashes among the allowed
// characters, it cannot lead out of the clips folder.
bool ValidSetName(std::string_view set) {
    return !set.empty() && std::all_of(set.begin(), set.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::shared_ptr<engine::AudioClip> ReadClip(const std::filesystem::path& path, std::string_view phrase,
                                            std::string& problem) {
    std::error_code ec;
    // The error_code form reports a failure instead of throwing; every failure here is described
    // as a missing file.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        problem = "it is missing";
        return nullptr;
    }
    // Has to come before the buffer is allocated, since the buffer takes its size from the file.
    if (size > kMaxFileBytes) {
        problem = "it is " + std::to_string(size) + " bytes long";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::byte> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        problem = "it cannot be read";
        return nullptr;
    }
    return ClipFromWav(std::string(phrase), bytes, problem);
}

}  // namespace

// Lowercases ASCII letters, keeps digits and turns each run of other characters into one
// underscore: "Well done!" gives "well_done.wav" and "It's 5" gives "it_s_5.wav". The underscore
// is added only when another letter follows, so none stands at either end. Bytes outside ASCII
// count as gaps, and a phrase with no letter or digit gives an empty name, which SpokenClip turns
// away.
std::string SpokenClipFileName(std::string_view phrase) {
    std::string name;
    bool gap = false;
    for (char c : phrase) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool upper = c >= 'A' && c <= 'Z';
        if (!letter && !upper) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name.empty() ? name : name + ".wav";
}

const std::filesystem::path& SpokenClipsFolder() { return Folder(); }

void SetSpokenClipsFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
    // Drops the fallback tones too, so setting the folder again, even to the same one, makes
    // missing files be looked for anew. Clips already handed out live on through their shared
    // pointers.
    Cache().clear();
}

std::shared_ptr<engine::AudioClip> SpokenClip(std::string_view set, std::string_view phrase) {
    const std::string file = SpokenClipFileName(phrase);
    // This answer is not cached, so the warning is repeated on every such call.
    if (!ValidSetName(set) || file.empty()) {
        engine::Log::Warning("[SpokenClips] \"" + std::string(set) + "\" / \"" + std::string(phrase) +
                             "\" names no clip file; playing a tone instead");
        return Fallback(phrase);
    }
    const std::filesystem::path path = Folder() / std::string(set) / file;
    // A reference to the slot, which is empty for a new path and filled below. Phrases that differ
    // only in case or punctuation share a slot, and the clip keeps the name of the first one asked
    // for.
    auto& clip = Cache()[path.string()];
    if (clip) return clip;
    std::string problem;
    clip = ReadClip(path, phrase, problem);
    if (!clip) {
        // Kept in the cache, so the line is written once however often the phrase is asked for.
        engine::Log::Warning("[SpokenClips] \"" + std::string(phrase) + "\" (" + path.string() + "): " + problem +
                             "; playing a tone instead");
        clip = Fallback(phrase);
    }
    return clip;
}

std::shared_ptr<engine::AudioClip> ClipFromWav(std::string name, std::span<const std::byte> b, std::string& problem) {
    // The length is tested first because Tag reads four bytes unchecked, up to byte 11 here.
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
        problem = "it is no WAV file";
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        const size_t available = b.size() - body;
        if (Tag(b, at, "fmt ")) {
            // The fields read below reach to byte 15 of the chunk, hence the 16.
            if (size < 16 || size > available) {
                problem = "its format chunk is cut short";
                return nullptr;
            }
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) {
                problem = "its samples come before their format";
                return nullptr;
            }
            if (size > available) {
                problem = "its samples are cut short";
                return nullptr;
            }
            // Also what Sample depends on to read the right number of bytes.
            const bool known = (format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                               (format == kFloat && bits == 32);
            if (!known) {
                problem = "its samples are of format " + std::to_string(format) + " with " + std::to_string(bits) +
                          " bits, not PCM";
                return nullptr;
            }
            // Must precede the division below: at least one channel of at least 8 bits makes
            // blockAlign nonzero. Stereo at 16 bits needs 2 * 16 / 8 = 4.
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || blockAlign != channels * bits / 8) {
                problem = "its format (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz, " +
                          std::to_string(blockAlign) + " bytes a frame) is damaged";
                return nullptr;
            }
            // An incomplete last frame is dropped: 10 bytes at 4 a frame give 2 frames.
            const size_t frames = size / blockAlign;
            if (frames == 0) {
                problem = "it holds no samples";
                return nullptr;
            }
            std::vector<float> samples(frames * channels);
            const size_t bytesPerSample = bits / 8;
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = Sample(&b[body + i * bytesPerSample], format, bits);
            // The first data chunk ends the walk; whatever follows it is not read.
            return engine::AudioClip::FromSamples(std::move(name), std::move(samples), channels,
                                                  static_cast<int>(rate));
        }
        // Chunks are padded to an even length; a size past the end ends the walk.
        const size_t next = body + size + (size & 1u);
        // A chunk of 5 bytes takes 6 with its padding, so at moves on by 8 + 6 = 14.
        if (size > available || next <= at) break;
        at = next;
    }
    problem = haveFormat ? "it holds no samples" : "it has no format chunk";
    return nullptr;
}

}  // namespace games::kit
