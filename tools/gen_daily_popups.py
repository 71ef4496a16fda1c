#!/usr/bin/env python3
"""Writes the popups of the daily visits into content/popups/:

  daily-reward.json  the seven days of the daily reward and the claim button
  spin.json          the wheel of six rewards, its pointer and the spin buttons

Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre. Object
names are the ones code and test scripts reach ("content/days/day-1",
"content/wheel/circle/segment-0"). Run from anywhere:

  python3 tools/gen_daily_popups.py
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_army_popups import icon_button  # noqa: E402
from gen_popups import (button, close_button, image, label, node, picture, popup, rays, rect,  # noqa: E402
                        ribbon, stretch, text, write)

GOLD_TEXT, DIAMOND_TEXT = "#fff1a0", "#c6f6ff"

# The daily tiles: day, position, wide. The rewards themselves are the game's table.
DAY_TILES = [(1, (-465, 125), False), (2, (-155, 125), False), (3, (155, 125), False), (4, (465, 125), False),
             (5, (-465, -175), False), (6, (-155, -175), False), (7, (310, -175), True)]

# The wheel's six rewards, segment 0 under the pointer at angle 0 and the others clockwise.
# A free spin comes every few minutes, so a segment is worth a fraction of a battle's
# gold; the troop segment is a level 1 troop, mostly Common.
SEGMENTS = [
    {"gold": 300},
    {"diamond": 10},
    {"gold": 600},
    {"randomTroop": {"commonRatio": 0.7, "rareRatio": 0.3, "level": 1}},
    {"gold": 1000},
    {"diamond": 30},
]
WHEEL_SIZE = 680
SEGMENT_RADIUS = 175
WHEEL_POS = (-330, 20)


def day_tile(day, pos, wide):
    size = (520, 280) if wide else (240, 280)
    suffix = "-big" if wide else ""
    figure = node("figure", [rect((0, -36), (200, 200))], [
        node("level", [rect((-64, 56), (48, 48)), image("ui/level-1")])], active=False, scale=1.25)
    return node(f"day-{day}", [rect(pos, size), image(f"economy/day-tile{suffix}"), {"type": "ItemDailyReward"}], [
        node("textDay", [rect((0, 108), (size[0] - 20, 50)), text(f"DAY {day}", 38, outline=5)]),
        picture("icon", "icons/coin", (0, 4), (130, 130)),
        figure,
        node("textAmount", [rect((0, -100), (size[0] - 16, 56)), text("", 42, colour=GOLD_TEXT, outline=5)]),
        node("outline", [rect((0, 0), (size[0] + 20, size[1] + 20)), image(f"economy/day-current{suffix}")],
             active=False),
        node("iconNext", [rect((size[0] / 2 - 16, size[1] / 2 - 4), (72, 72)), image("economy/day-next")],
             active=False),
        node("iconPass", [stretch()], [
            node("cover", [stretch(), image(f"economy/day-pass-cover{suffix}")]),
            picture("check", "economy/day-pass", (0, 0), (130, 130))], active=False),
    ])


def daily_reward_popup():
    days = node("days", [stretch()], [day_tile(*tile) for tile in DAY_TILES])
    return popup("DailyReward", {"type": "PopupDailyReward"}, [
        node("frame", [rect((0, -60), (1520, 880)), image("popup/frame")]),
        ribbon("popup/ribbon-win", "DAILY REWARD", pos=(0, 330), font=80),
        days,
        button("btnClaim", "ui/button-green", "CLAIM", (0, -383), (420, 120), font=58),
        close_button((720, 330)),
    ])


def segment(index, reward):
    """A segment's picture and amount, standing on the wheel's rim facing outwards."""
    angle = math.radians(index * 60)
    pos = (round(SEGMENT_RADIUS * math.sin(angle), 1), round(SEGMENT_RADIUS * math.cos(angle), 1))
    colour = DIAMOND_TEXT if "diamond" in reward else GOLD_TEXT
    result = node(f"segment-{index}", [rect(pos, (170, 230)), {"type": "ItemSpin", "id": index, "reward": reward}], [
        picture("icon", "icons/coin", (0, 48), (100, 100)),
        node("textAmount", [rect((0, -40), (190, 56)), text("", 42, colour=colour, outline=5)])])
    # Clockwise is negative: the engine turns counter-clockwise.
    result["rotation"] = -index * 60
    return result


def wheel():
    circle = node("circle", [rect((0, 0), (WHEEL_SIZE, WHEEL_SIZE)), image("economy/wheel")],
                  [segment(i, reward) for i, reward in enumerate(SEGMENTS)])
    return node("wheel", [rect(WHEEL_POS, (WHEEL_SIZE, WHEEL_SIZE))], [
        picture("base", "economy/wheel-base", (0, -WHEEL_SIZE / 2 - 20), (420, 162)),
        circle,
        picture("hub", "economy/wheel-hub", (0, 0), (190, 190)),
        picture("pointer", "economy/wheel-pointer", (0, WHEEL_SIZE / 2 - 10), (130, 168)),
    ])


def spin_popup():
    free = icon_button("btnSpin", "ui/button-green", "icons/spin", "FREE SPIN", (470, -60), (500, 150), 54)
    free["components"].append({"type": "ClipPlayer", "clips": ["pulse"], "autoPlay": "pulse"})
    ads = icon_button("btnSpinAds", "ui/button-pink", "icons/video", "SPIN", (470, -60), (500, 150), 56)
    return popup("Spin", {"type": "PopupSpin"}, [
        rays(WHEEL_POS, size=1200, alpha=0.6),
        wheel(),
        node("ribbon", [rect((440, 300), (800, 176)), image("popup/ribbon-win")],
             [node("title", [rect((0, 14), (600, 120)), text("LUCKY SPIN", 72, outline=7)])]),
        label("hint", "Spin the wheel for gold, diamonds and troops!", (470, 120), (720, 140), 42, wrap=True),
        free,
        ads,
        label("textNextFree", "", (470, -190), (700, 70), 40),
        close_button((880, 300)),
    ])


def main():
    write("popups/daily-reward", daily_reward_popup())
    write("popups/spin", spin_popup())


if __name__ == "__main__":
    main()
