#pragma once
// The snow games' shared pictures: snow, ice and asphalt textures, the mask-blending shader and
// the lit standard materials of their props.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace games::snow::art {

inline constexpr const char* kMaskShader = "Snow/MaskBlend";
// Lit snow whose vertex colour darkens where it is packed down.
inline constexpr const char* kFieldShader = "Snow/Field";
void RegisterShaders();
std::shared_ptr<engine::Texture2D> SnowTexture();
std::shared_ptr<engine::Texture2D> IceTexture();
std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.2f,
                                      std::shared_ptr<engine::Texture2D> texture = nullptr);

}  // namespace games::snow::art
