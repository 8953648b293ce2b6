#pragma once
// The colouring pictures made at build time by levelgen/ (vector animals, houses, fruit and vehicles):
// per picture its reference picture, line drawing and region mask as PNG bytes, its colours in palette
// order and one representative pixel per colour, deep inside that colour's largest area.
#include <cstddef>
#include <cstdint>
#include <span>

namespace games::copycolor::pack {

struct PackedImage {
    const unsigned char* png = nullptr;
    size_t size = 0;
};

struct PackedLevel {
    const char* name;  // "Apple"
    const char* kind;  // "fruit", "animal", "house", "vehicle"
    int width, height;
    PackedImage color, outline, regionMask;
    int colorCount;
    const float* allowedColors;           // colorCount × r, g, b, a in 0..1
    const uint8_t* regionColors;          // colorCount × r, g, b, a bytes (the colours as the mask keys them)
    const int32_t* representativePixels;  // colorCount × x, y (row 0 at the bottom)
};

// Every picture, in play order.
std::span<const PackedLevel> Levels();

}  // namespace games::copycolor::pack
