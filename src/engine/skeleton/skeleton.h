#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_mesh.h"
#include "engine/skeleton/slot.h"

namespace korvane {

class Attachment;

// A live skeleton made from shared SkeletonData: posed bones, slots with their current
// attachment and colour, a skin, flips and a tint.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    // Slots back to front; starts in slot order and may be rearranged by code.
    std::vector<Slot*>& DrawOrder() { return drawOrder_; }
    const std::vector<Slot*>& DrawOrder() const { return drawOrder_; }

    Bone* RootBone() { return bones_.empty() ? nullptr : &bones_.front(); }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // Switches skin: every slot's attachment is looked up again by name in the new skin,
    // then in the default skin. An empty name leaves only the default skin. False (and
    // logged) for an unknown skin, which changes nothing.
    bool SetSkin(std::string_view name);
    const Skin* GetSkin() const { return skin_; }
    // The attachment of that name for a slot: current skin first, then the default skin.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    // Shows an attachment by name in a slot (empty name: nothing). The name is kept even
    // when no skin has it.
    void SetAttachment(Slot& slot, std::string_view name);
    // By slot name; false when there is no such slot.
    bool SetAttachment(std::string_view slot, std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours and attachments of the setup pose; draw order back to slot order.
    void SetSlotsToSetupPose();

    // World transforms of every bone, parents first. Call after posing, before drawing.
    void UpdateWorldTransform();
    // The textured quads of the current pose into mesh (see SkeletonMesh::Build).
    void BuildMesh(SkeletonMesh& mesh, const SkeletonMesh::SpriteFinder& findSprite, const Renderer& renderer) const {
        mesh.Build(*this, findSprite, renderer);
    }

    // Mirror the whole skeleton (scale -1 on that axis about its origin).
    bool flipX = false;
    bool flipY = false;
    // Multiplied into every slot's colour.
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
    const Skin* defaultSkin_ = nullptr;
};

}  // namespace korvane
