/*
 * Counts a label up to a total over a set time, as a routine that waits between changes.
 */
#include "screens/count_up.h"

#include <algorithm>
#include <limits>

#include "engine/text.h"

namespace korvane {

Routine CountUpLabel(ComponentRef<Text> label, int from, int to, int step, float duration, float frameSeconds,
                     std::function<std::string(int)> show) {
    int number = from;
    if (Text* text = label.Get()) text->SetValue(show(number));
    if (to <= number) co_return;
    // Counted in doubles: the span of two stored totals may not fit an int.
    const double span = static_cast<double>(to) - static_cast<double>(number);
    // From 0 to 10 in steps of 1 over 2 seconds waits 0.2 seconds a step.
    float wait = static_cast<float>(static_cast<double>(duration) / span * static_cast<double>(step));
    // Steps shorter than a frame are merged: 0 to 1000 in 1 second with 0.02-second frames becomes
    // 20 per frame. The negated test also catches NaN.
    if (!(wait >= frameSeconds)) {
        wait = frameSeconds;
        const double perFrame =
            duration > 0.0f ? static_cast<double>(frameSeconds) * span / static_cast<double>(duration) : span;
        step = perFrame >= 1.0 ? static_cast<int>(std::min(perFrame, static_cast<double>(std::numeric_limits<int>::max())))
                               : 1;
    }
    while (number < to) {
        // Added as long long so the sum cannot overflow, then capped to land exactly on the
        // target.
        number = static_cast<int>(std::min<long long>(static_cast<long long>(number) + step, to));
        // Fetched again after each wait, since the label may be gone by then.
        if (Text* text = label.Get()) text->SetValue(show(number));
        co_await WaitSeconds{wait};
    }
}

std::string TimesText(int number) { return "x" + std::to_string(number); }

}  // namespace korvane
