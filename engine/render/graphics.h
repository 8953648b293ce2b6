#pragma once
// The immediate side of rendering: draw lists that renderers and other modules (particles, UI) fill
// for a camera, the screen-space batch the UI overlay draws into, Graphics (blit, copy, queued mesh
// draws, draw-now, render targets, read-back), GL (matrix stack and clears for draw-now) and
// asynchronous read-back. All GPU work happens on the main thread; without a device the calls are
// cheap no-ops and read-backs report an error (or the CPU pixels of a Texture2D).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

// The vertex of batched geometry (sprites, lines, trails, particles, UI).
struct BatchVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
    Vector2 uv2;
};

// Where an item goes in the camera's order. Items with the material's queue (or queue) at or above
// AlphaTest + 50 are transparent: drawn back-to-front after opaque ones, ordered first by sorting
// layer value and sorting order, then by distance. Opaque items draw front-to-back.
struct DrawSort {
    int sortingLayer = 0;  // the sorting layer's value (SortingLayer::GetLayerValueFromID), not its id
    int sortingOrder = 0;
    int queue = -1;  // -1: the material's render queue
    // Distance from the camera used for ordering; NaN computes it from the item's bounds centre.
    float distance = std::numeric_limits<float>::quiet_NaN();
};

// What a renderer sees of the camera it is drawn for.
struct RenderView {
    const Camera* camera = nullptr;
    Vector3 position;
    Vector3 forward{0.f, 0.f, 1.f};
    Vector3 right{1.f, 0.f, 0.f};
    Vector3 up{0.f, 1.f, 0.f};
    Matrix4x4 view;  // worldToCameraMatrix
    Matrix4x4 projection;
    bool orthographic = false;
    int pixelWidth = 0, pixelHeight = 0;
    float time = 0.f;
    // Distance used for sorting a point: along forward for orthographic cameras, Euclidean otherwise.
    float SortDistance(const Vector3& p) const;
};

// One camera's items for one frame. Pointers must stay valid until the frame is rendered (components
// keep their meshes and materials alive; transient geometry is copied into the list).
class DrawList {
public:
    void DrawMesh(Mesh* mesh, int submesh, const Matrix4x4& matrix, Material* material, const DrawSort& sort = {},
                  const MaterialPropertyBlock* properties = nullptr);
    // World-space triangles; consecutive items with the same material, texture and clip batch together.
    // texture (may be null) overrides the material's _MainTex.
    void DrawTriangles(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices, Material* material,
                       Texture* texture, const DrawSort& sort = {}, const Bounds* bounds = nullptr);
    // A quad given by corners bottom-left, bottom-right, top-right, top-left.
    void DrawQuad(const Vector3 corners[4], const Vector2 uvs[4], Color32 color, Material* material, Texture* texture,
                  const DrawSort& sort = {});

    size_t size() const { return items_.size(); }
    void Clear();

    struct Item {
        Mesh* mesh = nullptr;  // null: transient geometry in vertices_/indices_
        int submesh = 0;
        Matrix4x4 matrix;
        Material* material = nullptr;
        Texture* texture = nullptr;
        const MaterialPropertyBlock* properties = nullptr;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // indices count from firstVertex
        DrawSort sort;
        Vector3 center;
        int queue = 0;
        uint64_t sequence = 0;
    };
    std::vector<Item>& items() { return items_; }
    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<Item> items_;
    std::vector<BatchVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// The screen-space overlay batch (UI canvases in overlay mode): pixel coordinates of the screen with y
// up, drawn after every camera in submission order, without depth. A clip rect (pixels) scissors the
// draw; a null material is UI/Default.
class ScreenBatch {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void Draw(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices, Texture* texture,
              Material* material = nullptr, const Rect* clipRect = nullptr);
    void DrawQuad(const Rect& rect, Color32 color, Texture* texture = nullptr, const Rect& uv = Rect(0, 0, 1, 1),
                  Material* material = nullptr, const Rect* clipRect = nullptr);

    struct Item {
        Material* material = nullptr;
        Texture* texture = nullptr;
        bool clipped = false;
        Rect clip;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
    };
    const std::vector<Item>& items() const { return items_; }
    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    void Reset(int width, int height);

private:
    int width_ = 0, height_ = 0;
    std::vector<Item> items_;
    std::vector<BatchVertex> vertices_;
    std::vector<uint32_t> indices_;
};

class Graphics {
public:
    // True when a GL context is live and drawing happens.
    static bool hasDevice();
    static std::string deviceName();

    // Copies source into dest (null: the screen) through material's pass (all passes when -1), or a
    // plain copy without one. The material gets source as _MainTex. Scale and offset act on the uv.
    static void Blit(Texture* source, RenderTexture* dest);
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
    static void Blit(Texture* source, RenderTexture* dest, Vector2 scale, Vector2 offset);
    // Same-size copy on the GPU (a Texture2D destination also gets the pixels on the CPU when the
    // source is a readable Texture2D).
    static void CopyTexture(Texture* source, Texture* dest);

    // Queues a mesh for this frame's cameras (or one camera) on a layer.
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                         int layer, Camera* camera = nullptr, int submesh = 0,
                         const MaterialPropertyBlock* properties = nullptr);
    // Draws now into the active target with the pass made current by Material::SetPass and the GL
    // matrices; submesh -1 draws all.
    static void DrawMeshNow(Mesh* mesh, const Matrix4x4& matrix, int submesh = -1);

    // The target for draw-now and clears; null is the screen. Same as RenderTexture::SetActive.
    static void SetRenderTarget(RenderTexture* target);
    // Synchronous read of the active target (or of texture) as RGBA bytes, rows bottom-up. False without
    // a device.
    static bool ReadPixels(RenderTexture* texture, int x, int y, int width, int height, std::vector<Color32>& out);
    static bool ReadPixels(RenderTexture* texture, std::vector<Color32>& out);

    // Internal: mesh draws queued this frame; the render system takes them.
    struct QueuedMesh {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Matrix4x4 matrix;
        int layer = 0;
        const Camera* camera = nullptr;
        int submesh = 0;
        MaterialPropertyBlock properties;
        bool hasProperties = false;
    };
    static std::vector<QueuedMesh>& queuedMeshes();
};

// The matrix stack and clears that Graphics::DrawMeshNow uses, like an immediate-mode GL.
class GL {
public:
    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    // x and y 0..1 over the target, z -1..1.
    static void LoadOrtho();
    static void LoadPixelMatrix();
    static void LoadProjectionMatrix(const Matrix4x4& m);
    static void MultMatrix(const Matrix4x4& m);
    static Matrix4x4 modelview();
    static void SetModelview(const Matrix4x4& m);
    static Matrix4x4 projection();
    static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.f);
    // Pixel rectangle of the active target that draw-now covers.
    static void Viewport(const Rect& pixelRect);
    static void Flush();
};

struct AsyncGPUReadbackRequest {
    bool hasError = true;
    bool done = false;
    int width = 0, height = 0;
    std::vector<uint8_t> data;  // RGBA8, rows bottom-up
    std::span<const uint8_t> GetData() const { return data; }
    std::vector<Color32> GetData32() const;
};

class AsyncGPUReadback {
public:
    // Reads the texture (mip 0 only) without stalling; the callback runs on the main thread during a
    // later frame's start. A Texture2D source without a device reports its CPU pixels; a render
    // texture without a device reports an error.
    static void Request(Texture* source, int mipIndex, std::function<void(const AsyncGPUReadbackRequest&)> callback);
    static void Request(Texture* source, std::function<void(const AsyncGPUReadbackRequest&)> callback) {
        Request(source, 0, std::move(callback));
    }
    // Finishes every pending request now (their callbacks run inside this call).
    static void WaitAllRequests();
    static int pendingCount();
};

}  // namespace engine
