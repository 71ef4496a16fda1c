"""Viking: a big bearded warrior in a horned helmet with a round shield and an axe; his roar
powers him up (red glow and burning eyes in the power_* moves)."""

import math

import body as B
from common import halo, human_limbs, rank, trail
from faces import eye, helmet_outline, mouth, skull
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import (GOLD, GOLD_LIP, IRON, LEATHER, SIDE, STEEL, TIER_METAL, TIER_NAMES, WHITE, WOOD, aura, tier,
                   trim)
from rig import Affine
from svg import INK, Picture, circle, ellipse, poly, rrect, smooth

NAME = "viking"
HEAD = (3.0, 94.0, 20.0)
AXE_TURN = 60.0
BODY = B.Body(hip=0.41, hip_w=0.045, thigh=0.17, shin=0.165, ankle=0.075, feet=(-0.09, 0.09), torso=0.32,
              shoulder=0.26, shoulder_across={"back": 0.0, "front": -0.02}, upper_arm=0.15, forearm=0.14,
              head=0.45, height=1.25, hands={"back": (0.2, 0.47), "front": (0.12, 0.43)},
              hand_angles={"back": 0.0, "front": AXE_TURN})
SHIELD = (23.0, 47.0, 15.0)
BEARD = ("#ffb070", "#e07a30", "#a04a14")
FUR = ("#d8c0a0", "#a88a64", "#6e5438")


def head(mood="calm"):
    cx, cy, r = HEAD
    pic = Picture((cx - r - 2, cy - r - 16, cx + r + 4, cy + r + 1))
    skull(pic, cx, cy, r, ear=False)
    eye(pic, cx + r * 0.5, cy + r * 0.12, r * 0.22, "fierce" if mood == "calm" else "shout")
    # braided beard over the chest
    beard = smooth((cx - r * 0.3, cy + r * 0.05), (cx + r * 0.4, cy - r * 0.15), (cx + r * 1.1, cy - r * 0.2),
                   (cx + r * 1.05, cy - r - 6), (cx + r * 0.6, cy - r - 16), (cx + r * 0.1, cy - r - 8),
                   (cx - r * 0.4, cy - r * 0.7))
    pic.shape(beard, pic.vgrad(*BEARD))
    for x in (0.3, 0.65):
        pic.stroke(f"M{cx + r * x:.1f} {cy - r * 0.5:.1f} Q{cx + r * (x + 0.1):.1f} {cy - r - 4:.1f} "
                   f"{cx + r * (x + 0.05):.1f} {cy - r - 10:.1f}", BEARD[2], 1.1, 0.8)
    pic.shape(circle(cx + r * 0.62, cy - r - 12, 2.2), GOLD[1], rim=False, line=0.8)
    if mood == "shout":
        mouth(pic, cx + r * 0.75, cy - r * 0.4, r * 0.3, "shout")
    else:
        pic.stroke(f"M{cx + r * 0.5:.1f} {cy - r * 0.38:.1f} L{cx + r * 0.98:.1f} {cy - r * 0.35:.1f}", INK, 1.4)
    # moustache and nose
    pic.shape(smooth((cx + r * 0.35, cy - r * 0.15), (cx + r * 1.15, cy - r * 0.12), (cx + r * 1.3, cy - r * 0.4),
                     (cx + r * 0.8, cy - r * 0.32), (cx + r * 0.3, cy - r * 0.45)), BEARD[1], rim=False, line=1.0)
    pic.shape(circle(cx + r * 1.0, cy + r * 0.02, r * 0.2), "#f2b08a", line=1.0)
    name = "viking-head" if mood == "calm" else f"viking-head-{mood}"
    return sprite(name, pic, f"viking head ({mood}) with a braided beard")


def eyes():
    cx, cy, r = HEAD
    x, y = cx + r * 0.5, cy + r * 0.12
    pic = Picture((x - 7, y - 6, x + 8, y + 6))
    pic.fill(ellipse(x + 1, y, 7.5, 5.5), pic.radial([(0, "#ffffff", 1), (0.3, "#ffd75a", 0.9), (1, "#ff5a3a", 0)]))
    pic.fill(ellipse(x, y, 2.2, 3.2), "#fff1a0")
    return sprite("viking-eyes", pic, "burning eyes of the raging viking")


def helmet(t, side):
    cx, cy, r = HEAD
    horn = 14 if t >= 3 else 11
    pic = Picture((cx - r - horn - 2, cy - 2, cx + r + horn + 2, cy + r + horn + (8 if t == 4 else 3)))
    metal = {1: IRON, 2: IRON, 3: STEEL, 4: GOLD}[t]
    for sx in (-1, 1):
        base = cx + sx * r * 0.75
        pic.shape(smooth((base - sx * 2, cy + r * 0.75), (base + sx * horn * 0.7, cy + r * 0.95),
                         (base + sx * horn, cy + r + horn * 0.8), (base + sx * horn * 0.35, cy + r * 1.05),
                         (base - sx * 3, cy + r * 1.0)), pic.vgrad("#fff8e0", "#e8dcc0", "#b8a888"))
    if t == 4:
        cloth = SIDE[side]
        pic.shape(smooth((cx - 5, cy + r + 1), (cx - 4, cy + r + 9), (cx + 4, cy + r + 8), (cx + 5, cy + r)),
                  pic.vgrad(*cloth))
    dome, edge = helmet_outline(cx, cy, r, front=0.6, back=-0.05, brim=2.0, neck=0.55)
    base_colour = LEATHER if t == 1 else metal
    pic.shape(dome, pic.vgrad(*base_colour))
    pic.stroke(edge, trim(t) if t > 1 else IRON[1], 2.6)
    pic.stroke(f"M{cx - 1:.1f} {cy + r + 2:.1f} Q{cx + 6:.1f} {cy + r * 0.8:.1f} {cx + 6:.1f} {cy + r * 0.45:.1f}",
               IRON[1] if t == 1 else (GOLD[1] if t >= 3 else metal[2]), 2.4)
    # nose guard
    pic.shape(rrect(cx + r * 0.86, cy + r * 0.15, 3, r * 0.5, 1.2), pic.vgrad(*(IRON if t <= 2 else metal)),
              line=0.9)
    pic.shine(f"M{cx - r * 0.6:.1f} {cy + r * 0.6:.1f} Q{cx - r * 0.3:.1f} {cy + r * 0.95:.1f} "
              f"{cx + r * 0.2:.1f} {cy + r * 1.0:.1f}", 2.0, 0.65)
    sided = f"-{side}" if t == 4 else ""
    return sprite(f"viking-helmet-{TIER_NAMES[t]}{sided}", pic, f"horned helmet, {TIER_NAMES[t]}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-18, 30, 19, 76))
    pic.shape(smooth((-15, 74), (15, 74), (18, 50), (19, 31), (-18, 31), (-17, 50)), pic.vgrad(*cloth))
    pic.fill("M-17.5 37 L18.7 37 L19 31 L-18 31Z", cloth[2], 0.7)
    if t >= 2:  # mail, then plates
        metal = TIER_METAL[t]
        pic.shape(smooth((-14, 70), (14, 70), (16, 52), (13, 44), (-13, 44), (-15, 54)), pic.vgrad(*metal),
                  rim=False, line=1.0)
        if t == 2:
            for y in (64, 58, 52):
                for x in range(-11, 13, 5):
                    pic.stroke(f"M{x} {y} q2.5 -2 5 0", metal[2], 0.9)
        else:
            pic.stroke("M-12 69 Q0 66 13 69", GOLD[1] if t == 3 else GOLD_LIP, 2.0)
            pic.shine("M-10 64 Q-12 56 -9 48", 2.0, 0.6)
    # fur mantle
    pic.shape(smooth((-18, 77), (4, 79), (18, 74), (16, 66), (6, 69), (-2, 65), (-10, 68), (-17, 66)),
              pic.vgrad(*FUR))
    for x in (-12, -5, 2, 9):
        pic.stroke(f"M{x} 70 l1.5 -3", FUR[2], 1.0, 0.8)
    pic.shape(rrect(-17.5, 41, 37, 6, 2), pic.vgrad(*LEATHER), rim=False, line=1.0)
    pic.shape(circle(10, 44, 3.6), pic.vgrad(*GOLD), rim=False, line=1.0)
    return sprite(f"viking-torso-{TIER_NAMES[t]}-{side}", pic, f"viking tunic, {TIER_NAMES[t]}, {side}")


def shield(t, side):
    x, y, r = SHIELD
    pic = Picture((x - r - 1, y - r - 1, x + r + 1, y + r + 1))
    rim = {1: IRON, 2: IRON, 3: STEEL, 4: GOLD}[t]
    pic.shape(circle(x, y, r), pic.vgrad(*rim))
    cloth = SIDE[side]
    pic.shape(circle(x, y, r - 2.8), pic.vgrad(*WOOD), rim=False, line=1.0)
    # painted quarters in the side colour
    for a in (45, 225):
        p = [(x, y)]
        for k in range(0, 91, 15):
            rad = math.radians(a + k)
            p.append((x + (r - 2.8) * math.cos(rad), y + (r - 2.8) * math.sin(rad)))
        pic.shape(poly(*p), pic.vgrad(*cloth), rim=False, line=0.9)
    for k in range(-2, 3):
        pic.stroke(f"M{x + k * 5:.1f} {y - r + 3:.1f} L{x + k * 5:.1f} {y + r - 3:.1f}", WOOD[2], 0.7, 0.5)
    boss = GOLD if t >= 3 else IRON
    pic.shape(circle(x, y, 4.5), pic.vgrad(*boss), rim=False, line=1.0)
    pic.dot(x - 1.3, y + 1.3, 1.2, WHITE, 0.8)
    pic.shine(f"M{x - r + 5:.1f} {y + 4:.1f} Q{x - r + 7:.1f} {y + r - 6:.1f} {x - 2:.1f} {y + r - 4:.1f}", 1.6, 0.5)
    return sprite(f"viking-shield-{TIER_NAMES[t]}-{side}", pic, f"round shield, {TIER_NAMES[t]}, {side}")


def axe(t):
    pic = Picture((-7, -17, 46, 10))
    pic.shape(rrect(-6, -1.9, 44, 3.8, 1.6), pic.vgrad(*WOOD))
    pic.shape(rrect(-6, -2.3, 8, 4.6, 1.4), LEATHER[2], rim=False, line=0.9)
    metal = {1: IRON, 2: IRON, 3: STEEL, 4: GOLD}[t]
    if t == 4:
        pic.fill("M22 -18 L46 -18 L46 10 L22 10Z", pic.linear([(0, "#fff1a0", 0), (1, "#fff1a0", 0.6)], 0, 0, 1, 0))
    blade = smooth((29, 2.5), (36, 7), (44, 8), (45, -4), (42, -13), (34, -16), (31, -9), (29, -2.5))
    pic.shape(blade, pic.vgrad(*metal))
    pic.stroke("M43.5 6 Q46 -4 41 -13", metal[0], 1.4, 0.9)
    if t >= 3:
        pic.shape(rrect(26, -2.8, 4, 5.6, 1), GOLD[1], rim=False, line=0.8)
    pic.shine("M33 4 Q38 6.5 42 6", 1.3, 0.8)
    return sprite(f"viking-axe-{TIER_NAMES[t]}", pic, f"bearded axe, {TIER_NAMES[t]}; grip at the origin", "bone")


def look(fig, side, level):
    t = tier(level)
    out = human_limbs(side, level=level)
    rage = fig.rig["aura"]
    out.update({
        "glow": halo(level, 0.62, 1.7),
        "aura": aura().at(Affine.parts(rage.world_x, rage.world_y, 0.0, 3.2, 3.2)),
        "torso": torso(t, side),
        "head": head(),
        ("head", "shout"): head("shout"),
        "eyes": eyes(),
        "helmet": helmet(t, side),
        "shield": shield(t, side),
        "axe": axe(t),
        "badge": rank(level, (-0.07, 0.6), 0.65),
        "swoosh": trail((0.0, 0.62), 0.5, -10.0),
    })
    return out


def chop(duration, hit, scale=1.0):
    up = {"arm-front": 130 * scale, "forearm-front": 30, "axe": 30, "torso": 8 * scale, "head": 6,
          "hip@": (-0.02, 0.0), "arm-back": -10}
    down = {"arm-front": 5, "forearm-front": -15, "axe": -50, "torso": -12 * scale, "head": -6,
            "hip@": (0.05 * scale, -0.035), "arm-back": 15, "~foot-front@": (0.06 * scale, 0.0)}
    return [(0.0, {}), (hit - 0.18, up, WIND), (hit, down, SNAP), (hit + 0.12, dict(down, axe=-75)),
            (duration, {})]


def swipe(duration, hit, scale=1.0):
    back = {"arm-front": 30, "forearm-front": 60, "axe": 60, "torso": 14 * scale, "hip@": (-0.03, 0.0),
            "arm-back": -25, "head": 4}
    across = {"arm-front": 60, "forearm-front": -20, "axe": -100, "torso": -16 * scale, "head": -6,
              "hip@": (0.05 * scale, -0.03), "arm-back": 25, "~foot-front@": (0.05 * scale, 0.0)}
    return [(0.0, {}), (hit - 0.2, back, WIND), (hit, across, SNAP), (hit + 0.12, dict(across, axe=-115)),
            (duration, {})]


def bash(duration, hit, scale=1.0):
    brace = {"arm-back": -30, "forearm-back": 30, "torso": 10, "hip@": (-0.04, -0.01), "arm-front": 20}
    shove = {"arm-back": 35, "forearm-back": -20, "torso": -16 * scale, "hip@": (0.08 * scale, -0.03), "head": -6,
             "arm-front": -20, "~foot-front@": (0.1 * scale, 0.0)}
    return [(0.0, {}), (hit - 0.18, brace, WIND), (hit, shove, SNAP), (hit + 0.12, shove), (duration, {})]


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    hand, back = rig["hand-front"], rig["hand-back"]
    rig.add("axe", "hand-front", B.ahead((hand.world_x, hand.world_y), 0.03, hand.world_angle), AXE_TURN, 0.44)
    rig.add("shield", "hand-back", (back.world_x, back.world_y), 0.0)
    rig.add("aura", "root", (0.0, 0.62))
    rig.add("swoosh", "torso", (0.0, 0.62), 90.0)
    B.order(fig, ["aura", "glow", *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, "torso", ("badge", "torso"), "head",
                  ("eyes", "head"), ("helmet", "head"), "shield", "axe", "arm-front", ("pauldron", "arm-front"),
                  "forearm-front", "hand-front", "swoosh"], hidden=("aura", "eyes", "swoosh"))
    fig.dress(lambda side, level: look(fig, side, level))
    fig.mark("axe-head", "axe", 0.4)
    fig.mark("shield-face", "shield", 0.16)

    def attack(name, duration, hit, poses, power=False, trail_on=True):
        anim = Anim(duration)
        anim.poses(poses)
        if trail_on:
            anim.show("swoosh", (hit - 0.07, "swoosh"), (hit + 0.08, None))
            anim.color("swoosh", (hit - 0.07, "#ffffffff"), (hit + 0.08, "#ffffff00"))
        anim.event(hit)
        B.plant(fig, anim)
        if power:
            enrage(anim)
        return fig.add(name, anim)

    def enrage(anim):
        anim.show("aura", (0.0, "aura")).show("eyes", (0.0, "eyes"))
        n = 2 * max(1, round(anim.duration / 0.3))  # even: loops end as they start
        for i in range(n + 1):
            s = 1.0 + (0.12 if i % 2 else 0.0)
            anim.key("aura", "scale", anim.duration * i / n, (s, s))

    fig.add("idle", B.idle(fig, breath={"axe": -3, "glow%": 1.05, "torso%": (1.0, 1.03)}))
    fig.add("run", B.run(fig, swing={"back": 10, "front": 12}, extra={"axe": -15}, reach=0.11))
    fig.add("dead", B.dead(fig, BODY, drop={"axe": -70, "shield": 30}))
    fig.add("fly", B.fly(extra={"axe": (-20, 15)}))

    attack("attack_1", 0.8, 0.47, chop(0.8, 0.47))
    attack("attack_2", 0.8, 0.48, swipe(0.8, 0.48))
    attack("attack_3", 0.75, 0.44, bash(0.75, 0.44), trail_on=False)

    roar = Anim(1.0)
    gather = {"hip@": (0.0, -0.05), "torso": -14, "head": -12, "arm-front": -20, "arm-back": -20,
              "forearm-front": 40, "forearm-back": 40}
    howl = {"hip@": (0.0, 0.0), "torso": 12, "head": 22, "arm-front": 70, "arm-back": 60, "forearm-front": 20,
            "forearm-back": 10, "axe": -20}
    roar.poses([(0.0, {}), (0.2, gather, WIND), (0.4, howl, SNAP), (0.8, dict(howl, head=26)), (1.0, {})])
    roar.show("head", (0.35, "shout"), (0.85, "head"))
    roar.show("aura", (0.36, "aura"), (0.95, None))
    roar.show("eyes", (0.36, "eyes"), (0.95, None))
    for t, s in ((0.36, 0.3), (0.5, 1.2), (0.8, 1.0), (0.95, 1.4)):
        roar.key("aura", "scale", t, (s, s))
    B.plant(fig, roar)
    fig.add("skill_1", roar)

    power_idle = B.idle(fig, 0.8, breath={"hip@": (0.0, -0.03), "torso": -6, "axe": -8, "head": -4,
                                          "torso%": (1.0, 1.04)})
    enrage(power_idle)
    fig.add("power_idle", power_idle)
    power_run = B.run(fig, 0.5, swing={"back": 14, "front": 16}, extra={"axe": -25, "torso": -14.0}, reach=0.13)
    enrage(power_run)
    fig.add("power_run", power_run)
    attack("power_attack_1", 0.7, 0.41, chop(0.7, 0.41, 1.3), power=True)
    attack("power_attack_2", 0.7, 0.42, swipe(0.7, 0.42, 1.3), power=True)
    attack("power_attack_3", 0.65, 0.38, bash(0.65, 0.38, 1.3), power=True, trail_on=False)
    fig.required += ["attack_3", "power_idle", "power_run"]
    return fig
