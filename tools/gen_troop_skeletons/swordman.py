"""Swordman: a footman with a short sword, a small round buckler and an open helmet."""

import math

import body as B
from common import halo, human_limbs, on_bone, rank, trail
from faces import face, helmet_outline, new_head
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import GOLD, GOLD_LIP, IRON, LEATHER, SIDE, STEEL, TIER_METAL, TIER_NAMES, WHITE, tier, trim
from svg import INK, Picture, circle, poly, rrect, smooth

NAME = "swordman"
HEAD = (2.0, 84.0, 19.0)  # centre and radius, design px
SWORD_TURN = 50.0
BODY = B.Body(hands={"back": (0.16, 0.47), "front": (0.09, 0.37)},
              hand_angles={"back": 10.0, "front": SWORD_TURN})
SHIELD_AT = (19.5, 48.0)


def hair(pic):
    cx, cy, r = HEAD
    pic.shape(smooth((cx - r * 1.0, cy + r * 0.3), (cx - r * 0.2, cy + r * 0.45), (cx - r * 0.22, cy - r * 0.2),
                     (cx - r * 0.5, cy - r * 0.7), (cx - r * 0.95, cy - r * 0.45)),
              pic.vgrad("#9a6a40", "#6e4526", "#4a2c16"), rim=False, line=1.1)


def head(mood="calm"):
    cx, cy, r = HEAD
    pic = new_head(cx, cy, r, 1)
    face(pic, cx, cy, r, mood, hair=hair)
    name = "swordman-head" if mood == "calm" else f"swordman-head-{mood}"
    return sprite(name, pic, f"swordman head ({mood}), facing right")


def helmet(t, side):
    cx, cy, r = HEAD
    tall = 15 if t == 4 else 10
    pic = Picture((cx - r - 4, cy - r * 0.45, cx + r + 7, cy + r + 3 + (tall if t >= 3 else 0)))
    metal = TIER_METAL[t]
    if t >= 3:  # plume
        plume = SIDE[side]
        d = smooth((cx - 3, cy + r), (cx - 14, cy + r + tall * 0.8), (cx - 2, cy + r + tall),
                   (cx + 9, cy + r + tall * 0.6), (cx + 6, cy + r - 1))
        pic.shape(d, pic.vgrad(*plume))
        pic.stroke(f"M{cx - 7:.1f} {cy + r + tall * 0.55:.1f} Q{cx - 1:.1f} {cy + r + tall * 0.7:.1f} "
                   f"{cx + 4:.1f} {cy + r + tall * 0.45:.1f}", plume[0], 1.4, 0.8)
    dome, edge = helmet_outline(cx, cy, r, front=0.45, back=-0.15, brim=4.5)
    pic.shape(dome, pic.vgrad(*metal))
    band = trim(t)
    pic.stroke(edge, band, 2.6)
    if t == 1:  # stitched leather cap
        pic.stroke(f"M{cx + 1:.1f} {cy + r + 2:.1f} Q{cx + 6:.1f} {cy + r * 0.75:.1f} {cx + 5:.1f} "
                   f"{cy + r * 0.5:.1f}", LEATHER[2], 1.1, 0.9)
    else:
        ridge = metal[2] if t < 3 else GOLD[1]
        pic.stroke(f"M{cx - 1:.1f} {cy + r + 2.2:.1f} Q{cx + 7:.1f} {cy + r * 0.8:.1f} {cx + 7:.1f} "
                   f"{cy + r * 0.5:.1f}", ridge, 2.0)
        for x, y in ((-r * 0.55, -0.05), (0, 0.2), (r * 0.55, 0.35)):
            pic.dot(cx + x, cy + r * y + 1.0, 0.8, metal[0] if t < 3 else GOLD[0])
    pic.shine(f"M{cx - r * 0.6:.1f} {cy + r * 0.65:.1f} Q{cx - r * 0.2:.1f} {cy + r * 0.98:.1f} "
              f"{cx + r * 0.3:.1f} {cy + r * 0.95:.1f}", 2.0, 0.7)
    pic.dot(cx - r * 0.7, cy + r * 0.45, 1.0, WHITE, 0.9)
    sided = f"-{side}" if t >= 3 else ""
    return sprite(f"swordman-helmet-{TIER_NAMES[t]}{sided}", pic, f"swordman open helmet, {TIER_NAMES[t]}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-15, 27, 16, 67))
    shape = smooth((-12, 66), (12, 66), (14, 44), (16, 28), (-15, 28), (-14, 45))
    pic.shape(shape, pic.vgrad(*cloth))
    pic.fill(f"M-14 33 L15.5 33 L16 28 L-15 28Z", cloth[2], 0.7)
    pic.stroke("M1 29 L1 35", INK, 1.1, 0.6)
    if t == 1:
        pic.shape(poly((-3, 66), (4, 57), (9, 66)), "#f7c8a0", rim=False, line=1.0)
    if t == 2:  # mail shoulders
        pic.shape(smooth((-13, 66), (13, 66), (14, 55), (0, 51), (-14, 55)), pic.vgrad(*IRON), rim=False, line=1.0)
        for x in range(-10, 13, 4):
            pic.stroke(f"M{x} 56 q2 -2 4 0", IRON[2], 0.9)
            pic.stroke(f"M{x - 2} 60 q2 -2 4 0", IRON[2], 0.9)
    if t >= 3:  # breastplate
        metal = STEEL if t == 3 else GOLD
        plate = smooth((-12, 64), (12, 64), (14, 48), (10, 38), (-12, 38), (-13, 50))
        pic.shape(plate, pic.vgrad(*metal))
        pic.stroke("M-9 63.5 Q0 60 11 63.5", GOLD[1] if t == 3 else GOLD_LIP, 1.8)
        pic.stroke("M5 62 Q7 50 4 39", metal[2], 1.2, 0.8)
        if t == 4:
            pic.shape(circle(-1, 51, 4.2), pic.vgrad(*SIDE[side]), rim=False, line=0.9)
        pic.shine("M-9 59 Q-10 50 -7 43", 2.0, 0.6)
    belt_colour = LEATHER if t < 4 else GOLD
    pic.shape(rrect(-14.5, 37, 30, 5, 1.5), pic.vgrad(*belt_colour), rim=False, line=1.0)
    pic.shape(rrect(7, 36, 6, 7, 1.2), GOLD[1] if t < 4 else GOLD[0], rim=False, line=1.0)
    if t < 3:
        pic.shine("M-10 61 Q-12 52 -10 45", 2.2, 0.45)
    return sprite(f"swordman-torso-{TIER_NAMES[t]}-{side}", pic, f"swordman tunic, {TIER_NAMES[t]}, {side}")


def sword(t):
    pic = Picture((-8, -7, 46, 7))
    blade = GOLD if t == 4 else (IRON if t == 1 else STEEL)
    if t == 4:
        pic.fill("M4 -8 L40 -6 L50 0 L40 6 L4 8Z", pic.linear([(0, "#fff1a0", 0.7), (1, "#ffc531", 0)], 0, 0, 1, 0))
    pic.shape(poly((5, -3.2), (37, -3.2), (45, 0), (37, 3.2), (5, 3.2)), pic.vgrad(blade[0], blade[1], blade[2]))
    pic.stroke("M7 0.2 L36 0.2", blade[2], 1.0, 0.8)
    pic.shine("M8 1.8 L35 1.8", 1.2, 0.8)
    guard = GOLD if t >= 3 else (LEATHER if t == 1 else IRON)
    pic.shape(rrect(2.6, -6.5, 3.2, 13, 1.4), pic.vgrad(*guard))
    pic.shape(rrect(-5, -1.8, 8, 3.6, 1.2), LEATHER[2])
    pic.shape(circle(-6, 0, 2.4), pic.vgrad(*(GOLD if t >= 2 else IRON)))
    return sprite(f"swordman-sword-{TIER_NAMES[t]}", pic, f"short sword, {TIER_NAMES[t]}; grip at the origin",
                  "bone")


def buckler(t, side):
    x, y = SHIELD_AT
    pic = Picture((x - 11, y - 11, x + 11, y + 11))
    rim = TIER_METAL[t]
    pic.shape(circle(x, y, 10.5), pic.vgrad(*rim))
    pic.shape(circle(x, y, 7.6), pic.vgrad(*SIDE[side]), rim=False, line=1.0)
    if t >= 3:
        pic.stroke(f"M{x - 7.6:.1f} {y:.1f} A7.6 7.6 0 0 1 {x + 7.6:.1f} {y:.1f}", GOLD[0], 1.0, 0.8)
    boss = GOLD if t >= 3 else IRON
    pic.shape(circle(x, y, 3.2), pic.vgrad(*boss), rim=False, line=1.0)
    for a in range(0, 360, 60):
        pic.dot(x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)), 0.7,
                rim[0] if t > 1 else LEATHER[2])
    pic.shine(f"M{x - 6:.1f} {y + 5:.1f} Q{x - 2:.1f} {y + 8:.1f} {x + 3:.1f} {y + 7.5:.1f}", 1.6, 0.7)
    return sprite(f"swordman-buckler-{TIER_NAMES[t]}-{side}", pic, f"buckler, {TIER_NAMES[t]}, {side}")


def look(fig, side, level):
    t = tier(level)
    out = human_limbs(side, level=level)
    out.update({
        "glow": halo(level, 0.55, 1.5),
        "torso": torso(t, side),
        "head": head(),
        ("head", "shout"): head("shout"),
        "helmet": helmet(t, side),
        "shield": buckler(t, side),
        "sword": sword(t),
        "badge": rank(level, on_bone(fig, "arm-front", 0.075), 0.55),
        "swoosh": trail((0.02, 0.5), 0.45, -15.0),
    })
    return out


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    hand = rig["hand-front"]
    rig.add("sword", "hand-front", B.ahead((hand.world_x, hand.world_y), 0.029, hand.world_angle), SWORD_TURN, 0.45)
    rig.add("shield", "hand-back", (rig["hand-back"].world_x, rig["hand-back"].world_y), 0.0)
    rig.add("swoosh", "torso", (0.0, 0.55), 90.0)
    B.order(fig, ["glow", *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, "torso", "head", ("helmet", "head"), "shield",
                  "sword", "arm-front", ("pauldron", "arm-front"), ("badge", "arm-front"), "forearm-front",
                  "hand-front", "swoosh"], hidden=("swoosh",))
    fig.dress(lambda side, level: look(fig, side, level))
    fig.mark("sword-tip", "sword")
    fig.mark("hand", "hand-front", 0.03)

    fig.add("idle", B.idle(fig, breath={"sword": -3, "glow%": 1.06}))
    fig.add("run", B.run(fig, swing={"back": 12, "front": 10}, extra={"sword": -20}))
    fig.add("dead", B.dead(fig, BODY, drop={"sword": -80, "forearm-front": 40}))
    fig.add("fly", B.fly(extra={"sword": (-20, 10)}))

    slash = Anim(0.8)
    wind = {"arm-front": 125, "forearm-front": 25, "sword": 35, "torso": 8, "head": 6, "hip@": (-0.02, 0.0),
            "arm-back": -15}
    strike = {"arm-front": 5, "forearm-front": -10, "sword": -35, "torso": -10, "head": -6,
              "hip@": (0.05, -0.03), "arm-back": 10, "~foot-front@": (0.05, 0.0)}
    slash.poses([(0.0, {}), (0.3, wind, WIND), (0.47, strike, SNAP), (0.6, dict(strike, sword=-75, **{"arm-front": -10})),
                 (0.8, {})])
    slash.show("swoosh", (0.4, "swoosh"), (0.56, None))
    slash.color("swoosh", (0.4, "#ffffffff"), (0.56, "#ffffff00"))
    slash.event(0.47)
    B.plant(fig, slash)
    fig.add("attack_1", slash)

    thrust = Anim(0.7)
    draw = {"arm-front": -35, "forearm-front": 70, "sword": -95, "torso": 6, "hip@": (-0.03, -0.01),
            "arm-back": 20}
    stab = {"arm-front": 55, "forearm-front": -5, "sword": -84, "torso": -16, "head": -8,
            "hip@": (0.07, -0.035), "arm-back": -10, "~foot-front@": (0.08, 0.0)}
    thrust.poses([(0.0, {}), (0.24, draw, WIND), (0.42, stab, SNAP), (0.52, stab), (0.7, {})])
    thrust.event(0.42)
    B.plant(fig, thrust)
    fig.add("attack_2", thrust)

    cry = Anim(1.0)
    crouch = {"hip@": (0.0, -0.04), "torso": -10, "arm-front": -10, "forearm-front": 30, "sword": -20}
    raised = {"hip@": (0.0, 0.01), "torso": 8, "head": 14, "arm-front": 125, "forearm-front": 10,
              "sword": -98, "arm-back": 40, "forearm-back": 30}
    cry.poses([(0.0, {}), (0.18, crouch, WIND), (0.36, raised, SNAP), (0.75, dict(raised, head=18, sword=-92)),
               (1.0, {})])
    cry.show("head", (0.3, "shout"), (0.8, "head"))
    B.plant(fig, cry)
    fig.add("skill_1", cry)
    return fig
