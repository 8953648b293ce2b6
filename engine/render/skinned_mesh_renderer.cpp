/*
 * Deforms a mesh on the CPU by blend shapes and bones and hands the result to the draw list.
 * PrepareFrame, Submit and BakeMesh all go through Skin(), which works at most once per frame and
 * then only if SkinStale() finds a change. The result is kept in skinned_, and skinnedWorld_ tells
 * its space: world when bones were applied, object otherwise. Everything that reads skinned_ must
 * look at that flag before choosing a matrix.
 */
#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

// The cached skinned mesh and its version stamps are left out, so a copy skins into a mesh of its
// own on first use instead of writing into the original's.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other),
      bones(other.bones),
      rootBone(other.rootBone),
      updateWhenOffscreen(other.updateWhenOffscreen),
      localBoundsOverride(other.localBoundsOverride),
      hasLocalBoundsOverride(other.hasLocalBoundsOverride),
      mesh_(other.mesh_),
      weights_(other.weights_) {}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    // Weights belong to the old mesh's shapes, so they restart at zero, one for each shape of the
    // new mesh.
    weights_.assign(mesh_ ? mesh_->blendShapeCount() : 0, 0.f);
    skinnedFrame_ = ~0ull;
    skinDirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(weights_.size())) return 0.f;
    return weights_[index];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!mesh_ || index < 0 || index >= mesh_->blendShapeCount()) {
        Log::Error("[SkinnedMeshRenderer] blend shape index " + std::to_string(index) + " out of range");
        return;
    }
    if (weights_.size() < static_cast<size_t>(mesh_->blendShapeCount())) weights_.resize(mesh_->blendShapeCount(), 0.f);
    weights_[index] = weight;
    // Both marks are needed: the frame number lifts the once-per-frame limit, and the dirty flag
    // makes SkinStale() report a change although no version moved.
    skinnedFrame_ = ~0ull;
    skinDirty_ = true;
}

// Needs a non-null mesh_, which Skin() checks first. The stamps are one per bone, then the
// renderer's own transform, then the mesh: n + 2 in all. A call also records the new versions, so
// asking twice gives true and then false.
bool SkinnedMeshRenderer::SkinStale() {
    const size_t n = bones.size();
    bool stale = skinDirty_ || !skinned_ || skinnedVersions_.size() != n + 2;
    skinnedVersions_.resize(n + 2);
    auto check = [&](size_t i, uint64_t v) {
        if (skinnedVersions_[i] != v) stale = true, skinnedVersions_[i] = v;
    };
    // No early exit at the first difference: each stamp must be brought up to date, or the
    // remaining ones would force another skinning next frame.
    for (size_t b = 0; b < n; ++b) check(b, bones[b] ? bones[b]->version() : 0);
    check(n, transform()->version());
    check(n + 1, mesh_->version());
    skinDirty_ = false;
    return stale;
}

// Writes world-space vertices and normals into skinned_ (object space when there are no bones).
void SkinnedMeshRenderer::Skin() {
    if (!mesh_) return;
    uint64_t frame = static_cast<uint64_t>(Time::frameCount());
    // A bone moved after this frame's first call is picked up in the next frame, unless something
    // resets skinnedFrame_.
    if (skinnedFrame_ == frame && skinned_) return;
    skinnedFrame_ = frame;
    // Bones at rest cost nothing: the last result stands.
    if (!SkinStale()) return;
    if (!skinned_) skinned_ = std::make_shared<Mesh>();
    const Mesh& src = *mesh_;
    std::vector<Vector3>& pos = skinPos_;
    std::vector<Vector3>& nrm = skinNrm_;
    pos = src.vertices();
    nrm = src.normals();
    std::vector<Vector3> dp, dn;
    // Shapes are added before the bones act, since their offsets are in the mesh's own space.
    for (int s = 0; s < src.blendShapeCount() && s < static_cast<int>(weights_.size()); ++s) {
        if (weights_[s] == 0.f) continue;
        src.EvaluateBlendShape(s, weights_[s], dp, dn);
        for (size_t i = 0; i < pos.size() && i < dp.size(); ++i) pos[i] += dp[i];
        for (size_t i = 0; i < nrm.size() && i < dn.size(); ++i) nrm[i] += dn[i];
    }
    const auto& weights = src.boneWeights();
    const auto& bind = src.bindposes();
    // Bones apply only with one weight entry per vertex and some bind poses. Otherwise the
    // vertices stay in object space and Submit() supplies the transform.
    bool skin = !bones.empty() && weights.size() == pos.size() && !bind.empty();
    if (skin) {
        std::vector<Matrix4x4> mats(bones.size(), Matrix4x4::identity);
        Matrix4x4 fallback = transform()->localToWorldMatrix();
        for (size_t b = 0; b < bones.size(); ++b) {
            Transform* bt = bones[b].get();
            Matrix4x4 bp = b < bind.size() ? bind[b] : Matrix4x4::identity;
            // The bind pose takes a vertex from mesh space to bone space, then the bone takes it
            // to the world. A null bone is replaced by the renderer's own transform, and a missing
            // bind pose by identity.
            mats[b] = (bt ? bt->localToWorldMatrix() : fallback) * bp;
        }
        auto boneMat = [&](int i) -> const Matrix4x4& {
            return mats[std::clamp(i, 0, static_cast<int>(mats.size()) - 1)];
        };
        for (size_t i = 0; i < pos.size(); ++i) {
            const BoneWeight& w = weights[i];
            const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
            const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
            Vector3 p = Vector3::zero, n = Vector3::zero;
            float total = 0;
            const bool hasNormal = i < nrm.size();
            // Most vertices follow one or two bones: the others' zero weights cost nothing.
            for (int k = 0; k < 4; ++k) {
                if (weight[k] == 0.f) continue;
                const Matrix4x4& m = boneMat(index[k]);
                p += m.MultiplyPoint3x4(pos[i]) * weight[k];
                if (hasNormal) n += m.MultiplyVector(nrm[i]) * weight[k];
                total += weight[k];
            }
            // Dividing by the total evens out weights that don't add up to 1: 0.5 and 0.3 are
            // divided by 0.8. A vertex with no weight would divide by zero, so it follows the
            // renderer's transform instead.
            pos[i] = total > 1e-6f ? p / total : fallback.MultiplyPoint3x4(pos[i]);
            if (hasNormal) nrm[i] = total > 1e-6f ? n.normalized() : nrm[i];
        }
    }
    bool firstTime =
        skinned_->vertexCount() != static_cast<int>(pos.size()) || skinned_->subMeshCount() != src.subMeshCount();
    skinned_->SetVertices(pos);
    skinned_->SetNormals(nrm);
    if (firstTime) {
        skinned_->SetUV(src.uv());
        skinned_->SetUV2(src.uv2());
        skinned_->SetColors(src.colors());
        skinned_->SetSubMeshCount(src.subMeshCount());
        for (int s = 0; s < src.subMeshCount(); ++s) skinned_->SetTriangles(src.GetTriangles(s), s, false);
        skinned_->MarkDynamic();
    }
    skinned_->RecalculateBounds();
    skinnedWorld_ = skin;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (hasLocalBoundsOverride) return localBoundsOverride;
    return mesh_ ? mesh_->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    // World-space vertices already give a world box that follows the bones; otherwise the base
    // class derives it.
    if (skinned_ && skinnedWorld_ && !hasLocalBoundsOverride) return skinned_->bounds();
    return Renderer::bounds();
}

void SkinnedMeshRenderer::PrepareFrame() { Skin(); }

void SkinnedMeshRenderer::BakeMesh(Mesh& out) {
    // Lifts the once-per-frame limit so that bone moves made since this frame's skinning are
    // included.
    skinnedFrame_ = ~0ull;
    Skin();
    if (!skinned_) {
        out.Clear(false);
        return;
    }
    out = *skinned_;
    if (skinnedWorld_) {
        // Skinned vertices are in world space, so they are brought back to this object's local
        // space; without bones they are there already.
        Matrix4x4 inv = transform()->worldToLocalMatrix();
        std::vector<Vector3> v = out.vertices();
        std::vector<Vector3> n = out.normals();
        for (Vector3& p : v) p = inv.MultiplyPoint3x4(p);
        for (Vector3& d : n) d = inv.MultiplyVector(d).normalized();
        out.SetVertices(std::move(v));
        out.SetNormals(std::move(n));
        out.RecalculateBounds();
    }
}

void SkinnedMeshRenderer::Submit(const RenderView&, DrawList& out) {
    Skin();
    if (!skinned_) return;
    // Identity for world-space vertices, as the object's matrix would move them a second time.
    Matrix4x4 m = skinnedWorld_ ? Matrix4x4::identity : transform()->localToWorldMatrix();
    DrawSort sort = MakeSort();
    for (int s = 0; s < skinned_->subMeshCount(); ++s)
        out.DrawMesh(skinned_.get(), s, m, MaterialForDraw(s, ""), sort, propertyBlock());
}

}  // namespace engine
