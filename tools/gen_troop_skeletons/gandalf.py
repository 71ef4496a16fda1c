"""Gandalf: a wizard in a tall pointed hat and a long robe, white beard, a staff topped with a
glowing orb that the spells leave from."""

import body as B
from common import halo, on_bone, rank
from faces import eye, skull
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import GOLD, IRON, LEATHER, SIDE, SKIN, TIER_METAL, TIER_NAMES, WHITE, boot, fist, flash, limb, pauldron, tier
from rig import Affine
from svg import Picture, circle, rrect, smooth, star

NAME = "gandalf"
HEAD = (3.0, 80.0, 17.5)
STAFF_TURN = 83.0
BODY = B.Body(hands={"back": (0.07, 0.38), "front": (0.21, 0.43)}, hand_angles={"back": -60.0, "front": 83.0},
              feet=(-0.05, 0.06))
STAFF_UP, STAFF_DOWN = 0.62, 0.4  # staff above and below the hand
ORB_COLOURS = {1: ("#dff9ff", "#7fe8f8", "#3fc4e8"), 2: ("#dff9ff", "#7fe8f8", "#3fc4e8"),
               3: ("#e6d8ff", "#a57cf5", "#6a3fd0"), 4: ("#fffbe0", "#ffe066", "#ffb020")}
BEARD = ("#ffffff", "#e8ecf4", "#b8c0d0")


def head():
    cx, cy, r = HEAD
    pic = Picture((cx - r - 1, cy - r - 22, cx + r + 5, cy + r + 1))
    # long white hair at the back
    pic.shape(smooth((cx - r * 0.9, cy + r * 0.5), (cx - r * 0.2, cy + r * 0.2), (cx - r * 0.3, cy - r * 0.9),
                     (cx - r * 0.9, cy - r * 1.3), (cx - r * 1.1, cy - r * 0.4)), pic.vgrad(*BEARD))
    skull(pic, cx, cy, r, ear=False, nose=False)
    eye(pic, cx + r * 0.5, cy + r * 0.1, r * 0.2, "calm")
    # bushy brow
    pic.shape(smooth((cx + r * 0.15, cy + r * 0.42), (cx + r * 0.85, cy + r * 0.5), (cx + r * 0.95, cy + r * 0.3),
                     (cx + r * 0.3, cy + r * 0.3)), pic.vgrad(*BEARD), rim=False, line=0.9)
    # long nose
    pic.shape(smooth((cx + r * 0.75, cy + r * 0.1), (cx + r * 1.3, cy - r * 0.3), (cx + r * 0.8, cy - r * 0.35)),
              SKIN[1], line=1.0)
    # beard, long over the chest
    beard = smooth((cx - r * 0.15, cy - r * 0.05), (cx + r * 0.55, cy - r * 0.25), (cx + r * 1.1, cy - r * 0.35),
                   (cx + r * 1.0, cy - r * 1.2), (cx + r * 0.55, cy - r - 20), (cx + r * 0.1, cy - r - 14),
                   (cx - r * 0.2, cy - r * 0.9))
    pic.shape(beard, pic.vgrad(*BEARD))
    for x0, x1 in ((0.3, 0.4), (0.6, 0.55), (0.85, 0.75)):
        pic.stroke(f"M{cx + r * x0:.1f} {cy - r * 0.5:.1f} Q{cx + r * (x0 + 0.05):.1f} {cy - r - 4:.1f} "
                   f"{cx + r * x1:.1f} {cy - r - 12:.1f}", BEARD[2], 1.0, 0.8)
    pic.shape(smooth((cx + r * 0.4, cy - r * 0.28), (cx + r * 1.25, cy - r * 0.3), (cx + r * 1.35, cy - r * 0.55),
                     (cx + r * 0.8, cy - r * 0.5)), BEARD[0], rim=False, line=0.9)
    return sprite("gandalf-head", pic, "wizard head: long nose, white beard over the chest")


def hat(t, side):
    cx, cy, r = HEAD
    cloth = SIDE[side]
    pic = Picture((cx - r - 8, cy + r * 0.2, cx + r + 9, cy + r + 38))
    cone = smooth((cx - r * 0.85, cy + r * 0.55), (cx - r * 0.6, cy + r + 14), (cx - r * 0.5, cy + r + 30),
                  (cx - r * 1.3, cy + r + 37), (cx - r * 0.1, cy + r + 26), (cx + r * 0.5, cy + r + 8),
                  (cx + r * 0.85, cy + r * 0.55))
    pic.shape(cone, pic.vgrad(*cloth))
    pic.shape(smooth((cx - r - 7, cy + r * 0.45), (cx, cy + r * 0.85), (cx + r + 8, cy + r * 0.45), (cx + r + 6, cy + r * 0.15),
                     (cx, cy + r * 0.42), (cx - r - 6, cy + r * 0.15)), pic.vgrad(*cloth))
    band = {1: LEATHER, 2: IRON, 3: GOLD, 4: GOLD}[t]
    pic.shape(smooth((cx - r * 0.82, cy + r * 0.55), (cx + r * 0.84, cy + r * 0.55), (cx + r * 0.75, cy + r * 0.85),
                     (cx - r * 0.72, cy + r * 0.85)), pic.vgrad(*band), rim=False, line=1.0)
    if t >= 2:
        pic.shape(rrect(cx + r * 0.05, cy + r * 0.52, 5, 5.5, 1), band[0], rim=False, line=0.9)
    if t >= 3:
        for x, y, s in ((-0.25, 1.35, 3.2), (0.15, 1.9, 2.4), (-0.45, 2.35, 2.0)):
            pic.shape(star(cx + r * x, cy + r * y, s, s * 0.45), GOLD[1], rim=False, line=0.7)
    pic.shine(f"M{cx - r * 0.45:.1f} {cy + r + 2:.1f} Q{cx - r * 0.4:.1f} {cy + r + 14:.1f} {cx - r * 0.3:.1f} "
              f"{cy + r + 22:.1f}", 1.8, 0.5)
    return sprite(f"gandalf-hat-{TIER_NAMES[t]}-{side}", pic, f"wizard hat, {TIER_NAMES[t]}, {side}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-14, 30, 15, 67))
    pic.shape(smooth((-12, 66), (12, 66), (14, 46), (14, 31), (-14, 31), (-13, 47)), pic.vgrad(*cloth))
    trim_ = {1: LEATHER, 2: LEATHER, 3: GOLD, 4: GOLD}[t]
    pic.shape(rrect(-14, 36, 29, 4.5, 1.5), pic.vgrad(*trim_), rim=False, line=1.0)
    if t >= 2:  # mantle with a clasp
        metal = TIER_METAL[t]
        pic.shape(smooth((-13, 67), (12, 67), (13, 59), (0, 56), (-14, 59)), pic.vgrad(*cloth), rim=False, line=1.0)
        pic.shape(circle(8, 60, 2.6), pic.vgrad(*metal), rim=False, line=0.9)
    pic.shine("M-10 60 Q-12 50 -10 42", 2.0, 0.45)
    return sprite(f"gandalf-robe-{TIER_NAMES[t]}-{side}", pic, f"wizard robe top, {TIER_NAMES[t]}, {side}")


def skirt(t, side):
    cloth = SIDE[side]
    pic = Picture((-19, 4, 20, 39))
    pic.shape(smooth((-13, 38), (13, 38), (17, 20), (20, 5), (0, 6.5), (-19, 5), (-17, 20)), pic.vgrad(*cloth))
    pic.stroke("M-5 34 Q-8 20 -9 7", cloth[2], 1.2, 0.8)
    pic.stroke("M6 34 Q8 20 10 7", cloth[2], 1.2, 0.8)
    hem = {1: cloth, 2: cloth, 3: GOLD, 4: GOLD}[t]
    pic.shape(smooth((-19, 5), (0, 6.5), (20, 5), (20, 9), (0, 10.5), (-18.5, 9)), pic.vgrad(*hem), rim=False,
              line=1.0)
    if t >= 3:
        for x, y in ((-9, 20), (8, 15), (-1, 28)):
            pic.shape(star(x, y, 2.4, 1.1), GOLD[1], rim=False, line=0.6)
    return sprite(f"gandalf-skirt-{TIER_NAMES[t]}-{side}", pic, f"wizard robe skirt, {TIER_NAMES[t]}, {side}")


def staff(t):
    up, down = STAFF_UP * 100, STAFF_DOWN * 100
    pic = Picture((-down - 1, -5, up + 7, 5))
    wood = ("#8a5a32", "#5a3418", "#3a2010") if t < 4 else GOLD
    pic.shape(smooth((-down, -1.6), (up - 6, -2.2), (up + 1, -4.8), (up + 6, -2), (up + 5.5, 2.5),
                     (up + 1, 4.5), (up - 6, 2), (-down, 1.6)), pic.vgrad(*wood))
    for x in (-20, 8, 28):
        pic.stroke(f"M{x} -1.8 q1.5 1.8 0 3.6", wood[2], 0.9, 0.8)
    if t >= 2:
        band = {2: IRON, 3: GOLD, 4: GOLD}[t]
        pic.shape(rrect(up - 9, -2.8, 3, 5.6, 1), band[1], rim=False, line=0.8)
    return sprite(f"gandalf-staff-{TIER_NAMES[t]}", pic, f"wizard staff, {TIER_NAMES[t]}; hand at the origin", "bone")


def orb(t):
    glow_, core, deep = ORB_COLOURS[t]
    pic = Picture((-6, -6, 6, 6))
    pic.shape(circle(0, 0, 5.2), pic.radial([(0, "#ffffff"), (0.35, glow_), (0.8, core), (1, deep)], 0.4, 0.62))
    pic.dot(-1.8, 1.8, 1.2, WHITE)
    return sprite(f"gandalf-orb-{TIER_NAMES[t]}", pic, f"staff orb, {TIER_NAMES[t]}", None)


def orb_glow(t):
    glow_, core, _ = ORB_COLOURS[t]
    pic = Picture((-12, -12, 12, 12))
    pic.fill(circle(0, 0, 13), pic.radial([(0, glow_, 0.9), (0.5, core, 0.4), (1, core, 0)]))
    return sprite(f"gandalf-orb-glow-{TIER_NAMES[t]}", pic, f"light round the orb, {TIER_NAMES[t]}", None)


def limbs(t, side):
    cloth = SIDE[side]
    sleeve = limb(f"gandalf-sleeve-{side}", 0.13, 5.0, 6.0, cloth,
                  comment="wide robe sleeve, shoulder at the bone")
    cuff = limb(f"gandalf-cuff{'-trim' if t >= 3 else ''}-{side}", 0.12, 6.0, 6.8, cloth,
                bands=[(9, 12.5, GOLD if t >= 3 else cloth)], comment="bell of the sleeve, elbow at the bone")
    hand = fist("fist", 4.3, SKIN)
    thigh = limb("thigh-trousers", 0.155, 5.4, 4.7, ("#6a6f9a", "#474c78", "#2f3358"),
                 comment="trouser leg, hip at the bone")
    shin = limb("gandalf-shin", 0.15, 4.6, 4.3, ("#6a6f9a", "#474c78", "#2f3358"), comment="shin under the robe")
    foot = boot("gandalf-shoe", ("#9a6a40", "#6e4526", "#4a2c16"), toe=12, comment="pointed wizard shoe")
    out = {}
    for s in ("back", "front"):
        out.update({f"arm-{s}": sleeve, f"forearm-{s}": cuff, f"hand-{s}": hand, f"thigh-{s}": thigh,
                    f"shin-{s}": shin, f"foot-{s}": foot})
    return out


def look(fig, side, level):
    t = tier(level)
    out = limbs(t, side)
    orb_at = fig.rig["orb"]
    place = Affine.parts(orb_at.world_x, orb_at.world_y, 0.0, 1.0, 1.0)
    out.update({
        "glow": halo(level, 0.55, 1.4),
        "skirt": skirt(t, side),
        "torso": torso(t, side),
        "head": head(),
        "hat": hat(t, side),
        "staff": staff(t),
        "orb-glow": orb_glow(t).at(Affine.parts(orb_at.world_x, orb_at.world_y, 0.0, 1.2, 1.2)),
        "orb": orb(t).at(place),
        "flash": flash().at(place),
        "badge": rank(level, on_bone(fig, "arm-front", 0.075), 0.55),
    })
    if t >= 2:
        out["pauldron"] = pauldron(t)
    return out


def cast(fig, duration, release, charge, point, big=False):
    anim = Anim(duration)
    anim.poses([(0.0, {}), (release - 0.26, charge, WIND), (release - 0.04, charge), (release, point, SNAP),
                (release + 0.14, point), (duration, {})])
    s = 1.8 if big else 1.0
    anim.show("flash", (release - 0.03, "flash"), (release + 0.1, None))
    anim.key("flash", "scale", release - 0.03, (0.6 * s, 0.6 * s)).key("flash", "scale", release + 0.1,
                                                                       (1.6 * s, 1.6 * s))
    anim.key("orb-glow", "scale", 0.0, (1.0, 1.0)).key("orb-glow", "scale", release - 0.04, (1.6 * s, 1.6 * s))
    anim.key("orb-glow", "scale", release + 0.1, (0.9, 0.9)).key("orb-glow", "scale", duration, (1.0, 1.0))
    anim.event(release)
    B.plant(fig, anim)
    return anim


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    hand = rig["hand-front"]
    at = B.ahead((hand.world_x, hand.world_y), 0.028, hand.world_angle)
    rig.add("staff", "hand-front", at, STAFF_TURN, STAFF_UP)
    orb_at = B.ahead(at, STAFF_UP + 0.02, STAFF_TURN)
    rig.add("orb", "staff", orb_at, 0.0)
    rig.add("orb-glow", "orb", orb_at, 0.0)
    rig.add("flash", "orb", orb_at, 0.0)
    B.order(fig, ["glow", *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, ("skirt", "hip"), "torso", "head",
                  ("hat", "head"), "orb-glow", "staff", "orb", "arm-front",
                  ("pauldron", "arm-front"), ("badge", "arm-front"), "forearm-front", "hand-front",
                  "flash"], hidden=("flash",))
    fig.dress(lambda side, level: look(fig, side, level))
    fig.mark("orb", "orb", 0.0)

    idle = B.idle(fig, 1.4, breath={"staff": -2, "glow%": 1.05})
    idle.key("orb-glow", "scale", 0.0, (1.0, 1.0)).key("orb-glow", "scale", 0.7, (1.25, 1.25))
    idle.key("orb-glow", "scale", 1.4, (1.0, 1.0))
    fig.add("idle", idle)
    fig.add("run", B.run(fig, swing={"back": 35, "front": 6}, extra={"staff": -10}, reach=0.08, lift=0.06))
    for name in ("dead", "die"):
        fig.add(name, B.dead(fig, BODY, drop={"staff": 60}))
    fig.add("fly", B.fly(extra={"staff": (-40, -20)}))

    charge = {"arm-front": -25, "forearm-front": 30, "staff": 10, "torso": 8, "head": 6, "hip@": (-0.02, 0.0),
              "arm-back": 60, "forearm-back": 40}
    point = {"arm-front": 55, "forearm-front": -10, "staff": -65, "torso": -10, "head": -4,
             "hip@": (0.04, -0.02), "arm-back": -20, "~foot-front@": (0.04, 0.0)}
    fig.add("attack_1", cast(fig, 0.8, 0.48, charge, point))
    swirl = {"arm-front": 120, "forearm-front": 20, "staff": -40, "torso": 10, "head": 10, "hip@": (0.0, 0.02),
             "arm-back": 90}
    aim = {"arm-front": 80, "forearm-front": -15, "staff": -95, "torso": -8, "head": -2, "hip@": (0.03, -0.02),
           "arm-back": 30, "~foot-front@": (0.03, 0.0)}
    fig.add("attack_2", cast(fig, 0.85, 0.52, swirl, aim))
    raise_ = {"arm-front": 140, "forearm-front": 10, "staff": -50, "arm-back": 150, "forearm-back": 10,
              "torso": 12, "head": 16, "hip@": (0.0, 0.03)}
    blast = {"arm-front": 70, "forearm-front": -10, "staff": -75, "arm-back": 60, "torso": -12, "head": -4,
             "hip@": (0.05, -0.04), "~foot-front@": (0.06, 0.0)}
    skill = cast(fig, 1.1, 0.66, raise_, blast, big=True)
    fig.add("skill_1", skill)
    fig.attack_skills.add("skill_1")
    fig.required.append("die")
    return fig
