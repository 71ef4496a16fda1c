#include "skyline.h"

#include <algorithm>
#include <climits>

namespace atlas {
namespace {

// One flat run of the skyline: from x, width w, at height y.
struct Run {
    int x;
    int w;
    int y;
};

// Height a box of width w would rest at when its left edge sits on run i; -1 if it does
// not fit the strip.
int RestingHeight(const std::vector<Run>& sky, std::size_t i, int w, int width) {
    if (sky[i].x + w > width) {
        return -1;
    }
    int y = 0;
    int left = w;
    for (std::size_t j = i; left > 0 && j < sky.size(); ++j) {
        y = std::max(y, sky[j].y);
        left -= sky[j].w;
    }
    return y;
}

void Raise(std::vector<Run>& sky, std::size_t i, Size box, int y) {
    const Run top{sky[i].x, box.w, y + box.h};
    const int right = top.x + top.w;
    std::vector<Run> next(sky.begin(), sky.begin() + static_cast<std::ptrdiff_t>(i));
    next.push_back(top);
    for (std::size_t j = i; j < sky.size(); ++j) {
        const int end = sky[j].x + sky[j].w;
        if (end <= right) {
            continue;  // covered
        }
        Run r = sky[j];
        if (r.x < right) {
            r.w = end - right;
            r.x = right;
        }
        next.push_back(r);
    }
    // Merge runs at the same height.
    sky.clear();
    for (const Run& r : next) {
        if (!sky.empty() && sky.back().y == r.y) {
            sky.back().w += r.w;
        } else {
            sky.push_back(r);
        }
    }
}

}  // namespace

std::optional<std::vector<Spot>> PackSkyline(const std::vector<Size>& boxes, int width, int maxHeight) {
    std::vector<Run> sky{{0, width, 0}};
    std::vector<Spot> spots;
    spots.reserve(boxes.size());
    for (const Size& box : boxes) {
        std::size_t best = sky.size();
        int bestTop = INT_MAX;
        int bestY = 0;
        for (std::size_t i = 0; i < sky.size(); ++i) {
            const int y = RestingHeight(sky, i, box.w, width);
            if (y >= 0 && y + box.h < bestTop) {
                best = i;
                bestTop = y + box.h;
                bestY = y;
            }
        }
        if (best == sky.size() || bestTop > maxHeight) {
            return std::nullopt;
        }
        spots.push_back({sky[best].x, bestY});
        Raise(sky, best, box, bestY);
    }
    return spots;
}

int PackedHeight(const std::vector<Size>& boxes, const std::vector<Spot>& spots) {
    int h = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        h = std::max(h, spots[i].y + boxes[i].h);
    }
    return h;
}

}  // namespace atlas
