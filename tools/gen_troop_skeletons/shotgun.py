"""Shotgun: a musketeer in a wide feathered hat with a bell-mouthed blunderbuss; shoots far
with a kick, clubs with the stock up close."""

import body as B
from common import halo, human_limbs, on_bone, rank
from faces import face, new_head
from figure import sprite
from motion import SNAP, WIND, Anim
from parts import GOLD, GOLD_LIP, IRON, LEATHER, SIDE, TIER_METAL, TIER_NAMES, WOOD, flash, smoke, tier
from rig import Affine
from svg import INK, Picture, circle, poly, rrect, smooth

NAME = "shotgun"
HEAD = (2.0, 83.0, 18.5)
GUN_TURN = 25.0
BODY = B.Body(hands={"back": (0.2, 0.5), "front": (0.06, 0.42)},
              hand_angles={"back": GUN_TURN, "front": GUN_TURN}, feet=(-0.08, 0.08))
STOCK, MUZZLE = 0.2, 0.5  # the gun behind and ahead of the trigger hand
FORE_END = 0.2
BRASS = ("#ffe6a0", "#e0a84a", "#9a6a20")


def head():
    cx, cy, r = HEAD
    pic = new_head(cx, cy, r, 1)

    def locks(p):
        p.shape(smooth((cx - r * 1.02, cy + r * 0.45), (cx - r * 0.3, cy + r * 0.5), (cx - r * 0.35, cy - r * 0.2),
                       (cx - r * 0.7, cy - r * 0.95), (cx - r * 1.1, cy - r * 0.6)),
                p.vgrad("#9a6a40", "#6e4526", "#4a2c16"), rim=False, line=1.0)
        p.stroke(f"M{cx - r * 0.75:.1f} {cy + r * 0.2:.1f} Q{cx - r * 0.9:.1f} {cy - r * 0.3:.1f} "
                 f"{cx - r * 0.8:.1f} {cy - r * 0.7:.1f}", "#4a2c16", 1.0, 0.7)
    face(pic, cx, cy, r, "calm", hair=locks)
    pic.shape(smooth((cx + r * 0.35, cy - r * 0.3), (cx + r * 1.15, cy - r * 0.22), (cx + r * 1.3, cy - r * 0.45),
                     (cx + r * 0.7, cy - r * 0.45)), "#2e3048", rim=False, line=1.0)
    pic.shape(poly((cx + r * 0.5, cy - r * 0.8), (cx + r * 0.75, cy - r * 1.2), (cx + r * 0.9, cy - r * 0.78)),
              "#2e3048", rim=False, line=1.0)
    return sprite("shotgun-head", pic, "musketeer head: moustache and little beard")


def hat(t, side):
    cx, cy, r = HEAD
    pic = Picture((cx - r - 14, cy + r * 0.2, cx + r + 12, cy + r + 17))
    felt = {1: ("#6a6f9a", "#3e4266", "#25283f"), 2: ("#6a6f9a", "#3e4266", "#25283f"),
            3: ("#6a6f9a", "#3e4266", "#25283f"), 4: ("#c98a55", "#8a4a24", "#5a2a10")}[t]
    plume = SIDE[side] if t < 4 else ("#ffffff", "#f4efe0", "#c8c0a8")
    pic.shape(smooth((cx - 4, cy + r + 3), (cx - 16, cy + r + 12), (cx - 30, cy + r + 8), (cx - 20, cy + r + 14),
                     (cx - 4, cy + r + 12), (cx + 4, cy + r + 6)), pic.vgrad(*plume))
    pic.stroke(f"M{cx - 2:.1f} {cy + r + 6:.1f} Q{cx - 14:.1f} {cy + r + 11:.1f} {cx - 24:.1f} {cy + r + 10:.1f}",
               plume[2], 1.0, 0.8)
    brim_y = cy + r * 0.42
    pic.shape(smooth((cx - r - 13, brim_y + 4), (cx, brim_y + 6), (cx + r + 11, brim_y + 1), (cx + r + 8, brim_y - 2.5),
                     (cx, brim_y - 0.5), (cx - r - 11, brim_y - 0.5)), pic.vgrad(*felt))
    pic.shape(smooth((cx - r * 0.8, brim_y + 3), (cx - r * 0.7, cy + r + 4), (cx + r * 0.1, cy + r + 7),
                     (cx + r * 0.85, cy + r + 1), (cx + r * 0.8, brim_y + 3)), pic.vgrad(*felt))
    band = {1: SIDE[side], 2: IRON, 3: GOLD, 4: GOLD}[t]
    pic.shape(smooth((cx - r * 0.8, brim_y + 3), (cx + r * 0.82, brim_y + 3.5), (cx + r * 0.8, brim_y + 8),
                     (cx - r * 0.75, brim_y + 7.5)), pic.vgrad(*band), rim=False, line=1.0)
    if t >= 3:
        pic.shape(circle(cx + r * 0.35, brim_y + 5.6, 2.4), "#e0483e" if side == "red" else "#2f7de1",
                  rim=False, line=0.8)
    pic.shine(f"M{cx - r * 0.5:.1f} {cy + r + 2:.1f} Q{cx:.1f} {cy + r + 6:.1f} {cx + r * 0.5:.1f} "
              f"{cy + r + 3:.1f}", 1.6, 0.45)
    return sprite(f"shotgun-hat-{TIER_NAMES[t]}-{side}", pic, f"feathered hat, {TIER_NAMES[t]}, {side}")


def torso(t, side):
    cloth = SIDE[side]
    pic = Picture((-16, 17, 17, 67))
    coat = smooth((-12, 66), (12, 66), (14, 42), (17, 18), (2, 20), (-16, 17), (-14, 42))
    pic.shape(coat, pic.vgrad(*cloth))
    pic.stroke("M3 36 L2 20", cloth[2], 1.3)
    pic.stroke("M-11 60 Q-13 40 -13 22", cloth[0], 1.6, 0.5)
    if t >= 2:
        metal = TIER_METAL[t]
        if t == 2:  # gorget
            pic.shape(smooth((-9, 66), (10, 66), (11, 60), (0, 57), (-10, 60)), pic.vgrad(*metal), rim=False,
                      line=1.0)
        else:  # cuirass
            pic.shape(smooth((-11, 64), (11, 64), (13, 48), (10, 39), (-11, 39), (-12, 50)), pic.vgrad(*metal),
                      rim=False, line=1.1)
            pic.stroke("M-10 63 Q0 60 11 63", GOLD[1] if t == 3 else GOLD_LIP, 1.8)
            pic.shine("M-8 60 Q-9 52 -7 44", 1.8, 0.6)
    # bandolier with powder flasks
    pic.shape(poly((-13, 60), (-9, 63), (15, 38), (11, 35)), pic.vgrad(*LEATHER), rim=False, line=1.0)
    for i in range(3):
        pic.shape(rrect(-7 + i * 6.5, 52 - i * 6.5, 3.5, 5, 1), BRASS[1], rim=False, line=0.8)
    pic.shape(rrect(-15, 37, 31, 5, 1.5), pic.vgrad(*LEATHER), rim=False, line=1.0)
    pic.shape(rrect(7, 36, 6, 7, 1.2), GOLD[1], rim=False, line=0.9)
    return sprite(f"shotgun-torso-{TIER_NAMES[t]}-{side}", pic, f"musketeer coat, {TIER_NAMES[t]}, {side}")


def gun(t):
    """Along the gun: the trigger hand at the origin, the stock behind, the bell mouth ahead."""
    stock, muzzle = STOCK * 100, MUZZLE * 100
    pic = Picture((-stock - 2, -8, muzzle + 2, 10))
    wood = ("#8a5a32", "#5a3418", "#3a2010") if t == 3 else WOOD
    barrel = {1: IRON, 2: IRON, 3: BRASS, 4: GOLD}[t]
    pic.shape(smooth((-stock, -7), (-stock + 2, 3), (-4, 3.5), (muzzle - 16, 2.6), (muzzle - 16, -2), (2, -3),
                     (-6, -2.5), (-stock + 8, -7.5)), pic.vgrad(*wood))
    pic.shape(poly((-2, 2), (muzzle - 8, 3.8), (muzzle, 8.5), (muzzle + 1.5, 8), (muzzle + 1.5, -3.2),
                   (muzzle, -3.5), (muzzle - 8, -0.2), (-2, 0.2)), pic.vgrad(*barrel))
    pic.shape(poly((muzzle - 1, 7.5), (muzzle + 1.5, 8), (muzzle + 1.5, -3.2), (muzzle - 1, -2.5)), barrel[2],
              rim=False, line=0.8)
    fitting = {1: IRON, 2: IRON, 3: GOLD, 4: GOLD}[t]
    for x in (6, muzzle - 14):
        pic.shape(rrect(x, -2.8, 2.6, 7, 0.8), fitting[1], rim=False, line=0.8)
    pic.shape(rrect(-stock - 0.5, -7.5, 3, 10.5, 1), fitting[1], rim=False, line=0.8)
    pic.stroke("M-1 -3 q2 -3 4 -1", INK, 1.0)  # trigger guard
    pic.shine(f"M2 2 L{muzzle - 9:.1f} 3.2", 1.0, 0.8)
    return sprite(f"shotgun-gun-{TIER_NAMES[t]}", pic, f"blunderbuss, {TIER_NAMES[t]}; trigger hand at the origin",
                  "bone")


def look(fig, side, level):
    t = tier(level)
    out = human_limbs(side, level=level)
    muzzle = fig.rig["muzzle"]
    out.update({
        "glow": halo(level, 0.55, 1.4),
        "torso": torso(t, side),
        "head": head(),
        "hat": hat(t, side),
        "gun": gun(t),
        "flash": flash().at(Affine.parts(muzzle.world_x + 0.09, muzzle.world_y + 0.04, GUN_TURN, 0.8, 0.8)),
        "smoke": smoke().at(Affine.parts(muzzle.world_x + 0.1, muzzle.world_y + 0.08, 0.0, 0.9, 0.9)),
        "badge": rank(level, on_bone(fig, "arm-front", 0.075), 0.55),
    })
    return out


def shot(fig, duration, fire, kick, blast=1.0):
    """Raise the gun to the shoulder, level it, fire with a kick back."""
    anim = Anim(duration)
    aim = {"arm-front": 45, "forearm-front": 10, "gun": -80, "torso": -4, "head": -4, "hip@": (0.0, -0.01)}
    recoil = {"arm-front": 45 + 10 * kick, "forearm-front": 20 * kick, "gun": -80 + 8 * kick, "torso": 4 + 6 * kick,
              "head": 4 * kick, "hip@": (-0.04 * kick, -0.01), "~foot-front@": (-0.02 * kick, 0.0)}
    anim.poses([(0.0, {}), (fire - 0.22, aim, WIND), (fire - 0.02, aim), (fire + 0.06, recoil, SNAP),
                (fire + 0.22, dict(aim, **{"hip@": (-0.02 * kick, -0.01)})), (duration, {})])
    anim.show("flash", (fire, "flash"), (fire + 0.08, None))
    anim.key("flash", "scale", fire, (0.6 * blast, 0.6 * blast)).key("flash", "scale", fire + 0.08,
                                                                     (1.3 * blast, 1.3 * blast))
    anim.show("smoke", (fire + 0.03, "smoke"), (fire + 0.4, None))
    anim.key("smoke", "scale", fire + 0.03, (0.5 * blast, 0.5 * blast)).key("smoke", "scale", fire + 0.4,
                                                                           (1.6 * blast, 1.6 * blast))
    anim.key("smoke", "translate", fire + 0.03, (0.0, 0.0)).key("smoke", "translate", fire + 0.4, (0.05, 0.12))
    anim.color("smoke", (fire + 0.03, "#ffffffdd"), (fire + 0.4, "#ffffff00"))
    anim.event(fire)
    B.plant(fig, anim)
    return anim


def build():
    fig = B.make(NAME, BODY)
    rig = fig.rig
    hand = rig["hand-front"]
    at = B.ahead((hand.world_x, hand.world_y), 0.028, hand.world_angle)
    rig.add("gun", "hand-front", at, GUN_TURN, MUZZLE)
    rig.add("muzzle", "gun", B.ahead(at, MUZZLE, GUN_TURN), GUN_TURN)
    rig.add("flash", "muzzle", B.ahead(at, MUZZLE + 0.09, GUN_TURN), GUN_TURN)
    rig.add("smoke", "muzzle", B.ahead(at, MUZZLE + 0.1, GUN_TURN), 0.0)
    B.order(fig, ["glow", *B.BACK_ARM, *B.LEG_BACK, *B.LEG_FRONT, "torso", "head", ("hat", "head"), "gun",
                  "arm-front", ("pauldron", "arm-front"), ("badge", "arm-front"), "forearm-front", "hand-front",
                  "flash", "smoke"], hidden=("flash", "smoke"))
    fig.dress(lambda side, level: look(fig, side, level))
    fig.mark("muzzle", "muzzle", 0.0)
    fig.mark("stock", "gun", -STOCK)

    def add(name, anim, hands=True):
        if hands:
            B.grip(fig, anim, "gun", (FORE_END, 0.0))
        return fig.add(name, anim)

    add("idle", B.idle(fig, breath={"gun": 2, "glow%": 1.05}, still=("arm-back", "forearm-back")))
    add("run", B.run(fig, swing={"back": 4, "front": 6}, extra={"gun": lambda p: 4.0 * (p % 0.5 > 0.25)}))
    add("dead", B.dead(fig, BODY, drop={"gun": 80}), hands=False)
    add("fly", B.fly(extra={"gun": (-50, -40)}), hands=False)
    add("attack_1", shot(fig, 0.8, 0.48, 0.6))

    club = Anim(0.75)
    turn = {"arm-front": 70, "forearm-front": 50, "gun": 120, "torso": 10, "hip@": (-0.03, 0.0), "head": 4}
    hit = {"arm-front": 60, "forearm-front": -20, "gun": 105, "torso": -14, "hip@": (0.06, -0.03), "head": -6,
           "~foot-front@": (0.07, 0.0)}
    club.poses([(0.0, {}), (0.25, turn, WIND), (0.44, hit, SNAP), (0.54, hit), (0.75, {})])
    club.event(0.44)
    B.plant(fig, club)
    add("attack_2", club)

    add("skill", shot(fig, 1.0, 0.6, 1.6, 1.8))
    add("skill_1", shot(fig, 1.0, 0.6, 1.6, 1.8))
    fig.attack_skills.update({"skill", "skill_1"})
    fig.required.append("skill")
    return fig
