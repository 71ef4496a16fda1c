"""Ironguard: a broad, heavily armoured defender behind a tower shield, mace raised, full helm."""

import body as B
from common import halo, plate_limbs, rank
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import GOLD, GOLD_LIP, IRON, LEATHER, SIDE, STEEL, TIER_NAMES, WHITE, pauldron, tier, trim
from svg import Picture, circle, poly, rrect, smooth

NAME = "ironguard"
HEAD = (3.0, 83.0, 19.0)
BODY = B.Body(hip=0.36, hip_w=0.045, feet=(-0.085, 0.075), thigh=0.15, shin=0.145, torso=0.28,
              shoulder_across={"back": 0.02, "front": -0.025},
              hands={"back": (0.11, 0.62), "front": (0.13, 0.4)}, hand_angles={"back": 45.0, "front": 0.0})
SHIELD = (19.0, 42.0, 15.5, 29.0)  # centre, half width, half height (design px)
MACE_TURN = 45.0
HELM_METAL = {1: ("#c3c8d0", "#8a919c", "#565d68"), 2: IRON, 3: STEEL, 4: GOLD}


def helm(t, side):
    cx, cy, r = HEAD
    plume = t >= 3
    pic = Picture((cx - r - 2, cy - r - 2, cx + r + 3, cy + r + (17 if plume else 3)))
    metal = HELM_METAL[t]
    if plume:
        cloth = SIDE[side]
        tall = 16 if t == 4 else 11
        pic.shape(smooth((cx - 4, cy + r - 1), (cx - 17, cy + r + tall * 0.5), (cx - 8, cy + r + tall),
                         (cx + 8, cy + r + tall * 0.8), (cx + 8, cy + r - 1)), pic.vgrad(*cloth))
        pic.stroke(f"M{cx - 9:.1f} {cy + r + tall * 0.5:.1f} Q{cx:.1f} {cy + r + tall * 0.75:.1f} "
                   f"{cx + 5:.1f} {cy + r + tall * 0.4:.1f}", cloth[0], 1.5, 0.8)
    shell = smooth((cx - r - 1, cy - r + 1), (cx - r - 2, cy + r * 0.9), (cx - r * 0.2, cy + r + 2.5),
                   (cx + r + 1, cy + r * 0.75), (cx + r + 2.5, cy - r * 0.2), (cx + r + 1, cy - r + 0.5))
    pic.shape(shell, pic.vgrad(*metal))
    # visor slit and breaths
    pic.shape(rrect(cx + 1, cy + 1.5, r + 1.5, 4.2, 2), "#15142a", rim=False, line=1.0)
    for i in range(3):
        pic.dot(cx + r * 0.55 + i * 3.2, cy - 6.5, 0.9, "#15142a")
    pic.stroke(f"M{cx + r * 0.55:.1f} {cy + r * 0.8:.1f} L{cx + r * 0.7:.1f} {cy - r + 3:.1f}", metal[2], 1.4, 0.8)
    band = trim(t) if t >= 3 else metal[2]
    pic.stroke(f"M{cx - r - 1.2:.1f} {cy + 7:.1f} Q{cx:.1f} {cy + 9.5:.1f} {cx + r + 2.3:.1f} {cy + 8:.1f}", band, 2.2)
    for x in (-r * 0.7, -r * 0.25):
        pic.dot(cx + x, cy + 8.2, 0.9, metal[0])
    if t == 1:  # dents and rust
        pic.fill(circle(cx - r * 0.45, cy - r * 0.45, 2.2), "#9a6a40", 0.45)
        pic.fill(circle(cx + r * 0.2, cy + r * 0.55, 1.6), "#9a6a40", 0.4)
    pic.shine(f"M{cx - r * 0.65:.1f} {cy + r * 0.45:.1f} Q{cx - r * 0.35:.1f} {cy + r * 0.95:.1f} "
              f"{cx + r * 0.2:.1f} {cy + r * 0.95:.1f}", 2.2, 0.7)
    pic.dot(cx - r * 0.75, cy + r * 0.2, 1.1, WHITE, 0.9)
    sided = f"-{side}" if plume else ""
    return sprite(f"ironguard-helm-{TIER_NAMES[t]}{sided}", pic, f"ironguard full helm, {TIER_NAMES[t]}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-18, 22, 19, 68))
    metal = HELM_METAL[t]
    # tabard skirt
    pic.shape(smooth((-15, 40), (16, 40), (18, 24), (-17, 23)), pic.vgrad(*cloth))
    pic.stroke("M1 38 L1 24", cloth[2], 1.2, 0.8)
    plate = smooth((-15, 67), (15, 67), (17.5, 52), (15, 36), (-15, 36), (-17, 52))
    if t == 1:  # riveted leather coat with iron plates
        pic.shape(plate, pic.vgrad(*LEATHER))
        for x in range(-12, 15, 5):
            for y in (60, 52, 44):
                pic.dot(x, y, 1.0, IRON[0])
    else:
        pic.shape(plate, pic.vgrad(*metal))
        pic.stroke("M6 66 Q9 52 6 37", metal[2], 1.3, 0.8)
        pic.shine("M-11 61 Q-13 51 -10 42", 2.4, 0.6)
        if t >= 3:
            pic.stroke("M-13 65.5 Q0 62 14 65.5", GOLD[1] if t == 3 else GOLD_LIP, 2.0)
            pic.stroke("M-14 38 Q0 36 15 38", GOLD[1] if t == 3 else GOLD_LIP, 2.0)
    pic.shape(rrect(-16, 35, 33.5, 5, 1.5), pic.vgrad(*LEATHER), rim=False, line=1.0)
    pic.shape(rrect(8, 34, 6, 7, 1.2), GOLD[1], rim=False, line=1.0)
    return sprite(f"ironguard-torso-{TIER_NAMES[t]}-{side}", pic, f"ironguard armour, {TIER_NAMES[t]}, {side}")


def shield(t, side):
    x, y, hw, hh = SHIELD
    pic = Picture((x - hw - 1, y - hh - 1, x + hw + 1, y + hh + 3))
    rim = HELM_METAL[t] if t < 4 else GOLD
    outline = smooth((x - hw, y + hh - 3), (x, y + hh + 3), (x + hw, y + hh - 3), (x + hw, y - hh + 8),
                     (x, y - hh), (x - hw, y - hh + 8))
    pic.shape(outline, pic.vgrad(*rim))
    face = smooth((x - hw + 3.5, y + hh - 4.5), (x, y + hh), (x + hw - 3.5, y + hh - 4.5),
                  (x + hw - 3.5, y - hh + 9), (x, y - hh + 3.5), (x - hw + 3.5, y - hh + 9))
    cloth = SIDE[side]
    pic.shape(face, pic.vgrad(*cloth), rim=False, line=1.1)
    # emblem: a chevron and a boss
    emblem = GOLD if t >= 3 else ("#f4f6fb", "#dfe3ee", "#aab2c4")
    pic.shape(poly((x - 9, y + 6), (x, y + 13), (x + 9, y + 6), (x + 9, y + 1), (x, y + 8), (x - 9, y + 1)),
              pic.vgrad(*emblem), rim=False, line=1.0)
    pic.shape(circle(x, y - 6, 4.5), pic.vgrad(*(GOLD if t >= 2 else IRON)), rim=False, line=1.0)
    pic.dot(x - 1.2, y - 4.8, 1.2, WHITE, 0.8)
    for sx, sy in ((-hw + 1.8, hh - 5), (hw - 1.8, hh - 5), (-hw + 1.8, -hh + 9), (hw - 1.8, -hh + 9)):
        pic.dot(x + sx, y + sy, 1.0, rim[0])
    pic.shine(f"M{x - hw + 6:.1f} {y + hh - 6:.1f} L{x - hw + 6:.1f} {y - 4:.1f}", 2.2, 0.55)
    return sprite(f"ironguard-shield-{TIER_NAMES[t]}-{side}", pic, f"tower shield, {TIER_NAMES[t]}, {side}")


def mace(t):
    pic = Picture((-5, -8, 30, 8))
    metal = {1: HELM_METAL[1], 2: IRON, 3: STEEL, 4: GOLD}[t]
    pic.shape(rrect(-4, -1.9, 25, 3.8, 1.6), pic.vgrad(*LEATHER))
    for x in (2, 8):
        pic.stroke(f"M{x} -1.9 l2 3.8", LEATHER[2], 1.0)
    pic.shape(poly((19, 0), (21, 7.5), (25, 5), (29, 7.5), (30, 0), (29, -7.5), (25, -5), (21, -7.5)),
              pic.vgrad(*metal))
    pic.shape(circle(25, 0, 3.4), pic.vgrad(*(GOLD if t >= 3 else metal)), rim=False, line=1.0)
    pic.shape(circle(-4.5, 0, 2.3), pic.vgrad(*metal), rim=False, line=0.9)
    pic.shine("M21 4.5 L28 4.5", 1.3, 0.8)
    return sprite(f"ironguard-mace-{TIER_NAMES[t]}", pic, f"flanged mace, {TIER_NAMES[t]}; grip at the origin",
                  "bone")


def look(side, level):
    t = tier(level)
    out = plate_limbs(t, 1.12)
    x, y, hw, hh = SHIELD
    out.update({
        "glow": halo(level, 0.55, 1.6),
        "torso": torso(t, side),
        "head": helm(t, side),
        "mace": mace(t),
        "shield": shield(t, side),
        "pauldron": pauldron(max(t, 2), 8.0, "pauldron-big"),
        "badge": rank(level, ((x - hw + 6) / 100, (y + hh - 7) / 100), 0.62),
    })
    return out


def shield_upright(pose):
    """Turns the shield back against everything above it, so it stays upright."""
    total = sum(pose.get(b, 0.0) for b in ("torso", "arm-front", "forearm-front"))
    return dict(pose, shield=-total)


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    back, front = rig["hand-back"], rig["hand-front"]
    rig.add("mace", "hand-back", B.ahead((back.world_x, back.world_y), 0.03, back.world_angle), MACE_TURN, 0.3)
    rig.add("shield", "hand-front", (front.world_x, front.world_y), 0.0)
    B.order(fig, ["glow", "arm-back", "forearm-back", "mace", "hand-back",
                  *B.LEG_BACK, *B.LEG_FRONT, "torso", "head", *B.FRONT_ARM, ("pauldron", "arm-front"),
                  "shield", ("badge", "shield")])
    fig.dress(look)
    fig.mark("mace-head", "mace", 0.27)
    fig.mark("shield-face", "shield", 0.2)

    fig.add("idle", B.idle(fig, breath={"mace": 4, "glow%": 1.05, "arm-front": 0, "forearm-front": 0}))
    fig.add("walk", B.walk(fig, 1.0, swing={"back": 8, "front": 3}))
    fig.add("run", B.run(fig, 0.65, swing={"back": 14, "front": 4}, reach=0.085, lift=0.07))
    fig.add("dead", B.dead(fig, BODY, drop={"mace": 60, "shield": -40}))
    fig.add("fly", B.fly(extra={"arm-front": (40, 55), "shield": (-30, -45)}))

    smash = Anim(0.9)
    lift = {"arm-back": 95, "forearm-back": 35, "mace": 35, "torso": 6, "hip@": (-0.02, 0.0), "head": 4}
    down = {"arm-back": -5, "forearm-back": -20, "mace": -30, "torso": -12, "hip@": (0.04, -0.035), "head": -6,
            "arm-front": -8, "~foot-front@": (0.04, 0.0)}
    smash.poses([(0.0, {}), (0.34, shield_upright(lift), WIND), (0.52, shield_upright(down), SNAP),
                 (0.64, shield_upright(dict(down, mace=-40))), (0.9, {})])
    smash.event(0.52)
    B.plant(fig, smash)
    fig.add("attack_1", smash)

    bash = Anim(0.8)
    brace = {"arm-front": -25, "forearm-front": 20, "torso": 8, "hip@": (-0.04, -0.01), "mace": 10}
    hit = {"arm-front": 40, "forearm-front": -15, "torso": -14, "hip@": (0.08, -0.03), "head": -6,
           "arm-back": 10, "~foot-front@": (0.1, 0.0)}
    bash.poses([(0.0, {}), (0.3, shield_upright(brace), WIND), (0.47, shield_upright(hit), SNAP),
                (0.58, shield_upright(hit)), (0.8, {})])
    bash.event(0.47)
    B.plant(fig, bash)
    fig.add("attack_2", bash)

    wall = Anim(1.0)
    up = {"arm-front": 65, "forearm-front": 10, "torso": 4, "hip@": (0.0, 0.02), "head": 6, "arm-back": 20}
    planted = {"arm-front": 5, "forearm-front": -5, "torso": -12, "hip@": (0.03, -0.07), "head": -8,
               "arm-back": -10, "mace": -20, "~foot-front@": (0.05, 0.0)}
    wall.poses([(0.0, {}), (0.32, shield_upright(up), WIND), (0.5, shield_upright(planted), SNAP),
                (0.82, shield_upright(planted)), (1.0, {})])
    B.plant(fig, wall)
    fig.add("skill_1", wall)
    fig.required.append("walk")
    return fig
