/*
 * Most functions here pass a builder lambda to kit::Cached with the shared folder name and a key
 * of their own, and the keys differ within each resource type. The face colours and the plastic
 * colour feed both the materials of the cube and the drawn icon, so a change to either shows in
 * both. Pictures are painted back to front: shadows come first, and later shapes cover the joins
 * of earlier ones. Coordinates run upwards in y, as fractions of the picture or, for the ribbon,
 * as pixels.
 */
#include "games/puzzles/rubikcube/rubikcube_art.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::rubikcube::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr const char* kFolder = "rubikcube";

std::shared_ptr<engine::Material> Lit(Color c, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

}  // namespace

// The position in this list is the numeric value of both CubeletDirection and CubeletColors, so
// reordering it would recolour the cube. The static is built on the first call and lives on, which
// keeps the returned reference valid.
const std::vector<Color>& FaceColours() {
    static const std::vector<Color> colours = {
        Color(0.96f, 0.96f, 0.94f),  // white
        Color(1.f, 0.84f, 0.f),      // yellow
        Color(0.f, 0.62f, 0.3f),     // green
        Color(0.f, 0.32f, 0.73f),    // blue
        Color(1.f, 0.45f, 0.f),      // orange
        Color(0.78f, 0.06f, 0.12f),  // red
    };
    return colours;
}

std::vector<std::shared_ptr<engine::Material>> FaceMaterials() {
    std::vector<std::shared_ptr<engine::Material>> out;
    // The key carries the index, giving face0 to face5; with one shared key the six colours could
    // not be told apart. The index is captured by value, so the lambda does not depend on the loop
    // variable.
    for (size_t i = 0; i < FaceColours().size(); ++i)
        out.push_back(kit::Cached<engine::Material>(kFolder, "face" + std::to_string(i),
                                                    [i] { return Lit(FaceColours()[i], 0.72f); }));
    // The body comes seventh, at index 6, which is also the value of CubeletColors::Black.
    out.push_back(BodyMaterial());
    return out;
}

std::shared_ptr<engine::Material> BodyMaterial() {
    return kit::Cached<engine::Material>(kFolder, "body", [] { return Lit(kPlastic, 0.55f); });
}

std::shared_ptr<engine::Mesh> BodyMesh() {
    return kit::Cached<engine::Mesh>(kFolder, "body",
                                     [] { return engine::Meshes::RoundedBox(engine::Vector3::one, 0.12f, 4); });
}

std::shared_ptr<engine::Mesh> StickerMesh() {
    return kit::Cached<engine::Mesh>(kFolder, "sticker", [] {
        // At 0.86 across on a unit face, a centred sticker leaves (1 - 0.86) / 2 = 0.07 of black
        // body on each side.
        return engine::Meshes::RoundedBox({kStickerSize, kStickerSize, 0.03f}, 0.012f, 3);
    });
}

std::shared_ptr<engine::Sprite> ResetSprite() {
    return kit::Cached<engine::Sprite>(kFolder, "reset", [] {
        Painter p(192, 192);
        p.UseUnits();
        // The shadow disc is slightly larger and sits 0.02 lower than the button. It reaches down
        // to 0.01 while the button ends at 0.04, so a dark rim shows below; at the top the button
        // covers it, 0.96 against 0.95.
        p.Circle({0.5f, 0.48f}, 0.47f, Paint::Solid({0, 0, 0, 0.18f}), 0.03f);
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Linear({0.5f, 1}, Color::white, {0.5f, 0}, Color(0.9f, 0.91f, 0.95f)));
        const Color ink(0.18f, 0.36f, 0.75f);
        // The stroke runs from 60 to 350 degrees, leaving a gap of 70 degrees in the ring for the
        // arrow head.
        p.Arc({0.5f, 0.5f}, 0.24f, 0.07f, 60.f, 350.f, Paint::Solid(ink));
        // The arrow head at the arc's open end, pointing on round the circle.
        const float a = 60.f * engine::Mathf::Deg2Rad;
        // This is the point at 60 degrees on the ring's radius, about (0.62, 0.71). The head's
        // corners are offsets around it, so a change to the arc's start angle or radius must be
        // made here too.
        const Vector2 tip{0.5f + 0.24f * std::cos(a), 0.5f + 0.24f * std::sin(a)};
        p.Polygon({tip + Vector2(-0.13f, 0.05f), tip + Vector2(0.05f, 0.1f), tip + Vector2(0.01f, -0.1f)},
                  Paint::Solid(ink), 0.01f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> CameraSprite() {
    return kit::Cached<engine::Sprite>(kFolder, "camera", [] {
        Painter p(192, 192);
        p.UseUnits();
        p.Circle({0.5f, 0.48f}, 0.47f, Paint::Solid({0, 0, 0, 0.18f}), 0.03f);
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Linear({0.5f, 1}, Color::white, {0.5f, 0}, Color(0.9f, 0.91f, 0.95f)));
        const Color ink(0.22f, 0.24f, 0.32f);
        // The second argument holds half extents: the camera body spans 0.24 to 0.68 across and
        // 0.35 to 0.65 up, left of the button's centre.
        p.RoundedRect({0.46f, 0.5f}, {0.22f, 0.15f}, 0.04f, Paint::Solid(ink));
        // The finder hump starts at 0.64, just under the body's top edge at 0.65, so the two join
        // without a gap.
        p.RoundedRect({0.4f, 0.67f}, {0.07f, 0.03f}, 0.015f, Paint::Solid(ink));
        p.Circle({0.46f, 0.5f}, 0.095f, Paint::Solid(Color(0.85f, 0.88f, 0.95f)));
        // The gradient's centre lies up and to the left of the lens centre, which reads as a
        // glint.
        p.Circle({0.46f, 0.5f}, 0.06f, Paint::Radial({0.44f, 0.52f}, 0.07f, Color(0.5f, 0.6f, 0.85f), ink));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> PadlockSprite(bool shut) {
    // Each state needs its own key, because the lambda's captured flag is not part of the lookup
    // arguments.
    return kit::Cached<engine::Sprite>(kFolder, shut ? "lockShut" : "lockOpen", [shut] {
        Painter p(96, 96);
        p.UseUnits();
        const Color gold(0.98f, 0.75f, 0.2f), dark(0.55f, 0.38f, 0.08f);
        // Shut, the shackle's ends stop at 0.55, inside the body whose top is at 0.57, and the
        // body painted next hides them. Open, the arc moves 0.12 right and 0.11 up, so its ends at
        // 0.66 stand clear of the body.
        const Vector2 hinge = shut ? Vector2(0.5f, 0.55f) : Vector2(0.62f, 0.66f);
        p.Arc(hinge, 0.2f, 0.08f, 0.f, 180.f, Paint::Solid(Color(0.75f, 0.77f, 0.82f)));
        p.RoundedRect({0.5f, 0.33f}, {0.3f, 0.24f}, 0.06f, Paint::Linear({0.5f, 0.57f}, gold, {0.5f, 0.09f}, dark));
        p.Circle({0.5f, 0.36f}, 0.06f, Paint::Solid(Color(0.3f, 0.2f, 0.05f)));
        // The slot spans 0.20 to 0.32 and so overlaps the round hole, whose lowest point is 0.30,
        // to form one keyhole.
        p.RoundedRect({0.5f, 0.26f}, {0.025f, 0.06f}, 0.02f, Paint::Solid(Color(0.3f, 0.2f, 0.05f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> RibbonSprite() {
    return kit::Cached<engine::Sprite>(kFolder, "ribbon", [] {
        Painter p(512, 160);
        p.UsePixels();
        const Color a(0.98f, 0.36f, 0.3f), b(0.78f, 0.16f, 0.2f);
        // The tail's inner point at x = 36 cuts the swallowtail notch. The band painted later
        // starts at x = 56 and covers the tail's last 24 pixels; the right tail mirrors this.
        p.Polygon({{8, 40}, {80, 40}, {80, 128}, {8, 128}, {36, 84}}, Paint::Solid(b));
        p.Polygon({{504, 40}, {432, 40}, {432, 128}, {504, 128}, {476, 84}}, Paint::Solid(b));
        p.RoundedRect({256, 88}, {200, 56}, 14, Paint::Linear({256, 144}, a, {256, 32}, b));
        p.RoundedRect({256, 122}, {186, 6}, 4, Paint::Solid({1, 1, 1, 0.25f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> TurnSound() {
    return kit::Cached<engine::AudioClip>(kFolder, "turn", [] {
        // Plastic on plastic: a dry click on a short low knock.
        auto click = engine::synth::Click({.seconds = 0.03f, .frequency = 2400, .volume = 0.9f, .seed = 71});
        auto knock =
            engine::synth::Thump({.seconds = 0.08f, .frequency = 240, .noise = 0.6f, .volume = 0.8f, .seed = 72});
        // The buffer takes the length of the longer clip and starts at zero, so the shorter one
        // simply ends and the other plays on alone.
        std::vector<float> mix(static_cast<size_t>(std::max(click->samples(), knock->samples())), 0.f);
        std::vector<float> a(static_cast<size_t>(click->samples())), b(static_cast<size_t>(knock->samples()));
        click->GetData(a, 0);
        knock->GetData(b, 0);
        for (size_t i = 0; i < a.size(); ++i) mix[i] += a[i];
        for (size_t i = 0; i < b.size(); ++i) mix[i] += 0.7f * b[i];
        // The sum can exceed full scale: going by the volumes, 0.9 + 0.7 * 0.8 = 1.46. Levelling
        // therefore has to follow the mixing.
        return engine::synth::Normalised("RubikCubeTurn", std::move(mix), 0.8f);
    });
}

std::shared_ptr<engine::AudioClip> WinSound() {
    return kit::Cached<engine::AudioClip>(kFolder, "win", [] {
        // As semitone numbers, 72, 76, 79 and 84 rise through a major triad to the octave, with a
        // slightly longer wait before the last note.
        return engine::synth::Melody(engine::synth::Instrument::Marimba,
                                     {{72, 0.f, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.38f, 0.6f}}, 0.75f,
                                     "RubikCubeWin");
    });
}

std::shared_ptr<engine::AudioClip> LoseSound() {
    return kit::Cached<engine::AudioClip>(kFolder, "lose", [] {
        return engine::synth::Tone({.frequency = 300, .seconds = 0.5f, .volume = 0.5f, .endFrequency = 180},
                                   "RubikCubeLose");
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.55f, 0.7f, 0.95f), Color(0.22f, 0.3f, 0.55f));
    // The cube seen from a corner: the near corner at the middle, the top white, the left blue, the
    // right red, three by three stickers on each, the right side in shade.
    const Vector2 c{0.5f, 0.5f};
    // All three edge vectors have length s, since 0.866 and 0.5 are the cosine and sine of 30
    // degrees. Thus l + r equals u, and the outline is a regular hexagon.
    const float s = 0.34f;
    const Vector2 l{-0.866f * s, 0.5f * s}, r{0.866f * s, 0.5f * s}, u{0, s};
    kit::SoftShadow(p, {0.5f, 0.14f}, {0.3f, 0.05f});
    const float grow = 1.06f;
    // The six outer corners are pushed 6 percent away from the centre, so black plastic frames the
    // stickers painted over it.
    p.Polygon({c + l * grow, c + (l + r) * grow, c + r * grow, c + (r - u) * grow, c - u * grow, c + (l - u) * grow},
              Paint::Solid(kPlastic), 0.02f);
    auto face = [&](Vector2 origin, Vector2 a, Vector2 b, Color colour) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The float divisor matters: i / 3 in integers would stack all the stickers on the
                // first cell. Each cell is 0.333 wide and its sticker 0.27, which leaves 0.03
                // before it and about 0.033 after.
                const Vector2 o = origin + a * (i / 3.f + 0.03f) + b * (j / 3.f + 0.03f);
                const Vector2 da = a * 0.27f, db = b * 0.27f;
                p.Polygon({o, o + da, o + da + db, o + db}, Paint::Solid(colour), 0.008f);
            }
    };
    face(c, l, r, FaceColours()[0]);
    face(c - u, l, u, Color::Lerp(FaceColours()[3], Color::black, 0.1f));
    face(c - u, r, u, Color::Lerp(FaceColours()[5], Color::black, 0.25f));
}

}  // namespace games::rubikcube::art
