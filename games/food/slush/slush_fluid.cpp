/*
 * Draws slush as a procedural shader fill and runs each pour as a timed burst of pooled physics
 * blobs. The fill controller holds the level and look values as plain fields and copies them to
 * its material each frame, while layer colours go straight to the material. A pour is a coroutine
 * that borrows blobs from the pool, colours and launches them, and partway through tells the game
 * to raise the glass. Each blob shrinks until it reports to its source and returns to the pool,
 * and the source counts as pouring until its last blob is gone. RegisterSlushShader has to run
 * before a material is created from kSlushShader.
 */
#include "games/food/slush/slush_fluid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "games/food/slush/slush.h"

namespace games::slush {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The vertex colour times _Color is carried through and multiplied into the final pixel, so a
// sprite's tint and alpha also act on the slush.
const char* kVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _Color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_uv = a_uv0;
    v_color = a_color * _Color;
}
)";

// The sprite's alpha is the inside of the vessel; v_uv.y runs from its bottom (0) to its top (1).
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Time;
uniform float _FillLevel;
uniform float _FillStep;
uniform float _TopWave;
uniform float _DripSpeed;
uniform float _DripIntensity;
uniform float _FrostIntensity;
uniform float _NormalStrength;
uniform float _NoiseSpeed;
uniform float _RotationSpeed;
uniform vec4 _SlushColor1;
uniform vec4 _SlushColor2;
uniform vec4 _SlushColor3;
uniform vec4 _SlushColor4;
uniform vec4 _SlushColor5;
uniform vec4 _SlushColor6;
uniform float _LayerTops[6];
out vec4 o_color;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
    vec4 mask = texture(_MainTex, v_uv);
    if (_FillLevel <= 0.001 || mask.a <= 0.002) discard;
    float t = _Time.y;
    float full = step(0.999, _FillLevel);
    float wave = _TopWave * 0.5 * (0.6 * sin(v_uv.x * 9.0 + t * _RotationSpeed) + 0.4 * sin(v_uv.x * 17.0 - t * _RotationSpeed * 1.3));
    float top = _FillLevel + wave * (1.0 - full);
    float y = v_uv.y;
    if (y > top) discard;

    vec4 colours[6] = vec4[6](_SlushColor1, _SlushColor2, _SlushColor3, _SlushColor4, _SlushColor5, _SlushColor6);
    // The layers meet in a slightly wavy, softly mixed seam.
    float seam = 0.012 * sin(v_uv.x * 11.0 + y * 5.0);
    int layer = 5;
    for (int i = 0; i < 6; ++i) {
        if (y + seam < _LayerTops[i]) { layer = i; break; }
    }
    vec4 c = colours[layer];
    if (layer > 0) {
        float below = (y + seam) - _LayerTops[layer - 1];
        c = mix(colours[layer - 1], c, smoothstep(0.0, 0.02, below));
    }
    if (c.a <= 0.001) discard;

    // Crushed ice: a few octaves of drifting noise shade the colour.
    vec2 q = vec2(v_uv.x * 14.0, v_uv.y * 30.0 - t * _NoiseSpeed);
    float n = 0.0, amp = 0.5;
    for (int o = 0; o < 5; ++o) {
        if (float(o) > _FillStep) break;
        n += Noise(q) * amp;
        q *= 2.03;
        amp *= 0.5;
    }
    vec3 rgb = c.rgb * (1.0 + (n - 0.45) * 0.45 * _NormalStrength);
    float sparkle = smoothstep(0.8, 0.96, Noise(v_uv * vec2(46.0, 92.0) + vec2(0.0, t * _NoiseSpeed * 0.4)));
    rgb = mix(rgb, vec3(1.0), sparkle * _FrostIntensity * 0.7);
    // Rounder at the sides, a frothy band at the top, drips running down the inside.
    float edge = abs(v_uv.x - 0.5) * 2.0;
    rgb *= 1.0 - 0.3 * edge * edge;
    float foam = (1.0 - smoothstep(0.0, 0.04, top - y)) * (1.0 - full);
    rgb = mix(rgb, min(rgb * 1.25 + 0.15, vec3(1.0)), foam);
    float column = floor(v_uv.x * 13.0);
    float dripLength = (0.04 + 0.16 * Hash(vec2(column, 3.0))) * _DripIntensity * (1.0 + 0.3 * sin(t * _DripSpeed + column));
    float inColumn = 1.0 - smoothstep(0.0, 0.2, abs(fract(v_uv.x * 13.0) - 0.5));
    float drip = inColumn * (1.0 - smoothstep(0.0, dripLength, top - y)) * (1.0 - full);
    rgb = mix(rgb, rgb * 1.2, drip * 0.5);
    o_color = vec4(rgb, c.a * mask.a) * v_color;
}
)";

// The order matches the shader's colour array and _LayerTops, bottom layer first: entry i fills
// the span from top i-1 to top i. With the default tops, a height of 0.4 is past 1/6 and 2/6 but
// below 3/6, so it takes index 2, _SlushColor3.
const char* const kColourNames[SlushFillShaderController::kLayers] = {"_SlushColor1", "_SlushColor2", "_SlushColor3",
                                                                      "_SlushColor4", "_SlushColor5", "_SlushColor6"};

}  // namespace

void RegisterSlushShader() {
    // Building the tree again finds the shader already registered and leaves it alone.
    if (engine::Shader::Exists(kSlushShader)) return;
    engine::ShaderDesc d;
    d.name = kSlushShader;
    engine::ShaderPassDesc p;
    p.vertex = kVertex;
    p.fragment = kFragment;
    p.blend = engine::BlendMode::Alpha;
    p.zWrite = false;
    p.cull = engine::CullMode::Off;
    d.passes = {p};
    d.renderQueue = engine::RenderQueue::Transparent;
    using K = engine::ShaderPropertyDefault::Kind;
    d.properties = {{"_MainTex", K::Texture, {}, "white"}, {"_Color", K::Color, {1, 1, 1, 1}, ""}};
    // The colours must be declared here because the setters below check HasProperty before
    // writing. The default is fully transparent, and the shader discards such pixels, so a layer
    // that has not been given a colour stays invisible.
    for (const char* name : kColourNames) d.properties.push_back({name, K::Color, {0, 0, 0, 0}, ""});
    engine::Shader::Register(d);
}

// ---- fill controller --------------------------------------------------------------------------

void SlushFillShaderController::TakeMaterial() {
    // The first material found is kept. The colour setters call this too, so they work even before
    // Awake has run.
    if (slushMaterial) return;
    if (auto* r = GetComponent<engine::Renderer>()) slushMaterial = r->material();
}

void SlushFillShaderController::Awake() {
    TakeMaterial();
    ApplyShaderProperties();
}

void SlushFillShaderController::ApplyShaderProperties() {
    if (!slushMaterial) return;
    slushMaterial->SetFloat("_FillLevel", fillLevel);
    // The shader takes this as the last noise octave to add, counting from 0 and capped at five in
    // all: 3 adds four octaves, and 4 or more adds five.
    slushMaterial->SetFloat("_FillStep", static_cast<float>(fillStep));
    // The shader halves this value, so 0.05 moves the surface by at most 0.025 of the sprite's
    // height either way. The wave stops once the fill level reaches 0.999.
    slushMaterial->SetFloat("_TopWave", topWave);
    slushMaterial->SetFloat("_DripSpeed", dripSpeed);
    slushMaterial->SetFloat("_DripIntensity", dripIntensity);
    slushMaterial->SetFloat("_FrostIntensity", frostIntensity);
    slushMaterial->SetFloat("_NormalStrength", normalStrength);
    slushMaterial->SetFloat("_NoiseSpeed", noiseSpeed);
    slushMaterial->SetFloat("_RotationSpeed", rotationSpeed);
    if (!slushMaterial->HasProperty("_LayerTops")) slushMaterial->SetFloatArray("_LayerTops", layerTops);
}

// The reverse of ApplyShaderProperties: the material's values overwrite the fields. Layer tops and
// colours are not read back.
void SlushFillShaderController::ApplyMaterialValuesToScript() {
    if (!slushMaterial) {
        if (auto* r = GetComponent<engine::Renderer>()) slushMaterial = r->sharedMaterial();
    }
    if (!slushMaterial) return;
    fillLevel = slushMaterial->GetFloat("_FillLevel");
    fillStep = static_cast<int>(slushMaterial->GetFloat("_FillStep"));
    topWave = slushMaterial->GetFloat("_TopWave");
    dripSpeed = slushMaterial->GetFloat("_DripSpeed");
    dripIntensity = slushMaterial->GetFloat("_DripIntensity");
    frostIntensity = slushMaterial->GetFloat("_FrostIntensity");
    normalStrength = slushMaterial->GetFloat("_NormalStrength");
    noiseSpeed = slushMaterial->GetFloat("_NoiseSpeed");
    rotationSpeed = slushMaterial->GetFloat("_RotationSpeed");
}

// Only the field is tweened; the per-frame Update carries it to the shader. The callbacks hold a
// Ref rather than a raw pointer, so a tick after the controller is gone reads 0 and writes
// nothing, and the link ties the tween's life to the game object.
void SlushFillShaderController::SetFillAmountSmooth(float target, float duration) {
    engine::Ref<SlushFillShaderController> self = this;
    engine::DO::To<float>([self] { return self ? self->fillLevel : 0.f; },
                          [self](float v) {
                              if (auto* c = self.get()) c->fillLevel = v;
                          },
                          target, duration)
        .SetEase(engine::Ease::OutSine)
        .SetLink(gameObject());
}

void SlushFillShaderController::SetLayerColors(const std::vector<Color>& colors) {
    TakeMaterial();
    if (!slushMaterial) return;
    // Colours beyond the sixth are ignored. A shorter list leaves the remaining layers as they
    // were: three colours change layers 0 to 2 only.
    const size_t n = std::min<size_t>(colors.size(), kLayers);
    for (size_t i = 0; i < n; ++i)
        if (slushMaterial->HasProperty(kColourNames[i])) slushMaterial->SetColor(kColourNames[i], colors[i]);
}

void SlushFillShaderController::SetSlushColor(const std::string& property, Color c) {
    TakeMaterial();
    if (slushMaterial && slushMaterial->HasProperty(property)) {
        slushMaterial->SetColor(property, c);
        return;
    }
    // Also reached when there is no material at all.
    engine::Log::Warning("Slush Material does not have a property called '" + property + "'.");
}

// ---- stream -----------------------------------------------------------------------------------

void FluidSource::Awake() {
    if (!slushMachine) slushMachine = GetComponentInParent<SlushMachine>(true);
}

// Tokens count up from 1 and are not reused after removal, so a stale token cannot remove someone
// else's handler.
int FluidSource::AddOnPouringComplete(PouringCompleteHandler handler) {
    onPouringComplete_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void FluidSource::RemoveOnPouringComplete(int token) {
    std::erase_if(onPouringComplete_, [token](const auto& h) { return h.first == token; });
}

void FluidSource::RaisePouringComplete() {
    // Because the copy is what runs, a handler removed by an earlier one during this call is still
    // called this once.
    auto handlers = onPouringComplete_;  // a listener may unsubscribe while it runs
    for (auto& [token, handler] : handlers)
        if (handler) handler(this);
}

void FluidSource::StartPouring() {
    if (_isPouring) return;
    // Set before the coroutine starts, so a second press during its opening delay is ignored too.
    _isPouring = true;
    StartCoroutine(SpawnFixedParticles());
}

void FluidSource::StopPouring() {
    // Listeners run before the flag drops, so IsPouring() is still true inside them. Blobs already
    // in the air are not recalled; they live out their time.
    RaisePouringComplete();
    _isPouring = false;
    StopAllCoroutines();
}

engine::Routine FluidSource::SpawnFixedParticles() {
    // Particles leave on their own schedule from the press, several in one frame when frames are
    // longer than the interval, so a pour lasts the same at any frame rate.
    const float pressedAt = engine::Time::time();
    // The small tolerance keeps float rounding from pushing a blob that is just due into the next
    // frame.
    auto due = [pressedAt](float after) { return engine::Time::time() - pressedAt >= after - 1e-4f; };
    co_await engine::WaitUntil([due] { return due(0.4f); });
    // With 10 blobs this is floor(4.5) = 4, so the glass starts to rise with the fifth blob, due
    // 0.5 seconds after the press.
    const int trigger = static_cast<int>(std::floor(ParticlesPerPour * 0.45f));
    activeParticles.clear();
    bool fillRaised = false;
    for (int i = 0; i < ParticlesPerPour; ++i) {
        FluidParticlePool* pool = FluidParticlePool::Instance.get();
        FluidParticle* particle = pool ? pool->GetParticle() : nullptr;
        if (particle) {
            // The blob was activated by GetParticle, which cleared its old velocity in OnEnable,
            // so the force has to come after that. It is placed at the spout first, then
            // reparented keeping its world position.
            particle->transform()->SetPosition(transform()->position());
            particle->transform()->SetParent(ParticleParent.get(), true);
            if (particle->rb) particle->rb->AddForce(ParticleForce);
            particle->SetSlushColor(SlushColor);
            particle->SetFluidSource(this);
            activeParticles.push_back(particle->gameObject());
        }
        // This and the sound run even when no blob was available, so the game's fill still
        // advances without a pool.
        if (!fillRaised && i >= trigger) {
            if (auto* game = GM_SlushGame::Instance.get()) game->IncreaseFillAmount();
            fillRaised = true;
        }
        if (auto* machine = slushMachine.get()) {
            // Started only when silent, so the sound is not restarted with each blob.
            if (auto* sound = machine->machineAudioSource.get(); sound && !sound->isPlaying()) sound->Play();
            machine->Vibration();
        }
        // Measured from the press rather than from the previous blob, so delays do not add up.
        // With the defaults the last wait ends at 0.4 + 10 * 0.025 = 0.65 seconds.
        const float next = 0.4f + (i + 1) * Interval;
        if (!due(next)) co_await engine::WaitUntil([due, next] { return due(next); });
    }
    if (auto* machine = slushMachine.get())
        if (auto* sound = machine->machineAudioSource.get(); sound && sound->isPlaying()) sound->Stop();
    // The index moves on after the fill was raised and before listeners are told, so they already
    // see the next index. Blobs may still be falling at this point, and then IsPouring() remains
    // true.
    if (auto* game = GM_SlushGame::Instance.get()) game->IncrementFillIndex();
    // Without particles (no pool) nothing will ever end the pour, so it ends here.
    if (activeParticles.empty()) _isPouring = false;
    RaisePouringComplete();
}

void FluidSource::OnParticleDestroyed(GameObject* particle) {
    // References whose object has already been destroyed are dropped as well; otherwise they would
    // keep the list from emptying and the source pouring.
    std::erase_if(activeParticles, [particle](const engine::Ref<GameObject>& p) { return !p || p.get() == particle; });
    if (activeParticles.empty()) _isPouring = false;
}

// ---- particles --------------------------------------------------------------------------------

void FluidParticle::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!_spriteRenderer && CurrentImage) _spriteRenderer = CurrentImage->GetComponent<engine::SpriteRenderer>();
}

void FluidParticle::OnEnable() {
    // A pooled blob still carries the speed of its last fall.
    if (auto* body = rb.get()) {
        body->SetGravityScale(1.f);
        body->SetVelocity({0, 0});
    }
    _startTime = engine::Time::time();
    if (CurrentImage) CurrentImage->SetActive(true);
}

void FluidParticle::Update() {
    if (CurrentImage && rb) {
        const Vector2 v = rb->velocity();
        CurrentImage->transform()->SetLocalScale({1 + std::abs(v.x) / 30.f, 1, 1 + std::abs(v.y) / 30.f});
    }
    // The scale starts at 0.4, not 1, so a blob lasts 0.4 of ParticleLifeTime: with 2 seconds it
    // is at 0.3 after 0.2 seconds and gone after 0.8.
    const float s = 0.4f - (engine::Time::time() - _startTime) / ParticleLifeTime;
    if (s <= 0) {
        DestroySelf();
        return;
    }
    transform()->SetLocalScale({s, s, 1});
}

void FluidParticle::OnCollisionEnter2D(engine::Collision2D& collision) {
    auto* other = collision.otherCollider.get();
    if (!other || other->gameObject()->name != kCupBottom) return;
    // A zero fill makes the shader discard the whole image. The blob vanishes on landing but stays
    // active, and counted by its source, until its time runs out.
    if (auto* r = _spriteRenderer.get()) r->material()->SetFloat("_FillLevel", 0.f);
}

void FluidParticle::SetSlushColor(Color c) {
    auto* r = _spriteRenderer.get();
    if (!r) return;
    auto m = r->material();
    // Undoes the zero left by a landing in an earlier pour. All six layers get the same colour, so
    // no seams show.
    m->SetFloat("_FillLevel", 1.f);
    for (const char* name : kColourNames) m->SetColor(name, c);
}

void FluidParticle::DestroySelf() {
    // The source is told first, while the link is still set. Clearing it then keeps a resting blob
    // from reporting to a source it no longer belongs to.
    if (auto* source = fluidSource.get()) source->OnParticleDestroyed(gameObject());
    fluidSource = nullptr;
    if (auto* pool = FluidParticlePool::Instance.get())
        pool->ReturnParticle(this);
    else
        gameObject()->SetActive(false);
}

// ---- pool -------------------------------------------------------------------------------------

engine::Ref<FluidParticlePool> FluidParticlePool::Instance;

void FluidParticlePool::Awake() {
    if (!Instance)
        Instance = this;
    else {
        engine::Destroy(gameObject());
    }
    InitializePool();
}

void FluidParticlePool::OnDestroy() {
    // Only the registered pool clears the pointer, so destroying a duplicate leaves the real one
    // in place.
    if (Instance.get() == this) Instance = nullptr;
}

FluidParticle* FluidParticlePool::Make() {
    if (!particlePrefab) return nullptr;
    GameObject* go = engine::Instantiate(particlePrefab.get(), transform());
    // Kept inactive until handed out, so that GetParticle's activation runs OnEnable and starts
    // the blob's clock.
    go->SetActive(false);
    go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    return go->GetComponent<FluidParticle>();
}

void FluidParticlePool::InitializePool() {
    for (int i = 0; i < poolSize; ++i)
        if (FluidParticle* p = Make()) pool.push_back(p);
}

FluidParticle* FluidParticlePool::GetParticle() {
    FluidParticle* p = nullptr;
    // Skips entries whose blob was destroyed while resting. If none is left, a new one is made, so
    // poolSize is a starting stock and not a limit.
    while (!p && !pool.empty()) {
        p = pool.front().get();
        pool.pop_front();
    }
    if (!p) p = Make();
    // Happens without a prefab, or with one that has no FluidParticle; callers must handle null.
    if (!p) return nullptr;
    p->gameObject()->SetActive(true);
    return p;
}

void FluidParticlePool::ReturnParticle(FluidParticle* particle) {
    if (!particle) return;
    particle->gameObject()->SetActive(false);
    particle->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // Back under the pool, so resting blobs do not pile up under the pour's particle parent.
    particle->transform()->SetParent(transform(), false);
    pool.push_back(particle);
}

}  // namespace games::slush
