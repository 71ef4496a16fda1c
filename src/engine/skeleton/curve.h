#pragma once

namespace korvane {

// How a keyframe's value moves toward the next key's: in a straight line, not at all until
// the next key (stepped), or along a cubic bezier from (0, 0) to (1, 1) through two control
// points (x1, y1), (x2, y2). Control x values are kept within 0..1 so time never runs back;
// y values may leave 0..1 to overshoot.
class Curve {
public:
    enum class Type { Linear, Stepped, Bezier };

    Curve() = default;
    static Curve Linear() { return {}; }
    static Curve Stepped();
    static Curve Bezier(float x1, float y1, float x2, float y2);

    Type GetType() const { return type_; }
    // The eased fraction 0..1 (may overshoot for a bezier) at fraction t of the way.
    float Evaluate(float t) const;

private:
    Type type_ = Type::Linear;
    // Polynomial coefficients: x(u) = ((ax u + bx) u + cx) u, the same for y.
    float ax_ = 0.0f, bx_ = 0.0f, cx_ = 0.0f;
    float ay_ = 0.0f, by_ = 0.0f, cy_ = 0.0f;
};

}  // namespace korvane
