#include "screens/count_up.h"

#include <algorithm>
#include <cstdlib>

#include "engine/text.h"

namespace korvane {

Routine CountUpLabel(ComponentRef<Text> label, int from, int to, int step, float duration, float frameSeconds,
                     std::function<std::string(int)> show) {
    int number = from;
    if (Text* text = label.Get()) text->SetValue(show(number));
    if (to <= number) co_return;
    float wait = duration / static_cast<float>(to - number) * static_cast<float>(step);
    if (wait < frameSeconds) {
        wait = frameSeconds;
        const double perFrame = static_cast<double>(frameSeconds) * std::abs(static_cast<double>(to) - number) / static_cast<double>(duration);
        step = std::max(1, static_cast<int>(perFrame));
    }
    while (number < to) {
        number = static_cast<int>(std::min<long long>(static_cast<long long>(number) + step, to));
        if (Text* text = label.Get()) text->SetValue(show(number));
        co_await WaitSeconds{wait};
    }
}

std::string TimesText(int number) { return "x" + std::to_string(number); }

}  // namespace korvane
