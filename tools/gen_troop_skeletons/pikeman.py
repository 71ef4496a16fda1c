"""Pikeman: a long pike levelled far forward in both hands, a wide kettle hat."""

import body as B
from common import halo, human_limbs, on_bone, rank
from faces import face, new_head
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import GOLD, GOLD_LIP, IRON, LEATHER, SIDE, STEEL, TIER_METAL, TIER_NAMES, WOOD, tier, trim
from svg import Picture, poly, rrect, smooth

NAME = "pikeman"
HEAD = (2.0, 83.0, 18.5)
PIKE_TURN = 12.0
BODY = B.Body(hands={"back": (-0.04, 0.4), "front": (0.13, 0.43)},
              hand_angles={"back": PIKE_TURN, "front": PIKE_TURN}, feet=(-0.08, 0.08))
PIKE_BACK, PIKE_FRONT = 0.42, 1.22  # how far the pike reaches behind and ahead of the front hand
GRIP = -0.2  # where the back hand holds it


def head():
    cx, cy, r = HEAD
    pic = new_head(cx, cy, r, 1)

    def beard(p):
        p.shape(smooth((cx - r * 0.25, cy - r * 0.1), (cx + r * 0.2, cy - r * 0.55), (cx + r * 0.9, cy - r * 0.55),
                       (cx + r * 0.55, cy - r * 1.0), (cx - r * 0.05, cy - r * 0.95)),
                p.vgrad("#b08050", "#8a5a32", "#5a3418"), rim=False, line=1.0)
    face(pic, cx, cy, r, "calm", hair=beard)
    return sprite("pikeman-head", pic, "pikeman head with a short beard")


def hat(t, side):
    cx, cy, r = HEAD
    crest = t == 4
    pic = Picture((cx - r - 9, cy + r * 0.1, cx + r + 10, cy + r + (16 if crest else 6)))
    metal = TIER_METAL[t]
    if crest:
        cloth = SIDE[side]
        pic.shape(smooth((cx - 6, cy + r + 2), (cx - 12, cy + r + 12), (cx, cy + r + 16), (cx + 10, cy + r + 11),
                         (cx + 6, cy + r + 2)), pic.vgrad(*cloth))
    brim_y = cy + r * 0.38
    pic.shape(smooth((cx - r - 8, brim_y + 1), (cx, brim_y + 4.5), (cx + r + 9, brim_y + 1), (cx + r + 8, brim_y - 3),
                     (cx, brim_y - 1), (cx - r - 7, brim_y - 3)), pic.vgrad(*metal))
    pic.shape(smooth((cx - r * 0.85, brim_y + 2), (cx - r * 0.8, cy + r * 0.95), (cx, cy + r + 3),
                     (cx + r * 0.8, cy + r * 0.95), (cx + r * 0.9, brim_y + 2.5)), pic.vgrad(*metal))
    band = trim(t) if t > 1 else SIDE[side][1]
    pic.stroke(f"M{cx - r * 0.85:.1f} {brim_y + 4:.1f} Q{cx:.1f} {brim_y + 7.5:.1f} {cx + r * 0.88:.1f} "
               f"{brim_y + 4.5:.1f}", band, 2.6)
    if t >= 2:
        pic.stroke(f"M{cx:.1f} {cy + r + 2.5:.1f} Q{cx + 3:.1f} {cy + r * 0.8:.1f} {cx + 2:.1f} {brim_y + 5:.1f}",
                   metal[2] if t == 2 else GOLD[1], 1.6)
    pic.shine(f"M{cx - r * 0.55:.1f} {brim_y + 6:.1f} Q{cx - r * 0.5:.1f} {cy + r * 0.9:.1f} {cx:.1f} "
              f"{cy + r + 1:.1f}", 2.0, 0.65)
    pic.shine(f"M{cx - r - 4:.1f} {brim_y:.1f} L{cx - r * 0.3:.1f} {brim_y + 2:.1f}", 1.4, 0.6)
    return sprite(f"pikeman-hat-{TIER_NAMES[t]}" + (f"-{side}" if crest or t == 1 else ""), pic,
                  f"kettle hat, {TIER_NAMES[t]}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-14, 27, 15, 67))
    shape = smooth((-12, 66), (12, 66), (14, 44), (15, 28), (-14, 28), (-13.5, 45))
    pic.shape(shape, pic.vgrad(*cloth))
    # slashed doublet: pale stripes
    for x in (-7, 0, 7):
        pic.shape(poly((x - 1.6, 60), (x + 1.6, 60), (x + 1.2, 45), (x - 1.2, 45)), "#f4efe0", rim=False, line=0.8)
    pic.fill("M-13.5 33 L14.6 33 L15 28 L-14 28Z", cloth[2], 0.7)
    if t >= 2:
        metal = TIER_METAL[t]
        pic.shape(smooth((-11, 66), (11, 66), (12, 58), (0, 55), (-12, 58)), pic.vgrad(*metal), rim=False, line=1.0)
        if t >= 3:
            pic.shape(smooth((-10, 58), (11, 58), (12, 44), (-10, 43)), pic.vgrad(*metal), rim=False, line=1.0)
            pic.stroke("M-9 57 Q1 55 11 57", GOLD[1] if t == 3 else GOLD_LIP, 1.6)
            pic.shine("M-7 55 Q-8 50 -7 46", 1.8, 0.6)
    pic.shape(rrect(-14, 37, 29, 5, 1.5), pic.vgrad(*LEATHER), rim=False, line=1.0)
    pic.shape(rrect(8, 36, 5.5, 7, 1.2), GOLD[1], rim=False, line=0.9)
    return sprite(f"pikeman-torso-{TIER_NAMES[t]}-{side}", pic, f"pikeman doublet, {TIER_NAMES[t]}, {side}")


def pike(t):
    back, front = PIKE_BACK * 100, PIKE_FRONT * 100
    pic = Picture((-back - 2, -6, front + 2, 6))
    if t == 4:
        pic.fill(f"M{front - 24:.1f} -9 L{front + 4:.1f} 0 L{front - 24:.1f} 9Z",
                 pic.linear([(0, "#fff1a0", 0), (1, "#fff1a0", 0.7)], 0, 0, 1, 0))
    shaft = ("#8a5a32", "#5a3418", "#3a2010") if t == 3 else WOOD
    pic.shape(rrect(-back, -1.7, back + front - 12, 3.4, 1.5), pic.vgrad(*shaft))
    head = {1: IRON, 2: IRON, 3: STEEL, 4: GOLD}[t]
    pic.shape(poly((front - 16, 0), (front - 11, 4.2), (front, 0), (front - 11, -4.2)), pic.vgrad(*head))
    pic.stroke(f"M{front - 14:.1f} 0 L{front - 2:.1f} 0", head[2], 0.9)
    collar = {1: LEATHER, 2: IRON, 3: GOLD, 4: GOLD}[t]
    pic.shape(rrect(front - 19, -2.6, 4, 5.2, 1.2), pic.vgrad(*collar), rim=False, line=0.9)
    if t >= 2:
        pic.shape(rrect(front - 32, -2.1, 14, 4.2, 1), collar[1], rim=False, line=0.8)
    pic.shape(rrect(-back - 1, -2.2, 4, 4.4, 1.2), collar[1], rim=False, line=0.8)
    pic.shine(f"M{-back + 4:.1f} 0.8 L{front - 20:.1f} 0.8", 1.0, 0.5)
    return sprite(f"pikeman-pike-{TIER_NAMES[t]}", pic, f"pike, {TIER_NAMES[t]}; the front hand at the origin",
                  "bone")


def pennant(side):
    cloth = SIDE[side]
    pic = Picture((-1, -12, 17, 1))
    pic.shape("M0 0 L16 -1 Q11 -5 15 -10 L0 -7Z", pic.vgrad(*cloth))
    pic.stroke("M1 -3 L14 -3.5", cloth[0], 1.0, 0.8)
    return sprite(f"pikeman-pennant-{side}", pic, f"pike pennant, {side}", "bone")


def look(fig, side, level):
    t = tier(level)
    out = human_limbs(side, level=level)
    out.update({
        "glow": halo(level, 0.55, 1.4),
        "torso": torso(t, side),
        "head": head(),
        "hat": hat(t, side),
        "pike": pike(t),
        "pennant": pennant(side),
        "badge": rank(level, on_bone(fig, "arm-front", 0.075), 0.55),
    })
    return out


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    hand = rig["hand-front"]
    grip_at = B.ahead((hand.world_x, hand.world_y), 0.028, hand.world_angle)
    rig.add("pike", "hand-front", grip_at, PIKE_TURN, PIKE_FRONT)
    rig.add("pennant", "pike", B.ahead(grip_at, PIKE_FRONT - 0.22, PIKE_TURN), PIKE_TURN - 90.0, 0.16)
    B.order(fig, ["glow", *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, "torso", "head", ("hat", "head"), "pennant",
                  "pike", "arm-front", ("pauldron", "arm-front"), ("badge", "arm-front"), "forearm-front",
                  "hand-front"])
    fig.dress(lambda side, level: look(fig, side, level))
    fig.mark("pike-tip", "pike")

    def add(name, anim, hands=True):
        if hands:
            B.grip(fig, anim, "pike", (GRIP, 0.0))
        anim.key("pennant", "rotate", 0.0, -6.0).key("pennant", "rotate", anim.duration / 2, 8.0)
        anim.key("pennant", "rotate", anim.duration, -6.0)
        return fig.add(name, anim)

    add("idle", B.idle(fig, breath={"pike": 1.5, "glow%": 1.05}, still=("arm-back", "forearm-back")))
    add("run", B.run(fig, swing={"back": 4, "front": 6}, extra={"pike": lambda p: 3.0 * (p % 0.5 > 0.25)}))
    add("dead", B.dead(fig, BODY, drop={"pike": 70}), hands=False)
    add("fly", B.fly(extra={"pike": (-60, -50)}), hands=False)

    def thrust(duration, strike, draw, push, lift=0.0):
        anim = Anim(duration)
        back = {"pike@": (-draw, 0.0), "arm-front": -10 + lift, "pike": -lift, "torso": 6, "hip@": (-0.03, -0.01)}
        out = {"pike@": (push, 0.0), "arm-front": 12 + lift, "forearm-front": -8, "pike": -lift - 4, "torso": -10,
               "hip@": (0.05, -0.03), "head": -5, "~foot-front@": (0.06, 0.0)}
        anim.poses([(0.0, {}), (strike - 0.2, back, WIND), (strike, out, SNAP), (strike + 0.12, out),
                    (duration, {})])
        anim.event(strike)
        B.plant(fig, anim)
        return anim

    add("attack_1", thrust(0.75, 0.45, 0.1, 0.2))
    add("attack_2", thrust(0.8, 0.48, 0.08, 0.16, lift=18.0))

    lunge = Anim(1.0)
    coil = {"pike@": (-0.14, 0.0), "arm-front": -14, "torso": 10, "hip@": (-0.05, -0.04), "head": 6,
            "~foot-back@": (-0.03, 0.0)}
    far = {"pike@": (0.28, 0.0), "arm-front": 16, "forearm-front": -10, "pike": 14, "torso": -20,
           "hip@": (0.16, -0.09), "head": -4, "~foot-front@": (0.22, 0.0), "~foot-back@": (0.04, 0.0),
           "~foot-back": -25}
    lunge.poses([(0.0, {}), (0.34, coil, WIND), (0.58, far, SNAP), (0.74, far), (1.0, {})])
    lunge.event(0.58)
    B.plant(fig, lunge)
    add("skill_1", lunge)
    fig.attack_skills.add("skill_1")
    return fig
