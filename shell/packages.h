#pragma once
// Downloadable game packages: one data-only file per game that names a template the app already
// has, carries data overrides for it and embeds its pictures (PNG). No code travels in a package.
//
// File layout (UTF-8 JSON, one object):
//   {"format": "plenivo-package", "version": 1, "template": "Destructor",
//    "data": {...any JSON...}, "images": {"icon": "<base64 PNG>", ...}}
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Sprite;
}

namespace shell {

struct GamePackage {
    std::string templateName;  // a template registered with engine::Assets
    nlohmann::json data = nlohmann::json::object();
    std::map<std::string, std::shared_ptr<engine::Sprite>> images;
};

struct PackageFormat {
    static constexpr const char* kFormat = "plenivo-package";
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxBytes = 32u << 20;
    // What a package's pictures may hold together, decoded (each is also at most 4096x4096): a
    // small file of highly compressed pictures could otherwise take gigabytes.
    static constexpr size_t kMaxImages = 64;
    static constexpr int64_t kMaxPixels = int64_t{2} * 4096 * 4096;

    // Nothing, with the reason, when the bytes are not a complete, valid package whose template exists.
    static std::optional<GamePackage> Parse(std::string_view bytes, std::string* error);
    // unreadable (when given) tells a file that could not be read from one that is no package.
    static std::optional<GamePackage> LoadFile(const std::filesystem::path& path, std::string* error,
                                               bool* unreadable = nullptr);
    // The bytes of a package (tools and tests).
    static std::string Write(const std::string& templateName, const nlohmann::json& data,
                             const std::map<std::string, std::vector<uint8_t>>& pngImages);
};

std::string Base64Encode(std::string_view bytes);
// Nothing for a text that is not padded standard base64.
std::optional<std::string> Base64Decode(std::string_view text);

// The packages loaded in this run, by template name; the games read their overrides and pictures here.
// Pictures are also registered as sprites under "packages/<template>/<image name>".
class Packages {
public:
    static void Remember(const GamePackage& package);
    static const GamePackage* Loaded(std::string_view templateName);
    static void Clear();
};

// One package fetch, shared between the routine and whoever waits for it.
struct PackageFetch {
    float progress = 0;  // 0..1 while the download runs
    bool done = false;
    bool cancelled = false;
    bool fromCache = false;
    engine::Ref<engine::GameObject> result;  // the template root; null on failure
    std::string error;
};

class PackageLoader {
public:
    // Loads the package from folder/<file name of url> when a valid copy is there (its pictures decoded
    // off the main thread when threaded); otherwise (or when
    // the copy is no package, which deletes it) downloads it, at most PackageFormat::kMaxBytes, and
    // loads it before it enters the cache: a package that fails to load is never kept. A copy that
    // cannot be read (permissions) stays where it is and the fetch fails. Polls once per frame;
    // honours cancelled. Every failure ends with done set and an error.
    static engine::Routine Fetch(std::string url, std::filesystem::path folder, std::shared_ptr<PackageFetch> state,
                                 int timeoutSeconds);
    // The template a valid package names (its data remembered); null when the file does not load.
    static engine::GameObject* LoadTemplate(const std::filesystem::path& path, std::string* error,
                                            bool* unreadable = nullptr);
    // Read and decode packages on a thread while frames go on (the realtime app); by default at once,
    // on the caller's thread. Textures are made on the main thread either way.
    static void SetThreaded(bool threaded);
};

}  // namespace shell
