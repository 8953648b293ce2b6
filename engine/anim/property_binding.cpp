/*
 * Keeps the registry that turns a track's property name into code reading and writing float
 * channels. Registrations go into a table keyed by type and name, and a second map links a type to
 * a base whose properties it shares. Resolve splits off a channel suffix and relies on Find, which
 * tries both spellings and climbs the bases. Register and Find first make sure the engine's own
 * properties are in place, so callers need no setup call.
 */
#include "engine/anim/property_binding.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine {

namespace detail {
void RegisterUiAnimProperties();
}  // namespace detail

namespace {

using Key = std::pair<std::type_index, std::string>;

// A function-local static is built on first use, so static initialisers elsewhere can register
// early. Entries are held by pointer and overwritten in place, which keeps pointers from Find
// valid.
std::map<Key, std::unique_ptr<AnimProperty>>& Table() {
    static std::map<Key, std::unique_ptr<AnimProperty>> table;
    return table;
}

std::map<std::type_index, std::type_index>& Bases() {
    static std::map<std::type_index, std::type_index> bases;
    return bases;
}

void RegisterBuiltins();

// Registration from static initialisers may come first; builtins must not overwrite it later.
void EnsureBuiltinsOnce() {
    static bool done = false;
    if (done) return;
    // Set before the call, because RegisterBuiltins goes through Register, which comes back here;
    // set afterwards, it would recurse without end.
    done = true;
    RegisterBuiltins();
}

void RegisterBuiltins() {
    AnimProperties::RegisterVector3<Transform>(
        "localPosition", [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
    for (const char* name : {"localEulerAngles", "localEulerAnglesRaw"}) {
        AnimProperties::RegisterVector3<Transform>(
            name, [](const Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); });
    }
    AnimProperties::RegisterVector3<Transform>(
        "localScale", [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });

    // Filled in by hand because AnimValueTraits has no Quaternion version for RegisterValue to
    // use.
    AnimProperty rotation;
    rotation.type = typeid(Transform);
    rotation.name = "localRotation";
    rotation.valueType = AnimValueType::Quaternion;
    rotation.channels = 4;
    rotation.find = &detail::FindAnimTarget<Transform>;
    rotation.read = [](Object& o, float* c) {
        Quaternion q = static_cast<Transform&>(o).localRotation();
        c[0] = q.x, c[1] = q.y, c[2] = q.z, c[3] = q.w;
    };
    rotation.write = [](Object& o, const float* c) {
        Quaternion q(c[0], c[1], c[2], c[3]);
        // Channels blend one by one, so the result needs renormalising.
        static_cast<Transform&>(o).SetLocalRotation(q.normalized());
    };
    AnimProperties::Register(std::move(rotation));

    for (const char* name : {"isActive", "active"}) {
        AnimProperties::RegisterBool<GameObject>(
            name, [](const GameObject& g) { return g.activeSelf(); }, [](GameObject& g, bool v) { g.SetActive(v); });
    }

    AnimProperties::RegisterColor<SpriteRenderer>(
        "color", [](const SpriteRenderer& r) { return r.color; },
        [](SpriteRenderer& r, const Color& c) { r.color = c; });
    AnimProperties::RegisterEnabled<Renderer>();
    // Lets a track typed SpriteRenderer find "enabled", which is registered for Renderer.
    AnimProperties::RegisterBase<SpriteRenderer, Renderer>();
    AnimProperties::RegisterBase<MeshRenderer, Renderer>();

    detail::RegisterUiAnimProperties();
}

// Position and colour letters share indices, so ".r" and ".x" both mean channel 0 whatever the
// property's type.
int ChannelOf(char c) {
    switch (c) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

}  // namespace

void AnimProperties::EnsureBuiltins() { EnsureBuiltinsOnce(); }

// Stores a copy under the name as written and, if different, another under the normalized one:
// "m_FillAmount" also yields "fillAmount". An existing entry under either name is replaced.
void AnimProperties::Register(AnimProperty property) {
    EnsureBuiltinsOnce();
    auto& table = Table();
    std::string normalized = Normalize(property.name);
    auto put = [&](const std::string& name) {
        Key key{property.type, name};
        auto it = table.find(key);
        if (it != table.end()) {
            *it->second = property;
            // The assignment above also copied the name as written; this puts back the one the
            // entry is keyed by.
            it->second->name = name;
        } else {
            auto owned = std::make_unique<AnimProperty>(property);
            owned->name = name;
            table.emplace(std::move(key), std::move(owned));
        }
    };
    put(property.name);
    if (normalized != property.name) put(normalized);
}

void AnimProperties::RegisterBase(std::type_index derived, std::type_index base) {
    // A type has one base at a time, and a later call replaces it. operator[] would not compile,
    // since std::type_index has no default constructor.
    Bases().insert_or_assign(derived, base);
}

// Both spellings are tried on a type before its base, so a derived type's own entry hides the
// base's. Returns null once a type has no registered base.
const AnimProperty* AnimProperties::Find(std::type_index type, std::string_view name) {
    EnsureBuiltinsOnce();
    auto& table = Table();
    std::string normalized = Normalize(name);
    // Walks up the registered bases; the hop limit guards against a cycle in registrations.
    for (int hop = 0; hop < 16; ++hop) {
        auto it = table.find(Key{type, std::string(name)});
        if (it != table.end()) return it->second.get();
        it = table.find(Key{type, normalized});
        if (it != table.end()) return it->second.get();
        auto base = Bases().find(type);
        if (base == Bases().end()) return nullptr;
        type = base->second;
    }
    return nullptr;
}

// "m_Color.a" is not found whole; the dot is followed by one letter, 'a' gives 3, and "m_Color"
// finds the four-channel "color". "localPosition.w" gives null, as 3 is not below its 3 channels.
// On null, *channel is left untouched.
const AnimProperty* AnimProperties::Resolve(std::type_index type, std::string_view name, int* channel) {
    if (const AnimProperty* whole = Find(type, name)) {
        // A name without a suffix cannot pick one of several channels, hence -1.
        if (channel) *channel = whole->channels == 1 ? 0 : -1;
        return whole;
    }
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 2 != name.size()) return nullptr;
    int ch = ChannelOf(name[dot + 1]);
    if (ch < 0) return nullptr;
    const AnimProperty* base = Find(type, name.substr(0, dot));
    if (!base || ch >= base->channels) return nullptr;
    if (channel) *channel = ch;
    return base;
}

std::string AnimProperties::Normalize(std::string_view name) {
    std::string out(name);
    // More than two characters are required so that a letter remains after the erase; a bare "m_"
    // is returned as it is. Without the prefix a capital is kept, so "Speed" does not become
    // "speed".
    if (out.size() > 2 && out[0] == 'm' && out[1] == '_') {
        out.erase(0, 2);
        if (out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
    }
    return out;
}

}  // namespace engine
