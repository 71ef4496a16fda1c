/*
 * Builds objects from JSON and checks that each component's fields arrive with the right value.
 * Two large documents cover the interface and the world components, and a third holds deliberately
 * bad fields. The fixture registers the component types and builds everything under an inactive
 * object, so the tests see the values as read, before any component has woken. Build is for
 * documents that must read without errors; the bad one uses its own reader so the errors can be
 * counted.
 */
#include "engine/ui/ui_types.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas_group.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Several keys differ from the members they fill: "outline" sets outlineWidth, "fill" and "handle"
// set fillPath and handlePath, "label" sets labelPath, and "content" and "row" set contentPath and
// rowPath. When adding a field to a component, add it here and to the matching test, or nothing in
// this document covers it.
constexpr const char* kPopup = R"({
  "name": "PopupShop",
  "components": [ { "type": "Canvas" }, { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false,
                    "interactable": false } ],
  "children": [
    { "name": "Blocker", "components": [ { "type": "RectTransform", "stretch": true }, { "type": "InputBlocker" } ] },
    { "name": "btnBuy", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
          "anchoredPosition": [0, -20], "sizeDelta": [-40, 120] },
        { "type": "Image", "sprite": "ui/button-green", "color": "#ff000080", "preserveAspect": true,
          "raycastTarget": false, "borderScale": 0.5 },
        { "type": "Button", "interactable": false, "normalSprite": "ui/button-green",
          "disabledSprite": "ui/button-grey", "pressScale": 0.9 } ],
      "children": [ { "name": "labelPrice", "components": [
        { "type": "Text", "text": "x100", "fontSize": 48, "color": "#102030", "align": "right", "valign": "top",
          "bold": false, "outline": 3, "outlineColor": "#ffffff", "wrap": true, "margins": [1, 2, 3, 4],
          "raycastTarget": true } ] } ] },
    { "name": "sliderVolume", "components": [ { "type": "Slider", "value": 0.4, "fill": "Bar/Fill",
                                               "handle": "Knob", "interactable": false } ] },
    { "name": "inputCode", "components": [ { "type": "InputField", "text": "12", "label": "Value",
        "placeholder": "code", "digitsOnly": true, "maxLength": 6, "interactable": false,
        "caretColor": "#00ff00" } ] },
    { "name": "List", "components": [ { "type": "ScrollList", "content": "Rows", "row": "Rows/Item",
        "vertical": false, "spacing": 8, "padding": 4, "dragThreshold": 20 } ] }
  ]
})";

// Pairs in the emitter have two meanings: "lifetime", "speed" and "spin" are a minimum and a
// maximum, while "size" is a start and an end. "burst" fills burstOnStart.
constexpr const char* kWorld = R"({
  "name": "Battle",
  "components": [ { "type": "Camera2D", "orthographicSize": 6 } ],
  "children": [
    { "name": "Unit", "components": [ { "type": "SpriteRenderer", "sprite": "units/archer", "color": "#80808080",
        "flipX": true, "flipY": true, "sortingLayer": 2, "sortingOrder": -3 } ] },
    { "name": "Bolt", "components": [ { "type": "LineRenderer", "points": [[0, 0], [1, 2], [3, 1]], "width": 3,
        "color": "#aaccff", "loop": true, "sortingOrder": 4 } ] },
    { "name": "Hit", "components": [ { "type": "ParticleEmitter", "space": "canvas", "rate": 5, "emitting": false,
        "maxParticles": 40, "lifetime": [0.2, 0.4], "speed": [3, 6], "spin": [-90, 90], "size": [0.3, 0.1],
        "direction": 45, "spread": 30, "gravity": [0, -4], "startColor": "#ffff00", "endColor": "#ff000000",
        "sprite": "fx/spark", "burst": 16, "destroyWhenDone": true, "sortingLayer": 1 } ] }
  ]
})";

class UiTypesTest : public ::testing::Test {
protected:
    // The types are registered before a test builds anything, since the documents name components
    // by their type strings. The fixture is constructed anew for each test, so in one run
    // registration happens repeatedly. Switching the holder off keeps the components built below
    // it from waking.
    UiTypesTest() : holder(world.CreateObject("Holder")) {
        RegisterUiTypes();
        holder.SetActive(false);
    }

    // Builds the text under the inactive holder and returns its root. Malformed JSON throws from
    // the parser. A field the reader rejects fails the test here but does not stop it, so the
    // later checks still show which value is wrong.
    GameObject& Build(const char* text) {
        JsonReader reader("test");
        GameObject& root = Templates::Build(nlohmann::json::parse(text), holder, reader);
        EXPECT_FALSE(reader.HadErrors());
        return root;
    }

    // Declared before holder, which is created in it.
    World world;
    GameObject& holder;
};

TEST_F(UiTypesTest, UiComponentsReadEveryField) {
    GameObject& popup = Build(kPopup);
    EXPECT_NE(popup.GetComponent<Canvas>(), nullptr);
    const CanvasGroup* group = popup.GetComponent<CanvasGroup>();
    // The pointer is read next, so a missing component has to end the test instead of crashing it.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);

    const RectTransform* stretched = popup.Find("Blocker")->GetComponent<RectTransform>();
    // "stretch" is a shorthand that sets three fields: the anchors span the whole parent and the
    // size difference becomes zero, in place of the default 100x100 that the last test relies on.
    EXPECT_EQ(stretched->anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(stretched->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(stretched->sizeDelta, (Vec2{0, 0}));
    EXPECT_NE(popup.Find("Blocker")->GetComponent<InputBlocker>(), nullptr);

    GameObject& buy = *popup.Find("btnBuy");
    const RectTransform* layout = buy.GetComponent<RectTransform>();
    EXPECT_EQ(layout->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(layout->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(layout->pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(layout->anchoredPosition, (Vec2{0, -20}));
    EXPECT_EQ(layout->sizeDelta, (Vec2{-40, 120}));
    const Image* image = buy.GetComponent<Image>();
    EXPECT_EQ(image->sprite, "ui/button-green");
    // Eight digits are red, green, blue and alpha, so the final 80 is an alpha of 128.
    EXPECT_EQ(image->color, (Color{255, 0, 0, 128}));
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(image->borderScale, 0.5f);
    const Button* button = buy.GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->normalSprite, "ui/button-green");
    EXPECT_EQ(button->disabledSprite, "ui/button-grey");
    EXPECT_EQ(button->pressScale, 0.9f);

    const Text* text = buy.Find("labelPrice")->GetComponent<Text>();
    EXPECT_EQ(text->Value(), "x100");
    EXPECT_EQ(text->fontSize, 48.0f);
    // With six digits the alpha is left out and becomes 255.
    EXPECT_EQ(text->color, (Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(text->align, HAlign::Right);
    EXPECT_EQ(text->valign, VAlign::Top);
    EXPECT_FALSE(text->bold);
    EXPECT_EQ(text->outlineWidth, 3.0f);
    EXPECT_EQ(text->outlineColor, Color::White());
    EXPECT_TRUE(text->wrap);
    // The four margins are given in the order left, top, right, bottom.
    EXPECT_EQ(text->margins.left, 1.0f);
    EXPECT_EQ(text->margins.top, 2.0f);
    EXPECT_EQ(text->margins.right, 3.0f);
    EXPECT_EQ(text->margins.bottom, 4.0f);
    EXPECT_TRUE(text->raycastTarget);

    const Slider* slider = popup.Find("sliderVolume")->GetComponent<Slider>();
    // The starting value is read back through the accessor, unlike the public fields below.
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    // The slider in the document has no children, so these checks cover only the stored paths and
    // not the lookup of the objects they name. The same holds for the label of the input field and
    // the paths of the list.
    EXPECT_EQ(slider->fillPath, "Bar/Fill");
    EXPECT_EQ(slider->handlePath, "Knob");
    EXPECT_FALSE(slider->interactable);

    const InputField* input = popup.Find("inputCode")->GetComponent<InputField>();
    EXPECT_EQ(input->Value(), "12");
    EXPECT_EQ(input->labelPath, "Value");
    EXPECT_EQ(input->placeholder, "code");
    EXPECT_TRUE(input->digitsOnly);
    // The text "12" is within both restrictions, digits only and at most 6 characters, so it is
    // kept as written.
    EXPECT_EQ(input->maxLength, 6);
    EXPECT_FALSE(input->interactable);
    EXPECT_EQ(input->caretColor, (Color{0, 255, 0, 255}));

    const ScrollList* list = popup.Find("List")->GetComponent<ScrollList>();
    EXPECT_EQ(list->contentPath, "Rows");
    EXPECT_EQ(list->rowPath, "Rows/Item");
    EXPECT_FALSE(list->vertical);
    EXPECT_EQ(list->spacing, 8.0f);
    EXPECT_EQ(list->padding, 4.0f);
    EXPECT_EQ(list->dragThreshold, 20.0f);
}

TEST_F(UiTypesTest, WorldComponentsReadEveryField) {
    GameObject& battle = Build(kWorld);
    EXPECT_EQ(battle.GetComponent<Camera2D>()->orthographicSize, 6.0f);

    const SpriteRenderer* unit = battle.Find("Unit")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(unit->sprite, "units/archer");
    // Hex 80 is 128, here in all four channels.
    EXPECT_EQ(unit->color, (Color{128, 128, 128, 128}));
    EXPECT_TRUE(unit->flipX);
    EXPECT_TRUE(unit->flipY);
    // The sorting values are read through accessors, and the negative order shows that the sign
    // survives.
    EXPECT_EQ(unit->SortingLayer(), 2);
    EXPECT_EQ(unit->SortingOrder(), -3);

    const LineRenderer* bolt = battle.Find("Bolt")->GetComponent<LineRenderer>();
    // The whole list is compared, so a lost, added or reordered point fails.
    EXPECT_EQ(bolt->points, (std::vector<Vec2>{{0, 0}, {1, 2}, {3, 1}}));
    EXPECT_EQ(bolt->width, 3.0f);
    EXPECT_EQ(bolt->color, (Color{0xaa, 0xcc, 0xff, 255}));
    EXPECT_TRUE(bolt->loop);
    EXPECT_EQ(bolt->SortingOrder(), 4);

    const ParticleEmitter* hit = battle.Find("Hit")->GetComponent<ParticleEmitter>();
    // The default is World, as the last test shows, so this value can only have come from the
    // document.
    EXPECT_EQ(hit->Space(), DrawSpace::Canvas);
    EXPECT_EQ(hit->rate, 5.0f);
    EXPECT_FALSE(hit->emitting);
    EXPECT_EQ(hit->maxParticles, 40);
    EXPECT_EQ(hit->lifetimeMin, 0.2f);
    EXPECT_EQ(hit->lifetimeMax, 0.4f);
    EXPECT_EQ(hit->speedMin, 3.0f);
    EXPECT_EQ(hit->speedMax, 6.0f);
    EXPECT_EQ(hit->spinMin, -90.0f);
    EXPECT_EQ(hit->spinMax, 90.0f);
    // The first number is the size at the start and the second at the end. Here the first is the
    // larger, which a minimum and maximum pair would not allow.
    EXPECT_EQ(hit->startSize, 0.3f);
    EXPECT_EQ(hit->endSize, 0.1f);
    EXPECT_EQ(hit->direction, 45.0f);
    EXPECT_EQ(hit->spread, 30.0f);
    EXPECT_EQ(hit->gravity, (Vec2{0, -4}));
    EXPECT_EQ(hit->startColor, (Color{255, 255, 0, 255}));
    // The last two digits are an alpha of 0, a fully transparent red, which must not be mistaken
    // for a missing alpha and become 255.
    EXPECT_EQ(hit->endColor, (Color{255, 0, 0, 0}));
    EXPECT_EQ(hit->sprite, "fx/spark");
    EXPECT_EQ(hit->burstOnStart, 16);
    EXPECT_TRUE(hit->destroyWhenDone);
    EXPECT_EQ(hit->SortingLayer(), 1);
}

// A bad field must cost only itself: the rest of its component and the other components are still
// read, and the build still returns an object.
TEST_F(UiTypesTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    // The name given to the reader is the one expected in the log, so a message can be traced to
    // its document.
    JsonReader reader("popup.json");
    GameObject& root = Templates::Build(nlohmann::json::parse(R"({"components": [
        {"type": "Image", "color": "red", "sprite": "ui/x"},
        {"type": "Text", "align": "middle", "margins": [1, 2], "fontSize": 30},
        {"type": "RectTransform", "sizeDelta": [1, 2, 3]},
        {"type": "ParticleEmitter", "space": "screen", "size": [1]}]})"),
                                        holder, reader);
    // One error for each bad field: the image's colour, the text's alignment and its margins with
    // two numbers instead of four, the size with three numbers instead of two, the emitter's
    // space, and its size with one number instead of two.
    EXPECT_EQ(reader.ErrorCount(), 6);
    EXPECT_TRUE(log.Contains("popup.json"));
    EXPECT_EQ(root.GetComponent<Image>()->color, Color::White());
    // This good field follows the bad colour in the same component and is still read.
    EXPECT_EQ(root.GetComponent<Image>()->sprite, "ui/x");
    EXPECT_EQ(root.GetComponent<Text>()->align, HAlign::Center);
    // Read although two other fields of the same text were rejected.
    EXPECT_EQ(root.GetComponent<Text>()->fontSize, 30.0f);
    // The array is rejected as a whole; its first two numbers are not used, and the default of
    // 100x100 stays.
    EXPECT_EQ(root.GetComponent<RectTransform>()->sizeDelta, (Vec2{100, 100}));
    EXPECT_EQ(root.GetComponent<ParticleEmitter>()->Space(), DrawSpace::World);
}

}  // namespace
}  // namespace korvane
