#!/usr/bin/env python3
"""Writes the camp grid template, content/home/camp.json: the grid "camp" (a Camp) with
its 15 slots "slot-0" .. "slot-14" (each a SlotUnit on its tile), for the home scene to
include on the background's sand yard.

Slot index = row * 5 + column, rows from the top. Column 0 is the front line: in battle
it stands nearest the enemy, who comes from the right, so it is the rightmost column
here. Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre.
Run from anywhere:

  python3 tools/gen_camp.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_popups import CONTENT, image, node, rect, stretch, text  # noqa: E402

ROWS, COLUMNS, TOP_LEVEL = 3, 5, 10
PITCH_X, PITCH_Y, TILE = 186, 180, 166
# The yard's middle; with only the first nine slots open (the three right columns) the
# grid stands a little left, and the game moves it to x 0 once more are open.
YARD_Y, NINE_SLOT_X = -100, -50
# Inactive tiles are dimmed; the grid shows active ones in full.
DIM_TILE = "#ffffff73"
# Troops stand on their pivot: lower it so the figures fill the tile.
TROOP_FEET_Y = -46


def slot_position(index):
    row, column = divmod(index, COLUMNS)
    return ((COLUMNS // 2 - column) * PITCH_X, (ROWS // 2 - row) * PITCH_Y)


def pulse(components):
    return components + [{"type": "ClipPlayer", "clips": ["pulse"], "autoPlay": "pulse"}]


def merge_effect():
    """A flash and a burst of sparks over the slot a merge leaves its troop on."""
    flash = node("flash", [rect((0, 10), (230, 230)), image("fx/flash", color="#ffffff00")])
    sparks = node("sparks", [rect((0, 10), (10, 10)), {
        "type": "ParticleEmitter", "space": "canvas", "burst": 28, "rate": 0, "emitting": False,
        "sprite": "fx/spark", "lifetime": [0.35, 0.75], "speed": [260, 560], "size": [40, 8],
        "spin": [-360, 360], "direction": 90, "spread": 360, "gravity": [0, -700],
        "startColor": "#fff6c0ff", "endColor": "#ffc53100"}])
    return node("effectMerge", [stretch()], [flash, sparks], active=False)


def slot(index):
    children = [
        node("effectIdenticalUnit", pulse([rect((0, -44), (176, 84)), image("ui/glow-ring", color="#ffe27aff")]),
             active=False),
        node("effectCanMerge", pulse([stretch(), image("ui/camp-slot-can-merge")]), active=False),
        node("unit", [rect((0, TROOP_FEET_Y), (TILE, TILE))]),
        merge_effect(),
        node("textUnitClass", [rect((0, -66), (210, 48)), text("", 30, outline=4)], active=False),
        node("iconLevel", [rect((-64, 62), (72, 72)), image("ui/level-1")], active=False),
        node("iconLock", [rect((0, 0), (72, 72)), image("ui/lock", color="#ffffffb0")]),
    ]
    return node(f"slot-{index}", [
        rect(slot_position(index), (TILE, TILE)),
        image("ui/camp-slot", raycast=True, color=DIM_TILE),
        {"type": "SlotUnit", "index": index, "imgInactive": "ui/camp-slot", "imgActive": "ui/camp-slot-highlight",
         "unitLevelIconSource": [f"ui/level-{level}" for level in range(1, TOP_LEVEL + 1)]},
    ], children)


def camp():
    size = (COLUMNS * PITCH_X, ROWS * PITCH_Y)
    return node("camp", [rect((NINE_SLOT_X, YARD_Y), size), {"type": "Camp"}],
                [slot(index) for index in range(ROWS * COLUMNS)])


def main():
    target = CONTENT / "home" / "camp.json"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(json.dumps(camp(), indent=2) + "\n")
    print(f"wrote {target.relative_to(CONTENT.parent)}")


if __name__ == "__main__":
    main()
