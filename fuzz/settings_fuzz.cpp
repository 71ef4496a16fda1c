// settings.json: every key it sets read as text, flag and whole number, then the stand-in
// advertising network set up from them and showing a video.

#include <nlohmann/json.hpp>

#include "engine/settings.h"
#include "engine/world.h"
#include "services/ad_banner_view.h"
#include "services/ad_network.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const Settings settings = Settings::FromText(fuzz::AsText(data, size), "settings.json");
    const nlohmann::json keys = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
    if (keys.is_object())
        for (const auto& [key, value] : keys.items()) {
            settings.GetString(key);
            settings.GetBool(key, true);
            settings.GetInt(key, 7);
        }
    Settings::Use(&settings);
    {
        World world;
        AdNetwork& ads = AdNetwork::Instance();
        ads.LoadBanner(BannerPosition::Bottom, BannerSize::Standard());
        ads.ShowRewardedVideo();
        for (int frame = 0; frame < 30; ++frame) world.Step(1.0f / 60.0f);
    }
    Settings::Use(nullptr);
    return 0;
}
