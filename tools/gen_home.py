#!/usr/bin/env python3
"""Writes the home scene, content/scenes/home.json: the camp yard with the grid, the
level label, the button bar with its notice marks, the dark panel of the deploy and
merge-tutorial views, the tutorial's hands and masks, the popups and the transition.

Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre; the
grid stands on the background's sand yard. Object names are the ones code and test
scripts reach ("Canvas/MainUI/btnCamp"). Run from anywhere:

  python3 tools/gen_home.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_popups import CONTENT, background, image, node, rect, stretch, text  # noqa: E402

POP_SCALE = 0.87  # a popped popup rests at this scale
MERGE_DRAG_SECONDS = 2.2


def anchored(template, path):
    """The canvas position of an object of a template (anchored positions added up from
    the template's root, which stands at the canvas centre), scaled by scale."""
    tree = json.loads((CONTENT / f"{template}.json").read_text())
    x = y = 0.0
    names = path.split("/")
    node_ = tree
    for name in [None] + names:
        if name is not None:
            node_ = next(child for child in node_.get("children", []) if child.get("name") == name)
        for component in node_.get("components", []):
            if component["type"] == "RectTransform" and "anchoredPosition" in component:
                x += component["anchoredPosition"][0]
                y += component["anchoredPosition"][1]
    return x, y


def merge_drag_clip():
    """The hand of the merge guide drags the troop of slot 6 onto the one of slot 0."""
    start, end = anchored("home/camp", "slot-6"), anchored("home/camp", "slot-0")
    def track(prop, a, b):
        return {"target": "", "property": prop, "keys": [
            {"time": 0, "value": a}, {"time": 0.3, "value": a},
            {"time": 1.3, "value": b, "ease": "InOutSine"}, {"time": MERGE_DRAG_SECONDS, "value": b}]}
    return {"duration": MERGE_DRAG_SECONDS, "loop": True,
            "tracks": [track("anchorX", start[0], end[0]), track("anchorY", start[1], end[1])]}


# The buy button the first-pack guide points at, in the recruit popup of the scene.
PACK_BUY = "content/packs/packCommon/btnBuy"
PACK_BUY_BUTTON = "HomeScene/Canvas/Popups/RecruitCamp/" + PACK_BUY


def pack_hand():
    x, y = anchored("popups/recruit-camp", PACK_BUY)
    # The finger tip beside the price, on the button's right end.
    return round(x * POP_SCALE + 140), round(y * POP_SCALE - 70)


# The feature buttons: name, icon, caption, position. A column steps FEATURE_STEP, so each
# caption ends above the next button.
FEATURE_SIZE, CAPTION_Y, CAPTION_HEIGHT = 140, -92, 56
FEATURE_STEP = 205
FEATURES = [
    ("btnShop", "icons/shop", "SHOP", (-800, 300)),
    ("btnDailyReward", "icons/daily-reward", "DAILY", (-800, 300 - FEATURE_STEP)),
    ("btnSpin", "icons/spin", "SPIN", (-800, 300 - 2 * FEATURE_STEP)),
    ("btnMission", "icons/mission", "MISSIONS", (-800, 300 - 3 * FEATURE_STEP)),
    ("btnCamp", "icons/camp", "RECRUIT", (800, 170)),
    ("btnBarrack", "icons/barrack", "BARRACK", (800, 170 - FEATURE_STEP)),
]
assert FEATURE_STEP - FEATURE_SIZE / 2 > -CAPTION_Y + CAPTION_HEIGHT / 2, "a caption would run under the next button"


def notice():
    return node("icon-notice", [rect((56, 56), (46, 46)), image("ui/notice-dot")], active=False)


def feature_button(name, icon, caption, pos):
    return node(name, [rect(pos, (FEATURE_SIZE, FEATURE_SIZE)), image("ui/button-round", raycast=True),
                       {"type": "Button"}], [
        node("icon", [rect((0, 6), (104, 104)), image(icon)]),
        node("caption", [rect((0, CAPTION_Y), (240, CAPTION_HEIGHT)), text(caption, 36, outline=5)]),
        notice()])


def button_bar():
    buttons = [feature_button(*feature) for feature in FEATURES]
    buttons.append(node("btnSetting", [rect((-880, 462), (112, 112)), image("ui/button-round", raycast=True),
                                       {"type": "Button"}], [node("icon", [rect((0, 4), (80, 80)), image("icons/settings")])]))
    buttons.append(node("btnLevelInfo", [rect((730, -420), (420, 160)), image("ui/button-green", raycast=True),
                                         {"type": "Button", "normalSprite": "ui/button-green"}], [
        node("icon", [rect((-130, 8), (96, 96)), image("icons/play")]),
        node("label", [stretch(), text("BATTLE", 64, outline=6, margins=[90, 0, 0, 14])])]))
    return node("MainUI", [stretch(), {"type": "MainUI"}], buttons)


def level_label():
    return node("textLevel", [rect((-560, 462), (460, 120)), image("ui/ribbon"),
                              text("LV. 1", 60, outline=6, margins=[0, 0, 0, 16])])


def black_panel():
    # The back button takes the battle button's corner, which the view hides: below the
    # camp there is no room above the banner strip.
    return node("blackPanel", [stretch(), image("", raycast=False, color="#05081cc8")], [
        node("label", [rect((0, 300), (1600, 110)), text("", 54, outline=6)]),
        node("btn-back", [rect((730, -420), (320, 120)), image("ui/button-red", raycast=True),
                          {"type": "Button", "normalSprite": "ui/button-red"}],
             [node("label", [stretch(), text("BACK", 52, margins=[0, 0, 0, 14])])])], active=False)


def tutorial():
    """The guides' hands and masks, hidden until a guide starts."""
    def hand(name, pos, clip):
        # The picture is a child so the guide can mirror it while the clip scales the hand.
        return node(name, [rect(pos, (150, 150)), {"type": "ClipPlayer", "clips": [clip], "autoPlay": clip}],
                    [node("picture", [stretch(), image("ui/hand-pointer")])], active=False)
    mask_circle = node("maskCircle", [stretch(), {"type": "CutoutMaskUI", "padding": 22}], [
        node("ring", [rect((0, 0), (220, 220)), image("ui/glow-ring")], scale=3)], active=False)
    mask_pack = node("maskUnitPack", [stretch(), {"type": "CutoutMaskUI", "padding": 18,
                                                  "hole": PACK_BUY_BUTTON}], active=False)
    # The guides of the camp and the home buttons go under the popups (an announcement
    # opened meanwhile stays usable); the first-pack guide over the recruit popup.
    guides = node("guides", [stretch()], [
        hand("handPlayMerge", anchored("home/camp", "slot-6"), "tutorial-merge-drag"),
        mask_circle,
        hand("handPlayPointButton", (0, 0), "pulse")])
    pack_guide = node("tutorial", [stretch(), {"type": "Tutorial"}], [mask_pack, hand("handPlayBuyPack", pack_hand(), "pulse")])
    return guides, pack_guide


def cheat_gesture():
    """Three invisible buttons along the top edge: left, centre, right opens the tester panel."""
    def spot(name, x):
        return node(name, [rect((x, 524), (180, 32)), image("", raycast=True, color="#00000000"), {"type": "Button",
                                                                                                  "pressScale": 1}])
    return node("cheat", [stretch(), {"type": "CheatTestGame"}], [spot("left", -280), spot("center", 40),
                                                                  spot("right", 560)])


def home_scene():
    guides, pack_guide = tutorial()
    canvas = node("Canvas", [{"type": "Canvas"}, stretch()], [
        background("home/background"),
        # The deploy view darkens all but the camp, which stays touchable above it.
        black_panel(),
        {"template": "home/camp", "name": "camp"},
        level_label(),
        button_bar(),
        cheat_gesture(),
        guides,
        {"template": "popups/home-popups"},
        pack_guide,
        {"template": "hud/transition", "name": "mask"},
    ])
    # The spin countdown lives on the scene's root, shown for the whole stay whatever view
    # hides the button bar; its label is the spin button's caption.
    return node("HomeScene", [{"type": "MainScene"}, {"type": "CountTimeSpin", "textCount": "Canvas/MainUI/btnSpin/caption"}],
                [canvas])


def main():
    (CONTENT / "scenes" / "home.json").write_text(json.dumps(home_scene(), indent=2) + "\n")
    (CONTENT / "clips" / "tutorial-merge-drag.json").write_text(json.dumps(merge_drag_clip(), indent=2) + "\n")


if __name__ == "__main__":
    main()
