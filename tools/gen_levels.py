#!/usr/bin/env python3
"""Writes the enemy army of every level: content/levels/level-N.json.

Strength. An army's strength is the sum over its troops of 2^level (Formation::CountSum):
two merged troops keep it, so it measures an army however far it is merged, and a common
pack (one level-1 troop) adds 2. Level N's enemy gets

    strength(N) = BASE * GROWTH^N * (HARD_FACTOR if N % 10 == 9 else 1)

Army. The enemy is built the way a player's army grows: strength / 2 level-1 troops are
drawn from the classes met by then (commons and rares in the odds of a common pack), the
identical ones merged as far as they pair, and the army is squeezed into as many slots
as the player has at that level (9, then 12 from level 30, 15 from level 80). Its 2^level
sum is then comparable with the player's.

Reward. A player who spends every win's gold on common packs and merges keeps pace when
a win buys the strength the next levels add: the gold is GOLD_PER_STRENGTH times the
level's normal strength (at least MIN_GOLD), plus the game's 10 per enemy soldier.

Why these numbers. BASE puts level 0 just under the starting camp (three level-1
SwordMen, 6). GROWTH = 1.06 takes the normal army from 5 to about 5,000 at level 119,
fifteen level-8/9 troops: the last levels ask for troops near the top level 10 without
exceeding what 15 slots can hold (15 x 1024). Troops one level higher beat two of the
level below (content/config-unit/README.md), so an army as strong by 2^level but more
merged is stronger: the simulated players, whose gold all turns into packs and merges,
run a little ahead of the 2^level curve, and the gold factor was tuned with the campaign
simulator until normal levels are won at the first try by about three players in four.
Every tenth level (9, 19, 29, ...) is HARD_FACTOR stronger, has a key, twice the gold and
some diamonds: about half the players need a second or third try.

Run from anywhere:

    python3 tools/gen_levels.py [--levels 120]

Then check the curve with the campaign simulator (see content/levels/README.md).
"""
import argparse
import collections
import json
import pathlib
import random

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
BASE = 5.0
GROWTH = 1.055
HARD_FACTOR = 1.1
GOLD_PER_STRENGTH = 40
MIN_GOLD = 600
HARD_GOLD_FACTOR = 2.0
HARD_DIAMOND = 10
MAX_LEVEL = 10
MAX_SLOTS = 15
ROW_Y = [0.9, -0.6, -2.1]
SHOOTERS = ("Archer", "Gandalf", "Shotgun")

# The level from which a class may appear in enemy armies. Commons come first; rares, a
# pack's 15 %, follow once the player is likely to have met them.
COMMON_FROM = [("SwordMan", 0), ("Archer", 1), ("IronGuard", 3), ("Pikeman", 5), ("Boomer", 8)]
RARE_FROM = [("Orc", 12), ("Ninja", 16), ("Shotgun", 20), ("Gandalf", 25)]
RARE_SHARE = 0.15
# What a troop of a class is worth in an army, in levels above a SwordMan of its level
# (measured with korvane-sim: three SwordMen in front and three of the class behind,
# against six SwordMen made stronger until the battle is even).
LEVEL_WORTH = {"SwordMan": 0, "Pikeman": 0, "IronGuard": 0, "Archer": 0, "Boomer": 1,
               "Orc": 1, "Ninja": 1, "Gandalf": 2, "Shotgun": 2, "Viking": 3}


def is_hard(n):
    return n % 10 == 9


def normal_strength(n):
    return BASE * GROWTH ** n


def strength(n):
    return normal_strength(n) * (HARD_FACTOR if is_hard(n) else 1.0)


def slots_for(n):
    """The player's active camp slots at level n (the slot features at levels 30 and 80)."""
    return 9 if n <= 30 else 12 if n <= 80 else MAX_SLOTS


def classes_for(n):
    commons = [c for c, first in COMMON_FROM if n >= first]
    rares = [c for c, first in RARE_FROM if n >= first]
    return commons, rares


def flat_army(n, rng):
    """Troops of one worth: as many level-1 SwordMen as the strength pays for, two of the
    lowest level become one of the next until they fit the slots (a lowest one left
    without a partner is dropped). Each troop then takes its class, each class of a rarity
    in turn with the rares on the weakest troops, and sheds the levels its class is worth
    above a SwordMan."""
    worths = [1] * max(1, int(strength(n) / 2))
    slots = slots_for(n)
    while len(worths) > slots:
        worths.sort()
        low = worths.pop(0)
        if worths[0] == low and low < MAX_LEVEL:
            worths[0] = low + 1
    worths.sort(reverse=True)
    commons, rares = classes_for(n)
    rare_count = round(len(worths) * RARE_SHARE) if rares else 0
    common_count = len(worths) - rare_count
    common_turns = rng.sample(commons, len(commons))
    rare_turns = rng.sample(rares, len(rares))
    classes = [common_turns[i % len(commons)] for i in range(common_count)]
    classes += [rare_turns[i % len(rares)] for i in range(rare_count)]
    return [(c, min(MAX_LEVEL, max(1, w - LEVEL_WORTH[c]))) for c, w in zip(classes, worths)]


# The first battle teaches the game: two level-1 SwordMen against the starting three.
FIRST_ARMY = [("SwordMan", 1), ("SwordMan", 1)]


def army(n, rng):
    troops = list(FIRST_ARMY) if n == 0 else flat_army(n, rng)
    # Melee in front, shooters behind, the strongest first; slots go column by column
    # from the front.
    troops.sort(key=lambda t: (t[0] in SHOOTERS, -t[1], t[0]))
    return troops + [None] * (MAX_SLOTS - len(troops))


def template(unit_class, level):
    name = unit_class.lower()
    if unit_class == "Orc":
        return f"unit-groups/sprite/{name}"
    cap = 2 if unit_class in ("Boomer", "Shotgun", "Viking") else 4
    return f"unit-groups/sprite/{name}-{min(level, cap)}"


def gold(n):
    paid = max(MIN_GOLD, GOLD_PER_STRENGTH * normal_strength(n))
    return int(round(paid * (HARD_GOLD_FACTOR if is_hard(n) else 1.0), -1))


def level_file(n, rng):
    hard = is_hard(n)
    children = []
    for i, troop in enumerate(army(n, rng)):
        row, col = i % 3, i // 3
        slot = {"name": f"slot-{i}", "position": [round(2.0 + 1.4 * col, 2), ROW_Y[row]],
                "components": [{"type": "UnitGroup", "unitClass": troop[0] if troop else "Null",
                                "level": troop[1] if troop else 1}]}
        if troop:
            slot["children"] = [{"template": template(*troop)}]
        children.append(slot)
    return {"name": f"level-{n}", "components": [{
        "type": "Formation", "gold": gold(n), "diamond": HARD_DIAMOND if hard else 0,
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
