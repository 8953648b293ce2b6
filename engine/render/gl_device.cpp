// The OpenGL 3.3 core device. All calls run on the thread that owns the context (the main thread).
#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/context.h"
#include "engine/render/device.h"
#include "engine/render/quality.h"
#include "engine/render/render_internal.h"

namespace engine::render {

namespace {

// Uniforms that the device fills from the frame and the model matrix instead of from materials.
// The order must match kBuiltinNames, since Introspect stores the array index as the enum value,
// and kBuiltinCount has to stay last because it sizes that array.
enum Builtin {
    kObjectToWorld,
    kWorldToObject,
    kMatrixV,
    kMatrixP,
    kMatrixVP,
    kMatrixMVP,
    kTime,
    kScreenParams,
    kCameraPos,
    kLightDir,
    kLightColor,
    kAmbientSky,
    kAmbientEquator,
    kAmbientGround,
    kFogColor,
    kFogParams,
    kBuiltinCount
};
// A shader receives one of these values by declaring a uniform with exactly this name. With
// another spelling the uniform is taken for a material property.
const char* kBuiltinNames[kBuiltinCount] = {"_ObjectToWorld",  "_WorldToObject", "_MatrixV",
                                            "_MatrixP",        "_MatrixVP",      "_MatrixMVP",
                                            "_Time",           "_ScreenParams",  "_WorldSpaceCameraPos",
                                            "_LightDir",       "_LightColor",    "_AmbientSky",
                                            "_AmbientEquator", "_AmbientGround", "_FogColor",
                                            "_FogParams"};

// Increased before use, so the first GL device gets 1. That leaves 0 for the null device and for a
// GL device after ReleaseAll.
uint32_t g_generationCounter = 0;

// Introspect gives samplers a texture unit and treats other uniforms as values, so a sampler type
// that is not listed here would land among the values.
bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_3D ||
           type == GL_INT_SAMPLER_2D || type == GL_UNSIGNED_INT_SAMPLER_2D;
}

// The three format arguments of glTexImage2D: how the GPU stores a texel, then the channel layout
// and component type of the CPU data.
struct TexFormat {
    GLenum internal, format, type;
};

TexFormat FormatOf(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::RGB24:
            return {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE};
        // Both store one byte in the red channel. TextureName adds a swizzle for Alpha8 so that
        // the byte reads as alpha.
        case TextureFormat::R8:
        case TextureFormat::Alpha8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Formats without a case become 8-bit RGBA. CreateTarget passes no pixels, but GL still checks
// that format and type suit the internal format.
TexFormat FormatOf(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::RHalf:
            return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case RenderTextureFormat::RFloat:
            return {GL_R32F, GL_RED, GL_FLOAT};
        case RenderTextureFormat::ARGBHalf:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case RenderTextureFormat::ARGBFloat:
            return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        default:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

GLenum WrapOf(TextureWrapMode m) {
    switch (m) {
        case TextureWrapMode::Repeat:
            return GL_REPEAT;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_CLAMP_TO_EDGE;
    }
}

GLenum DepthFunc(CompareFunction f) {
    switch (f) {
        case CompareFunction::Always:
            return GL_ALWAYS;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::Never:
            return GL_NEVER;
    }
    // Reached for a value without a case above. With no default in the switch, a compiler can warn
    // when a new CompareFunction is not handled.
    return GL_LEQUAL;
}

// Byte offsets of the optional streams within one interleaved vertex, where -1 marks a stream that
// is left out and the position sits at 0. A mesh with normals and uv gets normal = 12, uv0 = 24
// and stride = 32.
struct MeshLayout {
    int stride = 0;
    int normal = -1, tangent = -1, color = -1, uv0 = -1, uv1 = -1;
};

// Turns draw calls into uploads, state changes and GL draws. GPU objects are made on first use and
// stamped with generation_, so names left over from an earlier context are recognised and
// replaced. Fields such as program_, blend_ and boundFbo_ mirror GL state to skip repeated calls.
// Code that changes this state directly must update the mirror or restore the state, or a later
// draw leaves out a change it needs.
class GLDevice final : public Device {
public:
    explicit GLDevice(bool headless) : headless_(headless) {
        generation_ = ++g_generationCounter;
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        description_ = std::string(version ? version : "?") + " | " + (renderer ? renderer : "?");
        // Rows are packed without padding. GL's default alignment of 4 would expect 12 bytes for a
        // row of three RGB24 texels, which has 9.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Clockwise triangles are front faces; this decides which side the Back and Front modes of
        // SetCull remove.
        glFrontFace(GL_CW);
        glGenVertexArrays(1, &dynVao_);
        glGenBuffers(1, &dynVbo_);
        glGenBuffers(1, &dynIbo_);
        // A vertex array records the attribute pointers and the element buffer binding, but not
        // the GL_ARRAY_BUFFER binding. That is why DrawTriangles binds dynVbo_ again and not
        // dynIbo_.
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
        const GLsizei stride = sizeof(BatchVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, position)));
        glEnableVertexAttribArray(3);
        // The four bytes are normalised, so 255 reaches the shader as 1.0. Locations 3, 4 and 5
        // are a_color, a_uv0 and a_uv1 as bound in Resolve; 1 and 2 stay disabled and read the
        // constants from SetGenericAttributes.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, color)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv2)));
        glBindVertexArray(0);
        SetGenericAttributes();
    }

    ~GLDevice() override {
        // The context may already be gone at exit; GraphicsContext::Shutdown frees what matters.
    }

    // Frees what the device itself owns: pending readbacks, the offscreen screen, the helper
    // framebuffers and the streaming buffers. The context must still be current. Textures and
    // meshes that belong to others are not touched here.
    void ReleaseAll() {
        for (auto& [id, rb] : readbacks_) {
            glDeleteBuffers(1, &rb.pbo);
            glDeleteSync(rb.fence);
        }
        readbacks_.clear();
        if (screen_) screen_->Release();
        screen_.reset();
        if (tempFbo_[0]) glDeleteFramebuffers(2, tempFbo_);
        glDeleteBuffers(1, &dynVbo_);
        glDeleteBuffers(1, &dynIbo_);
        glDeleteVertexArrays(1, &dynVao_);
        // Comes after the screen is released, because the release methods delete names just when
        // the generation matches. Names made by this device carry 1 or more, so a release that
        // arrives later makes no GL delete calls.
        generation_ = 0;
    }

    bool isNull() const override { return false; }
    std::string description() const override { return description_; }
    uint32_t generation() const override { return generation_; }

    // ---- textures ----

    void ApplySampler(Texture& t, bool hasMips) {
        Texture::Gpu& g = t.gpu();
        // Acts on whatever texture is bound to the active unit, so the caller has to bind t first.
        // Clearing the flag means unchanged settings cost no GL calls on the next use.
        if (!g.samplerDirty) return;
        g.samplerDirty = false;
        GLenum mag = t.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLenum min = mag;
        // With a mipmap filter, a texture that has no mip levels is incomplete and does not sample
        // properly, so these filters depend on hasMips. Trilinear blends two levels, the other
        // modes take the nearest one.
        if (hasMips)
            min = t.filterMode() == FilterMode::Point       ? GL_NEAREST_MIPMAP_NEAREST
                  : t.filterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                            : GL_LINEAR_MIPMAP_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(min));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(mag));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(WrapOf(t.wrapModeU())));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(WrapOf(t.wrapModeV())));
    }

    // Returns the GL name and brings the GPU copy up to date on the way: the whole image when size
    // or format changed, otherwise just the dirty rectangle. The work happens on the scratch unit,
    // so textures already bound on units 0 to 14 for a draw stay in place.
    uint32_t TextureName(Texture2D& t) override {
        Texture::Gpu& g = t.gpu();
        if (t.width() == 0 || t.height() == 0) {
            auto white = Texture2D::whiteTexture();
            // An empty texture is replaced by the white one. Comparing addresses stops endless
            // recursion in case the white texture is itself empty.
            return white.get() == &t ? 0 : TextureName(*white);
        }
        if (g.id == 0 || g.generation != generation_) {
            // A name from another context is dropped without a GL delete, which could hit an
            // unrelated texture in this one. The recorded size goes with it, so the comparison
            // below leads to a full upload.
            g = Texture::Gpu{};
            glGenTextures(1, &g.id);
            g.generation = generation_;
        }
        glActiveTexture(GL_TEXTURE0 + kScratchUnit);
        glBindTexture(GL_TEXTURE_2D, g.id);
        int fmt = static_cast<int>(t.format());
        TexFormat tf = FormatOf(t.format());
        auto data = t.rawData();
        bool realloc = g.width != t.width() || g.height != t.height() || g.format != fmt;
        if (realloc) {
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(tf.internal), t.width(), t.height(), 0, tf.format,
                         tf.type, data.data());
            g.width = t.width();
            g.height = t.height();
            g.format = fmt;
            g.samplerDirty = true;
            if (t.format() == TextureFormat::Alpha8) {
                // The texel reads as white with the stored byte as alpha: 255 becomes (1, 1, 1, 1)
                // and 0 becomes (1, 1, 1, 0).
                GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
                glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            }
            t.ClearDirty();
            if (t.mipChain()) glGenerateMipmap(GL_TEXTURE_2D);
        } else {
            auto [y0, y1] = t.dirtyRows();
            auto [x0, x1] = t.dirtyColumns();
            // A clean texture has a range whose start lies past its end, so nothing is uploaded
            // and just the sampler is checked.
            if (y0 <= y1 && x0 <= x1) {
                size_t bpp = static_cast<size_t>(BytesPerPixel(t.format()));
                size_t rowBytes = static_cast<size_t>(t.width()) * bpp;
                bool fullRows = x0 == 0 && x1 == t.width() - 1;
                // A sub-rectangle reads its rows out of the full-width pixel array.
                if (!fullRows) glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width());
                // Example for RGBA32, 100 texels wide, with columns 10 to 19 and rows 5 to 6
                // dirty: rowBytes is 400, the source starts at 400 * 5 + 4 * 10 = 2040, and 10 by
                // 2 texels go up.
                glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0 + 1, y1 - y0 + 1, tf.format, tf.type,
                                data.data() + rowBytes * y0 + bpp * x0);
                // The row length is context state and applies to later uploads too; left set, it
                // would skew a texture of another width.
                if (!fullRows) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                t.ClearDirty();
                if (t.mipChain()) glGenerateMipmap(GL_TEXTURE_2D);
            }
        }
        ApplySampler(t, t.mipChain());
        return g.id;
    }

    void Upload(Texture2D& t, bool) override { TextureName(t); }

    // Builds the framebuffer of a render texture, or returns true at once if this context already
    // has it. Without antialiasing the texture itself is drawn into. With it, drawing goes to a
    // multisampled renderbuffer on msaaFbo, and Resolve copies the result to the texture on fbo,
    // which is what shaders sample.
    bool CreateTarget(RenderTexture& t) override {
        RenderTexture::GpuTarget& tg = t.target();
        Texture::Gpu& g = t.gpu();
        if (tg.fbo && tg.generation == generation_) return true;
        tg = RenderTexture::GpuTarget{};
        g = Texture::Gpu{};
        TexFormat tf = FormatOf(t.format());
        glGenTextures(1, &g.id);
        g.generation = generation_;
        glActiveTexture(GL_TEXTURE0 + kScratchUnit);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(tf.internal), t.width(), t.height(), 0, tf.format, tf.type,
                     nullptr);
        g.width = t.width();
        g.height = t.height();
        g.samplerDirty = true;
        ApplySampler(t, false);
        glGenFramebuffers(1, &tg.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, tg.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
        // A setting of 0 counts as one sample and takes the path without multisampling, and
        // requests above 8 are cut to 8.
        int samples = std::clamp(t.antiAliasing, 1, 8);
        // From 24 bits up the depth buffer comes packed with a stencil buffer, which needs the
        // combined attachment point. Values from 1 to 23 give 16-bit depth without stencil, and 0
        // attaches nothing.
        GLenum depthFormat = t.depth() >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
        GLenum depthAttach = t.depth() >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        if (samples > 1) {
            glGenFramebuffers(1, &tg.msaaFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, tg.msaaFbo);
            glGenRenderbuffers(1, &tg.msaaColor);
            glBindRenderbuffer(GL_RENDERBUFFER, tg.msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, tf.internal, t.width(), t.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, tg.msaaColor);
            if (t.depth() > 0) {
                glGenRenderbuffers(1, &tg.depthRb);
                glBindRenderbuffer(GL_RENDERBUFFER, tg.depthRb);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, t.width(), t.height());
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, tg.depthRb);
            }
        } else if (t.depth() > 0) {
            glGenRenderbuffers(1, &tg.depthRb);
            glBindRenderbuffer(GL_RENDERBUFFER, tg.depthRb);
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, t.width(), t.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, tg.depthRb);
        }
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Stamped before the status is looked at, because ReleaseTarget deletes the framebuffers
        // and renderbuffers just for a matching generation, and the failure path relies on that.
        tg.generation = generation_;
        // A target can be created in the middle of a draw, when BindTexture meets a render texture
        // for the first time, so the draw target has to be put back.
        RestoreFramebuffer();
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            LogOnce("fbo-incomplete", "[Render] render texture " + std::to_string(t.width()) + "x" +
                                          std::to_string(t.height()) + " is incomplete on this device");
            ReleaseTarget(tg);
            ReleaseTexture(g);
            tg = RenderTexture::GpuTarget{};
            g = Texture::Gpu{};
            return false;
        }
        return true;
    }

    // A texture from another context is forgotten without a GL call, since its name may belong to
    // something else in this one. Clearing the id is enough for TextureName to create a new
    // texture.
    void ReleaseTexture(Texture::Gpu& g) override {
        if (g.id && g.generation == generation_) glDeleteTextures(1, &g.id);
        g.id = 0;
    }

    void ReleaseTarget(RenderTexture::GpuTarget& tg) override {
        if (tg.generation == generation_) {
            if (tg.fbo) glDeleteFramebuffers(1, &tg.fbo);
            if (tg.msaaFbo) glDeleteFramebuffers(1, &tg.msaaFbo);
            if (tg.msaaColor) glDeleteRenderbuffers(1, &tg.msaaColor);
            if (tg.depthRb) glDeleteRenderbuffers(1, &tg.depthRb);
            // Deleting a bound framebuffer makes GL fall back to 0, and a new one may get the old
            // name. Marking the binding as unknown forces the next BindTarget to bind for real.
            boundFbo_ = ~0u;
        }
        tg = RenderTexture::GpuTarget{};
    }

    void ReleaseMesh(Mesh::Gpu& g) override {
        if (g.generation == generation_) {
            if (g.vao) glDeleteVertexArrays(1, &g.vao);
            if (g.vbo) glDeleteBuffers(1, &g.vbo);
            if (g.ibo) glDeleteBuffers(1, &g.ibo);
        }
        g = Mesh::Gpu{};
    }

    void GenerateMips(Texture& t) override {
        uint32_t id = t.NativeHandle();
        if (!id) return;
        glActiveTexture(GL_TEXTURE0 + kScratchUnit);
        glBindTexture(GL_TEXTURE_2D, id);
        glGenerateMipmap(GL_TEXTURE_2D);
    }

    // Copies the multisampled colours into the texture. A target without msaaFbo is drawn into
    // directly and needs nothing. No flag records whether anything was drawn since the last copy,
    // so each call repeats it.
    void Resolve(RenderTexture& t) override {
        RenderTexture::GpuTarget& tg = t.target();
        if (!tg.msaaFbo || tg.generation != generation_) return;
        bool scissor = scissorOn_;
        // The blit obeys the scissor test, so a clip rectangle left from a draw would limit the
        // copy to part of the image.
        if (scissor) glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, tg.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, tg.fbo);
        // GL requires equal source and destination rectangles when it resolves a multisampled
        // framebuffer.
        glBlitFramebuffer(0, 0, t.width(), t.height(), 0, 0, t.width(), t.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        RestoreFramebuffer();
    }

    // Puts back the draw target after a helper bound another framebuffer.
    void RestoreFramebuffer() {
        // The value ~0u means that no target is known. Nothing is bound back then, and the next
        // BindTarget sets one.
        if (boundFbo_ != ~0u) glBindFramebuffer(GL_FRAMEBUFFER, boundFbo_);
    }

    // ---- targets ----

    RenderTexture* Screen() {
        // Null tells the callers to use framebuffer 0, which the window provides. A headless
        // context has none, so a texture with 24-bit depth takes its place. It is rebuilt when the
        // size or antialiasing level changes, so a pointer to it must not be kept across frames.
        if (!headless_) return nullptr;
        int w = std::max(1, GraphicsContext::drawableWidth()), h = std::max(1, GraphicsContext::drawableHeight());
        int aa = std::max(1, QualitySettings::effectiveAntiAliasing());
        if (!screen_ || screen_->width() != w || screen_->height() != h || screen_->antiAliasing != aa) {
            if (screen_) screen_->Release();
            screen_ = std::make_unique<RenderTexture>(w, h, 24);
            screen_->name = "Screen";
            screen_->antiAliasing = aa;
            CreateTarget(*screen_);
        }
        return screen_.get();
    }

    // Picks the framebuffer to draw into, which is the multisampled one where it exists. Reads go
    // through ReadFbo instead, which gives the resolved one.
    GLuint FboOf(RenderTexture* target) {
        if (!target) target = Screen();
        if (!target) return 0;
        if (!CreateTarget(*target)) return 0;
        return target->target().msaaFbo ? target->target().msaaFbo : target->target().fbo;
    }

    void BindTarget(RenderTexture* target, const Rect& viewport) override {
        GLuint fbo = FboOf(target);
        // The comparison holds because helpers that bind another framebuffer call
        // RestoreFramebuffer, or reset boundFbo_ when they delete one.
        if (fbo != boundFbo_) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            boundFbo_ = fbo;
        }
        RenderTexture* t = target ? target : Screen();
        targetW_ = t ? t->width() : GraphicsContext::drawableWidth();
        targetH_ = t ? t->height() : GraphicsContext::drawableHeight();
        viewport_ = viewport;
        glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
                   static_cast<GLsizei>(viewport.height));
    }

    void Clear(bool color, bool depth, const Color& c, float depthValue) override {
        if (!color && !depth) return;
        // glClear is limited by the scissor box and ignores the viewport. For a camera that covers
        // half of the target, this box keeps the other half from being cleared.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(viewport_.x), static_cast<GLint>(viewport_.y),
                  static_cast<GLsizei>(viewport_.width), static_cast<GLsizei>(viewport_.height));
        GLbitfield bits = 0;
        if (color) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (depth) {
            // The depth mask applies to clears as well, and an earlier draw may have switched it
            // off. depthWrite_ changes along with it so that SetDepth still knows the real state.
            glDepthMask(GL_TRUE);
            depthWrite_ = 1;
            glClearDepth(depthValue);
            bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        }
        glClear(bits);
        // Scissoring ends up off whatever it was before; Prepare turns it on again for a call that
        // has a rectangle.
        glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
    }

    void SetFrameUniforms(const FrameUniforms& u) override {
        frame_ = u;
        // Multiplied once here, because both _MatrixVP and _MatrixMVP use the product. The view
        // applies first, then the projection.
        viewProj_ = u.projection * u.view;
        // The stamp is part of DrawKey, so the next draw cannot equal the previous one and sends
        // the new camera, light and fog values to its program.
        ++frameStamp_;
        lastKey_ = {};
    }

    // ---- programs ----

    GLuint Compile(GLenum type, const std::string& source, const std::string& shaderName, std::string& log) {
        GLuint s = glCreateShader(type);
        const char* src = source.c_str();
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        // The log names the shader and the stage. The result 0 is no valid shader name, so Resolve
        // can test for it.
        if (!ok) {
            char buf[2048];
            GLsizei n = 0;
            glGetShaderInfoLog(s, sizeof buf, &n, buf);
            log = shaderName + (type == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + std::string(buf, n);
            glDeleteShader(s);
            return 0;
        }
        return s;
    }

    // Puts the version line first, as GLSL requires, then a define for each keyword, then the body
    // with its includes expanded. Keywords "FOG SOFT" give "#define FOG 1" and "#define SOFT 1";
    // doubled spaces give empty pieces, which are skipped.
    std::string Source(const std::string& body, const std::string& keywords) {
        std::string out = "#version 330 core\n";
        size_t start = 0;
        while (start < keywords.size()) {
            size_t end = keywords.find(' ', start);
            if (end == std::string::npos) end = keywords.size();
            if (end > start) out += "#define " + keywords.substr(start, end - start) + " 1\n";
            start = end + 1;
        }
        out += ExpandIncludes(body);
        return out;
    }

    // Finds or builds the program for a pass and a keyword string. Variants are stored on the
    // shader and compared by generation too, so a new context compiles them again. Failures are
    // stored as well: later draws get null at once instead of compiling the same broken source
    // each time.
    Shader::Variant* Resolve(Shader& shader, int pass, const std::string& keywords) {
        for (auto& v : shader.variants())
            if (v.pass == pass && v.generation == generation_ && v.keywords == keywords) return v.failed ? nullptr : &v;
        Shader::Variant v;
        v.keywords = keywords;
        v.pass = pass;
        v.generation = generation_;
        const ShaderPassDesc& pd = shader.desc().passes[pass];
        std::string log;
        GLuint vs = Compile(GL_VERTEX_SHADER, Source(pd.vertex, keywords), shader.name(), log);
        // The fragment stage is compiled just when the vertex stage worked, so the log keeps the
        // first error.
        GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, Source(pd.fragment, keywords), shader.name(), log) : 0;
        if (vs && fs) {
            GLuint prog = glCreateProgram();
            glAttachShader(prog, vs);
            glAttachShader(prog, fs);
            const char* attribs[6] = {"a_position", "a_normal", "a_tangent", "a_color", "a_uv0", "a_uv1"};
            // Fixed locations let one vertex array serve different programs. The numbers are the
            // ones used in the constructor, SetGenericAttributes and UploadMesh, and they have to
            // be bound before linking to take effect.
            for (GLuint i = 0; i < 6; ++i) glBindAttribLocation(prog, i, attribs[i]);
            glBindFragDataLocation(prog, 0, "o_color");
            glLinkProgram(prog);
            GLint ok = 0;
            glGetProgramiv(prog, GL_LINK_STATUS, &ok);
            if (!ok) {
                char buf[2048];
                GLsizei n = 0;
                glGetProgramInfoLog(prog, sizeof buf, &n, buf);
                log = shader.name() + " (link): " + std::string(buf, n);
                glDeleteProgram(prog);
            } else {
                v.program = prog;
            }
        }
        // While a shader is attached to a program this just marks it, and GL frees it together
        // with the program.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!v.program) {
            v.failed = true;
            LogOnce("shader-fail:" + shader.name() + ":" + keywords,
                    "[Render] shader '" + shader.name() + "' does not compile; drawing in magenta: " + log);
            shader.variants().push_back(std::move(v));
            return nullptr;
        }
        Introspect(v);
        shader.variants().push_back(std::move(v));
        return &shader.variants().back();
    }

    // Sorts the active uniforms so that Prepare need not ask GL for names on each draw. Samplers
    // get a fixed texture unit. Values get a role: 0 for a material property, 1 for a texture's
    // scale and offset, 2 for its texel size, 3 for a built-in. The program is bound because
    // glUniform1i writes to the current one, and it stays bound, which program_ records.
    void Introspect(Shader::Variant& v) {
        GLint count = 0;
        glGetProgramiv(v.program, GL_ACTIVE_UNIFORMS, &count);
        glUseProgram(v.program);
        program_ = v.program;
        int unit = 0;
        for (GLint i = 0; i < count; ++i) {
            char nameBuf[256];
            GLsizei len = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(v.program, static_cast<GLuint>(i), sizeof nameBuf, &len, &size, &type, nameBuf);
            std::string name(nameBuf, len);
            // GL reports an array as name[0]. The suffix is cut so that the id equals the one for
            // the plain name.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
            GLint loc = glGetUniformLocation(v.program, name.c_str());
            // Members of a uniform block are listed as active but have no location, so they cannot
            // be set from here.
            if (loc < 0) continue;
            if (IsSampler(type)) {
                // Units 0 to 14 are given out and 15 stays free for uploads, so a sixteenth
                // sampler gets no unit.
                if (unit >= kScratchUnit) continue;
                glUniform1i(loc, unit);
                v.samplers.emplace_back(Shader::PropertyToID(name), unit++);
                continue;
            }
            Shader::Variant::Uniform u;
            u.location = loc;
            u.type = type;
            u.size = size;
            for (int b = 0; b < kBuiltinCount; ++b)
                if (name == kBuiltinNames[b]) u.role = 3, u.builtin = b;
            if (u.role != 3) {
                auto endsWith = [&](const char* suffix) {
                    size_t n = std::strlen(suffix);
                    return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
                };
                // Both suffixes lead back to the texture: _MainTex_ST loses 3 characters and
                // _MainTex_TexelSize loses 10, and each then carries the id of _MainTex.
                if (endsWith("_ST"))
                    u.role = 1, u.id = Shader::PropertyToID(name.substr(0, name.size() - 3));
                else if (endsWith("_TexelSize"))
                    u.role = 2, u.id = Shader::PropertyToID(name.substr(0, name.size() - 10));
                else
                    u.id = Shader::PropertyToID(name);
            }
            v.uniforms.push_back(u);
        }
    }

    // ---- state ----

    void SetBlend(BlendMode mode) {
        if (static_cast<int>(mode) == blend_) return;
        blend_ = static_cast<int>(mode);
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        switch (mode) {
            case BlendMode::Alpha:
                // Alpha has its own source factor of one. Drawing alpha 0.5 over an empty target
                // leaves 0.5 this way, while the colour factor would square it to 0.25.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                // The factors zero and one for alpha keep the target's alpha as it was;
                // SoftAdditive and Multiply do the same.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::SoftAdditive:
                // The brighter the target, the less is added: over 0.75 a source of 1 adds 0.25,
                // so the sum stops at 1.
                glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Multiply:
                glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
                break;
            default:
                break;
        }
    }

    void SetDepth(bool test, CompareFunction func, bool write) {
        // One number covers the switch and the function, with -1 for a disabled test. While the
        // test is off, a different function alone sends nothing; it goes to GL when the test comes
        // back on.
        int t = test ? static_cast<int>(func) : -1;
        if (t != depthTest_) {
            depthTest_ = t;
            if (!test)
                glDisable(GL_DEPTH_TEST);
            else
                glEnable(GL_DEPTH_TEST), glDepthFunc(DepthFunc(func));
        }
        int w = write ? 1 : 0;
        if (w != depthWrite_) {
            depthWrite_ = w;
            glDepthMask(write ? GL_TRUE : GL_FALSE);
        }
    }

    void SetCull(CullMode mode) {
        if (static_cast<int>(mode) == cull_) return;
        cull_ = static_cast<int>(mode);
        if (mode == CullMode::Off) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }

    void SetScissor(const Rect* r) {
        if (!r) {
            if (scissorOn_) glDisable(GL_SCISSOR_TEST), scissorOn_ = false;
            return;
        }
        if (!scissorOn_) glEnable(GL_SCISSOR_TEST), scissorOn_ = true;
        // Rounds outward so that partly covered pixels are kept: x from 10.4 to 20.2 becomes 10 to
        // 21, a width of 11. The size is held at 0 or more, because a negative one is a GL error.
        int x0 = static_cast<int>(std::floor(r->xMin())), y0 = static_cast<int>(std::floor(r->yMin()));
        int x1 = static_cast<int>(std::ceil(r->xMax())), y1 = static_cast<int>(std::ceil(r->yMax()));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }

    // Constants that a shader reads for streams a mesh does not have: a normal along -z, a tangent
    // along +x with w = 1, white, and zero uv. They belong to the context and not to a vertex
    // array, so the constructor sets them once.
    void SetGenericAttributes() {
        glVertexAttrib3f(1, 0.f, 0.f, -1.f);
        glVertexAttrib4f(2, 1.f, 0.f, 0.f, 1.f);
        glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);
        glVertexAttrib2f(4, 0.f, 0.f);
        glVertexAttrib2f(5, 0.f, 0.f);
    }

    // Makes a texture ready for sampling on a unit. A Texture2D gets its pending uploads, and a
    // render texture is created if needed and resolved. Null, another texture type or a failed
    // target leaves id at 0, and white is bound in its place.
    uint32_t BindTexture(Texture* t, int unit) {
        uint32_t id = 0;
        if (t) {
            if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
                if (CreateTarget(*rt)) {
                    Resolve(*rt);
                    id = rt->gpu().id;
                }
            } else if (auto* t2 = dynamic_cast<Texture2D*>(t)) {
                id = TextureName(*t2);
            }
        }
        if (!id) id = TextureName(*Texture2D::whiteTexture());
        // The unit is selected after the lookups, because TextureName and CreateTarget switch to
        // the scratch unit.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, id);
        // Meant for a render texture whose sampler flag was set after its creation. For a filled
        // Texture2D, TextureName has already cleared the flag. It has to follow the bind, since
        // ApplySampler writes to the bound texture.
        if (t && t->gpu().samplerDirty) ApplySampler(*t, false);
        return id;
    }

    // Finds a property: the per-draw block, then the material, then the globals.
    const MaterialPropertyBlock::Value* FindValue(int id, const Material& m, const MaterialPropertyBlock* props) {
        if (props) {
            auto it = props->values().find(id);
            if (it != props->values().end()) return &it->second;
        }
        auto it = m.values().find(id);
        if (it != m.values().end()) return &it->second;
        auto& g = GlobalProperties().values();
        auto gi = g.find(id);
        return gi != g.end() ? &gi->second : nullptr;
    }
    // Searches in the same order as FindValue, but a slot may hold a scale and offset without a
    // texture. In the block such a slot is passed over. In the material it still counts, unless
    // the globals have a slot with the same id.
    const MaterialPropertyBlock::TextureSlot* FindTexture(int id, const Material& m,
                                                          const MaterialPropertyBlock* props) {
        if (props) {
            auto it = props->textures().find(id);
            if (it != props->textures().end() && it->second.texture) return &it->second;
        }
        auto it = m.textures().find(id);
        if (it != m.textures().end() && (it->second.texture || !GlobalProperties().textures().count(id)))
            return &it->second;
        auto& g = GlobalProperties().textures();
        auto gi = g.find(id);
        return gi != g.end() ? &gi->second : nullptr;
    }

    // The uniform's declared type decides what is sent, not the kind of the stored value: a vec2
    // takes x and y of whatever is there. A missing property sends a default Value, and a mat4
    // without a matrix gets the identity, so what another material left in the program is
    // overwritten.
    void UploadValue(const Shader::Variant::Uniform& u, const MaterialPropertyBlock::Value* v) {
        static const MaterialPropertyBlock::Value zero;
        if (!v) v = &zero;
        switch (u.type) {
            case GL_FLOAT:
                // The smaller count keeps the read inside the stored data and the write inside the
                // uniform: 10 floats for an array of 8 send 8.
                if (u.size > 1 && v->kind == MaterialPropertyBlock::Kind::FloatArray)
                    glUniform1fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(v->floats.size())),
                                 v->floats.data());
                else
                    glUniform1f(u.location, v->v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(u.location, v->v.x, v->v.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(u.location, v->v.x, v->v.y, v->v.z);
                break;
            case GL_FLOAT_VEC4:
                if (u.size > 1 && v->kind == MaterialPropertyBlock::Kind::VectorArray)
                    glUniform4fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(v->vectors.size())),
                                 reinterpret_cast<const float*>(v->vectors.data()));
                else
                    glUniform4f(u.location, v->v.x, v->v.y, v->v.z, v->v.w);
                break;
            case GL_INT:
            case GL_BOOL:
                glUniform1i(u.location, static_cast<int>(v->v.x));
                break;
            case GL_FLOAT_MAT4: {
                const Matrix4x4& m = v->kind == MaterialPropertyBlock::Kind::Matrix ? v->m : Matrix4x4::identity;
                // GL_FALSE means that the sixteen floats are passed as column-major, without a
                // transpose.
                glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
                break;
            }
            default:
                break;
        }
    }

    void UploadBuiltin(const Shader::Variant::Uniform& u, const Matrix4x4& model) {
        const FrameUniforms& f = frame_;
        auto v4 = [&](const Vector4& v) { glUniform4f(u.location, v.x, v.y, v.z, v.w); };
        auto mat = [&](const Matrix4x4& m) { glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m); };
        switch (u.builtin) {
            case kObjectToWorld:
                mat(model);
                break;
            case kWorldToObject:
                // The identity is its own inverse, so the inversion is left out for it.
                mat(model.isIdentity() ? Matrix4x4::identity : model.inverse());
                break;
            case kMatrixV:
                mat(f.view);
                break;
            case kMatrixP:
                mat(f.projection);
                break;
            case kMatrixVP:
                mat(viewProj_);
                break;
            case kMatrixMVP:
                // The model applies first, then the view, then the projection.
                mat(viewProj_ * model);
                break;
            case kTime:
                v4(f.time);
                break;
            case kScreenParams:
                v4(f.screenParams);
                break;
            case kCameraPos:
                glUniform3f(u.location, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
                break;
            case kLightDir:
                v4(f.lightDir);
                break;
            case kLightColor:
                v4(Vector4(f.lightColor));
                break;
            case kAmbientSky:
                v4(Vector4(f.ambientSky));
                break;
            case kAmbientEquator:
                v4(Vector4(f.ambientEquator));
                break;
            case kAmbientGround:
                v4(Vector4(f.ambientGround));
                break;
            case kFogColor:
                v4(Vector4(f.fogColor));
                break;
            case kFogParams:
                v4(f.fogParams);
                break;
            default:
                break;
        }
    }

    // Records what the uniforms were last filled from. Versions stand next to the pointers because
    // a material or block can be edited in place. The model matrix, scissor and depth flag are not
    // part of the key, since Prepare handles them on each draw.
    struct DrawKey {
        GLuint program = 0;
        const Material* material = nullptr;
        uint64_t materialVersion = 0;
        const MaterialPropertyBlock* props = nullptr;
        uint64_t propsVersion = 0;
        const Texture* mainTexture = nullptr;
        uint64_t frameStamp = 0;
        bool operator==(const DrawKey&) const = default;
    };

    // Binds program, properties, textures and fixed-function state; false when nothing can be drawn.
    bool Prepare(const DrawCall& call) {
        static const int kMainTex = Shader::PropertyToID("_MainTex");
        Material* material = call.material;
        // Made on the first call and kept for the rest of the run. Its programs still depend on
        // the generation check in Resolve, so it works with a later device too.
        static std::shared_ptr<Material> errorMaterial = std::make_shared<Material>(Shader::ErrorShader());
        if (!material) material = errorMaterial.get();
        Shader* shader = material->shader() ? material->shader().get() : Shader::ErrorShader().get();
        // A pass out of range moves to the nearest valid one: with two passes, 5 becomes 1. A
        // shader without passes gives 0, and the passCount test further down keeps that from being
        // used as an index.
        int pass = std::clamp(call.pass, 0, std::max(0, shader->passCount() - 1));
        const std::string* keywords = &material->keywordKey();
        std::string combined;
        // A sorted set removes duplicates and fixes the order, so the same combination gives the
        // same string and Resolve finds the stored variant. Without global keywords the material's
        // own key is used and no string is built.
        if (!GlobalKeywordSet().empty()) {
            std::set<std::string, std::less<>> all(GlobalKeywordSet().begin(), GlobalKeywordSet().end());
            for (auto& k : material->shaderKeywords()) all.insert(k);
            for (auto& k : all) combined += (combined.empty() ? "" : " ") + k;
            keywords = &combined;
        }
        Shader::Variant* v = shader->passCount() > 0 ? Resolve(*shader, pass, *keywords) : nullptr;
        // The material is swapped along with the shader, so blend mode and properties also come
        // from the error material. The draw is given up just when the error shader fails too.
        if (!v) {
            material = errorMaterial.get();
            shader = Shader::ErrorShader().get();
            pass = 0;
            v = Resolve(*shader, 0, "");
            if (!v) return false;
        }
        if (program_ != v->program) {
            glUseProgram(v->program);
            program_ = v->program;
        }
        const ShaderPassDesc& pd = shader->desc().passes[pass];
        SetBlend(material->hasBlendOverride() ? material->blendOverride() : pd.blend);
        if (call.noDepth)
            SetDepth(false, pd.zTest, false);
        else
            SetDepth(pd.zTest != CompareFunction::Always, pd.zTest, pd.zWrite);
        SetCull(pd.cull);
        SetScissor(call.scissor);

        DrawKey key{v->program,
                    material,
                    material->version(),
                    call.properties,
                    call.properties ? call.properties->version() : 0,
                    call.mainTexture,
                    frameStamp_};
        // Uniform values stay in the program and textures stay bound to their units, so a draw
        // with an equal key directly after the last one can keep both.
        bool same = key == lastKey_;
        lastKey_ = key;
        for (const auto& u : v->uniforms) {
            if (u.role == 3) {
                // These three depend on the model matrix, which the key leaves out, so they go up
                // on each draw. The other built-ins come from the frame and wait for a different
                // key.
                if (u.builtin == kObjectToWorld || u.builtin == kWorldToObject || u.builtin == kMatrixMVP || !same)
                    UploadBuiltin(u, call.model);
                continue;
            }
            if (same) continue;
            if (u.role == 0) {
                UploadValue(u, FindValue(u.id, *material, call.properties));
            } else {
                Texture* tex = nullptr;
                Vector2 scale = Vector2::one, offset = Vector2::zero;
                if (u.id == kMainTex && call.mainTexture) tex = call.mainTexture;
                // A texture passed with the call takes precedence, but scale and offset still come
                // from the slot. Without a slot they stay at one and zero.
                if (const auto* slot = FindTexture(u.id, *material, call.properties)) {
                    if (!tex) tex = slot->texture.get();
                    scale = slot->scale;
                    offset = slot->offset;
                }
                if (u.role == 1) {
                    glUniform4f(u.location, scale.x, scale.y, offset.x, offset.y);
                } else {
                    float w = tex ? static_cast<float>(tex->width()) : 1.f,
                          h = tex ? static_cast<float>(tex->height()) : 1.f;
                    // The vector holds 1/w, 1/h, w and h: a 256 by 128 texture gives 0.00390625,
                    // 0.0078125, 256, 128. Raising the divisor to at least 1 avoids a division by
                    // zero for an empty texture.
                    glUniform4f(u.location, 1.f / std::max(1.f, w), 1.f / std::max(1.f, h), w, h);
                }
            }
        }
        if (!same) {
            for (auto [id, unit] : v->samplers) {
                Texture* tex = nullptr;
                if (id == kMainTex && call.mainTexture)
                    tex = call.mainTexture;
                else if (const auto* slot = FindTexture(id, *material, call.properties))
                    tex = slot->texture.get();
                BindTexture(tex, unit);
            }
        }
        return true;
    }

    // ---- draws ----

    MeshLayout Layout(const Mesh& m) {
        MeshLayout l;
        size_t n = m.vertices().size();
        // The position comes first with three floats, 12 bytes. The streams follow in the fixed
        // order below, and UploadMesh writes to the same offsets.
        int off = 12;
        auto fits = [&](size_t s, const char* what) {
            if (s == 0) return false;
            // A stream needs one entry for each vertex. An empty one simply counts as absent,
            // while a wrong count is logged and left out, because UploadMesh would read past the
            // end of one that is too short.
            if (s != n) {
                LogOnce(std::string("mesh-stream:") + m.name + what,
                        "[Render] mesh '" + m.name + "': " + what + " count does not match the vertices; ignored");
                return false;
            }
            return true;
        };
        if (fits(m.normals().size(), "normals")) l.normal = off, off += 12;
        if (fits(m.tangents().size(), "tangents")) l.tangent = off, off += 16;
        // Four bytes and not sixteen: UploadMesh converts colours to Color32, and the normalised
        // attribute brings them back to the range 0 to 1.
        if (fits(m.colors().size(), "colors")) l.color = off, off += 4;
        if (fits(m.uv().size(), "uv")) l.uv0 = off, off += 8;
        if (fits(m.uv2().size(), "uv2")) l.uv1 = off, off += 8;
        l.stride = off;
        return l;
    }

    // Brings the buffers up to date and returns at once when the uploaded version is the mesh's
    // current one. The separate streams are woven into scratch_, which keeps its memory between
    // calls, and go up as one vertex buffer.
    bool UploadMesh(Mesh& m) {
        Mesh::Gpu& g = m.gpu();
        if (g.generation == generation_ && g.version == m.version() && g.vao) return true;
        if (g.generation != generation_) g = Mesh::Gpu{};
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            g.generation = generation_;
        }
        MeshLayout l = Layout(m);
        size_t n = m.vertices().size();
        scratch_.resize(n * l.stride);
        uint8_t* base = scratch_.data();
        for (size_t i = 0; i < n; ++i) {
            uint8_t* p = base + i * l.stride;
            std::memcpy(p, &m.vertices()[i], 12);
            if (l.normal >= 0) std::memcpy(p + l.normal, &m.normals()[i], 12);
            if (l.tangent >= 0) std::memcpy(p + l.tangent, &m.tangents()[i], 16);
            if (l.color >= 0) {
                Color32 c(m.colors()[i]);
                std::memcpy(p + l.color, &c, 4);
            }
            if (l.uv0 >= 0) std::memcpy(p + l.uv0, &m.uv()[i], 8);
            if (l.uv1 >= 0) std::memcpy(p + l.uv1, &m.uv2()[i], 8);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        GLenum usage = m.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // An equal size that is not zero overwrites the existing storage. Another size, as on the
        // first upload, allocates it anew.
        if (g.vboBytes == scratch_.size() && g.vboBytes)
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size()), base);
        else
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), base, usage);
        g.vboBytes = scratch_.size();
        auto attrib = [&](GLuint index, int offset, GLint comps, GLenum type, GLboolean norm) {
            if (offset < 0) {
                // The vertex array may come from an earlier version of the mesh that had this
                // stream. Switched off, the attribute reads the constant from SetGenericAttributes
                // instead of an outdated offset.
                glDisableVertexAttribArray(index);
                return;
            }
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, comps, type, norm, l.stride,
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(offset)));
        };
        attrib(0, 0, 3, GL_FLOAT, GL_FALSE);
        attrib(1, l.normal, 3, GL_FLOAT, GL_FALSE);
        attrib(2, l.tangent, 4, GL_FLOAT, GL_FALSE);
        attrib(3, l.color, 4, GL_UNSIGNED_BYTE, GL_TRUE);
        attrib(4, l.uv0, 2, GL_FLOAT, GL_FALSE);
        attrib(5, l.uv1, 2, GL_FLOAT, GL_FALSE);
        // Bound while the mesh's vertex array is current, which then remembers the index buffer,
        // so DrawMesh has just the array to bind.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        // A mesh deformed every frame keeps its indices: only the vertex buffer goes up again.
        if (g.indexVersion != m.indexVersion() || g.version == 0) {
            const auto& idx = m.indexBuffer();
            // Indices take 32 bits, which matches GL_UNSIGNED_INT in the draw calls.
            size_t bytes = idx.size() * 4;
            if (g.iboBytes == bytes && bytes)
                glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), idx.data());
            else
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), idx.data(), usage);
            g.iboBytes = bytes;
            g.indexVersion = m.indexVersion();
        }
        glBindVertexArray(0);
        // Written after the index step, which takes a version of 0 as the sign that nothing was
        // uploaded yet.
        g.version = m.version();
        return true;
    }

    static GLenum Topology(MeshTopology t) {
        switch (t) {
            case MeshTopology::Lines:
                return GL_LINES;
            case MeshTopology::LineStrip:
                return GL_LINE_STRIP;
            case MeshTopology::Points:
                return GL_POINTS;
            default:
                return GL_TRIANGLES;
        }
    }

    // Submesh numbers out of range and empty meshes are skipped without a message and do not count
    // as draw calls. The vertex array is bound after the upload, because UploadMesh ends by
    // unbinding it.
    void DrawMesh(Mesh& mesh, int submesh, const DrawCall& call) override {
        if (submesh < 0 || submesh >= mesh.subMeshCount() || mesh.vertexCount() == 0) return;
        const SubMeshDescriptor& sm = mesh.GetSubMesh(submesh);
        if (sm.indexCount == 0) return;
        if (!UploadMesh(mesh)) return;
        if (!Prepare(call)) return;
        glBindVertexArray(mesh.gpu().vao);
        // The last argument is a byte offset into the bound index buffer, not an address:
        // indexStart 6 begins at byte 24.
        glDrawElements(Topology(sm.topology), sm.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * 4));
        ++drawCalls_;
    }

    // Draws from arrays that belong to the caller. glBufferData copies them, so they may change or
    // go away once this returns.
    void DrawTriangles(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                       const DrawCall& call) override {
        if (vertices.empty() || indices.empty()) return;
        if (!Prepare(call)) return;
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        GLsizeiptr vbytes = static_cast<GLsizeiptr>(vertices.size_bytes());
        // Allocating anew for each call lets the driver hand out new memory instead of waiting for
        // an earlier draw that still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER, vbytes, vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }

    // ---- reads and copies ----

    GLuint ReadFbo(Texture* source, int& w, int& h) {
        // Gives a framebuffer from which the source can be read, with its size in w and h; null
        // stands for the screen. Since 0 is a real result here, failure has to be ~0u.
        RenderTexture* rt = source ? dynamic_cast<RenderTexture*>(source) : Screen();
        if (!source && !rt) {
            w = GraphicsContext::drawableWidth();
            h = GraphicsContext::drawableHeight();
            return 0;  // the window's own framebuffer
        }
        if (rt) {
            if (!CreateTarget(*rt)) return ~0u;
            // glReadPixels cannot read a multisampled framebuffer, so the colours are resolved and
            // the single-sample fbo is returned.
            Resolve(*rt);
            w = rt->width();
            h = rt->height();
            return rt->target().fbo;
        }
        auto* t2 = dynamic_cast<Texture2D*>(source);
        if (!t2) return ~0u;
        GLuint id = TextureName(*t2);
        // Slot 0 serves sources and slot 1 destinations, so CopyTexture can have two plain
        // textures attached at once. The attachment changes with the next call, so the returned
        // framebuffer has to be used before that.
        if (!tempFbo_[0]) glGenFramebuffers(2, tempFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, tempFbo_[0]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
        RestoreFramebuffer();
        w = t2->width();
        h = t2->height();
        return tempFbo_[0];
    }

    // Fills rgba, which must have room for w * h * 4 bytes, with rows from the bottom up as GL
    // delivers them. A rectangle that sticks out of the target still returns true, and the pixels
    // outside are zero.
    bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) override {
        int tw = 0, th = 0;
        GLuint fbo = ReadFbo(source, tw, th);
        if (fbo == ~0u) return false;
        if (x < 0 || y < 0 || x + w > tw || y + h > th) {
            LogOnce("readpixels-range", "[Render] ReadPixels rectangle lies outside the target", true);
            std::memset(rgba, 0, static_cast<size_t>(w) * h * 4);
            // Cuts the rectangle to the target, reads that part and copies it row by row to its
            // place. With x = -2 and w = 10 in a target 100 wide, cx0 is 0 and cx1 is 8, and the
            // copy starts 2 pixels into each output row.
            int cx0 = std::max(0, x), cy0 = std::max(0, y), cx1 = std::min(tw, x + w), cy1 = std::min(th, y + h);
            if (cx1 <= cx0 || cy1 <= cy0) return true;
            std::vector<uint8_t> part(static_cast<size_t>(cx1 - cx0) * (cy1 - cy0) * 4);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glReadPixels(cx0, cy0, cx1 - cx0, cy1 - cy0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
            for (int j = cy0; j < cy1; ++j)
                std::memcpy(rgba + (static_cast<size_t>(j - y) * w + (cx0 - x)) * 4,
                            part.data() + static_cast<size_t>(j - cy0) * (cx1 - cx0) * 4,
                            static_cast<size_t>(cx1 - cx0) * 4);
            RestoreFramebuffer();
            return true;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        RestoreFramebuffer();
        return true;
    }

    void CopyTexture(Texture& source, Texture& dest) override {
        int sw = 0, sh = 0;
        GLuint src = ReadFbo(&source, sw, sh);
        if (src == ~0u) return;
        GLuint dst = 0;
        if (auto* rt = dynamic_cast<RenderTexture*>(&dest)) {
            if (!CreateTarget(*rt)) return;
            dst = rt->target().fbo;
        } else if (auto* t2 = dynamic_cast<Texture2D*>(&dest)) {
            GLuint id = TextureName(*t2);
            if (!tempFbo_[0]) glGenFramebuffers(2, tempFbo_);
            glBindFramebuffer(GL_FRAMEBUFFER, tempFbo_[1]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
            RestoreFramebuffer();
            dst = tempFbo_[1];
        } else {
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst);
        // The blit obeys the scissor test, so it is switched off here, and scissorOn_ has to
        // follow.
        glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
        // Different sizes are stretched without smoothing: from 64 by 64 to 128 by 128, each texel
        // becomes a block of 2 by 2.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, dest.width(), dest.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        RestoreFramebuffer();
    }

    // Starts copying the pixels into a buffer object and returns without waiting for the result;
    // PollReadback collects it. Ids start at 1, so 0 can report failure.
    uint64_t BeginReadback(Texture& source) override {
        int w = 0, h = 0;
        GLuint fbo = ReadFbo(&source, w, h);
        if (fbo == ~0u || w <= 0 || h <= 0) return 0;
        Readback rb;
        rb.w = w;
        rb.h = h;
        glGenBuffers(1, &rb.pbo);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, rb.pbo);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(w) * h * 4, nullptr, GL_STREAM_READ);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        // With a pack buffer bound, the null pointer is an offset of 0 into that buffer.
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // If the buffer stayed bound, a later ReadPixels would have its pointer taken for an
        // offset.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        rb.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Sends the commands on their way, so the fence can signal while the caller polls without
        // waiting.
        glFlush();
        RestoreFramebuffer();
        uint64_t id = ++nextReadback_;
        readbacks_[id] = rb;
        return id;
    }

    // True means finished, with or without an error, and the request is gone afterwards, so a
    // second poll with the same id reports an error. False keeps the request and leaves the output
    // arguments untouched.
    bool PollReadback(uint64_t id, bool wait, std::vector<uint8_t>& data, int& w, int& h, bool& error) override {
        auto it = readbacks_.find(id);
        if (it == readbacks_.end()) {
            error = true;
            return true;
        }
        Readback& rb = it->second;
        // The timeout is in nanoseconds: a waiting caller blocks for up to 2 seconds, the others
        // return at once. A wait that runs out counts as an error and drops the request.
        GLenum r = glClientWaitSync(rb.fence, GL_SYNC_FLUSH_COMMANDS_BIT, wait ? 2'000'000'000ull : 0);
        if (r == GL_TIMEOUT_EXPIRED && !wait) return false;
        error = r == GL_WAIT_FAILED || r == GL_TIMEOUT_EXPIRED;
        if (!error) {
            glBindBuffer(GL_PIXEL_PACK_BUFFER, rb.pbo);
            size_t bytes = static_cast<size_t>(rb.w) * rb.h * 4;
            void* p = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
            if (p) {
                // The mapped memory is gone after the unmap, so the bytes are copied first.
                data.assign(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + bytes);
                glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
            } else {
                error = true;
            }
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        }
        w = rb.w;
        h = rb.h;
        glDeleteBuffers(1, &rb.pbo);
        glDeleteSync(rb.fence);
        readbacks_.erase(it);
        return true;
    }

    int drawCalls() const override { return drawCalls_; }
    void ResetCounters() override { drawCalls_ = 0; }
    void Finish() override { glFinish(); }
    void EndFrame() override {
        if (headless_) glFlush();
    }

private:
    // OpenGL 3.3 guarantees a fragment shader 16 units, numbered 0 to 15, so this is the last one
    // that can be relied on.
    static constexpr int kScratchUnit = 15;
    // One pending request. It keeps its own size because the source may be resized or released
    // before the result is collected. ReleaseAll or PollReadback deletes the buffer and the fence.
    struct Readback {
        GLuint pbo = 0;
        GLsync fence = nullptr;
        int w = 0, h = 0;
    };

    bool headless_;
    uint32_t generation_ = 0;
    std::string description_;
    std::unique_ptr<RenderTexture> screen_;
    GLuint dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
    GLuint tempFbo_[2] = {0, 0};
    GLuint program_ = 0;
    GLuint boundFbo_ = ~0u;
    // These start with values that match no setting, so the first call of each setter reaches GL.
    // depthTest_ needs -2, because -1 already means that the test is off.
    int blend_ = -1, depthTest_ = -2, depthWrite_ = -1, cull_ = -1;
    bool scissorOn_ = false;
    int targetW_ = 0, targetH_ = 0;
    Rect viewport_;
    FrameUniforms frame_;
    Matrix4x4 viewProj_ = Matrix4x4::identity;
    // Starts at 1 while a default DrawKey holds 0, so a reset lastKey_ cannot equal the key of a
    // real draw.
    uint64_t frameStamp_ = 1;
    DrawKey lastKey_;
    std::vector<uint8_t> scratch_;
    std::unordered_map<uint64_t, Readback> readbacks_;
    uint64_t nextReadback_ = 0;
    int drawCalls_ = 0;
};

}  // namespace

std::unique_ptr<Device> MakeGLDevice(bool headless) { return std::make_unique<GLDevice>(headless); }

// For another kind of device, such as the null one, the cast gives null and nothing happens. The
// device object itself stays alive, and SetDevice deletes it afterwards.
void ReleaseGLDevice(Device& d) {
    if (auto* gl = dynamic_cast<GLDevice*>(&d)) gl->ReleaseAll();
}

}  // namespace engine::render
