"""Boomer: a stout bomber with a big round bomb on his back, its fuse lit; throws small bombs,
and when he falls the big one goes off."""

import body as B
from common import halo, human_limbs, rank
from faces import ear_of, eye, helmet_outline, skull
from figure import sprite
from motion import LINEAR, SNAP, WIND, Anim
from parts import GOLD, GOLD_LIP, IRON, LEATHER, SIDE, TIER_METAL, TIER_NAMES, WHITE, spark, tier, trim
from rig import Affine
from svg import INK, Picture, circle, ellipse, poly, rrect, smooth, star

NAME = "boomer"
HEAD = (3.0, 78.0, 19.5)
BODY = B.Body(hip=0.31, hip_w=0.045, thigh=0.13, shin=0.125, feet=(-0.08, 0.08), torso=0.28,
              shoulder=0.22, shoulder_across={"back": 0.035, "front": -0.015},
              hands={"back": (0.1, 0.36), "front": (0.13, 0.38)}, hand_angles={"back": -40.0, "front": 20.0},
              height=1.05)
BOMB = (-20.0, 50.0, 19.0)  # the big bomb's centre and radius, design px
BOMB_BLACK = ("#5a5e78", "#2e3048", "#15142a")


def head():
    cx, cy, r = HEAD
    pic = Picture((cx - r - 2, cy - r - 5, cx + r + 6, cy + r + 1))
    skull(pic, cx, cy, r, ear=False)
    ear_of(pic, cx, cy, r)
    eye(pic, cx + r * 0.48, cy + r * 0.05, r * 0.22, "calm")
    # big nose, ginger moustache, grin, soot
    pic.shape(circle(cx + r * 0.98, cy - r * 0.12, r * 0.25), "#f2b08a", line=1.0)
    pic.shape(smooth((cx + r * 0.35, cy - r * 0.32), (cx + r * 1.1, cy - r * 0.32), (cx + r * 1.25, cy - r * 0.58),
                     (cx + r * 0.75, cy - r * 0.5), (cx + r * 0.3, cy - r * 0.62)),
              pic.vgrad("#f0a050", "#d9772a", "#9a4a14"), line=1.0)
    pic.stroke(f"M{cx + r * 0.45:.1f} {cy - r * 0.72:.1f} Q{cx + r * 0.8:.1f} {cy - r * 0.9:.1f} "
               f"{cx + r * 1.05:.1f} {cy - r * 0.7:.1f}", INK, 1.3)
    pic.fill(circle(cx + r * 0.2, cy - r * 0.45, 2.2), "#3e4256", 0.35)
    pic.fill(circle(cx - r * 0.35, cy + r * 0.1, 1.6), "#3e4256", 0.3)
    return sprite("boomer-head", pic, "boomer head: big nose, ginger moustache")


def cap(t, side):
    """Leather flying cap with goggles; an iron pot from level 4, gold at 10."""
    cx, cy, r = HEAD
    pic = Picture((cx - r - 4, cy - r * 0.6, cx + r + 6, cy + r + 5))
    metal = TIER_METAL[t]
    dome, edge = helmet_outline(cx, cy, r, front=0.42, back=-0.35, brim=1.5 if t == 1 else 4.0, neck=0.7)
    pic.shape(dome, pic.vgrad(*metal))
    pic.stroke(edge, trim(t) if t > 1 else LEATHER[2], 2.4)
    if t == 1:  # ear flap
        pic.shape(smooth((cx - r * 0.45, cy + r * 0.3), (cx - r * 0.05, cy + r * 0.25), (cx, cy - r * 0.45),
                         (cx - r * 0.4, cy - r * 0.5)), pic.vgrad(*LEATHER), rim=False, line=1.0)
    # goggles up on the brow: strap in the side colour
    pic.stroke(f"M{cx - r * 0.95:.1f} {cy + r * 0.55:.1f} Q{cx:.1f} {cy + r * 0.8:.1f} {cx + r * 0.6:.1f} "
               f"{cy + r * 0.78:.1f}", SIDE[side][1], 3.2)
    for dx in (0.42, 0.78):
        pic.shape(circle(cx + r * dx, cy + r * 0.8, r * 0.19), pic.vgrad(*(GOLD if t >= 3 else IRON)), line=1.0)
        pic.shape(circle(cx + r * dx, cy + r * 0.8, r * 0.12), pic.vgrad("#dff4ff", "#7fe8f8", "#3fc4e8"),
                  rim=False, line=0.8)
        pic.dot(cx + r * dx - 1, cy + r * 0.85, 0.8, WHITE)
    if t == 4:
        pic.shape(poly((cx - 2, cy + r + 1), (cx + 1, cy + r + 6), (cx + 4, cy + r + 1)), GOLD[0], line=1.0)
    pic.shine(f"M{cx - r * 0.6:.1f} {cy + r * 0.5:.1f} Q{cx - r * 0.4:.1f} {cy + r * 0.9:.1f} "
              f"{cx + r * 0.1:.1f} {cy + r * 1.0:.1f}", 2.0, 0.6)
    return sprite(f"boomer-cap-{TIER_NAMES[t]}-{side}", pic, f"boomer cap with goggles, {TIER_NAMES[t]}, {side}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-19, 24, 20, 63))
    belly = smooth((-14, 62), (13, 62), (19, 45), (16, 26), (-16, 25), (-19, 44))
    pic.shape(belly, pic.vgrad(*cloth))
    pic.fill(ellipse(4, 40, 11, 9), cloth[0], 0.35)
    if t >= 2:  # apron plate
        metal = TIER_METAL[t]
        pic.shape(smooth((-6, 56), (14, 55), (16, 40), (10, 28), (-4, 29)), pic.vgrad(*metal), rim=False, line=1.0)
        if t >= 3:
            pic.stroke("M-5 55 Q5 53 14 55", GOLD[1] if t == 3 else GOLD_LIP, 1.6)
    # the bomb's strap over the shoulder and round the belly
    pic.shape(poly((-14, 57), (-9, 61), (16, 34), (12, 30)), pic.vgrad(*LEATHER), rim=False, line=1.0)
    pic.shape(rrect(8, 40, 6, 6, 1.2), GOLD[1] if t >= 3 else IRON[1], rim=False, line=0.9)
    pic.shape(rrect(-17, 27, 35, 5, 1.5), pic.vgrad(*LEATHER), rim=False, line=1.0)
    pic.shine("M-12 56 Q-16 46 -13 36", 2.2, 0.45)
    return sprite(f"boomer-torso-{TIER_NAMES[t]}-{side}", pic, f"boomer coat, {TIER_NAMES[t]}, {side}")


def big_bomb(t, flash=False):
    x, y, r = BOMB
    pic = Picture((x - r - 1, y - r - 1, x + r + 1, y + r + 6))
    if flash:
        pic.shape(circle(x, y, r), pic.radial([(0, "#ffffff"), (0.6, "#fff1a0"), (1, "#ffb040")], 0.4, 0.6))
        pic.shape(rrect(x - 5, y + r - 2, 10, 7, 2), "#fff1a0")
        return sprite("boomer-bomb-flash", pic, "the big bomb flashing")
    pic.shape(circle(x, y, r), pic.radial([(0, BOMB_BLACK[0]), (0.55, BOMB_BLACK[1]), (1, BOMB_BLACK[2])], 0.35, 0.7))
    bands = {1: None, 2: IRON, 3: GOLD, 4: GOLD}[t]
    if bands:
        pic.stroke(f"M{x - r + 1:.1f} {y:.1f} Q{x:.1f} {y - 6:.1f} {x + r - 1:.1f} {y:.1f}", bands[1], 3.0)
    pic.shape(rrect(x - 5, y + r - 2, 10, 7, 2), pic.vgrad(*(GOLD if t == 4 else IRON)))
    pic.fill(ellipse(x - r * 0.35, y + r * 0.4, r * 0.28, r * 0.18), "#ffffff", 0.35)
    pic.dot(x - r * 0.5, y + r * 0.5, 1.6, WHITE, 0.8)
    if t >= 3:
        pic.shape(circle(x + r * 0.35, y - r * 0.3, 4), "#e0483e" if t == 3 else GOLD[0], rim=False, line=1.0)
    return sprite(f"boomer-bomb-{TIER_NAMES[t]}", pic, f"the big bomb on his back, {TIER_NAMES[t]}")


def fuse():
    """The fuse cord along its bone, from the bomb's cap to the spark."""
    pic = Picture((-1, -2, 12, 5))
    pic.stroke("M0 0 Q5 4 11 2", INK, 3.2)
    pic.stroke("M0 0 Q5 4 11 2", "#c9a070", 1.6)
    return sprite("boomer-fuse", pic, "bomb fuse", "bone")


def hand_bomb(size=1.0):
    r = 6.5 * size
    pic = Picture((-1, -r - 1, 2 * r + 4, r + 5))
    pic.shape(circle(r + 1, 0, r), pic.radial([(0, BOMB_BLACK[0]), (0.55, BOMB_BLACK[1]), (1, BOMB_BLACK[2])],
                                              0.35, 0.7))
    pic.shape(rrect(r - 1.5, r - 1.5, 5, 3.5, 1), IRON[1], rim=False, line=0.8)
    pic.stroke(f"M{r + 1:.1f} {r + 2:.1f} q2 2 4 1", "#c9a070", 1.4)
    pic.fill(star(r + 5, r + 3, 2.6, 1.0), "#fff1a0")
    pic.dot(r - 1.5, r * 0.4, 1.3, WHITE, 0.8)
    name = "boomer-hand-bomb" if size == 1.0 else "boomer-hand-bomb-big"
    return sprite(name, pic, "a bomb to throw, held at the fist", "bone")


def look(fig, side, level):
    t = tier(level)
    out = human_limbs(side, front_pauldron=False, level=level)
    out.update({
        "glow": halo(level, 0.5, 1.5),
        "bomb": big_bomb(t),
        ("bomb", "flash"): big_bomb(t, True),
        "fuse": fuse(),
        "spark": spark().at(spark_frame(fig)),
        "torso": torso(t, side),
        "head": head(),
        "cap": cap(t, side),
        "hand-bomb": hand_bomb(),
        ("hand-bomb", "big"): hand_bomb(1.6),
        "badge": rank(level, (0.04, 0.5), 0.6),
    })
    return out


def spark_frame(fig):
    tip = fig.rig["spark"]
    return Affine.parts(tip.world_x, tip.world_y, 0.0, 1.2, 1.2)


def flicker(anim, every=0.1, size=0.35):
    n = 2 * max(1, round(anim.duration / every / 2))  # even: loops end as they start
    for i in range(n + 1):
        s = 1.0 + (size if i % 2 else -size * 0.5)
        anim.key("spark", "scale", anim.duration * i / n, (s, s), LINEAR)
        anim.key("spark", "rotate", anim.duration * i / n, 25.0 * (i % 2), LINEAR)


def throw_anim(fig, duration, release, windup, throw, big=False):
    anim = Anim(duration)
    anim.poses([(0.0, {}), (release - 0.22, windup, WIND), (release, throw, SNAP),
                (release + 0.12, dict(throw)), (duration, {})])
    anim.show("hand-bomb", (0.02, "big" if big else "hand-bomb"), (release, None))
    anim.event(release)
    B.plant(fig, anim)
    flicker(anim)
    return anim


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    x, y, r = BOMB
    rig.add("bomb", "torso", (x / 100, y / 100), 90.0)
    rig.add("fuse", "bomb", ((x + 1) / 100, (y + r + 4) / 100), 115.0, 0.11)
    rig.add("spark", "fuse", B.ahead(((x + 1) / 100, (y + r + 4) / 100), 0.11, 125.0), 0.0)
    B.order(fig, ["glow", "fuse", "spark", "bomb", *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, "torso",
                  ("badge", "torso"), "head", ("cap", "head"), *B.FRONT_ARM[:2], ("hand-bomb", "hand-front"),
                  "hand-front"], hidden=("hand-bomb",))
    fig.dress(lambda side, level: look(fig, side, level))
    fig.mark("hand", "hand-front", 0.04)

    def add(name, anim):
        if name not in ("dead", "bomb"):
            flicker(anim)
        return fig.add(name, anim)

    add("idle", B.idle(fig, 1.2, breath={"torso%": (1.0, 1.03), "bomb": 3, "glow%": 1.05}))
    add("run", B.run(fig, 0.55, swing={"back": 40, "front": 40}, extra={"bomb": lambda p: 4 * (p % 0.5 > 0.25)},
                     reach=0.085, lift=0.07))
    # the big bomb goes off after he falls: "dead" leaves him lying, "bomb" takes it from there
    add("dead", B.dead(fig, BODY, drop={"bomb": -10}, fade=None))
    add("fly", B.fly(extra={"bomb": (-8, 8)}))

    windup = {"arm-front": 160, "forearm-front": 30, "torso": 12, "hip@": (-0.03, 0.0), "head": 8,
              "arm-back": 40, "~foot-front@": (0.02, 0.0)}
    lob = {"arm-front": 30, "forearm-front": -20, "torso": -14, "hip@": (0.05, -0.03), "head": -4,
           "arm-back": -30, "~foot-front@": (0.06, 0.0)}
    fig.add("attack_1", throw_anim(fig, 0.8, 0.48, windup, lob))
    low = {"arm-front": -60, "forearm-front": 10, "torso": -10, "hip@": (-0.02, -0.05), "arm-back": 30}
    toss = {"arm-front": 75, "forearm-front": 10, "torso": 6, "hip@": (0.04, 0.0), "arm-back": -20,
            "~foot-front@": (0.05, 0.0)}
    fig.add("attack_2", throw_anim(fig, 0.75, 0.45, low, toss))
    heave = {"arm-front": 175, "forearm-front": 20, "arm-back": 170, "forearm-back": 20, "torso": 16,
             "hip@": (-0.02, 0.03), "head": 12}
    hurl = {"arm-front": 60, "forearm-front": -15, "arm-back": 50, "forearm-back": -10, "torso": -18,
            "hip@": (0.06, -0.05), "head": -6, "~foot-front@": (0.08, 0.0)}
    skill = throw_anim(fig, 1.0, 0.62, heave, hurl, big=True)
    fig.add("skill_1", skill)
    fig.attack_skills.add("skill_1")

    boom = Anim(0.8)
    _, lying = B.fallen(BODY, {"bomb": -10})
    twitch = dict(lying, **{"arm-front": 95, "arm-back": 85, "head": 20})
    boom.poses([(0.0, lying), (0.3, twitch), (0.55, lying), (0.8, twitch)])
    for t, s in ((0.0, 1.0), (0.25, 1.25), (0.4, 1.15), (0.55, 1.45), (0.65, 1.35), (0.75, 1.8), (0.8, 2.0)):
        boom.key("bomb", "scale", t, (s, s), SNAP)
    boom.show("bomb", *[(t, "flash" if i % 2 == 0 else "bomb")
                        for i, t in enumerate((0.3, 0.36, 0.5, 0.55, 0.62, 0.66, 0.7, 0.73, 0.76))])
    flicker(boom, 0.05, 0.8)
    fig.fade(boom, 0.74, 0.8, "ff", "00")
    fig.add("bomb", boom)
    fig.required.append("bomb")
    return fig
