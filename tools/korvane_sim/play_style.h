#pragma once

#include <optional>
#include <string_view>

namespace korvane::sim {

// How a simulated player uses the economy around the battles. Every style plays the same
// hours, claims every free reward (the daily reward, the free spins, missions and both pass
// tracks, the VIP diamonds, the treasure's chests, the market's free troop, the win bonus
// while it needs no video) and spends everything on troops; they differ in the rewarded
// videos they watch.
enum class PlayStyle {
    NeverVideo,  // no video, ever
    Typical,     // about one offered video in three, and a video spin now and then
    Thorough,    // every video the game offers: bonuses, chests, keys, free shop items, spins
};

struct PlayHabits {
    double videoShare = 0.0;      // the chance of watching an offered video
    double videoSpinShare = 0.0;  // the chance of a video spin after each free spin
    int sessionsPerDay = 3;
    double sessionSeconds = 7 * 60.0;  // a session ends after the battle that passes this
};

PlayHabits HabitsOf(PlayStyle style);
std::string_view NameOf(PlayStyle style);
std::optional<PlayStyle> ParsePlayStyle(std::string_view name);

}  // namespace korvane::sim
