#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/vec2.h"

namespace korvane {

class World;

enum class BannerPosition { Top, Bottom };
// A banner's size on the reference canvas.
struct BannerSize {
    Vec2 canvasSize;
    static constexpr BannerSize Standard() { return {{728.0f, 90.0f}}; }
};

// The banner of the ad stand-in: a strip with a made-up advertisement centred at the top
// or bottom of the screen, on a canvas of its own above the game. It takes the touches
// that land on it, as a real banner view does.
class AdBannerView : public ComponentOf<AdBannerView> {
public:
    static constexpr std::string_view kObjectName = "AdBanner";

    // Built hidden, as a root kept across scene changes.
    static AdBannerView& Create(World& world, BannerPosition position, BannerSize size);

    void SetVisible(bool visible);
    bool Visible() const;
};

}  // namespace korvane
