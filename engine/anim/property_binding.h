#pragma once
// How an animation track names a value on an object, and how animators read and write it without
// reflection: a registry of properties keyed by (component kind, property name).
//
// A property has one to four float channels. A track names one channel with a suffix (.x .y .z .w or
// .r .g .b .a) or the whole property when it has one channel. Names are looked up as written and then
// with a leading "m_" dropped and the next letter lowered, so "m_LocalPosition.x" finds
// "localPosition" and "m_speed" finds "speed".
//
// Built in: Transform localPosition, localEulerAngles (also "localEulerAnglesRaw"), localRotation
// (x y z w), localScale; GameObject isActive (also "active"); "enabled" of any kind with
// enabled()/SetEnabled() named in a clip's SetCurve<T>; SpriteRenderer color; the UI's Graphic color
// (Image, RawImage, Text), Image fillAmount, CanvasGroup alpha, RectTransform anchoredPosition and
// sizeDelta (ui_bindings.cpp).
// Other modules and games add theirs once, before the clips play (a template builder is a good place):
//   AnimProperties::RegisterFloat<Image>("fillAmount", [](const Image& i) { return i.fillAmount(); },
//                                        [](Image& i, float v) { i.SetFillAmount(v); });
//   AnimProperties::RegisterField<Spinner>("m_speed", &Spinner::speed);  // float, int, bool, Vector2/3, Color
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine {

enum class AnimValueType : uint8_t { Float, Int, Bool, Vector2, Vector3, Quaternion, Color };

struct AnimProperty {
    std::type_index type = typeid(void);
    std::string name;
    AnimValueType valueType = AnimValueType::Float;
    int channels = 1;
    // The object that holds the value on a bound game object (a component, or the object itself).
    Object* (*find)(GameObject*) = nullptr;
    std::function<void(Object&, float* channels)> read;
    std::function<void(Object&, const float* channels)> write;
};

namespace detail {

template <class V>
struct AnimValueTraits;
template <>
struct AnimValueTraits<float> {
    static constexpr AnimValueType type = AnimValueType::Float;
    static constexpr int channels = 1;
    static void To(float v, float* c) { c[0] = v; }
    static float From(const float* c) { return c[0]; }
};
template <>
struct AnimValueTraits<int> {
    static constexpr AnimValueType type = AnimValueType::Int;
    static constexpr int channels = 1;
    static void To(int v, float* c) { c[0] = static_cast<float>(v); }
    static int From(const float* c) { return static_cast<int>(std::lround(c[0])); }
};
template <>
struct AnimValueTraits<bool> {
    static constexpr AnimValueType type = AnimValueType::Bool;
    static constexpr int channels = 1;
    static void To(bool v, float* c) { c[0] = v ? 1.f : 0.f; }
    static bool From(const float* c) { return c[0] >= 0.5f; }
};
template <>
struct AnimValueTraits<Vector2> {
    static constexpr AnimValueType type = AnimValueType::Vector2;
    static constexpr int channels = 2;
    static void To(const Vector2& v, float* c) { c[0] = v.x, c[1] = v.y; }
    static Vector2 From(const float* c) { return {c[0], c[1]}; }
};
template <>
struct AnimValueTraits<Vector3> {
    static constexpr AnimValueType type = AnimValueType::Vector3;
    static constexpr int channels = 3;
    static void To(const Vector3& v, float* c) { c[0] = v.x, c[1] = v.y, c[2] = v.z; }
    static Vector3 From(const float* c) { return {c[0], c[1], c[2]}; }
};
template <>
struct AnimValueTraits<Color> {
    static constexpr AnimValueType type = AnimValueType::Color;
    static constexpr int channels = 4;
    static void To(const Color& v, float* c) { c[0] = v.r, c[1] = v.g, c[2] = v.b, c[3] = v.a; }
    static Color From(const float* c) { return {c[0], c[1], c[2], c[3]}; }
};

template <class T>
Object* FindAnimTarget(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return go->transform();
    } else {
        return go->GetComponent<T>();
    }
}

}  // namespace detail

class AnimProperties {
public:
    // Adds or replaces a property; replacing keeps existing bindings valid.
    static void Register(AnimProperty property);

    template <class T, class V, class Get, class Set>
    static void RegisterValue(std::string name, Get get, Set set) {
        using Traits = detail::AnimValueTraits<V>;
        AnimProperty p;
        p.type = typeid(T);
        p.name = std::move(name);
        p.valueType = Traits::type;
        p.channels = Traits::channels;
        p.find = &detail::FindAnimTarget<T>;
        p.read = [get](Object& o, float* c) { Traits::To(static_cast<V>(get(static_cast<const T&>(o))), c); };
        p.write = [set](Object& o, const float* c) { set(static_cast<T&>(o), Traits::From(c)); };
        Register(std::move(p));
    }
    template <class T>
    static void RegisterFloat(std::string name, std::function<float(const T&)> get,
                              std::function<void(T&, float)> set) {
        RegisterValue<T, float>(std::move(name), std::move(get), std::move(set));
    }
    template <class T>
    static void RegisterInt(std::string name, std::function<int(const T&)> get, std::function<void(T&, int)> set) {
        RegisterValue<T, int>(std::move(name), std::move(get), std::move(set));
    }
    template <class T>
    static void RegisterBool(std::string name, std::function<bool(const T&)> get, std::function<void(T&, bool)> set) {
        RegisterValue<T, bool>(std::move(name), std::move(get), std::move(set));
    }
    template <class T>
    static void RegisterColor(std::string name, std::function<Color(const T&)> get,
                              std::function<void(T&, const Color&)> set) {
        RegisterValue<T, Color>(std::move(name), std::move(get), std::move(set));
    }
    template <class T>
    static void RegisterVector2(std::string name, std::function<Vector2(const T&)> get,
                                std::function<void(T&, const Vector2&)> set) {
        RegisterValue<T, Vector2>(std::move(name), std::move(get), std::move(set));
    }
    template <class T>
    static void RegisterVector3(std::string name, std::function<Vector3(const T&)> get,
                                std::function<void(T&, const Vector3&)> set) {
        RegisterValue<T, Vector3>(std::move(name), std::move(get), std::move(set));
    }
    // A plain data member; T must be the class that declares it or one derived from it.
    template <class T, class V, class Owner>
    requires std::is_base_of_v<Owner, T>
    static void RegisterField(std::string name, V Owner::*field) {
        RegisterValue<T, V>(
            std::move(name), [field](const T& o) { return o.*field; }, [field](T& o, const V& v) { o.*field = v; });
    }

    // "enabled" for a kind with enabled() and SetEnabled(bool); clips call this from SetCurve<T>.
    // Registers the engine's own properties (once); they may name kinds a caller registers too.
    static void EnsureBuiltins();

    template <class T>
    static void RegisterEnabled() {
        EnsureBuiltins();  // first, so the built-ins never re-enter this kind's registration
        if constexpr (requires(T & t) {
                          { t.enabled() } -> std::convertible_to<bool>;
                          t.SetEnabled(true);
                      }) {
            static const bool once = [] {
                RegisterValue<T, bool>(
                    "enabled", [](const T& o) { return o.enabled(); }, [](T& o, bool v) { o.SetEnabled(v); });
                return true;
            }();
            (void)once;
        }
    }

    // Properties of Base also serve tracks typed Derived (an Image track may name Graphic's colour, a
    // RectTransform track the Transform's scale); the object's Base component is the Derived one.
    static void RegisterBase(std::type_index derived, std::type_index base);
    template <class Derived, class Base>
    requires std::is_base_of_v<Base, Derived>
    static void RegisterBase() { RegisterBase(typeid(Derived), typeid(Base)); }

    static const AnimProperty* Find(std::type_index type, std::string_view name);
    // A track's property name to its property and channel (the whole property gives channel 0 for
    // one-channel properties and -1 otherwise). Null when unknown.
    static const AnimProperty* Resolve(std::type_index type, std::string_view name, int* channel);
    // "m_FillAmount" -> "fillAmount".
    static std::string Normalize(std::string_view name);
};

}  // namespace engine
