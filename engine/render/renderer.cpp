/*
 * Turns sprites and meshes into sorted draw-list items and keeps the state that takes: sorting
 * layers, per-slot materials, a cached world matrix and world-space bounds. Enabling a renderer
 * registers it with its world's RenderSystem and disabling takes it out again. A Submit call then
 * reads the cached matrix, builds its sort key from the process-wide layer table, picks a material
 * per slot and adds triangles or meshes to the DrawList. Materials and filter meshes are copied on
 * first mutable access, with a flag recording whether the slot still holds the shared asset.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/log.h"
#include "engine/render/render_internal.h"
#include "engine/render/render_system.h"

namespace engine {

// ---- SortingLayer ----

namespace {
// One table shared by the whole process. The mutex guards names; count mirrors names.size() so
// that the per-draw lookup can check an id without taking the lock.
struct SortingLayers {
    std::mutex mutex;
    std::vector<std::string> names{"Default"};  // index = id = value
    std::atomic<int> count{1};
};
// A function-local static is built on first use, so layers can be defined even from static
// initialisers in other source files.
SortingLayers& Layers() {
    static SortingLayers l;
    return l;
}
}  // namespace

// The search and the append happen under one lock, so two threads defining the same name get the
// same id. The first new name after "Default" gets id 1, the next gets 2.
int SortingLayer::Define(std::string_view name) {
    auto& l = Layers();
    std::lock_guard lock(l.mutex);
    for (size_t i = 0; i < l.names.size(); ++i)
        if (l.names[i] == name) return static_cast<int>(i);
    l.names.emplace_back(name);
    // Must follow every append: until count covers the new id, GetLayerValueFromID maps it to 0
    // and its renderers sort as "Default".
    l.count.store(static_cast<int>(l.names.size()));
    return static_cast<int>(l.names.size() - 1);
}

int SortingLayer::NameToID(std::string_view name) {
    auto& l = Layers();
    std::lock_guard lock(l.mutex);
    for (size_t i = 0; i < l.names.size(); ++i)
        if (l.names[i] == name) return static_cast<int>(i);
    return 0;
}

// Returns a copy, because a later Define may reallocate the vector and move the strings. An id
// outside the table gives an empty string.
std::string SortingLayer::IDToName(int id) {
    auto& l = Layers();
    std::lock_guard lock(l.mutex);
    if (id < 0 || id >= static_cast<int>(l.names.size())) return {};
    return l.names[id];
}

// With three layers, ids 0 to 2 map to themselves, while -1 or 3 falls back to 0, the default
// layer.
int SortingLayer::GetLayerValueFromID(int id) {
    // Layers are only appended, and an id is its draw position, so no lock is needed here.
    return id >= 0 && id < Layers().count.load(std::memory_order_relaxed) ? id : 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

std::vector<std::string> SortingLayer::layers() {
    auto& l = Layers();
    std::lock_guard lock(l.mutex);
    return l.names;
}

// Ids handed out earlier are not revoked: they resolve to 0 until enough layers are defined again,
// and may then name a different layer.
void SortingLayer::ResetForTests() {
    auto& l = Layers();
    std::lock_guard lock(l.mutex);
    l.names = {"Default"};
    l.count.store(1);
}

// ---- Renderer ----

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerID(other.sortingLayerID),
      sortingOrder(other.sortingOrder),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      renderingLayerMask(other.renderingLayerMask),
      materials_(other.materials_),
      block_(other.block_),
      hasBlock_(other.hasBlock_),
      enabled_(other.enabled_) {
    // A clone's instanced materials become its own instances again on first material() call.
    instanced_.assign(materials_.size(), false);
}

// Setting the current value again returns early, so the notification goes out only on a real
// change.
void Renderer::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    NotifyEnabledChanged();
}

// Needs a transform; bounds() tests for one before calling. The cache is mutable and refreshed by
// comparing versions, so repeated calls in a frame cost one integer comparison.
const Matrix4x4& Renderer::worldMatrix() const {
    uint64_t v = transform()->version();
    if (v != worldVersion_) {
        worldMatrix_ = transform()->localToWorldMatrix();
        worldVersion_ = v;
    }
    return worldMatrix_;
}

Bounds Renderer::bounds() const {
    Bounds local = LocalBounds();
    if (!transform()) return local;
    const Matrix4x4& m = worldMatrix();
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    // Taking absolute values of the matrix's 3x3 part gives the axis-aligned box that encloses the
    // transformed one. Extents (2, 1, 0) turned 90 degrees about z become (1, 2, 0); without fabs,
    // negative terms would shrink or invert the box.
    Vector3 ext(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
    Bounds b;
    b.center = c;
    b.extents = ext;
    return b;
}

// Copies slot 0 on the first call and returns that same copy afterwards. An empty list first gains
// a null slot, and a null slot is filled with a new "Standard" material.
std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        instanced_.push_back(false);
    }
    // The flags must be as long as the material list before they are indexed; slots added this way
    // count as shared.
    if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
    if (!instanced_[0]) {
        std::shared_ptr<Material> source = materials_[0];
        auto copy = source ? std::make_shared<Material>(*source) : Material::Create("Standard");
        copy->name = (source ? source->name : std::string("Default-Material")) + " (Instance)";
        materials_[0] = copy;
        instanced_[0] = true;
    }
    return materials_[0];
}

// Marks slot 0 as instanced without copying, so material() later hands back this very pointer. If
// other owners hold it too, they see the changes made through it.
void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(nullptr);
    materials_[0] = std::move(m);
    instanced_.resize(materials_.size(), false);
    instanced_[0] = true;
}

// Clearing the flag makes the next material() call copy the asset instead of exposing it to edits.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(nullptr);
    materials_[0] = std::move(m);
    instanced_.resize(materials_.size(), false);
    instanced_[0] = false;
}

// Copies only the slots still flagged as shared, so pointers from earlier calls stay in place. Two
// slots sharing one asset end up with separate copies, and an empty list stays empty, unlike in
// material().
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    instanced_.resize(materials_.size(), false);
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (instanced_[i]) continue;
        auto& src = materials_[i];
        auto copy = src ? std::make_shared<Material>(*src) : Material::Create("Standard");
        copy->name = (src ? src->name : std::string("Default-Material")) + " (Instance)";
        materials_[i] = copy;
        instanced_[i] = true;
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_.assign(materials_.size(), true);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_.assign(materials_.size(), false);
}

bool Renderer::HasInstancedMaterial(int index) const {
    return index >= 0 && index < static_cast<int>(instanced_.size()) && instanced_[index];
}

// The layer id goes through the table here, so an id that was never defined sorts with the default
// layer.
DrawSort Renderer::MakeSort() const {
    DrawSort s;
    s.sortingLayer = SortingLayer::GetLayerValueFromID(sortingLayerID);
    s.sortingOrder = sortingOrder;
    return s;
}

Material* Renderer::MaterialForDraw(int index, std::string_view fallbackShader) const {
    if (!materials_.empty()) {
        // Indices past the end reuse the last material: with two materials, index 5 picks slot 1.
        // A null slot does not count as a material and falls through to the fallback below.
        int i = std::min(index, static_cast<int>(materials_.size()) - 1);
        if (materials_[i]) return materials_[i].get();
    }
    if (fallbackShader.empty()) {
        render::LogOnce("no-material:" + name(), "[Render] '" + name() + "' has no material; drawing in magenta");
        static std::shared_ptr<Material> error = std::make_shared<Material>(Shader::ErrorShader());
        return error.get();
    }
    // Defaults live for the whole run, so the last one looked up can be kept by name.
    static thread_local std::string lastName;
    // Remembers one lookup per thread, shared by all renderers on it. The null test keeps the
    // initial empty name from matching before anything has been looked up.
    static thread_local Material* lastMaterial = nullptr;
    if (lastMaterial && lastName == fallbackShader) return lastMaterial;
    lastMaterial = Material::Default(fallbackShader).get();
    lastName = std::string(fallbackShader);
    return lastMaterial;
}

void Renderer::OnEnable() {
    if (gameObject() && gameObject()->world()) gameObject()->world()->System<RenderSystem>().Register(this);
}

void Renderer::OnDisable() {
    if (gameObject() && gameObject()->world())
        if (RenderSystem* rs = gameObject()->world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

// ---- SpriteRenderer ----

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite_) return {};
    // The box comes from size rather than the sprite: pivot (0.5, 0.5) and size (2, 1) span (-1,
    // -0.5) to (1, 0.5), flat in z.
    if (drawMode != SpriteDrawMode::Simple) {
        Vector2 piv = sprite_->normalizedPivot();
        Vector3 mn(-piv.x * size.x, -piv.y * size.y, 0.f);
        Bounds b;
        b.SetMinMax(mn, mn + Vector3(size.x, size.y, 0.f));
        return b;
    }
    return sprite_->bounds();
}

void SpriteRenderer::Submit(const RenderView&, DrawList& out) {
    if (!sprite_) return;
    Texture* texture = sprite_->texture().get();
    if (!texture) {
        render::LogOnce("sprite-no-texture:" + sprite_->name,
                        "[Render] sprite '" + sprite_->name + "' has no texture; drawing the missing-texture checks");
        texture = Texture2D::missingTexture().get();
    }
    const Matrix4x4& m = worldMatrix();
    Color32 c(color);
    Material* mat = MaterialForDraw(0, "Sprites/Default");
    DrawSort sort = MakeSort();
    const auto& uv = sprite_->uv();
    const auto& corners = sprite_->vertices();
    // Flipping negates local coordinates before the world matrix applies, so the image mirrors
    // about the pivot and not about the quad's centre.
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;

    if (drawMode == SpriteDrawMode::Simple || sprite_->border() == Vector4::zero) {
        BatchVertex v[4];
        Vector2 scale(1.f, 1.f);
        Vector2 origin(0.f, 0.f);
        if (drawMode != SpriteDrawMode::Simple) {
            // No border: a stretched quad of the requested size.
            Bounds sb = sprite_->bounds();
            // Scale is the requested size over the sprite's own size: width 3 on a sprite 1.5 wide
            // gives 2. The 1e-6 floor avoids division by zero for a sprite without extent.
            scale = Vector2(size.x / std::max(1e-6f, sb.size().x), size.y / std::max(1e-6f, sb.size().y));
        }
        for (int i = 0; i < 4; ++i) {
            Vector3 p(corners[i].x * scale.x * sx + origin.x, corners[i].y * scale.y * sy + origin.y, 0.f);
            v[i].position = m.MultiplyPoint3x4(p);
            v[i].color = c;
            v[i].uv = uv[i];
        }
        static const uint32_t idx[6] = {0, 3, 2, 0, 2, 1};
        out.DrawTriangles(v, idx, mat, texture, sort);
        return;
    }

    // Nine-slice: border in pixels becomes local units through pixels per unit.
    float ppu = sprite_->pixelsPerUnit();
    Vector4 bd = sprite_->border();  // left, bottom, right, top
    Rect r = sprite_->rect();
    Vector2 piv = sprite_->normalizedPivot();
    float w = size.x, h = size.y;
    float xs[4] = {0.f, bd.x / ppu, w - bd.z / ppu, w};
    float ys[4] = {0.f, bd.y / ppu, h - bd.w / ppu, h};
    // When the borders together exceed the width, the middle column collapses and they share the
    // width in proportion. At 100 pixels per unit, borders 30 and 10 on width 0.2 give 0.3 > 0.1,
    // so both edges move to 0.2 * 30 / 40 = 0.15.
    if (xs[1] > xs[2]) xs[1] = xs[2] = w * (bd.x / std::max(1e-6f, bd.x + bd.z));
    if (ys[1] > ys[2]) ys[1] = ys[2] = h * (bd.y / std::max(1e-6f, bd.y + bd.w));
    float tw = static_cast<float>(std::max(1, sprite_->texture()->width()));
    float th = static_cast<float>(std::max(1, sprite_->texture()->height()));
    // Texture coordinates keep the unsquashed pixel borders. A rect from x 0 to 32 with borders of
    // 8 in a 64-wide texture gives 0, 0.125, 0.375 and 0.5.
    float us[4] = {r.x / tw, (r.x + bd.x) / tw, (r.xMax() - bd.z) / tw, r.xMax() / tw};
    float vs[4] = {r.y / th, (r.y + bd.y) / th, (r.yMax() - bd.w) / th, r.yMax() / th};
    BatchVertex v[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            BatchVertex& bv = v[j * 4 + i];
            Vector3 p((xs[i] - piv.x * w) * sx, (ys[j] - piv.y * h) * sy, 0.f);
            bv.position = m.MultiplyPoint3x4(p);
            bv.color = c;
            bv.uv = Vector2(us[i], vs[j]);
        }
    uint32_t idx[54];
    int k = 0;
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t i = 0; i < 3; ++i) {
            // The sixteen vertices form rows of four, so a + 4 lies directly above a. The centre
            // cell has a = 5, b = 6, cc = 10, d = 9; nine cells of six indices fill the 54
            // entries.
            uint32_t a = j * 4 + i, b = a + 1, cc = a + 5, d = a + 4;
            idx[k++] = a, idx[k++] = d, idx[k++] = cc, idx[k++] = a, idx[k++] = cc, idx[k++] = b;
        }
    out.DrawTriangles(v, idx, mat, texture, sort);
}

// ---- MeshFilter / MeshRenderer ----

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_), instanced_(false) {}

// The copy replaces the shared mesh in this filter, so sharedMesh() returns it too and a
// MeshRenderer on the object draws the edits.
std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!instanced_) {
        if (mesh_) {
            auto copy = std::make_shared<Mesh>(*mesh_);
            copy->name = mesh_->name + " Instance";
            mesh_ = copy;
        } else {
            mesh_ = std::make_shared<Mesh>();
        }
        instanced_ = true;
    }
    return mesh_;
}

Bounds MeshRenderer::LocalBounds() const {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh()) return {};
    return f->sharedMesh()->bounds();
}

// Without a filter or mesh nothing is added. The empty fallback name makes a missing material show
// up as the error material. With two submeshes and four materials, submesh 0 uses material 0 and
// submesh 1 is drawn with materials 1, 2 and 3.
void MeshRenderer::Submit(const RenderView&, DrawList& out) {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh()) return;
    Mesh* mesh = f->sharedMesh().get();
    const Matrix4x4& m = worldMatrix();
    DrawSort sort = MakeSort();
    int count = std::max(1, mesh->subMeshCount());
    for (int s = 0; s < count && s < std::max(1, mesh->subMeshCount()); ++s) {
        if (mesh->subMeshCount() == 0) break;
        out.DrawMesh(mesh, s, m, MaterialForDraw(s, ""), sort, propertyBlock());
    }
    // Extra materials past the submeshes draw the last submesh again, as the designer tools do.
    for (int s = mesh->subMeshCount(); s < static_cast<int>(materials_.size()); ++s)
        if (mesh->subMeshCount() > 0)
            out.DrawMesh(mesh, mesh->subMeshCount() - 1, m, MaterialForDraw(s, ""), sort, propertyBlock());
}

}  // namespace engine
