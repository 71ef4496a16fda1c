/*
 * Builds live bones and slots from shared data and keeps their pose. Each slot remembers the
 * attachment name it was given beside the pointer found for it, and the pointer is looked up again
 * when the skin changes or the setup pose returns. Posing changes local values only, so
 * UpdateWorldTransform must follow before world positions are read.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/log.h"

namespace korvane {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    defaultSkin_ = data_->DefaultSkin();
    // Reserved up front: bones and slots point at each other.
    bones_.reserve(data_->bones.size());
    for (const BoneData& boneData : data_->bones) {
        // The parent must already be in bones_, which holds because the data lists parents first.
        Bone* parent = boneData.parent >= 0 ? &bones_[static_cast<std::size_t>(boneData.parent)] : nullptr;
        bones_.emplace_back(boneData, parent);
    }
    slots_.reserve(data_->slots.size());
    for (const SlotData& slotData : data_->slots) slots_.emplace_back(slotData, bones_[static_cast<std::size_t>(slotData.bone)]);
    // Needs the slots and the default skin in place, since it looks up each slot's setup
    // attachment.
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& bone : bones_)
        if (bone.Name() == name) return &bone;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& slot : slots_)
        if (slot.Name() == name) return &slot;
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = data_->FindSkin(name);
        if (!skin) {
            Log::Error(std::string(LogMarker::DesignerContent) + " skeleton \"" + data_->name + "\" has no skin \"" +
                       std::string(name) + "\"");
            return false;
        }
    }
    skin_ = skin;
    // Goes by the kept name, so a slot that showed nothing because no skin had its attachment can
    // show it after the switch.
    for (Slot& slot : slots_) slot.attachment_ = GetAttachment(slot.Data().index, slot.attachmentName_);
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const Attachment* found = skin_->Find(slot, name)) return found;
    return defaultSkin_ ? defaultSkin_->Find(slot, name) : nullptr;
}

void Skeleton::SetAttachment(Slot& slot, std::string_view name) {
    // Skipping the lookup for an unchanged name keeps the pointer right, because SetSkin refreshes
    // it itself.
    if (slot.attachmentName_ == name) return;
    slot.attachmentName_.assign(name);
    slot.attachment_ = GetAttachment(slot.Data().index, name);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view name) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    SetAttachment(*slot, name);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.clear();
    for (Slot& slot : slots_) {
        drawOrder_.push_back(&slot);
        slot.color = slot.Data().color;
        slot.attachmentName_ = slot.Data().attachment;
        slot.attachment_ = GetAttachment(slot.Data().index, slot.attachmentName_);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Only root bones use this matrix directly; their children inherit the flip through the
    // parent's world transform.
    const Affine root{flipX ? -1.0f : 1.0f, 0.0f, 0.0f, flipY ? -1.0f : 1.0f, 0.0f, 0.0f};
    for (Bone& bone : bones_) bone.UpdateWorldTransform(root);
}

}  // namespace korvane
