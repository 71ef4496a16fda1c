/*
 * Looks up the parts of a loaded skeleton by exact name. Each lookup is a linear scan that returns
 * the first match, so a name that occurs twice yields the earlier entry; a miss gives -1 from the
 * index forms and null from the pointer forms.
 */
#include "engine/skeleton/skeleton_data.h"

namespace korvane {
namespace {

template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int SkeletonData::FindBoneIndex(std::string_view boneName) const { return IndexByName(bones, boneName); }

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
    const int i = FindBoneIndex(boneName);
    // Points into the vector itself, so adding bones later may leave it dangling; while the loader
    // is still adding bones it only tests this result for null.
    return i < 0 ? nullptr : &bones[static_cast<std::size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const { return IndexByName(slots, slotName); }

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
    const int i = FindSlotIndex(slotName);
    return i < 0 ? nullptr : &slots[static_cast<std::size_t>(i)];
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& skin : skins)
        if (skin->Name() == skinName) return skin.get();
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
    for (const auto& event : events)
        if (event->name == eventName) return event.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& animation : animations)
        if (animation->Name() == animationName) return animation.get();
    return nullptr;
}

}  // namespace korvane
