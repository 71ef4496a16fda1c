#!/usr/bin/env python3
"""Writes the enemy army of every level: content/levels/level-N.json.

The difficulty curve: an army's strength is the sum over its troops of 2^level (merging
two troops keeps it, so it measures an army however far it is merged). Level N's enemy
gets

    strength(N) = BASE * GROWTH^N * (HARD_FACTOR if N % 10 == 9 else 1)

rounded to whole troops, spread over the classes the player has met by then. Every tenth
level (9, 19, 29 ...) is a harder one with a key and a richer reward. The reward follows
the strength so that a player who spends every win's gold on common packs keeps pace.

Run from anywhere:

    python3 tools/gen_levels.py [--levels 120]

Then check the curve with the campaign simulator (see content/levels/README.md).
"""
import argparse
import json
import math
import pathlib
import random

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
BASE = 5.0          # level 0: a little weaker than the starting camp (three level-1 SwordMen = 6)
GROWTH = 1.05       # per level
HARD_FACTOR = 1.35  # every tenth level
MAX_SLOTS = 15
ROW_Y = [0.9, -0.6, -2.1]

# The level from which a class may appear in enemy armies, roughly when packs start to
# give it to the player.
CLASS_FROM = [("SwordMan", 0), ("Archer", 2), ("IronGuard", 4), ("Pikeman", 6), ("Boomer", 9),
              ("Orc", 14), ("Ninja", 18), ("Shotgun", 22), ("Gandalf", 26), ("Viking", 40)]
TEMPLATE_CAP = {"Orc": 0, "Boomer": 2, "Shotgun": 2, "Viking": 2}


def template(unit_class, level):
    lower = unit_class.lower()
    cap = TEMPLATE_CAP.get(unit_class, 4)
    return f"unit-groups/sprite/{lower}" if cap == 0 else f"unit-groups/sprite/{lower}-{min(level, cap)}"


def strength(n):
    hard = HARD_FACTOR if n % 10 == 9 else 1.0
    return BASE * GROWTH ** n * hard


def troops_for(n, rng):
    """Troop levels whose 2^level sum is close to the level's strength, in at most 15 slots."""
    target = strength(n)
    # The highest troop level the player could plausibly field by now.
    top = max(1, min(10, int(math.log2(max(target / 4.0, 1.0))) + 1))
    levels = []
    left = target
    while left >= 2 ** 1 * 0.75 and len(levels) < MAX_SLOTS:
        level = top
        while level > 1 and 2 ** level > left * 1.1:
            level -= 1
        levels.append(level)
        left -= 2 ** level
    if not levels:
        levels = [1]
    return sorted(levels, reverse=True)


def classes_for(n):
    return [c for c, first in CLASS_FROM if n >= first]


def army(n, rng):
    levels = troops_for(n, rng)
    pool = classes_for(n)
    # Melee in front, shooters behind: slots are listed column by column from the front.
    picks = [(rng.choice(pool), level) for level in levels]
    shooters = ("Archer", "Gandalf", "Shotgun")
    picks.sort(key=lambda p: (p[0] in shooters, -p[1]))
    slots = [None] * MAX_SLOTS
    order = list(range(MAX_SLOTS))
    for (unit_class, level), slot in zip(picks, order):
        slots[slot] = (unit_class, level)
    return slots


def level_file(n, rng):
    hard = n % 10 == 9
    children = []
    for i, troop in enumerate(army(n, rng)):
        row, col = i % 3, i // 3
        slot = {"name": f"slot-{i}", "position": [round(2.0 + 1.4 * col, 2), ROW_Y[row]],
                "components": [{"type": "UnitGroup", "unitClass": troop[0] if troop else "Null",
                                "level": troop[1] if troop else 1}]}
        if troop:
            slot["children"] = [{"template": template(*troop)}]
        children.append(slot)
    gold = int(round((600 + 90 * n) * (1.5 if hard else 1.0), -1))
    return {"name": f"level-{n}", "components": [{
        "type": "Formation", "gold": gold, "diamond": 10 if hard else 0,
        "damagePercentage": 100, "healthPercentage": 100,
        "nXGold": 5 if hard else 4, "isHaveKey": hard or n % 10 == 4}], "children": children}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--levels", type=int, default=120)
    args = parser.parse_args()
    out = CONTENT / "levels"
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("level-*.json"):
        old.unlink()
    for n in range(args.levels):
        rng = random.Random(1000 + n)
        (out / f"level-{n}.json").write_text(json.dumps(level_file(n, rng), indent=1) + "\n")


if __name__ == "__main__":
    main()
