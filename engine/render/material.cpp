#include "engine/render/material.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/render/render_internal.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    std::set<std::string, std::less<>> reportedMissing;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    bool builtInsDone = false;
};

Registry& R() {
    static Registry r;
    return r;
}

void EnsureBuiltIns() {
    Registry& r = R();
    if (r.builtInsDone) return;
    r.builtInsDone = true;
    render::RegisterBuiltInShaders();
}

MaterialPropertyBlock& Globals() {
    static MaterialPropertyBlock g;
    return g;
}
std::set<std::string, std::less<>>& GlobalKeywords() {
    static std::set<std::string, std::less<>> k;
    return k;
}

}  // namespace

namespace render {
const MaterialPropertyBlock& GlobalProperties() { return Globals(); }
const std::set<std::string, std::less<>>& GlobalKeywordSet() { return GlobalKeywords(); }
}  // namespace render

// ---- Shader ----

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)) {}

void Shader::Register(ShaderDesc desc) {
    EnsureBuiltIns();
    if (desc.passes.empty()) {
        Log::Error("[Render] shader '" + desc.name + "' has no passes; not registered");
        return;
    }
    std::string name = desc.name;
    auto shader = std::make_shared<Shader>(std::move(desc));
    std::lock_guard lock(R().mutex);
    R().shaders[name] = std::move(shader);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    EnsureBuiltIns();
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.shaders.find(std::string(name));
    if (it != r.shaders.end()) return it->second;
    if (r.reportedMissing.insert(std::string(name)).second)
        Log::Error("[Render] shader '" + std::string(name) + "' is not registered; drawing in magenta");
    return nullptr;
}

bool Shader::Exists(std::string_view name) {
    EnsureBuiltIns();
    std::lock_guard lock(R().mutex);
    return R().shaders.count(std::string(name)) > 0;
}

std::shared_ptr<Shader> Shader::ErrorShader() {
    static std::shared_ptr<Shader> error = [] {
        auto s = std::make_shared<Shader>(render::ErrorShaderDesc());
        s->isError_ = true;
        return s;
    }();
    return error;
}

int Shader::PropertyToID(std::string_view name) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end()) return it->second;
    int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToProperty(int id) {
    static const std::string empty;
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    if (id < 0 || id >= static_cast<int>(r.names.size())) return empty;
    return r.names[id];
}

void Shader::SetGlobalColor(std::string_view name, const Color& c) { Globals().SetColor(name, c); }
void Shader::SetGlobalFloat(std::string_view name, float v) { Globals().SetFloat(name, v); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& v) { Globals().SetVector(name, v); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t) {
    Globals().SetTexture(name, std::move(t));
}
void Shader::EnableKeyword(std::string_view keyword) { GlobalKeywords().insert(std::string(keyword)); }
void Shader::DisableKeyword(std::string_view keyword) {
    auto it = GlobalKeywords().find(keyword);
    if (it != GlobalKeywords().end()) GlobalKeywords().erase(it);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) { return GlobalKeywords().count(keyword) > 0; }

// ---- MaterialPropertyBlock ----

void MaterialPropertyBlock::SetFloat(int id, float v) {
    Value& val = values_[id];
    val.kind = Kind::Float;
    val.v = Vector4(v, 0.f, 0.f, 0.f);
    ++version_;
}
void MaterialPropertyBlock::SetInt(int id, int v) {
    Value& val = values_[id];
    val.kind = Kind::Int;
    val.v = Vector4(static_cast<float>(v), 0.f, 0.f, 0.f);
    ++version_;
}
void MaterialPropertyBlock::SetVector(int id, const Vector4& v) {
    Value& val = values_[id];
    val.kind = Kind::Vector;
    val.v = v;
    ++version_;
}
void MaterialPropertyBlock::SetColor(int id, const Color& c) {
    Value& val = values_[id];
    val.kind = Kind::Color;
    val.v = Vector4(c);
    ++version_;
}
void MaterialPropertyBlock::SetMatrix(int id, const Matrix4x4& m) {
    Value& val = values_[id];
    val.kind = Kind::Matrix;
    val.m = m;
    ++version_;
}
void MaterialPropertyBlock::SetFloatArray(std::string_view name, std::vector<float> values) {
    Value& val = values_[Shader::PropertyToID(name)];
    val.kind = Kind::FloatArray;
    val.floats = std::move(values);
    ++version_;
}
void MaterialPropertyBlock::SetVectorArray(std::string_view name, std::vector<Vector4> values) {
    Value& val = values_[Shader::PropertyToID(name)];
    val.kind = Kind::VectorArray;
    val.vectors = std::move(values);
    ++version_;
}
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture> t) {
    textures_[id].texture = std::move(t);
    ++version_;
}

float MaterialPropertyBlock::GetFloat(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? 0.f : it->second.v.x;
}
int MaterialPropertyBlock::GetInt(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? 0 : static_cast<int>(it->second.v.x);
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? Vector4() : it->second.v;
}
Color MaterialPropertyBlock::GetColor(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? Color() : Color(it->second.v);
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
    auto it = values_.find(Shader::PropertyToID(name));
    return it == values_.end() ? Matrix4x4::identity : it->second.m;
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.texture;
}
bool MaterialPropertyBlock::HasProperty(int id) const { return values_.count(id) || textures_.count(id); }

// ---- Material ----

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (shader_) name = shader_->name();
    ApplyDefaults();
}

Material::Material(const Material& other)
    : MaterialPropertyBlock(other),
      name(other.name),
      shader_(other.shader_),
      keywords_(other.keywords_),
      keywordKey_(other.keywordKey_),
      renderQueue_(other.renderQueue_),
      blendOverride_(other.blendOverride_),
      hasBlendOverride_(other.hasBlendOverride_) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto m = std::make_shared<Material>(Shader::Find(shaderName));
    if (!m->shader_) m->name = std::string(shaderName);
    return m;
}

std::shared_ptr<Material> Material::Default(std::string_view shaderName) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<Material>> defaults;
    std::lock_guard lock(mutex);
    auto& slot = defaults[std::string(shaderName)];
    if (!slot) {
        slot = Create(shaderName);
        slot->name = "Default-" + std::string(shaderName);
    }
    return slot;
}

void Material::ApplyDefaults() {
    if (!shader_) return;
    for (const ShaderPropertyDefault& p : shader_->desc().properties) {
        int id = Shader::PropertyToID(p.name);
        if (HasProperty(id)) continue;
        switch (p.kind) {
            case ShaderPropertyDefault::Kind::Color:
                MaterialPropertyBlock::SetColor(id, Color(p.value));
                break;
            case ShaderPropertyDefault::Kind::Float:
                SetFloat(id, p.value.x);
                break;
            case ShaderPropertyDefault::Kind::Vector:
                SetVector(id, p.value);
                break;
            case ShaderPropertyDefault::Kind::Texture: {
                std::shared_ptr<Texture2D> t = Texture2D::whiteTexture();
                if (p.textureDefault == "black")
                    t = Texture2D::blackTexture();
                else if (p.textureDefault == "gray" || p.textureDefault == "grey")
                    t = Texture2D::grayTexture();
                else if (p.textureDefault == "bump")
                    t = Texture2D::normalTexture();
                MaterialPropertyBlock::SetTexture(id, t);
                break;
            }
        }
    }
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    ApplyDefaults();
    ++version_;
}

void Material::SetTextureOffset(std::string_view n, Vector2 offset) {
    textures_[Shader::PropertyToID(n)].offset = offset;
    ++version_;
}
void Material::SetTextureScale(std::string_view n, Vector2 scale) {
    textures_[Shader::PropertyToID(n)].scale = scale;
    ++version_;
}
Vector2 Material::GetTextureOffset(std::string_view n) const {
    auto it = textures_.find(Shader::PropertyToID(n));
    return it == textures_.end() ? Vector2::zero : it->second.offset;
}
Vector2 Material::GetTextureScale(std::string_view n) const {
    auto it = textures_.find(Shader::PropertyToID(n));
    return it == textures_.end() ? Vector2::one : it->second.scale;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    RebuildKeywordKey();
}
void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    RebuildKeywordKey();
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}
void Material::SetShaderKeywords(std::vector<std::string> keywords) {
    keywords_ = std::move(keywords);
    RebuildKeywordKey();
}
void Material::RebuildKeywordKey() {
    std::vector<std::string> sorted = keywords_;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    keywordKey_.clear();
    for (auto& k : sorted) {
        if (!keywordKey_.empty()) keywordKey_ += ' ';
        keywordKey_ += k;
    }
    ++version_;
}

bool Material::SetPass(int pass) { return render::SetPassForDrawNow(this, pass); }

void Material::CopyPropertiesFromMaterial(const Material& other) {
    values_ = other.values_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    keywordKey_ = other.keywordKey_;
    ++version_;
}

void Material::Lerp(const Material& a, const Material& b, float t) {
    for (auto& [id, va] : a.values()) {
        auto it = b.values().find(id);
        if (it == b.values().end() || it->second.kind != va.kind) continue;
        if (va.kind == Kind::Float || va.kind == Kind::Vector || va.kind == Kind::Color) {
            Value& out = values_[id];
            out.kind = va.kind;
            out.v = Vector4::LerpUnclamped(va.v, it->second.v, t);
        }
    }
    ++version_;
}

}  // namespace engine
