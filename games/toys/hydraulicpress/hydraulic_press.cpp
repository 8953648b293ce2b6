/*
 * Runs the press and breaks what it crushes. Update turns a pointer press outside the UI into one
 * PressRoutine, which lowers the head, hands the current item to BreakItem, raises the head and
 * spawns the next item; isBusy is held for the whole cycle so that cycles do not overlap.
 * BreakItem plays the effects and lets CrushableItem replace the item with physics chunks cut from
 * its mesh. The routines span many frames, so references are tested again after a wait. Awake has
 * to store the head's rest position before the first press.
 */
#include "games/toys/hydraulicpress/hydraulic_press.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"

namespace games::hydraulicpress {

using engine::GameObject;
using engine::Vector3;

// ---------------------------------------------------------------- chunks

void CrushableItem::GenerateChunks() {
    GameObject* item = gameObject();
    // The item still exists while its chunks are created inside it, so its colliders go off first
    // and cannot push the fragments about.
    for (auto* c : item->GetComponents<engine::Collider>()) c->SetEnabled(false);

    auto* filter = item->GetComponent<engine::MeshFilter>();
    auto* renderer = item->GetComponent<engine::MeshRenderer>();
    std::shared_ptr<engine::Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    // With nothing to cut, the item simply disappears, so the press can go on to the next one.
    if (!mesh || mesh->subMeshCount() == 0) {
        engine::Destroy(item);
        return;
    }
    const std::vector<std::shared_ptr<engine::Material>> materials =
        renderer ? renderer->sharedMaterials() : std::vector<std::shared_ptr<engine::Material>>{};
    const std::vector<Vector3>& vertices = mesh->vertices();
    engine::Transform* itemTransform = item->transform();
    engine::Transform* parent = itemTransform->parent();
    const Vector3 itemPosition = itemTransform->position();
    const engine::Quaternion itemRotation = itemTransform->rotation();
    const Vector3 itemScale = itemTransform->lossyScale();

    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        std::span<const uint32_t> indices = mesh->GetIndicesView(s);
        // Caps the cost of a burst: of a submesh with 1000 triangles, the default limit uses the
        // first 400 and the rest leave no fragments.
        const int T = std::min(static_cast<int>(indices.size() / 3), maxTriangles);
        if (T <= 0) continue;
        const int K = std::min(chunksPerSubmesh, T);
        if (K <= 0) continue;

        std::vector<int> seeds;
        seeds.reserve(K);
        std::vector<char> drawn(T, 0);
        // Draws K different triangles, repeating a draw that hits a used one. K is at most T, so
        // an unused triangle is left whenever another is needed.
        while (static_cast<int>(seeds.size()) < K) {
            int t = engine::Random::Range(0, T);
            if (drawn[t]) continue;
            drawn[t] = 1;
            seeds.push_back(t);
        }

        auto vertex = [&](int t, int corner) -> Vector3 {
            // A bad index reads as the origin instead of running past the vertex array.
            uint32_t i = indices[3 * t + corner];
            return i < vertices.size() ? vertices[i] : Vector3::zero;
        };
        std::vector<Vector3> centroids(T);
        for (int t = 0; t < T; ++t) centroids[t] = (vertex(t, 0) + vertex(t, 1) + vertex(t, 2)) / 3.f;

        std::vector<std::vector<int>> groups(K);
        // Each triangle joins the seed with the nearest centroid, in a single pass; the strict
        // comparison gives a tie to the lower group. If two seeds share a centroid, the later
        // group therefore stays empty and is skipped below.
        for (int t = 0; t < T; ++t) {
            float best = std::numeric_limits<float>::max();
            int owner = 0;
            for (int g = 0; g < K; ++g) {
                float d = (centroids[t] - centroids[seeds[g]]).sqrMagnitude();
                if (d < best) {
                    best = d;
                    owner = g;
                }
            }
            groups[owner].push_back(t);
        }

        for (int g = 0; g < K; ++g) {
            if (groups[g].empty()) continue;
            std::vector<Vector3> v;
            std::vector<int> tris;
            v.reserve(groups[g].size() * 6);
            tris.reserve(groups[g].size() * 24);
            for (int t : groups[g]) {
                Vector3 a = vertex(t, 0), b = vertex(t, 1), c = vertex(t, 2);
                Vector3 cross = Vector3::Cross(b - a, c - a);
                float length = cross.magnitude();
                // A triangle with almost no area has no usable normal; zero keeps the division out
                // and leaves its prism flat.
                Vector3 n = length > 0.00001f ? cross / length : Vector3::zero;
                Vector3 o = n * prismDepth;
                const int base = static_cast<int>(v.size());
                for (const Vector3& p : {a, b, c, a + o, b + o, c + o}) v.push_back(p);
                // Corners 0 to 2 are the source triangle and 3 to 5 its shifted copy. Two end
                // faces and three sides of two triangles make 8 triangles, hence 24 indices and 6
                // vertices for each source triangle.
                static constexpr int kPrism[24] = {0, 1, 2, 3, 5, 4, 0, 2, 5, 5, 3, 0,
                                                   1, 0, 4, 0, 3, 4, 2, 1, 5, 1, 4, 5};
                for (int k : kPrism) tris.push_back(base + k);
            }
            // The bounds' centre becomes the chunk's origin; normals do not change with the shift, so
            // the mesh is filled once, already centred.
            Vector3 lo = v[0], hi = v[0];
            for (const Vector3& p : v) lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
            const Vector3 centre = (lo + hi) * 0.5f;
            // Taken through the item's full transform, so the chunk starts exactly where its
            // triangles were.
            const Vector3 worldPosition = itemTransform->TransformPoint(centre);
            for (Vector3& p : v) p -= centre;
            auto chunkMesh = std::make_shared<engine::Mesh>();
            chunkMesh->name = "Chunk";
            chunkMesh->SetVertices(std::move(v));
            chunkMesh->SetTriangles(std::move(tris));
            chunkMesh->RecalculateNormals();

            auto* chunk = GameObject::Create("Chunk_" + std::to_string(s) + "_" + std::to_string(g), parent);
            chunk->transform()->SetPositionAndRotation(worldPosition, itemRotation);
            chunk->transform()->SetLocalScale(itemScale);
            chunk->AddComponent<engine::MeshFilter>()->SetMesh(chunkMesh);
            auto* chunkRenderer = chunk->AddComponent<engine::MeshRenderer>();
            if (s < static_cast<int>(materials.size())) chunkRenderer->SetSharedMaterial(materials[s]);
            // The mesh is already centred on its origin, so the box needs a size but no centre.
            chunk->AddComponent<engine::BoxCollider>()->SetSize(chunkMesh->bounds().size());
            auto* body = chunk->AddComponent<engine::Rigidbody>();

            // The push points away from the item's origin, plus a random part of 0.3. A chunk
            // centred on the origin gets the random part alone; others get 0.7 to 1.3 times
            // impulseStrength, so 7 to 13 at the default of 10.
            Vector3 away = worldPosition - itemPosition;
            float distance = away.magnitude();
            Vector3 d = distance > 0.00001f ? away / distance : Vector3::zero;
            body->AddForce((d + engine::Random::onUnitSphere() * 0.3f) * impulseStrength, engine::ForceMode::Impulse);
            engine::Destroy(chunk, chunkLifetime);
        }
    }
    engine::Destroy(item);
}

// ---------------------------------------------------------------- press

void HydraulicPressController::Awake() {
    if (pressHead) startPos = pressHead->position();
}

void HydraulicPressController::Start() { StartCoroutine(SpawnAfterOpening()); }

engine::Routine HydraulicPressController::SpawnAfterOpening() {
    co_await engine::WaitForSeconds(0.1f);
    SpawnNextItem();
}

namespace {

// The primary pointer went down this frame: a touch began or the left button was pressed.
bool PointerWentDown(int& fingerId) {
    // Touch is asked first, and just the first touch counts, so a second finger starts nothing. A
    // mouse press reports -1, which OverUI uses to pick the overload without a finger.
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        fingerId = engine::Input::GetTouch(0).fingerId;
        return true;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        fingerId = -1;
        return true;
    }
    return false;
}

bool OverUI(int fingerId) {
    auto* es = engine::EventSystem::current();
    if (!es) return false;
    return fingerId >= 0 ? es->IsPointerOverGameObject(fingerId) : es->IsPointerOverGameObject();
}

}  // namespace

void HydraulicPressController::Update() {
    int finger = 0;
    // The order matters: PointerWentDown fills in finger before OverUI reads it. A tap during a
    // running cycle is dropped, not queued.
    if (!PointerWentDown(finger) || isBusy || OverUI(finger)) return;
    StartCoroutine(PressRoutine());
}

engine::Routine HydraulicPressController::PressRoutine() {
    isBusy = true;
    if (sfxSource && pressDownClip) sfxSource->PlayOneShot(pressDownClip);
    Vibration();
    if (!pressHead) {
        engine::Log::Warning("[HydraulicPressController] no press head; the press stays up");
    } else {
        const Vector3 target = startPos - Vector3::up * travelDistance;
        // The limit is a squared distance, so the loop ends within 0.01 units of the target. By
        // default 2 units at 5 a second take 0.4 seconds each way; with the two pauses a cycle
        // lasts about 2.05 seconds.
        while ((pressHead->position() - target).sqrMagnitude() > 0.0001f) {
            pressHead->SetPosition(
                Vector3::MoveTowards(pressHead->position(), target, pressSpeed * engine::Time::deltaTime()));
            co_await engine::NextFrame();
            if (!pressHead) co_return;
        }
    }
    // A press onto an empty anvil skips the burst but still completes the cycle.
    if (currentItem) {
        BreakItem(currentItem.get());
        currentItem = nullptr;
    }
    co_await engine::WaitForSeconds(0.25f);
    while (pressHead && (pressHead->position() - startPos).sqrMagnitude() > 0.0001f) {
        pressHead->SetPosition(
            Vector3::MoveTowards(pressHead->position(), startPos, pressSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(spawnDelay);
    SpawnNextItem();
    // Released after the spawn, so the next tap finds an item in place.
    isBusy = false;
}

void HydraulicPressController::BreakItem(GameObject* item) {
    if (!engine::IsAlive(item)) return;
    auto* crushable = item->GetComponent<CrushableItem>();
    // The item's own sound wins; the controller's clip serves items without one.
    std::shared_ptr<engine::AudioClip> clip = crushable && crushable->BreakClip() ? crushable->BreakClip() : breakClip;
    if (clip && sfxSource) sfxSource->PlayOneShot(clip);
    if (shakeTarget) StartCoroutine(Shake());
    if (auto* effect = breakParticlesPrefab.get()) {
        // Switching off and on makes the effect start afresh even if it is still active from the
        // last burst.
        effect->gameObject()->SetActive(false);
        effect->gameObject()->SetActive(true);
    }
    if (crushable)
        crushable->GenerateChunks();
    else
        engine::Destroy(item);
}

engine::Routine HydraulicPressController::Shake() {
    engine::Ref<engine::Transform> target = shakeTarget;
    // The rest position is read when the shake starts and restored at its end, so a shake has to
    // finish before the next begins; 0.25 seconds fits well inside a press cycle.
    const Vector3 p = target->localPosition();
    float elapsed = 0;
    while (elapsed < shakeDuration) {
        if (!target) co_return;
        target->SetLocalPosition(p + engine::Random::insideUnitSphere() * shakeMagnitude);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (target) target->SetLocalPosition(p);
}

void HydraulicPressController::SpawnNextItem() {
    if (itemPrefabs.empty()) return;
    GameObject* prefab = itemPrefabs[engine::Random::Range(0, static_cast<int>(itemPrefabs.size()))].get();
    if (!prefab) {
        engine::Log::Warning("[HydraulicPressController] an item template is missing");
        return;
    }
    Vector3 position = spawnPoint ? spawnPoint->position() : transform()->position();
    engine::Quaternion rotation = spawnPoint ? spawnPoint->rotation() : engine::Quaternion::identity;
    GameObject* item = engine::Instantiate(prefab, position, rotation, transform()->parent());
    // Makes the copy active whatever state its template was in.
    item->SetActive(true);
    currentItem = item;
}

void HydraulicPressController::Vibration() { kit::Buzz(kit::Haptic::MediumImpact); }

bool HydraulicPressController::PointerHitsPress() const {
    auto* cam = engine::Camera::main();
    if (!cam || !pressHead) return false;
    engine::Vector3 pointer =
        engine::Input::touchCount() > 0
            ? engine::Vector3(engine::Input::GetTouch(0).position.x, engine::Input::GetTouch(0).position.y, 0)
            : engine::Input::mousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(pointer), hit)) return false;
    // A child of the head with its own collider would not match; the comparison is with the head's
    // transform itself.
    return hit.transform() == pressHead.get();
}

}  // namespace games::hydraulicpress
