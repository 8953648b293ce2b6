/*
 * Turns package bytes, a package file or a download into a usable package or its template's root
 * object, in two halves. The first half reads, checks and decodes into a DecodedPackage without
 * touching the engine, so it can run on another thread. The second, Complete, makes textures and
 * sprites and belongs on the main thread. Fetch drives both from a routine that polls once per
 * frame, first on a cached copy, then on a staged download. Loaded packages are kept in one
 * process-wide map without a lock.
 */
#include "shell/packages.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace shell {

using engine::Log;

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: 'b' gives 1 + 26 = 27. '=' gives -1 like any foreign character, so
// Base64Decode has to handle padding before it calls this.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Built on first use. The std::less<> comparison lets Packages::Loaded search with a string_view
// without making a string.
std::map<std::string, GamePackage, std::less<>>& LoadedPackages() {
    static std::map<std::string, GamePackage, std::less<>> loaded;
    return loaded;
}

}  // namespace

// Packs three bytes into 24 bits and cuts them into four sextets; bytes past the end count as zero
// and their places become '='. "A" is 0x41, so v is 0x410000, the first two sextets are both 16,
// and the result is "QQ==".
std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t matters: where char is signed, a byte of 0x80 or more would
        // sign-extend and spoil the higher bits.
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int s[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the last group. Once one '=' is seen,
            // any other character is refused, so "QQ=A" fails. Otherwise the else branch stores
            // the sextet in s[k] while testing it.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                s[k] = 0;
                ++pad;
            } else if (pad > 0 || (s[k] = Sextet(c)) < 0) {
                return std::nullopt;
            }
        }
        uint32_t v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        out += static_cast<char>((v >> 16) & 0xFF);
        // Each '=' drops one byte from the end: "QUI=" gives v = 0x414200 with pad 1, so 0x41 and
        // 0x42 are written and the zero byte is not.
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

namespace {

// The pixels a PNG's header claims (width times height, each at most 2^31); 0 when it has no header,
// which its decoding then refuses.
int64_t PngPixels(std::string_view png) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes cover the signature (8), the chunk length (4), its type at 12, the width at 16
    // and the height at 20. The size test comes first, so no later read passes the end.
    if (png.size() < 24 || std::memcmp(png.data(), kSignature, 8) != 0 || png.substr(12, 4) != "IHDR") return 0;
    auto word = [&](size_t at) {
        // Big-endian, with the top bit cleared: both factors stay below 2^31, so their product
        // fits an int64_t.
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<uint8_t>(png[at + k]);
        return int64_t{v & 0x7FFFFFFFu};
    };
    return word(16) * word(20);
}

// A package read and its pictures decoded, before anything of the engine is touched.
struct DecodedPackage {
    std::string templateName;
    nlohmann::json data = nlohmann::json::object();
    std::vector<std::pair<std::string, engine::RgbaImage>> images;
};

// Every field is read with its type checked; nothing here throws on a hostile document. Touches no
// engine state, so it may run on any thread.
std::optional<DecodedPackage> ReadDocument(std::string_view bytes, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<DecodedPackage> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so the size bounds the parser's work. ReadBytes hands over an
    // oversized file cut short but still above the limit, and it is refused here.
    if (bytes.size() > PackageFormat::kMaxBytes)
        return fail("larger than " + std::to_string(PackageFormat::kMaxBytes) + " bytes");
    std::string why;
    auto parsed = engine::ParseJson(bytes, &why);
    if (!parsed) return fail(why == "not JSON" ? "not a package (no JSON object)" : "not a package (" + why + ")");
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return fail("not a package (no JSON object)");
    // Null means the key is absent. A key present with a JSON null yields a pointer, which then
    // fails the type checks below. The pointers lead into parsed and live as long as it does.
    auto field = [&doc](const char* name) -> const nlohmann::json* {
        auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    const nlohmann::json* format = field("format");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != PackageFormat::kFormat)
        return fail("not a package (format)");
    const nlohmann::json* version = field("version");
    // The type is tested before get, which would throw on a string such as "1". A version written
    // as 1.0 is a float and is refused too.
    if (!version || !version->is_number_integer() || version->get<int64_t>() != PackageFormat::kVersion)
        return fail("unsupported package version");
    const nlohmann::json* name = field("template");
    if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) return fail("no template name");
    DecodedPackage package;
    package.templateName = name->get<std::string>();
    if (const nlohmann::json* data = field("data")) {
        if (!data->is_object()) return fail("data is not an object");
        package.data = *data;
    }
    if (const nlohmann::json* images = field("images")) {
        if (!images->is_object()) return fail("images is not an object");
        if (images->size() > PackageFormat::kMaxImages)
            return fail("holds " + std::to_string(images->size()) + " images, more than " +
                        std::to_string(PackageFormat::kMaxImages));
        // Every picture's size is read from its header before any is decoded.
        std::vector<std::pair<std::string, std::string>> pngs;
        int64_t pixels = 0;
        for (auto it = images->begin(); it != images->end(); ++it) {
            const std::string& imageName = it.key();
            if (!engine::IsSafeFileName(imageName)) return fail("bad image name '" + imageName + "'");
            if (!it->is_string()) return fail("image '" + imageName + "' is not text");
            auto png = Base64Decode(it->get_ref<const std::string&>());
            if (!png) return fail("image '" + imageName + "' is not base64");
            // The total is at most kMaxPixels before each addition, so the sum cannot overflow.
            // Two 4096x4096 pictures make exactly 33554432 and pass; a third brings 50331648 and
            // is refused.
            pixels += PngPixels(*png);
            if (pixels > PackageFormat::kMaxPixels)
                return fail("its images hold more than " + std::to_string(PackageFormat::kMaxPixels) + " pixels");
            pngs.emplace_back(imageName, std::move(*png));
        }
        for (auto& [imageName, png] : pngs) {
            auto image =
                engine::DecodePng(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
            if (!image) return fail("image '" + imageName + "' is not a picture");
            package.images.emplace_back(imageName, std::move(*image));
        }
    }
    return package;
}

}  // namespace

std::optional<DecodedPackage> ReadGuarded(std::string_view bytes, std::string* error) {
    try {
        return ReadDocument(bytes, error);
    } catch (const std::exception& e) {
        // A last guard: a package never takes the loader down.
        if (error) *error = std::string("not a package (") + e.what() + ")";
        return std::nullopt;
    }
}

// The main thread's part: the template must exist, and the pictures become textures.
std::optional<GamePackage> Complete(DecodedPackage decoded, std::string* error) {
    // Asked before any texture is made, so a package for an unknown template costs no engine
    // resources.
    if (!engine::Assets::HasTemplate(decoded.templateName)) {
        if (error) *error = "names the unknown template '" + decoded.templateName + "'";
        return std::nullopt;
    }
    GamePackage package;
    package.templateName = std::move(decoded.templateName);
    package.data = std::move(decoded.data);
    for (auto& [imageName, image] : decoded.images) {
        auto texture = engine::Texture2D::Create(image.width, image.height);
        if (texture->SwapRawTextureData(image.pixels)) texture->Apply();
        package.images[imageName] = engine::Sprite::Create(texture);
    }
    return package;
}

// The file's bytes, at most one more than PackageFormat::kMaxBytes; nothing when it cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
        // Tested after a whole chunk is added, so the result can pass kMaxBytes by up to one
        // buffer (65536 bytes). That is enough for ReadDocument to refuse the size without the
        // rest being read.
        if (bytes.size() > PackageFormat::kMaxBytes) break;
    }
    // Both are taken before fclose, which ends the stream and may change errno.
    bool failed = std::ferror(file) != 0;
    int readErrno = errno;
    std::fclose(file);
    if (failed) {
        if (error) *error = std::strerror(readErrno);
        return std::nullopt;
    }
    return bytes;
}

// A package file read and decoded, on whichever thread calls it.
struct ReadOutcome {
    std::optional<DecodedPackage> package;
    std::string error;
    // Set when the bytes could not be had at all, as opposed to bytes that are no package. Fetch
    // keeps a cached file in the first case and deletes it in the second.
    bool unreadable = false;
};

ReadOutcome ReadPackageFile(const std::filesystem::path& path) {
    ReadOutcome out;
    std::string why;
    auto bytes = ReadBytes(path, &why);
    if (!bytes) {
        out.error = "cannot read the file: " + why;
        out.unreadable = true;
        return out;
    }
    out.package = ReadGuarded(*bytes, &out.error);
    return out;
}

bool g_threaded = false;

// Reading and decoding a package of many pictures takes long: in a realtime run it happens on a
// thread of its own while frames go on; elsewhere at once, so every run is the same.
std::future<ReadOutcome> StartReading(const std::filesystem::path& path) {
    // The async policy is needed: a deferred task would never report ready to wait_for, and Fetch
    // would poll forever. The path is copied into the task, so the caller's reference need not
    // outlive this call.
    if (g_threaded) return std::async(std::launch::async, ReadPackageFile, path);
    // The future is ready before it is returned, so Fetch's polling loop ends at its first test
    // without giving up a frame.
    std::promise<ReadOutcome> now;
    now.set_value(ReadPackageFile(path));
    return now.get_future();
}

// Runs both halves on the calling thread, so it has to be the main one.
std::optional<GamePackage> PackageFormat::Parse(std::string_view bytes, std::string* error) {
    auto decoded = ReadGuarded(bytes, error);
    if (!decoded) return std::nullopt;
    return Complete(std::move(*decoded), error);
}

std::optional<GamePackage> PackageFormat::LoadFile(const std::filesystem::path& path, std::string* error,
                                                   bool* unreadable) {
    ReadOutcome read = ReadPackageFile(path);
    if (unreadable) *unreadable = read.unreadable;
    if (!read.package) {
        if (error) *error = read.error;
        return std::nullopt;
    }
    return Complete(std::move(*read.package), error);
}

std::string PackageFormat::Write(const std::string& templateName, const nlohmann::json& data,
                                 const std::map<std::string, std::vector<uint8_t>>& pngImages) {
    // Null data is written as an empty object because ReadDocument refuses a data field of any
    // other type. The pictures are not checked here, so bytes that are no PNG are written as
    // given.
    nlohmann::json doc{{"format", kFormat},
                       {"version", kVersion},
                       {"template", templateName},
                       {"data", data.is_null() ? nlohmann::json::object() : data}};
    nlohmann::json images = nlohmann::json::object();
    for (auto& [name, png] : pngImages)
        images[name] = Base64Encode(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    doc["images"] = images;
    return doc.dump(1);
}

void Packages::Remember(const GamePackage& package) {
    for (auto& [name, sprite] : package.images)
        engine::Assets::Register<engine::Sprite>("packages/" + package.templateName + "/" + name, sprite);
    // Replaces an earlier package of the same template. The copy shares its sprites with the
    // registered ones through shared_ptr.
    LoadedPackages()[package.templateName] = package;
}

// The pointer stays valid while other templates are added, until Clear. Remembering the same
// template again overwrites the package it points to.
const GamePackage* Packages::Loaded(std::string_view templateName) {
    auto it = LoadedPackages().find(templateName);
    return it == LoadedPackages().end() ? nullptr : &it->second;
}

void Packages::Clear() { LoadedPackages().clear(); }

namespace {

// The common end of LoadTemplate and Fetch. Exceptions from making textures or building the
// template become a null result with a reason, so Fetch still gets to set done.
engine::GameObject* Instantiate(ReadOutcome read, std::string* error, bool* unreadable) {
    if (unreadable) *unreadable = read.unreadable;
    try {
        if (!read.package) {
            if (error) *error = read.error;
            return nullptr;
        }
        auto package = Complete(std::move(*read.package), error);
        if (!package) return nullptr;
        engine::GameObject* root = engine::Assets::Template(package->templateName);
        if (!root) {
            if (error) *error = "template '" + package->templateName + "' builds nothing";
            return nullptr;
        }
        // Comes after the root is known to exist, so a package whose template builds nothing
        // leaves no entry and registers no sprites.
        Packages::Remember(*package);
        return root;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace

engine::GameObject* PackageLoader::LoadTemplate(const std::filesystem::path& path, std::string* error,
                                                bool* unreadable) {
    return Instantiate(ReadPackageFile(path), error, unreadable);
}

void PackageLoader::SetThreaded(bool threaded) { g_threaded = threaded; }

// The url, folder and state are taken by value because the routine runs on across frames, after
// the caller's arguments may be gone.
engine::Routine PackageLoader::Fetch(std::string url, std::filesystem::path folder, std::shared_ptr<PackageFetch> state,
                                     int timeoutSeconds) {
    auto finish = [state](engine::GameObject* root, std::string error) {
        state->result = root;
        state->error = std::move(error);
        // Set last, so whoever sees done also finds the result and error in place.
        state->done = true;
    };
    auto path = engine::SafeJoin(folder, engine::FileNameFromUrl(url), "Packages");
    if (!path) {
        finish(nullptr, "no file name in " + url);
        co_return;
    }
    std::error_code ec;
    // The error_code form does not throw; a failed check counts as no copy and leads to the
    // download.
    if (std::filesystem::exists(*path, ec)) {
        Log::Info("Loading asset bundle from persistent path: " + path->string());
        std::string why;
        bool unreadable = false;
        auto reading = StartReading(*path);
        while (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame();
        // get empties the future, so it is called once. Textures and the template are made here,
        // on the routine's own thread, even when the reading was done elsewhere.
        if (engine::GameObject* root = Instantiate(reading.get(), &why, &unreadable)) {
            state->fromCache = true;
            state->progress = 1;
            finish(root, "");
            co_return;
        }
        Log::Warning("Failed to load asset bundle from file: " + path->string() + " (" + why + ")");
        if (unreadable) {
            // Perhaps a good copy we may not read now: it stays, for a later run offline.
            finish(nullptr, why);
            co_return;
        }
        // A copy that does not load is thrown away and fetched again.
        std::filesystem::remove(*path, ec);
    }

    std::filesystem::create_directories(folder, ec);
    // The download is checked before it enters the cache, so a bad package never stays there.
    std::filesystem::path staging = path->string() + ".temp";
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(timeoutSeconds);
    request->SetMaxBytes(PackageFormat::kMaxBytes);
    request->DownloadToFile(staging);
    (void)request->Send();
    while (!request->isDone()) {
        if (state->cancelled) {
            request->Abort();
            finish(nullptr, "cancelled");
            co_return;
        }
        state->progress = request->downloadProgress();
        co_await engine::NextFrame();
    }
    if (request->result() != engine::WebRequestResult::Success) {
        std::string why = request->error();
        Log::Warning("Error on the get request at: " + url + " " + why);
        // A request that gives no text still yields the name of its result, so the caller has a
        // reason to show.
        finish(nullptr, why.empty() ? engine::WebRequestResultName(request->result()) : why);
        co_return;
    }
    Log::Info("Downloaded: " + url);
    // Reached before the package is decoded, so a progress of 1 does not mean the fetch is over;
    // done does.
    state->progress = 1;
    std::string why;
    auto reading = StartReading(staging);
    while (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame();
    // No unreadable flag is asked for: whatever the reason, a staged file that fails is removed,
    // since it can be downloaded again.
    engine::GameObject* root = Instantiate(reading.get(), &why, nullptr);
    if (!root) {
        Log::Warning("Failed to load asset bundle from file: " + staging.string() + " (" + why + ")");
        std::filesystem::remove(staging, ec);
        finish(nullptr, why);
        co_return;
    }
    // The staged file lies beside its final path, so this is a plain rename. If it fails, the
    // fetch still succeeds, as the root is already built; just the cached copy is lost and a later
    // run downloads again.
    std::filesystem::rename(staging, *path, ec);
    if (ec) {
        Log::Warning("Cannot keep the package " + path->string() + ": " + ec.message());
        std::filesystem::remove(staging, ec);
    }
    finish(root, "");
}

}  // namespace shell
