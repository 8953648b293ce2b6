// plenivo-speechmaker: speaks words and short phrases with espeak-ng into 16-bit mono WAV files,
// for the games that talk. The same text, voice and settings give the same bytes on every run, so a
// rebuild changes no clip that its phrase did not change.
//
//   plenivo-speechmaker --voice en --speed 150 --pitch 50 --clip out/car.wav "Car" --clip out/bus.wav "Bus"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Clip {
    fs::path file;
    std::string text;
};

struct Voice {
    std::string name = "en";
    int speed = 150;  // words per minute
    int pitch = 50;   // 0..100, 50 the voice's own
};

// The samples the synthesizer hands back, in order.
std::vector<int16_t>* gSamples = nullptr;

int Collect(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && gSamples) gSamples->insert(gSamples->end(), wav, wav + count);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: plenivo-speechmaker [--voice NAME] [--speed WPM] [--pitch 0-100] --clip FILE TEXT "
                 "[--clip FILE TEXT ...]\n");
    return 2;
}

bool ParseInt(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// Leading and trailing near-silence cut to a short pad, the loudest sample brought to 90 % of full
// scale: every phrase starts at once and sounds as loud as the others.
std::vector<int16_t> Tidy(const std::vector<int16_t>& raw, int rate) {
    int peak = 0;
    for (int16_t s : raw) peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (peak == 0) return raw;
    const int quiet = std::max(1, peak / 100);
    size_t first = 0, last = raw.size();
    while (first < last && std::abs(static_cast<int>(raw[first])) < quiet) ++first;
    while (last > first && std::abs(static_cast<int>(raw[last - 1])) < quiet) --last;
    const size_t pad = static_cast<size_t>(rate / 50);  // 20 ms
    first = first > pad ? first - pad : 0;
    last = std::min(raw.size(), last + pad);
    const double gain = 0.9 * 32767.0 / peak;
    std::vector<int16_t> out;
    out.reserve(last - first);
    for (size_t i = first; i < last; ++i)
        out.push_back(static_cast<int16_t>(std::clamp(std::lround(raw[i] * gain), -32768L, 32767L)));
    return out;
}

void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Written beside the target and renamed over it, so a build stopped midway leaves no half a file.
bool WriteWav(const fs::path& file, const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path temporary = fs::path(file).concat(".part");
    {
        std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size()))) return false;
    }
    fs::rename(temporary, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    Voice voice;
    std::vector<Clip> clips;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--voice" && i + 1 < argc) {
            voice.name = argv[++i];
        } else if (arg == "--speed" && i + 1 < argc) {
            if (!ParseInt(argv[++i], espeakRATE_MINIMUM, espeakRATE_MAXIMUM, voice.speed)) return Usage();
        } else if (arg == "--pitch" && i + 1 < argc) {
            if (!ParseInt(argv[++i], 0, 100, voice.pitch)) return Usage();
        } else if (arg == "--clip" && i + 2 < argc) {
            clips.push_back({argv[i + 1], argv[i + 2]});
            i += 2;
        } else {
            return Usage();
        }
    }
    if (clips.empty()) return Usage();

    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        std::fprintf(stderr, "plenivo-speechmaker: espeak-ng cannot start (is espeak-ng-data installed?)\n");
        return 1;
    }
    espeak_SetSynthCallback(Collect);
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) {
        std::fprintf(stderr, "plenivo-speechmaker: espeak-ng has no voice \"%s\"\n", voice.name.c_str());
        espeak_Terminate();
        return 1;
    }
    // Every setting given, none left to the voice file's or the last run's state.
    espeak_SetParameter(espeakRATE, voice.speed, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, 50, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    espeak_SetParameter(espeakWORDGAP, 0, 0);
    espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
    espeak_SetParameter(espeakCAPITALS, 0, 0);

    int failed = 0;
    for (const Clip& clip : clips) {
        std::vector<int16_t> samples;
        gSamples = &samples;
        const espeak_ERROR error = espeak_Synth(clip.text.c_str(), clip.text.size() + 1, 0, POS_CHARACTER, 0,
                                                espeakCHARS_UTF8, nullptr, nullptr);
        if (error == EE_OK) espeak_Synchronize();
        gSamples = nullptr;
        if (error != EE_OK || samples.empty()) {
            std::fprintf(stderr, "plenivo-speechmaker: espeak-ng spoke nothing for \"%s\"\n", clip.text.c_str());
            ++failed;
            continue;
        }
        if (!WriteWav(clip.file, Tidy(samples, rate), rate)) {
            std::fprintf(stderr, "plenivo-speechmaker: cannot write %s\n", clip.file.c_str());
            ++failed;
        }
    }
    espeak_Terminate();
    return failed == 0 ? 0 : 1;
}
