/*
 * Turns the live particles of the ParticleSystem on the same object into quads, four vertices and
 * six indices each, along one of two paths. Submit builds world-space quads for a camera view,
 * while DrawOverlay, called through the hook that OnEnable registers, builds quads in screen
 * pixels. drawsInScreenOverlay() chooses between them, so a particle is not drawn by both, and
 * PrepareFrame refreshes the canvas half of that choice. Both paths refill vertices_ and indices_,
 * so what these hold lasts only until the next draw.
 */
#include "engine/particles/particle_system_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// Two clockwise triangles that share the diagonal from corner 0 to corner 2, given PutQuad's
// corner order. Quad 2 starts at vertex 8, so its indices become 8, 11, 10, 8, 10, 9.
constexpr uint32_t kQuadIndices[6] = {0, 3, 2, 0, 2, 1};

// Writes quad number q into buffers already sized for it.
void PutQuad(BatchVertex* vertices, uint32_t* indices, uint32_t q, const Vector3& c, const Vector3& r, const Vector3& u,
             Color32 color) {
    // r and u reach from the centre c to the right and top edges, so callers pass half extents and
    // the quad spans twice each.
    BatchVertex* v = vertices + q * 4;
    v[0].position = c - r - u, v[0].uv = Vector2(0.f, 0.f);
    v[1].position = c + r - u, v[1].uv = Vector2(1.f, 0.f);
    v[2].position = c + r + u, v[2].uv = Vector2(1.f, 1.f);
    v[3].position = c - r + u, v[3].uv = Vector2(0.f, 1.f);
    v[0].color = v[1].color = v[2].color = v[3].color = color;
    uint32_t* i = indices + q * 6;
    for (int k = 0; k < 6; ++k) i[k] = q * 4 + kQuadIndices[k];
}

}  // namespace

// Copies the settings only. The hook id, its world, the canvas flag and the buffers start at their
// defaults, so a copy can't remove the source's overlay hook; it registers its own in OnEnable.
ParticleSystemRenderer::ParticleSystemRenderer(const ParticleSystemRenderer& other)
    : Renderer(other),
      renderMode(other.renderMode),
      lengthScale(other.lengthScale),
      velocityScale(other.velocityScale),
      screenSpaceOverlay(other.screenSpaceOverlay),
      overlayOrder(other.overlayOrder) {}

// Looked up on each call instead of cached, so there is no pointer to go stale. Callers treat null
// like a system with no particles.
ParticleSystem* ParticleSystemRenderer::system() const {
    return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

// Sizes are single numbers, so the x axis alone stands for the whole scale. The absolute value
// keeps a mirrored object from turning its quads inside out: a scale of (-2, 1, 1) gives 2.
float ParticleSystemRenderer::SizeScale(const ParticleSystem& ps) const {
    switch (ps.main.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy:
            return std::fabs(transform()->lossyScale().x);
        case ParticleSystemScalingMode::Local:
            return std::fabs(transform()->localScale().x);
        case ParticleSystemScalingMode::Shape:
            return 1.f;
    }
    return 1.f;
}

void ParticleSystemRenderer::OnEnable() {
    Renderer::OnEnable();
    if (World* w = gameObject()->world()) {
        // Remembered so that OnDisable takes the hook off the world it was added to, whatever
        // world the object reports by then. The hook's lambda holds a bare this, so it must not
        // outlive the renderer.
        hookWorld_ = w;
        overlayHook_ =
            w->System<RenderSystem>().AddOverlay([this](ScreenBatch& batch) { DrawOverlay(batch); }, overlayOrder);
    }
}

void ParticleSystemRenderer::OnDisable() {
    Renderer::OnDisable();
    // An id of 0 means no hook is registered. The lookup may find no RenderSystem, and then there
    // is nothing to remove it from.
    if (overlayHook_ && hookWorld_)
        if (auto* rs = hookWorld_->FindSystem<RenderSystem>()) rs->RemoveOverlay(overlayHook_);
    // Reset so that a second call does nothing here and the next OnEnable starts without an old
    // registration.
    overlayHook_ = 0;
    hookWorld_ = nullptr;
}

void ParticleSystemRenderer::BuildQuads(const Vector3& viewRight, const Vector3& viewUp, const Vector3& viewForward,
                                        std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices) const {
    const ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) {
        vertices.clear();
        indices.clear();
        return;
    }
    const bool world = ps->main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = ps->simulationToWorld();
    const float sizeScale = SizeScale(*ps);
    const size_t count = static_cast<size_t>(ps->particleCount());
    // Sized once for all particles, because PutQuad writes by index and each pass of the loop
    // below fills exactly one quad. Earlier contents are overwritten, and a reused vector keeps
    // its capacity from frame to frame.
    vertices.resize(count * 4);
    indices.resize(count * 6);
    uint32_t q = 0;

    Vector3 right = viewRight, up = viewUp;
    if (renderMode == ParticleSystemRenderMode::HorizontalBillboard) {
        right = Vector3(1.f, 0.f, 0.f);
        up = Vector3(0.f, 0.f, 1.f);
    } else if (renderMode == ParticleSystemRenderMode::VerticalBillboard) {
        // The quad stays upright and turns about the world's y axis only. A view forward of (0, 0,
        // 1) gives a right of (1, 0, 0).
        up = Vector3(0.f, 1.f, 0.f);
        right = Vector3::Cross(up, viewForward).normalized();
        // Looking straight up or down makes forward parallel to up and the cross product zero;
        // without the fallback the quad would collapse to a line.
        if (right == Vector3::zero) right = Vector3(1.f, 0.f, 0.f);
    }
    for (const Particle& p : ps->particles()) {
        Vector3 c = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
        float half = p.GetCurrentSize(*ps) * sizeScale * 0.5f;
        Color32 color = p.GetCurrentColor(*ps);
        if (renderMode == ParticleSystemRenderMode::Stretch) {
            Vector3 v = world ? p.totalVelocity() : toWorld.MultiplyVector(p.totalVelocity());
            float speed = v.magnitude();
            // A particle that hardly moves has no direction to stretch along, so it falls through
            // to the plain billboard code below.
            if (speed > 1e-5f) {
                Vector3 axis = v / speed;
                // Perpendicular to both the travel and the view direction, which turns the quad's
                // broad face to the view. It is zero for a particle moving straight along the
                // view, hence the fallback.
                Vector3 side = Vector3::Cross(viewForward, axis).normalized();
                if (side == Vector3::zero) side = viewRight;
                // With size 0.5, lengthScale 2, speed 10 and velocityScale 0.1 the length is 0.5 *
                // 2 + 10 * 0.1 = 2, so the quad runs from the particle to 2 units behind it.
                float length = half * 2.f * lengthScale + speed * velocityScale;
                // The head sits on the particle and the tail trails behind it.
                PutQuad(vertices.data(), indices.data(), q++, c - axis * (length * 0.5f), side * half,
                        axis * (length * 0.5f), color);
                // Skips the rotation below: a stretched quad is oriented by its velocity alone.
                continue;
            }
        }
        // Same result as the general case at angle 0, without the sine and cosine.
        if (p.rotation == 0.f) {
            PutQuad(vertices.data(), indices.data(), q++, c, right * half, up * half, color);
            continue;
        }
        float a = p.rotation * Mathf::Deg2Rad;
        float ca = std::cos(a), sa = std::sin(a);
        // Positive rotation turns counter-clockwise as the view sees it.
        Vector3 r = (right * ca + up * sa) * half;
        // At 90 degrees r becomes up and u becomes minus right, so corner 0 moves from the
        // bottom-left to the bottom-right.
        Vector3 u = (up * ca - right * sa) * half;
        PutQuad(vertices.data(), indices.data(), q++, c, r, u, color);
    }
}

void ParticleSystemRenderer::BuildScreenQuads(const Matrix4x4& worldToScreen, std::vector<BatchVertex>& vertices,
                                              std::vector<uint32_t>& indices) const {
    const ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) {
        vertices.clear();
        indices.clear();
        return;
    }
    const bool world = ps->main.simulationSpace == ParticleSystemSimulationSpace::World;
    // The product applies simulationToWorld first, so local particles reach the screen in one
    // multiplication.
    const Matrix4x4 toScreen = world ? worldToScreen : worldToScreen * ps->simulationToWorld();
    // Pixels per world unit, measured along world x and used for both quad axes. If that length is
    // 100, a particle of size 0.5 gets a half extent of 25 pixels. renderMode plays no part here.
    const float pixels = worldToScreen.MultiplyVector(Vector3(1.f, 0.f, 0.f)).magnitude() * SizeScale(*ps);
    const size_t count = static_cast<size_t>(ps->particleCount());
    vertices.resize(count * 4);
    indices.resize(count * 6);
    uint32_t q = 0;
    for (const Particle& p : ps->particles()) {
        Vector3 c = toScreen.MultiplyPoint(p.position);
        c.z = 0.f;
        float half = p.GetCurrentSize(*ps) * pixels * 0.5f;
        float a = p.rotation * Mathf::Deg2Rad;
        float ca = std::cos(a), sa = std::sin(a);
        Vector3 r(ca * half, sa * half, 0.f);
        Vector3 u(-sa * half, ca * half, 0.f);
        PutQuad(vertices.data(), indices.data(), q++, c, r, u, p.GetCurrentColor(*ps));
    }
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0)
        return Bounds(transform() ? transform()->position() : Vector3::zero, Vector3::zero);
    const bool world = ps->main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = ps->simulationToWorld();
    float scale = SizeScale(*ps);
    // Starts inverted so that the first particle sets both ends. The early return above ensures
    // there is one, so the infinities never reach the result.
    Vector3 mn(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), mx = -mn;
    float maxHalf = 0.f;
    for (const Particle& p : ps->particles()) {
        Vector3 c = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
        mn = Vector3::Min(mn, c);
        mx = Vector3::Max(mx, c);
        maxHalf = std::max(maxHalf, p.GetCurrentSize(*ps) * scale * 0.5f);
    }
    // Stretched quads reach further than their size.
    if (renderMode == ParticleSystemRenderMode::Stretch) maxHalf *= std::max(1.f, lengthScale) * 2.f;
    Bounds b;
    b.SetMinMax(mn - Vector3(maxHalf, maxHalf, maxHalf), mx + Vector3(maxHalf, maxHalf, maxHalf));
    if (renderMode == ParticleSystemRenderMode::Stretch && velocityScale > 0.f) b.Expand(velocityScale * 100.f);
    return b;
}

Bounds ParticleSystemRenderer::LocalBounds() const {
    Bounds w = bounds();
    if (!transform()) return w;
    // Culling works on world bounds; this is the same box seen from the object's space.
    Matrix4x4 inv = transform()->worldToLocalMatrix();
    // Starts at the box's own centre, since starting at the origin would stretch the result to
    // include the object's pivot.
    Bounds b(inv.MultiplyPoint3x4(w.center), Vector3::zero);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick max or min for x, y and z: i = 5 gives max x, min y, max z. All eight
        // corners are needed because under rotation any of them may become an extreme.
        Vector3 corner(i & 1 ? w.max().x : w.min().x, i & 2 ? w.max().y : w.min().y, i & 4 ? w.max().z : w.min().z);
        b.Encapsulate(inv.MultiplyPoint3x4(corner));
    }
    return b;
}

void ParticleSystemRenderer::PrepareFrame() {
    // The flag is worked out afresh on each call, so a renderer moved out of an overlay canvas
    // goes back to the cameras. Without a parent canvas it is false.
    Canvas* canvas = GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // The UI draws a camera-space canvas without a camera as an overlay too.
    inOverlayCanvas_ = root && root->renderMode() != RenderMode::WorldSpace && !root->eventCameraForCanvas();
}

void ParticleSystemRenderer::Submit(const RenderView& view, DrawList& out) {
    if (drawsInScreenOverlay()) return;
    BuildQuads(view.right, view.up, view.forward, vertices_, indices_);
    // Empty both without a system and without live particles, as BuildQuads clears the buffers in
    // either case.
    if (vertices_.empty()) return;
    Material* material = MaterialForDraw(0, "Particles/Alpha");
    Bounds b = bounds();
    out.DrawTriangles(vertices_, indices_, material, nullptr, MakeSort(), &b);
}

void ParticleSystemRenderer::DrawOverlay(ScreenBatch& batch) {
    // The hook isn't tied to the canvas flag, so each call checks whether this renderer belongs in
    // the overlay and is active.
    if (!drawsInScreenOverlay() || !enabled() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    // The identity matrix fits because world x and y already are pixels here.
    BuildScreenQuads(Matrix4x4::identity, vertices_, indices_);
    if (vertices_.empty()) return;
    Material* material = MaterialForDraw(0, "Particles/Alpha");
    std::shared_ptr<Texture> texture = material ? material->mainTexture() : nullptr;
    // A white texture leaves the particles' vertex colours as they are. The shared pointer holds
    // the texture until Draw returns.
    if (!texture) texture = Texture2D::whiteTexture();
    batch.Draw(vertices_, indices_, texture.get(), material);
}

}  // namespace engine
