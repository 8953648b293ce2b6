// Checks a screenshot: it decodes, has the expected size, and is not a blank picture.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/format.h"
#include "engine/render/texture.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: plenivo_png_check FILE [WIDTH HEIGHT]\n");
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
    for (size_t i = 0; i < px.size() && colours.size() < 64; i += 7)
        colours.insert(static_cast<uint32_t>(px[i].r) << 16 | static_cast<uint32_t>(px[i].g) << 8 | px[i].b);
    if (colours.size() < 16) {
        std::fprintf(stderr, "png_check: only %zu distinct colours; the picture looks blank\n", colours.size());
        return 1;
    }
    std::printf("png_check: %s %dx%d ok (%zu+ colours)\n", argv[1], tex->width(), tex->height(), colours.size());
    return 0;
}
