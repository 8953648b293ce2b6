#include "shell/packages.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/assets.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace shell {

using engine::Log;

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::map<std::string, GamePackage, std::less<>>& LoadedPackages() {
    static std::map<std::string, GamePackage, std::less<>> loaded;
    return loaded;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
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
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                s[k] = 0;
                ++pad;
            } else if (pad > 0 || (s[k] = Sextet(c)) < 0) {
                return std::nullopt;
            }
        }
        uint32_t v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

std::optional<GamePackage> PackageFormat::Parse(std::string_view bytes, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<GamePackage> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() > kMaxBytes) return fail("larger than " + std::to_string(kMaxBytes) + " bytes");
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a package (no JSON object)");
    if (doc.value("format", std::string()) != kFormat) return fail("not a package (format)");
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() != kVersion)
        return fail("unsupported package version");
    if (!doc.contains("template") || !doc["template"].is_string() || doc["template"].get<std::string>().empty())
        return fail("no template name");
    GamePackage package;
    package.templateName = doc["template"].get<std::string>();
    if (!engine::Assets::HasTemplate(package.templateName))
        return fail("names the unknown template '" + package.templateName + "'");
    if (doc.contains("data")) {
        if (!doc["data"].is_object()) return fail("data is not an object");
        package.data = doc["data"];
    }
    if (doc.contains("images")) {
        if (!doc["images"].is_object()) return fail("images is not an object");
        for (auto& [name, value] : doc["images"].items()) {
            if (!engine::IsSafeFileName(name)) return fail("bad image name '" + name + "'");
            if (!value.is_string()) return fail("image '" + name + "' is not text");
            auto png = Base64Decode(value.get<std::string>());
            if (!png) return fail("image '" + name + "' is not base64");
            auto texture = engine::Texture2D::LoadFromPNG(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png->data()), png->size()));
            if (!texture) return fail("image '" + name + "' is not a picture");
            package.images[name] = engine::Sprite::Create(texture);
        }
    }
    return package;
}

std::optional<GamePackage> PackageFormat::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (error) *error = "cannot read the file";
        return std::nullopt;
    }
    if (size > kMaxBytes) {
        if (error) *error = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) {
        if (error) *error = "cannot read the file";
        return std::nullopt;
    }
    return Parse(ss.str(), error);
}

std::string PackageFormat::Write(const std::string& templateName, const nlohmann::json& data,
                                 const std::map<std::string, std::vector<uint8_t>>& pngImages) {
    nlohmann::json doc{{"format", kFormat}, {"version", kVersion}, {"template", templateName},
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
    LoadedPackages()[package.templateName] = package;
}

const GamePackage* Packages::Loaded(std::string_view templateName) {
    auto it = LoadedPackages().find(templateName);
    return it == LoadedPackages().end() ? nullptr : &it->second;
}

void Packages::Clear() { LoadedPackages().clear(); }

engine::GameObject* PackageLoader::LoadTemplate(const std::filesystem::path& path, std::string* error) {
    auto package = PackageFormat::LoadFile(path, error);
    if (!package) return nullptr;
    engine::GameObject* root = engine::Assets::Template(package->templateName);
    if (!root) {
        if (error) *error = "template '" + package->templateName + "' builds nothing";
        return nullptr;
    }
    Packages::Remember(*package);
    return root;
}

engine::Routine PackageLoader::Fetch(std::string url, std::filesystem::path folder, std::shared_ptr<PackageFetch> state,
                                     int timeoutSeconds) {
    auto finish = [state](engine::GameObject* root, std::string error) {
        state->result = root;
        state->error = std::move(error);
        state->done = true;
    };
    auto path = engine::SafeJoin(folder, engine::FileNameFromUrl(url), "Packages");
    if (!path) {
        finish(nullptr, "no file name in " + url);
        co_return;
    }
    std::error_code ec;
    if (std::filesystem::exists(*path, ec)) {
        Log::Info("Loading asset bundle from persistent path: " + path->string());
        std::string why;
        if (engine::GameObject* root = LoadTemplate(*path, &why)) {
            state->fromCache = true;
            state->progress = 1;
            finish(root, "");
            co_return;
        }
        // A copy that does not load is thrown away and fetched again.
        Log::Warning("Failed to load asset bundle from file: " + path->string() + " (" + why + ")");
        std::filesystem::remove(*path, ec);
    }

    std::filesystem::create_directories(folder, ec);
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(timeoutSeconds);
    request->DownloadToFile(*path);  // the cached file changes only when the whole body arrived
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
        finish(nullptr, why.empty() ? engine::WebRequestResultName(request->result()) : why);
        co_return;
    }
    Log::Info("Downloaded: " + url);
    state->progress = 1;
    std::string why;
    engine::GameObject* root = LoadTemplate(*path, &why);
    if (!root) {
        Log::Warning("Failed to load asset bundle from file: " + path->string() + " (" + why + ")");
        std::filesystem::remove(*path, ec);
        finish(nullptr, why);
        co_return;
    }
    finish(root, "");
}

}  // namespace shell
