#!/usr/bin/env python3
"""Writes the enemy army of every level: content/levels/level-N.json.

Strength. An army's strength is the sum over its troops of 2^level, in SwordMan terms: a
SwordMan, Pikeman, IronGuard or Archer troop of level L counts 2^L, a troop of a stronger
class as a SwordMan LEVEL_WORTH[class] levels higher. A common pack (one level-1 troop)
adds about 2, and two merged troops keep it. Level N's enemy gets

    strength(N) = BASE * GROWTH^N, times hard_factor(N) on every tenth level (9, 19, ...)
    hard_factor(N) = 1 + (HARD_FACTOR - 1) * min(1, (N + 1) / HARD_RAMP)

Army. The strength buys level-1 SwordMen, two of the lowest level become one of the next
until they fit the slots the player has at that level (9, 12 from level 31, 15 from level
81): a flat army, strongest in front. The troops then take their classes, those the player
has met by then, each class of a rarity in turn (no class piles up by chance), the rares
(a pack's 15 %) on the weakest troops, and every troop sheds the levels its class is
worth. Level 0 is the lesson: two level-1 SwordMen against the starting three.

Reward. A win pays GOLD_PER_STRENGTH gold per point of the level's normal strength (plus
the game's 10 per enemy soldier); the harder levels pay HARD_GOLD_FACTOR times that, 10
diamonds and carry the key (as does every level ending in 4). A player who spends every
win on packs then holds a steady lead over the enemy: strength grows by GROWTH a level,
the packs by GOLD_PER_STRENGTH / 1,000 of the strength (twice that on a harder level), so
the player's army settles near 1.1 * GOLD_PER_STRENGTH / (1000 * (GROWTH - 1)) times the
level's strength, 1.24 here.

Why these numbers. Battles are close to decided by the two armies (korvane-sim: a camp
that wins at 1.25 times the enemy's strength loses at 1.0), and a lost battle pays 200 +
10 per enemy killed, far too little to change the army. So a player below a level stays
below it, and a lead that sits near the edge turns into walls, not into 75 % first tries:
with GOLD_PER_STRENGTH 52 and HARD_FACTOR 1.2 a fifth of the simulated players already
stop somewhere. GOLD_PER_STRENGTH = 62 keeps the lead (the camp at 1.2 to 1.5 times the
enemy's CountSum) safely above the edge: normal levels are won at the first try; the harder
levels, 1.35 times the strength (grown into over the first HARD_RAMP levels so that level
9 teaches the idea), are the test, lost at the first try by some players, most of all at
69 and 99, and won within a few tries by nearly all. BASE puts level 1 at three SwordMen,
GROWTH = 1.055 ends at about 3,400 (fifteen troops of level 7 to 8) at level 119, within
what 15 slots of level 10 troops (15,360) hold. content/levels/README.md has the
simulated numbers.

Run from anywhere:

    python3 tools/gen_levels.py [--levels 120]

Then check the curve with the campaign simulator (see content/levels/README.md).
"""
import argparse
import json
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_battle_field import slot_position  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
CURVE = pathlib.Path(__file__).resolve().parent / "level_curve.json"
BASE = 5.8
GROWTH = 1.055
HARD_FACTOR = 1.35
HARD_RAMP = 20
GOLD_PER_STRENGTH = 62
HARD_GOLD_FACTOR = 2.0
HARD_DIAMOND = 10
MAX_LEVEL = 10
MAX_SLOTS = 15
SHOOTERS = ("Archer", "Gandalf", "Shotgun")

# The level from which a class may appear in enemy armies. Commons come first; rares, a
# pack's 15 %, follow once the player is likely to have met them.
COMMON_FROM = [("SwordMan", 0), ("Archer", 1), ("IronGuard", 3), ("Pikeman", 5), ("Boomer", 8)]
RARE_FROM = [("Orc", 12), ("Ninja", 16), ("Shotgun", 20), ("Gandalf", 25)]
RARE_SHARE = 0.15
# What a troop of a class is worth in an army, in levels above a SwordMan of its level,
# roughly (measured with korvane-sim: three SwordMen in front and three of the class
# behind, against six SwordMen made stronger until the battle is even).
LEVEL_WORTH = {"SwordMan": 0, "Pikeman": 0, "IronGuard": 0, "Archer": 0, "Boomer": 1,
               "Orc": 1, "Ninja": 1, "Gandalf": 2, "Shotgun": 2, "Viking": 3}


def is_hard(n):
    return n % 10 == 9


def normal_strength(n):
    return BASE * GROWTH ** n


def hard_factor(n):
    """HARD_FACTOR, grown into over the first HARD_RAMP levels: the first harder level
    only shows the idea."""
    return 1.0 + (HARD_FACTOR - 1.0) * min(1.0, (n + 1) / HARD_RAMP)


def formula_strength(n):
    return normal_strength(n) * (hard_factor(n) if is_hard(n) else 1.0)


def load_curve():
    """The tuned strengths, level by level (tools/tune_levels.py writes them), or None."""
    if not CURVE.exists():
        return None
    return json.loads(CURVE.read_text())["strength"]


_CURVE = None


def strength(n):
    if _CURVE is not None and n < len(_CURVE):
        return _CURVE[n]
    return formula_strength(n)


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
    paid = GOLD_PER_STRENGTH * normal_strength(n)
    return int(round(paid * (HARD_GOLD_FACTOR if is_hard(n) else 1.0), -1))


def level_file(n, rng):
    hard = is_hard(n)
    children = []
    for i, troop in enumerate(army(n, rng)):
        row, col = i % 3, i // 3
        slot = {"name": f"slot-{i}", "position": slot_position(row, col, 1),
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
    global _CURVE
    parser = argparse.ArgumentParser()
    parser.add_argument("--levels", type=int, default=120)
    args = parser.parse_args()
    _CURVE = load_curve()
    out = CONTENT / "levels"
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("level-*.json"):
        old.unlink()
    for n in range(args.levels):
        rng = random.Random(1000 + n)
        (out / f"level-{n}.json").write_text(json.dumps(level_file(n, rng), indent=1) + "\n")


if __name__ == "__main__":
    main()
