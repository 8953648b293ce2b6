// The relaxing loops: kinetic sand and soap sliced by a blade, slime pressed by a finger, a marble
// run, a swinging cradle, a paint swirl, gyroscope rings, a field of pins, jelly cubes and a twisting
// tower. Each poses its scene from the time within its loop and cues its sounds.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "tools/clipmaker/stage.h"

namespace clipmaker {

using namespace engine;
namespace synth = engine::synth;

namespace {

// With u running from 0 to 1 over a loop, sin(kTau * n * u) ends where it began for any whole n.
// The poses below rely on this to loop without a jump.
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Rounds down rather than toward zero, so negative input also lands in 0 to 1: Frac(-0.3) is 0.7.
// JellyCubes needs that for cubes whose turn has not come yet.
float Frac(float x) { return x - std::floor(x); }

// ---- slicing: a block fed forward under a blade; each slice falls over and slides away ----------

struct SliceLook {
    // Needs at least one entry, because the height is divided by their number.
    std::vector<Color> layers;  // bottom to top
    float sliceWidth;           // along x
    float height, depth;
    // The loop closes only if its length is a whole number of periods: ten seconds hold 5 slices
    // of 2 seconds or 8 of 1.25.
    float period;  // seconds per slice
    float gloss;
    Color blade;
    std::shared_ptr<AudioClip> cut, fall;
};

void Slicer(Stage& s, const SliceLook& look) {
    // Sixteen slice objects stand in for an endless block. Those that have slid away are used
    // again as slices further back, so nothing is created while filming.
    const int kPool = 16;
    const float w = look.sliceWidth, h = look.height, d = look.depth;
    // For the sand, 1.1 over 4 layers is 0.275 each, with centres at 0.1375, 0.4125, 0.6875 and
    // 0.9625.
    const float layerH = h / static_cast<float>(look.layers.size());
    std::vector<std::shared_ptr<Material>> mats;
    for (Color c : look.layers) mats.push_back(Stage::Glossy(c, look.gloss, 0, 0.15f));
    auto box = Meshes::Shared("Box");
    struct Slice {
        GameObject* pivot;  // at the slice's bottom front edge, so it falls over about it
        GameObject* shadow;
    };
    std::vector<Slice> pool;
    for (int k = 0; k < kPool; ++k) {
        GameObject* pivot = s.Object("Slice" + std::to_string(k));
        for (size_t l = 0; l < look.layers.size(); ++l)
            s.Mesh("Layer", box, mats[l], {-w * 0.5f, layerH * (l + 0.5f), 0}, {w * 0.998f, layerH, d},
                   Quaternion::identity, pivot);
        pool.push_back({pivot, nullptr});
    }
    auto* blockShadow = s.ContactShadow({-1.6f, 0, 0}, 3.6f, d * 1.7f, 0.35f);
    // The blade: a steel sheet with a dark handle, above the cut line at x = 0.
    GameObject* blade = s.Object("Blade");
    // The sheet grows with the block. At h = 1.1 it is 1.39 tall and its centre moves between 2.05
    // raised and 0.3 lowered, so when raised its lower edge is at 1.355, clear of the block's top.
    s.Mesh("Steel", box, Stage::Glossy(look.blade, 0.9f, 0.85f, 0.4f), {0, 0, 0}, {0.02f, 0.9f * h + 0.4f, d * 1.25f},
           Quaternion::identity, blade);
    s.Mesh("Handle", Meshes::Shared("Cylinder"), Stage::Glossy(Color(0.12f, 0.1f, 0.1f), 0.4f),
           {0, 0.55f * h + 0.45f, 0}, {0.12f, d * 0.75f, 0.12f}, Quaternion::Euler(90, 0, 0), blade);

    const float P = look.period;
    // Captured by value because the pose runs from the frame loop in main, long after this
    // function and its locals are gone. The same goes for the other recipes.
    s.animate.push_back([=](float t) {
        const float tau = t / P;  // slices cut so far
        const float cycle = Frac(tau);
        // The block moves forward by one slice at the end of each cycle.
        const float feed = std::floor(tau) + Smooth(0.78f, 1.f, cycle);
        // The product of a rise and a fall: fully down from 0.38 to 0.42 of the cycle, fully up
        // before 0.05 and after 0.62.
        const float bladeDown = Smooth(0.05f, 0.38f, cycle) * (1 - Smooth(0.42f, 0.62f, cycle));
        blade->transform()->SetLocalPosition(
            {0.002f, h + 0.1f + 0.25f + (1 - bladeDown) * 0.6f - bladeDown * (h + 0.05f), 0});
        // Four slices before the current one stay in the window, so at t = 0 slices -4 to -1
        // already lie cut and the first frame matches the end of the loop.
        const int first = static_cast<int>(std::floor(tau)) - 4;
        for (int k = first; k < first + kPool; ++k) {
            // The second modulo is for negative k, where % gives a negative result: slice -4
            // becomes 12. All sixteen numbers in the window are consecutive, so no two share an
            // object.
            const Slice& sl = pool[((k % kPool) + kPool) % kPool];
            const float u = tau - k;   // cycles since slice k came to the front
            float x = w * (feed - k);  // its front face, in the block
            float fallAngle = 0, slide = 0;
            if (u >= 0) {
                x = w;  // cut off in front of the blade
                // Starts tipping once the blade is on its way up and lies flat at 0.8, which is
                // when the fall sound is cued.
                fallAngle = 90 * Smooth(0.45f, 0.8f, u);
                // A short rebound of up to 4 degrees after landing. At u = 0.9 the slice is at 86
                // degrees, and by u = 1 it is flat again.
                const float bounce =
                    u > 0.8f && u < 1.f ? std::sin((u - 0.8f) / 0.2f * std::numbers::pi_v<float>) * 4 : 0;
                fallAngle -= bounce;
                // Fallen slices move off faster than one slice's length a cycle, so none lies on another.
                slide = std::max(0.f, u - 0.8f) * (h * 1.15f);
            }
            sl.pivot->transform()->SetLocalPositionAndRotation({x + slide, 0, 0}, Quaternion::Euler(0, 0, -fallAngle));
        }
        blockShadow->transform()->SetLocalPosition({-1.7f, 0.004f, 0});
    });
    s.Look({2.4f, 2.5f, -5.4f}, {0.2f, 0.55f, 0}, 32);
    // The small margin keeps rounding from adding a cue at the very end, which the mix would wrap
    // onto the first one and make it twice as loud.
    for (float t = 0; t < s.seconds - 1e-3f; t += P) {
        // Just after the blade starts down at 0.05 of the cycle. With a 2 second period the cut
        // sounds 0.16 seconds in and the fall at 1.6.
        s.Cue(t + 0.08f * P, look.cut, 0.9f);
        if (look.fall) s.Cue(t + 0.8f * P, look.fall, 0.7f);
    }
}

void KineticSand(Stage& s) {
    s.Table(Color(0.93f, 0.9f, 0.86f), Color(0.96f, 0.88f, 0.86f), Color(0.82f, 0.86f, 0.96f));
    // Filled by position, so the order must follow SliceLook: layers, slice width, height, depth,
    // period, gloss, blade colour, then the two sounds.
    SliceLook look{
        {Color(0.98f, 0.62f, 0.7f), Color(0.72f, 0.62f, 0.95f), Color(0.55f, 0.86f, 0.78f), Color(1.f, 0.86f, 0.45f)},
        0.22f,
        1.1f,
        1.3f,
        2.f,
        0.05f,
        Color(0.8f, 0.82f, 0.86f),
        synth::Squish({.seconds = 0.5f, .frequency = 140, .wetness = 0.05f, .volume = 0.8f, .seed = 31}, "SandCrunch"),
        synth::Thump({.seconds = 0.3f, .frequency = 70, .noise = 0.6f, .volume = 0.6f, .seed = 32}, "SandFall")};
    Slicer(s, look);
}

void SoapSlices(Stage& s) {
    s.Table(Color(0.86f, 0.92f, 0.95f), Color(0.85f, 0.95f, 0.95f), Color(0.95f, 0.88f, 0.96f));
    // Thinner slices at a quicker pace than the sand: 0.14 wide, one every 1.25 seconds.
    SliceLook look{
        {Color(0.5f, 0.82f, 0.78f), Color(0.95f, 0.66f, 0.78f), Color(0.68f, 0.6f, 0.9f)},
        0.14f,
        0.9f,
        1.2f,
        1.25f,
        0.55f,
        Color(0.85f, 0.86f, 0.9f),
        synth::Click({.seconds = 0.06f, .frequency = 1800, .volume = 0.7f, .seed = 33}, "SoapCut"),
        synth::Thump({.seconds = 0.18f, .frequency = 120, .noise = 0.2f, .volume = 0.5f, .seed = 34}, "SoapFall")};
    Slicer(s, look);
}

// ---- slime pressed by a fingertip ------------------------------------------------------------

void SlimePress(Stage& s) {
    s.Table(Color(0.95f, 0.93f, 0.9f), Color(0.9f, 0.96f, 0.93f), Color(0.86f, 0.88f, 0.98f));
    auto base = Meshes::IcoSphere(0.5f, 5);
    // Each frame deforms a fresh copy of these resting vertices, so dents do not pile up. Both
    // spheres must be made with the same arguments, or the vertices would no longer match the
    // triangles of the mesh on show.
    const std::vector<Vector3> rest = base->vertices();
    auto mesh = Meshes::IcoSphere(0.5f, 5);
    mesh->MarkDynamic();
    // The dent is worked out on the unscaled sphere of radius 0.5, and only the finger's position
    // is multiplied by this. A spot at x = -0.35 puts the finger at -0.91.
    const Vector3 size(2.6f, 0.95f, 2.2f);
    auto* slime = s.Mesh("Slime", mesh, Stage::Glossy(Color(0.3f, 0.7f, 0.68f), 0.85f, 0, 0.5f), {0, 0, 0}, size);
    s.ContactShadow({0, 0, 0}, 3.1f, 2.6f, 0.4f);
    GameObject* finger = s.Object("Finger");
    s.Mesh("Tip", Meshes::Shared("Capsule"), Stage::Glossy(Color(0.96f, 0.76f, 0.64f), 0.3f, 0, 0.2f), {0, 0.9f, 0},
           {0.42f, 0.9f, 0.42f}, Quaternion::identity, finger);
    // Four presses a loop, each somewhere else on the blob.
    const Vector3 spots[] = {{-0.35f, 0, -0.15f}, {0.4f, 0, 0.2f}, {0.1f, 0, -0.35f}, {-0.2f, 0, 0.35f}};
    const float period = s.seconds / 4;
    s.animate.push_back([=](float t) {
        // The modulo also keeps the index in range should t / period round up to 4.
        const int i = static_cast<int>(t / period) % 4;
        const float u = Frac(t / period);
        // Goes down from 0.1 to 0.45 of the period, holds until 0.55 and is released by 0.85.
        const float press = Smooth(0.1f, 0.45f, u) * (1 - Smooth(0.55f, 0.85f, u));
        const Vector3 at = spots[i];
        const Vector3 next = spots[(i + 1) % 4];
        // The finger travels only after 0.85, when press is back to 0, so it crosses raised and
        // drags no dent along. After the last spot comes the first, which closes the loop.
        const Vector3 hover = Vector3::Lerp(at, next, Smooth(0.85f, 1.f, u));
        const Vector3 tip = u < 0.85f ? at : hover;
        finger->transform()->SetLocalPosition(
            {tip.x * size.x, 0.72f + (1 - press) * 0.4f - press * 0.28f, tip.z * size.z});
        // The dent under the fingertip, and the slime pushed out around it.
        std::vector<Vector3> v = rest;
        for (Vector3& p : v) {
            const float dx = p.x - tip.x, dz = p.z - tip.z;
            // 0.045 sets the width of the dent: it falls to about 37 percent at a distance of
            // 0.21. The rim uses 0.35 of the exponent and so reaches further out.
            const float r2 = (dx * dx + dz * dz) / 0.045f;
            const float dent = std::exp(-r2) * press;
            const float rim = std::exp(-r2 * 0.35f) * press * 0.12f;
            // Scales the height by 1 - 1.24 * dent. Right under a full press a vertex at 0.4 goes
            // to -0.096, and the squash below makes that -0.034, so the hollow ends near the
            // middle of the blob.
            if (p.y > 0) p.y -= dent * 0.62f * p.y * 2.f;
            // Pushes vertices away from the fingertip, by 10 percent close to it at full press.
            // With no press the factor is 1 and nothing moves sideways.
            const float grow = 1 + rim * 0.5f + press * 0.04f;
            p.x = tip.x + (p.x - tip.x) * grow;
            p.z = tip.z + (p.z - tip.z) * grow;
            if (p.y < 0) p.y *= 0.35f;  // the underside sits flat on the table
        }
        mesh->SetVertices(std::move(v));
        // The normals and bounds still belong to the previous frame's shape, so both are worked
        // out again after the vertices change.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
    });
    slime->transform()->SetLocalPosition({0, 0.3f, 0});
    s.Look({0, 2.4f, -3.3f}, {0, 0.3f, 0}, 38);
    auto squish =
        synth::Squish({.seconds = 0.7f, .frequency = 120, .wetness = 0.95f, .volume = 0.9f, .seed = 41}, "SlimeSquish");
    auto pull =
        synth::Squish({.seconds = 0.45f, .frequency = 200, .wetness = 0.8f, .volume = 0.6f, .seed = 42}, "SlimePull");
    for (int i = 0; i < 4; ++i) {
        // Both follow the press curve closely: the squish comes just after the finger starts down
        // at 0.1, the pull just after it starts back at 0.55.
        s.Cue(i * period + 0.12f * period, squish);
        s.Cue(i * period + 0.6f * period, pull);
    }
}

// ---- marbles rolling down zigzag rails and riding a lift back up --------------------------------

void MarbleRun(Stage& s) {
    s.Table(Color(0.9f, 0.86f, 0.8f), Color(0.99f, 0.92f, 0.82f), Color(0.84f, 0.9f, 0.98f));
    auto wood = Stage::Glossy(Color(0.62f, 0.42f, 0.27f), 0.3f, 0, 0.1f);
    auto board = Stage::Glossy(Color(0.93f, 0.9f, 0.84f), 0.1f, 0, 0.05f);
    auto box = Meshes::Shared("Box");
    // Four rails from top left, alternating in direction; the lift runs up at the right.
    struct Rail {
        Vector3 a, b;
    };
    // Each rail starts 0.45 straight below the end of the one before, which gives the drops. The
    // marbles' path runs 0.1 above these lines and the wood is centred 0.1 below them.
    const std::vector<Rail> rails = {{{-1.5f, 3.0f, 0}, {1.2f, 2.55f, 0}},
                                     {{1.2f, 2.1f, 0}, {-1.2f, 1.65f, 0}},
                                     {{-1.2f, 1.2f, 0}, {1.2f, 0.75f, 0}},
                                     {{1.2f, 0.3f, 0}, {1.65f, 0.22f, 0}}};
    for (const Rail& r : rails) {
        Vector3 mid = (r.a + r.b) * 0.5f - Vector3(0, 0.1f, 0);
        Vector3 dir = r.b - r.a;
        float len = dir.magnitude();
        // The first rail falls 0.45 over 2.7, an angle of about -9.5 degrees.
        float angle = std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
        s.Mesh("Rail", box, wood, mid, {len + 0.2f, 0.12f, 0.45f}, Quaternion::Euler(0, 0, angle));
        s.Mesh("Lip", box, wood, mid + Vector3(0, 0.06f, 0.22f), {len + 0.2f, 0.1f, 0.05f},
               Quaternion::Euler(0, 0, angle));
    }
    s.Mesh("Board", box, board, {0, 1.6f, 0.35f}, {4.2f, 3.6f, 0.12f});
    s.Mesh("Lift", Meshes::Shared("Cylinder"), Stage::Flat(Color(0.8f, 0.92f, 1.f, 0.35f)), {1.85f, 1.65f, 0},
           {0.32f, 1.55f, 0.32f});
    // The path: the rails joined by drops, then the lift up and across to the start.
    std::vector<Vector3> path;
    // Two points per rail, so the rail starts have the even indices 0, 2, 4 and 6. The click cues
    // at the end depend on that.
    for (size_t i = 0; i < rails.size(); ++i) {
        path.push_back(rails[i].a + Vector3(0, 0.1f, 0));
        path.push_back(rails[i].b + Vector3(0, 0.1f, 0));
    }
    path.push_back({1.85f, 0.25f, 0});
    path.push_back({1.85f, 3.2f, 0});
    path.push_back({-1.5f, 3.2f, 0});
    // Distance along the path to each point, with one more entry for the way back to the first
    // point. That last entry is the length of the whole circuit.
    std::vector<float> at(path.size() + 1, 0);
    for (size_t i = 1; i <= path.size(); ++i) at[i] = at[i - 1] + (path[i % path.size()] - path[i - 1]).magnitude();
    const float length = at.back();
    auto pointAt = [=](float d, int* segment) {
        // Folds any distance into one lap, negative ones included.
        d = std::fmod(std::fmod(d, length) + length, length);
        // The first entry beyond d, less one, is the start of the segment d lies on. The clamp
        // after it covers a d that rounding has made equal to the full length.
        size_t i = std::upper_bound(at.begin(), at.end(), d) - at.begin() - 1;
        i = std::min(i, path.size() - 1);
        if (segment) *segment = static_cast<int>(i);
        float f = (d - at[i]) / std::max(1e-4f, at[i + 1] - at[i]);
        return Vector3::Lerp(path[i], path[(i + 1) % path.size()], f);
    };
    const Color colours[] = {Color(0.95f, 0.3f, 0.35f), Color(0.25f, 0.6f, 0.95f), Color(1.f, 0.8f, 0.25f),
                             Color(0.35f, 0.8f, 0.5f),  Color(0.7f, 0.45f, 0.95f), Color(1.f, 0.55f, 0.25f)};
    const int kMarbles = 6;
    std::vector<GameObject*> marbles;
    for (int m = 0; m < kMarbles; ++m)
        marbles.push_back(s.Mesh("Marble", Meshes::Shared("Sphere"), Stage::Glossy(colours[m], 0.95f, 0.15f, 0.6f), {},
                                 Vector3(0.2f, 0.2f, 0.2f))
                              ->gameObject());
    // Must be whole, so that each marble ends the loop where it began.
    const int laps = 2;
    s.animate.push_back([=](float t) {
        for (int m = 0; m < kMarbles; ++m) {
            // The marbles are spaced evenly, a sixth of the circuit apart.
            float d = (t / s.seconds * laps + static_cast<float>(m) / kMarbles) * length;
            int seg = 0;
            Vector3 p = pointAt(d, &seg);
            // Rolling without slipping: the angle in radians is the distance over the radius, 0.1
            // being half the marble's scale. Moving 0.2 turns it by 2 radians, about 115 degrees.
            marbles[m]->transform()->SetLocalPositionAndRotation(p,
                                                                 Quaternion::Euler(0, 0, -d / 0.1f * Mathf::Rad2Deg));
        }
    });
    s.Look({0.3f, 1.8f, -7.2f}, {0.1f, 1.65f, 0}, 36);
    // A click wherever a marble lands on the next rail.
    auto click = synth::Click({.seconds = 0.05f, .frequency = 2400, .volume = 0.7f, .seed = 51}, "MarbleClick");
    auto roll =
        synth::NoiseBed({.color = synth::Noise::Brown, .seconds = 10, .volume = 0.12f, .lowpassHz = 900, .seed = 52});
    s.Cue(0, roll, 1);
    for (int m = 0; m < kMarbles; ++m)
        for (int lap = 0; lap < laps; ++lap)
            for (size_t k = 2; k < 8; k += 2) {
                // The pose's formula for d solved for time. Marble 3 starts half a lap ahead, so
                // it reaches a point 30 percent along at (0.3 - 0.5) / 2 * 10 = -1 second, which
                // wraps to 9 in a ten second loop; its other lap gets there at 4.
                float d = at[k] - (static_cast<float>(m) / kMarbles) * length + lap * length;
                float time = std::fmod(d / length / laps * s.seconds + 2 * s.seconds, s.seconds);
                s.Cue(time, click, 0.8f);
            }
}

// ---- a cradle of steel balls -----------------------------------------------------------------

void NewtonsCradle(Stage& s) {
    s.Table(Color(0.2f, 0.22f, 0.27f), Color(0.16f, 0.18f, 0.24f), Color(0.32f, 0.36f, 0.46f));
    auto steel = Stage::Glossy(Color(0.68f, 0.7f, 0.75f), 0.95f, 1.f, 0.5f);
    auto frame = Stage::Glossy(Color(0.1f, 0.1f, 0.12f), 0.7f, 0.5f, 0.3f);
    auto wire = Stage::Glossy(Color(0.9f, 0.9f, 0.9f), 0.2f, 0, 0);
    auto box = Meshes::Shared("Box");
    const float top = 2.4f, len = 1.6f, r = 0.22f;
    s.Mesh("Base", box, frame, {0, 0.05f, 0}, {2.8f, 0.1f, 1.4f});
    for (float z : {-0.55f, 0.55f}) {
        s.Mesh("Bar", box, steel, {0, top, z}, {2.4f, 0.05f, 0.05f});
        for (float x : {-1.2f, 1.2f}) s.Mesh("Leg", box, steel, {x, top * 0.5f, z}, {0.05f, top, 0.05f});
    }
    std::vector<GameObject*> pendulums;
    for (int i = 0; i < 5; ++i) {
        GameObject* p = s.Object("Pendulum" + std::to_string(i));
        // The pivots are one ball's width apart, 0.44, so balls hanging at rest just touch. They
        // sit at bar height, and turning one swings its ball and wires together.
        p->transform()->SetLocalPosition({(i - 2) * 2 * r, top, 0});
        s.Mesh("Ball", Meshes::Shared("Sphere"), steel, {0, -len, 0}, Vector3(2 * r, 2 * r, 2 * r),
               Quaternion::identity, p);
        for (float z : {-1.f, 1.f}) {
            Vector3 a(0, 0, 0.55f * z), b(0, -len, 0);
            Vector3 mid = (a + b) * 0.5f;
            float l = (b - a).magnitude();
            // Each wire runs from a bar down to the ball's centre, 0.55 across and 1.6 down, so it
            // leans about 19 degrees and is about 1.69 long.
            float tilt = std::atan2(a.z - b.z, a.y - b.y) * Mathf::Rad2Deg;
            s.Mesh("Wire", box, wire, mid, {0.012f, l, 0.012f}, Quaternion::Euler(tilt, 0, 0), p);
        }
        pendulums.push_back(p);
    }
    s.ContactShadow({0, 0.1f, 0}, 2.2f, 0.8f, 0.5f);
    const float swing = s.seconds / 8;  // one left and one right swing
    s.animate.push_back([=](float t) {
        const float u = Frac(t / swing);
        const float amp = 38;
        float left = 0, right = 0;
        // The end balls take turns, one half swing each, while the middle three stay still. Each
        // half is a single sine arch that peaks at 38 degrees and returns to 0 just as the other
        // ball leaves.
        if (u < 0.5f)
            right = amp * std::sin(u * 2 * std::numbers::pi_v<float>);
        else
            left = -amp * std::sin((u - 0.5f) * 2 * std::numbers::pi_v<float>);
        for (int i = 0; i < 5; ++i) {
            float a = i == 0 ? left : i == 4 ? right : 0;
            pendulums[i]->transform()->SetLocalRotation(Quaternion::Euler(0, 0, a));
        }
    });
    s.Look({0.7f, 2.1f, -5.8f}, {0, 1.3f, 0}, 38);
    auto clack = synth::Click({.seconds = 0.07f, .frequency = 3600, .volume = 0.9f, .seed = 61}, "CradleClack");
    // A clack at every half swing, when both end balls hang straight down: every 0.625 seconds in
    // a ten second loop, beginning at 0.
    for (int k = 0; k < 16; ++k) s.Cue(k * swing * 0.5f, clack, 0.9f);
}

// ---- a paint swirl, drawn by a shader of its own --------------------------------------------------

const char* kSwirlFragment = R"(
in vec2 v_uv;
uniform float _Phase;
out vec4 o_color;
vec3 palette(float x) {
    vec3 a = vec3(0.98, 0.55, 0.62), b = vec3(0.99, 0.86, 0.5), c = vec3(0.5, 0.78, 0.95), d = vec3(0.62, 0.5, 0.92), e = vec3(0.98, 0.97, 0.95);
    x = fract(x) * 5.0;
    float f = smoothstep(0.0, 1.0, fract(x));
    int i = int(floor(x));
    vec3 p0 = i == 0 ? a : i == 1 ? b : i == 2 ? c : i == 3 ? d : e;
    vec3 p1 = i == 0 ? b : i == 1 ? c : i == 2 ? d : i == 3 ? e : a;
    return mix(p0, p1, smoothstep(0.35, 0.65, f));
}
void main() {
    vec2 p = (v_uv - 0.5) * 2.4;
    float a = _Phase * 6.2831853;
    vec2 q = p;
    for (int i = 0; i < 5; ++i) {
        float fi = float(i);
        q += 0.22 * vec2(sin(q.y * 2.1 + cos(a + fi * 1.7) * 1.6 + fi), cos(q.x * 1.9 + sin(a + fi * 1.1) * 1.4 - fi));
    }
    float r = length(p);
    float swirl = atan(q.y, q.x) / 6.2831853 + r * 0.35 + _Phase;
    vec3 c = palette(swirl * 2.0);
    float sheen = pow(max(0.0, sin((q.x + q.y) * 6.0 + a)), 12.0) * 0.18;
    o_color = vec4(c + sheen, 1.0);
}
)";

void PaintSwirl(Stage& s) {
    ShaderDesc d;
    d.name = "Clip/Swirl";
    ShaderPassDesc p;
    p.vertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
void main() { gl_Position = ObjectToClipPos(a_position); v_uv = a_uv0; }
)";
    // The palette runs through twice per turn of the angle, so the jump in atan from one end of
    // its range to the other is a whole number of palettes and leaves no seam.
    p.fragment = kSwirlFragment;
    p.cull = CullMode::Off;
    d.passes = {p};
    // Has to come before Material::Create, which looks the shader up by this name.
    Shader::Register(d);
    auto mat = Material::Create("Clip/Swirl");
    s.Mesh("Paint", Meshes::Shared("Quad"), mat, {0, 0, 2}, {2.2f, 2.2f, 1});
    s.camera->orthographic = true;
    s.camera->orthographicSize = 1.f;
    s.camera->transform()->SetPosition({0, 0, -5});
    s.camera->transform()->SetRotation(Quaternion::identity);
    // One whole unit of phase per loop moves the palette on by exactly two rounds and the warp by
    // one full turn, so the last frame leads into the first.
    s.animate.push_back([=](float t) { mat->SetFloat("_Phase", t / s.seconds); });
    s.Cue(0,
          synth::NoiseBed({.color = synth::Noise::Pink, .seconds = 10, .volume = 0.16f, .lowpassHz = 500, .seed = 71}));
    auto drip =
        synth::Pop({.seconds = 0.12f, .frequency = 380, .sweep = 1.4f, .volume = 0.35f, .seed = 72}, "PaintDrip");
    // Fixed seconds, chosen without regard to the loop length. In a shorter loop the mix wraps
    // them: with five seconds, the drip at 8.2 is heard at 3.2.
    for (float t : {0.7f, 3.1f, 5.4f, 8.2f}) s.Cue(t, drip);
}

// ---- gyroscope rings turning about three axes ------------------------------------------------

void GyroRings(Stage& s) {
    s.Table(Color(0.16f, 0.17f, 0.22f), Color(0.12f, 0.12f, 0.18f), Color(0.28f, 0.24f, 0.4f));
    const Color metals[] = {Color(0.95f, 0.78f, 0.4f), Color(0.85f, 0.86f, 0.9f), Color(0.92f, 0.6f, 0.5f)};
    std::vector<GameObject*> rings;
    GameObject* parent = s.Object("Gyro");
    parent->transform()->SetLocalPosition({0, 1.5f, 0});
    // Each ring lies across the one that holds it, and turns about an axis in its own plane.
    const Vector3 lie[] = {{90, 0, 0}, {0, 90, 0}, {90, 0, 0}};
    // Each ring hangs from the one before, so it is carried by the turns of those outside it and
    // adds its own.
    for (int i = 0; i < 3; ++i) {
        // Radii of 1.1, 0.84 and 0.58 leave room for the 0.07 tubes to turn inside one another.
        float radius = 1.1f - i * 0.26f;
        GameObject* g = s.Object("Ring" + std::to_string(i), i == 0 ? parent : rings.back());
        // The resting tilt goes on the mesh below g, because the pose overwrites the rotation of g
        // itself every frame.
        s.Mesh("Torus", Meshes::Torus(radius, 0.07f, 64, 16), Stage::Glossy(metals[i], 0.9f, 0.85f, 0.5f), {},
               Vector3::one, Quaternion::Euler(lie[i]), g);
        rings.push_back(g);
    }
    s.Mesh("Core", Meshes::Shared("Sphere"), Stage::Glossy(Color(0.55f, 0.85f, 1.f), 0.9f, 0.2f, 0.9f), {},
           Vector3(0.5f, 0.5f, 0.5f), Quaternion::identity, rings.back());
    s.ContactShadow({0, 0, 0}, 2.4f, 2.4f, 0.45f);
    s.animate.push_back([=](float t) {
        const float u = t / s.seconds;
        // One, two and three whole turns per loop, so all the rings are back in place at its end.
        rings[0]->transform()->SetLocalRotation(Quaternion::Euler(0, 360 * u, 0));
        rings[1]->transform()->SetLocalRotation(Quaternion::Euler(360 * 2 * u, 0, 0));
        rings[2]->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 360 * 3 * u));
    });
    s.Look({0, 2.6f, -4.4f}, {0, 1.4f, 0}, 38);
    // A hum whose cycles fit the loop exactly, so it joins without a click.
    std::vector<float> hum(static_cast<size_t>(s.seconds * synth::kSampleRate));
    for (size_t i = 0; i < hum.size(); ++i) {
        float x = static_cast<float>(i) / synth::kSampleRate;
        // The upper tone swells between 0.2 and 1 times its level, three times a loop. In ten
        // seconds the tones make 1100 and 1650 whole cycles.
        hum[i] = 0.08f * std::sin(kTau * 110 * x) +
                 0.05f * std::sin(kTau * 165 * x) * (0.6f + 0.4f * std::sin(kTau * x / s.seconds * 3));
    }
    s.Cue(0, AudioClip::FromSamples("GyroHum", std::move(hum), 1, synth::kSampleRate));
}

// ---- a field of pins rising and falling in rings -------------------------------------------

void PinWave(Stage& s) {
    s.Table(Color(0.92f, 0.93f, 0.95f), Color(0.92f, 0.94f, 0.98f), Color(0.8f, 0.84f, 0.95f));
    // Odd, so that i - n / 2 runs evenly from -6 to 6 and one pin stands at the centre of the
    // rings.
    const int n = 13;
    const float pitch = 0.27f;
    std::vector<GameObject*> pins;
    std::vector<std::shared_ptr<Material>> mats;
    auto cyl = Meshes::Cylinder(0.5f, 2.f, 20);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // A material for each pin, since each gets a colour of its own every frame.
            auto m = Stage::Glossy(Color::white, 0.7f, 0.2f, 0.3f);
            auto* r = s.Mesh("Pin", cyl, m, {(i - n / 2) * pitch, 0, (j - n / 2) * pitch}, {0.2f, 0.5f, 0.2f});
            pins.push_back(r->gameObject());
            mats.push_back(m);
        }
    s.animate.push_back([=](float t) {
        const float u = t / s.seconds;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                float x = (i - n / 2) * pitch, z = (j - n / 2) * pitch;
                float r = std::sqrt(x * x + z * z);
                // The product of sine and cosine stays within -1 and 1, so wave stays within 0 and
                // 1 and the height within 0.15 and 0.95. Taking the phase away from r * 4.5 makes
                // the rings travel outward.
                float wave = 0.5f + 0.5f * std::sin(r * 4.5f - kTau * 3 * u) * std::cos(kTau * u + x * 0.8f);
                float h = 0.15f + 0.8f * wave;
                int k = j * n + i;
                // The cylinder is 2 tall, so a scale of h / 2 makes it h tall, and raising its
                // centre by h / 2 keeps its foot at 0.
                pins[k]->transform()->SetLocalPosition({x, h * 0.5f, z});
                pins[k]->transform()->SetLocalScale({0.2f, h * 0.5f, 0.2f});
                Color c = Color::Lerp(Color(0.45f, 0.55f, 0.95f), Color(1.f, 0.55f, 0.7f), wave);
                mats[k]->SetColor("_Color", c);
            }
    });
    s.Look({0, 4.3f, -4.7f}, {0, 0.1f, 0}, 40);
    // A slow marimba figure that repeats with the loop.
    std::vector<synth::NoteEvent> notes;
    const int figure[] = {60, 64, 67, 72, 67, 64, 62, 65};
    // The eight notes are played twice, evenly spread over the loop.
    for (int k = 0; k < 16; ++k) notes.push_back({figure[k % 8], k * s.seconds / 16, 0});
    s.Cue(0, synth::Melody(synth::Instrument::Marimba, notes, 0.35f, "PinChimes"));
}

// ---- jelly cubes squashing in turn -----------------------------------------------------------

void JellyCubes(Stage& s) {
    s.Table(Color(0.98f, 0.94f, 0.9f), Color(1.f, 0.92f, 0.88f), Color(0.88f, 0.9f, 1.f));
    const Color colours[] = {Color(1.f, 0.45f, 0.55f, 0.92f), Color(1.f, 0.75f, 0.3f, 0.92f),
                             Color(0.45f, 0.85f, 0.55f, 0.92f), Color(0.4f, 0.7f, 1.f, 0.92f),
                             Color(0.75f, 0.5f, 1.f, 0.92f)};
    auto cube = Meshes::RoundedBox(Vector3::one, 0.18f, 6);
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 5; ++i) {
        auto* r = s.Mesh("Jelly", cube, Stage::Glossy(colours[i], 0.9f, 0, 0.7f), {(i - 2) * 1.05f, 0.4f, 0},
                         Vector3(0.8f, 0.8f, 0.8f));
        cubes.push_back(r->gameObject());
        s.ContactShadow({(i - 2) * 1.05f, 0, 0}, 1.1f, 1.1f, 0.35f);
    }
    const float beat = s.seconds / 10;
    s.animate.push_back([=](float t) {
        for (int i = 0; i < 5; ++i) {
            // Each cube is struck twice a loop, its neighbours a fifth of a beat later.
            float u = Frac(t / (s.seconds / 2) - i * 0.2f);
            float hop = u < 0.35f ? std::sin(u / 0.35f * std::numbers::pi_v<float>) : 0;
            // Starts from 0 on landing, so it joins the hop without a jump, and has died down to
            // about 0.3 percent by the time the next hop begins.
            float wobble = u >= 0.35f ? std::exp(-(u - 0.35f) * 9) * std::sin((u - 0.35f) * 60) : 0;
            // Flatter and wider go together, which roughly keeps the volume: at a wobble of 1 the
            // cube is 0.75 as tall and 1.18 as wide.
            float squash = 1 - 0.25f * wobble;
            float side = 1 + 0.18f * wobble;
            cubes[i]->transform()->SetLocalScale(Vector3(0.8f * side, 0.8f * squash * (1 + 0.1f * hop), 0.8f * side));
            // The centre goes down with the squash, so a landed cube keeps its bottom at 0 while
            // it wobbles.
            cubes[i]->transform()->SetLocalPosition({(i - 2) * 1.05f, 0.4f * squash + hop * 0.8f, 0});
        }
    });
    s.Look({0, 2.5f, -6.8f}, {0, 0.7f, 0}, 36);
    auto boing = synth::Tone({.frequency = 260,
                              .seconds = 0.35f,
                              .wave = synth::Wave::Sine,
                              .volume = 0.45f,
                              .endFrequency = 180,
                              .vibratoHz = 14,
                              .vibratoSemitones = 0.6f},
                             "JellyBoing");
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 5; ++i)
            s.Cue(std::fmod(k * s.seconds / 2 + (i * 0.2f + 0.35f) * s.seconds / 2, s.seconds), boing, 0.8f);
    (void)beat;
}

// ---- a tower of slabs twisting in a wave --------------------------------------------------------

void HelixTower(Stage& s) {
    s.Table(Color(0.9f, 0.92f, 0.95f), Color(0.95f, 0.96f, 0.99f), Color(0.78f, 0.84f, 0.96f));
    const int n = 22;
    std::vector<GameObject*> slabs;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 gives the top slab the second colour in full.
        Color c = Color::Lerp(Color(0.3f, 0.75f, 0.85f), Color(0.98f, 0.55f, 0.6f), static_cast<float>(i) / (n - 1));
        auto* r = s.Mesh("Slab", Meshes::RoundedBox(Vector3::one, 0.06f, 3), Stage::Glossy(c, 0.6f, 0, 0.3f),
                         {0, 0.08f + i * 0.13f, 0}, Vector3(1.3f, 0.1f, 1.3f));
        slabs.push_back(r->gameObject());
    }
    s.ContactShadow({0, 0, 0}, 2.2f, 2.2f, 0.4f);
    s.animate.push_back([=](float t) {
        const float u = t / s.seconds;
        for (int i = 0; i < n; ++i) {
            // Two motions added: a sway of 45 degrees that reaches each slab 0.035 of a turn later
            // than the one below, and a twist that grows with height, up to 84 degrees at the top
            // slab. They make two and one whole turns per loop, so the tower ends as it began.
            float a = 45 * std::sin(kTau * (u * 2 - i * 0.035f)) + 90 * u * 0 + i * 4.f * std::sin(kTau * u);
            slabs[i]->transform()->SetLocalRotation(Quaternion::Euler(0, a, 0));
        }
    });
    s.Look({0, 3.4f, -5.4f}, {0, 1.4f, 0}, 36);
    std::vector<synth::NoteEvent> notes;
    const int figure[] = {57, 60, 64, 69};
    // The second time round, the four notes are 2 higher.
    for (int k = 0; k < 8; ++k) notes.push_back({figure[k % 4] + (k >= 4 ? 2 : 0), k * s.seconds / 8, 0});
    s.Cue(0, synth::Melody(synth::Instrument::Bell, notes, 0.3f, "TowerBells"));
}

}  // namespace

const std::vector<Recipe>& Recipes() {
    // Built on the first call and kept, so main can hold a reference and an iterator into it for
    // the whole run. A name here is what --clip matches and what the output files are called.
    static const std::vector<Recipe> recipes = {
        {"kinetic_sand", KineticSand},     {"slime_press", SlimePress},
        {"marble_run", MarbleRun},         {"soap_slices", SoapSlices},
        {"newtons_cradle", NewtonsCradle}, {"paint_swirl", PaintSwirl},
        {"gyro_rings", GyroRings},         {"pin_wave", PinWave},
        {"jelly_cubes", JellyCubes},       {"helix_tower", HelixTower},
    };
    return recipes;
}

}  // namespace clipmaker
