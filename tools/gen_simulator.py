#!/usr/bin/env python3
"""Writes the designers' level simulator scene, content/scenes/simulator.json.

The battle part (the camera with the background, the battle field, the player's formation, the start panel, the
progress bar and the skill panel) is taken from the battle scene, content/scenes/ingame.json,
so both fight on the same field; the simulator adds its own army in the formation's slots,
the level controls at the top, both armies' strength, the two pack buttons, the result line
and the level box. Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its
centre. Object names are the ones code and test scripts reach
("Canvas/function/btnNext"). Run from anywhere:

  python3 tools/gen_simulator.py
"""
import copy
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_popups import (CONTENT, DIM, button, close_button, image, input_field, label, node,  # noqa: E402
                        picture, rect, stretch, text)

# The simulator's own army: the troops of level 10's army, placed so that it wins about
# three battles in four there (korvane-sim --level 10 --camp "SwordMan-1,Archer-1,,,,
# IronGuard-1,,,,,Boomer-1"). Camp positions, row-major 3x5, column 0 the front line.
ARMY = {0: ("SwordMan", 1), 1: ("Archer", 1), 5: ("IronGuard", 1), 10: ("Boomer", 1)}
# Kept from the battle scene's canvas, in drawing order.
BATTLE_CANVAS = ["panelTapToStart", "fightProgressBar", "panelSkill"]
STAT_X = 520  # the strength boxes, left and right of the centre, clear of the skill buttons
STAT_Y, STAT_SIZE = -252, (500, 112)  # their middle, from the top edge, and their size
STAT_BOTTOM = 1080 + STAT_Y - STAT_SIZE[1] // 2  # their lower edge, canvas units from the bottom


def child(tree, name):
    return next(c for c in tree.get("children", []) if c.get("name") == name)


def army_formation(formation):
    """The battle scene's player formation with the simulator's troops in its slots."""
    formation = copy.deepcopy(formation)
    for index, (unit_class, level) in ARMY.items():
        slot = formation["children"][index]
        slot["components"] = [{"type": "UnitGroup", "unitClass": unit_class, "level": level}]
        slot["children"] = [{"template": f"unit-groups/sprite/{unit_class.lower()}-{level}"}]
    return formation


def round_button(name, icon, caption, pos, anchor):
    return node(name, [rect(pos, (120, 120), anchor=anchor), image("ui/button-round", raycast=True),
                       {"type": "Button"}], [
        picture("icon", icon, (0, 4), (76, 76)),
        node("caption", [rect((0, -92), (220, 50)), text(caption, 32, outline=4)])])


def level_controls():
    top = (0.5, 1)
    return node("function", [stretch()], [
        round_button("btnReplay", "icons/replay", "REPLAY", (110, -80), (0, 1)),
        round_button("btnPrev", "icons/arrow-left", "PREV", (-330, -80), top),
        node("btnSelectLevel", [rect((0, -76), (440, 116), anchor=top), image("ui/button-blue", raycast=True),
                                {"type": "Button", "normalSprite": "ui/button-blue"}], [
            node("textLevel", [stretch(), text("LEVEL 0", 52, margins=[0, 0, 0, 14])])]),
        round_button("btnNext", "icons/arrow-right", "NEXT", (330, -80), top),
    ])


def strength_box(name, title, colour, x, sum_name, levels_name):
    """A slim box under the bar, above the armies' top row: title and strength sum, and
    the troops by level."""
    return node(name, [rect((x, STAT_Y), STAT_SIZE, anchor=(0.5, 1)), image("ui/panel")], [
        label("title", title, (-60, 20), (300, 50), 34, colour=colour, align="left"),
        node(sum_name, [rect((140, 20), (150, 50)), text("0", 40, align="right")]),
        node(levels_name, [rect((0, -24), (460, 40)), text("", 28, outline=4)]),
    ])


def strength_boxes():
    return node("stats", [stretch()], [
        strength_box("player", "YOUR STRENGTH", "#94c8ff", -STAT_X, "textSumPlayer", "textStatsLevelPlayer"),
        strength_box("bot", "ENEMY STRENGTH", "#ff9580", STAT_X, "textSumBot", "textStatsLevelBot"),
    ])


def pack_buttons():
    def pack(name, sprite, icon, caption, y):
        return node(name, [rect((210, y), (330, 124), anchor=(0, 0)), image(sprite, raycast=True),
                           {"type": "Button", "normalSprite": sprite}], [
            picture("icon", icon, (-104, 6), (104, 104)),
            node("label", [rect((52, 0), (210, 110)), text(caption, 34, margins=[0, 0, 0, 14])])])
    return node("btnOpenPack", [stretch()], [
        node("title", [rect((210, 450), (330, 56), anchor=(0, 0)), text("ADD A TROOP", 34)]),
        pack("btnCommonPack", "ui/button-green", "icons/pack-common", "COMMON\nLV 1", 350),
        pack("btnRarePack", "ui/button-blue", "icons/pack-rare", "RARE\nLV 2", 200),
    ])


def level_picker():
    return node("levelPicker", [stretch(), {"type": "LevelSimulatorPicker"}], [
        node("dim", [stretch(), image("", raycast=True, color=DIM)]),
        node("content", [stretch()], [
            node("frame", [rect((0, 0), (900, 560)), image("popup/frame")]),
            label("title", "SIMULATE LEVEL", (0, 190), (760, 90), 64),
            node("fieldLevel", [rect((0, 50), (420, 96)), image("ui/input-field", raycast=True),
                                {"type": "InputField", "placeholder": "", "label": "Text", "digitsOnly": True,
                                 "maxLength": 6}], [
                node("Text", [stretch(), {"type": "Text", "text": "", "fontSize": 48, "color": "#3a2a1a",
                                          "outline": 0, "align": "center", "valign": "middle"}])]),
            label("msg", "", (0, -50), (760, 60), 38, colour="#ff9580"),
            button("btnOk", "ui/button-green", "SIMULATE", (0, -170), (380, 116), font=50),
            close_button((400, 230)),
        ]),
    ], active=False)


def framed_below_stats(camera):
    """The battle camera, framing the armies under the strength boxes."""
    camera = copy.deepcopy(camera)
    framing = next(c for c in camera["components"] if c["type"] == "BattleFraming")
    framing["top"] = STAT_BOTTOM - 10
    return camera


def simulator_scene(battle):
    canvas = child(battle, "Canvas")
    kept = {name: copy.deepcopy(child(canvas, name)) for name in BATTLE_CANVAS}
    return {"name": "SimulatorScene", "components": [{"type": "Simulator"}], "children": [
        framed_below_stats(child(battle, "camera")),
        copy.deepcopy(child(battle, "battleField")),
        army_formation(child(battle, "myFormation")),
        {"name": "Canvas", "components": copy.deepcopy(canvas["components"]), "children": [
            kept["panelTapToStart"],
            level_controls(),
            kept["fightProgressBar"],
            strength_boxes(),
            pack_buttons(),
            kept["panelSkill"],
            node("result", [rect((0, 80), (1300, 240)), image("battle/tap-banner")], [
                node("textResult", [stretch(), text("", 66, outline=7)])], active=False),
            level_picker(),
        ]},
    ]}


def main():
    battle = json.loads((CONTENT / "scenes/ingame.json").read_text())
    target = CONTENT / "scenes/simulator.json"
    target.write_text(json.dumps(simulator_scene(battle), indent=2) + "\n")


if __name__ == "__main__":
    main()
