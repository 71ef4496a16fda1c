"""Ninja: black garb and mask, a katana, a headband in the side's colour with fluttering tails;
leaps off the top of the screen and drops back in."""

import body as B
from common import halo, rank, trail
from faces import eye
from figure import sprite
from motion import FALL, LINEAR, SNAP, WIND, Anim
from parts import (CLOTH_DARK, GOLD, GOLD_LIP, IRON, SIDE, SKIN, STEEL, TIER_METAL, TIER_NAMES, WHITE, boot, fist,
                   limb, pauldron, tier)
from svg import Picture, circle, poly, rrect, smooth

NAME = "ninja"
HEAD = (3.0, 80.0, 18.0)
BODY = B.Body(hip=0.34, thigh=0.15, shin=0.15, feet=(-0.1, 0.09), torso=0.26, lean=-6.0,
              hands={"back": (0.16, 0.47), "front": (0.1, 0.36)}, hand_angles={"back": 20.0, "front": 200.0})
KATANA_TURN = 200.0
WRAP = ("#8a8fa8", "#5d6278", "#3e4256")


def head():
    cx, cy, r = HEAD
    pic = Picture((cx - r - 5, cy - r - 1, cx + r + 3, cy + r + 2))
    cloth = CLOTH_DARK
    pic.shape(smooth((cx - r * 0.8, cy + r * 0.1), (cx - r - 5, cy - r * 0.1), (cx - r - 3, cy - r * 0.5),
                     (cx - r * 0.6, cy - r * 0.3)), pic.vgrad(*cloth))
    pic.shape(circle(cx, cy, r), pic.vgrad(*cloth))
    pic.shape(circle(cx + r * 0.97, cy - r * 0.12, r * 0.15), cloth[1], line=1.0)
    pic.fill(circle(cx + r * 0.9, cy - r * 0.1, r * 0.12), cloth[1])
    # the eye slit
    slit = smooth((cx + r * 0.05, cy + r * 0.32), (cx + r * 1.02, cy + r * 0.38), (cx + r * 1.02, cy - r * 0.05),
                  (cx + r * 0.1, cy - r * 0.05))
    pic.shape(slit, pic.vgrad(*SKIN), rim=False, line=1.0)
    eye(pic, cx + r * 0.58, cy + r * 0.15, r * 0.2, "fierce")
    pic.stroke(f"M{cx - r * 0.2:.1f} {cy - r * 0.3:.1f} Q{cx + r * 0.4:.1f} {cy - r * 0.4:.1f} "
               f"{cx + r * 0.85:.1f} {cy - r * 0.35:.1f}", cloth[0], 1.0, 0.6)
    pic.shine(f"M{cx - r * 0.6:.1f} {cy + r * 0.75:.1f} Q{cx - r * 0.1:.1f} {cy + r * 0.98:.1f} "
              f"{cx + r * 0.35:.1f} {cy + r * 0.9:.1f}", 1.8, 0.4)
    return sprite("ninja-head", pic, "ninja masked head")


def headband(t, side):
    cx, cy, r = HEAD
    pic = Picture((cx - r * 1.02, cy + r * 0.2, cx + r * 0.95, cy + r * 0.72))
    band = SIDE[side]
    pic.shape(smooth((cx - r * 1.02, cy + r * 0.45), (cx + r * 0.3, cy + r * 0.72), (cx + r * 0.95, cy + r * 0.62),
                     (cx + r * 0.9, cy + r * 0.42), (cx + r * 0.3, cy + r * 0.5), (cx - r * 1.0, cy + r * 0.22)),
              pic.vgrad(*band), rim=False, line=1.0)
    if t >= 2:
        plate = TIER_METAL[t]
        pic.shape(rrect(cx + r * 0.45, cy + r * 0.43, r * 0.42, r * 0.25, 1.2), pic.vgrad(*plate), rim=False, line=0.9)
        if t >= 3:
            pic.dot(cx + r * 0.66, cy + r * 0.555, 1.0, GOLD[0] if t == 3 else "#e0483e")
    return sprite(f"ninja-band-{TIER_NAMES[t]}-{side}", pic, f"ninja headband, {TIER_NAMES[t]}, {side}")


def tails(side):
    """The headband's knot and tails, along a bone pointing back from the back of the head."""
    band = SIDE[side]
    pic = Picture((-2, -7, 24, 5))
    pic.shape(smooth((0, 1.5), (12, 2.5), (22, 4), (23, 1), (12, -0.5), (0, -1.5)), pic.vgrad(*band))
    pic.shape(smooth((0, -1), (10, -3), (19, -6.5), (20, -3.5), (10, -0.2), (0, 1)), pic.vgrad(*band))
    pic.shape(circle(0, 0, 2.6), band[1], line=1.0)
    return sprite(f"ninja-tails-{side}", pic, f"ninja headband tails, {side}", "bone")


def torso(t, side):
    cloth = CLOTH_DARK
    band = SIDE[side]
    pic = Picture((-13, 27, 14, 63))
    shape = smooth((-11, 62), (11, 62), (13, 44), (14, 28), (-13, 28), (-12, 45))
    pic.shape(shape, pic.vgrad(*cloth))
    pic.stroke("M-6 62 L6 42", cloth[0], 1.3, 0.7)
    pic.stroke("M6 62 L2 52", cloth[0], 1.3, 0.7)
    if t >= 3:
        plate = STEEL if t == 3 else GOLD
        pic.shape(smooth((-9, 58), (10, 58), (11, 45), (-9, 44)), pic.vgrad(*plate), rim=False, line=1.0)
        pic.stroke("M-8 57.5 Q1 55 10 57.5", GOLD[1] if t == 3 else GOLD_LIP, 1.5)
    pic.shape(rrect(-13, 35, 27, 6, 2), pic.vgrad(*band), rim=False, line=1.0)
    pic.shape(poly((6, 36), (9, 28), (12, 29), (9, 36)), band[2], rim=False, line=0.9)
    pic.shine("M-9 55 Q-10 47 -9 41", 1.8, 0.35)
    return sprite(f"ninja-torso-{TIER_NAMES[t]}-{side}", pic, f"ninja garb, {TIER_NAMES[t]}, {side} sash")


def katana(t):
    pic = Picture((-11, -5, 50, 5))
    blade = GOLD if t == 4 else STEEL
    if t == 4:
        pic.fill("M3 -6 L50 -3 L50 6 L3 6Z", pic.linear([(0, "#fff1a0", 0.1), (1, "#fff1a0", 0.6)], 0, 0, 1, 0))
    pic.shape("M3 -1.8 Q28 -2.6 49 1.6 Q30 2.4 3 2.2Z", pic.vgrad(*blade))
    pic.stroke("M5 0.9 Q28 1.1 46 1.3", WHITE, 0.9, 0.8)
    guard = {1: IRON, 2: IRON, 3: GOLD, 4: GOLD}[t]
    pic.shape(rrect(1, -3.8, 2.6, 7.6, 1.0), pic.vgrad(*guard))
    pic.shape(rrect(-10, -1.8, 11, 3.6, 1.2), "#2e3048")
    for x in (-8, -5, -2):
        pic.stroke(f"M{x} -1.8 l1.8 3.6", "#e8e0d0" if t < 3 else GOLD[1], 0.8)
    return sprite(f"ninja-katana-{TIER_NAMES[t]}", pic, f"katana, {TIER_NAMES[t]}; grip at the origin", "bone")


def limbs(t):
    cloth = CLOTH_DARK
    guard = {1: WRAP, 2: IRON, 3: STEEL, 4: GOLD}[t]
    arm = limb("ninja-arm", 0.13, 4.6, 4.0, cloth, comment="ninja sleeve, shoulder at the bone")
    fore = limb(f"ninja-forearm-{TIER_NAMES[t]}", 0.12, 3.9, 3.4, cloth, bands=[(4, 12.5, guard)],
                comment=f"ninja forearm with a {TIER_NAMES[t]} guard")
    hand = fist("ninja-fist", 4.1, cloth)
    thigh = limb("ninja-thigh", 0.15, 5.6, 4.6, cloth, comment="ninja trousers, hip at the bone")
    shin = limb("ninja-shin", 0.15, 4.4, 3.9, cloth, bands=[(6, 15.5, WRAP)], comment="wrapped shin")
    foot = boot("ninja-tabi", cloth, ankle=6.8, toe=9, heel=3.5, top=2.5, comment="ninja tabi")
    out = {}
    for s in ("back", "front"):
        out.update({f"arm-{s}": arm, f"forearm-{s}": fore, f"hand-{s}": hand, f"thigh-{s}": thigh,
                    f"shin-{s}": shin, f"foot-{s}": foot})
    if t >= 2:
        out["pauldron"] = pauldron(t)
    return out


def look(side, level):
    t = tier(level)
    out = limbs(t)
    out.update({
        "glow": halo(level, 0.5, 1.4),
        "torso": torso(t, side),
        "tails": tails(side),
        "head": head(),
        "band": headband(t, side),
        "katana": katana(t),
        "badge": rank(level, (-0.055, 0.5), 0.55),
        "swoosh": trail((0.05, 0.5), 0.5, 0.0),
    })
    return out


def flutter(anim, strength=1.0, speed=0.3):
    """Headband tails waving for the whole animation."""
    n = 2 * max(1, round(anim.duration / speed / 2))  # even: loops end as they start
    step = anim.duration / n
    for i in range(n + 1):
        anim.key("tails", "rotate", i * step, (12 if i % 2 else -8) * strength)


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    hand = rig["hand-front"]
    rig.add("katana", "hand-front", B.ahead((hand.world_x, hand.world_y), 0.028, hand.world_angle), KATANA_TURN,
            0.47)
    head = rig["head"]
    cx, cy, r = HEAD
    rig.add("tails", "head", ((cx - r * 0.95) / 100, (cy + r * 0.3) / 100), 195.0, 0.22)
    rig.add("swoosh", "torso", (0.05, 0.5), 90.0)
    B.order(fig, ["glow", ("tails", "tails"), *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, "torso",
                  ("badge", "torso"), "head", ("band", "head"), "katana", "arm-front", ("pauldron", "arm-front"), "forearm-front",
                  "hand-front", "swoosh"], hidden=("swoosh",))
    fig.dress(look)
    fig.mark("katana-tip", "katana", 0.47)

    def add(name, anim, strength=1.0):
        flutter(anim, strength)
        return fig.add(name, anim)

    add("idle", B.idle(fig, 1.0, breath={"katana": -4, "glow%": 1.06}), 0.4)
    add("run", B.run(fig, 0.5, swing={"back": 45, "front": 8}, extra={"torso": -14.0}, reach=0.12), 1.4)
    add("dead", B.dead(fig, BODY, drop={"katana": 60}))
    add("fly", B.fly(extra={"katana": (-20, 20)}), 1.2)

    slash = Anim(0.7)
    coil = {"arm-front": -30, "forearm-front": 20, "katana": 20, "torso": 8, "hip@": (-0.03, -0.02),
            "arm-back": 30}
    cut = {"arm-front": 60, "forearm-front": -10, "katana": 114, "torso": -14, "hip@": (0.07, -0.03),
           "arm-back": -30, "head": -6, "~foot-front@": (0.08, 0.0)}
    slash.poses([(0.0, {}), (0.22, coil, WIND), (0.4, cut, SNAP), (0.5, dict(cut, katana=140)), (0.7, {})])
    slash.show("swoosh", (0.33, "swoosh"), (0.48, None))
    slash.color("swoosh", (0.33, "#ffffffff"), (0.48, "#ffffff00"))
    slash.event(0.4)
    B.plant(fig, slash)
    add("attack_1", slash, 1.3)

    thrust = Anim(0.75)
    low = {"hip@": (-0.02, -0.07), "torso": -10, "arm-front": 40, "forearm-front": 40, "katana": -90,
           "arm-back": 40}
    lunge = {"hip@": (0.12, -0.06), "torso": -22, "arm-front": 85, "forearm-front": -10, "katana": 107,
             "arm-back": -40, "head": 10, "~foot-front@": (0.16, 0.0)}
    thrust.poses([(0.0, {}), (0.25, low, WIND), (0.45, lunge, SNAP), (0.56, lunge), (0.75, {})])
    thrust.event(0.45)
    B.plant(fig, thrust)
    add("attack_2", thrust, 1.3)

    spin = Anim(1.0)
    crouch = {"hip@": (0.0, -0.08), "torso": -16, "arm-front": -20, "katana": 10, "arm-back": 30}
    air = {"hip@": (0.06, 0.3), "hip": -200, "arm-front": 120, "katana": -100, "arm-back": 90,
           "~foot-front@": (0.05, 0.3), "~foot-back@": (0.05, 0.28)}
    land = {"hip@": (0.12, -0.05), "hip": -360, "torso": -18, "arm-front": 150, "forearm-front": -10,
            "katana": 18, "arm-back": -30, "~foot-front@": (0.14, 0.0), "~foot-back@": (0.06, 0.0)}
    spin.poses([(0.0, {}), (0.18, crouch, WIND), (0.4, air, LINEAR), (0.6, land, SNAP),
                (0.78, dict(land, hip=-360)), (1.0, {"hip": -360})])
    spin.event(0.6)
    spin.show("swoosh", (0.52, "swoosh"), (0.68, None))
    spin.color("swoosh", (0.52, "#ffffffff"), (0.68, "#ffffff00"))
    B.plant(fig, spin)
    add("skill_1", spin, 1.5)
    fig.attack_skills.add("skill_1")

    leave = Anim(0.5)
    tuck = {"~foot-front@": (0.06, 0.14), "~foot-back@": (-0.02, 0.1), "~foot-front": -30, "~foot-back": -40}
    leave.poses([(0.0, {}),
                 (0.14, {"hip@": (0.0, -0.08), "torso": -14, "arm-back": -30, "arm-front": -20}, WIND),
                 (0.5, dict(tuck, **{"hip@": (0.0, 0.06), "torso": 6, "arm-back": 150, "arm-front": 30}))])
    leave.key("root", "translate", 0.0, (0.0, 0.0)).key("root", "translate", 0.16, (0.0, 0.0), FALL)
    leave.key("root", "translate", 0.5, (0.0, 4.0))
    fig.fade(leave, 0.3, 0.5, "ff", "00")
    B.plant(fig, leave)
    add("jump_down", leave, 1.5)

    drop = Anim(0.5)
    drop.poses([(0.0, dict(tuck, **{"hip@": (0.0, 0.06), "arm-back": 120, "arm-front": 40})),
                (0.3, {"hip@": (0.0, 0.0), "arm-back": 60, "arm-front": 20}, SNAP),
                (0.38, {"hip@": (0.0, -0.1), "torso": -18, "arm-back": -20, "arm-front": -10}),
                (0.5, {})])
    drop.key("root", "translate", 0.0, (0.0, 4.0), [0.5, 0.0, 1.0, 1.0]).key("root", "translate", 0.3, (0.0, 0.0))
    fig.fade(drop, 0.0, 0.18, "00", "ff")
    B.plant(fig, drop)
    add("jump_up", drop, 1.5)
    fig.required += ["jump_down", "jump_up"]
    return fig
