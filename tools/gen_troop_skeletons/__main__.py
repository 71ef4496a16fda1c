"""Writes the ten troop figures: art/troops/*.svg and content/skeletons/<troop>.json.

    python3 tools/gen_troop_skeletons            # write the files, print the report
    python3 tools/gen_troop_skeletons --check    # only say whether the files are up to date

The report lists every animation with its length and "attack" event, and where the
weapon is at that event (projectile starting points, melee reach).
"""

import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__

import importlib  # noqa: E402
import pathlib  # noqa: E402

from figure import BOOK  # noqa: E402
from skeleton_file import dump  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
ART = ROOT / "art" / "troops"
SKELETONS = ROOT / "content" / "skeletons"

TROOPS = ["swordman", "archer", "ironguard", "orc", "ninja", "boomer", "pikeman", "shotgun", "gandalf", "viking"]
SKINS = ["default"] + [f"{side}_{level}" for side in ("blue", "red") for level in range(1, 11)]
LOOPS = {"idle", "run", "walk", "fly", "power_idle", "power_run"}


def check_figure(fig, data):
    problems = []
    if sorted(data["skins"]) != sorted(SKINS):
        problems.append("skins are not default, blue_1..10 and red_1..10")
    for name, anim in fig.animations.items():
        attacks = anim.event_times()
        if name.startswith(("attack", "power_attack")) or name in fig.attack_skills:
            if len(attacks) != 1:
                problems.append(f"{name} has {len(attacks)} attack events")
        elif attacks:
            problems.append(f"{name} should not fire attack")
    bones = set(fig.rig.bones)
    slots = set(fig.slot_names())
    for name, anim in fig.animations.items():
        for bone in anim.bones:
            if not bone.startswith("~") and bone not in bones:
                problems.append(f"{name} moves an unknown bone {bone}")
        for slot in anim.slots:
            if slot not in slots:
                problems.append(f"{name} changes an unknown slot {slot}")
            for _, value, _ in anim.slots[slot].get("attachment", []):
                if value is not None and not any(value in data["skins"][s].get(slot, {}) for s in SKINS):
                    problems.append(f"{name} shows {value} in {slot}, which no skin has")
    for name in LOOPS & set(fig.animations):
        anim = fig.animations[name]
        for bone in anim.moved_bones(0.0, anim, anim.duration):
            problems.append(f"{name} does not end the way it starts ({bone})")
    for name in fig.required:
        if name not in fig.animations:
            problems.append(f"no animation {name}")
    return [f"{fig.name}: {p}" for p in problems]


def report(fig):
    lines = [f"{fig.name}"]
    for name, anim in fig.animations.items():
        times = anim.event_times()
        text = f"  {name:16s} {anim.duration:.2f} s"
        if times:
            t = times[0]
            text += f"  attack at {t:.2f} s ({100 * t / anim.duration:.0f} %)"
            spots = []
            for mark in fig.marks:
                x, y = fig.where(name, mark, t)
                spots.append(f"{mark} ({x:.2f}, {y:.2f})")
            text += "  " + ", ".join(spots)
        lines.append(text)
    return "\n".join(lines)


def main(args):
    check = "--check" in args
    outputs = {}
    problems = []
    reports = []
    for troop in TROOPS:
        try:
            module = importlib.import_module(troop)
        except ModuleNotFoundError as missing:
            if missing.name != troop:
                raise
            continue
        fig = module.build()
        data = fig.to_json()
        problems += check_figure(fig, data)
        outputs[SKELETONS / f"{troop}.json"] = dump(data) + "\n"
        reports.append(report(fig))
    for sprite in BOOK.sprites.values():
        outputs[ART / f"{sprite.name}.svg"] = sprite.picture.svg(sprite.comment)
    stale = [p for p in ART.glob("*.svg") if p not in outputs]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    changed = [p for p, text in outputs.items() if not p.exists() or p.read_text() != text]
    if check:
        for p in changed + stale:
            print(f"out of date: {p.relative_to(ROOT)}")
        return 1 if changed or stale else 0
    ART.mkdir(parents=True, exist_ok=True)
    for p in changed:
        p.write_text(outputs[p])
    for p in stale:
        p.unlink()
    print("\n".join(reports))
    print(f"{len(BOOK.sprites)} pictures; {len(changed)} files written, {len(stale)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
