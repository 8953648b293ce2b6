/*
 * Runs a nail painting game with two draggable tools, a polish brush and a star stamper, of which
 * GameManager_NailArtS shows one at a time with its own slider. A drag handler moves its tool in a
 * plane facing the camera and calls its painter on each drag event, before the move. The painter
 * casts a ray from the tool's tip and either inks the nail's InkCanvas or places and recolours
 * stars. Slider values index one common palette, and Tint carries the pick to the brush, tip,
 * particles and handle.
 */
#include "games/cleaning/nailart/nailart.h"

#include <algorithm>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::nailart {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

// The sliders' values are positions in this list, 0 to 24, so reordering or shortening it changes
// what each slider stop means. It is built on the first call, and the painters keep their own
// copies.
const std::vector<engine::Color>& PolishPalette() {
    static const std::vector<engine::Color> palette = {
        {0.8f, 0.3f, 0.4f},     {1.f, 0.2f, 0.5f},     {0.98f, 0.5f, 0.46f},
        {0.758f, 0.56f, 0.56f}, {1.f, 0.f, 1.f},       {0.5f, 0.f, 0.5f},
        {0.f, 1.f, 1.f},        {0.f, 0.76f, 1.f},     {0.f, 0.f, 1.f},
        {0.f, 0.f, 0.5f},       {0.f, 0.5f, 0.5f},     {0.f, 1.f, 0.5f},
        {0.5f, 0.5f, 0.f},      {0.f, 1.f, 0.f},       {0.f, 0.4f, 0.f},
        {1.f, 0.f, 0.f},        {0.7f, 0.f, 0.f},      {0.5f, 0.f, 0.f},
        {1.f, 0.5f, 0.f},       {1.f, 0.75f, 0.f},     {1.f, 235.f / 255.f, 4.f / 255.f},
        {0.5f, 0.25f, 0.f},     {0.76f, 0.74f, 0.43f}, {0.4f, 0.4f, 0.4f},
        {0.f, 0.f, 0.f},
    };
    return palette;
}

namespace {

// The colour of a painter's pick, on everything that shows it.
void Tint(const engine::Color& c, engine::PaintBrush& brush, const std::shared_ptr<engine::Material>& tip,
          GameObject* particles, engine::Image* handle) {
    // The brush is required; the other targets may be null and are then left as they are.
    brush.color = c;
    if (tip) tip->SetColor(c);
    if (particles)
        if (auto* r = particles->GetComponent<engine::Renderer>()) r->material()->SetColor(c);
    if (handle) {
        handle->color = c;
        // The colour field is written directly, so the image has to be told to rebuild its
        // vertices or the handle would keep its old look.
        handle->SetVerticesDirty();
    }
}

// Where the pointer's ray meets the plane; false when it runs parallel or the point lies behind it.
bool PointerOnPlane(const engine::Camera& cam, const engine::Plane& plane, Vector3& point) {
    engine::Ray ray = cam.ScreenPointToRay(Input::mousePosition());
    float enter = 0.f;
    if (!plane.Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

// A plane through the tool, square to the camera's view, so a drag keeps the tool at the same
// depth. A forward vector too short to normalise becomes zero instead of a division by almost
// nothing.
engine::Plane FacingPlane(const engine::Camera& cam, const Vector3& through) {
    Vector3 forward = cam.transform()->forward();
    Vector3 normal = forward.magnitude() > 1e-5f ? forward.normalized() : Vector3::zero;
    return engine::Plane(normal, through);
}

// Clamps each axis to centre plus or minus extent: centre 1 with extent 2 allows -1 to 3. Extents
// must not be negative, as std::clamp needs its low end no greater than its high end.
Vector3 Restrict(Vector3 p, const engine::Bounds& b) {
    p.x = std::clamp(p.x, b.center.x - b.extents.x, b.center.x + b.extents.x);
    p.y = std::clamp(p.y, b.center.y - b.extents.y, b.center.y + b.extents.y);
    p.z = std::clamp(p.z, b.center.z - b.extents.z, b.center.z + b.extents.z);
    return p;
}

void Burst(GameObject* particles, int count) {
    if (!particles) return;
    if (auto* ps = particles->GetComponent<engine::ParticleSystem>()) ps->Emit(count);
}

}  // namespace

// ---- InkCanvas ----

bool InkCanvas::Paint(const engine::PaintBrush& brush, const engine::RaycastHit& hit) {
    // An assigned surface wins; otherwise the mesh on the same object is used. With neither,
    // nothing is painted and the result is false.
    engine::PaintableMesh* mesh = surface ? surface.get() : GetComponent<engine::PaintableMesh>();
    return mesh && mesh->Paint(brush, hit);
}

// ---- GameManager_NailArtS ----

engine::Ref<GameManager_NailArtS> GameManager_NailArtS::instance;

void GameManager_NailArtS::Awake() {
    instance = this;
    Show(true);
    // The intro runs later, so the callback holds a Ref and checks it, in case the manager has
    // been destroyed by then.
    engine::Ref<GameManager_NailArtS> self = Self<GameManager_NailArtS>();
    Invoke("Intro", kIntroDelay, [self] {
        if (auto* m = self.get())
            if (engine::Animator* a = m->anim.get()) a->SetEnabled(true);
    });
}

void GameManager_NailArtS::OnDestroy() {
    // Clears the shared pointer just when it is still ours, so a late destruction does not wipe
    // out a newer manager that has registered itself.
    if (instance.get() == this) instance = nullptr;
}

// Sets both tools' states from one flag, so buttons, tools and sliders cannot disagree. Each
// reference is optional.
void GameManager_NailArtS::Show(bool brushTool) {
    if (engine::Image* b = brush.get()) {
        b->sprite = brushTool ? brushSelected : brushUnselected;
        b->SetAllDirty();
    }
    if (engine::Image* s = star.get()) {
        s->sprite = brushTool ? starUnselected : starSelected;
        s->SetAllDirty();
    }
    if (GameObject* t = PaintBrush.get()) t->SetActive(brushTool);
    if (GameObject* t = PaintStar.get()) t->SetActive(!brushTool);
    if (GameObject* s = brushSlider.get()) s->SetActive(brushTool);
    if (GameObject* s = starSlider.get()) s->SetActive(!brushTool);
}

void GameManager_NailArtS::OnSelectedButton(int tool) {
    // 0 is the brush and 1 the stars; other numbers leave the current tool in place.
    if (tool == 0 || tool == 1) Show(tool == 0);
}

// ---- PaintingSound ----

void PaintingSound::Start() {
    // Called on each drag event that paints fast enough, so the flag lets the opening clip play
    // once per stretch and not once per event.
    if (isPainting) return;
    isPainting = true;
    if (engine::AudioSource* s = start.get())
        if (s->clip) s->PlayOneShot(s->clip);
    if (engine::AudioSource* l = loop.get())
        if (!l->isPlaying()) l->Play();
}

void PaintingSound::Stop(engine::Behaviour& owner) {
    // Slow drag events call this repeatedly. The first call sets the timer and the rest return
    // here, so the delay runs from the first one and is not pushed back.
    if (stopPending) return;
    stopPending = true;
    // The timer also captures this, which has no guard of its own. Checking the owner covers both
    // just because the sound is a member of that owner; pass the component that holds it.
    engine::Ref<engine::Behaviour> self = &owner;
    owner.Invoke("PaintStop", kStopDelay, [self, this] {
        if (!self) return;
        stopPending = false;
        if (!isPainting) return;
        isPainting = false;
        if (engine::AudioSource* l = loop.get())
            if (l->isPlaying()) l->Stop();
        if (engine::AudioSource* e = end.get())
            if (e->clip) e->PlayOneShot(e->clip);
    });
}

// ---- BrushHandler ----

void BrushHandler::Start() { myMainCamera = engine::Camera::main(); }

void BrushHandler::OnMouseDown() {
    engine::Camera* cam = myMainCamera.get();
    if (!cam) return;
    dragPlane = FacingPlane(*cam, transform()->position());
    Vector3 at;
    // Remembers the gap between tool and touch so the tool does not jump to the finger: a tool at
    // x = 3 touched at 1 keeps 2, and a later touch at 4 puts it at 6. If the pointer misses the
    // plane, the previous offset stays.
    if (PointerOnPlane(*cam, dragPlane, at)) offset = transform()->position() - at;
}

void BrushHandler::OnMouseDrag() {
    engine::Camera* cam = myMainCamera.get();
    if (!cam) return;
    Vector3 at;
    if (!PointerOnPlane(*cam, dragPlane, at)) return;
    Vector3 target = at + offset;
    bool painted = false;
    // Paints from where the tip is now, before the tool moves to the new target. The result also
    // decides the sound, together with the speed.
    if (CollisionPainter* painter = coll.get()) painted = painter->Paint();
    float dt = engine::Time::deltaTime();
    // World units a second: 0.1 in 0.02 seconds is 5. A frame with no elapsed time counts as
    // standing still, which avoids dividing by zero.
    float speed = dt > 0.f ? Vector3::Distance(target, transform()->position()) / dt : 0.f;
    if (painted && speed > kPaintingSpeed)
        sound.Start();
    else
        sound.Stop(*this);
    if (isMovingRestricted) target = Restrict(target, objectBounds);
    transform()->SetPosition(target);
}

void BrushHandler::OnMouseUp() { sound.Stop(*this); }

void BrushHandler::OnDisable() {
    // A tool put away mid-stroke falls silent at once.
    CancelInvoke("PaintStop");
    // The cancelled timer was what would have cleared this flag. Left set, it would make each
    // later Stop return early and the loop would not end.
    sound.stopPending = false;
    sound.isPainting = false;
    if (engine::AudioSource* l = sound.loop.get()) l->Stop();
}

// ---- BrushHandlerStars ----

void BrushHandlerStars::Start() { myMainCamera = engine::Camera::main(); }

void BrushHandlerStars::OnMouseDown() {
    engine::Camera* cam = myMainCamera.get();
    if (!cam) return;
    dragPlane = FacingPlane(*cam, transform()->position());
    engine::Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    float enter = 0.f;
    dragPlane.Raycast(ray, enter);  // parallel leaves 0; a point behind the camera is taken as it is
    offset = transform()->position() - ray.GetPoint(enter);
}

// Unlike BrushHandler, this one goes on when the ray does not meet the plane, using the distance
// as Raycast left it. The plane and offset come from the press, so a drag relies on OnMouseDown
// having run.
void BrushHandlerStars::OnMouseDrag() {
    engine::Camera* cam = myMainCamera.get();
    if (!cam) return;
    engine::Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    float enter = 0.f;
    dragPlane.Raycast(ray, enter);
    Vector3 target = ray.GetPoint(enter) + offset;
    engine::Log::Info("Mouse dragged");
    if (auto* r = GetComponent<engine::Renderer>()) extents = r->bounds().extents;
    // Stamps from the tip's present position, then the tool moves; swapping the two would shift
    // where stars land by one drag event.
    if (CollisionPainterStars* painter = collStars.get()) painter->Paint();
    if (isMovingRestricted) target = Restrict(target, objectBounds);
    transform()->SetPosition(target);
}

// ---- CollisionPainter ----

engine::Ref<CollisionPainter> CollisionPainter::ins;

void CollisionPainter::Awake() {
    ins = this;
    // The slider holds on to the listener, so it captures a Ref and not a bare pointer, and does
    // nothing once the painter is gone. The cast drops the fraction: 3.9 picks colour 3.
    engine::Ref<CollisionPainter> self = Self<CollisionPainter>();
    if (engine::Slider* s = slider.get())
        s->onValueChanged.AddListener([self](float v) {
            if (auto* p = self.get()) p->ChangeColor(static_cast<int>(v));
        });
}

void CollisionPainter::Start() {
    engine::Log::Info("Start");
    colors = PolishPalette();
    selectedColorValue = 0;
    // Particles are left out here, so they keep their own colour until the slider is first moved.
    Tint(colors[0], brush, brushMaterial, nullptr, sliderHandle.get());
}

void CollisionPainter::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
}

void CollisionPainter::ChangeColor(int index) {
    engine::Log::Info("slider color change");
    engine::Log::Info("brushMaterial = " + (brushMaterial ? brushMaterial->name : std::string()));
    // The palette is filled in Start, so a slider event that comes earlier ends here instead of
    // indexing an empty list.
    if (colors.empty()) return;
    int last = static_cast<int>(colors.size()) - 1;
    if (index < 0 || index > last) {
        engine::Log::Warning("[CollisionPainter] Colour " + std::to_string(index) +
                             " is not in the palette; the nearest is used.");
        // Out-of-range picks move to the nearest end, -1 to 0 and 25 to 24, and the event goes on.
        // The star painter refuses such picks instead.
        index = std::clamp(index, 0, last);
    }
    selectedColorValue = index;
    Tint(colors[static_cast<size_t>(index)], brush, brushMaterial, particlesMaterial.get(), sliderHandle.get());
}

// True means the tip's ray found a nail with an InkCanvas within reach; BrushHandler uses that for
// its sound. It does not report whether the canvas accepted the ink.
bool CollisionPainter::Paint() {
    engine::Transform* tip = brushTip.get();
    if (!tip) return false;
    engine::RaycastHit hit;
    // The mask limits the ray to brushLayer, so objects on other layers neither take paint nor
    // block it.
    if (!engine::Physics::Raycast(tip->position(), tip->forward(), hit, kReach, brushLayer)) return false;
    GameObject* nail = hit.collider ? hit.collider->gameObject() : nullptr;
    InkCanvas* canvas = nail ? nail->GetComponent<InkCanvas>() : nullptr;
    if (!canvas || useMethodType != PaintMethod::RaycastHitInfo) return false;
    canvas->Paint(brush, hit);
    kit::Buzz(kit::Burst::Light);
    Burst(particlesMaterial.get(), 1);
    return true;
}

// ---- CollisionPainterStars ----

engine::Ref<CollisionPainterStars> CollisionPainterStars::ins;

void CollisionPainterStars::Awake() {
    ins = this;
    engine::Ref<CollisionPainterStars> self = Self<CollisionPainterStars>();
    if (engine::Slider* s = slider.get())
        s->onValueChanged.AddListener([self](float v) {
            if (auto* p = self.get()) p->ChangeStarColor(static_cast<int>(v));
        });
    // Filled in Awake, so the palette is ready before a Start or a drag can ask for a colour.
    colors = PolishPalette();
    Tint(colors[0], brush, brushMaterial, nullptr, sliderHandle.get());
}

void CollisionPainterStars::Start() { engine::Log::Info("Start"); }

void CollisionPainterStars::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
    // Stars are placed under the template's parent, not under this object, so they would outlive
    // the painter if not destroyed here. An entry whose star is already gone reads as null and is
    // passed over.
    for (const auto& s : stars)
        if (GameObject* star = s.get()) Destroy(star);
    stars.clear();
}

void CollisionPainterStars::ChangeStarColor(int index) {
    // A bad index is refused and the present colour kept. The sign is tested first because a
    // negative number cast to size_t would turn into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= colors.size()) {
        engine::Log::Warning("[CollisionPainterStars] Colour " + std::to_string(index) +
                             " is out of range: the palette has " + std::to_string(colors.size()) + " colours.");
        return;
    }
    selectedColorValue = index;
    Tint(colors[static_cast<size_t>(index)], brush, brushMaterial, particlesMaterial.get(), sliderHandle.get());
}

// Tries three rays along the same line in a fixed order: a boundary stops the stamp, an existing
// star is recoloured, and only then may a bare nail take a new star. A call places at most one.
void CollisionPainterStars::Paint() {
    engine::Transform* tip = brushTip.get();
    if (!tip || colors.empty()) return;
    const Vector3 from = tip->position(), way = tip->forward();
    const engine::Color colour =
        colors[static_cast<size_t>(std::clamp(selectedColorValue, 0, static_cast<int>(colors.size()) - 1))];
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, way, hit, kReach, boundryLayer)) return;
    // Must come before the nail's ray. Otherwise a slow drag would pile up a new star on the same
    // spot with each event.
    if (engine::Physics::Raycast(from, way, hit, kReach, glitterLayer)) {
        auto* r = hit.collider ? hit.collider->gameObject()->GetComponent<engine::Renderer>() : nullptr;
        if (!r) return;
        engine::Color had = r->material()->color();
        // Squared distance over the four channels; 1e-10 stands for a difference of 0.00001, so a
        // star that already has the colour is left alone. Red differing by 0.1 gives 0.01 and is
        // recoloured.
        float d = (had.r - colour.r) * (had.r - colour.r) + (had.g - colour.g) * (had.g - colour.g) +
                  (had.b - colour.b) * (had.b - colour.b) + (had.a - colour.a) * (had.a - colour.a);
        if (d >= 1e-10f) {
            engine::Log::Info("Sprite already");
            r->material()->SetColor(colour);
        }
        return;
    }
    engine::Log::Info("sprite has beeb hit");
    if (!engine::Physics::Raycast(from, way, hit, kReach, brushLayer)) return;
    engine::Log::Info("ray called ");
    GameObject* nail = hit.collider ? hit.collider->gameObject() : nullptr;
    // Being on the right layer is not enough: stars go just on objects that carry an InkCanvas.
    if (!nail || !nail->GetComponent<InkCanvas>()) return;
    GameObject* source = starTemplate.get();
    if (!source) return;
    engine::Log::Info("Sprite initiated");
    // The copy goes to the hit point with no rotation, beside the template in the hierarchy, so it
    // does not move with the tool.
    GameObject* star =
        engine::Instantiate(source, hit.point, engine::Quaternion::identity, source->transform()->parent());
    spriteInstance = star;
    // Kept so that OnDestroy can remove it; a star missing from this list would stay behind.
    stars.emplace_back(star);
    if (auto* r = star->GetComponent<engine::Renderer>()) r->material()->SetColor(colour);
    // Switched on after colouring, so a copy of an inactive template first appears in the chosen
    // colour.
    star->SetActive(true);
    Burst(particlesMaterial.get(), 3);
}

}  // namespace games::nailart
