// A tester's script (--script FILE) played on a small screen of buttons, labels and a field.

#include <nlohmann/json.hpp>

#include "engine/script_runner.h"
#include "engine/templates.h"
#include "engine/test_driver.h"
#include "engine/ui/ui_types.h"
#include "engine/world.h"
#include "fuzz_support.h"

using namespace korvane;

namespace {

// The label under Card sits one level deeper than the other named objects a script can reach,
// apart from the field's own Text child, and the field's maxLength is 8, so longer input meets the
// limit.
constexpr const char* kMenu = R"({"name": "Menu", "components": [{"type": "Canvas"}], "children": [
  {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"}, {"type": "Button"}]},
  {"name": "Slot", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]}, {"type": "Image"},
                                  {"type": "Button"}]},
  {"name": "Title", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]},
                                   {"type": "Text", "text": "Welcome back"}]},
  {"name": "Card", "children": [{"name": "Label", "components": [{"type": "Text", "text": "3 coins"}]}]},
  {"name": "Name", "components": [{"type": "RectTransform", "sizeDelta": [300, 80], "anchoredPosition": [600, 0]},
                                  {"type": "Image"}, {"type": "InputField", "maxLength": 8}],
   "children": [{"name": "Text", "components": [{"type": "RectTransform", "stretch": true}, {"type": "Text"}]}]}
]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // The fuzzer calls this function many times in one process; the static makes the registration
    // run on the first call only.
    static const bool registered = [] {
        RegisterUiTypes();
        return true;
    }();
    (void)registered;
    // A new world for each input keeps one script's changes from reaching the next. It is declared
    // before the driver and the runner, so it is destroyed after them.
    World world;
    world.GetTemplates().Define("menu", nlohmann::json::parse(kMenu), "menu");
    world.GetTemplates().Instantiate("menu", nullptr);
    TestDriver driver(world);
    // A screenshot step writes nothing here.
    ScriptRunner runner(driver, [](const std::string&) { return DriverResult{}; });
    // The result is ignored, as a script that fails is an ordinary outcome here.
    runner.Run(fuzz::AsText(data, size), "fuzz.txt");
    return 0;
}
