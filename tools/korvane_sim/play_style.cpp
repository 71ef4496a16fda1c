/*
 * Maps each play style to the video habits that set it apart and to its command-line name, with
 * one name table serving both directions.
 */
#include "korvane_sim/play_style.h"

#include <array>
#include <utility>

namespace korvane::sim {
namespace {

constexpr std::array<std::pair<PlayStyle, std::string_view>, 3> kNames = {{
    {PlayStyle::NeverVideo, "never-video"},
    {PlayStyle::Typical, "typical"},
    {PlayStyle::Thorough, "thorough"},
}};

}  // namespace

PlayHabits HabitsOf(PlayStyle style) {
    switch (style) {
        // The defaults of PlayHabits hold both video shares at zero.
        case PlayStyle::NeverVideo: return {};
        case PlayStyle::Typical: return {.videoShare = 1.0 / 3.0, .videoSpinShare = 0.2};
        case PlayStyle::Thorough: return {.videoShare = 1.0, .videoSpinShare = 1.0};
    }
    return {};
}

std::string_view NameOf(PlayStyle style) {
    for (const auto& [known, name] : kNames)
        if (known == style) return name;
    return "?";
}

std::optional<PlayStyle> ParsePlayStyle(std::string_view name) {
    // Names match exactly, so "Typical" gives nothing.
    for (const auto& [style, known] : kNames)
        if (known == name) return style;
    return std::nullopt;
}

}  // namespace korvane::sim
