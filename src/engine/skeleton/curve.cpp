/*
 * Turns the plain fraction of the way between two keys into an eased one. Bezier control points
 * become polynomial coefficients once, at creation; evaluating then solves x(u) = t for u and
 * returns y(u).
 */
#include "engine/skeleton/curve.h"

#include <algorithm>
#include <cmath>

namespace korvane {

Curve Curve::Stepped() {
    Curve curve;
    curve.type_ = Type::Stepped;
    return curve;
}

Curve Curve::Bezier(float x1, float y1, float x2, float y2) {
    Curve curve;
    curve.type_ = Type::Bezier;
    x1 = std::clamp(x1, 0.0f, 1.0f);
    x2 = std::clamp(x2, 0.0f, 1.0f);
    curve.cx_ = 3.0f * x1;
    curve.bx_ = 3.0f * (x2 - x1) - curve.cx_;
    // The three x coefficients add up to 1, so the curve ends at x(1) = 1; y works the same way.
    curve.ax_ = 1.0f - curve.cx_ - curve.bx_;
    curve.cy_ = 3.0f * y1;
    curve.by_ = 3.0f * (y2 - y1) - curve.cy_;
    curve.ay_ = 1.0f - curve.cy_ - curve.by_;
    return curve;
}

float Curve::Evaluate(float t) const {
    // Both ends are exact for every type, so even a stepped curve gives 1 at t = 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (type_) {
        case Type::Linear: return t;
        case Type::Stepped: return 0.0f;
        case Type::Bezier: break;
    }
    const auto x = [this](float u) { return ((ax_ * u + bx_) * u + cx_) * u; };
    const auto dx = [this](float u) { return (3.0f * ax_ * u + 2.0f * bx_) * u + cx_; };
    // Newton steps from u = t; x(u) rises monotonically, so bisection finishes the job when
    // the slope is too flat for Newton.
    float u = t;
    for (int i = 0; i < 6; ++i) {
        const float error = x(u) - t;
        if (std::fabs(error) < 1e-6f) return ((ay_ * u + by_) * u + cy_) * u;
        const float slope = dx(u);
        if (std::fabs(slope) < 1e-5f) break;
        u -= error / slope;
        if (u < 0.0f || u > 1.0f) break;
    }
    float low = 0.0f, high = 1.0f;
    u = t;
    // The range halves each round and drops below 1e-7 after about 24; 40 is only a cap.
    for (int i = 0; i < 40 && high - low > 1e-7f; ++i) {
        u = (low + high) * 0.5f;
        if (x(u) < t) low = u;
        else high = u;
    }
    u = (low + high) * 0.5f;
    return ((ay_ * u + by_) * u + cy_) * u;
}

}  // namespace korvane
