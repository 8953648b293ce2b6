// Checks a screenshot: it decodes, has the expected size, is not a blank picture, and shows the
// expected colours at given points (X Y RRGGBB TOLERANCE, y counted from the top row).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/format.h"
#include "engine/render/texture.h"

// The exit code is 2 for a call without a file, 1 for the first check that fails and 0 when all
// given checks pass.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: plenivo_png_check FILE [WIDTH HEIGHT [X Y RRGGBB TOLERANCE]...]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "png_check: %s does not exist\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = engine::Texture2D::LoadFromPNG(bytes);
    if (!tex) {
        std::fprintf(stderr, "png_check: %s is not a readable image\n", argv[1]);
        return 1;
    }
    // The size is compared only when both numbers are given; a WIDTH alone is ignored.
    if (argc >= 4) {
        int w = 0, h = 0;
        engine::fmt::TryParseInt(argv[2], w);
        engine::fmt::TryParseInt(argv[3], h);
        if (tex->width() != w || tex->height() != h) {
            std::fprintf(stderr, "png_check: %dx%d, expected %dx%d\n", tex->width(), tex->height(), w, h);
            return 1;
        }
    }
    // A drawn scene has many colours; a failed render is one flat colour.
    std::set<uint32_t> colours;
    auto px = tex->GetPixels32();
    // Sampling each seventh pixel and stopping at 64 colours keeps this short on a rich picture.
    // It is also why the last message prints the count with a plus sign.
    for (size_t i = 0; i < px.size() && colours.size() < 64; i += 7)
        colours.insert(static_cast<uint32_t>(px[i].r) << 16 | static_cast<uint32_t>(px[i].g) << 8 | px[i].b);
    if (colours.size() < 16) {
        std::fprintf(stderr, "png_check: only %zu distinct colours; the picture looks blank\n", colours.size());
        return 1;
    }
    // Points start at argv[4] in groups of four, and an incomplete last group is skipped.
    for (int a = 4; a + 3 < argc; a += 4) {
        int x = 0, y = 0, tolerance = 0;
        engine::fmt::TryParseInt(argv[a], x);
        engine::fmt::TryParseInt(argv[a + 1], y);
        engine::fmt::TryParseInt(argv[a + 3], tolerance);
        const unsigned long want = std::strtoul(argv[a + 2], nullptr, 16);
        // The pixel array starts with the bottom row, so y is flipped: in a picture 720 high, y 0
        // reads row 719.
        const engine::Color32 got = tex->GetPixels32()[static_cast<size_t>(tex->height() - 1 - y) * tex->width() + x];
        // FF8000 splits into 255, 128 and 0.
        const int wr = static_cast<int>(want >> 16 & 0xFF), wg = static_cast<int>(want >> 8 & 0xFF),
                  wb = static_cast<int>(want & 0xFF);
        // Each channel is judged alone and may differ by exactly the tolerance; alpha is not
        // compared.
        if (std::abs(got.r - wr) > tolerance || std::abs(got.g - wg) > tolerance || std::abs(got.b - wb) > tolerance) {
            std::fprintf(stderr, "png_check: pixel (%d, %d) is %02x%02x%02x, expected %s within %d\n", x, y, got.r,
                         got.g, got.b, argv[a + 2], tolerance);
            return 1;
        }
    }
    std::printf("png_check: %s %dx%d ok (%zu+ colours)\n", argv[1], tex->width(), tex->height(), colours.size());
    return 0;
}
