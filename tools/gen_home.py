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
from gen_popups import CONTENT, image, node, rect, stretch, text  # noqa: E402

# The feature buttons: name, icon, caption, position.
FEATURES = [
    ("btnShop", "icons/shop", "SHOP", (-800, 250)),
    ("btnDailyReward", "icons/daily-reward", "DAILY", (-800, 70)),
    ("btnSpin", "icons/spin", "SPIN", (-800, -110)),
    ("btnMission", "icons/mission", "MISSIONS", (-800, -290)),
    ("btnCamp", "icons/camp", "RECRUIT", (800, 170)),
    ("btnBarrack", "icons/barrack", "BARRACK", (800, -10)),
]


def notice():
    return node("icon-notice", [rect((56, 56), (46, 46)), image("ui/notice-dot")], active=False)


def feature_button(name, icon, caption, pos):
    return node(name, [rect(pos, (150, 150)), image("ui/button-round", raycast=True), {"type": "Button"}], [
        node("icon", [rect((0, 6), (112, 112)), image(icon)]),
        node("caption", [rect((0, -100), (240, 56)), text(caption, 36, outline=5)]),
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
    return node("blackPanel", [stretch(), image("", raycast=False, color="#05081cc8")], [
        node("label", [rect((0, 410), (1600, 120)), text("", 54, outline=6)]),
        node("btn-back", [rect((0, -440), (320, 120)), image("ui/button-red", raycast=True),
                          {"type": "Button", "normalSprite": "ui/button-red"}],
             [node("label", [stretch(), text("BACK", 52, margins=[0, 0, 0, 14])])])], active=False)


def tutorial():
    """The guides' hands and masks, hidden until a guide starts."""
    def hand(name, pos, clip):
        return node(name, [rect(pos, (150, 150)), image("ui/hand-pointer"),
                           {"type": "ClipPlayer", "clips": [clip], "autoPlay": clip}], active=False)
    mask_circle = node("maskCircle", [stretch(), {"type": "CutoutMaskUI", "padding": 22}], [
        node("ring", [rect((0, 0), (220, 220)), image("ui/glow-ring")], scale=3)], active=False)
    mask_pack = node("maskUnitPack", [stretch(), {"type": "CutoutMaskUI", "padding": 18,
                                                  "hole": PACK_BUY_BUTTON}], active=False)
    return node("tutorial", [stretch(), {"type": "Tutorial"}], [
        hand("handPlayMerge", MERGE_HAND_FROM, "tutorial-merge-drag"),
        mask_circle,
        hand("handPlayPointButton", (0, 0), "pulse"),
        mask_pack,
        hand("handPlayBuyPack", PACK_HAND, "pulse"),
    ])


def home_scene():
    canvas = node("Canvas", [{"type": "Canvas"}, stretch()], [
        node("background", [stretch(), image("home/background")]),
        # The deploy view darkens all but the camp, which stays touchable above it.
        black_panel(),
        {"template": "home/camp", "name": "camp"},
        level_label(),
        button_bar(),
        {"template": "popups/home-popups"},
        tutorial(),
        {"template": "hud/transition", "name": "mask"},
    ])
    return node("HomeScene", [{"type": "MainScene"}], [canvas])


def main():
    target = CONTENT / "scenes" / "home.json"
    target.write_text(json.dumps(home_scene(), indent=2) + "\n")


if __name__ == "__main__":
    main()
