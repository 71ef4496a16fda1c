#!/usr/bin/env python3
"""Writes the battle field's layout into content/scenes/ingame.json: the camera that frames
the two armies (with the background, scaled along with the view) and the player's 15
slots. tools/gen_levels.py places the enemy's slots with slot_position, so both sides
stand on the same grid. Run from anywhere, then run tools/gen_levels.py and
tools/gen_simulator.py (its field is copied from the battle scene):

  python3 tools/gen_battle_field.py

World units; the armies face each other across x = 0, the player on the left.
"""
import json
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
# Before the armies stand, the camera shows the default view (half height 5.4), which
# the background was drawn for. Then it frames them inside this canvas area (left, bottom,
# right, top): clear of the top bar, of the TAP TO START band and of the ad banner's strip
# below the band. The widest armies are bounded by the area's width, so the band costs
# them no size. The camera comes at most this close and goes at most this far: far enough
# for the widest armies between the skill buttons, whose columns at the sides (the panels,
# paths from the scene's root) the area narrows to clear.
CAMERA_SIZE = 5.4
FRAMING_AREA = (60, 245, 1860, 870)
CLOSEST_CAMERA_SIZE, FARTHEST_CAMERA_SIZE = 3.6, 6.0
SIDE_CONTROLS = ["Canvas/panelSkill/panelRight", "Canvas/panelSkill/panelLeft"]
FRONT_X, COLUMN_PITCH = 2.0, 1.3
# Rows 1.9 apart and columns 1.3: the soldiers of a troop stand clear of the next troop's.
ROW_Y = [0.4, -1.5, -3.4]
ROWS, COLUMNS = 3, 5


def slot_position(row, column, side):
    """Centre of a slot; side -1 for the player (left), +1 for the enemy (right)."""
    return [round(side * (FRONT_X + COLUMN_PITCH * column), 2), ROW_Y[row]]


def player_slots():
    """The camp's order: slot i in row i / 5, column 0 the front."""
    return [{"name": f"slot-{i}", "position": slot_position(i // COLUMNS, i % COLUMNS, -1),
             "components": [{"type": "UnitGroup"}]} for i in range(ROWS * COLUMNS)]


def camera(background):
    left, bottom, right, top = FRAMING_AREA
    background = {k: v for k, v in background.items() if k != "scale"}
    return {"name": "camera", "components": [
        {"type": "Camera2D", "orthographicSize": CAMERA_SIZE},
        {"type": "BattleFraming", "left": left, "bottom": bottom, "right": right, "top": top,
         "closestSize": CLOSEST_CAMERA_SIZE, "farthestSize": FARTHEST_CAMERA_SIZE, "keepClearOf": SIDE_CONTROLS}],
        "children": [background]}


def find(nodes, name):
    return next(n for n in nodes if n.get("name") == name)


def with_layout(scene):
    """The scene with this layout; the background is taken from the top or the camera."""
    children = scene["children"]
    tops = children + [n for c in children if c.get("name") == "camera" for n in c.get("children", [])]
    background = find(tops, "background")
    children = [c for c in children if c.get("name") not in ("camera", "background")]
    find(children, "myFormation")["children"] = player_slots()
    return dict(scene, children=[camera(background)] + children)


def main():
    target = CONTENT / "scenes/ingame.json"
    scene = json.loads(target.read_text())
    target.write_text(json.dumps(with_layout(scene), indent=2) + "\n")


if __name__ == "__main__":
    main()
