/*
 * Runs each zipper from first pull to replacement, with the handle's position driving almost
 * everything. Every frame HandleManager moves the slider after the pointer, and the tooth
 * behaviours place themselves by their distance from it. In LateUpdate, LineGenerator copies the
 * tooth bodies into the tape lines and FabricPanel builds its meshes from those lines, so the
 * tapes need to go first. Once the handle has run off the bottom it calls ManagerNew::GenGame,
 * which destroys the zipper in play and copies a newly coloured template. ZipperSound stands apart
 * from this chain and reacts only to trigger contacts.
 */
#include "games/toys/zipper/zipper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/settings.h"

namespace games::zipper::ZipperGame {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- fabric

FabricPanel::FabricPanel(const FabricPanel& other)
    : Behaviour(other),
      edge(other.edge),
      outerX(other.outerX),
      inset(other.inset),
      textureUnits(other.textureUnits),
      sprite_(other.sprite_) {}  // each copy builds its own mesh

// A sprite may already be here, set earlier or carried over by the copy constructor, so the
// texture is applied here as well as in SetSprite.
void FabricPanel::Awake() {
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->name = "FabricPanel";
    material_ = engine::Material::Create("Sprites/Default");
    if (sprite_ && material_) material_->SetMainTexture(sprite_->texture());
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh_);
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetMaterial(material_);
}

void FabricPanel::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (material_ && sprite_) material_->SetMainTexture(sprite_->texture());
}

void FabricPanel::LateUpdate() {
    if (!edge || !mesh_) return;
    std::vector<Vector3> line = edge->GetPositions();
    if (line.empty()) return;
    // Stitched shut just above the first tooth (the zipper's top stop), and on below the last, so the
    // fabric always reaches the screen's ends.
    float top = line.front().y;
    // The inset is added back below, so -inset puts the fabric's edge at exactly x = 0, where the
    // two halves meet. The point at 7 then goes in front of this one, keeping the line in order
    // from top to bottom.
    line.insert(line.begin(), Vector3(-inset, top + 0.35f, 0));
    line.insert(line.begin(), Vector3(-inset, 7.f, 0));
    line.push_back(Vector3(line.back().x, -10.f, 0));
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> t;
    v.reserve(line.size() * 2);
    for (const Vector3& p : line) {
        for (float x : {p.x + inset, outerX}) {
            v.push_back({x, p.y, 0});
            // Texture coordinates follow position alone, so they run outside 0 to 1 and need a
            // repeating texture.
            uv.push_back({x / textureUnits, p.y / textureUnits});
        }
    }
    for (int i = 0; i + 1 < static_cast<int>(line.size()); ++i) {
        // Point i owns vertices 2i (inner edge) and 2i + 1 (outer edge), so i = 3 joins vertices
        // 6, 7, 8 and 9 into one quad.
        int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        t.insert(t.end(), {a, b, c, b, d, c});  // the sprite shader draws both faces
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(v));
    mesh_->SetUV(std::move(uv));
    mesh_->SetTriangles(std::move(t));
}

// ---------------------------------------------------------------- the manager

// The toy runs at 60 frames a second; the rate the app had comes back when it is left.
void ManagerNew::Start() {
    kit::Settings(this).FrameRate(60);
    GenGame();
}

void ManagerNew::GenGame() {
    if (ScoreText)
        if (auto* anim = ScoreText->GetComponent<engine::Animator>()) anim->SetRuntimeAnimatorController(ScoreSmaller);
    if (currentGame) {
        currentGame->SetActive(false);
        engine::Destroy(currentGame.get());
    }
    // -1 stands for an empty list and leaves that part of the look as it was. The picks go onto
    // the template's own tapes and panels, so they must be made before Instantiate for the copy to
    // inherit them.
    int fabric = TextureColors.empty() ? -1 : engine::Random::Range(0, static_cast<int>(TextureColors.size()));
    int tape = lineMats.empty() ? -1 : engine::Random::Range(0, static_cast<int>(lineMats.size()));
    if (tape >= 0) {
        if (l1) l1->SetSharedMaterial(lineMats[tape]);
        if (l2) l2->SetSharedMaterial(lineMats[tape]);
    }
    if (fabric >= 0)
        for (const auto& panel : TextureSpriteRenderers)
            if (panel) panel->SetSprite(TextureColors[fabric]);
    if (GameplayPrefab) {
        GameObject* copy = engine::Instantiate(GameplayPrefab.get(), GameplayPrefab->transform()->parent());
        copy->SetActive(true);
        currentGame = copy;
    }
    Invoke("ResetScore", 0.5f, [this] { ResetScore(); });
}

// Adds one, despite the name. GenGame also runs from Start, so the count reads 1 half a second
// into the first zipper.
void ManagerNew::ResetScore() {
    ++Score;
    if (!ScoreText) return;
    ScoreText->text = std::to_string(Score);
    if (auto* anim = ScoreText->GetComponent<engine::Animator>()) anim->SetRuntimeAnimatorController(ScoreBigger);
}

// ---------------------------------------------------------------- the handle

// One finger at a time pulls the zipper.
void HandleManager::Start() {
    canMove = true;
    kit::Settings(this).MultiTouch(false);
}

Vector3 HandleManager::PointerWorld() const {
    engine::Camera* cam = _cam ? _cam.get() : engine::Camera::main();
    if (!cam) return {};
    Vector3 m = engine::Input::mousePosition();
    // The z passed in is the depth from the camera to the handle's plane, so the result lies where
    // the handle moves.
    return cam->ScreenToWorldPoint({m.x, m.y, transform()->position().z - cam->transform()->position().z});
}

void HandleManager::OnMouseDown() {
    if (!canMove) return;
    offset = transform()->position() - Vector3(0, PointerWorld().y, 0);
    canDrag = true;
}

void HandleManager::Update() {
    const float dt = engine::Time::deltaTime();
    Vector3 pointer = PointerWorld();
    engine::Transform* t = transform();
    if (engine::Input::GetMouseButton(0) && canDrag && canMove) {
        Vector3 m(0, pointer.y, 0);
        // Within 1 unit of the pointer the handle stays put and only the offset is refreshed;
        // farther away it moves, using the last offset. With the handle at 3.9, a pointer at 3.0
        // stores 0.9; at 2.8 the gap is 1.1, so the handle goes to 3.7.
        if ((t->position() - m).magnitude() > 1.f)
            t->SetPosition(m + offset);
        else
            offset = t->position() - m;
        dragging = true;
    }
    if (HandleMain) {
        if (dragging) {
            Vector3 to = pointer - HandleMain->position();
            float s = Vector2(to.x, to.y).magnitude() < 1e-6f
                          ? 0.f
                          : Vector2::SignedAngle(Vector2(1, 0), Vector2(to.x, to.y));
            HandleMain->SetLocalEulerAngles({0, 0, s});
        } else {
            // -90 is the tab hanging straight down; from 0 it gets there in 90 / 500 = 0.18 s.
            float z = HandleMain->localEulerAngles().z;
            HandleMain->SetLocalEulerAngles({0, 0, engine::Mathf::MoveTowardsAngle(z, -90.f, 500.f * dt)});
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) canDrag = dragging = false;
    // From here the handle ignores the finger for good, since only Start sets canMove to true.
    // Falling from -1.7 to -7 at 10 units a second takes about 0.53 s.
    if (t->position().y < kRunDownY) {
        dragging = false;
        t->Translate(Vector3(0, -10.f * dt, 0), engine::Space::Self);
        canMove = false;
    }
    // GenGame destroys the zipper this handle belongs to, so the call stays last.
    if (t->position().y < kGoneY && _manager) _manager->GenGame();
}

// ---------------------------------------------------------------- the teeth

void ZipperPosLeft::Start() {
    if (transform()->childCount() > 0) Body = transform()->GetChild(0);
}

void ZipperPosLeft::Update() {
    if (!Handle || !Body) return;
    Vector3 me = transform()->position(), h = Handle->position();
    // The tooth's own x is part of the distance, so it settles over a few frames: 3.2 above the
    // handle, it goes from -0.1 to about -1.0 and then creeps to about -1.05.
    distance = Vector2(me.x - h.x, me.y - h.y).magnitude();
    if (h.y < me.y) {
        float x = -distance / offsetX;
        transform()->SetLocalEulerAngles({0, 0, -rotAmount * x});
        Body->SetLocalEulerAngles({0, 0, std::min(-BodyRotAmount * x, 90.f)});
        // Closer than 0.32 units (0.1 * 3.2) the tooth counts as closed and falls through to the
        // reset, which also undoes the two rotations just set.
        if (x < -0.1f) {
            transform()->SetPosition({x, me.y, me.z});
            Vector3 b = Body->localPosition();
            Body->SetLocalPosition({b.x, -distance * distance / offsetY, b.z});
            return;
        }
    }
    transform()->SetPosition({-0.1f, me.y, me.z});
    Vector3 b = Body->localPosition();
    Body->SetLocalPosition({b.x, 0, b.z});
    transform()->SetLocalEulerAngles({0, 0, 0});
    Body->SetLocalEulerAngles({0, 0, 0});
}

void ZipperPosRight::Start() {
    if (transform()->childCount() > 0) Body = transform()->GetChild(0);
}

void ZipperPosRight::Update() {
    if (!Handle || !Body) return;
    Vector3 me = transform()->position(), h = Handle->position();
    distance = Vector2(me.x - h.x, me.y - h.y).magnitude();
    if (h.y < me.y) {
        // offsetX is negative on this side, so x comes out positive and both rotations turn the
        // other way, which is why the body's limit is a max at -90.
        float x = -distance / offsetX;
        transform()->SetLocalEulerAngles({0, 0, -rotAmount * x});
        Body->SetLocalEulerAngles({0, 0, std::max(-BodyRotAmount * x, -90.f)});
        if (x > 0.1f) {
            transform()->SetPosition({x, me.y, me.z});
            Vector3 b = Body->localPosition();
            Body->SetLocalPosition({b.x, -distance * distance / offsetY, b.z});
            return;
        }
    }
    transform()->SetPosition({0.1f, me.y, me.z});
    Vector3 b = Body->localPosition();
    Body->SetLocalPosition({b.x, 0, b.z});
    transform()->SetLocalEulerAngles({0, 0, 0});
    Body->SetLocalEulerAngles({0, 0, 0});
}

void LineGenerator::LateUpdate() {
    if (!Line1Generator) return;
    Line1Generator->SetPositionCount(static_cast<int>(line1Points.size()));
    for (int i = 0; i < static_cast<int>(line1Points.size()); ++i) {
        engine::Transform* p = line1Points[i].get();
        // A skipped point still holds its index, so the points after it stay matched to their
        // teeth.
        if (!p || p->childCount() == 0) continue;
        Line1Generator->SetPosition(i, p->GetChild(0)->position() + offset);
    }
}

void ZipperSound::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || sources.empty()) return;
    const std::string& name = other->gameObject()->name;
    if (name == "ZipCol") {
        // Alternates between sources 1 and 0, starting with 1. A source that is still playing is
        // left alone, so that click is dropped.
        if (++soundID >= 2) soundID = 0;
        engine::AudioSource* s = soundID < static_cast<int>(sources.size()) ? sources[soundID].get() : nullptr;
        if (s && !s->isPlaying()) s->Play();
    } else if (name == "ZipColFinal") {
        soundID = 0;
        if (engine::AudioSource* s = sources[0].get()) {
            if (closing) s->clip = closing;
            s->Play();
        }
    }
}

}  // namespace games::zipper::ZipperGame
