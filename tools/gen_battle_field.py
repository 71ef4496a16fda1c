#!/usr/bin/env python3
"""Writes the battle field's layout into content/scenes/ingame.json: the camera that frames
the two armies and the player's 15 slots. tools/gen_levels.py places the enemy's slots with
slot_position, so both sides stand on the same grid. Run from anywhere, then run
tools/gen_simulator.py (its field is copied from the battle scene):

  python3 tools/gen_battle_field.py

World units; the armies face each other across x = 0, the player on the left.
"""
import json
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
# Half the visible height: the back columns stay on screen, the rows fill the band between
# the top bar and the start banner.
CAMERA_SIZE = 4.6
# The background was drawn for the default view (half height 5.4); scaled to the camera
# it fills the screen as before.
DEFAULT_CAMERA_SIZE = 5.4
FRONT_X, COLUMN_PITCH = 2.0, 1.3
# Below the middle: the heads of the top row stay under the top bar, the feet of the
# bottom row above the banner strip.
ROW_Y = [0.4, -1.5, -3.4]
ROWS, COLUMNS = 3, 5


def slot_position(row, column, side):
    """Centre of a slot; side -1 for the player (left), +1 for the enemy (right)."""
    return [round(side * (FRONT_X + COLUMN_PITCH * column), 2), ROW_Y[row]]


def player_slots():
    """The camp's order: slot i in row i / 5, column 0 the front."""
    return [{"name": f"slot-{i}", "position": slot_position(i // COLUMNS, i % COLUMNS, -1),
             "components": [{"type": "UnitGroup"}]} for i in range(ROWS * COLUMNS)]


def camera():
    return {"name": "camera", "components": [{"type": "Camera2D", "orthographicSize": CAMERA_SIZE}]}


def with_layout(scene):
    children = [c for c in scene["children"] if c.get("name") != "camera"]
    for node in children:
        if node.get("name") == "background":
            fit = round(CAMERA_SIZE / DEFAULT_CAMERA_SIZE, 4)
            node["scale"] = [fit, fit]
        if node.get("name") == "myFormation":
            node["children"] = player_slots()
    at = next(i for i, c in enumerate(children) if c.get("name") == "background") + 1
    return dict(scene, children=children[:at] + [camera()] + children[at:])


def main():
    target = CONTENT / "scenes/ingame.json"
    scene = json.loads(target.read_text())
    target.write_text(json.dumps(with_layout(scene), indent=2) + "\n")


if __name__ == "__main__":
    main()
