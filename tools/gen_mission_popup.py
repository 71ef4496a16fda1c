#!/usr/bin/env python3
"""Writes the missions popup into content/popups/mission.json: the pass page (a row per
pass level with its free and premium rewards), the missions page (daily and weekly lists
and the VIP row), their tabs and the pass's exp bar.

Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre. Object
names are the ones code and test scripts reach ("content/pages/missions/daily",
"content/tabs/tab-pass"). Run from anywhere:

  python3 tools/gen_mission_popup.py
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_popups import (button, close_button, image, label, node, picture, popup, rect, ribbon,  # noqa: E402
                        stretch, text, write)

GOLD_TEXT = "#fff1a0"
ACTIVE_TAB_TEXT = "#ffe14d"
LIST_SIZE = (1480, 480)
LIST_Y = -195
PASS_ROW = (1400, 190)
MISSION_ROW = (1420, 118)
FREE_X, PREMIUM_X = -40, 380


def notice(pos):
    return node("noti", [rect(pos, (46, 46)), image("ui/notice-dot")], active=False)


def tab(name, caption, pos, size, font):
    return node(name, [rect(pos, size), image("ui/tab-on", raycast=True), {"type": "Button", "pressScale": 0.97}], [
        node("label", [rect((0, 4), size), text(caption, font, outline=5)]),
        notice((size[0] / 2 - 14, size[1] / 2 - 10))])


def exp_bar():
    fill = node("Fill", [stretch(), image("ui/slider-fill")])
    return node("expBar", [rect((380, 200), (640, 110)), {"type": "LevelMissionProgressBar"}], [
        picture("badge", "economy/pass-level-passed", (-260, 0), (110, 110)),
        node("textLevel", [rect((-260, 2), (100, 70)), text("0", 46, outline=6)]),
        node("progress", [rect((60, 0), (460, 46)), image("ui/slider-track"), {"type": "Slider", "value": 0}], [fill]),
        picture("star", "economy/exp-star", (-150, 0), (76, 76)),
        node("textExp", [rect((60, 2), (460, 46)), text("0/1000", 32, outline=5)]),
    ])


def reward_box(name, sprite):
    """A pass reward: the box is the button that pulses while it can be received."""
    return node(name, [rect((FREE_X if name == "free" else PREMIUM_X, 0), (200, 182)), image(sprite, raycast=True),
                       {"type": "Button", "normalSprite": sprite, "disabledSprite": sprite, "pressScale": 0.95},
                       {"type": "ClipPlayer", "clips": ["pulse"]}], [
        node("picture", [rect((0, 18), (92, 92)), image("icons/coin", preserve=True)]),
        node("textQuantity", [rect((0, -56), (170, 40)), text("x0", 32, colour=GOLD_TEXT, outline=5)]),
        node("iconReceived", [rect((62, -8), (96, 96)), image("economy/pass-received")], active=False),
    ])


def pass_row():
    level = node("level", [rect((-560, 0), (120, 120)), image("economy/pass-level-normal")], [
        node("textLevel", [rect((0, 2), (100, 70)), text("1", 46, outline=6)])])
    return node("ItemMissionReward", [rect((0, 0), PASS_ROW), image("economy/pass-row"), {"type": "ItemMissionReward"}],
                [level, reward_box("free", "economy/pass-box-free"), reward_box("premium", "economy/pass-box-premium")],
                active=False)


def scroll_list(name, pos, size, row, spacing, active=True):
    return node(name, [rect(pos, size), image("ui/panel-inset", raycast=True),
                       {"type": "ScrollList", "spacing": spacing, "padding": 12, "row": f"Content/{row['name']}"}],
                [node("Content", [stretch()], [row])], active=active)


def pass_page():
    return node("pass", [stretch(), {"type": "PageMissionReward"}], [
        label("headerFree", "FREE", (FREE_X, 100), (300, 60), 44),
        picture("crown", "economy/vip-crown", (PREMIUM_X - 140, 104), (64, 64)),
        label("headerPremium", "PREMIUM", (PREMIUM_X, 100), (300, 60), 44),
        scroll_list("list", (0, LIST_Y), LIST_SIZE, pass_row(), 12),
    ])


def mission_row():
    return node("ItemMission", [rect((0, 0), MISSION_ROW), {"type": "ItemMission"}], [
        node("bg", [stretch(), image("ui/mission-row-progress")]),
        node("textDescription", [rect((-200, 2), (960, 90)),
                                 text("", 38, outline=5, align="left", margins=[24, 0, 0, 0])]),
        picture("star", "economy/exp-star", (330, 0), (64, 64)),
        node("textExp", [rect((420, 2), (120, 70)), text("x0", 38, colour=GOLD_TEXT, outline=5, align="left")]),
        button("btnClaim", "ui/mission-disable", "CLAIM", (590, 0), (210, 86), font=38),
        picture("iconTick", "ui/check", (590, 0), (80, 80), active=False),
    ], active=False)


def vip_row():
    return node("vip", [rect((410, 110), (720, 104)), {"type": "ItemMissionSpecial"}], [
        node("bg", [stretch(), image("ui/mission-row-completed")]),
        picture("crown", "economy/vip-crown", (-300, 4), (84, 84)),
        node("text", [rect((-120, 2), (260, 80)), text("VIP GIFT", 36, outline=5)]),
        picture("diamond", "icons/diamond", (40, 2), (60, 60)),
        node("amount", [rect((120, 2), (100, 70)), text("x200", 34, colour="#c6f6ff", outline=5)]),
        button("btnClaim", "ui/mission-enable", "CLAIM", (262, 0), (180, 80), font=34),
        picture("iconTick", "ui/check", (262, 0), (74, 74), active=False),
    ])


def missions_page():
    return node("missions", [stretch(), {"type": "PageMission", "textColorActiveTab": ACTIVE_TAB_TEXT}], [
        node("tabs", [stretch()], [tab("tab-daily", "DAILY", (-560, 110), (260, 84), 40),
                                   tab("tab-weekly", "WEEKLY", (-270, 110), (260, 84), 40)]),
        vip_row(),
        scroll_list("daily", (0, LIST_Y), LIST_SIZE, mission_row(), 10),
        scroll_list("weekly", (0, LIST_Y), LIST_SIZE, mission_row(), 10, active=False),
    ])


def mission_popup():
    return popup("Mission", {"type": "PopupMission"}, [
        node("frame", [rect((0, -50), (1640, 900)), image("popup/frame")]),
        ribbon("popup/ribbon-win", "MISSIONS", pos=(0, 370), font=84),
        node("tabs", [stretch()], [tab("tab-pass", "PASS", (-560, 200), (300, 96), 46),
                                   tab("tab-missions", "MISSIONS", (-240, 200), (300, 96), 46)]),
        exp_bar(),
        node("pages", [stretch()], [pass_page(), missions_page()]),
        close_button((780, 360)),
    ])


def main():
    write("popups/mission", mission_popup())


if __name__ == "__main__":
    main()
