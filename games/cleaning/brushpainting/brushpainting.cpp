/*
 * Paints on surfaces by casting rays along kDown and turning each hit into a texture coordinate.
 * PaintBasic stamps its brush into a map kept per collider in a table shared by all painters,
 * while ParticlePaintScript marks single pixels in a private copy of its object's picture.
 * DrawMesh moves its object to the pressed pointer, and StrokeSound raises or fades a loop as its
 * own object moves. RainCloud emits the drops and plays their patter. Start has to run before
 * painting, since it sets the fill for new maps and the first brush colour.
 */
#include "games/cleaning/brushpainting/brushpainting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace games::brushpainting {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// ---- PaintBasic ----

std::unordered_map<uint64_t, std::shared_ptr<engine::PaintTexture>> PaintBasic::paintTextures;

// A copy paints with the same settings but owns no maps of its own.
PaintBasic::PaintBasic(const PaintBasic& o)
    : engine::Behaviour(o),
      resolution(o.resolution),
      whiteMap(o.whiteMap),
      brushSize(o.brushSize),
      brushTexture(o.brushTexture),
      stored(o.stored),
      brush(o.brush),
      sliderHandle(o.sliderHandle),
      slider(o.slider),
      brushMaterial(o.brushMaterial),
      colors(o.colors),
      selectedColorValue(o.selectedColorValue) {}

// ChangeColor takes positions in this list, so the order matters and repeated colours hold their
// places: entries 3 and 4 are equal, and dropping one would shift every colour after it.
const std::vector<Color>& PaintBasic::Palette() {
    static const std::vector<Color> palette = {
        {1.f, 0.2f, 0.5f},
        {1.f, 0.5f, 0.6f},
        {0.5f, 0.f, 0.5f},
        {0.f, 0.f, 0.5f},
        {0.f, 0.f, 0.5f},
        {0.f, 0.f, 1.f},
        {0.f, 0.5f, 0.5f},
        {0.5f, 0.5f, 0.f},
        {0.f, 1.f, 1.f},
        {0.f, 1.f, 0.f},
        {0.5f, 0.f, 0.f},
        {1.f, 0.f, 1.f},
        {1.f, 0.f, 0.f},
        {0.5f, 0.f, 0.f},
        {0.7f, 0.f, 0.f},
        {1.f, 0.5f, 0.f},
        {1.f, 235.f / 255.f, 4.f / 255.f},
        {1.f, 0.85f, 0.f},
        {0.f, 1.f, 0.5f},
        {0.5f, 0.25f, 0.f},
        {0.f, 0.f, 0.f},
        {0.5f, 0.5f, 0.5f},
        {0.5f, 0.5f, 0.5f},
        {0.75f, 0.75f, 0.75f},
        {1.f, 1.f, 1.f},
    };
    return palette;
}

// The slot fills the upper 32 bits and the generation the lower, so slot 3 with generation 2 gives
// 12884901890. A new collider in a reused slot gets a different key and does not inherit the old
// one's paint.
uint64_t PaintBasic::KeyOf(const engine::Collider* collider) {
    return (static_cast<uint64_t>(collider->slot()) << 32) | collider->generation();
}

// Only looks up and never creates: null means that nothing has been painted on the collider yet.
// The table keeps ownership, so the pointer is good until the painter that made the map is
// destroyed.
engine::PaintTexture* PaintBasic::PaintTextureOf(const engine::Collider* collider) {
    if (!collider) return nullptr;
    auto it = paintTextures.find(KeyOf(collider));
    return it == paintTextures.end() ? nullptr : it->second.get();
}

void PaintBasic::Start() {
    engine::Log::Info("Start");
    colors = Palette();
    Color first = colors[0];
    if (brushMaterial) brushMaterial->SetColor(first);
    if (engine::Image* h = sliderHandle.get()) {
        h->color = first;
        h->SetVerticesDirty();
    }
    // Keeps the brush's configured colour as the fill for new maps. It must be read before the
    // brush takes the palette's first colour below, or fresh surfaces would start out in that
    // colour.
    whiteMap = engine::Texture2D::Solid(1, 1, brush.color);
    whiteMap->name = "PaintWhiteMap";
    // The brush paints in the colour the slider shows from the first stroke.
    brush.color = first;
}

// The table is static and outlives any one painter. made_ lists just the keys this painter added,
// so maps created by others stay.
void PaintBasic::OnDestroy() {
    // The maps go with the painter that made them, so leaving the game leaves none behind.
    for (uint64_t key : made_) paintTextures.erase(key);
    made_.clear();
}

void PaintBasic::Update() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->position(), kDown, hit)) return;
    engine::Collider* collider = hit.collider.get();
    if (!collider) return;
    uint64_t key = KeyOf(collider);
    auto it = paintTextures.find(key);
    if (it == paintTextures.end()) {
        // The first touch of a collider creates its map, filled with the colour saved in Start, or
        // white if there is none.
        Color fill = whiteMap ? whiteMap->GetPixel(0, 0) : Color::white;
        auto map = engine::PaintTexture::Create(std::max(1, resolution), std::max(1, resolution),
                                                engine::PaintFormat::RGBA32, fill);
        map->texture()->name = "PaintMap";
        it = paintTextures.emplace(key, map).first;
        made_.push_back(key);
        // Without a renderer the map is still kept and painted; it is just not shown on the
        // object.
        if (auto* r = collider->gameObject()->GetComponent<engine::Renderer>())
            r->material()->SetTexture("_PaintMap", map->texture());
    }
    Vector2 uv = hit.textureCoord2;
    // A resting brush would otherwise stamp the same spot every frame and build up a translucent
    // colour. The limit is a squared distance, so it equals 0.00001 in texture coordinates, about
    // a hundredth of a pixel on a map 1024 wide.
    if ((uv - stored).sqrMagnitude() < 1e-10f) return;
    stored = uv;
    Draw(*it->second, uv.x * static_cast<float>(resolution), uv.y * static_cast<float>(resolution));
}

void PaintBasic::Draw(engine::PaintTexture& map, float x, float y) {
    if (!brushTexture || brushSize <= 0.f) return;
    engine::PaintBrush stamp = engine::PaintBrush::Textured(brushTexture, brush.color);
    // brushSize is a divisor, so a larger value gives a smaller stamp: a 128-pixel brush picture
    // at brushSize 8 is stamped 32 wide. The check above keeps zero out of the division.
    stamp.size = {2.f * static_cast<float>(brushTexture->width()) / brushSize,
                  2.f * static_cast<float>(brushTexture->height()) / brushSize};
    stamp.opacity = brush.opacity;
    map.Stamp(stamp, {x, y});
}

void PaintBasic::ChangeColor(int index) {
    engine::Log::Info("brushMaterial = " + (brushMaterial ? brushMaterial->name : std::string()));
    // Covers a call that comes before Start has filled the list. An index outside it is then
    // pulled to the nearest end, so with the 25 palette colours 30 becomes 24.
    if (colors.empty()) colors = Palette();
    int last = static_cast<int>(colors.size()) - 1;
    if (index < 0 || index > last) {
        engine::Log::Warning("[PaintBasic] Colour " + std::to_string(index) +
                             " is not in the palette; the nearest is used.");
        index = std::clamp(index, 0, last);
    }
    selectedColorValue = index;
    Color c = colors[static_cast<size_t>(index)];
    // The brush, its material and the slider handle change together, so the controls show the
    // colour of the next stroke. Paint already on the maps keeps its own.
    brush.color = c;
    if (brushMaterial) brushMaterial->SetColor(c);
    if (engine::Image* h = sliderHandle.get()) {
        h->color = c;
        // The colour is written straight into the field, so the image has to be told to rebuild
        // itself.
        h->SetVerticesDirty();
    }
}

// ---- ParticlePaintScript ----

engine::Vector2Int ParticlePaintScript::PixelOf(Vector2 uv, int width, int height) {
    // The right and upper edges need the clamp: at width 256, u = 0.5 gives pixel 128, but u = 1
    // gives 256 and is pulled back to 255. The inner max keeps the bounds in order for an empty
    // picture.
    int x = static_cast<int>(uv.x * static_cast<float>(width)), y = static_cast<int>(uv.y * static_cast<float>(height));
    return {std::clamp(x, 0, std::max(0, width - 1)), std::clamp(y, 0, std::max(0, height - 1))};
}

void ParticlePaintScript::Start() {
    engine::Renderer* r = mioRenderer.get();
    if (!r) r = GetComponent<engine::Renderer>();
    mioRenderer = r;
    // Leaving early keeps workingTexture empty, and that is what OnParticleCollision checks before
    // it does any work.
    if (!r || !r->sharedMaterial()) return;
    texture = std::dynamic_pointer_cast<engine::Texture2D>(r->sharedMaterial()->mainTexture());
    if (!texture || !texture->isReadable()) {
        engine::Log::Warning("[ParticlePaintScript] The picture is not a readable texture; drops leave no mark.");
        texture = nullptr;
        return;
    }
    // The drops write to a copy, so the shared source picture keeps its pixels for the next time
    // and for other objects that use it.
    workingTexture = std::make_shared<engine::Texture2D>(*texture);
    workingTexture->name = "RainDots";
    r->material()->SetMainTexture(workingTexture);
}

void ParticlePaintScript::OnParticleCollision(GameObject* other) {
    if (!workingTexture || !other) return;
    auto* drops = other->GetComponent<engine::ParticleSystem>();
    if (!drops) return;
    // The buffer is reused between calls and emptied first, so drops from an earlier collision are
    // not marked again.
    events_.clear();
    drops->GetCollisionEvents(gameObject(), events_);
    const int w = workingTexture->width(), h = workingTexture->height();
    bool changed = false;
    for (const engine::ParticleCollisionEvent& e : events_) {
        engine::RaycastHit hit;
        // From just above the surface, so the ray does not start inside it.
        if (!engine::Physics::Raycast(e.intersection - kDown * 0.05f, kDown, hit)) continue;
        // The ray can meet something lying over this object; its texture coordinate would belong
        // to another picture.
        if (!hit.collider || hit.collider->gameObject() != gameObject()) continue;
        engine::Vector2Int p = PixelOf(hit.textureCoord, w, h);
        workingTexture->SetPixel(p.x, p.y, Color(0, 0, 1, 1));
        changed = true;
    }
    // One upload for the whole batch, and none if no drop left a mark.
    if (changed) workingTexture->Apply();
}

// ---- StrokeSound ----

void StrokeSound::Update() {
    Vector3 now = transform()->position();
    engine::AudioSource* s = loop.get();
    if (s) {
        // Both values are squared, so a move of more than 0.001 units since the last frame counts,
        // and only while the pointer is pressed.
        bool moving = engine::Input::GetMouseButton(0) && (now - last_).sqrMagnitude() > 1e-6f;
        float to = moving ? volume : 0.f, dt = engine::Time::deltaTime();
        // Covers a share of the remaining gap each frame, 18 / 60 = 0.3 at 60 frames a second, so
        // the sound swells and fades without clicks. The cap at 1 stops a long frame from
        // overshooting the target.
        s->volume += (to - s->volume) * std::min(1.f, 18.f * dt);
        if (!s->isPlaying() && s->volume > 0.01f) s->Play();
    }
    // Noted even when there is no source, so a source assigned later does not see one large false
    // movement.
    last_ = now;
}

// ---- RainCloud ----

void RainCloud::Rain() {
    engine::ParticleSystem* ps = drops.get();
    if (!ps) return;
    const float flight = 0.3f;
    for (int k = 0; k < kDrops; ++k) {
        engine::ParticleSystem::EmitParams e;
        Vector3 land(over.x + over.width * engine::Random::value(), over.y + over.height * engine::Random::value(),
                     0.f);
        Vector3 velocity(0.f, -2.5f, 10.f);
        // Picks the landing point first and steps back along the flight. The drops start 0.18 to
        // 0.42 s away, which is 1.8 to 4.2 units in z, so one burst lands spread over time. The
        // lifetime of 1.2 s outlasts the longest of these flights.
        e.SetPosition(land - velocity * (flight * (0.6f + 0.8f * engine::Random::value())));
        e.SetVelocity(velocity);
        e.SetStartLifetime(1.2f);
        ps->Emit(e, 1);
    }
    // Played once for the burst, not for each drop.
    if (engine::AudioSource* a = patter.get())
        if (a->clip) a->PlayOneShot(a->clip);
}

// ---- DrawMesh ----

void DrawMesh::Awake() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "PointerQuad";
    // A square two units wide around the pivot. All its texture coordinates are zero, so the whole
    // quad takes its colour from one point of the texture.
    mesh->SetVertices({{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
    mesh->SetUV({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    mesh->SetTriangles({0, 3, 1, 1, 3, 2});
    mesh->MarkDynamic();
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
}

void DrawMesh::Update() {
    // Only a finger on the screen moves it: the tap that opened the game must not paint the page.
    if (!engine::Input::GetMouseButton(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    // Only x and y follow the pointer; z is set to 0 to keep the object in its plane, whatever
    // depth the camera's conversion returns.
    transform()->SetPosition({p.x, p.y, 0.f});
}

}  // namespace games::brushpainting
