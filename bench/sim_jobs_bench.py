#!/usr/bin/env python3
"""korvane-sim on one core and on every core: 10,000 battles of the largest level.

The largest level is the one whose army has the most soldiers (the last of equals, as
battle_bench.cpp picks it). The camp holds the same troops in the same places, so both
sides are as big as the game's armies get and the battles are real fights. One process
fights a sample (--sample, 500 battles) and its time is scaled to the 10,000; every core
fights all 10,000. Prints the seconds, the battles a second and the speed-up.

    cmake --build build-bench --target sim_jobs_bench
or
    python3 bench/sim_jobs_bench.py --sim build/tools/korvane_sim/korvane-sim \\
        --content build/content [--jobs 15] [--battles 10000] [--sample 500]
"""

import argparse
import json
import os
import subprocess
import sys
import time
from pathlib import Path

ROWS, COLUMNS = 3, 5  # the camp grid; level files list their slots column by column


def soldiers_per_troop(content):
    counts = {}
    for path in sorted((content / "config-unit").glob("*.json")):
        table = json.loads(path.read_text())
        for info in table["unitInfos"]:
            counts[(table["unitClass"], info["level"])] = info["count"]
    return counts


def largest_level(content):
    """(level, soldiers, camp text) of the army with the most soldiers, as a camp."""
    counts = soldiers_per_troop(content)
    best = None
    levels = sorted(content.glob("levels/level-*.json"), key=lambda p: int(p.stem.split("-")[1]))
    for path in levels:
        army = json.loads(path.read_text())
        camp = [""] * (ROWS * COLUMNS)
        soldiers = 0
        for slot, child in enumerate(army["children"]):
            group = child["components"][0]
            if group.get("unitClass", "Null") == "Null":
                continue
            soldiers += counts[(group["unitClass"], group["level"])]
            camp[(slot % ROWS) * COLUMNS + slot // ROWS] = f"{group['unitClass']}-{group['level']}"
        if best is None or soldiers >= best[1]:
            best = (int(path.stem.split("-")[1]), soldiers, ",".join(camp))
    return best


def fight(sim, level, camp, battles, jobs):
    """Seconds taken and the CSV row korvane-sim printed."""
    command = [sim, "--level", str(level), "--camp", camp, "--runs", str(battles), "--jobs", str(jobs), "--csv"]
    start = time.monotonic()
    done = subprocess.run(command, check=True, capture_output=True, text=True)
    seconds = time.monotonic() - start
    header, row = done.stdout.strip().splitlines()
    return seconds, dict(zip(header.split(","), row.split(",")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sim", required=True, help="the korvane-sim program")
    parser.add_argument("--content", required=True, type=Path, help="the content it reads")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="processes for the full run (every core)")
    parser.add_argument("--battles", type=int, default=10000)
    parser.add_argument("--sample", type=int, default=500, help="battles fought on one core")
    args = parser.parse_args()

    level, soldiers, camp = largest_level(args.content)
    print(f"level {level}: {soldiers} soldiers a side; camp {camp}")
    one_seconds, one = fight(args.sim, level, camp, args.sample, 1)
    one_scaled = one_seconds * args.battles / args.sample
    print(f"--jobs 1:  {args.sample} battles in {one_seconds:.1f} s ({1000 * one_seconds / args.sample:.1f} ms a battle, "
          f"win rate {one['win_rate']}%); {args.battles} would take {one_scaled:.0f} s")
    all_seconds, full = fight(args.sim, level, camp, args.battles, args.jobs)
    print(f"--jobs {args.jobs}: {args.battles} battles in {all_seconds:.1f} s ({args.battles / all_seconds:.0f} a second, "
          f"win rate {full['win_rate']}% [{full['win_low']}, {full['win_high']}], mean battle {full['mean_s']} s)")
    print(f"speed-up {one_scaled / all_seconds:.1f}x on {args.jobs} processes "
          f"({100 * one_scaled / all_seconds / args.jobs:.0f}% of linear)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
