/*
 * Turns a screen point into collider hits through a camera, and those hits into mouse callbacks or
 * UI raycast results. Both uses go through RaycastColliders3D and RaycastColliders2D, which cast
 * one ray per call, as long as the camera's clip range. OnPreUpdate first settles one object per
 * channel over the cameras, then sends press callbacks before hover callbacks, and keeps hover and
 * press in channels_ from frame to frame. Callbacks may destroy objects, so liveness is tested
 * again between sends.
 */
#include "engine/pointer/pointer.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr int kIgnoreRaycast = 1 << 2;

// A layer must be in all three masks. With both camera masks at -1, a layerMask of 1 << 5 gives
// 32, while 1 << 2 gives 0 because that bit is taken out last.
int CameraMask(const Camera& cam, int layerMask) {
    return cam.cullingMask & cam.eventMask & layerMask & ~kIgnoreRaycast;
}

// The minimum edges count as inside and the maximum edges do not, so two cameras side by side
// never both take a point on their shared edge.
bool Contains(const Camera& cam, Vector2 p) {
    Rect r = cam.pixelRect();
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

// Clamped at 0 so that a far plane set nearer than the near plane can't give a negative length.
float RayLength(const Camera& cam) { return std::max(cam.farClipPlane - cam.nearClipPlane, 0.f); }

void Send(GameObject* go, void (Behaviour::*fn)()) {
    if (!IsAlive(go) || !go->activeInHierarchy()) return;
    // Receivers are gathered as Refs before the first call, since a callback may add or remove
    // components and shift the indices. A behaviour destroyed by an earlier callback is then
    // skipped, and deactivating the object stops the remaining calls.
    std::vector<Ref<Behaviour>> receivers;
    for (size_t i = 0; i < go->componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i))) receivers.emplace_back(b);
    for (auto& r : receivers)
        if (Behaviour* b = r.get(); b && b->gameObject()->activeInHierarchy()) (b->*fn)();
}

}  // namespace

std::vector<PointerHit> RaycastColliders3D(const Camera& cam, Vector2 screen, int layerMask, int maxHits) {
    std::vector<PointerHit> out;
    Ray ray = cam.ScreenPointToRay(screen);
    for (const RaycastHit& h : Physics::RaycastAll(ray, RayLength(cam), CameraMask(cam, layerMask))) {
        Collider* c = h.collider.get();
        if (!c) continue;
        PointerHit p;
        Rigidbody* rb = c->attachedRigidbody();
        p.gameObject = rb ? rb->gameObject() : c->gameObject();
        p.collider = c;
        p.distance = h.distance;
        p.worldPosition = h.point;
        p.worldNormal = h.normal;
        out.push_back(p);
        // Counted after null colliders are dropped, so maxHits = 1 gives the first usable hit.
        if (maxHits > 0 && static_cast<int>(out.size()) >= maxHits) break;
    }
    return out;
}

std::vector<PointerHit> RaycastColliders2D(const Camera& cam, Vector2 screen, int layerMask, int maxHits) {
    std::vector<PointerHit> out;
    Ray ray = cam.ScreenPointToRay(screen);
    for (const RaycastHit2D& h : Physics2D::GetRayIntersectionAll(ray, RayLength(cam), CameraMask(cam, layerMask))) {
        Collider2D* c = h.collider.get();
        if (!c) continue;
        PointerHit p;
        Rigidbody2D* rb = c->attachedRigidbody();
        p.gameObject = rb ? rb->gameObject() : c->gameObject();
        p.collider = c;
        p.distance = h.distance;
        // The point is worked out from the ray and the distance, and the normal simply faces back
        // along the ray.
        p.worldPosition = ray.GetPoint(h.distance);
        p.worldNormal = -ray.direction;
        // Read from the collider's own object, not its body's; without a sprite renderer both
        // values stay 0.
        if (auto* sr = c->GetComponent<SpriteRenderer>()) {
            p.sortingLayer = sr->sortingLayerID;
            p.sortingOrder = sr->sortingOrder;
        }
        out.push_back(p);
        if (maxHits > 0 && static_cast<int>(out.size()) >= maxHits) break;
    }
    return out;
}

// ---------------------------------------------------------------- mouse events

void MouseEventSystem::OnPreUpdate() {
    if (!enabled) return;
    Vector3 mouse = Input::mousePosition();
    Vector2 point(mouse.x, mouse.y);
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);

    // What each channel points at: cameras in depth order, a clearing camera hides the ones below.
    GameObject* current[2] = {nullptr, nullptr};
    for (Camera* cam : Camera::allCameras()) {
        if (cam->targetTexture || cam->eventMask == 0 || !Contains(*cam, point)) continue;
        // Later cameras overwrite earlier ones. If one camera finds A and the next finds nothing,
        // A stays unless that next camera clears. If the next one does hit something, it replaces
        // A whatever the distances.
        bool clears = cam->clearFlags == CameraClearFlags::Skybox || cam->clearFlags == CameraClearFlags::SolidColor;
        auto hits3 = RaycastColliders3D(*cam, point, -1, 1);
        if (!hits3.empty())
            current[0] = hits3[0].gameObject.get();
        else if (clears)
            current[0] = nullptr;
        auto hits2 = RaycastColliders2D(*cam, point, -1, 1);
        if (!hits2.empty())
            current[1] = hits2[0].gameObject.get();
        else if (clears)
            current[1] = nullptr;
    }

    for (int i = 0; i < 2; ++i) {
        Channel& ch = channels_[i];
        GameObject* hit = current[i];
        // The press frame takes only this branch, so OnMouseDrag starts a frame later. If press
        // and release fall in the same frame, the release is handled on the next frame that finds
        // the button up.
        if (down) {
            if (hit) {
                ch.press = hit;
                pressDelivered.Invoke(hit);
                Send(hit, &Behaviour::OnMouseDown);
            }
        } else if (!held) {
            if (GameObject* pressed = ch.press.get()) {
                // Cleared before the callbacks run, so pressed() already gives null inside them.
                ch.press = nullptr;
                if (hit == pressed) Send(pressed, &Behaviour::OnMouseUpAsButton);
                Send(pressed, &Behaviour::OnMouseUp);
            }
        } else if (GameObject* pressed = ch.press.get()) {
            // Goes to the object that was pressed, even when the pointer is now over something
            // else or nothing.
            Send(pressed, &Behaviour::OnMouseDrag);
        }
        // A press callback above may have destroyed the object; it then counts as nothing hovered.
        if (!IsAlive(hit)) hit = nullptr;
        GameObject* last = ch.hover.get();
        if (hit == last) {
            if (hit) Send(hit, &Behaviour::OnMouseOver);
        } else {
            // The exit callback can destroy the newly hit object, hence the second liveness test
            // before entering it.
            if (last) Send(last, &Behaviour::OnMouseExit);
            if (IsAlive(hit)) {
                Send(hit, &Behaviour::OnMouseEnter);
                Send(hit, &Behaviour::OnMouseOver);
            }
        }
        ch.hover = IsAlive(hit) ? hit : nullptr;
    }
}

// A destroyed object leaves both roles, so it gets no later exit, drag or up callback.
void MouseEventSystem::OnObjectDestroyed(GameObject* go) {
    for (auto& ch : channels_) {
        if (ch.hover.get() == go) ch.hover = nullptr;
        if (ch.press.get() == go) ch.press = nullptr;
    }
}

// ---------------------------------------------------------------- UI raycasters

Camera* PhysicsRaycaster::eventCamera() const {
    // A camera on the same object wins over the main one. If neither exists, both Raycast methods
    // add nothing.
    if (auto* cam = GetComponent<Camera>()) return cam;
    return Camera::main();
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam || !Contains(*cam, eventData.position)) return;
    for (const PointerHit& h : RaycastColliders3D(*cam, eventData.position, eventMask, maxRayIntersections)) {
        RaycastResult r;
        // Unlike the mouse events, the UI gets the collider's own object rather than its body's.
        r.gameObject = h.collider ? h.collider->gameObject() : h.gameObject.get();
        r.module = this;
        r.distance = h.distance;
        // The index runs over the whole shared list: after two earlier results, the first one
        // added here gets 2.
        r.index = static_cast<float>(out.size());
        r.worldPosition = h.worldPosition;
        r.worldNormal = h.worldNormal;
        r.screenPosition = eventData.position;
        out.push_back(r);
    }
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam || !Contains(*cam, eventData.position)) return;
    for (const PointerHit& h : RaycastColliders2D(*cam, eventData.position, eventMask, maxRayIntersections)) {
        RaycastResult r;
        r.gameObject = h.collider ? h.collider->gameObject() : h.gameObject.get();
        r.module = this;
        r.distance = h.distance;
        r.index = static_cast<float>(out.size());
        r.sortingLayer = h.sortingLayer;
        r.sortingOrder = h.sortingOrder;
        r.worldPosition = h.worldPosition;
        r.worldNormal = h.worldNormal;
        r.screenPosition = eventData.position;
        out.push_back(r);
    }
}

}  // namespace engine
