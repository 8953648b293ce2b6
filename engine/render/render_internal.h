#pragma once
// Internal helpers shared by the render sources.
#include <set>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace engine::render {

void RegisterBuiltInShaders();
ShaderDesc ErrorShaderDesc();
// Replaces "#pragma include engine" with the engine's uniforms and helpers.
std::string ExpandIncludes(const std::string& source);

const MaterialPropertyBlock& GlobalProperties();
const std::set<std::string, std::less<>>& GlobalKeywordSet();

// Material::SetPass: remembers the material and pass for Graphics::DrawMeshNow.
bool SetPassForDrawNow(Material* material, int pass);

// Runs the callbacks of finished asynchronous read-backs (all of them when wait).
void ProcessReadbacks(bool wait);

// Logs a line only the first time its key is seen.
void LogOnce(std::string_view key, std::string_view message, bool error = true);

}  // namespace engine::render
