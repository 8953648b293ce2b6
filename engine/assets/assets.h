#pragma once
// The asset registry: object-tree templates, text resources and shared assets (sprites, meshes,
// clips) by name or resource path. Templates are built once per world into the hidden asset
// space, on first use, by the builder their game registered.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// Builds the object tree of a template inside the asset space; objects made here never wake.
class TemplateBuilder {
public:
    GameObject* Object(std::string name);
    GameObject* Child(GameObject* parent, std::string name);
    GameObject* Child(Transform* parent, std::string name) { return Child(parent->gameObject(), std::move(name)); }
};

using TemplateBuildFn = std::function<GameObject*(TemplateBuilder&)>;

struct TextAsset {
    std::string name;
    std::string text;
};

class Assets {
public:
    static void RegisterTemplate(std::string name, TemplateBuildFn build);
    static bool HasTemplate(std::string_view name);
    static std::vector<std::string> TemplateNames();
    // The template's root in the current world (built on first use); null and an error line if
    // no template has that name or its builder returned nothing.
    static GameObject* Template(std::string_view name);
    // The template's root when the current world has built it already; null otherwise (builds nothing).
    static GameObject* BuiltTemplate(std::string_view name);

    static void RegisterText(std::string path, std::string text);
    static std::shared_ptr<TextAsset> Text(std::string_view path);

    template <class T>
    static void Register(std::string path, std::shared_ptr<T> asset) {
        RegisterErased(std::type_index(typeid(T)), std::move(path), std::static_pointer_cast<void>(std::move(asset)));
    }
    template <class T>
    static std::shared_ptr<T> Get(std::string_view path) {
        return std::static_pointer_cast<T>(GetErased(std::type_index(typeid(T)), path));
    }
    // Shared assets made on first use by a factory (procedural art is made this way).
    template <class T>
    static std::shared_ptr<T> GetOrCreate(std::string_view path, const std::function<std::shared_ptr<T>()>& make) {
        if (auto existing = Get<T>(path)) return existing;
        auto made = make();
        Register<T>(std::string(path), made);
        return made;
    }

private:
    static void RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset);
    static std::shared_ptr<void> GetErased(std::type_index type, std::string_view path);
};

// The resource-path view game code uses: Resources::Load<TextAsset>("PV_Data").
struct Resources {
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, TextAsset>)
            return Assets::Text(path);
        else
            return Assets::Get<T>(path);
    }
};

}  // namespace engine
