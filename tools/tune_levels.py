#!/usr/bin/env python3
"""Tunes the enemy strength of the levels to the win bands of a simulated play style.

A level's strength is gen_levels.py's formula times a correction of its own;
tools/level_curve.json keeps the corrections and the strength they give, and gen_levels.py
builds the armies from it (without the file it uses the formula). The gold a win pays
follows the formula, not the correction, so the camp a player brings to a level hardly
depends on the table: it is what their wins, rewards and shopping have bought. That makes
the first guess good: the formula's table is played once by --guess-player, and each
level's correction puts its enemy at their mean camp there divided by --lead (--hard-lead
on the harder levels).

Each round then rewrites the armies, copies them into the built content the simulator
reads, plays the first --tuned-levels levels with --player and moves each of their
corrections toward its band, in log terms by GAIN times the miss, at most MAX_STEP either
way: a normal level by the first-try rate of the normal levels within WINDOW of it (a
smooth curve, less noise), a harder level by its own. A player who loses a level more than
five times in a row has met a wall: each such player counts WALL_WEIGHT against the rate.
A level fewer than MIN_REACHED of the players reached keeps its correction. Levels before
FIRST_TUNED keep the formula's armies.

Why only the first levels take rounds: a lost battle pays 200 + 10 per enemy killed, a
pack 1,000 gold, so over the first twenty levels a few losses buy a pack that turns the
battle; later a loss buys almost nothing, a player who loses a level at the first try is
one whose camp is below it, and they lose it again: there a first-try rate below the band's
top turns into as many walls. The later levels keep the first guess, which the weakest
play style beats.

Run after building korvane-sim (Release is much faster):

    python3 tools/tune_levels.py --sim build-bench/tools/korvane_sim/korvane-sim \\
        --content build-bench/content --rounds 10 --players 200

then build again (the build copies content/levels next to the game) and check the table
with the commands in content/levels/README.md.
"""
import argparse
import csv
import io
import json
import math
import pathlib
import shutil
import subprocess
import sys

import gen_levels

TOOLS = pathlib.Path(__file__).resolve().parent
# Levels 0 and 1 come before the camp opens, 2 to 4 are the first visits home, where the
# first packs are bought: the lesson's armies, from the formula.
FIRST_TUNED = 5
# Within the bands (75-90 %, 45-65 %), toward their tops: the fewer first tries lost, the
# fewer losing streaks.
NORMAL_TARGET = 0.86
HARD_TARGET = 0.62
FIRST_LEAD = {False: 1.3, True: 1.15}
GAIN = 0.4
MAX_STEP = 0.1
WINDOW = 3
MIN_REACHED = 0.3
WALL_WEIGHT = 10.0
TUNED_LEVELS = 21


def campaign(args, seed, player, levels):
    command = [args.sim, "--content", args.content, "--campaign", "--player", player, "--players",
               str(args.players), "--seed", str(seed), "--levels", str(levels), "--max-tries", "30", "--csv"]
    if args.jobs:
        command += ["--jobs", str(args.jobs)]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(out)))


def players(row):
    return int(row["players"])


def first_try_wins(rows, levels):
    """The first tries won at these levels, and the players who reached them."""
    wins = sum(float(rows[n]["first_try_rate"]) * players(rows[n]) for n in levels)
    return wins, sum(players(rows[n]) for n in levels)


def miss(rows, levels, target):
    """Pooled first-try rate of these levels less the target and the walls met there."""
    wins, reached = first_try_wins(rows, levels)
    walls = sum(int(rows[n]["over_five_losses"]) for n in levels)
    return (wins - WALL_WEIGHT * walls) / reached - target


def first_guess(rows, leads):
    """Each level's enemy at the camp there over its lead, from a table everyone beats."""
    corrections = []
    for n, row in enumerate(rows):
        camp, enemy = float(row["camp_strength"]), float(row["enemy_strength"])
        lead = leads[gen_levels.is_hard(n)]
        corrections.append(camp / enemy / lead if n >= FIRST_TUNED and enemy > 0 else 1.0)
    return corrections


def tuned_step(rows, n, everyone):
    """The log step of level n's correction, or 0 when too few players reached it."""
    if players(rows[n]) < MIN_REACHED * everyone:
        return 0.0
    hard = gen_levels.is_hard(n)
    if hard:
        levels, target = [n], HARD_TARGET
    else:
        levels = [m for m in range(max(FIRST_TUNED, n - WINDOW), min(len(rows), n + WINDOW + 1))
                  if not gen_levels.is_hard(m) and players(rows[m]) >= MIN_REACHED * everyone]
        target = NORMAL_TARGET
    return max(-MAX_STEP, min(MAX_STEP, GAIN * miss(rows, levels, target)))


def write_levels(corrections, content):
    curve = [gen_levels.formula_strength(n) * c for n, c in enumerate(corrections)]
    (TOOLS / "level_curve.json").write_text(json.dumps(
        {"correction": [round(c, 4) for c in corrections], "strength": [round(s, 3) for s in curve]},
        indent=1) + "\n")
    subprocess.run([sys.executable, str(TOOLS / "gen_levels.py"), "--levels", str(len(curve))], check=True)
    built = pathlib.Path(content) / "levels"
    for level_file in (gen_levels.CONTENT / "levels").glob("level-*.json"):
        shutil.copy(level_file, built / level_file.name)


def report(round_number, rows):
    def pooled(levels):
        wins, reached = first_try_wins(rows, levels)
        return wins / max(1, reached)
    normal = [n for n in range(FIRST_TUNED, len(rows)) if not gen_levels.is_hard(n)]
    hard = [n for n in range(len(rows)) if gen_levels.is_hard(n)]
    walls = sum(int(row["over_five_losses"]) for row in rows)
    print(f"round {round_number}: normal levels {100 * pooled(normal):.1f}%, harder levels "
          f"{100 * pooled(hard):.1f}%, walls {walls}, the last level reached by {rows[-1]['players']}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sim", required=True)
    parser.add_argument("--content", required=True, help="the built content folder korvane-sim reads")
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--player", default="typical", help="the play style the rounds tune to (korvane-sim --player)")
    parser.add_argument("--guess-player", default="never-video", help="the play style of the first guess")
    parser.add_argument("--tuned-levels", type=int, default=TUNED_LEVELS,
                        help="the rounds tune levels below this; the rest keep the first guess")
    parser.add_argument("--players", type=int, default=100)
    parser.add_argument("--levels", type=int, default=120)
    parser.add_argument("--jobs", type=int, default=0)
    parser.add_argument("--lead", type=float, default=FIRST_LEAD[False],
                        help="first guess: the camp over a normal level's enemy")
    parser.add_argument("--hard-lead", type=float, default=FIRST_LEAD[True],
                        help="first guess: the camp over a harder level's enemy")
    parser.add_argument("--seed", type=int, default=5000, help="round r plays seeds SEED + r * 1000 ...")
    args = parser.parse_args()

    saved = TOOLS / "level_curve.json"
    if saved.exists() and len(json.loads(saved.read_text()).get("correction", [])) == args.levels:
        corrections = json.loads(saved.read_text())["correction"]
    else:
        saved.unlink(missing_ok=True)
        write_levels([1.0] * args.levels, args.content)
        rows = campaign(args, args.seed - 1000, args.guess_player, args.levels)
        corrections = first_guess(rows, {False: args.lead, True: args.hard_lead})
    for round_number in range(args.rounds):
        write_levels(corrections, args.content)
        rows = campaign(args, args.seed + 1000 * round_number, args.player, args.tuned_levels)
        report(round_number, rows)
        everyone = players(rows[0])
        steps = [tuned_step(rows, n, everyone) if FIRST_TUNED <= n < len(rows) else 0.0
                 for n in range(len(corrections))]
        corrections = [c * math.exp(s) for c, s in zip(corrections, steps)]
    write_levels(corrections, args.content)


if __name__ == "__main__":
    main()
