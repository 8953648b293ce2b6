/*
 * Collects geometry for later drawing and also draws at once. DrawList and ScreenBatch copy
 * transient vertices and indices into shared arrays and keep items that refer to them by offset.
 * The GL calls edit one static state of matrices and viewport, which DrawMeshNow reads together
 * with the current pass, so all of these have to be set before it runs. Blits use their own
 * matrices and leave their destination as the active target. Read-back requests wait in a static
 * list until ProcessReadbacks finishes them and runs their callbacks.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/device.h"
#include "engine/render/render_internal.h"
#include "engine/render/render_system.h"

namespace engine {

// From the origin looking along z, the point (3, 0, 4) is at 4 for an orthographic camera and at 5
// otherwise. The orthographic value is signed, so points behind the camera come out negative.
float RenderView::SortDistance(const Vector3& p) const {
    if (orthographic) return Vector3::Dot(p - position, forward);
    return (p - position).magnitude();
}

// ---- DrawList ----

void DrawList::DrawMesh(Mesh* mesh, int submesh, const Matrix4x4& matrix, Material* material, const DrawSort& sort,
                        const MaterialPropertyBlock* properties) {
    if (!mesh || submesh < 0 || submesh >= mesh->subMeshCount()) return;
    Item it;
    it.mesh = mesh;
    it.submesh = submesh;
    it.matrix = matrix;
    it.material = material;
    // Only the pointer is kept, so the block has to live until the list has been drawn.
    it.properties = properties;
    it.sort = sort;
    it.center = matrix.MultiplyPoint3x4(mesh->bounds().center);
    // An explicit queue wins over the material's. With neither, meshes count as opaque geometry,
    // while DrawTriangles falls back to the transparent queue.
    it.queue = sort.queue >= 0 ? sort.queue : (material ? material->renderQueue() : RenderQueue::Geometry);
    // Records the submission order in the item itself, so it survives a reordering of the list
    // through items().
    it.sequence = items_.size();
    items_.push_back(it);
}

void DrawList::DrawTriangles(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                             Material* material, Texture* texture, const DrawSort& sort, const Bounds* bounds) {
    if (vertices.empty() || indices.empty()) return;
    // One bad index drops the whole draw. The check runs before anything is appended, so a
    // rejected call leaves the list as it was.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            render::LogOnce("drawlist-index", "[Render] geometry has an index past its vertices; skipped");
            return;
        }
    Item it;
    it.material = material;
    it.texture = texture;
    it.sort = sort;
    // Offsets are taken before the arrays grow. After one quad of 4 vertices and 6 indices, the
    // next gets firstVertex 4 and firstIndex 6, while its stored indices still run from 0 to 3.
    it.firstVertex = static_cast<uint32_t>(vertices_.size());
    it.vertexCount = static_cast<uint32_t>(vertices.size());
    it.firstIndex = static_cast<uint32_t>(indices_.size());
    it.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    if (bounds) {
        it.center = bounds->center;
    } else {
        // The centre is the middle of the enclosing box, not the average of the vertices: x values
        // 0, 0 and 4 give 2. Dense vertices on one side therefore don't pull the sorting point
        // towards them.
        Vector3 mn = vertices[0].position, mx = mn;
        for (const BatchVertex& v : vertices) mn = Vector3::Min(mn, v.position), mx = Vector3::Max(mx, v.position);
        it.center = (mn + mx) * 0.5f;
    }
    it.queue = sort.queue >= 0 ? sort.queue : (material ? material->renderQueue() : RenderQueue::Transparent);
    it.sequence = items_.size();
    items_.push_back(it);
}

void DrawList::DrawQuad(const Vector3 corners[4], const Vector2 uvs[4], Color32 color, Material* material,
                        Texture* texture, const DrawSort& sort) {
    BatchVertex v[4];
    for (int i = 0; i < 4; ++i) v[i].position = corners[i], v[i].uv = uvs[i], v[i].color = color;
    // Two triangles share the diagonal from corner 0 to corner 2, and both run clockwise when x
    // points right and y up. Changing the order of one would make it face the other way.
    static const uint32_t idx[6] = {0, 3, 2, 0, 2, 1};
    DrawTriangles(v, idx, material, texture, sort);
}

void DrawList::Clear() {
    // The three arrays are emptied together because the items hold offsets into the other two. A
    // vector keeps its capacity on clear, so refilling the list need not allocate again.
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

// ---- ScreenBatch ----

void ScreenBatch::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

void ScreenBatch::Draw(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices, Texture* texture,
                       Material* material, const Rect* clipRect) {
    if (vertices.empty() || indices.empty()) return;
    // As in DrawList, the check precedes any append, so a rejected draw leaves no stray vertices
    // behind.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            render::LogOnce("screenbatch-index", "[Render] overlay geometry has an index past its vertices; skipped");
            return;
        }
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Merge with the previous item when nothing changes between them.
    if (!items_.empty()) {
        Item& last = items_.back();
        // The rectangles are compared only when both draws are clipped; two unclipped draws match
        // whatever their clip field holds.
        bool sameClip = last.clipped == (clipRect != nullptr) && (!clipRect || last.clip == *clipRect);
        if (last.material == material && last.texture == texture && sameClip) {
            // Indices count from the item's firstVertex, so merged ones have to be shifted. If the
            // last item starts at vertex 4 and holds 4 vertices, base is 8 and the offset is 4,
            // which turns a new index 0 into 4. The merged ranges stay contiguous because Draw
            // appends only at the end and merges only with the last item.
            uint32_t offset = base - last.firstVertex;
            for (uint32_t i : indices) indices_.push_back(offset + i);
            last.vertexCount += static_cast<uint32_t>(vertices.size());
            last.indexCount += static_cast<uint32_t>(indices.size());
            return;
        }
    }
    Item it;
    it.material = material;
    it.texture = texture;
    it.clipped = clipRect != nullptr;
    // The rectangle is copied, so the caller's may be a temporary.
    if (clipRect) it.clip = *clipRect;
    it.firstVertex = base;
    it.vertexCount = static_cast<uint32_t>(vertices.size());
    it.firstIndex = static_cast<uint32_t>(indices_.size());
    it.indexCount = static_cast<uint32_t>(indices.size());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    items_.push_back(it);
}

void ScreenBatch::DrawQuad(const Rect& rect, Color32 color, Texture* texture, const Rect& uv, Material* material,
                           const Rect* clipRect) {
    BatchVertex v[4];
    // Corners go bottom-left, bottom-right, top-right, top-left with y up, the order that the
    // index table below expects. The lower edge of the uv rectangle lands on the lower edge of the
    // quad.
    v[0].position = Vector3(rect.xMin(), rect.yMin(), 0.f), v[0].uv = Vector2(uv.xMin(), uv.yMin());
    v[1].position = Vector3(rect.xMax(), rect.yMin(), 0.f), v[1].uv = Vector2(uv.xMax(), uv.yMin());
    v[2].position = Vector3(rect.xMax(), rect.yMax(), 0.f), v[2].uv = Vector2(uv.xMax(), uv.yMax());
    v[3].position = Vector3(rect.xMin(), rect.yMax(), 0.f), v[3].uv = Vector2(uv.xMin(), uv.yMax());
    for (auto& x : v) x.color = color;
    static const uint32_t idx[6] = {0, 3, 2, 0, 2, 1};
    Draw(v, idx, texture, material, clipRect);
}

// ---- GL matrix stack and draw-now ----

namespace {

// State shared by the GL calls, SetPassForDrawNow and DrawMeshNow. It lasts across frames until
// something changes it. The material is not owned, so it must outlive the draws made with it.
struct ImmediateState {
    Matrix4x4 modelview = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
    Material* passMaterial = nullptr;
    int pass = 0;
    bool hasViewport = false;
    Rect viewport;
};

ImmediateState& Imm() {
    static ImmediateState s;
    return s;
}

Rect FullRect(RenderTexture* target) {
    if (target) return Rect(0.f, 0.f, static_cast<float>(target->width()), static_cast<float>(target->height()));
    return Rect(0.f, 0.f, static_cast<float>(GraphicsContext::drawableWidth()),
                static_cast<float>(GraphicsContext::drawableHeight()));
}

// Creates the active target before binding it, then covers either the rectangle set by
// GL::Viewport or the whole target. Clears and draw-now both go through here, so they land in the
// same place.
void BindActive() {
    RenderTexture* target = RenderTexture::active();
    if (target) target->Create();
    ImmediateState& s = Imm();
    render::CurrentDevice().BindTarget(target, s.hasViewport ? s.viewport : FullRect(target));
}

}  // namespace

namespace render {
// Stores the pass even without a device; the result only tells whether a draw could follow. The
// pass number is not checked here.
bool SetPassForDrawNow(Material* material, int pass) {
    Imm().passMaterial = material;
    Imm().pass = pass;
    return !CurrentDevice().isNull();
}
}  // namespace render

// Both matrices are saved as a pair, so one PopMatrix restores modelview and projection together.
void GL::PushMatrix() { Imm().stack.emplace_back(Imm().modelview, Imm().projection); }
void GL::PopMatrix() {
    auto& s = Imm();
    // An unmatched pop leaves the current matrices alone.
    if (s.stack.empty()) {
        render::LogOnce("gl-pop", "[Render] GL.PopMatrix without a matching PushMatrix");
        return;
    }
    s.modelview = s.stack.back().first;
    s.projection = s.stack.back().second;
    s.stack.pop_back();
}
void GL::LoadIdentity() { Imm().modelview = Matrix4x4::identity; }
void GL::LoadOrtho() {
    Imm().modelview = Matrix4x4::identity;
    Imm().projection = Matrix4x4::Ortho(0.f, 1.f, 0.f, 1.f, -1.f, 100.f);
}
void GL::LoadPixelMatrix() {
    // The size is read at the time of the call, so a later change of target needs another call to
    // keep one unit equal to one pixel.
    Rect r = FullRect(RenderTexture::active());
    Imm().modelview = Matrix4x4::identity;
    Imm().projection = Matrix4x4::Ortho(0.f, r.width, 0.f, r.height, -1.f, 100.f);
}
void GL::LoadProjectionMatrix(const Matrix4x4& m) { Imm().projection = m; }
// The new matrix goes on the right, so with column vectors it acts on a point before the
// transforms already loaded.
void GL::MultMatrix(const Matrix4x4& m) { Imm().modelview = Imm().modelview * m; }
Matrix4x4 GL::modelview() { return Imm().modelview; }
void GL::SetModelview(const Matrix4x4& m) { Imm().modelview = m; }
Matrix4x4 GL::projection() { return Imm().projection; }
void GL::Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth) {
    BindActive();
    // The device takes the colour flag first, the reverse of this method's own parameters.
    render::CurrentDevice().Clear(clearColor, clearDepth, backgroundColor, depth);
}
void GL::Viewport(const Rect& pixelRect) {
    Imm().hasViewport = true;
    Imm().viewport = pixelRect;
}
void GL::Flush() {}

// ---- Graphics ----

bool Graphics::hasDevice() { return !render::CurrentDevice().isNull(); }
std::string Graphics::deviceName() { return render::CurrentDevice().description(); }

void Graphics::SetRenderTarget(RenderTexture* target) {
    RenderTexture::SetActive(target);
    // A rectangle chosen for the previous target need not fit the new one, so drawing goes back to
    // the full target.
    Imm().hasViewport = false;
}

namespace {

// Maps the unit square onto the whole target. DrawMeshNow also starts from these values and then
// replaces the two matrices.
render::FrameUniforms BlitUniforms(RenderTexture* dest) {
    render::FrameUniforms u;
    u.view = Matrix4x4::identity;
    u.projection = Matrix4x4::Ortho(0.f, 1.f, 0.f, 1.f, -1.f, 1.f);
    Rect r = FullRect(dest);
    // For a 200 by 100 target this is (200, 100, 1.005, 1.01). The max keeps an empty target from
    // dividing by zero.
    u.screenParams =
        Vector4(r.width, r.height, 1.f + 1.f / std::max(1.f, r.width), 1.f + 1.f / std::max(1.f, r.height));
    float t = World::Current() ? static_cast<float>(World::Current()->time().time) : 0.f;
    // At 2 seconds this is (0.1, 2, 4, 6); without a world all four are 0.
    u.time = Vector4(t / 20.f, t, t * 2.f, t * 3.f);
    return u;
}

// Draws one quad over the whole destination, once for each chosen pass. A null destination is the
// screen. Without a device it returns before touching anything, so the active target stays as it
// was.
void BlitQuad(Texture* source, RenderTexture* dest, Material* material, int pass, Vector2 scale, Vector2 offset) {
    render::Device& device = render::CurrentDevice();
    if (device.isNull()) return;
    if (dest) dest->Create();
    std::shared_ptr<RenderTexture> temp;
    if (source && source == dest) {
        // Reading and writing one texture is undefined; go through a copy.
        temp = RenderTexture::GetTemporary(dest->width(), dest->height(), 0, dest->format());
        device.CopyTexture(*source, *temp);
        source = temp.get();
    }
    device.BindTarget(dest, FullRect(dest));
    device.SetFrameUniforms(BlitUniforms(dest));
    BatchVertex v[4];
    // Each corner's uv is the offset plus its position times the scale. Scale (1, -1) with offset
    // (0, 1) gives v = 1 at the bottom and 0 at the top, which flips the image.
    v[0].position = Vector3(0.f, 0.f, 0.f), v[0].uv = offset;
    v[1].position = Vector3(1.f, 0.f, 0.f), v[1].uv = offset + Vector2(scale.x, 0.f);
    v[2].position = Vector3(1.f, 1.f, 0.f), v[2].uv = offset + scale;
    v[3].position = Vector3(0.f, 1.f, 0.f), v[3].uv = offset + Vector2(0.f, scale.y);
    for (auto& x : v) x.uv2 = x.uv;
    static const uint32_t idx[6] = {0, 3, 2, 0, 2, 1};
    Material* mat = material ? material : Material::Default("Hidden/Blit").get();
    int passes = mat->passCount();
    // A negative pass runs them all in order, and one that is too high is clamped: with three
    // passes, -1 runs 0 to 2 and 5 runs only 2.
    int first = pass < 0 ? 0 : std::min(pass, passes - 1);
    int last = pass < 0 ? passes - 1 : first;
    for (int p = first; p <= last; ++p) {
        render::DrawCall call;
        call.material = mat;
        call.pass = p;
        call.mainTexture = source;
        call.noDepth = true;
        device.DrawTriangles(v, idx, call);
    }
    // Released only after the draws, because source still points at the copy until then.
    if (temp) RenderTexture::ReleaseTemporary(temp);
    // Smaller mip levels are built from the image just drawn, so this has to follow the passes.
    if (dest && dest->autoGenerateMips && dest->useMipMap) device.GenerateMips(*dest);
    // Later draw-now calls and clears go to the blit's destination, not to the target that was
    // active before.
    RenderTexture::SetActive(dest);
}

}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest) {
    BlitQuad(source, dest, nullptr, 0, Vector2::one, Vector2::zero);
}
void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    BlitQuad(source, dest, material, pass, Vector2::one, Vector2::zero);
}
void Graphics::Blit(Texture* source, RenderTexture* dest, Vector2 scale, Vector2 offset) {
    BlitQuad(source, dest, nullptr, 0, scale, offset);
}

void Graphics::CopyTexture(Texture* source, Texture* dest) {
    if (!source || !dest) return;
    if (source->width() != dest->width() || source->height() != dest->height()) {
        Log::Error("[Render] CopyTexture needs textures of one size");
        return;
    }
    auto* s2 = dynamic_cast<Texture2D*>(source);
    auto* d2 = dynamic_cast<Texture2D*>(dest);
    // Two Texture2D objects are copied through their CPU pixels, so this path doesn't ask for a
    // device. Other pairs are left to the device.
    if (s2 && d2) {
        d2->SetPixels32(s2->GetPixels32());
        d2->Apply();
        return;
    }
    render::CurrentDevice().CopyTexture(*source, *dest);
}

std::vector<Graphics::QueuedMesh>& Graphics::queuedMeshes() {
    static std::vector<QueuedMesh> q;
    return q;
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                        int layer, Camera* camera, int submesh, const MaterialPropertyBlock* properties) {
    if (!mesh) return;
    QueuedMesh q;
    // The queue shares ownership of mesh and material, so the caller may drop its own references
    // straight after the call.
    q.mesh = std::move(mesh);
    q.material = std::move(material);
    q.matrix = matrix;
    q.layer = layer;
    q.camera = camera;
    q.submesh = submesh;
    // The block is copied, so the caller can change and reuse it for the next mesh.
    if (properties) q.properties = *properties, q.hasProperties = true;
    queuedMeshes().push_back(std::move(q));
}

void Graphics::DrawMeshNow(Mesh* mesh, const Matrix4x4& matrix, int submesh) {
    render::Device& device = render::CurrentDevice();
    if (device.isNull() || !mesh) return;
    ImmediateState& s = Imm();
    Material* mat = s.passMaterial;
    if (!mat) {
        render::LogOnce("drawnow-nopass", "[Render] DrawMeshNow without Material.SetPass; drawing in magenta");
        // Built on first use and then kept, so repeated draws without a pass share one material.
        static auto error = std::make_shared<Material>(Shader::ErrorShader());
        mat = error.get();
    }
    BindActive();
    render::FrameUniforms u = BlitUniforms(RenderTexture::active());
    // Replaces the blit matrices with those of the GL stack; screen size and time stay.
    u.view = s.modelview;
    u.projection = s.projection;
    device.SetFrameUniforms(u);
    render::DrawCall call;
    call.material = mat;
    call.pass = s.pass;
    call.model = matrix;
    // A negative submesh draws them all: with three, -1 covers 0 to 2. The second loop condition
    // makes an index past the end draw nothing.
    int first = submesh < 0 ? 0 : submesh;
    int last = submesh < 0 ? mesh->subMeshCount() - 1 : submesh;
    for (int i = first; i <= last && i < mesh->subMeshCount(); ++i) device.DrawMesh(*mesh, i, call);
}

bool Graphics::ReadPixels(RenderTexture* texture, int x, int y, int width, int height, std::vector<Color32>& out) {
    // Cleared first, so a failed read leaves an empty vector and not the pixels of an earlier one.
    out.clear();
    if (width <= 0 || height <= 0) return false;
    // The cast comes before the products to widen them: 30000 by 30000 by 4 is 3.6 billion, past
    // the range of a 32-bit int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    if (!render::CurrentDevice().ReadPixels(texture, x, y, width, height, rgba.data())) return false;
    out.resize(static_cast<size_t>(width) * height);
    // Relies on Color32 being four bytes in the order r, g, b, a.
    std::memcpy(out.data(), rgba.data(), rgba.size());
    return true;
}

bool Graphics::ReadPixels(RenderTexture* texture, std::vector<Color32>& out) {
    Rect r = FullRect(texture);
    return ReadPixels(texture, 0, 0, static_cast<int>(r.width), static_cast<int>(r.height), out);
}

// ---- AsyncGPUReadback ----

std::vector<Color32> AsyncGPUReadbackRequest::GetData32() const {
    // The division rounds down, so 10 bytes give 2 pixels and the last 2 bytes are ignored.
    std::vector<Color32> out(data.size() / 4);
    if (!out.empty()) std::memcpy(out.data(), data.data(), out.size() * 4);
    return out;
}

namespace {

// With cpu set, the result was settled when the request was made, as pixels or as an error, and
// deviceId is not used. The frame number is what holds the callback back until a later frame.
struct PendingReadback {
    uint64_t deviceId = 0;
    int64_t frame = 0;
    std::function<void(const AsyncGPUReadbackRequest&)> callback;
    bool cpu = false;
    AsyncGPUReadbackRequest result;
};

std::vector<PendingReadback>& Pending() {
    static std::vector<PendingReadback> p;
    return p;
}

// Without a world this stays 0, so a request made then never counts as older than now, and only a
// waiting call finishes it while there is still no world.
int64_t FrameNow() { return World::Current() ? World::Current()->time().frameCount : 0; }

}  // namespace

namespace render {
// Runs callbacks of finished requests made in earlier frames; with wait, finishes all of them.
void ProcessReadbacks(bool wait) {
    auto& pending = Pending();
    if (pending.empty()) return;
    int64_t now = FrameNow();
    std::vector<PendingReadback> ready;
    for (size_t i = 0; i < pending.size();) {
        PendingReadback& p = pending[i];
        bool done = false;
        if (p.cpu) {
            done = wait || p.frame < now;
        } else if (wait || p.frame < now) {
            // Past a few frames, wait rather than keep the caller waiting forever.
            bool mustWait = wait || now - p.frame >= 3;
            done = CurrentDevice().PollReadback(p.deviceId, mustWait, p.result.data, p.result.width, p.result.height,
                                                p.result.hasError);
        }
        if (done) {
            p.result.done = true;
            // The entry is moved out before the erase shifts the rest down. The index stays put,
            // because the next request now sits in this slot.
            ready.push_back(std::move(p));
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Callbacks run after the loop because one may call Request, which grows the pending list and
    // would invalidate references into it. Requests they add stay pending, even when this call
    // waits.
    for (auto& p : ready)
        if (p.callback) p.callback(p.result);
}
}  // namespace render

void AsyncGPUReadback::Request(Texture* source, int mipIndex,
                               std::function<void(const AsyncGPUReadbackRequest&)> callback) {
    if (mipIndex != 0) render::LogOnce("readback-mip", "[Render] async read-back reads mip 0 only", false);
    if (World* w = World::Current()) w->System<RenderSystem>();
    PendingReadback p;
    p.frame = FrameNow();
    p.callback = std::move(callback);
    render::Device& device = render::CurrentDevice();
    // Even a null source is queued, so its callback still comes later with an error and not from
    // inside this call.
    if (!source) {
        p.cpu = true;
        p.result.hasError = true;
    } else if (device.isNull()) {
        p.cpu = true;
        if (auto* t2 = dynamic_cast<Texture2D*>(source)) {
            // The pixels are copied at the time of the request, so later changes to the texture
            // don't show in the result.
            auto px = t2->GetPixels32();
            p.result.data.resize(px.size() * 4);
            if (!px.empty()) std::memcpy(p.result.data.data(), px.data(), p.result.data.size());
            p.result.width = t2->width();
            p.result.height = t2->height();
            p.result.hasError = false;
        } else {
            p.result.hasError = true;
        }
    } else {
        p.deviceId = device.BeginReadback(*source);
        // An id of 0 means that no read-back was started, so the request becomes a settled error
        // and is not polled.
        if (p.deviceId == 0) p.cpu = true, p.result.hasError = true;
    }
    Pending().push_back(std::move(p));
}

void AsyncGPUReadback::WaitAllRequests() { render::ProcessReadbacks(true); }
int AsyncGPUReadback::pendingCount() { return static_cast<int>(Pending().size()); }

}  // namespace engine
