#pragma once
// Small made-up colouring pictures for the tests, drawn as rows of letters (top row first): each
// letter is a colour, '#' is the outline. The region mask gives every 4-connected patch of one
// letter its own id; the line drawing is white with the outlines.
//
//   auto level = Sketch({"aa#b",
//                        "aa#b"}, {{'a', {200, 40, 40, 255}}, {'b', {40, 40, 200, 255}}});
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/cleaning/copycolor/copycolor_level.h"

namespace games::copycolor::testing {

inline constexpr Color32 kOutline{12, 10, 14, 255};

// The designer colour that converts back to exactly these bytes.
inline Color Designer(Color32 c) {
    auto f = [](uint8_t v) { return v == 255 ? 1.f : (v + 0.5f) / 255.f; };
    return {f(c.r), f(c.g), f(c.b), 1.f};
}

inline std::shared_ptr<engine::Texture2D> Picture(int w, int h, const std::vector<Color32>& pixels) {
    auto t = engine::Texture2D::Create(w, h);
    t->SetPixels32(pixels);
    t->SetFilterMode(engine::FilterMode::Point);
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    return t;
}

// allowed: the palette order (every letter of the map when empty, in key order).
inline std::shared_ptr<CopyColorLevelData> Sketch(const std::vector<std::string>& rowsTopDown,
                                                  const std::map<char, Color32>& colours, std::string allowed = "") {
    const int h = static_cast<int>(rowsTopDown.size());
    const int w = static_cast<int>(rowsTopDown[0].size());
    auto at = [&](int x, int y) { return rowsTopDown[h - 1 - y][x]; };  // y counts from the bottom row
    std::vector<Color32> color(w * h), outline(w * h), mask(w * h);
    std::vector<int> region(w * h, -1);
    int regions = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = at(x, y);
            color[y * w + x] = c == '#' ? kOutline : colours.at(c);
            outline[y * w + x] = c == '#' ? kOutline : Color32{255, 255, 255, 255};
            if (c == '#' || region[y * w + x] >= 0) continue;
            std::vector<std::pair<int, int>> stack{{x, y}};
            region[y * w + x] = regions;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                const int nx[4] = {px + 1, px - 1, px, px}, ny[4] = {py, py, py + 1, py - 1};
                for (int k = 0; k < 4; ++k)
                    if (nx[k] >= 0 && nx[k] < w && ny[k] >= 0 && ny[k] < h && region[ny[k] * w + nx[k]] < 0 &&
                        at(nx[k], ny[k]) == c) {
                        region[ny[k] * w + nx[k]] = regions;
                        stack.push_back({nx[k], ny[k]});
                    }
            }
            ++regions;
        }
    for (int i = 0; i < w * h; ++i)
        mask[i] = region[i] < 0
                      ? Color32{0, 0, 0, 255}
                      : Color32{static_cast<uint8_t>(region[i] + 1), static_cast<uint8_t>(90 + region[i]), 200, 255};
    auto level = std::make_shared<CopyColorLevelData>();
    level->name = "Sketch";
    level->colorTexture = Picture(w, h, color);
    level->outlineTexture = Picture(w, h, outline);
    level->regionMaskTexture = Picture(w, h, mask);
    if (allowed.empty())
        for (const auto& [k, v] : colours) allowed += k;
    for (char k : allowed) level->allowedColors.push_back(Designer(colours.at(k)));
    return level;
}

}  // namespace games::copycolor::testing
