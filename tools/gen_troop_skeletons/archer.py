"""Archer: slim and hooded, a longbow in the far hand and a quiver on the back."""

import body as B
from common import halo, human_limbs, on_bone, placed, rank
from faces import face, new_head
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import GOLD, GOLD_LIP, IRON, LEATHER, SIDE, STEEL, TIER_METAL, TIER_NAMES, WOOD, tier
from rig import Affine
from svg import Picture, circle, poly, rrect, smooth

NAME = "archer"
HEAD = (2.0, 84.0, 18.5)
BODY = B.Body(hands={"back": (0.18, 0.41), "front": (0.03, 0.35)},
              hand_angles={"back": 0.0, "front": -60.0}, feet=(-0.06, 0.06), upper_arm=0.14, forearm=0.13,
              shoulder_across={"back": -0.035, "front": 0.0})
STAVE = 31.0  # half the bow's length, design px
BOW_GAP = 6.0  # the string's distance from the grip at rest
DRAW = {"rest": 0.0, "half": 9.0, "full": 19.0}
DARK_BELT = "#5a3418"


def head():
    cx, cy, r = HEAD
    pic = new_head(cx, cy, r, 1)
    face(pic, cx, cy, r, "fierce")
    return sprite("archer-head", pic, "archer head, facing right")


def hood(t, side):
    cx, cy, r = HEAD
    cloth = SIDE[side]
    pic = Picture((cx - r - 11, cy - r - 3, cx + r + 3, cy + r + 4))
    outer = smooth((cx + r * 0.75, cy + r * 0.85), (cx - r * 0.3, cy + r * 1.2), (cx - r - 6, cy + r * 0.5),
                   (cx - r - 11, cy - r * 0.2), (cx - r * 0.6, cy - r - 2), (cx + r * 0.2, cy - r * 1.05),
                   (cx + r * 0.15, cy - r * 0.75), (cx - r * 0.15, cy + r * 0.1), (cx + r * 0.55, cy + r * 0.5),
                   (cx + r * 1.08, cy + r * 0.55))
    pic.shape(outer, pic.vgrad(*cloth))
    # the inside of the hood round the face
    pic.fill(smooth((cx + r * 0.95, cy + r * 0.5), (cx + r * 0.5, cy + r * 0.42), (cx - r * 0.1, cy + r * 0.08),
                    (cx + r * 0.1, cy - r * 0.7), (cx - r * 0.1, cy - r * 0.35), (cx - r * 0.35, cy + r * 0.25),
                    (cx + r * 0.45, cy + r * 0.7)), cloth[2], 0.85)
    pic.stroke(f"M{cx - r * 0.5:.1f} {cy + r * 0.95:.1f} Q{cx - r - 3:.1f} {cy + r * 0.3:.1f} "
               f"{cx - r - 6:.1f} {cy - r * 0.2:.1f}", cloth[2], 1.2, 0.8)
    edge = GOLD[1] if t >= 3 else (IRON[1] if t == 2 else None)
    if edge:
        pic.stroke(f"M{cx + r * 1.05:.1f} {cy + r * 0.55:.1f} Q{cx + r * 0.4:.1f} {cy + r * 0.55:.1f} "
                   f"{cx - r * 0.1:.1f} {cy + r * 0.1:.1f} Q{cx - r * 0.05:.1f} {cy - r * 0.5:.1f} "
                   f"{cx + r * 0.2:.1f} {cy - r * 0.95:.1f}", edge, 1.8)
    if t == 4:  # circlet with a gem
        pic.shape(smooth((cx + r * 0.35, cy + r * 0.78), (cx + r * 0.8, cy + r * 0.68), (cx + r * 0.78, cy + r * 0.55),
                         (cx + r * 0.32, cy + r * 0.64)), GOLD[1], rim=False, line=0.9)
        pic.shape(circle(cx + r * 0.6, cy + r * 0.66, 2.0), "#7fe8f8", rim=False, line=0.8)
    pic.shine(f"M{cx - r * 0.7:.1f} {cy + r * 0.85:.1f} Q{cx - r * 0.1:.1f} {cy + r * 1.1:.1f} "
              f"{cx + r * 0.45:.1f} {cy + r * 0.88:.1f}", 2.0, 0.6)
    return sprite(f"archer-hood-{TIER_NAMES[t]}-{side}", pic, f"archer hood, {TIER_NAMES[t]}, {side}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-13, 28, 14, 67))
    jerkin = LEATHER if t < 4 else GOLD
    shape = smooth((-11, 66), (11, 66), (12, 44), (13.5, 29), (-13, 29), (-12, 45))
    pic.shape(shape, pic.vgrad(*jerkin))
    pic.fill("M-12.5 34 L13.3 34 L13.5 29 L-13 29Z", jerkin[2], 0.7)
    if t >= 3:
        plate = STEEL if t == 3 else GOLD
        pic.shape(smooth((-9, 60), (10, 60), (11, 47), (-9, 46)), pic.vgrad(*plate), rim=False, line=1.0)
        pic.stroke("M-8 59.5 Q1 57 10 59.5", GOLD[1] if t == 3 else GOLD_LIP, 1.5)
    elif t == 2:
        for x, y in ((-6, 55), (0, 53), (6, 55), (-6, 47), (6, 47)):
            pic.dot(x, y, 1.1, IRON[0])
    # mantle of the hood over the shoulders
    pic.shape(smooth((-12, 67), (12, 67), (13, 60), (2, 54), (-13, 58)), pic.vgrad(*cloth), line=1.1)
    # quiver strap
    pic.shape(poly((-12, 40), (-8, 40), (12, 63), (8, 64)), pic.vgrad(*LEATHER), rim=False, line=0.9)
    pic.shape(rrect(-13, 37, 26.5, 4.5, 1.5), DARK_BELT, rim=False, line=0.9)
    pic.shine("M-9 52 Q-10 45 -9 40", 1.8, 0.45)
    return sprite(f"archer-torso-{TIER_NAMES[t]}-{side}", pic, f"archer jerkin, {TIER_NAMES[t]}, {side}")


def quiver(t):
    """A hip quiver, drawn upright; its bone tilts it back."""
    pic = Picture((-9, 40, 6, 82))
    for i, (x, colour) in enumerate(((-6, "#ffffff"), (-2.5, "#e0483e" if t < 4 else GOLD[1]), (1.5, "#ffffff"))):
        pic.shape(poly((x - 2.2, 70), (x - 2.8, 80 - i), (x, 77 - i), (x + 2.8, 80 - i), (x + 2.2, 70)), colour,
                  line=0.9)
    body = smooth((-8.5, 72), (5.5, 72), (4.5, 42), (-7, 41))
    pic.shape(body, pic.hgrad(LEATHER[0], LEATHER[1], LEATHER[2]))
    band = TIER_METAL[t] if t > 1 else LEATHER
    pic.shape(rrect(-9, 66, 15, 4, 1.2), band[1], rim=False, line=0.9)
    pic.shape(rrect(-7.8, 45, 12.6, 3.2, 1.2), band[1], rim=False, line=0.9)
    pic.shine("M-5.5 64 L-4.8 50", 1.5, 0.5)
    return sprite(f"archer-quiver-{TIER_NAMES[t]}", pic, f"archer quiver, {TIER_NAMES[t]}")


def bow(t, state):
    """Along the bow bone: x up the stave, y toward the archer; the grip at the origin."""
    pull = BOW_GAP + DRAW[state]
    bend = 1.0 + DRAW[state] / 40.0
    pic = Picture((-STAVE - 3, -4, STAVE + 3, pull + 2), turn=90)
    wood = GOLD if t == 4 else (("#8a5a32", "#5a3418", "#3a2010") if t == 3 else WOOD)
    tipx, tipy = STAVE * (1 - 0.05 * bend), BOW_GAP * bend
    pic.stroke(f"M{-tipx:.1f} {tipy:.1f} L0 {pull:.1f} L{tipx:.1f} {tipy:.1f}", "#f4efe0", 1.1)
    stave = (f"M{-tipx:.1f} {tipy:.1f} Q{-STAVE * 0.6:.1f} {-3 * bend:.1f} 0 -2.2 "
             f"Q{STAVE * 0.6:.1f} {-3 * bend:.1f} {tipx:.1f} {tipy:.1f} "
             f"L{tipx - 1:.1f} {tipy - 2.6:.1f} Q{STAVE * 0.6:.1f} {-0.6 * bend:.1f} 0 1.8 "
             f"Q{-STAVE * 0.6:.1f} {-0.6 * bend:.1f} {-tipx + 1:.1f} {tipy - 2.6:.1f}Z")
    pic.shape(stave, pic.vgrad(wood[0], wood[1], wood[2]))
    tip = {1: WOOD[2], 2: IRON[1], 3: GOLD[1], 4: GOLD[0]}[t]
    for s in (-1, 1):
        pic.shape(circle(s * (tipx - 0.5), tipy - 1.2, 1.7), tip, rim=False, line=0.8)
    pic.shape(rrect(-3.2, -2.6, 6.4, 5, 1.5), LEATHER[2] if t < 4 else "#7a1f1a", rim=False, line=0.9)
    pic.shine(f"M{-STAVE * 0.7:.1f} {-0.6:.1f} Q{-STAVE * 0.35:.1f} {-2.2:.1f} -4 -1.4", 1.1, 0.7)
    return sprite(f"archer-bow-{TIER_NAMES[t]}-{state}", pic, f"longbow, {TIER_NAMES[t]}, string {state}", "bone")


def arrows(count):
    """Arrows along the string hand, nock at the origin, pointing down +x; fanned if several."""
    pic = Picture((-7, -12 if count > 1 else -3, 44, 12 if count > 1 else 3))
    spread = [0.0] if count == 1 else [-14.0, -7.0, 0.0, 7.0, 14.0]
    for turn in spread:
        place = Affine.parts(3, 0, turn)

        def p(x, y):
            return place.apply(x, y)
        pic.shape(poly(p(-5, 0.9), p(34, 0.9), p(34, -0.9), p(-5, -0.9)), WOOD[1], line=0.8)
        pic.shape(poly(p(33, 2.6), p(40, 0), p(33, -2.6)), IRON[1], line=0.8)
        pic.shape(poly(p(-6, 0), p(-2, 3), p(3, 3), p(1, 0), p(3, -3), p(-2, -3)), "#ffffff", line=0.8)
    name = "archer-arrow" if count == 1 else "archer-volley"
    return sprite(name, pic, "nocked arrow" if count == 1 else "five arrows for a volley", "bone")


def look(fig, side, level):
    t = tier(level)
    out = human_limbs(side, level=level)
    out.update({
        "glow": halo(level, 0.55, 1.4),
        "quiver": placed(quiver(t), (-0.16, 0.44), 28.0),
        "torso": torso(t, side),
        "head": head(),
        "hood": hood(t, side),
        "badge": rank(level, on_bone(fig, "arm-front", 0.075), 0.55),
        "arrow": arrows(1),
        ("arrow", "volley"): arrows(5),
    })
    for state in DRAW:
        out[("bow", "bow" if state == "rest" else state)] = bow(t, state)
    return out


def draw_anim(fig, duration, aim, release, volley=False):
    """Reach for the string, raise the bow to `aim` degrees, draw, loose at `release`."""
    anim = Anim(duration)
    nock = release - 0.3
    def aimed(lean, spread=0.0):
        return {"arm-back": 50 + aim - lean + spread, "forearm-back": -32, "bow": -18 - spread, "torso": lean,
                "head": aim * 0.35 - lean, "hip@": (-0.015, -0.012)}
    raise_ = aimed(-3 + aim * 0.15)
    full = aimed(-6 + aim * 0.15)
    loose = aimed(-2 + aim * 0.15, 3)
    anim.poses([(0.0, {}), (nock, raise_, WIND), (release - 0.06, full), (release, loose, SNAP),
                (release + 0.12, aimed(aim * 0.15, -4)), (duration, {})])
    anim.show("bow", (0.0, "bow"), (nock + 0.1, "half"), (release - 0.1, "full"), (release, "bow"))
    anim.show("arrow", (nock - 0.05, "volley" if volley else "arrow"), (release, None))
    anim.event(release)
    B.plant(fig, anim)

    def pull(t):
        if t < nock + 0.1:
            return 0.0
        if t < release - 0.1:
            return DRAW["half"]
        return DRAW["full"] if t < release else 0.0

    def string_hand(world, t):
        bow_bone = world["bow"]
        if t < nock - 0.08 or t > release + 0.16:
            return None
        nx, ny = bow_bone.apply(0.0, (BOW_GAP + pull(t)) / 100.0)
        turn = bow_bone.rotation() - 90.0
        return B.ahead((nx, ny), -0.03, turn), turn

    times = [t for t in sorted(set(anim.key_times()) | {nock - 0.08, nock + 0.1, release - 0.1, release,
                                                          release + 0.16}) if nock - 0.08 <= t <= release + 0.16]
    fig.reach(anim, B.FRONT_ARM, lambda world, t: string_hand(world, t)[0], times, -1,
              lambda world, t: string_hand(world, t)[1])
    rest = {"arm-front": 0.0, "forearm-front": 0.0, "hand-front": 0.0}
    for bone, value in rest.items():
        anim.key(bone, "rotate", 0.0, value)
        anim.key(bone, "rotate", duration, value)
    return anim


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    back = rig["hand-back"]
    rig.add("bow", "hand-back", B.ahead((back.world_x, back.world_y), 0.03, back.world_angle), 90.0, STAVE / 100)
    rig.add("quiver", "hip", (-0.12, 0.36), 90.0)
    B.order(fig, ["glow", *B.BACK_ARM, "quiver", *B.LEG_BACK, *B.LEG_FRONT, "torso", "head", ("hood", "head"),
                  "bow", "arm-front", ("pauldron", "arm-front"), ("badge", "arm-front"), "forearm-front",
                  ("arrow", "hand-front"), "hand-front"], hidden=("arrow",))
    fig.dress(lambda side, level: look(fig, side, level))
    fig.mark("bow", "bow", 0.0)
    fig.mark("arrow-tip", "hand-front", 0.42)

    fig.add("idle", B.idle(fig, breath={"bow": 2, "glow%": 1.06}))
    fig.add("run", B.run(fig, swing={"back": 10, "front": 40}, extra={"bow": -8}))
    fig.add("dead", B.dead(fig, BODY, drop={"bow": 60}))
    fig.add("fly", B.fly())
    fig.add("attack_1", draw_anim(fig, 0.8, 0.0, 0.48))
    fig.add("attack_2", draw_anim(fig, 0.8, 30.0, 0.48))
    fig.add("skill_1", draw_anim(fig, 1.0, 40.0, 0.62, volley=True))
    fig.attack_skills.add("skill_1")
    return fig
