/*
 * Turns a one-finger drag into cuts through a row of sand slices, and lets pieces be pulled or
 * pushed by touch. The knife moves on a drag plane; entering the NextSlice trigger shifts that
 * plane deeper and opens the slice's cut colliders. Each SandController then frees its bones, and
 * the last one in the group drops the slice, advances deleteIt and re-arms NextSlice. The classes
 * meet through NewKnifeController::ins, so its Awake has to run before the others look for it. The
 * sand colour and the sound gates are static and carry over a restart.
 */
#include "games/toys/sandcutting/sand_cutting.h"

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::sandcutting {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The two values differ by 6, the bits that lock movement along x and y. Going from 54 to 48 is
// therefore what lets a slice fall, while turning stays limited to z.
constexpr int kReleasedConstraints = 54;  // along world z only, turning about z only
constexpr int kFallingConstraints = 48;   // free, no turning about x or y
constexpr int kCutBoneLayer = 20;
const Vector3 kTiltedGravity{0, -9.81f, -1.1f};

engine::RigidbodyConstraints Bits(int bits) { return static_cast<engine::RigidbodyConstraints>(bits); }

// Gives null for a null parent or an index out of range, so an empty slice slot can be passed
// straight in.
GameObject* ChildOf(GameObject* go, int index) {
    if (!go || index < 0 || index >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(index)->gameObject();
}

}  // namespace

// ---------------------------------------------------------------- the knife

int NewKnifeController::sandColorCount = 0;
engine::Ref<NewKnifeController> NewKnifeController::ins;

void NewKnifeController::Awake() { ins = this; }

// The plane is built before zValueOfKnife is overwritten, and the order matters: the field arrives
// as 16.8 and is negated here, then holds the signed world depth -16.8 from this method on.
// Building the plane afterwards would put it at z = 16.8.
void NewKnifeController::Start() {
    constantForce = 1000;
    plane = engine::Plane(Vector3(0, 0, -1), -zValueOfKnife);
    // The world's gravity leans towards the front, so falling pieces drift out of the block; what it
    // was comes back when the toy goes (a restart's new toy takes the lean over).
    kit::Settings(this).Gravity3D(kTiltedGravity);
    if (!sandMaterials1.empty() && sandMaterials1.size() == sandMaterials2.size()) {
        // The count outlives the toy, so it is clamped to the list before use. The same index
        // reads both lists, which is why they must be equally long.
        const int c = std::clamp(sandColorCount, 0, static_cast<int>(sandMaterials1.size()) - 1);
        for (auto& mesh : sandMeshes)
            if (mesh)
                if (auto* r = mesh->GetComponent<engine::Renderer>())
                    r->SetSharedMaterials({sandMaterials2[c], sandMaterials1[c]});
    } else {
        engine::Log::Warning("[NewKnifeController] the two sand colour lists differ; the sand keeps its colour");
    }
    deleteIt = 0;
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, -16.8f});
    zValueOfKnife = -16.8f;
    if (sandObject) sandObject->SetActive(true);
    // The lowest height the blade may reach: 0.3 above the floor, or above y = 0 when no floor is
    // set. Each finished slice lowers it a little.
    cuttingyValue = (floor ? floor->transform()->position().y : 0.f) + 0.3f;
}

void NewKnifeController::OnDestroy() {
    // After a restart the new toy may already have put itself in ins, so the old one clears it
    // only while it is still the one named there.
    if (ins.get() == this) ins = nullptr;
}

void NewKnifeController::ActivateSand() {
    if (sandObject) sandObject->SetActive(true);
}

void NewKnifeController::Update() {
    // A second finger ends the drag, and lifting it again does not resume it: a fresh press on the
    // knife is needed.
    if (engine::Input::touchCount() != 1) {
        dragging = false;
        return;
    }
    const engine::Touch& touch = engine::Input::GetTouch(0);
    auto* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(touch.position);
    if (touch.phase == engine::TouchPhase::Began) {
        engine::RaycastHit hit;
        // raylayer names the layers to ignore, hence the inversion. The knife must be the first
        // thing hit, so a press on something in front of it does not start a drag.
        if (engine::Physics::Raycast(ray, hit, 500, ~raylayer) && IsKnife(hit.collider)) dragging = true;
    }
    if (dragging) {
        float enter = 0;
        if (plane.Raycast(ray, enter)) {
            planeDistance = enter;
            const Vector3 p = ray.GetPoint(enter);
            const int width = engine::Screen::width();
            // Outside this strip the knife holds still but the drag goes on. On a screen 1080 wide
            // the strip runs from x = 270 to x = 900.
            if (touch.position.x > static_cast<float>(width / 4) && touch.position.x < width * 2.5f / 3.f) {
                // The tilt falls as the finger moves right: about 17.3 degrees at a quarter of the
                // width, 5.4 at the middle and 0.6 near the right limit.
                rotationValue = (width * 1.7f) / touch.position.x * 3.5f - 6.5f;
                transform()->SetRotation(
                    Quaternion::Lerp(transform()->rotation(), Quaternion::Euler(0, 0, rotationValue), speed));
                // The depth comes from zValueOfKnife and not from the ray, so the blade sinks in
                // as DepthStep raises that value. The height stops at cuttingyValue.
                Vector3 target(p.x, std::max(p.y, cuttingyValue), zValueOfKnife);
                // speed is the share of the remaining way covered per frame: at 0.35, a knife 1
                // unit off is 0.65 off after one frame and about 0.42 after two.
                transform()->SetPosition(Vector3::Lerp(transform()->position(), target, std::clamp(speed, 0.f, 1.f)));
            }
        }
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) dragging = false;
}

// ---------------------------------------------------------------- the spring bones

void Softbody::Init(ColliderShape shape, float collidersize, float rigidbodymass, float spring, float damper, int,
                    bool) {
    // These settings are static and shared by all chains. BoneCube::Start fills them and builds
    // its whole chain in the same call, so chains with different values do not mix.
    Shape = shape;
    ColliderSize = collidersize;
    RigidbodyMass = rigidbodymass;
    Spring = spring;
    Damper = damper;
    Constraints = 54;
}

engine::Collider* Softbody::AddCollider(GameObject* bone) {
    return AddCollider(bone, Shape, ColliderSize, RigidbodyMass);
}

// Size and mass are not read here: the shapes have fixed measures, and every shape other than Box
// gets the capsule.
engine::Collider* Softbody::AddCollider(GameObject* bone, ColliderShape shape, float, float) {
    if (shape == ColliderShape::Box) {
        auto* box = bone->AddComponent<engine::BoxCollider>();
        if (bone->CompareTag("lastbone")) {
            // The last bone keeps just the upper half of the box: with this centre it spans y from
            // about -0.00001 to 0.0005, against -0.0005 to 0.0005 for a full box centred on its
            // bone.
            box->SetSize({0.001216406f, 0.0005101907f, 0.005070115f});
            box->SetCenter({0, 0.0002449044f, 0});
        } else {
            box->SetSize({0.001216406f, 0.001f, 0.005070115f});
        }
        if (auto* knife = NewKnifeController::ins.get()) box->SetSharedMaterial(knife->sandMaterial);
        return box;
    }
    auto* capsule = bone->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(0.0004892233f);
    capsule->SetHeight(0.005080916f);
    capsule->SetCenter({-9.547634e-6f, 1e-4f, 2.087593e-6f});
    return capsule;
}

// Bodies start kinematic so the uncut block stands still; SandController releases them bone by
// bone group as the knife passes.
engine::Rigidbody* Softbody::AddRigidbody(GameObject* bone, float mass) {
    auto* rb = bone->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->drag = 0.01f;
    rb->angularDrag = 1;
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    rb->SetIsKinematic(true);
    rb->SetConstraints(Bits(Constraints));
    return rb;
}

engine::SpringJoint* Softbody::AddSpring(GameObject* bone, GameObject* next) {
    return AddSpring(bone, next, Spring, Damper);
}

// The joint connects to the next bone's Rigidbody, so that body must exist before this call.
// Stiffness and damping come from the shared settings, not from the last two arguments.
engine::SpringJoint* Softbody::AddSpring(GameObject* bone, GameObject* next, float, float) {
    auto* joint = bone->AddComponent<engine::SpringJoint>();
    joint->SetConnectedBody(next->GetComponent<engine::Rigidbody>());
    joint->spring = Spring;
    joint->damper = Damper;
    return joint;
}

// Lists the bones in order from A to J and skips empty slots, so with B unset, A is followed by C
// and gets joined to it.
std::vector<GameObject*> BoneCube::Chain() const {
    std::vector<GameObject*> out;
    for (const auto* r : {&A, &B, &C, &D, &E, &F, &G, &H, &I, &J})
        if (GameObject* g = r->get()) out.push_back(g);
    return out;
}

void BoneCube::Start() {
    rigidbodymass = RigidbodyMass;
    Softbody::Init(Shape, ColliderSize, RigidbodyMass, Spring, Damper, 54, false);
    const std::vector<GameObject*> chain = Chain();
    // A chain of another length is reported but still built.
    if (chain.size() != 10) engine::Log::Warning("[BoneCube] a chain of " + std::to_string(chain.size()) + " bones");
    for (GameObject* bone : chain) Softbody::AddCollider(bone);
    for (GameObject* bone : chain) Softbody::AddRigidbody(bone, rigidbodymass);
    // Springs come last because each needs the body of the following bone. Ten bones give nine
    // springs, and writing i + 1 < size keeps an empty chain from wrapping the unsigned count.
    for (size_t i = 0; i + 1 < chain.size(); ++i) Softbody::AddSpring(chain[i], chain[i + 1]);
}

// Unlocks x and y movement for the whole slice. It leaves the kinematic flag alone, so only bones
// already released by a cut start to fall.
void BonesSetting::bonesRigidSetting() {
    for (auto& bone : bones)
        if (bone)
            if (auto* rb = bone->GetComponent<engine::Rigidbody>()) rb->SetConstraints(Bits(kFallingConstraints));
}

// ---------------------------------------------------------------- cutting

bool SandController::cutSOundAgain = true;

void SandController::speedAdjust() {
    if (auto* knife = NewKnifeController::ins.get()) knife->speed = 0.5f;
}

// Runs once per collider, guarded by isCut. Only the blade's tag cuts; the handle, which IsKnife
// accepts for grabbing, does not.
void SandController::OnTriggerEnter(engine::Collider* other) {
    if (isCut || !other || !other->gameObject()->CompareTag("Knife")) return;
    NewKnifeController* knife = NewKnifeController::ins.get();
    if (!knife) return;

    // The gate is shared by all cut colliders and reopens 0.025 s after a cut, so cuts 10 ms apart
    // give one sound and cuts 30 ms apart give two.
    Invoke("stopSound", 0.025f, [this] { stopSound(); });
    if (cutSOundAgain) {
        cutSOundAgain = false;
        if (auto* s = knife->foamcutting.get(); s && s->clip) s->PlayOneShot(s->clip);
    }
    isCut = true;
    // This collider and the one called "first" are recognised by object name, so renaming them in
    // the template drops the hit sound or the forward pull.
    if (gameObject()->name == "Collider1 (5)" && knife->knifeHit) knife->knifeHit->Play();
    SetEnabled(false);

    for (auto& bone : bones)
        if (bone)
            if (auto* rb = bone->GetComponent<engine::Rigidbody>()) {
                // The freed bones can slide along z and turn about z but not fall yet; the springs
                // still tie them to their neighbours.
                rb->SetIsKinematic(false);
                rb->SetConstraints(Bits(kReleasedConstraints));
            }
    if (gameObject()->name == "first" && !bones.empty() && bones[0]) {
        auto* force = bones[0]->AddComponent<engine::ConstantForce>();
        force->force = Vector3(0, 0, -knife->constantForce);
        bones[0]->SetLayer(kCutBoneLayer);
    }

    engine::Transform* t = transform();
    engine::Transform* group = t->parent();
    const int index = t->GetSiblingIndex();
    // Colliders are opened one after another in sibling order, so the order of the children in the
    // group is the order of the cut. In a group of six, the first five return here and the sixth
    // goes on to drop the slice.
    if (group && index + 1 < group->childCount()) {
        if (auto* box = group->GetChild(index + 1)->gameObject()->GetComponent<engine::BoxCollider>())
            box->SetEnabled(true);
        return;
    }

    // The slice's last collider: it comes down.
    if (!bones.empty() && bones[0] && bones[0]->transform()->parent())
        if (auto* piece = bones[0]->transform()->parent()->gameObject()->GetComponent<BonesSetting>()) {
            // From now on RaycastDragger pushes this piece with impulses instead of carrying it.
            piece->isSandPieceDown = true;
            for (auto& bone : piece->bones)
                if (bone)
                    if (auto* rb = bone->GetComponent<engine::Rigidbody>()) rb->SetMass(rb->mass() * 0.5f);
        }
    // deleteIt counts finished slices and so is also the index of the current one. It is read here
    // before being raised below.
    const int k = knife->deleteIt;
    if (k >= 0 && k < static_cast<int>(knife->slices.size())) {
        if (auto* setting = ChildOf(knife->slices[k].get(), 0)
                                ? ChildOf(knife->slices[k].get(), 0)->GetComponent<BonesSetting>()
                                : nullptr)
            setting->bonesRigidSetting();
        if (k < static_cast<int>(knife->bonesCollider.size()) && knife->bonesCollider[k])
            knife->bonesCollider[k]->SetActive(true);
    }
    // The pull added at the "first" collider drops from full strength to 10 and is removed 0.1 s
    // later. The lookup is by type, so it counts on a single ConstantForce existing at a time.
    if (auto* force = engine::FindObjectOfType<engine::ConstantForce>()) force->force = Vector3(0, 0, -10);
    Invoke("DestroyConstantForce", 0.1f, [this] { DestroyConstantForce(); });
    engine::Log::Info(std::to_string(knife->deleteIt));
    ++knife->deleteIt;
    if (knife->deleteIt == static_cast<int>(knife->slices.size())) {
        // The next colour is chosen before the restart because the new toy reads it in Start. With
        // four colours, 3 wraps to 0; an empty list is skipped, since the modulo would divide by
        // zero.
        if (!knife->sandMaterials1.empty())
            NewKnifeController::sandColorCount =
                (NewKnifeController::sandColorCount + 1) % static_cast<int>(knife->sandMaterials1.size());
        Invoke("Replay", 1.5f, [this] { Replay(); });
    }
    if (knife->sandparent) {
        // Re-arms the entry trigger, which NextSlice switched off when the knife came in.
        if (auto* box = knife->sandparent->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        if (auto* next = knife->sandparent->GetComponent<NextSlice>()) next->SetEnabled(true);
    }
    knife->cuttingyValue -= 0.01f;
}

void SandController::DestroyConstantForce() {
    if (auto* force = engine::FindObjectOfType<engine::ConstantForce>()) engine::Destroy(force);
}

void SandController::Replay() { shell::RestartCurrentGame(); }

void NextSlice::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Knife")) return;
    NewKnifeController* knife = NewKnifeController::ins.get();
    if (!knife) return;
    engine::Log::Info("Problem detecting");
    // The first entry gives -16.8 + 1.086 = -15.714. The sum starts from the current depth, so
    // DepthStep must have settled on its target before the next entry.
    zNewValue = knife->zValueOfKnife + 1.086f;
    knife->plane = engine::Plane(Vector3(0, 0, -1), zNewValue);
    if (knife->knife) {
        engine::Transform* t = knife->knife->transform();
        t->SetLocalScale(t->localScale() + Vector3::one * 0.023f);
    }
    StartCoroutine(DepthStep(zNewValue));
    // One entry per slice: trigger and component stay off until the slice's last cut turns them on
    // again. The depth routine started above has to keep running meanwhile.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    SetEnabled(false);
    const int k = knife->deleteIt;
    // After the last slice the index is past the end and there is nothing left to open.
    if (k >= static_cast<int>(knife->slices.size()) || k >= static_cast<int>(knife->bonesCollider.size())) return;
    GameObject* group = knife->bonesCollider[k].get();
    if (!group) return;
    group->SetActive(true);
    // Opens as many cut colliders as the slice object has children. With one child only the first
    // opens here, and the cuts open the rest in turn.
    const int opening = knife->slices[k] ? knife->slices[k]->transform()->childCount() : 0;
    for (int i = 0; i < opening && i < group->transform()->childCount(); ++i) {
        GameObject* cut = group->transform()->GetChild(i)->gameObject();
        if (auto* c = cut->GetComponent<SandController>()) c->SetEnabled(true);
        if (auto* box = cut->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    }
}

// Moves the depth in steps of 0.3 every 0.01 s, then sets it exactly. From -16.8 to -15.714 it
// passes -16.5, -16.2, -15.9 and -15.6, and the next pass snaps back to -15.714. The knife is
// looked up on each pass because the toy may go away between steps.
engine::Routine NextSlice::DepthStep(float target) {
    while (true) {
        NewKnifeController* knife = NewKnifeController::ins.get();
        if (!knife) co_return;
        if (knife->zValueOfKnife < target) {
            knife->zValueOfKnife += 0.3f;
        } else {
            knife->zValueOfKnife = target;
            co_return;
        }
        co_await engine::WaitForSeconds(0.01f);
    }
}

// ---------------------------------------------------------------- impacts and grabbing

bool HitSound::hitDone = false;

void HitSound::Start() {
    NewKnifeController* knife = NewKnifeController::ins.get();
    if (dust && knife && !knife->sandMaterials1.empty()) {
        // The same clamped index as in the knife's Start, so the dust matches the sand.
        const int c =
            std::clamp(NewKnifeController::sandColorCount, 0, static_cast<int>(knife->sandMaterials1.size()) - 1);
        engine::Color colour = knife->sandMaterials1[c]->GetColor("_Color");
        colour.a = 0.7f;
        dust->main.startColor = colour;
    }
    // The flag is static, so a restart during the quiet time would otherwise begin with impacts
    // muted.
    hitDone = false;
}

void HitSound::OnCollisionEnter(engine::Collision& collision) {
    auto* rb = GetComponent<engine::Rigidbody>();
    // Standing bones are kinematic and ignored, as are touches at a speed of 2 or less. hitDone is
    // shared, so the many bones of a falling slice make one thud and one puff per 1.75 s.
    if (!rb || rb->isKinematic() || collision.relativeVelocity.magnitude() <= 2 || hitDone) return;
    hitDone = true;
    if (NewKnifeController* knife = NewKnifeController::ins.get(); knife && knife->sandHitonFloor)
        knife->sandHitonFloor->Play();
    if (dust) {
        // The puff rises where the piece lands.
        if (collision.contactCount() > 0) dust->transform()->SetPosition(collision.GetContact(0).point);
        dust->Play();
    }
    Invoke("ClearHit", 1.75f, [] { hitDone = false; });
}

bool NewKnifeController::IsKnife(const engine::Collider* hit) {
    if (!hit) return false;
    const engine::GameObject* go = hit->gameObject();
    return go->CompareTag("Knife") || go->CompareTag("KnifeGrip");
}

// Works in two states: while idle it looks for a piece under the finger, and while m_drag is set
// it moves or pushes the piece kept in m_hit until the touch ends.
void RaycastDragger::Update() {
    const bool held = engine::Input::touchCount() > 0;
    const engine::Touch* touch = held ? &engine::Input::GetTouch(0) : nullptr;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    if (!m_drag) {
        if (!touch) return;
        engine::RaycastHit hit;
        // m_layer is used as it stands, so it names the layers that can be hit, the reverse of
        // raylayer.
        if (!engine::Physics::Raycast(cam->ScreenPointToRay(touch->position), hit, engine::Physics::Infinity, m_layer))
            return;
        transform()->SetPosition(hit.point);
        if (touch->phase != engine::TouchPhase::Began) return;
        // A press on the knife is the knife's: it must not also take a fallen piece the ray finds
        // behind the blade (the drag's pixel pushes would shake it about or fling it off the table).
        if (NewKnifeController* knife = NewKnifeController::ins.get()) {
            engine::RaycastHit first;
            // Same distance and mask as the knife's own press test, so both agree on who gets the
            // press whichever Update runs first.
            if (engine::Physics::Raycast(cam->ScreenPointToRay(touch->position), first, 500, ~knife->raylayer) &&
                NewKnifeController::IsKnife(first.collider))
                return;
        }
        m_hit = hit;
        m_drag = true;
        engine::GameObject* hitObject = hit.collider->gameObject();
        auto* setting = hitObject->transform()->parent()
                            ? hitObject->transform()->parent()->gameObject()->GetComponent<BonesSetting>()
                            : nullptr;
        // A piece not yet down is held kinematic so MovePosition can lead it, with its pull
        // switched off. A fallen one stays dynamic, because impulses would not move a kinematic
        // body.
        if (!(setting && setting->isSandPieceDown)) {
            if (auto* rb = hit.rigidbody()) rb->SetIsKinematic(true);
            if (auto* force = hitObject->GetComponent<engine::ConstantForce>()) force->SetEnabled(false);
        }
        startPos = hitObject->transform()->position().z;
        return;
    }
    engine::Rigidbody* rb = m_hit.rigidbody();
    engine::GameObject* hitObject = m_hit.collider ? m_hit.collider->gameObject() : nullptr;
    // The held piece can disappear during a drag, in which case the drag simply ends.
    if (!rb || !hitObject) {
        m_drag = false;
        return;
    }
    auto* setting = hitObject->transform()->parent()
                        ? hitObject->transform()->parent()->gameObject()->GetComponent<BonesSetting>()
                        : nullptr;
    const bool down = setting && setting->isSandPieceDown;
    if (!touch || touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled) {
        m_drag = false;
        rb->SetIsKinematic(false);
        if (!down)
            if (auto* force = hitObject->GetComponent<engine::ConstantForce>()) force->SetEnabled(true);
        return;
    }
    // The finger's pixel movement is turned by the camera's rotation, so a drag follows the screen
    // directions.
    const Vector3 d = cam->transform()->TransformDirection(Vector3(touch->deltaPosition.x, touch->deltaPosition.y, 0));
    if (down) {
        const Vector3 push(1.8f * d.x, 4.8f * d.y, 1.3f * d.z);
        rb->AddForceAtPosition(push * 0.25f, push, engine::ForceMode::Impulse);
    } else {
        Vector3 p = rb->position() + d * 0.009f;
        // The piece can be drawn up to 1.3 towards the front from where it was grabbed, but never
        // pushed deeper than that starting depth. Per pixel it moves 0.009, so 100 pixels give
        // 0.9.
        p.z = std::clamp(p.z, startPos - 1.3f, startPos);
        rb->MovePosition(p);
    }
}

}  // namespace games::sandcutting
