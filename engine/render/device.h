#pragma once
// Internal: the graphics device behind the renderer. The GL device runs on a live OpenGL 3.3 core
// context; the null device (no context) skips every draw and reports failed reads. Only engine_render
// and the window include this.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::render {

// Per-camera (or per draw-now) values every program may read.
struct FrameUniforms {
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    Vector3 cameraPosition;
    Vector4 time;
    Vector4 screenParams;
    Vector4 lightDir{0.f, 1.f, 0.f, 0.f};
    Color lightColor = Color::black;
    Color ambientSky, ambientEquator, ambientGround;
    Color fogColor;
    Vector4 fogParams;
};

struct DrawCall {
    Material* material = nullptr;
    int pass = 0;
    Texture* mainTexture = nullptr;  // overrides _MainTex when set
    const MaterialPropertyBlock* properties = nullptr;
    Matrix4x4 model = Matrix4x4::identity;
    const Rect* scissor = nullptr;  // pixels of the current target
    bool noDepth = false;           // overlay: depth test and write off
};

class Device {
public:
    virtual ~Device() = default;
    virtual bool isNull() const = 0;
    virtual std::string description() const = 0;
    // Bumped for each new context so stale GPU names are recognised.
    virtual uint32_t generation() const = 0;

    virtual uint32_t TextureName(Texture2D& texture) = 0;  // creates and uploads dirty rows
    virtual void Upload(Texture2D& texture, bool mipmaps) = 0;
    virtual bool CreateTarget(RenderTexture& texture) = 0;
    virtual void ReleaseTexture(Texture::Gpu& gpu) = 0;
    virtual void ReleaseTarget(RenderTexture::GpuTarget& target) = 0;
    virtual void ReleaseMesh(Mesh::Gpu& gpu) = 0;
    virtual void GenerateMips(Texture& texture) = 0;
    // Makes a multisampled target's texture current before it is sampled or read.
    virtual void Resolve(RenderTexture& texture) = 0;

    // Binds a target (null: the screen) and a pixel viewport on it.
    virtual void BindTarget(RenderTexture* target, const Rect& viewport) = 0;
    virtual void Clear(bool color, bool depth, const Color& c, float depthValue) = 0;
    virtual void SetFrameUniforms(const FrameUniforms& u) = 0;
    virtual void DrawMesh(Mesh& mesh, int submesh, const DrawCall& call) = 0;
    virtual void DrawTriangles(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                               const DrawCall& call) = 0;
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) = 0;
    virtual void CopyTexture(Texture& source, Texture& dest) = 0;

    // Asynchronous read of a texture's pixels; Poll fills data once the GPU is done (or at once when wait).
    virtual uint64_t BeginReadback(Texture& source) = 0;
    virtual bool PollReadback(uint64_t id, bool wait, std::vector<uint8_t>& data, int& w, int& h, bool& error) = 0;

    virtual int drawCalls() const = 0;
    virtual void ResetCounters() = 0;
    // Waits for the GPU (benchmarks).
    virtual void Finish() = 0;
    // Ends a frame as a buffer swap would: an offscreen context hands the frame's work to the driver,
    // which otherwise keeps every frame's commands and buffers queued.
    virtual void EndFrame() {}
};

Device& CurrentDevice();
void SetDevice(std::unique_ptr<Device> device);
std::unique_ptr<Device> MakeGLDevice(bool headless);
// Frees the GL device's own objects while its context is still current.
void ReleaseGLDevice(Device& device);

}  // namespace engine::render
