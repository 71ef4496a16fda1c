#pragma once

#include "engine/skeleton/affine.h"
#include "engine/skeleton/bone_data.h"

namespace korvane {

// A live bone: its local pose (set by animations or by code) and the world transform
// worked out from it by Skeleton::UpdateWorldTransform. "World" is skeleton space: units,
// y up, the skeleton's origin at (0, 0).
class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

    const BoneData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    Bone* Parent() const { return parent_; }

    // Local pose, relative to the parent.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    void SetToSetupPose();
    // World transform from the parent's (which must be up to date); `root` maps a root
    // bone's parent space into skeleton space (flips).
    void UpdateWorldTransform(const Affine& root);

    const Affine& World() const { return world_; }
    Vec2 WorldPosition() const { return {world_.tx, world_.ty}; }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float WorldRotation() const;
    Vec2 WorldScale() const;
    Vec2 LocalToWorld(Vec2 local) const { return world_.Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return world_.Inverse().Apply(world); }

private:
    const BoneData* data_;
    Bone* parent_;
    Affine world_;
};

}  // namespace korvane
