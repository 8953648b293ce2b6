/*
 * Turns a spinner under the finger, lets it coast and slow down after release, and paints the
 * spinner sprites and makes their sounds. Each frame Update calls RotateThis, which handles a
 * press, a drag or a free spin, and then AfterRotate. The turn of the last drag frame stays in
 * glPrFltDeltaRotation and becomes the speed of the throw. The art half describes each design as a
 * signed distance, negative inside the body, which PaintDesign samples once and paints from;
 * sprites and sounds are cached by key and shared.
 */
#include "games/common/families/spinners.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"

namespace games::spinners {

using engine::Vector2;
using engine::Vector3;

// Refills the lap count and allows turning. RotateThis also requires _canRotate, which is left as
// it was.
void SpinnerBase::Start() {
    glPlBoolCanRotate = true;
    boolCountRotations = true;
    glPrIntCurrentLaps = glPlIntLapsBeforeStopping;
    glPrFloatRotation = 0;
    _rotating = true;
}

void SpinnerBase::Update() {
    RotateThis();
    AfterRotate();
}

float SpinnerBase::angleBetweenPoints(Vector2 p1, Vector2 p2) { return engine::AngleBetweenPoints(p1, p2); }

void SpinnerBase::btnSpinner() {
    // Steps through 0 to 6 and back to 0. The index moves on even when Spinners is shorter, and
    // the current sprite then simply stays.
    i = i > 5 ? 0 : i + 1;
    if (CSpinner && i < static_cast<int>(Spinners.size())) CSpinner->SetSprite(Spinners[i]);
}

engine::Routine SpinnerBase::EnableSpinForever(int intWaitSeconds) {
    // Both flags change only after the wait, so laps go on being counted until then.
    co_await engine::WaitForSeconds(static_cast<float>(intWaitSeconds));
    boolCountRotations = false;
    glPlBoolCanRotate = true;
}

void SpinnerBase::PlaySound() {
    glPrFltQuarterRotation += std::fabs(glPrFltDeltaRotation);
    if (glPrFltQuarterRotation >= 90.f) glPrFltQuarterRotation -= 90.f;
}

engine::Camera* SpinnerBase::PointerCamera() {
    // The lookup is repeated until an object named Camera turns up. The main camera is a stand-by
    // that is not stored, so a later Camera still takes over.
    if (!camera_)
        if (engine::GameObject* go = engine::GameObject::Find("Camera")) camera_ = go->GetComponent<engine::Camera>();
    return camera_ ? camera_.get() : engine::Camera::main();
}

// Runs once a frame and reports which case applied. The press test must come before the held test,
// or the first frame of a grab would be measured against an old angle.
SpinnerBase::Step SpinnerBase::RotateThis() {
    engine::Camera* cam = PointerCamera();
    if (!cam) return Step::None;
    Vector3 mouse = engine::Input::mousePosition();
    Vector3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    Vector2 pointer(w.x, w.y);
    Vector3 here = transform()->position();
    Vector2 centre(here.x, here.y);
    const bool allowed = glPlBoolCanRotate && _rotating && _canRotate;

    if (engine::Input::GetMouseButtonDown(0) && allowed) {
        // A grab stops the spin at once; the finger takes over from here.
        if (_fidgetSound) _fidgetSound->Stop();
        // Clears the old spin, so releasing without a drag leaves the toy at rest.
        glPrFltDeltaRotation = 0;
        glPrFltPreviousRotation = angleBetweenPoints(centre, pointer);
        return Step::Press;
    }
    if (engine::Input::GetMouseButton(0) && allowed) {
        float a = angleBetweenPoints(centre, pointer);
        glPrFltCurrentRotation = a;
        float d = engine::ClockwiseTurn(glPrFltPreviousRotation, a);
        // Limits the turn of one frame but keeps its direction, so a quick flick cannot throw the
        // toy arbitrarily fast.
        if (std::fabs(d) > glPlFltDeltaLimit) d = d >= 0.f ? glPlFltDeltaLimit : -glPlFltDeltaLimit;
        glPrFltDeltaRotation = d;
        // The real angle is stored, not the limited one, so the cut-off part of a fast move is
        // dropped instead of being caught up in later frames.
        glPrFltPreviousRotation = a;
        transform()->Rotate(Vector3(0, 0, -1), speed * d);
        return Step::Drag;
    }
    // Also reached while the button is held if one of the flags forbids turning: the finger is
    // ignored and the spin goes on.
    if (!_forceSpin) return Step::None;
    // Uses the last drag's turn. A finger that rests for a frame before lifting has already set it
    // to 0, so nothing is thrown.
    transform()->Rotate(Vector3(0, 0, -1), glPrFltDeltaRotation * movingSpeed);
    // The share of the spin lost this frame. The cap at 1 stops a long frame from overshooting
    // zero and reversing the spin. A share of 0.03 takes a turn of 10 to 9.7.
    float k = std::clamp(glPlFltDeltaReduce * engine::Time::deltaTime() * movingSpeed, 0.f, 1.f);
    glPrFltDeltaRotation += (0.f - glPrFltDeltaRotation) * k;
    // The quiet band is lopsided: -4 is inside it, 2 is not. Being inside arms the sound, and the
    // first frame outside plays it and disarms it, so it does not restart every frame.
    if (glPrFltDeltaRotation > -5.f && glPrFltDeltaRotation < 1.5f) {
        shouldPlaySound = true;
    } else if (shouldPlaySound) {
        // Slowed into the quiet band and spun up again: the whirr starts over, once.
        shouldPlaySound = false;
        if (_fidgetSound) {
            _fidgetSound->Stop();
            _fidgetSound->Play();
        }
    }
    return Step::FreeSpin;
}

}  // namespace games::spinners

// ---------------------------------------------------------------- art and sound

namespace games::spinners {

using engine::Color;
using engine::Paint;
using engine::Painter;

namespace {

// A minimum that melts two shapes together within a distance k, which must not be 0. Values
// further apart than k give the plain minimum; equal ones give k / 4 less, so 0.1 and 0.1 with k =
// 0.12 return 0.07 and the joint swells.
float SMin(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
    return b + (a - b) * h - k * h * (1.f - h);
}

// A point around the canvas centre: radius 0.3 at 90 degrees is (0.5, 0.8).
Vector2 Polar(float r, float degrees) {
    float a = degrees * engine::Mathf::Deg2Rad;
    return {0.5f + r * std::cos(a), 0.5f + r * std::sin(a)};
}

// Filled by BodyDistance when one is passed in; designs that set no radius keep the default.
struct Layout {
    std::vector<Vector2> bearings;  // lobe bearings (the centre one is always there)
    float bearingRadius = 0.1f;
};

// The body's signed distance and where its bearings sit, in units of the canvas (0..1).
float BodyDistance(int design, Vector2 q, Layout* layout) {
    const Vector2 c{0.5f, 0.5f};
    float d = 1e9f;
    // Does two jobs: returns the distance to a lobe and, given a layout, records a bearing there.
    // Some designs call it with size 0 and ignore the result, just for the bearing.
    auto lobe = [&](float r, float at, float size) {
        Vector2 p = Polar(r, at);
        if (layout) layout->bearings.push_back(p);
        return Painter::CircleDistance(q, p, size);
    };
    switch (design) {
        case 0:  // the classic three lobes
            d = Painter::CircleDistance(q, c, 0.17f);
            for (int k = 0; k < 3; ++k) d = SMin(d, lobe(0.3f, 90.f + 120.f * k, 0.16f), 0.12f);
            break;
        case 1:  // three curved blades with weights
            d = Painter::CircleDistance(q, c, 0.16f);
            for (int k = 0; k < 3; ++k) {
                float at = 90.f + 120.f * k;
                // Subtracting from a segment's distance gives a rounded bar of that half-width.
                // The blade runs out 25 degrees to one side and then back to its tip, which makes
                // it look curved.
                d = SMin(d, Painter::SegmentDistance(q, c, Polar(0.26f, at + 25.f)) - 0.07f, 0.06f);
                d = SMin(d, Painter::SegmentDistance(q, Polar(0.26f, at + 25.f), Polar(0.34f, at)) - 0.06f, 0.05f);
                d = SMin(d, lobe(0.34f, at, 0.11f), 0.05f);
            }
            break;
        case 2:  // a four-armed cross
            d = Painter::CircleDistance(q, c, 0.15f);
            for (int k = 0; k < 4; ++k) {
                d = SMin(d, Painter::SegmentDistance(q, c, Polar(0.33f, 45.f + 90.f * k)) - 0.08f, 0.06f);
                d = SMin(d, lobe(0.33f, 45.f + 90.f * k, 0.12f), 0.04f);
            }
            break;
        case 3: {  // a wheel: rim, three spokes and weights in the rim
            // A band 0.07 either side of radius 0.36, so from 0.29 to 0.43; the gap between it and
            // the hub is bridged by the spokes.
            float rim = std::fabs((q - c).magnitude() - 0.36f) - 0.07f;
            d = std::min(Painter::CircleDistance(q, c, 0.15f), rim);
            for (int k = 0; k < 3; ++k)
                d = SMin(d, Painter::SegmentDistance(q, c, Polar(0.36f, 30.f + 120.f * k)) - 0.05f, 0.04f);
            // The weights sit at 90, 210 and 330 degrees, midway between spokes at 30, 150 and
            // 270.
            for (int k = 0; k < 3; ++k) lobe(0.36f, 90.f + 120.f * k, 0.f);
            if (layout) layout->bearingRadius = 0.06f;
            break;
        }
        case 4:  // a five-pointed star with ball tips
            d = Painter::CircleDistance(q, c, 0.14f);
            for (int k = 0; k < 5; ++k) {
                d = SMin(d, Painter::SegmentDistance(q, c, Polar(0.35f, 90.f + 72.f * k)) - 0.05f, 0.05f);
                d = SMin(d, lobe(0.35f, 90.f + 72.f * k, 0.095f), 0.03f);
            }
            if (layout) layout->bearingRadius = 0.065f;
            break;
        case 5:  // a two-lobed bar
            d = Painter::CircleDistance(q, c, 0.17f);
            for (int k = 0; k < 2; ++k) d = SMin(d, lobe(0.3f, 90.f + 180.f * k, 0.17f), 0.16f);
            break;
        default: {  // a toothed gear with six weights
            Vector2 v = q - c;
            float r = v.magnitude(), a = std::atan2(v.y, v.x);
            // Ten teeth. Multiplying the sine by 3 and clamping it flattens tips and gaps, so the
            // outline moves between radius 0.38 and 0.46. A whole number of teeth also lets the
            // outline meet itself where atan2 jumps from pi to -pi.
            d = r - (0.42f + 0.04f * std::clamp(std::sin(a * 10.f) * 3.f, -1.f, 1.f));
            for (int k = 0; k < 6; ++k) lobe(0.27f, 30.f + 60.f * k, 0.f);
            if (layout) layout->bearingRadius = 0.065f;
            break;
        }
    }
    return d;
}

// Painted from the outside in, each smaller part over the last: a disc lit from the upper left, a
// dark groove and the inner cap.
void Bearing(Painter& p, Vector2 at, float r) {
    p.Circle(at, r,
             Paint::Radial(at + Vector2(-0.3f * r, 0.3f * r), r * 1.3f, Color(0.96f, 0.97f, 0.98f),
                           Color(0.45f, 0.47f, 0.52f)));
    p.Ring(at, r * 0.78f, r * 0.1f, Paint::Solid({0.35f, 0.36f, 0.4f, 0.7f}));
    p.Circle(at, r * 0.45f, Paint::Radial(at, r * 0.45f, Color(0.82f, 0.84f, 0.88f), Color(0.55f, 0.57f, 0.62f)));
}

}  // namespace

namespace {

// Bit flags, combined with | to choose what PaintDesign draws.
enum Layers { kBody = 1, kBearings = 2 };

std::shared_ptr<engine::Sprite> PaintDesign(int design, Color body, float diameter, int layers,
                                            const std::string& key) {
    // Painting happens only when the key is new; otherwise the stored sprite comes back, whatever
    // the other arguments are.
    return engine::Assets::GetOrCreate<engine::Sprite>(key, [=] {
        constexpr int px = 512;
        Painter p(px, px);
        p.UseUnits();
        Layout layout;
        // Only the bearing positions are wanted here, so the query point does not matter. Later
        // calls pass no layout, or the list would grow with every pixel.
        BodyDistance(design, {0.5f, 0.5f}, &layout);
        // The body's distance once per pixel centre; the shadow, the body and the bevel read it back.
        std::vector<float> field(static_cast<size_t>(px) * px);
        // Skipped for a bearings-only sprite, which never reads the field; the body takes 512 *
        // 512 evaluations.
        if (layers & kBody)
            for (int y = 0; y < px; ++y)
                for (int x = 0; x < px; ++x)
                    field[static_cast<size_t>(y) * px + x] =
                        BodyDistance(design, {(x + 0.5f) / px, (y + 0.5f) / px}, nullptr);
        // Blends the four nearest stored distances. Values sit at pixel centres, hence the
        // half-pixel shift: 0.5 maps to 255.5, midway between pixels 255 and 256.
        auto dist = [&field](Vector2 q) {
            float fx = q.x * px - 0.5f, fy = q.y * px - 0.5f;
            // floor, not a plain cast: at the canvas edge -0.5 must become -1, with the clamp in
            // at() supplying the border pixel.
            int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            float tx = fx - x0, ty = fy - y0;
            auto at = [&](int x, int y) {
                return field[static_cast<size_t>(std::clamp(y, 0, px - 1)) * px + std::clamp(x, 0, px - 1)];
            };
            float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
            float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
            return bottom + (top - bottom) * ty;
        };
        engine::Rect all(0, 0, 1, 1);
        if (layers & kBody) {
            // Painted first so the body covers all but the edge that shows at the lower right.
            p.Fill(dist, all, Paint::Solid({0, 0, 0, 0.35f}), 0.03f, {0.012f, -0.018f});  // its shadow
            Color lit = Color::Lerp(body, Color::white, 0.3f), deep = Color::Lerp(body, Color::black, 0.4f);
            p.Fill(dist, all, Paint::Radial({0.36f, 0.66f}, 0.75f, lit, deep));
            // A bevel: the rim catches the light on the upper left.
            p.Fill([&](Vector2 q) { return std::max(dist(q), -(dist(q) + 0.018f)); }, all,
                   Paint::Linear({0.2f, 0.8f}, Color(1, 1, 1, 0.55f), {0.8f, 0.2f}, Color(0, 0, 0, 0.25f)));
        }
        if (layers & kBearings) {
            for (Vector2 b : layout.bearings) Bearing(p, b, layout.bearingRadius);
            // The centre bearing is not in the layout. Its radius of 0.13 fits within the smallest
            // hub, the star's 0.14.
            Bearing(p, {0.5f, 0.5f}, 0.13f);
        }
        // Makes the whole canvas span diameter units: a diameter of 2 gives 256 pixels per unit.
        return p.ToSprite(px / diameter);
    });
}

// The word in what keeps full, body and bearings sprites of one design apart, and the diameter is
// included because it changes the sprite's scale. Colours are compared as 8-bit channels.
std::string Key(const char* what, int design, Color c, float diameter) {
    engine::Color32 c32(c);
    return std::string("spinners/") + what + "/" + std::to_string(design) + "/" + std::to_string(c32.r) + "," +
           std::to_string(c32.g) + "," + std::to_string(c32.b) + "/" + std::to_string(diameter);
}

}  // namespace

std::shared_ptr<engine::Sprite> DesignSprite(int design, Color body, float diameter) {
    return PaintDesign(design, body, diameter, kBody | kBearings, Key("design", design, body, diameter));
}

// White body without bearings, so a tint can colour it while the bearings, in their own sprite,
// keep their steel look.
std::shared_ptr<engine::Sprite> DesignBodySprite(int design, float diameter) {
    return PaintDesign(design, Color::white, diameter, kBody, Key("body", design, Color::white, diameter));
}

// White only fills the key here, as bearings have fixed colours. Canvas and scale match the body
// sprite, so the two line up when stacked.
std::shared_ptr<engine::Sprite> DesignBearingsSprite(int design, float diameter) {
    return PaintDesign(design, Color::white, diameter, kBearings, Key("bearings", design, Color::white, diameter));
}

std::shared_ptr<engine::Sprite> CapSprite(Color colour, float diameter) {
    std::string key = "spinners/cap/" + std::to_string(engine::Color32(colour).r) + "," +
                      std::to_string(engine::Color32(colour).g) + "," + std::to_string(engine::Color32(colour).b) +
                      "/" + std::to_string(diameter);
    return engine::Assets::GetOrCreate<engine::Sprite>(key, [=] {
        Painter p(128, 128);
        p.UseUnits();
        // Shadow, dome, ring and glint are laid down in this order, each over the one before.
        p.Circle({0.5f, 0.48f}, 0.46f, Paint::Solid({0, 0, 0, 0.3f}), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f,
                 Paint::Radial({0.38f, 0.64f}, 0.6f, Color::Lerp(colour, Color::white, 0.5f),
                               Color::Lerp(colour, Color::black, 0.3f)));
        p.Ring({0.5f, 0.5f}, 0.3f, 0.03f, Paint::Solid({1, 1, 1, 0.35f}));
        p.Ellipse({0.38f, 0.66f}, {0.12f, 0.07f}, Paint::Solid({1, 1, 1, 0.6f}), 30.f, 0.02f);
        return p.ToSprite(128.f / diameter);
    });
}

std::shared_ptr<engine::AudioClip> WhirrClip() {
    return engine::Assets::GetOrCreate<engine::AudioClip>("spinners/whirr", [] {
        // Attack, decay and release add up to 2.59 s of the 2.6 s, and with no sustain the noise
        // dies away by itself, like a slowing spin.
        return engine::synth::Tone({.frequency = 300,
                                    .seconds = 2.6f,
                                    .wave = engine::synth::Wave::Noise,
                                    .envelope = {.attack = 0.04f, .decay = 2.5f, .sustain = 0.f, .release = 0.05f},
                                    .volume = 0.45f,
                                    .seed = 91},
                                   "SpinnerWhirr");
    });
}

std::shared_ptr<engine::AudioClip> HumClip() {
    return engine::Assets::GetOrCreate<engine::AudioClip>("spinners/hum", [] {
        // Steady and loopable, unlike the whirr, so it can sound for as long as needed.
        return engine::synth::NoiseBed({.color = engine::synth::Noise::Pink,
                                        .seconds = 2.f,
                                        .volume = 0.4f,
                                        .lowpassHz = 2200,
                                        .loopable = true,
                                        .seed = 92},
                                       "SpinnerHum");
    });
}

}  // namespace games::spinners
