/*
 * Computes the largest value of a MinMaxCurve by its mode, sampling curves at their keys and
 * midpoints and scaling the result by the multiplier.
 */
#include "engine/particles/min_max.h"

#include <algorithm>

namespace engine {

namespace {

// Keys and the segment midpoints bound a curve closely enough for bounds.
float CurveMax(const AnimationCurve& c) {
    // An empty curve counts as 0, which also keeps c[0] from being read.
    if (c.empty()) return 0.f;
    float m = c[0].value;
    for (int i = 0; i < c.length(); ++i) {
        m = std::max(m, c[i].value);
        // The midpoint catches a bulge between two keys; the last key has no segment after it.
        if (i + 1 < c.length()) m = std::max(m, c.Evaluate((c[i].time + c[i + 1].time) * 0.5f));
    }
    return m;
}

}  // namespace

float MinMaxCurve::MaxValue() const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::TwoConstants:
            return std::max(constantMin, constantMax);
        case ParticleSystemCurveMode::Curve:
            return CurveMax(curveMax) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves:
            return std::max(CurveMax(curveMin), CurveMax(curveMax)) * curveMultiplier;
    }
    return constant;
}

}  // namespace engine
