/*
 * Paints a texture by calling a shading function once per pixel.
 */
#include "games/common/procedural.h"

#include <vector>

namespace games::kit {

std::shared_ptr<engine::Texture2D> PaintTexture(int w, int h, const std::function<engine::Color(float, float)>& shade) {
    auto tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32);
    std::vector<engine::Color32> px(static_cast<size_t>(w) * h);
    // Pixels are stored row by row: at width 64, pixel (3, 2) has index 131 and is shaded at (3.5,
    // 2.5).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = shade(x + 0.5f, y + 0.5f);
    tex->SetPixels32(px);
    tex->Apply();
    return tex;
}

}  // namespace games::kit
