/*
 * Thickens the flat carpet once into a runtime mesh and keeps that mesh's vertices and normals as
 * a rest pose, from which each bend is computed afresh. Initialize builds the copy and the roll's
 * frame: its direction, plane normal, width axis and extent. ApplyRoll depends on these, so it and
 * Start run Initialize themselves if it has not yet succeeded. The swipe's tween, the roll-up
 * tween, the frame-stepped coroutine and the reset all change the pose through ApplyRoll, which
 * stores the progress and writes the mesh. A finished swipe unroll sets hasRolledUp, which blocks
 * further swipes until ResetRollState or PlayRoll clears it.
 */
#include "games/cleaning/carpet/carpet_roll.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "games/cleaning/carpet/carpet_frame.h"

namespace games::carpet {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// The turn at which innerCompression takes full effect; beyond it the radius factor stays
// constant.
constexpr float kThreeQuarterTurn = 4.712389f;  // 3π/2

}  // namespace

// The sum keeps its length, so the caller has to normalise it. Normals that oppose each other
// cancel, and the result can come out near zero.
Vector3 CarpetRollOptimized::FrontNormalSum(const Mesh& m) {
    std::vector<Vector3> normals = m.normals();
    // Normals that don't match the vertices one to one are rebuilt on a scratch mesh, so the
    // caller's mesh stays as it was.
    if (static_cast<int>(normals.size()) != m.vertexCount()) {
        Mesh probe;
        probe.SetVertices(m.vertices());
        probe.SetTriangles(m.triangles());
        probe.RecalculateNormals();
        normals = probe.normals();
    }
    Vector3 sum = Vector3::zero;
    for (const Vector3& n : normals) sum += n;
    return sum;
}

// Takes over the settings and the current progress only. The mesh, the pose arrays, the frame and
// the flags keep their defaults, so the copy has initialized == false and builds its own mesh
// instead of writing into the source's. A new designer-set field has to be added here too, or
// copies fall back to its default.
CarpetRollOptimized::CarpetRollOptimized(const CarpetRollOptimized& o)
    : Behaviour(o),
      rollRadius(o.rollRadius),
      progress(o.progress),
      thickness(o.thickness),
      rotateNormals(o.rotateNormals),
      rollFromMax(o.rollFromMax),
      rollSmoothness(o.rollSmoothness),
      innerCompression(o.innerCompression),
      edgeFlareZoneRatio(o.edgeFlareZoneRatio),
      edgeFlareStrength(o.edgeFlareStrength),
      unrollDuration(o.unrollDuration),
      dustTriggerProgress(o.dustTriggerProgress),
      dustParticle(o.dustParticle),
      swipeThreshold(o.swipeThreshold),
      enableDebugLogs(o.enableDebugLogs),
      audioSource(o.audioSource),
      rollOutClip(o.rollOutClip) {}

void CarpetRollOptimized::DebugLog(const char* line) const {
    if (enableDebugLogs) engine::Log::Info(line);
}

// ApplyRoll may have been called earlier and have initialized already; the guard keeps the set-up
// from running twice.
void CarpetRollOptimized::Awake() {
    if (!initialized) Initialize();
}

// Returns false with the component disabled when the filter or its mesh is missing. initialized
// then stays false, so a later ApplyRoll tries again.
bool CarpetRollOptimized::Initialize() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        DebugLog("[CarpetRollOptimized] Missing MeshFilter.");
        SetEnabled(false);
        return false;
    }
    if (!filter->sharedMesh()) {
        DebugLog("[CarpetRollOptimized] MeshFilter.sharedMesh is null.");
        SetEnabled(false);
        return false;
    }
    // Thickening and bending rewrite the vertices, so they work on a copy and the shared mesh
    // stays flat for its other users.
    auto copy = std::make_shared<Mesh>(*filter->sharedMesh());
    copy->name = filter->sharedMesh()->name + "_RuntimeCopy";
    copy->MarkDynamic();
    filter->SetMesh(copy);
    mesh = copy;
    // The plane normal comes from the front layer: the back layer's normals are its exact opposite, so
    // over the whole thickened mesh they cancel and only the side walls would be left to point somewhere.
    Vector3 front = FrontNormalSum(*mesh);
    CreateThickMesh(*mesh, thickness, enableDebugLogs);

    // Read after thickening, so that the back layer bends along with the front. ApplyRoll starts
    // from these arrays and not from the last pose, so errors don't build up over many calls.
    baseVerts = mesh->vertices();
    baseNormals = mesh->normals();
    vertCount = static_cast<int>(baseVerts.size());
    workingVerts.assign(baseVerts.size(), Vector3::zero);
    workingNormals.assign(baseNormals.size(), Vector3::zero);
    meshBounds = mesh->bounds();

    // The longest side gives the roll direction. On a tie x wins over y and y over z, so a 3 x 3
    // carpet in the xz plane rolls along x.
    Vector3 size = meshBounds.size();
    if (size.x >= size.y && size.x >= size.z)
        rollDir = Vector3(1, 0, 0);
    else if (size.y >= size.x && size.y >= size.z)
        rollDir = Vector3(0, 1, 0);
    else
        rollDir = Vector3(0, 0, 1);
    // Flipping the direction also flips the projections below, so boundMin lands on the other end.
    // With z from -2 to 2 and direction -z, the minimum -2 belongs to z = 2, and the roll forms
    // there.
    if (rollFromMax) rollDir = -rollDir;

    boundMin = std::numeric_limits<float>::infinity();
    boundMax = -boundMin;
    for (const Vector3& v : baseVerts) {
        float d = Vector3::Dot(v, rollDir);
        boundMin = std::min(boundMin, d);
        boundMax = std::max(boundMax, d);
    }
    // With no vertices the loop leaves both bounds infinite; zeros bring the length down to its
    // 1e-6 floor instead.
    if (baseVerts.empty()) boundMin = boundMax = 0.f;
    boundLength = std::max(boundMax - boundMin, 1e-6f);

    normalDir = front.normalized();
    if (normalDir.sqrMagnitude() < 1e-6f) normalDir = Vector3::up;
    // The order of the product matters: up x z gives +x, and ApplyRoll's turn of the normals by -θ
    // counts on this sign. Swapping the operands would tilt the normals the wrong way.
    axisAlongWidth = Vector3::Cross(normalDir, rollDir).normalized();
    // A plane normal parallel to rollDir gives no cross product, so up stands in for it here.
    if (axisAlongWidth.sqrMagnitude() < 1e-6f) axisAlongWidth = Vector3::Cross(Vector3::up, rollDir).normalized();
    initialized = true;
    return true;
}

// Shows the starting progress, then silences the dust so that it waits for the unroll. A particle
// system or audio source that was already assigned is kept.
void CarpetRollOptimized::Start() {
    if (!initialized && !Initialize()) return;
    ApplyRoll(progress);
    if (!dustParticle) dustParticle = GetComponentInChildren<engine::ParticleSystem>(true);
    if (auto* dust = dustParticle.get()) dust->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (!audioSource) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        source->volume = 1.f;
        audioSource = source;
    }
}

// With n front vertices, back vertex i sits at index i + n, and the triangles and walls below rely
// on that offset. Normals or texture coordinates whose count differs from n are replaced first,
// since the loop reads one of each per vertex.
void CarpetRollOptimized::CreateThickMesh(Mesh& m, float thickness, bool debugLogs) {
    const int n = m.vertexCount();
    std::vector<Vector3> v = m.vertices();
    std::vector<Vector3> normals = m.normals();
    std::vector<int> tris = m.triangles();
    std::vector<Vector2> uv = m.uv();
    if (static_cast<int>(normals.size()) != n) {
        Mesh probe;
        probe.SetVertices(v);
        probe.SetTriangles(tris);
        probe.RecalculateNormals();
        normals = probe.normals();
        normals.resize(static_cast<size_t>(n), Vector3::up);
    }
    if (static_cast<int>(uv.size()) != n) uv.assign(static_cast<size_t>(n), Vector2::zero);

    std::vector<Vector3> verts(v);
    std::vector<Vector3> norms(normals);
    std::vector<Vector2> uvs(uv);
    verts.reserve(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        verts.push_back(v[static_cast<size_t>(i)] - normals[static_cast<size_t>(i)] * thickness);
        norms.push_back(-normals[static_cast<size_t>(i)]);
        uvs.push_back(uv[static_cast<size_t>(i)]);
    }
    std::vector<int> out(tris);
    out.reserve(tris.size() * 2 + 64);
    // Swapping the last two indices reverses the winding, so the back layer faces away from the
    // front: with n = 9, (0, 3, 1) becomes (9, 10, 12). An incomplete triple at the end is
    // ignored.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        out.push_back(tris[t] + n);
        out.push_back(tris[t + 2] + n);
        out.push_back(tris[t + 1] + n);
    }

    // Open edges (used by one triangle) get walls, in the order they were first met.
    std::unordered_map<Edge, int, Edge::Hash> uses;
    // The map has no fixed iteration order; this list keeps the wall triangles in the same order
    // on each run.
    std::vector<Edge> order;
    uses.reserve(tris.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        // Neighbouring triangles may name a shared edge in opposite directions, and Edge sorts its
        // indices so that both count as one. A 2 x 2 cell sheet gives 24 visits: 8 inner edges
        // twice and 8 rim edges once.
        for (Edge e : {Edge(a, b), Edge(b, c), Edge(c, a)}) {
            auto [it, fresh] = uses.try_emplace(e, 0);
            if (fresh) order.push_back(e);
            ++it->second;
        }
    }
    int open = 0;
    for (const Edge& e : order) {
        if (uses[e] != 1) continue;
        ++open;
        // Two triangles close the gap between the layers. They reuse the rim vertices, so the
        // vertex count stays at 2n.
        out.insert(out.end(), {e.v1, e.v2, e.v2 + n, e.v1, e.v2 + n, e.v1 + n});
    }
    if (open == 0 && debugLogs)
        engine::Log::Warning("[CarpetRollOptimized] Mesh has no open edges. Forcing backface extrusion only.");

    m.Clear();
    m.SetVertices(std::move(verts));
    m.SetNormals(std::move(norms));
    m.SetTriangles(std::move(out));
    m.SetUV(std::move(uvs));
    m.RecalculateNormals();
    m.RecalculateTangents();
    m.RecalculateBounds();
}

// Blends the angle with a smoothstep scaled to 3, which meets the plain angle again at 3 radians
// and so leaves no jump there. For theta 1 and s 0.5 the smoothstep is 7/27, three times that is
// 0.778, and the halfway blend gives 0.889. An s of 1 or more returns theta unchanged, and a
// negative s counts as 0.
float CarpetRollOptimized::SmoothRollTransition(float theta, float s) {
    if (theta >= 3.f || s >= 1.f) return theta;
    float u = engine::Mathf::Clamp01(theta / 3.f);
    float h = 3.f * u * u - 2.f * u * u * u;
    return theta + engine::Mathf::Clamp01(1.f - s) * (3.f * h - theta);
}

// Vertices up to the front stay flat, and those beyond it go onto an arc at an angle of distance
// over radius. With length 4 from -2, progress 0.3 and radius 0.5, the front is at -0.8, and a
// vertex at -0.3 lies 0.5 past it, which is 1 radian.
void CarpetRollOptimized::ApplyRoll(float prog) {
    if (!initialized && !Initialize()) return;
    progress = engine::Mathf::Clamp01(prog);
    const float R = std::max(rollRadius, 0.01f);
    const float zone = boundLength * engine::Mathf::Clamp01(edgeFlareZoneRatio);
    const float front = boundMin + progress * boundLength;
    // Along the roll direction the axis travels with the front: at progress 0.3 and length 4 it is
    // 0.2 * 4 = 0.8 before the middle.
    const Vector3 centre = meshBounds.center - rollDir * (boundLength * (0.5f - progress));
    const Vector3 k = axisAlongWidth;
    const bool withNormals = rotateNormals && workingNormals.size() == baseVerts.size();
    for (int i = 0; i < vertCount; ++i) {
        const Vector3& v = baseVerts[static_cast<size_t>(i)];
        const Vector3& m = baseNormals[static_cast<size_t>(i)];
        float t = Vector3::Dot(v, rollDir) - front;
        if (t <= 0.f) {
            Vector3 p = v;
            // The lift is half a sine wave, zero at both ends of the zone, so it joins the flat
            // part and the front without a step. For a zone of 0.2 it peaks at edgeFlareStrength,
            // 0.1 before the front. The zone > 0 test also guards the division.
            if (zone > 0.f && t > -zone)
                p += normalDir * (edgeFlareStrength * std::sin((zone + t) / zone * engine::Mathf::PI));
            workingVerts[static_cast<size_t>(i)] = p;
            if (withNormals) workingNormals[static_cast<size_t>(i)] = m;
            continue;
        }
        float theta = SmoothRollTransition(t / R, rollSmoothness);
        float w = Vector3::Dot(v, k);
        // The factor falls linearly from 1 at the front to innerCompression at three quarters of a
        // turn; with 0.96, half a turn gives 1 - 0.04 * 2/3 = 0.973. The 0.001 floor keeps the
        // radius positive.
        float r = std::max(R - thickness * Vector3::Dot(v, normalDir), 0.001f) *
                  (1.f + (innerCompression - 1.f) * engine::Mathf::Clamp01(theta / kThreeQuarterTurn));
        float s = std::sin(theta), c = std::cos(theta);
        // Angle 0 points against normalDir, a quarter turn along rollDir and half a turn along
        // normalDir.
        workingVerts[static_cast<size_t>(i)] = centre + k * w + (rollDir * s - normalDir * c) * r;
        if (withNormals) {
            // m turned by -θ about the roll's axis (Rodrigues, with the sine and cosine at hand).
            Vector3 kxm = Vector3::Cross(k, m);
            workingNormals[static_cast<size_t>(i)] = m * c - kxm * s + k * (Vector3::Dot(k, m) * (1.f - c));
        }
    }
    // Copied, not moved: the working arrays must keep their size, because the next call writes
    // them by index.
    mesh->verticesMutable() = workingVerts;
    if (withNormals) {
        mesh->normalsMutable() = workingNormals;
        mesh->MarkModified();
    } else {
        mesh->MarkModified();
        mesh->RecalculateNormals();
    }
    if (!isUnrolling) mesh->RecalculateBounds();
    if (enableDebugLogs)
        engine::Log::Info(engine::fmt::Format("[CarpetRollOptimized] ApplyRoll updated: progress={0:F2}", progress));
}

void CarpetRollOptimized::Update() {
    if (!initialized || isUnrolling || hasRolledUp) return;
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        swipeStartPos = touch.position;
        isSwiping = true;
    } else if (touch.phase == engine::TouchPhase::Ended && isSwiping) {
        Vector2 d = touch.position - swipeStartPos;
        // Both comparisons are strict. With a threshold of 80, a move of (10, 81) unrolls, while
        // (0, 80) is too short and (250, 200) too sideways.
        if (d.y > swipeThreshold && std::abs(d.y) > std::abs(d.x)) StartUnrollAndDust();
        isSwiping = false;
    }
}

void CarpetRollOptimized::StartUnrollAndDust() {
    if (isUnrolling || hasRolledUp) return;
    if (audioSource && rollOutClip) audioSource->PlayOneShot(rollOutClip);
    float start = progress;
    isUnrolling = true;
    dustPlayed_ = false;
    engine::TweenManager::Kill(this);
    // The callbacks hold a Ref and test it on each use, because the component may be gone while
    // the tween is still alive.
    engine::Ref<CarpetRollOptimized> self(this);
    engine::DO::Float(start, 1.f, unrollDuration,
                      [self](float value) {
                          CarpetRollOptimized* roll = self.get();
                          if (!roll) return;
                          roll->ApplyRoll(value);
                          // Compares the eased progress, not the elapsed time. dustPlayed_ limits
                          // the puff to one per unroll, since each later step also lies past the
                          // trigger.
                          if (!roll->dustPlayed_ && value >= roll->dustTriggerProgress && roll->dustParticle) {
                              roll->dustPlayed_ = true;
                              roll->dustParticle->Play();
                              roll->DebugLog("[CarpetRollOptimized] Dust particle played at progress 0.85.");
                          }
                      })
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(this)
        .OnComplete([self] {
            CarpetRollOptimized* roll = self.get();
            if (!roll) return;
            roll->ApplyRoll(1.f);
            roll->isUnrolling = false;
            // Set once the carpet lies flat: from here on the flag means that the swipe has been
            // used up.
            roll->hasRolledUp = true;
        });
}

// Starts from the present progress, which is read after onStartRoll has run, so a change made
// there counts. hasRolledUp is left as it is; after a swipe unroll, ResetRollState is still needed
// before the next swipe.
void CarpetRollOptimized::RollToComplete(std::function<void()> onComplete, std::function<void()> onStartRoll) {
    engine::TweenManager::Kill(this);
    if (onStartRoll) onStartRoll();
    engine::Ref<CarpetRollOptimized> self(this);
    engine::DO::Float(progress, 0.f, 1.f,
                      [self](float value) {
                          if (CarpetRollOptimized* roll = self.get()) roll->ApplyRoll(value);
                      })
        .SetEase(engine::Ease::InOutCubic)
        .SetLink(gameObject())
        .OnComplete([self, done = std::move(onComplete)] {
            CarpetRollOptimized* roll = self.get();
            if (!roll) return;
            roll->progress = 0.f;
            roll->ApplyRoll(0.f);
            // Called last, when the final pose is in place. It is not called if the component has
            // gone by then.
            if (done) done();
        });
}

// Acts only after a finished unroll; before or during one, hasRolledUp is false and the call just
// logs.
void CarpetRollOptimized::ResetRollState() {
    if (!hasRolledUp) {
        DebugLog("[CarpetRollOptimized] Reset skipped: carpet already rolled.");
        return;
    }
    hasRolledUp = false;
    // Has to be false before ApplyRoll, which skips the bounds while it is set.
    isUnrolling = false;
    progress = 0.f;
    ApplyRoll(0.f);
    if (auto* dust = dustParticle.get()) dust->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    DebugLog("[CarpetRollOptimized] Carpet reset to rolled state.");
}

void CarpetRollOptimized::PlayUnroll(float duration) {
    // Ends an earlier Frames routine first, so that two of them don't pull progress in different
    // directions.
    StopAllCoroutines();
    StartCoroutine(Frames(duration, 1.f, false));
}

void CarpetRollOptimized::PlayRoll(float duration) {
    StopAllCoroutines();
    StartCoroutine(Frames(duration, 0.f, true));
}

// Eases with a smoothstep: from 0.05 to 1, half the duration gives 0.525. A duration of zero or
// less skips the loop and goes straight to the end pose.
engine::Routine CarpetRollOptimized::Frames(float duration, float end, bool clearsRolledUp) {
    float start = progress;
    float elapsed = 0.f;
    while (duration > 0.f && elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        float s = engine::Mathf::Clamp01(elapsed / duration);
        s = s * s * (3.f - 2.f * s);
        ApplyRoll(start + (end - start) * s);
        co_await engine::NextFrame();
    }
    ApplyRoll(end);
    if (clearsRolledUp) hasRolledUp = false;
}

void CarpetRollOptimized::DebugMeshInfo() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        engine::Log::Error("No MeshFilter or sharedMesh found!");
        return;
    }
    const Mesh& m = *filter->sharedMesh();
    engine::Bounds b = m.bounds();
    Vector3 size = b.size();
    engine::Log::Info("[Mesh Debug] Name: " + m.name);
    engine::Log::Info(engine::fmt::Format("Vertices: {0}", m.vertexCount()));
    engine::Log::Info(engine::fmt::Format("SubMeshes: {0}", m.subMeshCount()));
    engine::Log::Info("Bounds Center: " + VectorText(b.center, 2) + ", Size: " + VectorText(size, 2));
    engine::Log::Info("Normals Count: " + (m.normals().empty() ? std::string() : std::to_string(m.normals().size())));
    bool hasUVs = !m.uv().empty() && static_cast<int>(m.uv().size()) == m.vertexCount();
    engine::Log::Info(std::string("Has UVs: ") + (hasUVs ? "True" : "False"));
    engine::Log::Info(engine::fmt::Format("Triangles Count: {0}", static_cast<int>(m.triangles().size() / 3)));
    engine::Log::Info("Bounds Min: " + VectorText(b.min(), 2) + ", Max: " + VectorText(b.max(), 2));
    // Ties resolve as in Initialize: a size of 3 x 0.02 x 3 reports X.
    const char* axis = size.z > size.x && size.z > size.y ? "Z" : (size.y > size.x ? "Y" : "X");
    engine::Log::Info(std::string("Dominant Axis: ") + axis + " (used as roll direction)");
}

}  // namespace games::carpet
