/*
 * Composes a bone's local pose with its parent's world matrix, and reads angle and scale back from
 * that matrix.
 */
#include "engine/skeleton/bone.h"

#include <cmath>

namespace korvane {

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

void Bone::UpdateWorldTransform(const Affine& root) {
    const Affine local = Affine::FromParts({x, y}, rotation, {scaleX, scaleY});
    world_ = (parent_ ? parent_->world_ : root) * local;
}

float Bone::WorldRotation() const { return std::atan2(world_.c, world_.a) * 180.0f / 3.14159265358979f; }

Vec2 Bone::WorldScale() const {
    const float sx = std::sqrt(world_.a * world_.a + world_.c * world_.c);
    const float sy = std::sqrt(world_.b * world_.b + world_.d * world_.d);
    // Mirroring is always reported on y: a root flipped on x reads as turned 180 degrees with a
    // negative y scale.
    return {sx, world_.Determinant() < 0.0f ? -sy : sy};
}

}  // namespace korvane
