#pragma once

#include <string>

#include "engine/skeleton/rgba.h"
#include "engine/skeleton/slot_data.h"

namespace korvane {

class Attachment;
class Bone;

// A live slot: its colour and the attachment it shows now. The attachment's name is kept
// even when the current skin has no such attachment, so a later skin can fill it.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : color(data.color), data_(&data), bone_(&bone) {}

    const SlotData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    Bone& GetBone() const { return *bone_; }

    Rgba color;

    const Attachment* GetAttachment() const { return attachment_; }
    const std::string& AttachmentName() const { return attachmentName_; }

private:
    friend class Skeleton;

    const SlotData* data_;
    Bone* bone_;
    const Attachment* attachment_ = nullptr;
    std::string attachmentName_;
};

}  // namespace korvane
