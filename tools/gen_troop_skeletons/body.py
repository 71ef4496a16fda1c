"""The body every troop shares: proportions, the bone tree, the slot order of limbs, and the
moves all of them make (idle, run, walk, dead, fly).

Legs are solved for where the feet stand, so a figure that crouches or lunges bends its
knees and keeps its boots on the ground; a two-handed weapon pulls the back hand onto its
grip the same way.
"""

import math

from figure import BACK_TINT, Figure, sample_times
from motion import FALL, LINEAR, SMOOTH, Anim
from rig import Rig, solve_two_bone

SIDES = ("back", "front")


class Body:
    """Proportions in skeleton units; hands are wrist points of the stance."""

    def __init__(self, **changes):
        self.hip = 0.37
        self.hip_w = 0.035
        self.thigh = 0.155
        self.shin = 0.15
        self.ankle = 0.068
        self.foot = 0.08
        self.feet = (-0.065, 0.07)  # ankle x of the back and front foot
        self.torso = 0.27
        self.lean = 0.0  # degrees; negative leans forward
        self.shoulder = 0.215  # along the torso from the hip
        self.shoulder_across = {"back": 0.03, "front": -0.01}  # toward the back is positive
        self.upper_arm = 0.13
        self.forearm = 0.12
        self.hand = 0.05
        self.head = 0.42
        self.hands = {"back": (0.04, 0.33), "front": (0.12, 0.35)}
        self.hand_angles = {"back": -80.0, "front": -40.0}
        self.elbows = {"back": -1, "front": -1}
        self.height = 1.1
        for key, value in changes.items():
            assert hasattr(self, key), key
            setattr(self, key, value)


def ahead(p, length, degrees):
    r = math.radians(degrees)
    return p[0] + length * math.cos(r), p[1] + length * math.sin(r)


def build_rig(body):
    rig = Rig()
    rig.add("root", None, (0.0, 0.0))
    rig.add("glow", "root", (0.0, body.height * 0.5))
    hip = (0.0, body.hip)
    rig.add("hip", "root", hip, 0.0, 0.05)
    for side, x in zip(SIDES, body.feet):
        joint = (hip[0] + (-body.hip_w if side == "back" else body.hip_w), hip[1])
        a1, a2 = solve_two_bone(joint, (x, body.ankle), body.thigh, body.shin, +1)
        knee = ahead(joint, body.thigh, a1)
        rig.add(f"thigh-{side}", "hip", joint, a1, body.thigh)
        rig.add(f"shin-{side}", f"thigh-{side}", knee, a2, body.shin)
        rig.add(f"foot-{side}", f"shin-{side}", ahead(knee, body.shin, a2), 0.0, body.foot)
    turn = 90.0 + body.lean
    rig.add("torso", "hip", hip, turn, body.torso)
    rig.add("head", "torso", ahead(hip, body.torso, turn), turn, body.head)
    for side in SIDES:
        base = ahead(hip, body.shoulder, turn)
        shoulder = ahead(base, body.shoulder_across[side], turn + 90.0)
        a1, a2 = solve_two_bone(shoulder, body.hands[side], body.upper_arm, body.forearm, body.elbows[side])
        elbow = ahead(shoulder, body.upper_arm, a1)
        rig.add(f"arm-{side}", "torso", shoulder, a1, body.upper_arm)
        rig.add(f"forearm-{side}", f"arm-{side}", elbow, a2, body.forearm)
        rig.add(f"hand-{side}", f"forearm-{side}", ahead(elbow, body.forearm, a2), body.hand_angles[side],
                body.hand)
    return rig


BACK_ARM = ["arm-back", "forearm-back", "hand-back"]
FRONT_ARM = ["arm-front", "forearm-front", "hand-front"]
LEG_BACK = ["thigh-back", "shin-back", "foot-back"]
LEG_FRONT = ["thigh-front", "shin-front", "foot-front"]
LIMBS = set(BACK_ARM + FRONT_ARM + LEG_BACK + LEG_FRONT)


def order(fig, items, hidden=()):
    """Slots back to front: "name" (on the bone of that name) or (name, bone) or (name, bone, colour).
    Limbs of the far side are tinted darker; hidden slots show nothing until an animation says."""
    for item in items:
        name, bone, color = (item, item, None) if isinstance(item, str) else (tuple(item) + (None,))[:3]
        if color is None and name in LIMBS and name.endswith("-back"):
            color = BACK_TINT
        fig.slot(name, bone, None if name in hidden else name, color)


# -- solving limbs --------------------------------------------------------------------------

def plant(fig, anim, feet=None):
    """Keeps the feet where the "~foot-<side>@" targets put them (the stance when not keyed),
    soles turned by "~foot-<side>"; feet(side, t) -> (dx, dy, turn) overrides both. Targets
    move with the root bone, so a figure that jumps keeps its legs."""
    times = sample_times(anim.duration, anim.key_times())
    for side in SIDES:
        foot = fig.rig[f"foot-{side}"]
        home = (foot.world_x, foot.world_y)

        def offset(t, side=side):
            if feet:
                return feet(side, t)
            dx, dy = anim.target(f"~foot-{side}", "translate", t)
            return dx, dy, anim.target(f"~foot-{side}", "rotate", t)

        def target(world, t, home=home, offset=offset):
            dx, dy, _ = offset(t)
            return world["root"].apply(home[0] + dx, home[1] + dy)

        fig.reach(anim, (f"thigh-{side}", f"shin-{side}", f"foot-{side}"), target, times, +1,
                  lambda world, t, offset=offset: offset(t)[2] + world["root"].rotation())


def grip(fig, anim, bone, point, bend=-1):
    """Puts the back hand on a point of a weapon bone for the whole animation."""
    times = sample_times(anim.duration, anim.key_times(), 1 / 20)
    fig.reach(anim, BACK_ARM, lambda world, t: world[bone].apply(*point), times, bend)


# -- the moves every troop makes ----------------------------------------------------------------

def idle(fig, duration=1.2, breath=None, still=()):
    """Breathing in place; breath adds to the deepest pose, still names bones to leave alone."""
    anim = Anim(duration)
    deep = {"hip@": (0.0, -0.012), "torso%": (1.0, 1.02), "head": -2.5, "arm-front": 2.5, "arm-back": -3,
            "forearm-front": 3, "forearm-back": 3}
    for bone in still:
        deep.pop(bone, None)
    deep.update(breath or {})
    anim.poses([(0.0, {}), (duration / 2, deep), (duration, {})])
    plant(fig, anim)
    return anim


def stride(p, reach, lift, contact):
    """Ankle offset and sole turn at phase p (0..1) of one step cycle."""
    if p < contact:
        q = p / contact
        return reach - 2 * reach * q, 0.0, 0.0 if q < 0.6 else -28.0 * (q - 0.6) / 0.4
    q = (p - contact) / (1 - contact)
    s = 0.5 - 0.5 * math.cos(math.pi * q)
    return -reach + 2 * reach * s, lift * math.sin(math.pi * q ** 0.75), -28.0 + 40.0 * q


def locomotion(fig, duration, reach, lift, contact, bob, low, lean, swing, extra):
    """A step cycle: the front foot lands at 0, the back one half a cycle later."""
    anim = Anim(duration)
    poses = []
    n = 8
    for i in range(n + 1):
        p = i / n
        rise = low + bob * (0.5 + 0.5 * math.cos(4 * math.pi * (p - (contact + 0.04))))
        arm = math.cos(2 * math.pi * p)  # 1: front arm back
        pose = {"hip@": (0.0, rise), "torso": lean + 1.5 * math.cos(4 * math.pi * p), "head": -lean * 0.6,
                "arm-front": -swing["front"] * arm, "arm-back": swing["back"] * arm,
                "forearm-front": swing["front"] * 0.5, "forearm-back": swing["back"] * 0.5}
        for key, value in extra.items():
            pose[key] = value(p) if callable(value) else value
        poses.append((duration * p, pose, LINEAR if i % 2 else SMOOTH))
    anim.poses(poses)

    def feet(side, t):
        p = (t / duration + (0.0 if side == "front" else 0.5)) % 1.0
        return stride(p, reach, lift, contact)

    plant(fig, anim, feet)
    return anim


def run(fig, duration=0.6, swing=None, extra=None, reach=0.1, lift=0.085):
    swing = swing or {"back": 38, "front": 38}
    return locomotion(fig, duration, reach, lift, 0.42, 0.03, -0.012, -9.0, swing, extra or {})


def walk(fig, duration=1.0, swing=None, extra=None, reach=0.075, lift=0.05):
    swing = swing or {"back": 16, "front": 16}
    return locomotion(fig, duration, reach, lift, 0.6, 0.014, -0.016, -3.0, swing, extra or {})


def fallen(body, drop=None):
    """Flat on the back, as "dead" ends; drop adds to it (weapons let go)."""
    down = {"hip": 84, "hip@": (-0.16, 0.12 - body.hip), "torso": 4, "head": 10, "arm-front": 70,
            "arm-back": 60, "forearm-front": 20, "forearm-back": 15, "thigh-front": -10, "thigh-back": -2,
            "shin-front": -25, "shin-back": -12, "foot-front": 20, "foot-back": 25}
    down.update(drop or {})
    return down, dict(down, **{"hip": 90, "hip@": (-0.17, 0.1 - body.hip)})


def dead(fig, body, duration=0.8, drop=None, fade=(0.55, 0.8)):
    """Knocked back onto the floor, then fading (unless fade is None)."""
    hit = {"hip@": (-0.03, 0.02), "torso": 14, "head": 18, "arm-front": 50, "arm-back": 40,
           "forearm-front": 30, "forearm-back": 20, "thigh-front": 10, "thigh-back": -5}
    down, rest = fallen(body, drop)
    bounce = dict(down, **{"hip": 86, "hip@": (-0.17, 0.13 - body.hip)})
    anim = Anim(duration)
    anim.poses([(0.0, {}), (0.1, hit, FALL), (0.38, down), (0.46, bounce), (0.56, rest), (duration, rest)])
    if fade:
        fig.fade_out(anim, *fade)
    return anim


def fly(duration=0.6, extra=None):
    """Held up by the scruff: legs kicking, arms flailing, a little swing."""
    anim = Anim(duration)
    a = {"hip@": (0.0, 0.14), "torso": -4, "head": 8, "thigh-front": 28, "thigh-back": -12, "shin-front": -40,
         "shin-back": -55, "foot-front": -35, "foot-back": -45, "arm-front": 115, "arm-back": 140,
         "forearm-front": 35, "forearm-back": 25}
    b = {"hip@": (0.0, 0.17), "torso": 4, "head": 2, "thigh-front": -6, "thigh-back": 22, "shin-front": -55,
         "shin-back": -35, "foot-front": -45, "foot-back": -30, "arm-front": 140, "arm-back": 110,
         "forearm-front": 20, "forearm-back": 40}
    for pose, values in zip((a, b), (extra or {}, extra or {})):
        for key, value in values.items():
            pose[key] = value[0] if pose is a else value[1]
    anim.poses([(0.0, a), (duration / 2, b), (duration, a)])
    return anim


def make(name, body):
    fig = Figure(name, build_rig(body))
    fig.body = body
    return fig
