/*
 * Feeds arbitrary bytes to the program's parsers and checks what they promise, aborting through
 * Require so that a fuzzer or a test sees the failure. The entries mostly parse, accept a refusal,
 * then check bounds or a round trip on what was built. Targets pairs them with the names that Find
 * looks up. Prepare has to run first: the manifest entry lives in its world, and packages can name
 * its template.
 */
#include "fuzz/targets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "engine/assets/assets.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/net/url.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/testing/world.h"
#include "engine/text/text_layout.h"
#include "shell/analytics.h"
#include "shell/dynamic_games.h"
#include "shell/packages.h"

namespace fuzz {
namespace {

namespace fmt = engine::fmt;

// Unlike assert, this also works with NDEBUG defined. It prints straight to stderr, as Prepare
// turns the console log off.
void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// ---- the targets

void Manifest(std::string_view in) {
    std::string error;
    auto manifest = DynamicControl::Manifest::Parse(in, &error);
    Require(manifest.has_value() || !error.empty(), "a refused manifest says why");
    if (!manifest) return;
    Require(in.size() <= DynamicControl::Manifest::kMaxBytes, "a manifest within its size");
    Require(manifest->records.size() >= DynamicControl::Manifest::kRecords, "a manifest has all its records");
    // Reading it into the holder writes the preferences it drives.
    static DynamicControl::DynamicGames* holder =
        engine::GameObject::Create("Manifest")->AddComponent<DynamicControl::DynamicGames>();
    // One holder serves all inputs, so each reading meets the state the last one left. Whatever
    // Parse accepted must be readable here too.
    Require(holder->ReadGameData(in, true), "a parsed manifest reads");
    Require(engine::PlayerPrefs::GetString("ManifestServerUpdated").size() <= in.size(), "the saved order is bounded");
}

void Package(std::string_view in) {
    std::string error;
    auto package = shell::PackageFormat::Parse(in, &error);
    if (!package) {
        Require(!error.empty(), "a refused package says why");
        return;
    }
    Require(engine::Assets::HasTemplate(package->templateName), "a package names a known template");
    for (auto& [name, sprite] : package->images) {
        Require(engine::IsSafeFileName(name), "image names are safe");
        auto texture = sprite->texture();
        Require(texture->width() <= engine::Texture2D::kMaxImageSide &&
                    texture->height() <= engine::Texture2D::kMaxImageSide,
                "package pictures within the bounds");
    }
}

void Json(std::string_view in) {
    auto doc = engine::ParseJson(in);
    if (!doc) return;
    // The depth is measured on the text, which shows whether ParseJson let a too deep one through.
    Require(engine::JsonDepth(in) <= engine::kMaxJsonDepth, "only shallow documents are built");
    // Copying and printing recurse once per level: what the depth bound protects.
    nlohmann::json copy = *doc;
    auto back = engine::ParseJson(copy.dump());
    // Documents are compared, not texts: "[1, 2]" may print as "[1,2]", but the values must stay.
    Require(back && *back == *doc, "a document prints back to itself");
}

void Image(std::string_view in) {
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    engine::Texture2D texture(2, 2);
    // A refusal is fine; only a successful load is held to the bounds. The same bytes then go to
    // the PNG loader either way.
    if (texture.LoadImage(bytes))
        Require(
            texture.width() <= engine::Texture2D::kMaxImageSide && texture.height() <= engine::Texture2D::kMaxImageSide,
            "decoded pictures within the bounds");
    if (auto png = engine::Texture2D::LoadFromPNG(bytes)) Require(png->width() > 0, "a PNG has pixels");
}

void Number(std::string_view in) {
    double d = 0;
    // Infinity and NaN are left out, since the comparison below means nothing for them: NaN does
    // not even equal itself.
    if (fmt::TryParseDouble(in, d) && std::isfinite(d)) {
        double back = 0;
        Require(fmt::TryParseDouble(fmt::Double(d), back), "a double's text reads back");
        // Rounding to fifteen digits shifts a value by at most 5e-15 of its size, within the 1e-14
        // allowed: 0.30000000000000004 may come back as 0.3. Equality covers zero, and tiny values
        // are exempt from the relative test.
        Require(back == d || std::fabs(back - d) <= std::fabs(d) * 1e-14 || std::fabs(d) < 1e-290,
                "a double's text keeps fifteen digits");
        (void)fmt::Fixed(d, 2), (void)fmt::Number(d, 3);
    }
    float f = 0;
    if (fmt::TryParseFloat(in, f) && std::isfinite(f)) {
        float back = 0;
        Require(fmt::TryParseFloat(fmt::Float(f), back), "a float's text reads back");
        // Seven digits give a relative error of at most 5e-7, within the 1e-6 allowed.
        Require(back == f || std::fabs(back - f) <= std::fabs(f) * 1e-6f || std::fabs(f) < 1e-30f,
                "a float's text keeps seven digits");
    }
    long long l = 0;
    if (fmt::TryParseLong(in, l)) {
        long long back = 0;
        Require(fmt::TryParseLong(fmt::Int(l), back) && back == l, "an integer reads back");
    }
    // The last two parsers are run only to see that they return; their results are dropped.
    int i = 0;
    bool b = false;
    (void)fmt::TryParseInt(in, i), (void)fmt::TryParseBool(in, b);
}

void EventName(std::string_view in) {
    std::string name = shell::AnalyticsEventName(in);
    Require(name.empty() || name.starts_with("Ref_"), "event names start with the prefix");
    // A cut through the middle of a character would show up here as a broken sequence.
    Require(fmt::IsValidUtf8(name), "event names are valid UTF-8");
    // Counted in UTF-16 units, so an emoji outside the basic plane takes two of the 40.
    Require(fmt::Utf16Length(name) <= 40, "event names are cut to 40 units");
}

void TextLayout(std::string_view in) {
    engine::TextSettings settings;
    // The first four bytes choose the settings and the rest is the text, so inputs vary both. A
    // shorter input is all text, with default settings.
    if (in.size() >= 4) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(in[k]); };
        // The remainder maps any byte to a size from 4 to 63; byte 60 gives 4 again.
        settings.fontSize = 4 + byte(0) % 60;
        settings.alignment = static_cast<engine::TextAnchor>(byte(1) % 9);
        // One byte holds four switches, a bit each: 5 gives horizontal overflow, vertical
        // truncation, rich text and no best fit.
        settings.horizontalOverflow =
            byte(2) & 1 ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
        settings.verticalOverflow =
            byte(2) & 2 ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate;
        settings.richText = byte(2) & 4;
        settings.resizeTextForBestFit = byte(2) & 8;
        // From 10 by 10 up to 1030 by 520, so the box is never empty.
        settings.rect = engine::Rect(0, 0, 10.f + byte(3) * 4.f, 10.f + byte(3) * 2.f);
        in.remove_prefix(4);
    }
    engine::TextLayout layout;
    layout.Rebuild(in, settings);
    // Indices refer to the text as laid out, not to the raw input. An index equal to the length,
    // one past the last character, is allowed.
    int chars = static_cast<int>(layout.plainText().size());
    for (const auto& quad : layout.quads())
        Require(quad.charIndex >= 0 && quad.charIndex <= chars && quad.line < layout.lineCount(),
                "glyphs point into the text and its lines");
}

void Script(std::string_view in) {
    std::string error;
    auto script = engine::ScriptedInput::Parse(in, &error);
    Require(script.has_value() || !error.empty(), "a refused script says why");
}

void Url(std::string_view in) {
    std::string wire = engine::NormalizeUrl(in);
    // Works whether char is signed or not: byte 0xC3 is either negative and fails the first test,
    // or 195 and fails the second.
    for (char c : wire) Require(c > ' ' && c < 0x7F, "no space, control or non-ASCII byte goes on the wire");
    Require(engine::UnEscapeURL(engine::EscapeURL(in)) == in, "escaping reverses");
    Require(engine::UnEscapeURL(engine::EscapeURL(in, false)) == in, "escaping without plus reverses");
    (void)engine::UrlScheme(in);
    std::string name = engine::FileNameFromUrl(in);
    // SafeJoin may refuse a name. If it accepts one, the result must lie directly in the folder
    // under that very name, which rules out "a/b".
    if (auto path = engine::SafeJoin("/data/plenivo", name, "Fuzz"))
        Require(path->parent_path() == "/data/plenivo" && path->filename() == name, "a safe name stays in its folder");
}

void Options(std::string_view in) {
    std::vector<std::string> args;
    size_t start = 0;
    // Splits the input at NUL bytes into at most 64 arguments. The loop goes one step past the end
    // to add the last piece, so "a", NUL, "b" gives two arguments and an empty input gives one
    // empty argument.
    for (size_t k = 0; k <= in.size() && args.size() < 64; ++k) {
        if (k == in.size() || in[k] == '\0') {
            args.emplace_back(in.substr(start, k - start));
            start = k + 1;
        }
    }
    std::string error;
    auto options = plenivo::ParseOptions(args, &error);
    if (!options) {
        Require(!error.empty(), "a refused command line says why");
        return;
    }
    Require(options->frames >= -1, "a frame count is -1 or more");
    Require(options->windowWidth >= 64 && options->windowWidth <= 16384 && options->windowHeight >= 64 &&
                options->windowHeight <= 16384,
            "a window of sane size");
}

}  // namespace

void Prepare() {
    // The regression test calls this in each case; only the first call does the work.
    static bool ready = false;
    if (ready) return;
    ready = true;
    engine::Log::SetConsole(false);
    // Never deleted, so the world outlasts the inputs, as the static manifest holder needs.
    static auto* world = new engine::testing::World();  // for the manifest holder and its preferences
    (void)world;
    engine::Assets::RegisterTemplate("FuzzGame", [](engine::TemplateBuilder& b) { return b.Object("FuzzGame"); });
}

const std::vector<Target>& Targets() {
    // The names are also the folder names under corpus and regressions, and the suffixes of the
    // test names, so a renamed target needs its folders renamed too.
    static const std::vector<Target> targets{
        {"manifest", Manifest},
        {"package", Package},
        {"json", Json},
        {"image", Image},
        {"number", Number},
        {"event_name", EventName},
        {"text_layout", TextLayout},
        {"script", Script},
        {"url", Url},
        {"options", Options},
    };
    return targets;
}

// Returns null for an unknown name. The list is never changed once built, so callers may keep the
// pointer.
const Target* Find(std::string_view name) {
    for (const auto& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace fuzz
