/*
 * Builds a rope of soft ice cream on a cone out of pooled pieces. A press turns the nozzle in;
 * once that turn ends, Update moves the machine along its path and FixedUpdate drops pieces at a
 * steady pace. Each piece is taken from the shared pool, coloured, shaded along the path, dropped
 * to the path's current point and wobbled, and its collider comes on last. Pieces make their own
 * uneven ball mesh once, when they awake. A reset hands them back under the same template pointer
 * the pool was filled with, which is the key for both spawning and returning.
 */
#include "games/food/icecream/icecream.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/physics3d.h"
#include "games/food/icecream/icecream_bar.h"
#include "games/food/icecream/icecream_touch.h"

namespace games::icecream {

using engine::GameObject;
using engine::Log;
using engine::Quaternion;
using engine::Random;
using engine::Vector3;
namespace DO = engine::DO;

// ---------------------------------------------------------------- pool

engine::Ref<ObjectPool> ObjectPool::Instance;

// Slot and generation together name an object, so two match only if both agree. Slot 3 with
// generation 2 gives 3 * 2^32 + 2 = 12884901890. The cast comes before the shift so that the slot
// moves up within 64 bits.
uint64_t ObjectPool::Identity(const GameObject* object) {
    return (static_cast<uint64_t>(object->slot()) << 32) | object->generation();
}

void ObjectPool::Awake() { Instance = Self<ObjectPool>(); }

void ObjectPool::OnDestroy() {
    // Cleared only if it still points here: a newer pool may have taken over Instance in its own
    // Awake and must keep it.
    if (Instance.get() == this) Instance.reset();
}

void ObjectPool::Start() {
    // Filling a second time would find every template already present and report them all as
    // duplicates.
    if (filled_) return;
    filled_ = true;
    for (const Pool& pool : pools) {
        const GameObject* prefab = pool.prefab.get();
        if (!prefab) {
            Log::Warning("[ObjectPool] a pool entry has no template; skipped");
            continue;
        }
        // The first entry for a template wins; the size of a second one is not added to it.
        if (poolDictionary.count(prefab)) {
            Log::Error("[ObjectPool] two pools for template '" + prefab->name + "'; the second is skipped");
            continue;
        }
        Queue& q = poolDictionary[prefab];
        // A size of zero still registers the template with an empty queue, so spawning works and
        // makes each copy on demand.
        for (int i = 0; i < pool.size; ++i) {
            GameObject* copy = engine::Instantiate(prefab, transform());
            copy->SetActive(false);
            // members mirrors the live objects in waiting and is what ReturnToPool asks about
            // duplicates, so an object must enter or leave both together.
            q.members.insert(Identity(copy));
            q.waiting.emplace_back(copy);
        }
    }
}

// Takes the object that has waited longest, or makes a new one when none is left, so a known
// template does not run out. An unknown or null template gives null and a warning, which callers
// must expect.
GameObject* ObjectPool::SpawnFromPool(const GameObject* prefab, const Vector3& position, const Quaternion& rotation) {
    auto it = prefab ? poolDictionary.find(prefab) : poolDictionary.end();
    if (it == poolDictionary.end()) {
        Log::Warning(std::string("Pool for prefab '") + (prefab ? prefab->name : std::string("null")) +
                     "' doesn't exist.");
        return nullptr;
    }
    Queue& q = it->second;
    GameObject* object = nullptr;
    while (!q.waiting.empty() && !object) {
        object = q.waiting.front().get();  // a waiting object destroyed meanwhile is dropped
        q.waiting.pop_front();
        // Without this, ReturnToPool would take the object for one still waiting and never queue
        // it again.
        if (object) q.members.erase(Identity(object));
    }
    if (!object) {
        // Made inside the tree, so that leaving the game takes it along; it joins the queue when returned.
        object = engine::Instantiate(prefab, transform());
        // Counts how often the queue ran dry. It is not lowered when such a copy comes back, so it
        // shows how far the pool's size fell short.
        ++q.extra;
    }
    object->SetActive(true);
    // Only the pose is set. Parent, scale, colour and collider are still those of the last use, so
    // SpawnPiece has to set them afresh.
    object->transform()->SetPositionAndRotation(position, rotation);
    return object;
}

// Hides the object first, then queues it, or destroys it if no pool knows the template. The parent
// is left as it is, so a returned piece stays under the cone.
void ObjectPool::ReturnToPool(const GameObject* prefab, GameObject* object) {
    if (!engine::IsAlive(object)) return;
    object->SetActive(false);
    auto it = prefab ? poolDictionary.find(prefab) : poolDictionary.end();
    if (it == poolDictionary.end()) {
        engine::Destroy(object);
        return;
    }
    // An object already waiting is not queued again: two spawns would hand out the same object.
    if (!it->second.members.insert(Identity(object)).second) return;
    it->second.waiting.emplace_back(object);
}

int ObjectPool::WaitingCount(const GameObject* prefab) const {
    auto it = poolDictionary.find(prefab);
    if (it == poolDictionary.end()) return 0;
    int n = 0;
    // Entries whose object was destroyed while waiting are left out, so this can be less than the
    // queue's length.
    for (const auto& r : it->second.waiting) n += r ? 1 : 0;
    return n;
}

bool ObjectPool::IsWaiting(const GameObject* prefab, const GameObject* object) const {
    auto it = poolDictionary.find(prefab);
    return it != poolDictionary.end() && object && it->second.members.count(Identity(object)) > 0;
}

int ObjectPool::ExtraCopies(const GameObject* prefab) const {
    auto it = poolDictionary.find(prefab);
    return it == poolDictionary.end() ? 0 : it->second.extra;
}

// ---------------------------------------------------------------- machine

void IceCreamMachine::Start() {
    // Update calls Walk itself, and only while the machine runs; the rest pose saved below is what
    // ResetMachine goes back to, so it must be taken before any movement.
    walkEveryFrame = false;
    initialHeight = transform()->position().y;
    defaultPosition = transform()->position();
    defaultRotation = transform()->rotation();
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    sr = GetComponent<engine::SpriteRenderer>();
}

// The template is stored at once, but machineIsRunning becomes true only when the 0.15 s turn
// ends, so nothing drops from a nozzle still swinging in.
void IceCreamMachine::StartIceCream(GameObject* prefab) {
    iceCreamPrefab = prefab;
    // A finished cone shows the text, but the press still goes on to the sound and the turn;
    // Update and FixedUpdate are what refuse to walk or drop pieces.
    if (iceCreamFinished) ShowWarningText();
    if (machineIsRunning) return;

    if (engine::AudioSource* a = audioSource.get()) {
        // The tweens hold a Ref instead of the pointer, because they may still tick after the
        // source is destroyed.
        engine::Ref<engine::AudioSource> ref(a);
        // The volume is zeroed only when starting from silence; a source still fading out keeps
        // its level and rises from there.
        if (!a->isPlaying()) {
            a->volume = 0.f;
            a->Play();
        }
        // A press during the fade-out of the last release takes the sound back up instead of cutting it.
        volumeTween_.Kill();
        volumeTween_ = DO::To<float>([ref] { return ref ? ref->volume : 0.f; },
                                     [ref](float v) {
                                         if (ref) ref->volume = v;
                                     },
                                     1.f, 0.2f)
                           .SetTarget(a);
    }
    rotateTween.Kill();
    fadeTween.Kill();
    if (engine::SpriteRenderer* s = sr.get()) {
        engine::Ref<engine::SpriteRenderer> ref(s);
        fadeTween = DO::Fade([ref] { return ref ? ref->color : engine::Color::white; },
                             [ref](engine::Color c) {
                                 if (ref) ref->color = c;
                             },
                             1.f, 0.15f)
                        .SetTarget(s);
    }
    engine::Ref<IceCreamMachine> self = Self<IceCreamMachine>();
    rotateTween = DO::Rotate(transform(), Vector3(0, 0, 0), 0.15f).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        IceCreamMachine* m = self.get();
        if (!m) return;
        // Checked when the turn ends, not when it starts, so a finished cone gets no particles.
        if (!m->iceCreamFinished && m->nozelParticle) m->nozelParticle->SetActive(true);
        m->machineIsRunning = true;
    });
}

// Pieces stop at once, because both the template and the running flag are cleared here; only
// sound, sprite and turn ease out. Pieces already falling finish on their own sequences.
void IceCreamMachine::StopIceCream() {
    iceCreamPrefab = nullptr;
    machineIsRunning = false;
    if (engine::AudioSource* a = audioSource.get()) {
        engine::Ref<engine::AudioSource> ref(a);
        volumeTween_.Kill();
        volumeTween_ = DO::To<float>([ref] { return ref ? ref->volume : 0.f; },
                                     [ref](float v) {
                                         if (ref) ref->volume = v;
                                     },
                                     0.f, 0.2f)
                           .SetTarget(a)
                           .OnComplete([ref] {
                               // The source stops only after the fade, and a new press kills this
                               // tween first, so a resumed sound is not cut off.
                               if (ref) ref->Stop();
                           });
    }
    if (nozelParticle) nozelParticle->SetActive(false);
    // Killing the turn also drops its completion step. A release within the first 0.15 s would
    // otherwise be followed by machineIsRunning going true with no finger down.
    rotateTween.Kill();
    fadeTween.Kill();
    if (engine::SpriteRenderer* s = sr.get()) {
        engine::Ref<engine::SpriteRenderer> ref(s);
        fadeTween = DO::Fade([ref] { return ref ? ref->color : engine::Color::white; },
                             [ref](engine::Color c) {
                                 if (ref) ref->color = c;
                             },
                             0.f, 0.15f)
                        .SetTarget(s);
    }
    rotateTween = DO::Rotate(transform(), Vector3(0, 90, 0), 0.15f).SetEase(engine::Ease::InQuad);
}

void IceCreamMachine::Update() {
    if (!machineIsRunning || iceCreamFinished) return;
    // Walk goes first, since the height below replaces whatever y it left while x and z are kept.
    Walk(engine::Time::deltaTime());
    Vector3 p = transform()->position();
    // Height follows progress along the path, not time: from 2 to a maximum of 6, a quarter of the
    // way gives 2 + 4 * 0.25 = 3.
    p.y = initialHeight + (maxHeight - initialHeight) * engine::Mathf::Clamp01(normalizedT());
    transform()->SetPosition(p);
}

void IceCreamMachine::FixedUpdate() {
    if (!iceCreamPrefab || !machineIsRunning || iceCreamFinished) return;
    spawnTimer += engine::Time::deltaTime();
    if (spawnTimer < spawnCooldown) return;
    // The timer goes back to zero and the overshoot is dropped, so the gap is rounded up to whole
    // steps: a cooldown of 0.05 with steps of 0.02 drops a piece every 0.06 s.
    spawnTimer = 0.f;
    SpawnPiece();
}

void IceCreamMachine::SpawnPiece() {
    ObjectPool* pool = ObjectPool::Instance.get();
    if (!pool) return;
    Vector3 from = creamFilter ? creamFilter->position() : transform()->position();
    GameObject* piece = pool->SpawnFromPool(iceCreamPrefab.get(), from, transform()->rotation());
    if (!piece) return;
    ++piecesSpawned;
    engine::Transform* t = piece->transform();
    // Passing true keeps the world pose, so the piece still starts at the nozzle whatever the
    // cone's own transform is.
    if (iceCreamCone) t->SetParent(iceCreamCone.get(), true);
    if (auto* colour = piece->GetComponent<IceCreamPieceColorHandler>()) colour->SetColor(currentIceCreamColor);
    // A collider rebuilds whenever its scale changes, so a piece collides only once it has settled.
    if (auto* collider = piece->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // The piece leaves the nozzle at about a tenth of its size and grows during the fall.
    const float s = Random::Range(0.08f, 0.12f);
    t->SetLocalScale(Vector3(s, s, s));

    // The target is fixed at the moment of spawning. The machine moves on while the piece falls,
    // and following it would smear the rope.
    const Vector3 target = WorldPointAt(normalizedT());
    // The inverse rotation brings the world tangent into the piece's own space, where its normals
    // live.
    if (auto* chunk = piece->GetComponent<IceCreamChunkGenerator>())
        chunk->ShadeAlong(engine::Quaternion::Inverse(t->rotation()) * WorldTangentAt(normalizedT()));
    const float f = Random::Range(0.95f, 1.05f);
    engine::Ref<IceCreamMachine> self = Self<IceCreamMachine>();
    engine::Ref<engine::Transform> pieceRef(t);
    // Growth and fall run side by side for the same time, then the wobble starts. The piece's
    // transform is set as the target so that ResetMachine can find and kill the sequence.
    DO::NewSequence()
        .Append(DO::Scale(t, Vector3(f, f, f), durationOfFallingPiece).SetEase(engine::Ease::OutBack))
        .Join(DO::Move(t, target, durationOfFallingPiece).SetEase(engine::Ease::Linear).SetLink(piece))
        .SetTarget(t)
        .OnComplete([self, pieceRef] {
            if (self && pieceRef) self->PlayJellyEffect(pieceRef.get());
        });
}

void IceCreamMachine::PlayJellyEffect(engine::Transform* piece) {
    if (!piece) return;
    // The scale reached after the fall is the one the wobble returns to, so the small size
    // differences between pieces survive.
    const Vector3 b = piece->localScale();
    const float squashX = Random::Range(1.1f, 1.3f), squashY = Random::Range(0.6f, 0.8f);
    const float squashTime = Random::Range(0.08f, 0.12f), returnTime = Random::Range(0.35f, 0.5f);
    const float delay = Random::Range(0.f, 0.05f);
    engine::Ref<engine::Transform> pieceRef(piece);
    engine::Sequence jelly = DO::NewSequence();
    // With auto-kill off, the sequence outlives its end; the target lets ResetMachine remove it
    // along with the fall.
    jelly.SetAutoKill(false).SetTarget(piece);
    jelly.AppendInterval(delay)
        .Append(DO::Scale(piece, Vector3(b.x * squashX, b.y * squashY, b.z), squashTime).SetEase(engine::Ease::OutQuad))
        .Append(DO::Scale(piece, b, returnTime).SetEase(engine::Ease::OutElastic));
    if (Random::value() < 0.5f) jelly.Append(DO::ShakeScale(piece, 0.2f, 0.1f, 10, 90.f, false));
    // The collider waits until this last step, after the optional shake too, because the scale no
    // longer changes from here on.
    jelly.OnComplete([pieceRef] {
        if (!pieceRef) return;
        if (auto* collider = pieceRef->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    });
    jelly.Restart();
}

void IceCreamMachine::OnPathCompleted() {
    // Set before the event is raised, so listeners already see a finished cone.
    iceCreamFinished = true;
    if (nozelParticle && nozelParticle->activeSelf()) nozelParticle->SetActive(false);
    ShowWarningText();
    OnLevelCompleted.Invoke();
}

void IceCreamMachine::ShowWarningText() {
    engine::Text* text = tmpText.get();
    if (!text) return;
    // A repeated call restarts the text from invisible instead of running two fades against each
    // other.
    currentSequence.Kill();
    text->color.a = 0.f;
    engine::Ref<engine::Text> ref(text);
    auto get = [ref] { return ref ? ref->color : engine::Color::white; };
    auto set = [ref](engine::Color c) {
        if (ref) ref->color = c;
    };
    currentSequence = DO::NewSequence()
                          .Append(DO::Fade(get, set, 1.f, fadeDuration))
                          .AppendInterval(visibleDuration)
                          .Append(DO::Fade(get, set, 0.f, fadeDuration))
                          .SetEase(engine::Ease::OutQuad)
                          .SetTarget(text);
}

void IceCreamMachine::ResetMachine() {
    SetNormalizedT(0.f);
    iceCreamFinished = false;
    machineIsRunning = false;
    piecesSpawned = 0;
    // Comes after the path is set back to its start, so the saved rest pose is what remains even
    // if that call moves the machine.
    transform()->SetPositionAndRotation(defaultPosition, defaultRotation);
    if (nozelParticle) nozelParticle->SetActive(false);
    ObjectPool* pool = ObjectPool::Instance.get();
    GM_IceCream* gm = GM_IceCream::Instance.get();
    if (!iceCreamCone || !pool) return;
    // StopIceCream clears the machine's own template, so the manager's is preferred. With a null
    // key, ReturnToPool would destroy the pieces instead of keeping them.
    const GameObject* key = gm ? gm->iceCreamPrefab.get() : iceCreamPrefab.get();
    engine::Transform* holder = iceCreamCone.get();
    // Returned pieces keep their parent, so the child list does not shrink under this loop.
    for (int i = 0; i < holder->childCount(); ++i) {
        GameObject* piece = holder->GetChild(i)->gameObject();
        // Only pieces go back; anything else the holder carries is not the pool's.
        if (!piece->GetComponent<IceCreamChunkGenerator>()) continue;
        // Sprinkles stuck on a piece leave with it for their own pool, or they would come back on its
        // next flight; its flight and wobble end here.
        for (Sprinkle* s : piece->GetComponentsInChildren<Sprinkle>(true)) s->Unstick();
        // Both the fall and the wobble have this transform as target, so one call ends them. It
        // must happen before the return, or an old sequence would go on moving a piece already in
        // use again.
        engine::TweenManager::Kill(piece->transform());
        // Pieces returned by an earlier reset are still children here and pass through again; the
        // pool's check for members keeps them from being queued twice.
        pool->ReturnToPool(key, piece);
    }
}

// ---------------------------------------------------------------- piece mesh and colour

void IceCreamChunkGenerator::Awake() {
    // The changes are made before the mesh is built and once per object, so each pooled piece
    // keeps its own shape through all its flights.
    noiseStrength += Random::Range(-0.01f, 0.01f);
    noiseScale += Random::Range(-0.5f, 0.5f);
    radius += Random::Range(-0.01f, 0.02f);
    std::shared_ptr<engine::Mesh> mesh = GenerateAndroidOptimizedMesh();
    mesh_ = mesh;
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
    if (auto* collider = GetComponent<engine::MeshCollider>()) {
        // The collider takes a coarse copy of the same ball: hundreds of pieces lie together, and
        // every falling sprinkle is tested against the hulls around it.
        collider->SetSharedMesh(nullptr);
        // Passing false leaves directions_ describing the visible mesh. Overwritten with the
        // coarse one, it would no longer match the vertex count and ShadeAlong would give up.
        collider->SetSharedMesh(BuildMesh(kColliderResolution, false));
    }
}

std::shared_ptr<engine::Mesh> IceCreamChunkGenerator::GenerateAndroidOptimizedMesh() {
    return BuildMesh(std::min(androidResolution, resolution), true);
}

std::shared_ptr<engine::Mesh> IceCreamChunkGenerator::BuildMesh(int resolutionWanted, bool keepDirections) {
    // At least 2: with 1 the rows would be just the two poles, and all points would fall on one
    // line.
    const int n = std::max(2, resolutionWanted);
    std::vector<Vector3> vertices;
    std::vector<Vector3> scratch;
    std::vector<Vector3>& directions = keepDirections ? directions_ : scratch;
    directions.clear();
    vertices.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    // The grid runs from pole to pole and once around, with the last column repeating the first
    // direction. For n = 8 that makes 81 vertices and 128 triangles.
    for (int j = 0; j <= n; ++j) {
        const float theta = static_cast<float>(j) / n * engine::Mathf::PI;
        for (int k = 0; k <= n; ++k) {
            const float phi = static_cast<float>(k) / n * 2.f * engine::Mathf::PI;
            const Vector3 p(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            vertices.push_back(p * (radius + GetOptimizedNoise(p)));
            directions.push_back(p);
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(6 * n * n));
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
            // c is the quad's corner in row j, and adding n + 1 steps to the next row. For n = 8,
            // j = 1, k = 2, c is 11 and the triangles are 11, 12, 20 and 12, 21, 20.
            const int c = j * (n + 1) + k;
            triangles.insert(triangles.end(), {c, c + 1, c + n + 1, c + 1, c + n + 2, c + n + 1});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "IceCreamPiece";
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    // Passing false keeps the mesh data readable, which ShadeAlong needs to rewrite the normals
    // later.
    mesh->UploadMeshData(false);
    return mesh;
}

// Makes separate balls read as one fluted rope by changing normals only; the vertices stay put. A
// zero axis stays zero when normalised and fails the length test, which leaves the old normals.
void IceCreamChunkGenerator::ShadeAlong(const Vector3& axis) {
    engine::Mesh* mesh = mesh_.get();
    const Vector3 a = axis.normalized();
    if (!mesh || a.sqrMagnitude() < 0.5f || directions_.size() != static_cast<size_t>(mesh->vertexCount())) return;
    // Two directions across the rope, for the nozzle's flutes around it.
    Vector3 u = Vector3::Cross(a, std::fabs(a.y) < 0.9f ? Vector3::up : Vector3::right).normalized();
    // a and u are unit length and at right angles, so v needs no normalising.
    Vector3 v = Vector3::Cross(a, u);
    std::vector<Vector3>& normals = mesh->normalsMutable();
    normals.resize(directions_.size());
    constexpr float kFlutes = 6.f, kFluteDepth = 0.28f;
    for (size_t i = 0; i < directions_.size(); ++i) {
        const Vector3& p = directions_[i];
        // Takes out the part along the axis. With a = (0, 1, 0) and p = (0.6, 0.8, 0), len is 0.6
        // and the blend before fluting is (0.84, 0.32, 0), leaning further outwards than p.
        Vector3 across = p - a * Vector3::Dot(p, a);
        const float len = across.magnitude();
        // At the two ends of the axis there is no sideways direction, and dividing by len would
        // blow up, so the ball's own normal is kept.
        if (len < 1e-4f) {
            normals[i] = p;
            continue;
        }
        across = across / len;
        const float x = Vector3::Dot(across, u), y = Vector3::Dot(across, v);
        const float phi = std::atan2(y, x);
        // This is the direction in which phi grows; tilting the normal along it by a sine suggests
        // grooves that are not in the shape.
        const Vector3 around = v * std::cos(phi) - u * std::sin(phi);
        // The rope's side where the piece faces outwards, its round ends kept where it does not.
        Vector3 n = across * len + p * (1.f - len) + around * (kFluteDepth * std::sin(kFlutes * phi) * len);
        normals[i] = n.normalized();
    }
    // The normals were edited in place, so the mesh has to be told that they changed.
    mesh->MarkModified();
}

float IceCreamChunkGenerator::GetOptimizedNoise(const Vector3& p) const {
    // The flag alone decides, whatever the platform. The fraction of h lies from 0 up to 1 even
    // when h is negative: -0.3 gives 0.7, and with a strength of 0.1 the bump is 0.035.
    if (useSimplifiedNoiseOnAndroid) {
        const float h = std::sin((12.9898f * p.x + 78.233f * p.y + 45.164f * p.z) * 43758.547f);
        return (h - std::floor(h)) * noiseStrength * 0.5f;
    }
    // Only x and y enter here, so points on the front and back with the same x and y get the same
    // bump.
    return engine::Mathf::PerlinNoise(p.x * noiseScale, p.y * noiseScale) * noiseStrength;
}

void IceCreamPieceColorHandler::Awake() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

void IceCreamPieceColorHandler::SetColor(const engine::Color& colour) {
    engine::MeshRenderer* r = meshRenderer.get();
    if (!r) return;
    std::shared_ptr<engine::Material> m = r->material();
    if (!m) return;
    // Both properties are written each time, so a reused piece keeps nothing of its last colour in
    // the rim.
    m->SetColor("_Color", colour);
    m->SetColor("_RimColor", colour);
}

}  // namespace games::icecream
