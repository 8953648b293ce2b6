// plenivo-clipmaker: films the relaxing clips with the engine and encodes each at the three quality
// tiers the video toy plays (1080, 720 and 480 pixels square), with a thumbnail for its button.
//
//   plenivo-clipmaker --out build/assets/clips --clip kinetic_sand
//   plenivo-clipmaker --list
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/texture.h"
#include "engine/video/video_writer.h"
#include "tools/clipmaker/stage.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// One output quality. The suffix ends up in the file name, as in kinetic_sand_720.mkv, and size is
// the side of the square picture in pixels.
struct Tier {
    const char* suffix;
    int size;
    int bitRate;
};
// The first entry sets the size the scene is filmed at, and the other tiers are encoded from those
// same pixels, so the largest has to stay first.
constexpr Tier kTiers[] = {{"1080", 1080, 3'500'000}, {"720", 720, 1'800'000}, {"480", 480, 900'000}};
// Goes into the filmed size a whole number of times: 1080 / 180 gives boxes of 6 by 6 pixels. A
// filmed size below 180 would make the box 0 and divide by zero in SaveThumbnail.
constexpr int kThumb = 180;

int Usage() {
    std::fprintf(stderr, "usage: plenivo-clipmaker --out DIR --clip NAME [--fps N] [--seconds S] | --list\n");
    return 2;
}

// Every cue laid into one loop of sound; whatever runs past the end comes in again at the start.
std::shared_ptr<AudioClip> MixCues(const clipmaker::Stage& s, const std::string& name) {
    const int rate = 44100;
    // Mono, one float per output sample: ten seconds make 441,000 of them. A loop too short for a
    // single sample gives no clip at all, which also keeps the modulo below from dividing by zero.
    std::vector<float> mix(static_cast<size_t>(s.seconds * rate), 0.f);
    if (mix.empty()) return nullptr;
    for (const auto& cue : s.cues) {
        if (!cue.clip) continue;
        const auto& src = cue.clip->data();
        const int ch = cue.clip->channels();
        // Source frames to advance per output sample. A 22,050 Hz clip gives 0.5, so each of its
        // frames is used twice; nothing is interpolated.
        const double step = static_cast<double>(cue.clip->frequency()) / rate;
        const size_t start = static_cast<size_t>(std::max(0.f, cue.at) * rate);
        const size_t frames = static_cast<size_t>(cue.clip->samples() / step);
        for (size_t i = 0; i < frames; ++i) {
            // Samples are interleaved by channel, so this picks the first channel of the frame:
            // frame 10 of a stereo clip is at index 20.
            size_t from = static_cast<size_t>(i * step) * ch;
            if (from >= src.size()) break;
            // Overlapping cues add up. In a ten second loop, half a second of sound cued at 9.8
            // plays 0.2 seconds at the end and the other 0.3 over the opening.
            mix[(start + i) % mix.size()] += src[from] * cue.gain;
        }
    }
    // Measured once all cues are in, since only the sum shows how loud the loop gets. One factor
    // for the whole mix keeps the cues in balance: a peak of 1.5 scales everything by 0.6, while a
    // mix under 0.9 is left as it is.
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    if (peak > 0.9f)
        for (float& v : mix) v *= 0.9f / peak;
    return AudioClip::FromSamples(name, std::move(mix), 1, rate);
}

// The frame shrunk by whole-pixel boxes, for the clip's button.
bool SaveThumbnail(const std::vector<Color32>& px, int size, const fs::path& path) {
    auto tex = Texture2D::Create(kThumb, kThumb);
    std::vector<Color32> out(kThumb * kThumb);
    const int box = size / kThumb;
    for (int y = 0; y < kThumb; ++y)
        for (int x = 0; x < kThumb; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < box; ++j)
                for (int i = 0; i < box; ++i) {
                    // Rows first, then columns: with a box of 6, thumbnail row 2 averages frame
                    // rows 12 to 17. The frame must hold size * size pixels.
                    const Color32& c = px[static_cast<size_t>(y * box + j) * size + x * box + i];
                    r += c.r, g += c.g, b += c.b;
                }
            const int n = box * box;
            out[static_cast<size_t>(y) * kThumb + x] = Color32(r / n, g / n, b / n, 255);
        }
    tex->SetPixels32(out);
    return tex->SaveToPNG(path.string());
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, clip;
    int fps = 24;
    float seconds = 10;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the flag's value and moves i past it, so that the loop
        // does not read the value as a flag.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--list") {
            for (const auto& r : clipmaker::Recipes()) std::printf("%s\n", r.name);
            return 0;
        }
        if (a == "--out")
            out = next();
        else if (a == "--clip")
            clip = next();
        else if (a == "--fps")
            fps = std::atoi(next().c_str());
        else if (a == "--seconds")
            seconds = static_cast<float>(std::atof(next().c_str()));
        else
            return Usage();
    }
    const auto& recipes = clipmaker::Recipes();
    auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const auto& r) { return clip == r.name; });
    // Written as !(seconds > 0) so that a NaN length is turned down too, which seconds <= 0 would
    // let through.
    if (out.empty() || recipe == recipes.end() || fps <= 0 || !(seconds > 0)) return Usage();

    std::string why;
    if (!GraphicsContext::CreateHeadless(&why)) {
        std::fprintf(stderr, "[Clipmaker] no headless OpenGL context to film with: %s\n", why.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    Screen::SetResolution(16, 16);  // the screen is not filmed; keep its clears cheap
    clipmaker::RegisterClipShaders();

    // The block makes the world, the render target and the encoders go away before the graphics
    // context is shut down below.
    int status = 0;
    {
        World world;
        world.MakeCurrent();
        RenderSettings::ambientMode = AmbientMode::Trilight;
        RenderSettings::ambientSkyColor = Color(0.4f, 0.42f, 0.48f);
        RenderSettings::ambientEquatorColor = Color(0.3f, 0.29f, 0.3f);
        RenderSettings::ambientGroundColor = Color(0.18f, 0.16f, 0.16f);
        Shader::SetGlobalColor("_EnvTop", Color(0.95f, 0.97f, 1.f));
        Shader::SetGlobalColor("_EnvBottom", Color(0.35f, 0.33f, 0.36f));

        clipmaker::Stage s;
        // Set before the recipe builds, because recipes work out their periods and cue times from
        // it. The camera has to be there as well, since they aim it.
        s.seconds = seconds;
        s.root = GameObject::Create("Clip");
        GameObject* camGo = GameObject::Create("Camera", s.root->transform());
        s.camera = camGo->AddComponent<Camera>();
        s.camera->clearFlags = CameraClearFlags::SolidColor;
        s.camera->backgroundColor = Color(0.9f, 0.9f, 0.92f);
        s.camera->nearClipPlane = 0.1f;
        s.camera->farClipPlane = 60;
        GameObject* sunGo = GameObject::Create("Sun", s.root->transform());
        sunGo->transform()->SetRotation(Quaternion::Euler(48, -32, 0));
        s.sun = sunGo->AddComponent<Light>();
        s.sun->color = Color(1.f, 0.97f, 0.92f);
        s.sun->intensity = 0.85f;
        recipe->build(s);

        const int size = kTiers[0].size;
        auto target = RenderTexture::Create(size, size, 24);
        target->antiAliasing = 1;
        s.camera->targetTexture = target;

        // The cues exist only once the recipe has been built. The one mix is shared by all the
        // tiers.
        auto sound = MixCues(s, recipe->name);
        std::vector<std::unique_ptr<VideoEncoder>> encoders;
        std::vector<fs::path> parts, finals;
        for (const Tier& tier : kTiers) {
            finals.push_back(fs::path(out) / (std::string(recipe->name) + "_" + tier.suffix + ".mkv"));
            // Encoding goes to a name like kinetic_sand_1080.mkv.part.mkv, so a run that breaks
            // off does not leave half a clip under the final name.
            parts.push_back(fs::path(finals.back()).concat(".part.mkv"));
            auto e = std::make_unique<VideoEncoder>();
            VideoWriterOptions o{.width = tier.size,
                                 .height = tier.size,
                                 .frameRate = static_cast<double>(fps),
                                 .codec = "mpeg4",
                                 .bitRate = tier.bitRate,
                                 .audio = sound};
            if (!e->Open(parts.back().string(), o, &why)) {
                std::fprintf(stderr, "[Clipmaker] %s: %s\n", parts.back().c_str(), why.c_str());
                return 1;
            }
            encoders.push_back(std::move(e));
        }

        const int frames = static_cast<int>(std::lround(seconds * fps));
        std::vector<Color32> px;
        std::vector<uint8_t> bytes(static_cast<size_t>(size) * size * 4);
        for (int i = 0; i < frames && status == 0; ++i) {
            // Worked out from the frame number, so no rounding error builds up. At 24 fps the last
            // of 240 frames is at 9.958 seconds; the pose at 10 would repeat frame 0.
            const float t = static_cast<float>(i) / fps;
            for (auto& pose : s.animate) pose(t);
            world.Step(1.f / fps);
            // The size check guards the memcpy below, which copies four bytes for each of size *
            // size pixels whatever px holds.
            if (!Graphics::ReadPixels(target.get(), px) || px.size() != static_cast<size_t>(size) * size) {
                std::fprintf(stderr, "[Clipmaker] could not read frame %d back\n", i);
                status = 1;
                break;
            }
            std::memcpy(bytes.data(), px.data(), bytes.size());
            for (auto& e : encoders)
                if (!e->WriteFrame(bytes, size, size)) status = 1;
            // A third of the way in, frame 80 of 240, with the scene already in motion.
            if (i == frames / 3 && !SaveThumbnail(px, size, fs::path(out) / (std::string(recipe->name) + ".png")))
                status = 1;
        }
        // Encoders are closed even when a frame failed, and before the renames, so a file gets its
        // final name only once it is complete.
        for (auto& e : encoders)
            if (!e->Close()) status = 1;
        for (size_t k = 0; k < parts.size() && status == 0; ++k)
            fs::rename(parts[k], finals[k], ec), status = ec ? 1 : 0;
        Destroy(s.root);
        world.Step(0);
    }
    GraphicsContext::Shutdown();
    if (status == 0)
        std::printf("[Clipmaker] %s: %d frames at %d fps in 3 tiers\n", recipe->name, static_cast<int>(seconds * fps),
                    fps);
    return status;
}
