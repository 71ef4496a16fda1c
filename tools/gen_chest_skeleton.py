#!/usr/bin/env python3
"""Writes the treasure chest's skeleton, content/skeletons/chest.json, over the hand-drawn
pictures art/economy/chest-*.svg.

    python3 tools/gen_chest_skeleton.py            # write the file, print the report
    python3 tools/gen_chest_skeleton.py --check    # exit 1 when the file is out of date

Units are canvas pixels at scale 1 (a SkeletonGraphic with "scale": 1), y up; the origin is
the middle of the chest's base. Animations: "idle" (closed, breathing, loops), "open" (once:
shake, the clasp pops, the lid flies open, light bursts out, coins jump and fall back; fires
"burst" as the lid opens) and "opened" (the open pose with the light pulsing, loops).

The front view has no in-plane turn for a lid swinging about its horizontal hinge: the lid
bone's vertical scale folds the closed lid flat against the hinge, the slot behind the box
("lid-back") takes over with the lid thrown back, and the scale unfolds it.
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__

TOOLS = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS / "gen_troop_skeletons"))

from motion import LINEAR, SMOOTH, SNAP, STEPPED, WIND, Anim, number  # noqa: E402
from rig import Rig  # noqa: E402
from skeleton_file import bones_json, dump  # noqa: E402

ROOT = TOOLS.parent
OUTPUT = ROOT / "content" / "skeletons" / "chest.json"
ART = ROOT / "art" / "economy"

HINGE = (0, 144)  # the lid's hinge on the back edge of the box
OPENING = (0, 126)  # where the light wells out of the box
COIN_START = (0, 120)
SPARKLES = {  # where each sparkle shines, and how large
    "sparkle-1": ((-122, 196), 0.9), "sparkle-2": ((128, 232), 1.0), "sparkle-3": ((-70, 300), 0.75),
    "sparkle-4": ((78, 318), 0.85), "sparkle-5": ((96, 180), 0.7), "sparkle-6": ((14, 96), 0.8),
}
COINS = ["coin-1", "coin-2", "coin-3", "coin-4"]

# Tints of the white light pictures, and the light's alpha when the chest stands open.
LIGHTS = {"glow": "#ffd86a", "rays": "#fff0a8", "light": "#fff6cc"}
OPEN_ALPHA = {"glow": 0.7, "rays": 0.55, "light": 0.8}
PULSE_ALPHA = {"glow": 0.9, "rays": 0.75, "light": 1.0}

OPEN_TIME = 1.15
LID_FLIP = 0.40  # the closed lid is edge-on; the thrown-back lid takes over
CLASP_POP = 0.28
IDLE_TIME = 2.0
OPENED_TIME = 2.0

# slot, bone, picture (None: empty in the setup pose), tint; back to front.
SLOTS = [
    ("shadow", "shadow", "shadow", None),
    ("glow", "glow", "glow", LIGHTS["glow"]),
    ("rays", "rays", "rays", LIGHTS["rays"]),
    ("lid-back", "lid", None, None),
    ("inside", "body", "inside", None),
    ("light", "light", "inner-glow", LIGHTS["light"]),
    *[(coin, coin, None, None) for coin in COINS],
    ("body", "body", "body", None),
    ("lock", "lock", "lock", None),
    ("lid", "lid", "lid", None),
    ("clasp", "clasp", "clasp", None),
    *[(name, name, None, None) for name in SPARKLES],
]

# Each picture: its drawn size, and its centre in the bone's axes.
PICTURES = {
    "shadow": ((320, 56), (0, 2)),
    "glow": ((480, 400), (0, 0)),
    "lid-open": ((264, 148), (0, 62)),
    "inside": ((264, 72), (0, 128)),
    "rays": ((600, 340), (0, 166)),  # the beams fan out from the bone
    "inner-glow": ((320, 160), (0, 0)),
    "coin": ((48, 48), (0, 0)),
    "body": ((264, 124), (0, 54)),
    "lock": ((60, 68), (0, 0)),
    "lid": ((264, 100), (0, 4)),
    "clasp": ((40, 56), (0, -18.5)),  # hangs from its hinge knuckle
    "sparkle": ((48, 48), (0, 0)),
}
# slot -> the pictures animations show in it besides its setup one; an attachment is named
# after its picture
SHOWS = {"lid-back": ["lid-open"], **{coin: ["coin"] for coin in COINS}, **{name: ["sparkle"] for name in SPARKLES}}


def build_rig():
    rig = Rig()
    rig.add("root", None, (0, 0))
    rig.add("shadow", "root", (0, 0))
    rig.add("glow", "root", (0, 160))
    rig.add("rays", "root", (0, 128))
    rig.add("chest", "root", (0, 0))
    rig.add("body", "chest", (0, 0))
    rig.add("lock", "body", (0, 62))
    rig.add("lid", "chest", HINGE)
    rig.add("clasp", "lid", (0, 114))
    rig.add("light", "chest", OPENING)
    for coin in COINS:
        rig.add(coin, "root", COIN_START)
    for name, (at, _) in SPARKLES.items():
        rig.add(name, "root", at)
    return rig


def alpha(tint, a):
    return f"{tint}{round(a * 255):02x}"


def light_colours(anim, t, alphas):
    """Keys the three light slots' colours at time t."""
    for slot, tint in LIGHTS.items():
        anim.color(slot, (t, alpha(tint, alphas[slot]), SMOOTH))


def twinkle(anim, name, start, length=0.34, size=None, spin=70):
    """A sparkle grows, turns and shrinks away; hidden again, it turns back for the next time."""
    grow = SPARKLES[name][1] if size is None else size
    anim.show(name, (start, "sparkle"), (start + length, None))
    anim.key(name, "scale", start, 0.0, SNAP)
    anim.key(name, "scale", start + length * 0.35, grow * 1.15, SMOOTH)
    anim.key(name, "scale", start + length, 0.0)
    anim.key(name, "rotate", start, 0.0, LINEAR)
    anim.key(name, "rotate", start + length, -spin, STEPPED)
    anim.key(name, "rotate", start + length + 0.01, 0.0)


def coin_flight(anim, coin, start, flight, dx, height, spin):
    """A coin thrown up out of the box that falls back in, sampled as a parabola."""
    land = -40.0  # deep enough behind the box's front to be hidden
    # height = v^2 / 2g and v T - g T^2 / 2 = land, solved for the root of g.
    a, b, c = flight * flight / 2.0, -math.sqrt(2.0 * height) * flight, land
    root_g = (-b + math.sqrt(b * b - 4.0 * a * c)) / (2.0 * a)
    g = root_g * root_g
    v = math.sqrt(2.0 * g * height)
    steps = round(flight * 30)
    for i in range(steps + 1):
        tau = flight * i / steps
        anim.key(coin, "translate", start + tau, (dx * tau / flight, v * tau - g * tau * tau / 2.0), LINEAR)
    turns = round(flight / 0.09)
    for i in range(turns + 1):
        anim.key(coin, "scale", start + flight * i / turns, (1.0 if i % 2 == 0 else 0.3, 1.0))
    anim.key(coin, "rotate", start, 0.0, LINEAR)
    anim.key(coin, "rotate", start + flight, spin)
    anim.show(coin, (start, "coin"), (start + flight, None))


def idle():
    anim = Anim(IDLE_TIME)
    half = IDLE_TIME / 2
    anim.poses([
        (0.0, {}),
        (half, {"chest%": (0.99, 1.025), "lid@": (0, 2.0), "shadow%": (0.98, 1.0)}),
        (IDLE_TIME, {}),
    ])
    twinkle(anim, "sparkle-5", 1.15)
    return anim


def open_():
    anim = Anim(OPEN_TIME)
    flip = LID_FLIP
    # The chest rattles and crouches, hops as the clasp pops and settles as the lid flies open.
    anim.poses([
        (0.0, {}),
        (0.06, {"chest": -3.0, "chest%": (1.03, 0.96), "lid": 2.0, "lid@": (0, 3), "clasp": 8}),
        (0.12, {"chest": 3.0, "chest%": (1.04, 0.95), "lid": -2.0, "clasp": -8}),
        (0.18, {"chest": -3.5, "chest%": (1.05, 0.93), "lid": 2.5, "lid@": (0, 4), "clasp": 9}),
        (0.24, {"chest": 2.5, "chest%": (1.07, 0.9), "lid": -1.5, "clasp": -6, "shadow%": (1.04, 1)}, WIND),
        (CLASP_POP, {"chest%": (1.02, 0.98), "clasp%": (1.0, 1.0), "lid@": (0, 2)}, SNAP),
        (0.33, {"chest%": (0.95, 1.08), "chest@": (0, 10), "clasp": 16, "clasp%": (1.25, 0.55), "clasp@": (0, 4),
                "lock%": 1.15, "lid@": (0, 8), "shadow%": (0.9, 0.9)}),
        (flip, {"chest%": (1.05, 0.95), "lid": -4.0, "lid@": (0, 12), "lid%": (1.02, 0.1), "clasp": -10,
                "clasp%": (1.1, 0.6), "lock%": 1.0, "shadow%": (1.03, 1)}, SNAP),
        (0.50, {"chest%": (0.98, 1.02), "lid": 3.0, "lid@": (0, 4), "lid%": (1.0, 1.12)}),
        (0.58, {"lid": -1.5, "lid%": (1.0, 0.95)}),
        (0.68, {}),
        (OPEN_TIME, {}),
    ])
    anim.show("lid", (0.0, "lid"), (flip, None))
    anim.show("clasp", (0.0, "clasp"), (flip, None))
    anim.show("lid-back", (0.0, None), (flip, "lid-open"))
    # Light leaks out as the lid lifts, bursts out as it goes past upright, then calms to a
    # soft glow.
    light_colours(anim, CLASP_POP, dict.fromkeys(LIGHTS, 0.0))
    light_colours(anim, flip - 0.04, {"glow": 0.0, "rays": 0.0, "light": 0.5})
    light_colours(anim, flip + 0.08, {"glow": 1.0, "rays": 0.9, "light": 1.0})
    light_colours(anim, OPEN_TIME, OPEN_ALPHA)
    anim.key("light", "scale", flip - 0.04, (0.4, 0.3), SNAP)
    anim.key("light", "scale", flip + 0.08, (1.25, 1.3), SMOOTH)
    anim.key("light", "scale", 0.75, 1.0)
    anim.key("rays", "scale", flip, (0.3, 0.2), SNAP)
    anim.key("rays", "scale", flip + 0.15, (1.1, 1.15), SMOOTH)
    anim.key("rays", "scale", 0.8, 1.0)
    anim.key("rays", "rotate", flip, -6.0, SMOOTH)
    anim.key("rays", "rotate", OPEN_TIME, 2.0)
    anim.key("glow", "scale", flip, 0.5, SNAP)
    anim.key("glow", "scale", flip + 0.2, 1.1, SMOOTH)
    anim.key("glow", "scale", OPEN_TIME, 1.0)
    anim.event(flip, "burst")
    # Coins jump out and fall back in; sparkles pop round the opening.
    coin_flight(anim, "coin-1", flip + 0.04, 0.56, -70, 150, 40)
    coin_flight(anim, "coin-2", flip + 0.08, 0.60, 60, 185, -50)
    coin_flight(anim, "coin-3", flip + 0.13, 0.52, -20, 125, 30)
    coin_flight(anim, "coin-4", flip + 0.18, 0.48, 95, 110, -35)
    twinkle(anim, "sparkle-6", CLASP_POP, 0.26)
    for name, start in (("sparkle-1", 0.46), ("sparkle-2", 0.54), ("sparkle-3", 0.66), ("sparkle-4", 0.8)):
        twinkle(anim, name, start)
    return anim


def opened():
    anim = Anim(OPENED_TIME)
    half = OPENED_TIME / 2
    anim.show("lid", (0.0, None))
    anim.show("clasp", (0.0, None))
    anim.show("lid-back", (0.0, "lid-open"))
    for t, alphas in ((0.0, OPEN_ALPHA), (half, PULSE_ALPHA), (OPENED_TIME, OPEN_ALPHA)):
        light_colours(anim, t, alphas)
    anim.poses([
        (0.0, {"rays": 2.0}),
        (half, {"rays": -2.0, "rays%": 1.04, "glow%": 1.06, "light%": (1.08, 1.1)}),
        (OPENED_TIME, {"rays": 2.0}),
    ])
    for name, start in (("sparkle-1", 0.1), ("sparkle-2", 0.6), ("sparkle-3", 1.1), ("sparkle-4", 1.5)):
        twinkle(anim, name, start, 0.4, SPARKLES[name][1] * 0.8)
    return anim


def attachment(picture):
    (w, h), pos = PICTURES[picture]
    return {"sprite": f"economy/chest-{picture}", "pos": [number(pos[0]), number(pos[1])], "size": [w, h]}


def skeleton(rig, animations):
    slots, skin = [], {}
    for name, bone, picture, tint in SLOTS:
        slot = {"name": name, "bone": bone}
        if picture:
            slot["attachment"] = picture
            skin[name] = {picture: attachment(picture)}
        if tint:
            slot["color"] = alpha(tint, 0.0)  # the light shows once the lid is open
        for shown in SHOWS.get(name, []):
            skin.setdefault(name, {})[shown] = attachment(shown)
        slots.append(slot)
    return {
        "name": "chest",
        "bones": bones_json(rig),
        "slots": slots,
        "skins": {"default": skin},
        "events": {"burst": {}},
        "animations": {name: anim.to_json() for name, anim in animations.items()},
        "mix": {"default": 0.1},
    }


def problems_of(rig, animations, data):
    problems = []
    slots = {s["name"] for s in data["slots"]}
    for name, anim in animations.items():
        for bone in anim.bones:
            if bone not in rig:
                problems.append(f"{name} moves an unknown bone {bone}")
        for slot, kinds in anim.slots.items():
            for _, shown, _ in kinds.get("attachment", []):
                if shown is not None and shown not in data["skins"]["default"].get(slot, {}):
                    problems.append(f"{name} shows {shown} in {slot}, which the skin lacks")
            if slot not in slots:
                problems.append(f"{name} changes an unknown slot {slot}")
    drawn = {p.stem.removeprefix("chest-") for p in ART.glob("chest-*.svg")}
    problems += [f"no picture art/economy/chest-{p}.svg" for p in sorted(set(PICTURES) - drawn)]
    problems += [f"art/economy/chest-{p}.svg is not used" for p in sorted(drawn - set(PICTURES))]
    for name in ("idle", "opened"):
        for bone in animations[name].moved_bones(0.0, animations[name], animations[name].duration):
            problems.append(f"{name} does not end the way it starts ({bone})")
    # Coins and sparkles end hidden; the rest must stand where "opened" takes over.
    for bone in animations["open"].moved_bones(OPEN_TIME, animations["opened"], 0.0):
        if bone not in COINS and bone not in SPARKLES:
            problems.append(f"open does not end where opened starts ({bone})")
    return problems


def report(rig, animations):
    lines = []
    for name, anim in animations.items():
        lines.append(f"  {name:8s} {anim.duration:.2f} s" + ("" if name == "open" else "  loop"))
    highest = max(rig.pose(animations["open"].delta(t / 100))[coin].ty
                  for t in range(round(OPEN_TIME * 100) + 1) for coin in COINS)
    lines.append(f"  open: burst at {LID_FLIP:.2f} s, coins rise to y {highest:.0f}")
    return "\n".join(lines)


def main(args):
    rig = build_rig()
    animations = {"idle": idle(), "open": open_(), "opened": opened()}
    data = skeleton(rig, animations)
    problems = problems_of(rig, animations, data)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    text = dump(data) + "\n"
    current = OUTPUT.read_text() if OUTPUT.exists() else None
    if "--check" in args:
        if current != text:
            print(f"out of date: {OUTPUT.relative_to(ROOT)}")
            return 1
        return 0
    if current != text:
        OUTPUT.write_text(text)
    print("chest\n" + report(rig, animations))
    print(f"{len(data['slots'])} slots; {'written' if current != text else 'unchanged'}: {OUTPUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
