#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/bone_data.h"
#include "engine/skeleton/event_data.h"
#include "engine/skeleton/skin.h"
#include "engine/skeleton/slot_data.h"

namespace korvane {

// A skeleton as loaded: bones, slots, skins, events and animations. Loaded once and shared
// (read-only) by every Skeleton and AnimationState made from it.
class SkeletonData {
public:
    static constexpr std::string_view DefaultSkinName = "default";

    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    // Mix durations in seconds: the default, and by (from, to) animation name.
    float defaultMix = 0.0f;
    std::map<std::pair<std::string, std::string>, float> mixes;
    // One past the largest Attachment::Index() of every skin.
    int attachmentCount = 0;

    const BoneData* FindBone(std::string_view boneName) const;
    int FindBoneIndex(std::string_view boneName) const;
    const SlotData* FindSlot(std::string_view slotName) const;
    int FindSlotIndex(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin* DefaultSkin() const { return FindSkin(DefaultSkinName); }
    const EventData* FindEvent(std::string_view eventName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
};

}  // namespace korvane
