/*
 * Turns taps on the pen into a writing or retracted state, and a drag over the paper into separate
 * trail strokes. A tap flips the animator's two bools and opens or closes a stroke; a drag moves
 * the pen and, on the frame of the press, asks for a fresh stroke. An open stroke hangs under the
 * nib and is carried by it, while a closed one moves under the ink node, so its parent tells the
 * two apart. TrailOff must run before TrailOn replaces tr, or the old stroke would stay on the
 * nib, still emitting.
 */
#include "games/toys/clickpen/clickpen.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace games::clickpen {

using engine::GameObject;
using engine::Vector3;

void touchonoffpen::Start() { TrailOn(); }

// Oldest first: closed strokes in the order they joined the ink node, then the one still on the
// nib. Strokes already awaiting destruction are skipped, so they don't count towards maxStrokes.
std::vector<engine::TrailRenderer*> touchonoffpen::Strokes() const {
    std::vector<engine::TrailRenderer*> out;
    if (!ink) return out;
    for (int i = 0; i < ink->childCount(); ++i)
        if (GameObject* go = ink->GetChild(i)->gameObject(); !go->destroyPending())
            if (auto* t = go->GetComponent<engine::TrailRenderer>()) out.push_back(t);
    if (tr && tr->transform()->parent() != ink.get()) out.push_back(tr.get());
    return out;
}

// A new stroke from the nib, so lifting and setting down never joins two lines.
void touchonoffpen::TrailOn() {
    if (!strokeTemplate || !nib) {
        if (tr) tr->emitting = true;
        return;
    }
    auto strokes = Strokes();
    // Makes room for the stroke about to be added: with 24 listed and a limit of 24, one goes.
    while (!strokes.empty() && static_cast<int>(strokes.size()) >= maxStrokes) {
        engine::Destroy(strokes.front()->gameObject());
        strokes.erase(strokes.begin());
    }
    GameObject* stroke = engine::Instantiate(strokeTemplate.get(), nib.get());
    stroke->transform()->SetLocalPosition(Vector3::zero);
    stroke->SetActive(true);
    tr = stroke->GetComponent<engine::TrailRenderer>();
    if (tr) {
        tr->Clear();
        tr->emitting = true;
    }
}

float touchonoffpen::StrokeLength(const engine::TrailRenderer& stroke) {
    // The points laid down so far (not the head: the pen may just have jumped away with it).
    float length = 0;
    for (int i = 1; i < stroke.positionCount(); ++i)
        length += (stroke.GetPosition(i) - stroke.GetPosition(i - 1)).magnitude();
    return length;
}

// The stroke stays on the paper; it destroys itself once its ink has faded.
void touchonoffpen::TrailOff() {
    if (!tr) return;
    tr->emitting = false;
    // Where the pen only stood, it wrote nothing: that stroke goes rather than staying as a dot.
    if (tr->transform()->parent() != ink.get() && StrokeLength(*tr) < kDotLength) {
        engine::Destroy(tr->gameObject());
        tr = nullptr;
        return;
    }
    // Keeps the world pose, so the line doesn't shift as it leaves the nib.
    if (ink && tr->transform()->parent() != ink.get()) tr->transform()->SetParent(ink.get(), true);
}

void touchonoffpen::NewStroke() {
    if (!writing()) return;
    TrailOff();
    TrailOn();
}

void touchonoffpen::OnMouseDown() {
    if (!anim) return;
    if (anim->GetBool("up")) {
        if (particle) {
            particle->SetActive(false);
            particle->SetActive(true);
        }
        anim->SetBool("down", true);
        anim->SetBool("up", false);
        TrailOn();
        if (adsourc && penon) adsourc->PlayOneShot(penon);
    } else if (anim->GetBool("down")) {
        TrailOff();
        anim->SetBool("up", true);
        anim->SetBool("down", false);
        if (adsourc && penoff) adsourc->PlayOneShot(penoff);
    }
}

void Penmovement::Update() { transform()->SetLocalEulerAngles({-rotationY, rotationX, 0}); }

void PenFollow::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector3 m = engine::Input::mousePosition();
    engine::Ray r = cam->ScreenPointToRay(engine::Vector2(m.x, m.y));
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::RaycastHit h;
        bool onPen = penCollider && engine::Physics::Raycast(r, h) && h.collider.get() == penCollider.get();
        // Decided at the press and held until release, so a drag that begins on the pen never
        // leads it.
        following_ = !onPen;
    }
    if (!engine::Input::GetMouseButton(0)) following_ = false;
    if (!following_ || std::fabs(r.direction.y) < 1e-5f) return;
    // Solves origin.y + t * direction.y = 0 for the paper plane: from height 13.5 with direction.y
    // -0.9, t is 15.
    Vector3 onPaper = r.GetPoint(-r.origin.y / r.direction.y) + tipAboveFinger;
    onPaper.x = std::clamp(onPaper.x, paperMin.x, paperMax.x);
    onPaper.z = std::clamp(onPaper.z, paperMin.y, paperMax.y);
    bool lifted = engine::Input::GetMouseButtonDown(0);
    transform()->SetPosition({onPaper.x, 0, onPaper.z});
    // Comes after the move, so the new stroke starts at the new place.
    if (lifted && pen) pen->NewStroke();
}

}  // namespace games::clickpen
