// A clip file (clips/<name>.json) played on a small tree of screen objects, through its
// events, to its end and around its loop.

#include <memory>

#include <nlohmann/json.hpp>

#include "app/scene_wiring.h"
#include "engine/clip_player.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/json_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto json = ParseJson(fuzz::AsText(data, size), "clips/fuzz.json");
    if (!json) return 0;
    JsonReader reader("clips/fuzz.json");
    auto clip = std::make_shared<const AnimationClip>(AnimationClip::FromJson("fuzz", *json, reader));

    World world;
    WireScenes(world);
    GameObject& root = world.CreateObject("Transition");
    root.AddComponent<RectTransform>();
    GameObject& cover = root.CreateChild("cover");
    cover.AddComponent<RectTransform>();
    cover.CreateChild("circle").AddComponent<RectTransform>();
    // Unlike its siblings this child gets no RectTransform, so a clip can also name an object
    // without one.
    root.CreateChild("blockInput");
    ClipPlayer& player = root.AddComponent<ClipPlayer>();
    player.AddClip(clip);
    // The first two events start the clip again and the third does not, so a clip with an early
    // event still gets to play on.
    int replays = 0;
    // Declared after the counter and the world, so it is destroyed before what the handler refers
    // to.
    Subscriptions listening;
    player.onEvent.Subscribe(listening, [&](const std::string&) {
        if (++replays < 3) player.Play("fuzz");
    });
    player.Play("fuzz");
    for (int frame = 0; frame < 90; ++frame) world.Step(1.0f / 60.0f);
    // After 90 small steps, 1.5 s in all, one step of 3 s can pass several events or loop ends at
    // once.
    world.Step(3.0f);
    return 0;
}
