#!/usr/bin/env python3
"""Writes content/config-reward-mission-free.json and -premium.json.

One row per pass level 1..20. A row is ("gold", amount), ("diamond", amount) or
("troop", quantity, level, common, rare, epic): a random troop of that level, its rarity
drawn by the three ratios, paid quantity times. Levels 5, 10, 15 and 20 are milestones.

    python3 tools/gen_pass_rewards.py
"""

import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "content"

FREE = [
    ("gold", 1000),
    ("troop", 1, 2, 1.0, 0.0, 0.0),
    ("diamond", 20),
    ("gold", 2000),
    ("troop", 1, 3, 0.0, 1.0, 0.0),  # 5
    ("gold", 2500),
    ("diamond", 30),
    ("troop", 1, 3, 1.0, 0.0, 0.0),
    ("gold", 3500),
    ("diamond", 100),  # 10
    ("gold", 4000),
    ("troop", 1, 4, 1.0, 0.0, 0.0),
    ("diamond", 40),
    ("gold", 5000),
    ("troop", 1, 5, 0.0, 0.9, 0.1),  # 15
    ("gold", 6000),
    ("diamond", 50),
    ("troop", 2, 5, 1.0, 0.0, 0.0),
    ("gold", 8000),
    ("troop", 1, 6, 0.0, 0.5, 0.5),  # 20
]

PREMIUM = [
    ("gold", 3000),
    ("troop", 2, 2, 0.5, 0.5, 0.0),
    ("diamond", 60),
    ("gold", 5000),
    ("troop", 1, 4, 0.0, 0.7, 0.3),  # 5
    ("gold", 6000),
    ("diamond", 80),
    ("troop", 2, 3, 0.4, 0.6, 0.0),
    ("gold", 9000),
    ("diamond", 250),  # 10
    ("gold", 10000),
    ("troop", 2, 4, 0.0, 1.0, 0.0),
    ("diamond", 100),
    ("gold", 12000),
    ("troop", 1, 6, 0.0, 0.5, 0.5),  # 15
    ("gold", 15000),
    ("diamond", 120),
    ("troop", 2, 5, 0.0, 0.8, 0.2),
    ("gold", 20000),
    ("troop", 1, 7, 0.0, 0.0, 1.0),  # 20
]


def random_troop(level=1, common=1.0, rare=0.0, epic=0.0):
    return {"commonRatio": common, "rareRatio": rare, "epicRatio": epic, "legendRatio": 0.0,
            "level": level, "isRandomLevel": False}


def entry(row):
    reward = {"troop": "", "gold": 0, "diamond": 0, "randomTroop": random_troop(), "quantity": 1}
    kind = row[0]
    if kind == "gold":
        reward["gold"] = row[1]
    elif kind == "diamond":
        reward["diamond"] = row[1]
    else:
        _, quantity, level, common, rare, epic = row
        assert abs(common + rare + epic - 1.0) < 1e-9 and 1 <= level <= 10
        reward["randomTroop"] = random_troop(level, common, rare, epic)
        reward["quantity"] = quantity
    return reward


def main():
    for name, rows in (("free", FREE), ("premium", PREMIUM)):
        assert len(rows) == 20, name
        data = {"listRewardMission": [entry(row) for row in rows]}
        path = OUT / f"config-reward-mission-{name}.json"
        path.write_text(json.dumps(data, indent=2) + "\n")


if __name__ == "__main__":
    main()
