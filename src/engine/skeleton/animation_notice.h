#pragma once

#include <functional>
#include <string_view>

#include "engine/skeleton/event_data.h"

namespace korvane {

class TrackEntry;

// What happened to a track entry:
//   Start      it became the current entry of its track
//   Interrupt  another entry replaced it (it may still be mixing out)
//   End        it will never be applied again; its TrackEntry* is invalid after this notice
//   Complete   it reached the end of its animation (every loop, for a looping entry)
//   Event      its animation crossed an event key
enum class AnimationNoticeType { Start, Interrupt, End, Complete, Event };

struct AnimationNotice {
    AnimationNoticeType type = AnimationNoticeType::Start;
    const SkeletonEvent* event = nullptr;  // Event notices only

    bool IsEvent(std::string_view name) const {
        return type == AnimationNoticeType::Event && event && event->Name() == name;
    }
};

constexpr std::string_view NoticeName(AnimationNoticeType type) {
    switch (type) {
        case AnimationNoticeType::Start: return "start";
        case AnimationNoticeType::Interrupt: return "interrupt";
        case AnimationNoticeType::End: return "end";
        case AnimationNoticeType::Complete: return "complete";
        case AnimationNoticeType::Event: return "event";
    }
    return "";
}

using AnimationListener = std::function<void(TrackEntry&, const AnimationNotice&)>;

}  // namespace korvane
