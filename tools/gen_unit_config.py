#!/usr/bin/env python3
"""Writes content/config-unit/<class>.json and prints the balance tables.

Each class has level-1 damage and health and a soldier count per level. Going up one
level, the product damage * health must grow by enough that one troop of level L + 1
beats two troops of level L:

    linear law:  c' d' h'          >= 2.0  * (2c) d h      ->  p >= 4 / k
    square law:  (c' d') (c' h')   >= 1.15 * (2c)^2 d h    ->  p >= 4.6 / k^2

where k = c' / c is the count growth and p = (d' h') / (d h). The growth used is the larger
bound times a rarity bonus, split evenly between damage and health, and each value is
rounded up to a readable number.

    python3 tools/gen_unit_config.py           # write the files
    python3 tools/gen_unit_config.py --report  # also print the README tables
"""

import json
import math
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "config-unit"

LINEAR_MIN = 2.0
SQUARE_MIN = 1.15

# Extra growth per level on top of the merge bound: rarer troops climb faster.
RARITY_BONUS = {"common": 1.06, "rare": 1.12, "epic": 1.20}

# Soldier count per level 1..10, from the number of soldier templates.
COUNT_4 = [1, 2, 3, 4, 4, 4, 4, 4, 4, 4]
COUNT_2 = [1, 2, 2, 2, 2, 2, 2, 2, 2, 2]
COUNT_1 = [1] * 10

# class, rarity, role, level-1 damage, level-1 health, counts
CLASSES = [
    ("SwordMan", "common", "baseline melee", 12, 120, COUNT_4),
    ("Archer", "common", "fragile, ranged", 14, 80, COUNT_4),
    ("IronGuard", "common", "tank", 8, 260, COUNT_4),
    ("Boomer", "common", "fragile, area blast", 16, 80, COUNT_2),
    ("Pikeman", "common", "sturdy melee, reach", 12, 170, COUNT_4),
    ("Orc", "rare", "single brute, tank", 22, 300, COUNT_1),
    ("Ninja", "rare", "fast, fragile, high damage", 34, 100, COUNT_4),
    ("Shotgun", "rare", "short range, burst", 32, 150, COUNT_2),
    ("Gandalf", "rare", "fragile, ranged, chain lightning", 26, 110, COUNT_4),
    ("Viking", "epic", "best all-round", 36, 320, COUNT_2),
]


def readable(value):
    """Rounds up: whole numbers below 100, then steps of 5, 50, 500, ... (about 0.5-5%)."""
    if value < 100:
        return math.ceil(value)
    step = 5 * 10 ** (int(math.log10(value)) - 2)
    return int(math.ceil(value / step) * step)


def build(damage, health, counts, bonus):
    levels = [(counts[0], damage, health)]
    for level in range(1, 10):
        k = counts[level] / counts[level - 1]
        growth = max(2 * LINEAR_MIN / k, 4 * SQUARE_MIN / k**2) * bonus
        step = math.sqrt(growth)
        _, d, h = levels[-1]
        levels.append((counts[level], readable(d * step), readable(h * step)))
    return levels


def linear(c, d, h):
    return c * d * h


def square(c, d, h):
    return (c * d) * (c * h)


def margins(levels):
    """Per merge L -> L+1: (linear, square) strength of the new troop over the pair."""
    out = []
    for (c, d, h), new in zip(levels, levels[1:]):
        out.append((linear(*new) / linear(2 * c, d, h), square(*new) / square(2 * c, d, h)))
    return out


def check_rarity(tables):
    """At every level the weakest rare beats the strongest common, and Viking every rare."""
    tiers = {r: [n for n, rarity, *_ in CLASSES if rarity == r] for r in RARITY_BONUS}
    for model in (linear, square):
        for i in range(10):
            best = {r: [model(*tables[n][i]) for n in names] for r, names in tiers.items()}
            assert min(best["rare"]) > max(best["common"]), (model.__name__, i + 1)
            assert min(best["epic"]) > max(best["rare"]), (model.__name__, i + 1)


def main():
    tables = {name: build(damage, health, counts, RARITY_BONUS[rarity])
              for name, rarity, _, damage, health, counts in CLASSES}
    for name, levels in tables.items():
        for lin, sq in margins(levels):
            assert lin >= LINEAR_MIN and sq >= SQUARE_MIN, name
        assert levels[-1][2] < 10_000_000, name
    check_rarity(tables)

    OUT.mkdir(parents=True, exist_ok=True)
    for name, levels in tables.items():
        infos = [{"unitClass": 0, "level": i + 1, "damage": d, "health": h, "count": c}
                 for i, (c, d, h) in enumerate(levels)]
        path = OUT / f"{name.lower()}.json"
        path.write_text(json.dumps({"unitClass": name, "unitInfos": infos}, indent=2) + "\n")

    if "--report" not in sys.argv:
        return
    print("| class | rarity | role | L1 count × dmg / hp | L10 count × dmg / hp |")
    print("|---|---|---|---|---|")
    for name, rarity, role, *_ in CLASSES:
        (c1, d1, h1), (c10, d10, h10) = tables[name][0], tables[name][-1]
        print(f"| {name} | {rarity} | {role} | {c1} × {d1} / {h1:,} | {c10} × {d10:,} / {h10:,} |")
    print()
    print("| class | min linear | at merge | min square law | at merge |")
    print("|---|---|---|---|---|")
    for name, *_ in CLASSES:
        m = margins(tables[name])
        lin = min(range(9), key=lambda i: m[i][0])
        sq = min(range(9), key=lambda i: m[i][1])
        print(f"| {name} | {m[lin][0]:.2f}× | {lin + 1}→{lin + 2} | {m[sq][1]:.2f}× | {sq + 1}→{sq + 2} |")
    for title, strength in (("Square-law", square), ("Linear", linear)):
        print()
        print(f"{title} strength by level (thousands):")
        print("| class | " + " | ".join(f"L{i}" for i in range(1, 11)) + " |")
        print("|---|" + "---|" * 10)
        for name, *_ in CLASSES:
            print(f"| {name} | " + " | ".join(f"{strength(*t) / 1000:,.0f}" for t in tables[name]) + " |")


if __name__ == "__main__":
    main()
