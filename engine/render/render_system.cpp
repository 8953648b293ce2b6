/*
 * Draws a frame by turning registered renderers, cameras, lights and hooks into device calls.
 * OnRender prepares the renderers, then takes the active cameras in depth order through
 * RenderCamera, and draws the overlays last at full drawable size. For each camera, CollectCamera
 * culls, gathers submissions into list_, sorts them and builds batches in scratch_, which
 * RenderCamera then turns into draw calls. Both buffers are shared by all cameras, so one camera's
 * batches must be drawn before the next collection starts. With a null device, collecting, hooks
 * and statistics still run, but the drawing steps are skipped.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/device.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "engine/render/render_internal.h"
#include "engine/render/renderer.h"

namespace engine {

namespace render {
// Not declared in render_internal.h, so it is declared here for OnEndOfFrame.
void ProcessCaptures();
}

namespace {

// Steady clock, so a change of the system time cannot distort the intervals; only differences
// between two calls mean anything.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Removes the first match and does nothing when x is absent. One removal is enough because the
// Register functions for cameras and lights refuse duplicates.
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// True when the box lies wholly behind one of the planes, whose normals must point into the
// frustum. r is how far the box reaches along the normal: extents (1, 2, 3) and normal (0, 1, 0)
// give r = 2, so a centre at distance -2.5 is outside (-0.5) and one at -1.5 is kept. The test is
// conservative: a box beyond a frustum corner can pass although no part of it is visible, but a
// visible box is not rejected.
bool Outside(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                  b.extents.z * std::fabs(p.normal.z);
        if (p.GetDistanceToPoint(b.center) + r < 0.f) return true;
    }
    return false;
}

// Packed for a fast sort: key orders by everything but distance, which breaks ties.
struct SortEntry {
    uint64_t key;
    float distance;  // already negated for back-to-front
    uint32_t item;
};

// Shifts a signed value into 0..65535 so that negatives sort below positives once packed in an
// unsigned key: -1 becomes 32767, 0 becomes 32768, and 70000 is clamped to 65535.
inline uint64_t Bias16(int v) { return static_cast<uint64_t>(std::clamp(v + 32768, 0, 65535)); }

// One step of the draw order. With item >= 0 it is a single mesh and indexes the draw list; with
// item < 0 it is a range of the merged vertices and indices in Scratch.
struct Batch {
    int item = -1;                                                              // a mesh item
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // merged transient geometry
    Material* material = nullptr;
    Texture* texture = nullptr;
    const MaterialPropertyBlock* properties = nullptr;
};

}  // namespace

// Working buffers that are cleared rather than freed, so their capacity carries over between
// cameras and frames. CollectCamera overwrites sort, batches, vertices and indices; RenderCamera
// reads the last three.
struct RenderSystem::Scratch {
    std::shared_ptr<RenderTexture> scaledScreen;  // the screen cameras' buffer at a render scale below 1
    std::vector<SortEntry> sort;
    std::vector<Batch> batches;
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
};

// Constructor and destructor stand after Scratch because creating and deleting it need the
// complete type.
RenderSystem::RenderSystem() : scratch_(std::make_unique<Scratch>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::Register(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::Unregister(Camera* c) {
    EraseValue(cameras_, c);
    // Keeps current_ from pointing at a camera that has left the system.
    if (current_ == c) current_ = nullptr;
}
// systemSlot holds the renderer's index in renderers_, which makes the duplicate check constant
// time instead of a search. The slot counts only if the entry there is this renderer, so a stale
// value does not block registration.
void RenderSystem::Register(Renderer* r) {
    if (r->systemSlot >= 0 && r->systemSlot < static_cast<int32_t>(renderers_.size()) && renderers_[r->systemSlot] == r)
        return;
    r->systemSlot = static_cast<int32_t>(renderers_.size());
    renderers_.push_back(r);
}
void RenderSystem::Unregister(Renderer* r) {
    int32_t slot = r->systemSlot;
    if (slot < 0 || slot >= static_cast<int32_t>(renderers_.size()) || renderers_[slot] != r) return;
    // Keep registration order: draw order of equal keys follows it.
    renderers_.erase(renderers_.begin() + slot);
    // Everything behind the gap moved down by one, so the stored slots must follow; otherwise
    // later Register and Unregister calls would fail their slot check.
    for (size_t i = slot; i < renderers_.size(); ++i) renderers_[i]->systemSlot = static_cast<int32_t>(i);
    r->systemSlot = -1;
}
void RenderSystem::Register(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void RenderSystem::Unregister(Light* l) { EraseValue(lights_, l); }

// For components that have already unregistered, each Unregister call finds nothing and returns,
// so running this after a normal disable is harmless.
void RenderSystem::OnObjectDestroyed(GameObject* go) {
    // Components unregister in OnDisable; this only guards against objects freed without it.
    for (size_t i = go->componentCount(); i-- > 0;) {
        Component* c = go->GetComponentAt(i);
        if (auto* r = dynamic_cast<Renderer*>(c))
            Unregister(r);
        else if (auto* cam = dynamic_cast<Camera*>(c))
            Unregister(cam);
        else if (auto* l = dynamic_cast<Light*>(c))
            Unregister(l);
    }
}

// Ids come from one counter shared by camera hooks, overlays and post-render hooks, so an id given
// to the wrong Remove function matches nothing.
int RenderSystem::AddCameraHook(CameraHook hook) {
    Hook h{nextHookId_++, 0, std::move(hook), {}, {}};
    cameraHooks_.push_back(std::move(h));
    return cameraHooks_.back().id;
}
void RenderSystem::RemoveCameraHook(int id) {
    std::erase_if(cameraHooks_, [&](const Hook& h) { return h.id == id; });
}
int RenderSystem::AddOverlay(OverlayHook hook, int order) {
    Hook h{nextHookId_++, order, {}, std::move(hook), {}};
    // Read before the move and the sort, after which the new hook need not be at the back.
    int id = h.id;
    overlays_.push_back(std::move(h));
    // Lower orders are drawn first and so end up underneath. The stable sort keeps overlays of
    // equal order in the order they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}
void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [&](const Hook& h) { return h.id == id; });
}

int RenderSystem::AddPostRenderHook(PostRenderHook hook) {
    Hook h{nextHookId_++, 0, {}, {}, std::move(hook)};
    postHooks_.push_back(std::move(h));
    return postHooks_.back().id;
}
void RenderSystem::RemovePostRenderHook(int id) {
    std::erase_if(postHooks_, [&](const Hook& h) { return h.id == id; });
}

void RenderSystem::OnFrameStart() { render::ProcessReadbacks(false); }

void RenderSystem::OnEndOfFrame() { render::ProcessCaptures(); }

// Lower depth renders first, so a higher depth draws over it. The list is sorted in place and
// stably, so cameras of equal depth do not swap from frame to frame.
void RenderSystem::SortCameras() {
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

namespace {

RenderView MakeView(const Camera& cam) {
    RenderView v;
    v.camera = &cam;
    Transform* t = cam.transform();
    v.position = t->position();
    Quaternion q = t->rotation();
    v.forward = q * Vector3::forward;
    v.right = q * Vector3::right;
    v.up = q * Vector3::up;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.orthographic = cam.orthographic;
    v.pixelWidth = cam.pixelWidth();
    v.pixelHeight = cam.pixelHeight();
    v.time = Time::time();
    return v;
}

Light* PickSun(const std::vector<Light*>& lights) {
    Light* sun = RenderSettings::sun.get();
    if (sun && sun->isActiveAndEnabled() && sun->type == LightType::Directional) return sun;
    Light* best = nullptr;
    for (Light* l : lights) {
        if (l->type != LightType::Directional || !l->isActiveAndEnabled()) continue;
        if (!best || l->intensity * l->color.grayscale() > best->intensity * best->color.grayscale()) best = l;
    }
    return best;
}

render::FrameUniforms MakeFrame(const RenderView& v, const std::vector<Light*>& lights) {
    render::FrameUniforms u;
    u.view = v.view;
    u.projection = v.projection;
    u.cameraPosition = v.position;
    float t = v.time;
    // Time at several rates for shaders: t = 20 gives (1, 20, 40, 60).
    u.time = Vector4(t / 20.f, t, t * 2.f, t * 3.f);
    float w = static_cast<float>(v.pixelWidth), h = static_cast<float>(v.pixelHeight);
    // Size plus one-pixel terms: a width of 100 gives 1.01 in z, so z - 1 is the width of a pixel
    // as a fraction of the view.
    u.screenParams = Vector4(w, h, 1.f + 1.f / w, 1.f + 1.f / h);
    // Without a sun, lightDir and lightColor keep the defaults of FrameUniforms.
    if (Light* sun = PickSun(lights)) {
        // Negated, so the vector points from the surface towards the light.
        Vector3 d = -(sun->transform()->rotation() * Vector3::forward);
        u.lightDir = Vector4(d.x, d.y, d.z, 0.f);
        u.lightColor = sun->color * sun->intensity;
        u.lightColor.a = 1.f;
    }
    float k = RenderSettings::ambientIntensity;
    if (RenderSettings::ambientMode == AmbientMode::Flat) {
        u.ambientSky = u.ambientEquator = u.ambientGround = RenderSettings::ambientSkyColor * k;
    } else {
        u.ambientSky = RenderSettings::ambientSkyColor * k;
        u.ambientEquator = RenderSettings::ambientEquatorColor * k;
        u.ambientGround = RenderSettings::ambientGroundColor * k;
    }
    u.fogColor = RenderSettings::fogColor;
    // 0 means no fog; the modes are shifted up by one so that the first enum value stays distinct
    // from off.
    float mode = RenderSettings::fog ? static_cast<float>(static_cast<int>(RenderSettings::fogMode) + 1) : 0.f;
    u.fogParams =
        Vector4(mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    return u;
}

}  // namespace

// Fills out with everything this camera sees, then leaves the sorted batches in scratch_ and the
// item order in drawOrder_. Submit and the camera hooks run while renderers_ and cameraHooks_ are
// being iterated, so they must not register or remove entries in those lists.
void RenderSystem::CollectCamera(Camera& camera, DrawList& out) {
    out.Clear();
    RenderView view = MakeView(camera);
    Plane planes[6];
    camera.CalculateFrustumPlanes(planes);
    int64_t frame = Time::frameCount();
    int mask = camera.cullingMask;
    for (Renderer* r : renderers_) {
        GameObject* go = r->gameObject();
        if (!r->enabled() || !go->activeInHierarchy()) continue;
        // One bit per layer: a mask of 5 (binary 101) accepts layers 0 and 2 and rejects layer 1.
        if (!(mask & (1 << go->layer()))) continue;
        if (Outside(planes, r->bounds())) {
            ++stats_.renderersCulled;
            continue;
        }
        // Counted per camera, so a renderer seen by two cameras adds two.
        ++stats_.renderersVisible;
        r->visibleFrame_ = frame;
        r->Submit(view, out);
    }
    // Hooks append before the sort, so their items mix with those of the renderers by queue and
    // distance instead of being drawn last.
    for (auto& h : cameraHooks_)
        if (h.camera) h.camera(view, out);
    for (auto& q : Graphics::queuedMeshes()) {
        // A queued mesh without a camera goes to every camera whose mask accepts its layer. These
        // meshes are not frustum culled.
        if (q.camera && q.camera != &camera) continue;
        if (!(mask & (1 << q.layer))) continue;
        out.DrawMesh(q.mesh.get(), q.submesh, q.matrix, q.material.get(), DrawSort{},
                     q.hasProperties ? &q.properties : nullptr);
    }

    // Sort.
    Scratch& sc = *scratch_;
    auto& items = out.items();
    sc.sort.clear();
    sc.sort.reserve(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawList::Item& it = items[i];
        // A queue of AlphaTest + 50 still counts as opaque; one more is transparent.
        bool transparent = it.queue > RenderQueue::AlphaTest + 50;
        // NaN marks an item submitted without a distance of its own; the view then derives one
        // from its centre. Replacing it also matters to the sort, since NaN would break the
        // comparison's ordering.
        float d = std::isnan(it.sort.distance) ? view.SortDistance(it.center) : it.sort.distance;
        SortEntry e;
        e.item = i;
        // Transparent key layout: bit 63 is the flag, bits 47-62 the sorting layer, 31-46 the
        // order in layer and 16-30 the queue. The clamps keep each field within its bits, so none
        // can spill into a more important one.
        if (transparent) {
            // Transparent after opaque; then sorting layer, order in layer, queue; far first.
            e.key = (1ull << 63) | Bias16(it.sort.sortingLayer) << 47 | Bias16(it.sort.sortingOrder) << 31 |
                    static_cast<uint64_t>(std::clamp(it.queue, 0, 32767)) << 16;
            // Negated so that an ascending sort puts far items first: distances 10 and 2 become
            // -10 and -2. Blending needs what lies behind to be drawn already.
            e.distance = -d;
        } else {
            // Opaque items ignore sorting layer and order. Within a queue they go near to far,
            // which lets the depth test reject hidden pixels early.
            e.key = static_cast<uint64_t>(std::clamp(it.queue, 0, 32767)) << 16;
            e.distance = d;
        }
        sc.sort.push_back(e);
    }
    // The item index (submission order) settles equal keys and distances, so the result is stable.
    std::sort(sc.sort.begin(), sc.sort.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.item < b.item;
    });

    drawOrder_.clear();
    for (const SortEntry& e : sc.sort) drawOrder_.push_back(e.item);

    // Batch: neighbours of transient geometry that share material and texture draw as one.
    sc.batches.clear();
    sc.vertices.clear();
    sc.indices.clear();
    const auto& verts = out.vertices();
    const auto& idx = out.indices();
    for (const SortEntry& e : sc.sort) {
        const DrawList::Item& it = items[e.item];
        // A mesh always gets a batch of its own, which also ends any run of transient geometry
        // before it; merging across it would change the draw order.
        if (it.mesh) {
            Batch b;
            b.item = static_cast<int>(e.item);
            b.material = it.material;
            b.properties = it.properties;
            sc.batches.push_back(b);
            continue;
        }
        // Only the last batch is considered, so merging never reorders items. It must be transient
        // and match in both material and texture.
        bool merge = !sc.batches.empty() && sc.batches.back().item < 0 && sc.batches.back().material == it.material &&
                     sc.batches.back().texture == it.texture;
        if (!merge) {
            Batch b;
            b.material = it.material;
            b.texture = it.texture;
            b.firstVertex = static_cast<uint32_t>(sc.vertices.size());
            b.firstIndex = static_cast<uint32_t>(sc.indices.size());
            sc.batches.push_back(b);
        }
        Batch& b = sc.batches.back();
        // Indices are rebased to the start of the batch because DrawTriangles receives a span that
        // begins at firstVertex. If the batch starts at vertex 100 and 104 are stored, base is 4
        // and an item's indices 0, 1, 2 become 4, 5, 6.
        uint32_t base = static_cast<uint32_t>(sc.vertices.size()) - b.firstVertex;
        sc.vertices.insert(sc.vertices.end(), verts.begin() + it.firstVertex,
                           verts.begin() + it.firstVertex + it.vertexCount);
        for (uint32_t k = 0; k < it.indexCount; ++k) sc.indices.push_back(base + idx[it.firstIndex + k]);
        b.vertexCount += it.vertexCount;
        b.indexCount += it.indexCount;
    }
    stats_.items += static_cast<int>(items.size());
    stats_.batches += static_cast<int>(sc.batches.size());
}

// Collects and draws one camera, adding to stats_ without resetting it. The previous current_ is
// put back at the end, so a call made while another camera is current leaves that one in place.
void RenderSystem::RenderCamera(Camera& camera) {
    Camera* previous = current_;
    current_ = &camera;
    RenderTexture* target = camera.targetTexture.get();
    double t0 = NowMs();
    CollectCamera(camera, list_);
    double t1 = NowMs();
    stats_.submitMs += t1 - t0;
    ++stats_.cameras;

    render::Device& device = render::CurrentDevice();
    // With image effects the camera draws into a picture of its own, which they turn into its output.
    std::vector<Ref<ImageEffect>> effects;
    std::shared_ptr<RenderTexture> picture;
    if (!device.isNull() && camera.gameObject())
        for (ImageEffect* e : camera.gameObject()->GetComponents<ImageEffect>())
            if (e->isActiveAndEnabled()) effects.emplace_back(e);
    if (!effects.empty()) picture = RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight(), 24);
    if (!device.isNull()) {
        if (target) target->Create();
        if (picture) {
            picture->Create();
            // The picture holds only this camera's view, so it is bound from (0, 0) without the
            // offset of the camera's pixel rectangle.
            device.BindTarget(picture.get(), Rect(0.f, 0.f, static_cast<float>(picture->width()),
                                                  static_cast<float>(picture->height())));
        } else if (!target && screenTarget_) {
            // Screen cameras give their rectangle in full-size pixels, so it is scaled to the
            // smaller buffer: at scale 0.5, (960, 0, 960, 1080) becomes (480, 0, 480, 540).
            // Cameras with their own target are not scaled.
            Rect r = camera.pixelRect();
            float sx = ScalableBufferManager::widthScaleFactor(), sy = ScalableBufferManager::heightScaleFactor();
            device.BindTarget(screenTarget_, Rect(r.x * sx, r.y * sy, r.width * sx, r.height * sy));
        } else {
            device.BindTarget(target, camera.pixelRect());
        }
        switch (camera.clearFlags) {
            case CameraClearFlags::Skybox:
                // The skybox is a plain fill with one colour.
                device.Clear(true, true, RenderSettings::skyboxColor, 1.f);
                break;
            case CameraClearFlags::SolidColor:
                device.Clear(true, true, camera.backgroundColor, 1.f);
                break;
            case CameraClearFlags::Depth:
                // Keeps the colours already in the target, so this camera draws over earlier ones
                // without being hidden by their depth.
                device.Clear(false, true, Color::black, 1.f);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        device.SetFrameUniforms(MakeFrame(MakeView(camera), lights_));
        Scratch& sc = *scratch_;
        auto& items = list_.items();
        Material* replacement = camera.replacementMaterial();
        for (const Batch& b : sc.batches) {
            // The replacement is swapped in only here, so sorting and batching still follow the
            // original materials and each batch keeps its own texture.
            Material* mat = replacement ? replacement : b.material;
            // At least one draw is issued per batch, even without a material or shader or with a
            // pass count of 0. All passes of a batch finish before the next batch starts.
            int passes = mat && mat->shader() ? std::max(1, mat->passCount()) : 1;
            for (int p = 0; p < passes; ++p) {
                render::DrawCall call;
                call.material = mat;
                call.pass = p;
                if (b.item >= 0) {
                    const DrawList::Item& it = items[b.item];
                    call.model = it.matrix;
                    call.properties = it.properties;
                    call.mainTexture = it.texture;
                    device.DrawMesh(*it.mesh, it.submesh, call);
                } else {
                    call.mainTexture = b.texture;
                    device.DrawTriangles(std::span(sc.vertices.data() + b.firstVertex, b.vertexCount),
                                         std::span(sc.indices.data() + b.firstIndex, b.indexCount), call);
                }
            }
        }
        if (picture) {
            // Null here means the back buffer: the camera has no target and there is no scaled
            // buffer.
            RenderTexture* output = target ? target : screenTarget_;
            std::shared_ptr<RenderTexture> source = picture;
            // Each effect reads the previous result and writes a new temporary; the last writes to
            // the output. With two effects the path is picture, temporary, output. Each source is
            // released as soon as it has been read.
            for (size_t i = 0; i < effects.size(); ++i) {
                const bool last = i + 1 == effects.size();
                std::shared_ptr<RenderTexture> next =
                    last ? nullptr : RenderTexture::GetTemporary(picture->width(), picture->height(), 0);
                // An earlier effect may have destroyed or disabled this one since the list was
                // built. A plain copy then takes its place, so the image still reaches the output.
                if (ImageEffect* e = effects[i].get(); e && e->isActiveAndEnabled())
                    e->OnRenderImage(source.get(), last ? output : next.get());
                else
                    Graphics::Blit(source.get(), last ? output : next.get());
                RenderTexture::ReleaseTemporary(source);
                source = next;
            }
        }
        // Comes after the image effects, since they write the final top level from which the mips
        // are made.
        if (target && target->useMipMap && target->autoGenerateMips) device.GenerateMips(*target);
    }
    stats_.drawMs += NowMs() - t1;
    // Hooks may add or remove hooks; run over a copy.
    if (!postHooks_.empty()) {
        auto hooks = postHooks_;
        for (auto& h : hooks)
            if (h.post) h.post(camera);
    }
    current_ = previous;
}

// Overlay callbacks run even with a null device. They are called while overlays_ is being
// iterated, so they must not add or remove overlays.
void RenderSystem::DrawOverlays() {
    int w = GraphicsContext::drawableWidth(), h = GraphicsContext::drawableHeight();
    // Reset comes before the early return, so the batch does not keep last frame's items once the
    // final overlay is gone.
    overlayBatch_.Reset(w, h);
    if (overlays_.empty()) return;
    double t0 = NowMs();
    for (auto& o : overlays_)
        if (o.overlay) o.overlay(overlayBatch_);
    double t1 = NowMs();
    stats_.submitMs += t1 - t0;
    render::Device& device = render::CurrentDevice();
    if (device.isNull() || overlayBatch_.items().empty()) return;
    device.BindTarget(nullptr, Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h)));
    render::FrameUniforms u;
    // Maps one unit to one drawable pixel, so overlays work in pixel coordinates whatever the
    // render scale.
    u.projection = Matrix4x4::Ortho(0.f, static_cast<float>(w), 0.f, static_cast<float>(h), -1000.f, 1000.f);
    u.screenParams = Vector4(static_cast<float>(w), static_cast<float>(h), 1.f + 1.f / w, 1.f + 1.f / h);
    float t = Time::time();
    u.time = Vector4(t / 20.f, t, t * 2.f, t * 3.f);
    device.SetFrameUniforms(u);
    Material* ui = Material::Default("UI/Default").get();
    const auto& verts = overlayBatch_.vertices();
    const auto& idx = overlayBatch_.indices();
    for (const ScreenBatch::Item& it : overlayBatch_.items()) {
        render::DrawCall call;
        call.material = it.material ? it.material : ui;
        call.mainTexture = it.texture;
        // Without depth, the order of the items alone decides what lies on top.
        call.noDepth = true;
        call.scissor = it.clipped ? &it.clip : nullptr;
        device.DrawTriangles(std::span(verts.data() + it.firstVertex, it.vertexCount),
                             std::span(idx.data() + it.firstIndex, it.indexCount), call);
    }
    stats_.drawMs += NowMs() - t1;
}

void RenderSystem::OnRender() {
    if (!renderEnabled) return;
    render::Device& device = render::CurrentDevice();
    device.ResetCounters();
    stats_ = RenderStats{};
    // Indexed, with the size read again each time, so a renderer that registers during
    // PrepareFrame does not invalidate the loop and is prepared too.
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->PrepareFrame();
    screenTarget_ = nullptr;
    if (!device.isNull()) {
        int w = GraphicsContext::drawableWidth(), h = GraphicsContext::drawableHeight();
        float sx = ScalableBufferManager::widthScaleFactor(), sy = ScalableBufferManager::heightScaleFactor();
        if (sx < 1.f || sy < 1.f) {
            // Rounded to the nearest pixel and at least 1, so a tiny scale cannot ask for an empty
            // texture: 1281 at 0.5 gives 641.
            int bw = std::max(1, static_cast<int>(std::lround(w * sx))),
                bh = std::max(1, static_cast<int>(std::lround(h * sy)));
            auto& buffer = scratch_->scaledScreen;
            if (!buffer) {
                buffer = RenderTexture::Create(bw, bh, 24);
                buffer->name = "ScaledScreen";
                buffer->SetFilterMode(FilterMode::Bilinear);
            } else if (buffer->width() != bw || buffer->height() != bh) {
                buffer->SetSize(bw, bh);
            }
            screenTarget_ = buffer.get();
            device.BindTarget(screenTarget_, Rect(0.f, 0.f, static_cast<float>(bw), static_cast<float>(bh)));
        } else {
            // Back at full scale the buffer is dropped instead of being held unused.
            scratch_->scaledScreen.reset();
            device.BindTarget(nullptr, Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h)));
        }
        // Cleared once before any camera, so areas no camera covers are black and cameras that do
        // not clear colour start from a known picture.
        device.Clear(true, true, Color::black, 1.f);
    }
    SortCameras();
    // Works on a copy because callbacks run by a camera may change cameras_. IsAlive is then
    // checked just before use, as an earlier camera's callbacks may have destroyed a later one.
    std::vector<Camera*> cams;
    cams.reserve(cameras_.size());
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    for (Camera* c : cams)
        if (IsAlive(c)) RenderCamera(*c);
    if (screenTarget_) {
        // Stretches the scaled buffer over the back buffer before the overlays, which therefore
        // stay at full resolution.
        Graphics::Blit(screenTarget_, nullptr);
        screenTarget_ = nullptr;
    }
    DrawOverlays();
    // Cleared only after all cameras have run, because each of them reads the same queue.
    Graphics::queuedMeshes().clear();
    stats_.drawCalls = device.drawCalls();
    device.EndFrame();
}

}  // namespace engine
