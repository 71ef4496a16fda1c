"""Orc: a big green brute, half again as tall as a soldier, with a huge club (a cleaver later)
over the shoulder; bare-chested at first, armour only at high levels."""

import body as B
from common import halo, rank, trail
from faces import eye
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import (GOLD, GOLD_LIP, IRON, LEATHER, SIDE, STEEL, TIER_METAL, TIER_NAMES, WOOD, boot, fist, limb,
                   pauldron, tier, trim)
from svg import INK, Picture, circle, ellipse, poly, rrect, smooth

NAME = "orc"
GREEN = ("#b5e07a", "#86c04a", "#4f8a2a")
HEAD = (11.0, 106.0, 22.0)
BODY = B.Body(hip=0.5, hip_w=0.06, thigh=0.21, shin=0.2, ankle=0.085, foot=0.11, feet=(-0.11, 0.11),
              torso=0.38, lean=-8.0, shoulder=0.31, shoulder_across={"back": 0.04, "front": -0.02},
              upper_arm=0.2, forearm=0.19, hand=0.07, head=0.5, height=1.5,
              hands={"back": (0.09, 0.43), "front": (0.17, 0.62)}, hand_angles={"back": -70.0, "front": 120.0},
              elbows={"back": -1, "front": -1})
CLUB_TURN = 120.0


def head(t):
    cx, cy, r = HEAD
    pic = Picture((cx - r - 8, cy - r - 4, cx + r + 6, cy + r + 12))
    # topknot
    pic.shape(smooth((cx - 9, cy + r - 2), (cx - 16, cy + r + 8), (cx - 10, cy + r + 12), (cx - 2, cy + r + 6),
                     (cx + 2, cy + r - 1)), pic.vgrad("#4a4d6a", "#2e3048", "#1b1c2e"))
    # ear
    pic.shape(poly((cx - r * 0.55, cy + 4), (cx - r - 8, cy + 10), (cx - r * 0.5, cy - 4)), pic.vgrad(*GREEN))
    skull = smooth((cx - r, cy + r * 0.5), (cx - r * 0.3, cy + r * 1.05), (cx + r * 0.7, cy + r * 0.85),
                   (cx + r * 1.05, cy + r * 0.1), (cx + r * 1.15, cy - r * 0.55), (cx + r * 0.6, cy - r * 1.05),
                   (cx - r * 0.4, cy - r * 0.95), (cx - r * 0.95, cy - r * 0.4))
    pic.shape(skull, pic.vgrad(*GREEN))
    # jaw shade and brow
    pic.fill(smooth((cx - r * 0.2, cy - r * 0.3), (cx + r * 1.1, cy - r * 0.45), (cx + r * 0.6, cy - r * 1.0),
                    (cx - r * 0.4, cy - r * 0.9)), GREEN[2], 0.35)
    pic.shape(smooth((cx + r * 0.05, cy + r * 0.42), (cx + r * 1.0, cy + r * 0.35), (cx + r * 0.98, cy + r * 0.15),
                     (cx + r * 0.1, cy + r * 0.22)), GREEN[2], rim=False, line=1.0)
    eye(pic, cx + r * 0.62, cy + r * 0.08, r * 0.17, "fierce")
    pic.fill(circle(cx + r * 0.64, cy + r * 0.06, r * 0.05), "#ffdd44")
    # mouth and tusks
    pic.stroke(f"M{cx + r * 0.35:.1f} {cy - r * 0.5:.1f} Q{cx + r * 0.8:.1f} {cy - r * 0.62:.1f} "
               f"{cx + r * 1.08:.1f} {cy - r * 0.45:.1f}", INK, 1.5)
    for x, h in ((0.55, 0.32), (0.92, 0.28)):
        pic.shape(poly((cx + r * (x - 0.08), cy - r * 0.52), (cx + r * x, cy - r * (0.52 - h)),
                       (cx + r * (x + 0.08), cy - r * 0.52)), "#fff8e0", rim=False, line=1.0)
    pic.shape(circle(cx + r * 1.08, cy - r * 0.05, r * 0.16), GREEN[1], rim=True, line=1.0)
    pic.fill(circle(cx + r * 1.0, cy - r * 0.03, r * 0.12), GREEN[1])
    if t >= 2:
        metal = TIER_METAL[t]
        cap = smooth((cx - r * 0.95, cy + r * 0.45), (cx - r * 0.5, cy + r * 1.2), (cx + r * 0.55, cy + r * 1.05),
                     (cx + r * 0.95, cy + r * 0.5), (cx + r * 0.2, cy + r * 0.55), (cx - r * 0.5, cy + r * 0.35))
        if t >= 3:  # horns
            for sx in (-1, 1):
                base = cx + sx * r * 0.45
                pic.shape(smooth((base - 3, cy + r * 0.85), (base + sx * 9, cy + r * 1.35), (base + sx * 10, cy + r + 12),
                                 (base + 3, cy + r * 0.95)), pic.vgrad("#fff8e0", "#e8dcc0", "#b8a888"))
        pic.shape(cap, pic.vgrad(*metal))
        pic.stroke(f"M{cx - r * 0.9:.1f} {cy + r * 0.5:.1f} Q{cx:.1f} {cy + r * 0.4:.1f} {cx + r * 0.9:.1f} "
                   f"{cy + r * 0.55:.1f}", trim(t), 2.0)
        pic.shine(f"M{cx - r * 0.55:.1f} {cy + r * 0.85:.1f} Q{cx - r * 0.1:.1f} {cy + r * 1.08:.1f} "
                  f"{cx + r * 0.35:.1f} {cy + r * 0.95:.1f}", 2.0, 0.7)
    else:
        pic.shine(f"M{cx - r * 0.5:.1f} {cy + r * 0.7:.1f} Q{cx:.1f} {cy + r * 0.95:.1f} {cx + r * 0.4:.1f} "
                  f"{cy + r * 0.8:.1f}", 2.0, 0.45)
    return sprite(f"orc-head-{TIER_NAMES[t]}", pic, f"orc head, {TIER_NAMES[t]}")


def paint(side):
    """War paint on the cheek in the side's colour."""
    cx, cy, r = HEAD
    pic = Picture((cx + r * 0.15, cy - r * 0.4, cx + r * 0.5, cy + r * 0.12))
    pic.fill(poly((cx + r * 0.25, cy + r * 0.05), (cx + r * 0.45, cy + r * 0.08), (cx + r * 0.35, cy - r * 0.35),
                  (cx + r * 0.18, cy - r * 0.32)), SIDE[side][1], 0.9)
    return sprite(f"orc-paint-{side}", pic, f"orc war paint, {side}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-27, 36, 29, 96))
    # loincloth flap
    pic.shape(smooth((-9, 51), (15, 51), (14, 34), (3, 30), (-8, 35)), pic.vgrad(*cloth))
    chest = smooth((-22, 92), (18, 95), (28, 78), (22, 56), (20, 44), (-19, 44), (-25, 60), (-26, 80))
    if t == 4:
        pic.shape(chest, pic.vgrad(*GOLD))
        pic.stroke("M-20 88 Q0 92 20 88", GOLD_LIP, 2.0)
        pic.shape(circle(4, 70, 5), pic.vgrad(*cloth), rim=False, line=1.0)
    else:
        pic.shape(chest, pic.vgrad(*GREEN))
        # muscles
        pic.stroke("M-8 80 Q2 72 14 80", GREEN[2], 1.4, 0.8)
        pic.stroke("M2 76 L2 58", GREEN[2], 1.2, 0.6)
        for y in (66, 59):
            pic.stroke(f"M-4 {y} Q2 {y - 2} 8 {y}", GREEN[2], 1.1, 0.55)
        pic.fill(ellipse(-12, 82, 6, 3), GREEN[0], 0.5)
        # a sash in the side's colour across the chest
        pic.shape(poly((-23, 84), (-15, 90), (20, 56), (13, 50)), pic.vgrad(*cloth), rim=False, line=1.1)
        pic.stroke("M-17 84 L15 55", cloth[0], 1.2, 0.6)
        if t == 3:  # steel harness with gold studs
            pic.shape(poly((-20, 86), (-14, 89), (16, 55), (10, 52)), pic.vgrad(*STEEL), rim=False, line=1.0)
            pic.shape(smooth((-6, 76), (10, 76), (11, 64), (-5, 63)), pic.vgrad(*STEEL), rim=False, line=1.0)
            pic.shape(circle(2, 70, 2.6), GOLD[1], rim=False, line=0.9)
        elif t == 2:
            pic.shape(poly((-20, 86), (-15, 89), (16, 55), (11, 52)), pic.vgrad(*LEATHER), rim=False, line=1.0)
            for i in range(4):
                pic.dot(-14 + i * 8, 82 - i * 8.6, 1.2, IRON[0])
    belt = GOLD if t == 4 else LEATHER
    pic.shape(rrect(-21, 45, 43, 7, 2), pic.vgrad(*belt), rim=False, line=1.1)
    pic.shape(circle(7, 48.5, 4.2), pic.vgrad("#fff8e0", "#e8dcc0", "#b8a888"), rim=False, line=1.0)
    pic.dot(5.6, 49, 0.9, INK)
    pic.dot(8.4, 49, 0.9, INK)
    pic.shine("M-20 78 Q-21 66 -17 58", 2.4, 0.45)
    return sprite(f"orc-torso-{TIER_NAMES[t]}-{side}", pic, f"orc chest, {TIER_NAMES[t]}, {side} loincloth")


def club(t):
    """Along its bone from the grip; a club at first, a cleaver from level 7."""
    pic = Picture((-8, -13, 64, 13))
    if t <= 2:
        pic.shape(smooth((-6, -2.5), (20, -3.5), (48, -9), (62, -7), (63, 6), (50, 10), (22, 4), (-6, 2.5)),
                  pic.vgrad(*WOOD))
        pic.stroke("M24 1 Q40 4 56 2", WOOD[2], 1.1, 0.7)
        pic.shape(rrect(-7, -3.2, 12, 6.4, 2), LEATHER[2], rim=False, line=1.0)
        spikes = [(34, 6.5), (44, 9), (54, 9.5), (40, -7), (52, -8.5)] if t == 2 else [(38, 7.5), (50, -8)]
        for x, y in spikes:
            d = 3.2 if y > 0 else -3.2
            pic.shape(poly((x - 2, y - d * 0.3), (x, y + d), (x + 2, y - d * 0.3)), IRON[1], rim=False, line=0.9)
        if t == 2:
            pic.shape(rrect(28, -6, 3, 11, 1), IRON[1], rim=False, line=0.9)
            pic.shape(rrect(58, -8.5, 3, 16, 1), IRON[1], rim=False, line=0.9)
        pic.shine("M22 3 Q40 6 57 5", 1.6, 0.5)
    else:
        metal = STEEL if t == 3 else GOLD
        if t == 4:
            pic.fill("M8 -14 L64 -14 L64 14 L8 14Z", pic.linear([(0, "#fff1a0", 0), (1, "#fff1a0", 0.6)], 0, 0, 1, 0))
        pic.shape(rrect(-7, -3, 24, 6, 2), LEATHER[2])
        pic.shape(smooth((14, 4), (16, 12.5), (62, 12), (63, -4), (50, -10), (18, -6)), pic.vgrad(*metal))
        pic.stroke("M18 -4 Q40 -8 60 -3", metal[2], 1.3, 0.8)
        pic.shape(circle(55, 6, 2.6), "#1d1b38", rim=False, line=0)
        pic.shape(rrect(14, -6.5, 4, 13, 1.4), GOLD[1] if t == 3 else GOLD_LIP, rim=False, line=1.0)
        pic.shine("M20 9 L58 9", 1.6, 0.8)
    name = "club" if t <= 2 else "cleaver"
    return sprite(f"orc-{name}-{TIER_NAMES[t]}", pic, f"orc {name}, {TIER_NAMES[t]}; grip at the origin", "bone")


def limbs(t):
    bracer = {1: LEATHER, 2: IRON, 3: STEEL, 4: GOLD}[t]
    out = {}
    arm = limb("orc-arm", 0.2, 8.0, 6.6, GREEN, comment="orc upper arm, shoulder at the bone")
    fore = limb(f"orc-forearm-{TIER_NAMES[t]}", 0.19, 6.6, 6.2, GREEN, bands=[(8, 19.5, bracer)],
                comment=f"orc forearm with a {TIER_NAMES[t]} bracer")
    hand = fist("orc-fist", 6.8, GREEN)
    pants = ("#9a6a40", "#6e4526", "#4a2c16")
    thigh = limb("orc-thigh", 0.21, 8.5, 7.2, pants, comment="orc leather breeches, hip at the bone")
    shin = limb("orc-shin", 0.2, 7.0, 6.2, GREEN, bands=[(4, 10, LEATHER), (13, 16, LEATHER)],
                comment="orc shin with leg wraps")
    foot = boot("orc-foot", GREEN, ankle=8.5, toe=13, heel=5, top=4, comment="orc bare foot, toes forward")
    for s in ("back", "front"):
        out.update({f"arm-{s}": arm, f"forearm-{s}": fore, f"hand-{s}": hand, f"thigh-{s}": thigh,
                    f"shin-{s}": shin, f"foot-{s}": foot})
    if t >= 2:
        out["pauldron"] = pauldron(t, 10.0, "pauldron-orc")
    return out


def look(side, level):
    t = tier(level)
    out = limbs(t)
    out.update({
        "glow": halo(level, 0.75, 2.0),
        "torso": torso(t, side),
        "head": head(t),
        "paint": paint(side),
        "club": club(t),
        "badge": rank(level, (-0.12, 0.78), 0.8),
        "swoosh": trail((0.05, 0.75), 0.7, -20.0),
    })
    return out


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    hand = rig["hand-front"]
    rig.add("club", "hand-front", B.ahead((hand.world_x, hand.world_y), 0.045, hand.world_angle), CLUB_TURN, 0.62)
    rig.add("swoosh", "torso", (0.05, 0.75), 90.0)
    B.order(fig, ["glow", *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, "torso", ("badge", "torso"), "head", ("paint", "head"), "club",
                  "arm-front", ("pauldron", "arm-front"), "forearm-front", "hand-front", "swoosh"],
            hidden=("swoosh",))
    fig.dress(look)
    fig.mark("club-head", "club", 0.58)

    fig.add("idle", B.idle(fig, 1.4, breath={"hip@": (0.0, -0.02), "torso%": (1.0, 1.03), "club": 3,
                                             "glow%": 1.05}))
    fig.add("walk", B.walk(fig, 1.1, swing={"back": 20, "front": 5}, reach=0.1, lift=0.07))
    fig.add("run", B.run(fig, 0.7, swing={"back": 35, "front": 8}, reach=0.13, lift=0.1))
    fig.add("dead", B.dead(fig, BODY, 0.9, drop={"club": 40}, fade=(0.65, 0.9)))
    fig.add("dead2", B.dead(fig, BODY, 0.9, drop={"club": 40}, fade=(0.65, 0.9)))
    fig.add("fly", B.fly(0.7, extra={"club": (-20, 10)}))

    smash = Anim(0.9)
    up = {"arm-front": 70, "forearm-front": 10, "club": -20, "torso": 10, "head": 8, "hip@": (-0.03, 0.01),
          "arm-back": 30}
    hit = {"arm-front": -45, "forearm-front": -10, "club": -64, "torso": -16, "head": -8, "hip@": (0.06, -0.05),
           "arm-back": -20, "~foot-front@": (0.07, 0.0)}
    smash.poses([(0.0, {}), (0.34, up, WIND), (0.52, hit, SNAP), (0.64, dict(hit, club=-95)), (0.9, {})])
    smash.show("swoosh", (0.44, "swoosh"), (0.6, None))
    smash.color("swoosh", (0.44, "#ffffffff"), (0.6, "#ffffff00"))
    smash.event(0.52)
    B.plant(fig, smash)
    fig.add("attack_1", smash)

    swing = Anim(0.85)
    back = {"arm-front": 10, "forearm-front": 30, "club": 30, "torso": 14, "head": 6, "hip@": (-0.04, 0.0),
            "arm-back": -20}
    across = {"arm-front": -15, "forearm-front": -40, "club": -51, "torso": -14, "head": -6,
              "hip@": (0.05, -0.03), "arm-back": 25, "~foot-front@": (0.05, 0.0)}
    swing.poses([(0.0, {}), (0.3, back, WIND), (0.5, across, SNAP), (0.62, dict(across, club=-80)), (0.85, {})])
    swing.show("swoosh", (0.42, "swoosh"), (0.58, None))
    swing.color("swoosh", (0.42, "#ffffffff"), (0.58, "#ffffff00"))
    swing.event(0.5)
    B.plant(fig, swing)
    fig.add("attack_2", swing)

    quake = Anim(1.1)
    crouch = {"hip@": (0.0, -0.06), "torso": -12, "arm-front": 20, "club": -10, "arm-back": 20}
    leap = {"hip@": (0.03, 0.16), "torso": 12, "head": 10, "arm-front": 95, "forearm-front": 15, "club": -25,
            "~foot-front@": (0.03, 0.12), "~foot-back@": (0.0, 0.1), "~foot-back": -20, "~foot-front": 10}
    slam = {"hip@": (0.08, -0.09), "torso": -24, "head": -10, "arm-front": -50, "forearm-front": -10,
            "club": -84, "~foot-front@": (0.1, 0.0)}
    quake.poses([(0.0, {}), (0.2, crouch, WIND), (0.42, leap), (0.62, slam, SNAP), (0.86, slam), (1.1, {})])
    quake.event(0.62)
    B.plant(fig, quake)
    B.grip(fig, quake, "club", (0.1, 0.0))
    fig.add("skill_1", quake)
    fig.attack_skills.add("skill_1")
    fig.required += ["walk", "dead2"]
    return fig
