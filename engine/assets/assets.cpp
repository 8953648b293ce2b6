/*
 * Keeps a process-wide registry of template builders, texts and typed assets behind one mutex, and
 * a separate cache of built template roots in each world. A template request looks in the current
 * world's cache first, then copies the builder out of the registry and runs it with object
 * creation redirected to the asset space. Registrations therefore outlive a world, while built
 * roots belong to the world that built them. The mutex covers the registry only, not the per-world
 * cache.
 */
#include "engine/assets/assets.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The transparent std::less<> lets a string_view be looked up without making a string, and the
// ordered map returns template names sorted.
struct Registry {
    std::mutex mutex;
    std::map<std::string, TemplateBuildFn, std::less<>> templates;
    std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
    // The type is part of the key, so one path can hold an asset per type and the cast back from
    // void matches the type stored.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
};

Registry& R() {
    // Built on the first call, so registrations made by static initialisers work in whatever order
    // those run.
    static Registry r;
    return r;
}

// Per-world cache of built template roots.
class TemplateCache : public WorldSystem {
public:
    // An entry counts as built only while its Ref tests true, so lookups check both.
    std::unordered_map<std::string, Ref<GameObject>> built;
};

}  // namespace

GameObject* TemplateBuilder::Object(std::string name) {
    World* w = World::Current();
    int prev = w->OverrideCreationScene(w->assetSpaceHandle());
    GameObject* go = w->CreateObject(std::move(name));
    // Restores the previous override instead of clearing it, so a call made inside a running
    // builder leaves the outer redirection in force.
    w->OverrideCreationScene(prev);
    return go;
}

GameObject* TemplateBuilder::Child(GameObject* parent, std::string name) {
    return World::Current()->CreateObject(std::move(name), parent->transform());
}

void Assets::RegisterTemplate(std::string name, TemplateBuildFn build) {
    std::lock_guard lock(R().mutex);
    // Registering a name again replaces the builder, but worlds that have built the template keep
    // their cached root.
    R().templates[std::move(name)] = std::move(build);
}

bool Assets::HasTemplate(std::string_view name) {
    std::lock_guard lock(R().mutex);
    return R().templates.find(name) != R().templates.end();
}

std::vector<std::string> Assets::TemplateNames() {
    std::lock_guard lock(R().mutex);
    std::vector<std::string> names;
    for (auto& [n, fn] : R().templates) names.push_back(n);
    return names;
}

GameObject* Assets::BuiltTemplate(std::string_view name) {
    World* w = World::Current();
    if (!w) return nullptr;
    auto& cache = w->System<TemplateCache>().built;
    auto it = cache.find(std::string(name));
    return it != cache.end() && it->second ? it->second.get() : nullptr;
}

GameObject* Assets::Template(std::string_view name) {
    World* w = World::Current();
    if (!w) return nullptr;
    auto& cache = w->System<TemplateCache>().built;
    auto it = cache.find(std::string(name));
    if (it != cache.end() && it->second) return it->second.get();
    TemplateBuildFn build;
    {
        // The builder is copied so that it runs with the lock released; std::mutex is not
        // recursive, and a builder that asks for another template would otherwise deadlock.
        std::lock_guard lock(R().mutex);
        auto t = R().templates.find(name);
        if (t != R().templates.end()) build = t->second;
    }
    if (!build) {
        Log::Error("[Assets] no template named '" + std::string(name) + "'");
        return nullptr;
    }
    int prev = w->OverrideCreationScene(w->assetSpaceHandle());
    TemplateBuilder builder;
    GameObject* root = build(builder);
    w->OverrideCreationScene(prev);
    if (!root) {
        Log::Error("[Assets] the builder of template '" + std::string(name) + "' made nothing");
        return nullptr;
    }
    if (!w->InAssetSpace(root)) {
        Log::Warning("[Assets] template '" + std::string(name) + "' was built outside the asset space");
    }
    // Looks the key up afresh, since the builder may have added other templates to this map and
    // invalidated the iterator. Failures return earlier and are not cached, so the next request
    // tries again.
    cache[std::string(name)] = root;
    return root;
}

void Assets::RegisterText(std::string path, std::string text) {
    auto asset = std::make_shared<TextAsset>();
    asset->name = path;
    asset->text = std::move(text);
    std::lock_guard lock(R().mutex);
    R().texts[std::move(path)] = std::move(asset);
}

std::shared_ptr<TextAsset> Assets::Text(std::string_view path) {
    std::lock_guard lock(R().mutex);
    auto it = R().texts.find(path);
    return it == R().texts.end() ? nullptr : it->second;
}

void Assets::RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    std::lock_guard lock(R().mutex);
    R().assets[{type, std::move(path)}] = std::move(asset);
}

std::shared_ptr<void> Assets::GetErased(std::type_index type, std::string_view path) {
    std::lock_guard lock(R().mutex);
    auto it = R().assets.find({type, std::string(path)});
    return it == R().assets.end() ? nullptr : it->second;
}

}  // namespace engine
