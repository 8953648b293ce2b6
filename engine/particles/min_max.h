#pragma once
// Particle values that are a constant, a random pick between two constants, a curve over time, or a
// random pick between two curves (MinMaxCurve); and colours likewise (MinMaxGradient). The pick is a
// lerp factor in 0..1 that each particle keeps for its whole life.
#include "engine/anim/animation_curve.h"
#include "engine/math/math.h"
#include "engine/render/gradient.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };

struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.f;
    float constantMin = 0.f;
    float constantMax = 0.f;
    float curveMultiplier = 1.f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;  // the curve of Curve mode

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}  // NOLINT: implicit
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves),
          curveMultiplier(multiplier),
          curveMin(std::move(min)),
          curveMax(std::move(max)) {}

    // time is normalized (0..1 over a particle's life or the system's duration).
    float Evaluate(float time, float lerp = 0.5f) const {
        switch (mode) {
            case ParticleSystemCurveMode::Constant:
                return constant;
            case ParticleSystemCurveMode::TwoConstants:
                return constantMin + (constantMax - constantMin) * lerp;
            case ParticleSystemCurveMode::Curve:
                return curveMax.Evaluate(time) * curveMultiplier;
            case ParticleSystemCurveMode::TwoCurves: {
                float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
                return (a + (b - a) * lerp) * curveMultiplier;
            }
        }
        return constant;
    }
    bool isConstant() const { return mode == ParticleSystemCurveMode::Constant; }
    // The largest value it can take (for bounds).
    float MaxValue() const;
};

enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color::white;
    Color colorMin = Color::white;
    Color colorMax = Color::white;
    Gradient gradientMin;
    Gradient gradientMax;  // the gradient of Gradient and RandomColor modes

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : color(c), colorMin(c), colorMax(c) {}  // NOLINT: implicit
    MinMaxGradient(const Color& min, const Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min), colorMax(max) {}
    MinMaxGradient(const Gradient& g)
        : mode(ParticleSystemGradientMode::Gradient), gradientMax(g) {}  // NOLINT: implicit
    MinMaxGradient(const Gradient& min, const Gradient& max)
        : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(min), gradientMax(max) {}

    // RandomColor picks a point of the gradient by lerp, whatever the time.
    Color Evaluate(float time, float lerp = 0.5f) const {
        switch (mode) {
            case ParticleSystemGradientMode::Color:
                return color;
            case ParticleSystemGradientMode::TwoColors:
                return Color::LerpUnclamped(colorMin, colorMax, lerp);
            case ParticleSystemGradientMode::Gradient:
                return gradientMax.Evaluate(time);
            case ParticleSystemGradientMode::TwoGradients:
                return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
            case ParticleSystemGradientMode::RandomColor:
                return gradientMax.Evaluate(lerp);
        }
        return color;
    }
    bool isConstant() const { return mode == ParticleSystemGradientMode::Color; }
};

}  // namespace engine
