/*
 * Runs a soap-cutting game in which a finger drags a blade through three layers of small pieces.
 * Each CutterStep moves the blade towards the finger and hands the path to Contacts, which finds
 * the pieces touched and passes them to Cut. A cut piece is retagged and then moves by its own
 * FixedUpdate until Update removes it off screen. When a layer's count is full the border appears,
 * and crossing it lowers the blade and wakes the next layer. After the third layer the game
 * restarts. Piece tags carry the state: "soappart" can be cut, "seperate" is loose, and "Untagged"
 * is ignored by the blade.
 */
#include "games/crafting/soapcutting/soapcutting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/crafting/soapcutting/soapcutting_rules.h"
#include "shell/game_api.h"

namespace games::soapcutting {

using engine::Input;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

engine::Ref<CuttingController> CuttingController::ins;
// Counts the cuts in the current layer. Being static it outlives the controller, so Awake sets it
// back to zero; colorcount is not reset there, which is how the next soap gets another colour.
int CuttingController::pieceCount = 0;
int CuttingController::colorcount = 0;

namespace {

bool FirstTouchOverUI() {
    if (Input::touchCount() == 0) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
}

void Wake(SoapPiecesController* piece, const char* tag) {
    if (!piece) return;
    piece->tag = tag;
    piece->sleeping = false;
}

}  // namespace

// ---------------------------------------------------------------- a piece

void SoapPiecesController::FixedUpdate() {
    if (tag != "seperate" || kinematic) return;
    const Vector3 a = Input::acceleration();
    // Gravity off: the piece drifts with the tilt of the phone and a little lift.
    velocity = Vector3(a.x, a.z, a.y) * 15.f + Vector3::up * 2.5f + shove;
    // The push fades by a tenth per physics step, leaving about 35% after ten steps.
    shove = shove * 0.9f;
    engine::Transform* t = transform();
    Vector3 p = t->position() + velocity * Time::deltaTime();
    // Over the soap it rests on what is left of it; beyond it, on the plane.
    const CuttingController* c = CuttingController::ins.get();
    // Without a controller there is no plane to land on, and the huge negative value lets the
    // piece fall on.
    const float plane = c ? c->floorY + halfHeight : -1e9f;
    float floor = plane;
    if (c && c->soap) {
        const Vector3 local = c->soap->transform()->InverseTransformPoint(p) - c->soapCentre;
        if (std::abs(local.x) < c->soapHalf.x && std::abs(local.z) < c->soapHalf.z)
            floor = std::max(floor, c->SoapSurface() + halfHeight);
    }
    if (p.y < floor) {
        p.y = floor;
        // The small tolerance tells the plane from the top of the soap: a piece resting on the
        // soap has a higher floor and doesn't count as landed. The spin is taken once, from the
        // tilt at the moment of landing.
        if (!onPlane && floor <= plane + 1e-4f) {
            // Down on the plane: duller, rolling on its rounded side.
            onPlane = true;
            if (auto* r = GetComponent<engine::MeshRenderer>()) r->material()->SetFloat("_Glossiness", 0.3f);
            spin = Vector3(a.x, a.z, a.y) * (0.2f * 900.f);
        }
    }
    t->SetPosition(p);
    if (onPlane && spin.sqrMagnitude() > 0) t->Rotate(spin * Time::deltaTime(), engine::Space::World);
}

void SoapPiecesController::Update() {
    if (tag != "seperate") return;
    // Gone once no camera sees it.
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Vector3 v = cam->WorldToViewportPoint(transform()->position());
    // The visible range is 0 to 1. The margin of 0.15 on every side keeps a piece until its centre
    // is well outside, so it doesn't vanish at the edge of the picture.
    if (v.z < 0 || v.x < -0.15f || v.x > 1.15f || v.y < -0.15f || v.y > 1.15f) engine::Object::Destroy(gameObject());
}

// ---------------------------------------------------------------- the cutter

void CuttingController::Awake() {
    if (border) border->SetActive(false);
    PositionDownCount = 0;
    pieceCount = 0;
    ins = this;
    for (size_t i = 0; i < secondlayer.size(); ++i) {
        // Lower layers start untagged so the blade passes over them. EnterBorder gives them their
        // tag when their turn comes.
        if (auto* p = secondlayer[i].get()) p->sleeping = true, p->tag = "Untagged";
        // Both lists are walked with the second's length: a shorter third list is a template fault.
        if (i >= thirdLayer.size()) {
            engine::Log::Error("SoapCutting: the third layer has fewer pieces than the second");
            continue;
        }
        if (auto* p = thirdLayer[i].get()) p->sleeping = true, p->tag = "Untagged";
    }
}

void CuttingController::OnDestroy() {
    // Cleared only if it still points here. On a restart a new controller may already have
    // registered itself, and it must not be wiped by the old one's end.
    if (ins.get() == this) ins = nullptr;
}

void CuttingController::Start() {
    const int n = static_cast<int>(colors.size());
    int k = colorcount;
    // The kept index may not fit this colour list, so it falls back to 0. The max(1, n) keeps the
    // count at one or more when the list is empty.
    if (k < 0 || k >= std::max(1, n)) k = 0;
    if (soapMaterial && n > 0) soapMaterial->SetColor(colors[static_cast<size_t>(k)]);
    colorcount = NextColour(k, std::max(1, n));
    const Placement place = PlacementFor(k, std::max(1, n));
    yPos = place.cutterHeight;
    if (soap) {
        engine::Transform* t = soap->transform();
        const Quaternion q = t->rotation();
        t->SetRotation(Quaternion::Euler(q.x, place.soapYaw, q.z));
        t->SetLocalScale(Vector3::one * place.soapScale);
    }
    if (border) {
        Vector3 b = border->transform()->position();
        border->transform()->SetPosition({b.x, b.y, place.borderZ});
    }
    dropPerLayer_ = DropPerLayer(colorcount);
    // Read after the soap has been scaled above, since the heights below depend on the new scale.
    const float scale = soap ? soap->transform()->localScale().y : 1.f;
    // The soap's position is taken as its underside, so the top is one full height above it. With
    // a half height of 1.5 and a scale of 2, the top is 6 above the position and each of the three
    // layers is 2 thick.
    soapTop_ = (soap ? soap->transform()->position().y : floorY) + 2.f * soapHalf.y * scale;
    layerHeight_ = 2.f * soapHalf.y * scale / 3.f;
    for (auto* layer : {&firstLayer, &secondlayer, &thirdLayer})
        for (auto& p : *layer)
            if (p) p->halfHeight = p->half.y * scale;
    if (cutter) {
        Vector3 c = cutter->position();
        cutter->SetPosition({c.x, yPos, c.z});
    }
}

void CuttingController::Update() {
    if (Input::GetMouseButton(0) && Input::touchCount() > 0) {
        if (FirstTouchOverUI()) return;
        CutterStep();
    }
    if (Input::touchCount() > 0) {
        if (FirstTouchOverUI()) return;
        touch = Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) CutterStep();
    }
}

void CuttingController::CutterStep() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !cutter) return;
    const engine::Vector2 screen = Input::touchCount() > 0
                                       ? Input::GetTouch(0).position
                                       : engine::Vector2(Input::mousePosition().x, Input::mousePosition().y);
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, camz});
    const Vector3 p = cutter->position();
    // speedModifier is multiplied and divided by 4 during play and may pass 1. Clamped, the cutter
    // can't overshoot the finger. At 0.8 it covers 80% of the gap per step, and in the soap, at
    // 0.2, only 20%.
    const float s = std::clamp(speedModifier, 0.f, 1.f);
    const Vector3 next = p + (Vector3(w.x, yPos, w.z) - p) * s;
    cutter->SetPosition(next);
    rotationValue = CutterYaw(w.x);
    dummy = w.x - 3.f;
    cutter->SetRotation(Quaternion::Lerp(cutter->rotation(), Quaternion::Euler(0, rotationValue, 90), s));
    Contacts(p, next);
}

// Tests the piece as an upright cylinder against the blade as a line segment seen from above. The
// heights must overlap first, then the nearest point of the segment must be closer than 90% of the
// piece's scaled half width.
bool CuttingController::BladeTouches(const SoapPiecesController& piece, Vector3 at) const {
    // The blade's edge in plan: a segment across the cutter (its own y, turned flat), through its pivot.
    const Vector3 c = piece.transform()->position();
    const float scale = soap ? soap->transform()->localScale().x : 1.f;
    const float top = c.y + piece.half.y * scale, bottom = c.y - piece.half.y * scale;
    if (at.y - bladeReach > top || at.y + 3.f < bottom) return false;
    // The cutter is rolled by 90 degrees, so its own up axis lies flat and runs along the blade.
    // If it points straight up there is no direction in plan, and the z axis stands in.
    const Vector3 f = cutter ? cutter->up() : Vector3::right;
    engine::Vector2 dir(f.x, f.z);
    dir = dir.sqrMagnitude() > 1e-6f ? dir.normalized() : engine::Vector2(0, 1);
    const engine::Vector2 rel(c.x - at.x, c.z - at.z);
    // Clamping keeps the nearest point on the blade. With a length of 4 along x and a piece at (3,
    // 1), it is (2, 0), so the squared distance is 1 + 1 = 2.
    const float along = std::clamp(rel.x * dir.x + rel.y * dir.y, -bladeLength / 2, bladeLength / 2);
    const engine::Vector2 nearest = dir * along;
    const float dx = rel.x - nearest.x, dz = rel.y - nearest.y;
    const float reach = piece.half.x * scale * 0.9f;
    return dx * dx + dz * dz < reach * reach;
}

void CuttingController::Contacts(Vector3 from, Vector3 to) {
    const float length = (to - from).magnitude();
    // The path is walked in steps of at most 0.25 so that a fast swipe doesn't jump over pieces: a
    // move of 1.1 takes 5 steps. A cutter at rest still gets one. Beyond 10 units the cap of 40
    // makes the steps longer.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / 0.25f)), 1, 40);
    for (int i = 1; i <= steps; ++i) {
        const Vector3 at = Vector3::Lerp(from, to, static_cast<float>(i) / steps);
        // The soap's box: entering it slows the cutter once, leaving gives the speed back.
        bool inside = false;
        if (soap && soapColliderOn) {
            const Vector3 local = soap->transform()->InverseTransformPoint(at) - soapCentre;
            inside = std::abs(local.x) < soapHalf.x && std::abs(local.z) < soapHalf.z;
        }
        if (inside && !inside_) isCutterInSoap = true;
        // Undoes the 0.25 applied on entry, so the two must stay paired or the speed drifts with
        // each pass.
        if (!inside && inside_) speedModifier *= 4.f;
        inside_ = inside;
        if (inside && isCutterInSoap) {
            isCutterInSoap = false;
            speedModifier *= 0.25f;
        }
        // The border beyond the soap: the way one layer down.
        const bool atBorder = border && border->activeSelf() && at.z >= border->transform()->position().z - 0.6f;
        if (atBorder && !atBorder_) EnterBorder();
        atBorder_ = atBorder;
        for (auto* layer : {&firstLayer, &secondlayer, &thirdLayer})
            for (auto& ref : *layer) {
                SoapPiecesController* piece = ref.get();
                // `touching` lets one contact call Cut once. It matters when Cut ignores a
                // contact: the piece keeps its tag, and is tried again only after the blade has
                // left it.
                if (!piece || piece->tag != "soappart" || piece->touching) continue;
                if (!BladeTouches(*piece, at)) continue;
                piece->touching = true;
                Cut(*piece);
            }
    }
    for (auto* layer : {&firstLayer, &secondlayer, &thirdLayer})
        for (auto& ref : *layer) {
            SoapPiecesController* piece = ref.get();
            if (!piece) continue;
            if (piece->touching && !BladeTouches(*piece, to)) piece->touching = false;
            // Loose crumbs in the blade's way are pushed aside.
            if (piece->tag == "seperate" && BladeTouches(*piece, to)) Shove(*piece, to, 4.f);
        }
}

void CuttingController::Shove(SoapPiecesController& piece, Vector3 at, float strength) const {
    const Vector3 f = cutter ? cutter->up() : Vector3::right;
    Vector3 side(f.z, 0, -f.x);
    const Vector3 rel = piece.transform()->position() - at;
    // The sideways direction is turned towards the side the piece is on, so it moves away from the
    // blade and not through it. The push replaces any earlier one: strength 6 gives 6 sideways and
    // 3 upwards.
    if (rel.x * side.x + rel.z * side.z < 0) side = side * -1.f;
    piece.shove = side.normalized() * strength + Vector3::up * (strength * 0.5f);
}

void CuttingController::EnterBorder() {
    isCutterInSoap = true;
    // Only the target height changes here. The cutter itself comes down over the following steps,
    // as CutterStep moves it towards yPos.
    yPos += dropPerLayer_;
    if (border) border->SetActive(false);
    soapColliderOn = true;
    // PositionDownCount is the number of finished layers, so 1 wakes the second layer and 2 the
    // third.
    if (PositionDownCount == 1)
        for (auto& p : secondlayer) Wake(p.get(), "soappart");
    if (PositionDownCount == 2)
        for (auto& p : thirdLayer) Wake(p.get(), "soappart");
}

void CuttingController::Cut(SoapPiecesController& piece) {
    if (soapCutSound) {
        soapCutSound->pitch = 1.05f + engine::Random::Range(0.05f, 0.25f);
        soapCutSound->PlayOneShot(sound1 ? soapCutSound1 : soapCutSound2);
        sound1 = !sound1;
    }
    if (Input::touchCount() == 0) {
        // No finger to read: the cut does not count and the piece stays.
        engine::Log::Error("SoapCutting: a cut with no finger down is ignored");
        return;
    }
    const engine::Touch& finger = Input::GetTouch(0);
    const float moved = finger.deltaPosition.magnitude();
    // Buzzes only for quick strokes: 10 units in 0.016 s gives 0.0016 and buzzes, 4 units gives
    // 0.004 and does not. The first test prevents a division by zero.
    if (moved > 0 && finger.deltaTime / moved < 0.003f) kit::Buzz(kit::Haptic::LightImpact);
    ++pieceCount;
    ++cutsSeen;
    if (pieceCount == kPiecesPerLayer) {
        // The last cut of a layer ends the soap's slowdown here. Clearing inside_ as well stops
        // Contacts from seeing an exit at its next step and multiplying by 4 a second time.
        speedModifier *= 4.f;
        soapColliderOn = false;
        inside_ = false;
        pieceCount = 0;
        if (border) border->SetActive(true);
        atBorder_ = false;
        ++PositionDownCount;
        // The flag allows one restart only, and the delay leaves the last crumbs two seconds to
        // fly off.
        if (PositionDownCount == 3 && !reloading) {
            reloading = true;
            Invoke("Reload", 2.f, [this] { Reload(); });
        }
    }
    piece.tag = "seperate";
    piece.kinematic = false;
    piece.sleeping = false;
    // Runs after the piece has been set loose. If the blade still touches it at the end of the
    // move, Contacts replaces this push with its weaker one of 4.
    Shove(piece, cutter ? cutter->position() : piece.transform()->position(), 6.f);
}

void CuttingController::Reload() {
    if (!shell::RestartCurrentGame()) engine::Log::Warning("SoapCutting: the new soap could not be made");
}

}  // namespace games::soapcutting
