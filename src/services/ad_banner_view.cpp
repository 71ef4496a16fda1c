#include "services/ad_banner_view.h"

#include <string>

#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/ad_ui.h"

namespace korvane {

AdBannerView& AdBannerView::Create(World& world, BannerPosition position, BannerSize size) {
    GameObject& overlay = ad_ui::Overlay(world, std::string(kObjectName), ad_ui::kBannerSortingOrder);
    const Vec2 strip = size.canvasSize;
    const Vec2 anchor{0.5f, position == BannerPosition::Top ? 1.0f : 0.0f};
    // A banner view stands on the edge of the device's screen, wherever the game's canvas is.
    GameObject& banner = ad_ui::Box(overlay, "banner", anchor, {}, strip);
    banner.GetComponent<RectTransform>()->anchorToWindow = true;
    banner.AddComponent<Image>("ads/banner");
    // The strip's picture leaves its middle for the name and its right end for the button.
    const float scale = strip.y / BannerSize::Standard().canvasSize.y;
    Text& title = ad_ui::Label(banner, "textTitle", "Castle Bloom - play free", 30.0f * scale, {0.0f, 0.5f},
                               {96.0f * scale, 4.0f * scale}, {430.0f * scale, 60.0f * scale});
    title.align = HAlign::Left;
    ad_ui::Label(banner, "textPlay", "PLAY", 26.0f * scale, {1.0f, 0.5f}, {-30.0f * scale, 4.0f * scale},
                 {150.0f * scale, 60.0f * scale});
    overlay.SetActive(false);
    return overlay.AddComponent<AdBannerView>();
}

void AdBannerView::SetVisible(bool visible) { Object().SetActive(visible); }

bool AdBannerView::Visible() const { return Object().ActiveSelf(); }

}  // namespace korvane
