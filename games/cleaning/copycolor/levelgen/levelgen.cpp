// The colouring-level generator, run by the build: draws every vector picture of pictures.cpp into a
// reference picture, a line drawing and a region mask (PNG), picks each colour's representative
// pixel and writes them all as one C++ source of the level pack (level_pack.h).
//
//   copycolor_levelgen OUT.cpp [PNG_FOLDER]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "games/cleaning/copycolor/levelgen/picture.h"

namespace levelgen {

// ---------------------------------------------------------------- shapes

int Picture::Add(Shape s) {
    shapes.push_back(std::move(s));
    return static_cast<int>(shapes.size()) - 1;
}

void Picture::Clip(int index, int to) {
    auto own = shapes[index].inside;
    auto other = shapes[to].inside;
    shapes[index].inside = [own, other](float x, float y) { return own(x, y) && other(x, y); };
}

void Picture::Join(int a, int b) {
    int g = shapes[a].group >= 0 ? shapes[a].group : a;
    shapes[a].group = g;
    shapes[b].group = g;
}

namespace {
constexpr float kDeg = 3.14159265f / 180.f;

void Rotate(float& x, float& y, float degrees) {
    float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    float rx = x * c - y * s, ry = x * s + y * c;
    x = rx, y = ry;
}

Shape Bounded(std::function<bool(float, float)> inside, float cx, float cy, float reach, int color) {
    Shape s;
    s.inside = std::move(inside);
    s.x0 = cx - reach, s.x1 = cx + reach, s.y0 = cy - reach, s.y1 = cy + reach;
    s.color = color;
    return s;
}

bool InPolygon(const std::vector<P>& pts, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const P& a = pts[i];
        const P& b = pts[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}
}  // namespace

Shape Rect(float x0, float y0, float x1, float y1, int color) {
    Shape s;
    s.inside = [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1;
    s.color = color;
    return s;
}

Shape Circle(float cx, float cy, float r, int color) {
    return Bounded([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, cx, cy, r,
                   color);
}

Shape Ellipse(float cx, float cy, float rx, float ry, float angle, int color) {
    return Bounded(
        [=](float x, float y) {
            float lx = x - cx, ly = y - cy;
            Rotate(lx, ly, -angle);
            return (lx * lx) / (rx * rx) + (ly * ly) / (ry * ry) <= 1.f;
        },
        cx, cy, std::max(rx, ry), color);
}

Shape RoundRect(float cx, float cy, float hw, float hh, float radius, float angle, int color) {
    float r = std::min({radius, hw, hh});
    return Bounded(
        [=](float x, float y) {
            float lx = x - cx, ly = y - cy;
            Rotate(lx, ly, -angle);
            float qx = std::fabs(lx) - hw + r, qy = std::fabs(ly) - hh + r;
            float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r <= 0.f;
        },
        cx, cy, std::sqrt(hw * hw + hh * hh), color);
}

Shape Polygon(std::vector<P> points, int color) {
    Shape s;
    s.x0 = s.y0 = 1e9f, s.x1 = s.y1 = -1e9f;
    for (const P& p : points) {
        s.x0 = std::min(s.x0, p.x), s.x1 = std::max(s.x1, p.x);
        s.y0 = std::min(s.y0, p.y), s.y1 = std::max(s.y1, p.y);
    }
    s.inside = [pts = std::move(points)](float x, float y) { return InPolygon(pts, x, y); };
    s.color = color;
    return s;
}

Shape Star(float cx, float cy, float outer, float inner, int points, float angle, int color) {
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = (90.f + angle + 180.f * i / points) * kDeg;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(std::move(pts), color);
}

Shape Capsule(P a, P b, float thickness, int color) {
    float h = thickness * 0.5f;
    Shape s;
    s.inside = [=](float x, float y) {
        float dx = b.x - a.x, dy = b.y - a.y;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
        float px = a.x + dx * t - x, py = a.y + dy * t - y;
        return px * px + py * py <= h * h;
    };
    s.x0 = std::min(a.x, b.x) - h, s.x1 = std::max(a.x, b.x) + h;
    s.y0 = std::min(a.y, b.y) - h, s.y1 = std::max(a.y, b.y) + h;
    s.color = color;
    return s;
}

Shape ArcBand(float cx, float cy, float radius, float thickness, float from, float to, int color) {
    return Bounded(
        [=](float x, float y) {
            float dx = x - cx, dy = y - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (std::fabs(d - radius) > thickness * 0.5f) return false;
            float a = std::atan2(dy, dx) / kDeg;
            while (a < from) a += 360.f;
            return a <= to;
        },
        cx, cy, radius + thickness, color);
}

// ---------------------------------------------------------------- rasterising

namespace {

constexpr int kSize = 384;                  // pixels per side of every picture
constexpr int kSuper = 4;                   // subsamples per pixel and axis
constexpr float kLineWidth = 3.6f;          // pixels
constexpr uint8_t kLine[3] = {20, 18, 24};  // dark enough that the game reads it as a line

struct Level {
    std::string name, kind;
    std::vector<uint8_t> color, outline, mask;  // RGBA, rows bottom-up
    std::vector<Rgb> palette;
    std::vector<std::pair<int, int>> representative;
};

// The colour distance the game judges fills by (r, g, b only).
int Dist2(Rgb a, const uint8_t* p) {
    int dr = a.r - p[0], dg = a.g - p[1], db = a.b - p[2];
    return dr * dr + dg * dg + db * db;
}

Level Draw(const Picture& pic) {
    const int M = kSize * kSuper;
    const int n = static_cast<int>(pic.shapes.size());
    std::vector<int16_t> group(static_cast<size_t>(M) * M, -1);  // topmost filled shape's group
    std::vector<uint8_t> detail(static_cast<size_t>(M) * M, 0);  // a dark detail lies over it
    std::vector<int> groupOf(n), colorOf(n);
    for (int i = 0; i < n; ++i) {
        groupOf[i] = pic.shapes[i].group >= 0 ? pic.shapes[i].group : i;
        colorOf[i] = pic.shapes[i].color;
    }
    std::vector<int> groupColor(n, 0);
    for (int i = 0; i < n; ++i)
        if (colorOf[i] != kDark) groupColor[groupOf[i]] = colorOf[i];

    for (int j = 0; j < M; ++j) {
        float y = (j + 0.5f) / M;
        for (int i = 0; i < M; ++i) {
            float x = (i + 0.5f) / M;
            bool dark = false;
            for (int s = n - 1; s >= 0; --s) {
                const Shape& sh = pic.shapes[s];
                if (x < sh.x0 || x > sh.x1 || y < sh.y0 || y > sh.y1 || !sh.inside(x, y)) continue;
                if (sh.color == kDark) {
                    dark = true;
                    continue;
                }
                group[static_cast<size_t>(j) * M + i] = static_cast<int16_t>(groupOf[s]);
                break;
            }
            detail[static_cast<size_t>(j) * M + i] = dark ? 1 : 0;
        }
    }

    // The book's lines: every subsample near a meeting of two groups.
    std::vector<uint8_t> line(static_cast<size_t>(M) * M, 0);
    const int reach = static_cast<int>(std::lround(kLineWidth * 0.5f * kSuper));
    std::vector<std::pair<int, int>> disk;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dx * dx + dy * dy <= reach * reach) disk.push_back({dx, dy});
    for (int j = 0; j < M; ++j)
        for (int i = 0; i < M; ++i) {
            int g = group[static_cast<size_t>(j) * M + i];
            bool edge = (i + 1 < M && group[static_cast<size_t>(j) * M + i + 1] != g) ||
                        (j + 1 < M && group[static_cast<size_t>(j + 1) * M + i] != g);
            if (!edge) continue;
            for (auto [dx, dy] : disk) {
                int x = i + dx, yy = j + dy;
                if (x >= 0 && x < M && yy >= 0 && yy < M) line[static_cast<size_t>(yy) * M + x] = 1;
            }
        }

    Level out;
    out.name = pic.name;
    out.kind = pic.kind;
    out.palette = pic.palette;
    const size_t pixels = static_cast<size_t>(kSize) * kSize;
    out.color.resize(pixels * 4);
    out.outline.resize(pixels * 4);
    out.mask.resize(pixels * 4);
    std::vector<int> pixelGroup(pixels, -1);
    std::vector<float> cover(pixels, 0.f);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            int darkCount = 0;
            std::map<int, int> votes;
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx) {
                    size_t k = static_cast<size_t>(py * kSuper + sy) * M + (px * kSuper + sx);
                    if (line[k] || detail[k] || group[k] < 0)
                        ++darkCount;
                    else
                        ++votes[group[k]];
                }
            int best = -1, bestVotes = 0;
            for (auto [g, v] : votes)
                if (v > bestVotes) best = g, bestVotes = v;
            const size_t p = static_cast<size_t>(py) * kSize + px;
            float c = static_cast<float>(darkCount) / (kSuper * kSuper);
            cover[p] = c;
            pixelGroup[p] = best;
            Rgb fill = best >= 0 ? pic.palette[groupColor[best]] : Rgb{kLine[0], kLine[1], kLine[2]};
            const uint8_t f[3] = {fill.r, fill.g, fill.b};
            // The line drawing is smooth; the reference picture keeps flat colours up to the middle of
            // each line, so every pixel of it is a colour of the palette or the line itself.
            for (int ch = 0; ch < 3; ++ch) {
                out.color[p * 4 + ch] = c >= 0.5f ? kLine[ch] : f[ch];
                out.outline[p * 4 + ch] = static_cast<uint8_t>(std::lround(255 + (kLine[ch] - 255) * c));
            }
            out.color[p * 4 + 3] = 255;
            out.outline[p * 4 + 3] = 255;
        }

    // Regions: the closed areas between the lines, one mask colour each.
    std::vector<int> region(pixels, -1);
    std::vector<int> regionGroup, regionSize;
    for (size_t start = 0; start < pixels; ++start) {
        if (region[start] >= 0 || cover[start] >= 0.5f || pixelGroup[start] < 0) continue;
        int id = static_cast<int>(regionGroup.size());
        regionGroup.push_back(pixelGroup[start]);
        regionSize.push_back(0);
        std::vector<size_t> stack{start};
        region[start] = id;
        while (!stack.empty()) {
            size_t p = stack.back();
            stack.pop_back();
            ++regionSize[id];
            int x = static_cast<int>(p % kSize), y = static_cast<int>(p / kSize);
            const int nx[4] = {x + 1, x - 1, x, x};
            const int ny[4] = {y, y, y + 1, y - 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || nx[k] >= kSize || ny[k] < 0 || ny[k] >= kSize) continue;
                size_t q = static_cast<size_t>(ny[k]) * kSize + nx[k];
                if (region[q] >= 0 || cover[q] >= 0.5f || pixelGroup[q] != pixelGroup[start]) continue;
                region[q] = id;
                stack.push_back(q);
            }
        }
    }
    if (regionGroup.size() > 250) {
        std::fprintf(stderr, "levelgen: %s has %zu areas; the mask holds 250\n", pic.name.c_str(), regionGroup.size());
        std::exit(1);
    }
    for (size_t p = 0; p < pixels; ++p) {
        int id = region[p];
        uint8_t* m = &out.mask[p * 4];
        if (id < 0) {
            m[0] = m[1] = m[2] = 0;
        } else {
            m[0] = static_cast<uint8_t>(id + 1);
            m[1] = static_cast<uint8_t>(60 + (id * 67) % 190);
            m[2] = static_cast<uint8_t>(60 + (id * 131) % 190);
        }
        m[3] = 255;
    }
    for (size_t r = 0; r < regionSize.size(); ++r)
        if (regionSize[r] < 40 && regionSize[r] > 2)
            std::fprintf(stderr, "levelgen: %s: a sliver of %d pixels (colour %d)\n", pic.name.c_str(), regionSize[r],
                         groupColor[regionGroup[r]]);

    // Representative pixels: in each colour's largest area, the pixel farthest from its edge.
    std::vector<int> depth(pixels, 0);
    for (int c = 0; c < static_cast<int>(pic.palette.size()); ++c) {
        int largest = -1;
        for (size_t r = 0; r < regionSize.size(); ++r)
            if (groupColor[regionGroup[r]] == c && (largest < 0 || regionSize[r] > regionSize[largest]))
                largest = static_cast<int>(r);
        if (largest < 0) {
            std::fprintf(stderr, "levelgen: %s: colour %d has no area\n", pic.name.c_str(), c);
            std::exit(1);
        }
        // Chamfer distance to the outside of the area (3 straight, 4 diagonal).
        auto in = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < kSize && y < kSize && region[static_cast<size_t>(y) * kSize + x] == largest;
        };
        for (int pass = 0; pass < 2; ++pass) {
            for (int yy = 0; yy < kSize; ++yy)
                for (int xx = 0; xx < kSize; ++xx) {
                    int y = pass == 0 ? yy : kSize - 1 - yy;
                    int x = pass == 0 ? xx : kSize - 1 - xx;
                    size_t p = static_cast<size_t>(y) * kSize + x;
                    if (!in(x, y)) {
                        depth[p] = 0;
                        continue;
                    }
                    int best = pass == 0 ? 1 << 28 : depth[p];
                    const int s = pass == 0 ? -1 : 1;
                    const int ox[4] = {s, 0, s, -s};
                    const int oy[4] = {0, s, s, s};
                    const int w[4] = {3, 3, 4, 4};
                    for (int k = 0; k < 4; ++k) {
                        int qx = x + ox[k], qy = y + oy[k];
                        int d = in(qx, qy) ? depth[static_cast<size_t>(qy) * kSize + qx] : 0;
                        best = std::min(best, d + w[k]);
                    }
                    depth[p] = best;
                }
        }
        int bx = 0, by = 0, bd = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                size_t p = static_cast<size_t>(y) * kSize + x;
                if (in(x, y) && depth[p] > bd) bd = depth[p], bx = x, by = y;
            }
        out.representative.push_back({bx, by});
    }

    // The game must be able to finish the picture: each colour's pixels, as the game sorts them,
    // must be mostly its own.
    std::vector<int> listed(pic.palette.size(), 0), own(pic.palette.size(), 0);
    for (size_t p = 0; p < pixels; ++p) {
        const uint8_t* px = &out.color[p * 4];
        if (px[0] <= 24 && px[1] <= 24 && px[2] <= 24) continue;
        int best = 0;
        float bestD = 1e30f;
        for (size_t c = 0; c < pic.palette.size(); ++c) {
            float dr = 0.3f * (pic.palette[c].r - px[0]), dg = 0.59f * (pic.palette[c].g - px[1]),
                  db = 0.11f * (pic.palette[c].b - px[2]);
            float d = std::sqrt(dr * dr + dg * dg + db * db);
            if (d < bestD) bestD = d, best = static_cast<int>(c);
        }
        ++listed[best];
        if (Dist2(pic.palette[best], px) <= 100) ++own[best];
    }
    for (size_t c = 0; c < pic.palette.size(); ++c) {
        float share = listed[c] ? static_cast<float>(own[c]) / listed[c] : 0.f;
        if (std::getenv("LEVELGEN_VERBOSE"))
            std::fprintf(stderr, "  colour %zu: %d listed, %.0f%% own\n", c, listed[c], share * 100);
        if (share < 0.5f) {
            std::fprintf(stderr, "levelgen: %s: colour %zu is only %.0f%% its own\n", pic.name.c_str(), c, share * 100);
            std::exit(1);
        }
        for (size_t d = 0; d < c; ++d)
            if (const uint8_t other[3] = {pic.palette[d].r, pic.palette[d].g, pic.palette[d].b};
                Dist2(pic.palette[c], other) <= 400) {
                std::fprintf(stderr, "levelgen: %s: colours %zu and %zu are too alike\n", pic.name.c_str(), d, c);
                std::exit(1);
            }
    }
    return out;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<uint8_t> Png(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_png_compression_level = 9;
    stbi_flip_vertically_on_write(1);  // our rows run bottom-up; PNG stores the top row first
    stbi_write_png_to_func(AppendBytes, &out, kSize, kSize, 4, rgba.data(), kSize * 4);
    return out;
}

void WriteArray(std::ostream& os, const std::string& name, const std::vector<uint8_t>& bytes) {
    os << "const unsigned char " << name << "[] =\n";
    static const char* hex = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); i += 48) {
        os << "    \"";
        for (size_t k = i; k < std::min(bytes.size(), i + 48); ++k)
            os << "\\x" << hex[bytes[k] >> 4] << hex[bytes[k] & 15];
        os << "\"\n";
    }
    os << "    ;\n";
}

// A designer colour that converts back to exactly these bytes (the conversion truncates).
float Designer(uint8_t v) { return v == 255 ? 1.f : (v + 0.5f) / 255.f; }

}  // namespace
}  // namespace levelgen

int main(int argc, char** argv) {
    using namespace levelgen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: copycolor_levelgen OUT.cpp [PNG_FOLDER]\n");
        return 2;
    }
    std::vector<Picture> pictures = AllPictures();
    std::ostringstream src;
    src << std::fixed << std::setprecision(6);
    src << "// Generated by games/cleaning/copycolor/levelgen: the colouring pictures. Do not edit.\n"
        << "#include \"games/cleaning/copycolor/level_pack.h\"\n\nnamespace games::copycolor::pack {\nnamespace {\n\n";
    std::ostringstream table;
    int index = 0;
    for (const Picture& pic : pictures) {
        Level level = Draw(pic);
        const std::string id = std::to_string(index);
        std::vector<uint8_t> color = Png(level.color), outline = Png(level.outline), mask = Png(level.mask);
        if (argc > 2) {
            for (auto [suffix, bytes] : {std::pair{"color", &color}, {"outline", &outline}, {"mask", &mask}}) {
                std::ofstream f(
                    std::string(argv[2]) + "/" + (index < 10 ? "0" : "") + id + "_" + pic.name + "_" + suffix + ".png",
                    std::ios::binary);
                f.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
            }
        }
        WriteArray(src, "kColor" + id, color);
        WriteArray(src, "kOutline" + id, outline);
        WriteArray(src, "kMask" + id, mask);
        src << "const float kAllowed" << id << "[] = {";
        for (const Rgb& c : level.palette)
            src << Designer(c.r) << "f, " << Designer(c.g) << "f, " << Designer(c.b) << "f, 1.f, ";
        src << "};\nconst uint8_t kRegion" << id << "[] = {";
        for (const Rgb& c : level.palette) src << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", 255, ";
        src << "};\nconst int32_t kPixels" << id << "[] = {";
        for (auto [x, y] : level.representative) src << x << ", " << y << ", ";
        src << "};\n\n";
        table << "    {\"" << pic.name << "\", \"" << pic.kind << "\", " << kSize << ", " << kSize << ", {kColor" << id
              << ", " << color.size() << "}, {kOutline" << id << ", " << outline.size() << "}, {kMask" << id << ", "
              << mask.size() << "}, " << level.palette.size() << ", kAllowed" << id << ", kRegion" << id << ", kPixels"
              << id << "},\n";
        std::fprintf(stderr, "levelgen: %-12s %zu colours, %zu + %zu + %zu bytes\n", pic.name.c_str(),
                     level.palette.size(), color.size(), outline.size(), mask.size());
        ++index;
    }
    src << "const PackedLevel kLevels[] = {\n"
        << table.str() << "};\n\n}  // namespace\n\n"
        << "std::span<const PackedLevel> Levels() { return kLevels; }\n\n}  // namespace games::copycolor::pack\n";
    std::string text = src.str();
    // Rewrite only when the pack changed, so an unchanged pack rebuilds nothing.
    std::ifstream old(argv[1], std::ios::binary);
    std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (before != text) {
        std::ofstream out(argv[1], std::ios::binary);
        out << text;
    }
    return 0;
}
