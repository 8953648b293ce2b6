#include "games/puzzles/looper/looper_art.h"

#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::looper::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

Vector2 Direction(int d) {
    switch (d) {
        case 0:
            return {1, 0};
        case 1:
            return {0, 1};
        case 2:
            return {-1, 0};
        default:
            return {0, -1};
    }
}

// The piece's outline, in units where cell is one cell, centred on c: a hub and its arms. The shapes
// match the rules' measures (hub 0.26, reach 0.6, arm half-width 0.11 of a cell).
void Body(Painter& p, Kind kind, Vector2 c, float cell, const Paint& paint, float grow, float softness = 0,
          Vector2 offset = {0, 0}) {
    const PieceMeasures m;
    const float half = m.arm * cell + grow;
    for (int d : Arms(kind, 0)) {
        const Vector2 tip = c + Direction(d) * (m.reach * cell - m.arm * cell);
        p.Line(c, tip, half * 2, paint, softness, offset);
    }
    p.Circle(c, m.hub * cell + grow, paint, softness, offset);
}

void DrawPiece(Painter& p, Kind kind, Vector2 c, float cell, bool lit) {
    const PieceMeasures m;
    const Color body = lit ? Color::white : Color(0.8f, 0.8f, 0.8f);
    const Color edge = lit ? Color(0.92f, 0.92f, 0.92f) : Color(0.5f, 0.5f, 0.5f);
    if (lit) {
        Body(p, kind, c, cell, Paint::Solid({1, 1, 1, 0.45f}), 0.07f * cell, 0.07f * cell);
    } else {
        Body(p, kind, c, cell, Paint::Solid({0, 0, 0, 0.3f}), 0.01f * cell, 0.025f * cell,
             {0.02f * cell, -0.03f * cell});
    }
    Body(p, kind, c, cell, Paint::Solid(edge), 0);
    Body(p, kind, c, cell, Paint::Solid(body), -0.025f * cell);
    // A white shine along each tube and the loop at its end.
    for (int d : Arms(kind, 0)) {
        const Vector2 dir = Direction(d), across{-dir.y, dir.x};
        const Vector2 tip = c + dir * (m.reach * cell - m.arm * cell);
        p.Line(c + dir * (m.hub * cell) + across * (0.035f * cell), tip + across * (0.035f * cell), 0.03f * cell,
               Paint::Solid({1, 1, 1, lit ? 1.f : 0.8f}));
        p.Ring(tip, 0.05f * cell, 0.022f * cell, Paint::Solid(edge));
    }
    // The hub: a ring with a dimple.
    p.Ring(c, m.hub * cell * 0.68f, 0.05f * cell, Paint::Solid(edge));
    p.Circle(c, m.hub * cell * 0.32f,
             Paint::Radial(c + Vector2{-0.02f, 0.02f} * cell, m.hub * cell * 0.4f, Color::white, body));
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::End:
            return "end";
        case Kind::Straight:
            return "straight";
        case Kind::Corner:
            return "corner";
        case Kind::Tee:
            return "tee";
        case Kind::Cross:
            return "cross";
    }
    return "piece";
}

}  // namespace

std::shared_ptr<engine::Sprite> Piece(Kind kind) {
    return kit::Cached<engine::Sprite>("looper", std::string("piece_") + KindName(kind), [kind] {
        Painter p(240, 240);
        p.UseUnits();
        DrawPiece(p, kind, {0.5f, 0.5f}, 1.f / kPieceSpan, false);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Glow(Kind kind) {
    return kit::Cached<engine::Sprite>("looper", std::string("glow_") + KindName(kind), [kind] {
        Painter p(300, 300);
        p.UseUnits();
        DrawPiece(p, kind, {0.5f, 0.5f}, 1.f / kGlowSpan, true);
        return p.ToSprite();
    });
}

BackgroundColours BackgroundColoursOf(int i) {
    static const BackgroundColours kColours[kBackgroundCount] = {
        {Color(0.16f, 0.2f, 0.45f), Color(0.05f, 0.06f, 0.2f)},    // night blue
        {Color(0.05f, 0.38f, 0.4f), Color(0.02f, 0.15f, 0.18f)},   // deep teal
        {Color(0.42f, 0.12f, 0.38f), Color(0.16f, 0.04f, 0.18f)},  // plum
        {Color(0.24f, 0.26f, 0.3f), Color(0.08f, 0.09f, 0.11f)},   // slate
        {Color(0.45f, 0.1f, 0.16f), Color(0.18f, 0.03f, 0.07f)},   // wine
        {Color(0.1f, 0.32f, 0.16f), Color(0.03f, 0.12f, 0.06f)},   // forest
    };
    return kColours[((i % kBackgroundCount) + kBackgroundCount) % kBackgroundCount];
}

std::shared_ptr<engine::Sprite> Background(int i) {
    return kit::Cached<engine::Sprite>("looper", "background_" + std::to_string(i), [i] {
        const BackgroundColours c = BackgroundColoursOf(i);
        Painter p(270, 480);
        p.UsePixels();
        p.RoundedRect({135, 240}, {135, 240}, 0, Paint::Linear({0, 480}, c.top, {0, 0}, c.bottom));
        // Soft rings of light, placed by a hash so each background has its own.
        for (int k = 0; k < 9; ++k) {
            const float x = kit::Hash01(i, k, 1) * 270.f;
            const float y = kit::Hash01(i, k, 2) * 480.f;
            const float r = 18.f + kit::Hash01(i, k, 3) * 46.f;
            p.Circle({x, y}, r, Paint::Radial({x, y}, r, {1, 1, 1, 0.07f}, {1, 1, 1, 0}));
            p.Ring({x, y}, r * 0.8f, 1.5f, Paint::Solid({1, 1, 1, 0.05f}), 1.f);
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Pill() {
    return kit::Cached<engine::Sprite>("looper", "pill", [] {
        Painter p(256, 128);
        p.UsePixels();
        p.RoundedRect({128, 64}, {124, 60}, 60, Paint::Solid(Color::white));
        return p.ToSprite(100.f, {0.5f, 0.5f}, {62, 62, 62, 62});
    });
}

std::shared_ptr<engine::AudioClip> Click(int variant) {
    return kit::Cached<engine::AudioClip>("looper", "click" + std::to_string(variant), [variant] {
        return engine::synth::Pop({.seconds = 0.06f,
                                   .frequency = 900.f + 160.f * variant,
                                   .sweep = 0.7f,
                                   .volume = 0.6f,
                                   .seed = static_cast<uint32_t>(40 + variant)},
                                  "LooperClick" + std::to_string(variant));
    });
}

std::shared_ptr<engine::AudioClip> Complete() {
    return kit::Cached<engine::AudioClip>("looper", "complete", [] {
        using engine::synth::NoteEvent;
        return engine::synth::Melody(engine::synth::Instrument::Bell,
                                     {NoteEvent{72, 0.f, 0.6f}, NoteEvent{76, 0.09f, 0.6f}, NoteEvent{79, 0.18f, 0.6f},
                                      NoteEvent{84, 0.27f, 0.9f}},
                                     0.6f);
    });
}

std::shared_ptr<engine::AudioClip> NextLevel() {
    return kit::Cached<engine::AudioClip>("looper", "next", [] {
        return engine::synth::Whoosh({.seconds = 0.5f, .lowHz = 400, .highHz = 1800, .volume = 0.35f, .seed = 9},
                                     "LooperNextLevel");
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.16f, 0.2f, 0.45f), Color(0.05f, 0.06f, 0.2f));
    const Color tint(1.f, 0.82f, 0.3f);
    // Three pieces drawn into a small painter each, then copied over tinted.
    const float cell = 0.3f;
    const struct {
        Kind kind;
        Vector2 at;
        int turns;
    } pieces[] = {{Kind::Corner, {0.2f, 0.62f}, 3}, {Kind::Tee, {0.5f, 0.62f}, 0},   {Kind::Corner, {0.8f, 0.62f}, 0},
                  {Kind::End, {0.2f, 0.32f}, 2},    {Kind::Cross, {0.5f, 0.32f}, 0}, {Kind::End, {0.8f, 0.32f}, 0}};
    for (const auto& piece : pieces) {
        const PieceMeasures m;
        const Vector2 c = piece.at;
        for (int d : Arms(piece.kind, piece.turns)) {
            const Vector2 tip = c + Direction(d) * ((m.reach - m.arm) * cell * 0.8f);
            p.Line(c, tip, m.arm * 2 * cell, Paint::Solid(tint));
        }
        p.Circle(c, m.hub * cell, Paint::Solid(tint));
        p.Ring(c, m.hub * cell * 0.62f, 0.016f, Paint::Solid(Color(0.7f, 0.5f, 0.1f)));
    }
}

}  // namespace games::looper::art
