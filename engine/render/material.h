#pragma once
// Shaders and materials. Shaders are our own GLSL 330 core programs registered by name
// (Shader::Register); a material is a shader plus named properties (colours, floats, ints, vectors,
// matrices, textures with scale and offset) and keywords. Materials are shared assets; a renderer's
// material() makes a per-renderer instance, sharedMaterial() does not.
//
// Program conventions (what a registered shader can rely on):
//   attributes: location 0 vec3 a_position, 1 vec3 a_normal, 2 vec4 a_tangent, 3 vec4 a_color,
//               4 vec2 a_uv0, 5 vec2 a_uv1
//   built-in uniforms: mat4 _ObjectToWorld, _WorldToObject, _MatrixV, _MatrixP, _MatrixVP, _MatrixMVP;
//               vec4 _Time (t/20, t, 2t, 3t), _ScreenParams (w, h, 1+1/w, 1+1/h), vec3 _WorldSpaceCameraPos,
//               vec4 _LightDir (xyz towards the light), _LightColor, _AmbientSky, _AmbientEquator,
//               _AmbientGround, _FogColor, _FogParams (mode 0 off/1 linear/2 exp/3 exp2, density, start, end)
//   properties: a uniform with the property's name (_Color, _MainTex, ...); for each texture T also
//               vec4 T_ST (scale xy, offset zw) and T_TexelSize (1/w, 1/h, w, h)
//   keywords:   each enabled keyword is #defined after the #version line (one program per keyword set)
//   Vertex shaders may include the line "#pragma include engine" to get helper functions
//   (ObjectToClipPos, ApplyFog, AmbientTrilight) declared by the engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, SoftAdditive, Multiply };
enum class CullMode { Off, Front, Back };
enum class CompareFunction { Always, Less, LessEqual, Equal, GreaterEqual, Greater, NotEqual, Never };

// Render queues, as the designer tools name them.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderPassDesc {
    std::string vertex;    // GLSL 330 core source, without the #version line
    std::string fragment;  // likewise
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
    bool colorMask = true;
};

// Default values of properties a material of this shader starts with.
struct ShaderPropertyDefault {
    enum class Kind { Color, Float, Vector, Texture };
    std::string name;
    Kind kind = Kind::Float;
    Vector4 value;               // colour/float (x)/vector
    std::string textureDefault;  // "white", "black", "gray", "bump"
};

struct ShaderDesc {
    std::string name;
    std::vector<ShaderPassDesc> passes;
    int renderQueue = RenderQueue::Geometry;
    std::vector<ShaderPropertyDefault> properties;
};

class Shader {
public:
    // Registering a name again replaces the shader for materials created afterwards.
    static void Register(ShaderDesc desc);
    // Null and one error line per name when no such shader is registered.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static bool Exists(std::string_view name);
    // A magenta shader that draws whatever it is given: what a missing shader renders with.
    static std::shared_ptr<Shader> ErrorShader();
    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);
    // Global properties, read by every program that declares them and that its material does not set.
    static void SetGlobalColor(std::string_view name, const Color& c);
    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalVector(std::string_view name, const Vector4& v);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

    explicit Shader(ShaderDesc desc);
    const std::string& name() const { return desc_.name; }
    int renderQueue() const { return desc_.renderQueue; }
    int passCount() const { return static_cast<int>(desc_.passes.size()); }
    const ShaderDesc& desc() const { return desc_; }
    bool isSupported() const { return !desc_.passes.empty(); }
    bool isError() const { return isError_; }

    // Compiled programs per pass and keyword set; filled by the GL backend.
    struct Variant {
        std::string keywords;  // sorted, space separated
        int pass = 0;
        uint32_t program = 0;
        uint32_t generation = 0;
        bool failed = false;
        struct Uniform {
            int id = -1;  // property id; for T_ST and T_TexelSize, the id of T
            int location = -1;
            uint32_t type = 0;  // GL type
            int size = 1;       // array length
            uint8_t role = 0;   // 0 value, 1 scale/offset, 2 texel size, 3 built-in
            int builtin = -1;
        };
        std::vector<Uniform> uniforms;
        std::vector<std::pair<int, int>> samplers;  // property id, texture unit
    };
    std::vector<Variant>& variants() { return variants_; }

private:
    ShaderDesc desc_;
    bool isError_ = false;
    std::vector<Variant> variants_;
};

// A set of property values; the base of materials and the per-renderer override block.
class MaterialPropertyBlock {
public:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale{1.f, 1.f};
        Vector2 offset{0.f, 0.f};
    };
    enum class Kind : uint8_t { Float, Int, Vector, Color, Matrix, FloatArray, VectorArray };
    struct Value {
        Kind kind = Kind::Float;
        Vector4 v;
        Matrix4x4 m;
        std::vector<float> floats;
        std::vector<Vector4> vectors;
    };

    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetFloat(int id, float v);
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    void SetInt(int id, int v);
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetVector(int id, const Vector4& v);
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const Color& c);
    void SetMatrix(std::string_view name, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(name), m); }
    void SetMatrix(int id, const Matrix4x4& m);
    void SetFloatArray(std::string_view name, std::vector<float> values);
    void SetVectorArray(std::string_view name, std::vector<Vector4> values);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t);

    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    int GetInt(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture> GetTexture(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;
    bool isEmpty() const { return values_.empty() && textures_.empty(); }
    void Clear() { values_.clear(), textures_.clear(), ++version_; }

    const std::unordered_map<int, Value>& values() const { return values_; }
    const std::unordered_map<int, TextureSlot>& textures() const { return textures_; }
    uint64_t version() const { return version_; }

protected:
    std::unordered_map<int, Value> values_;
    std::unordered_map<int, TextureSlot> textures_;
    uint64_t version_ = 1;
};

class Material : public MaterialPropertyBlock {
public:
    // A missing shader (null) draws with the error shader; the material still keeps its properties.
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader) {
        return std::make_shared<Material>(std::move(shader));
    }
    static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }
    // One shared default material per built-in shader ("Sprites/Default", "UI/Default", ...).
    static std::shared_ptr<Material> Default(std::string_view shaderName);

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Keeps the properties; unset ones take the new shader's defaults.
    void SetShader(std::shared_ptr<Shader> shader);

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { MaterialPropertyBlock::SetColor("_Color", c); }
    using MaterialPropertyBlock::SetColor;
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool on) { on ? EnableKeyword(keyword) : DisableKeyword(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(std::vector<std::string> keywords);

    // -1 means the shader's queue.
    int renderQueue() const {
        return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->renderQueue() : RenderQueue::Geometry);
    }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    int passCount() const { return shader_ ? shader_->passCount() : 1; }
    // Makes this material's pass the current one for Graphics::DrawMeshNow; false without a device.
    bool SetPass(int pass);
    void CopyPropertiesFromMaterial(const Material& other);
    // Blend of colours, floats and vectors set on both.
    void Lerp(const Material& a, const Material& b, float t);

    // Per-pass state, overridable per material (for example to switch a lit shader to alpha blending).
    BlendMode blendOverride() const { return blendOverride_; }
    bool hasBlendOverride() const { return hasBlendOverride_; }
    void SetBlendOverride(BlendMode mode) { blendOverride_ = mode, hasBlendOverride_ = true; }
    const std::string& keywordKey() const { return keywordKey_; }

private:
    void ApplyDefaults();
    void RebuildKeywordKey();

    std::shared_ptr<Shader> shader_;
    std::vector<std::string> keywords_;
    std::string keywordKey_;
    int renderQueue_ = -1;
    BlendMode blendOverride_ = BlendMode::Opaque;
    bool hasBlendOverride_ = false;
};

}  // namespace engine
