"""Pieces most troop files use in the same way: the shared human limbs, rank badge, glow and
swing trail, and the names of the standard slots."""

from parts import (DARK_LEATHER, GOLD, IRON, LEATHER, SIDE, SKIN, STEEL, TROUSERS, badge, boot, fist, glow, limb,
                   pauldron, swoosh, tier)
from rig import Affine


def sleeve(side, length=0.13, r0=4.7, r1=4.1, name="sleeve"):
    ramp = SIDE[side]
    return limb(f"{name}-{side}", length, r0, r1, ramp, comment=f"{side} sleeve, shoulder at the bone")


def bracer_arm(length=0.12, name="forearm-bracer"):
    n = length * 100
    return limb(name, length, 3.9, 3.5, SKIN, bands=[(n * 0.45, n + 1, LEATHER)],
                comment="bare forearm with a leather bracer, elbow at the bone")


def skin_fist(r=4.3):
    return fist("fist", r, SKIN)


def trousers(length=0.155):
    return limb("thigh-trousers", length, 5.4, 4.7, TROUSERS, comment="trouser leg, hip at the bone")


def boot_shin(length=0.15):
    n = length * 100
    return limb("shin-boot", length, 4.6, 4.3, TROUSERS, bands=[(n * 0.42, n + 1, DARK_LEATHER)],
                comment="shin with the boot top, knee at the bone")


def leather_boot():
    return boot("boot-leather", DARK_LEATHER, cuff=LEATHER)


def human_limbs(side, front_pauldron=True, level=1):
    """The usual soldier: side-coloured sleeves, bracers, trousers, leather boots; shoulder plates
    from level 4 on."""
    out = {}
    for s in ("back", "front"):
        out[f"arm-{s}"] = sleeve(side)
        out[f"forearm-{s}"] = bracer_arm()
        out[f"hand-{s}"] = skin_fist()
        out[f"thigh-{s}"] = trousers()
        out[f"shin-{s}"] = boot_shin()
        out[f"foot-{s}"] = leather_boot()
    if front_pauldron and tier(level) >= 2:
        out["pauldron"] = pauldron(tier(level))
    return out


def rank(level, at, size=0.62, turn=0.0):
    """The rank badge placed in doll space (skeleton units)."""
    return badge(level).at(Affine.parts(at[0], at[1], turn, size, size))


def halo(level, height, width):
    """The level-10 glow, `width` units across, centred at `height`."""
    if level < 10:
        return None
    s = width / 0.44
    return glow().at(Affine.parts(0.0, height, 0.0, s, s))


def trail(centre, radius, turn):
    """The swing trail: its arc (radius in units) round centre, the bulge pointing at turn."""
    s = radius / 0.3
    return swoosh().at(Affine.parts(centre[0], centre[1], turn, s, s))


def on_bone(fig, bone, along, across=0.0):
    """A point of a bone in the setup pose, in skeleton units."""
    return fig.rig[bone].setup_world().apply(along, across)


PLATE = {1: "iron", 2: "iron", 3: "steel", 4: "gold"}


def plate_limbs(t, thick=1.0):
    """Armoured arms and legs; levels 1-6 share the iron set."""
    metal = {"iron": IRON, "steel": STEEL, "gold": GOLD}[PLATE[t]]
    band = GOLD if t >= 3 else ("#7d8591", "#5d6470", "#3e434c")
    m = PLATE[t]
    k = thick
    arm = limb(f"plate-arm-{m}", 0.13, 5.2 * k, 4.4 * k, metal, bands=[(9, 11, band)],
               comment=f"{m} arm plate, shoulder at the bone")
    fore = limb(f"plate-forearm-{m}", 0.12, 4.4 * k, 4.0 * k, metal, bands=[(0, 2.5, band)],
                comment=f"{m} vambrace, elbow at the bone")
    hand = fist(f"gauntlet-{m}", 4.7 * k, metal, comment=f"{m} gauntlet; the wrist is at the bone")
    thigh = limb(f"plate-thigh-{m}", 0.155, 5.8 * k, 5.0 * k, metal, bands=[(12, 15.5, band)],
                 comment=f"{m} thigh plate with a knee cop, hip at the bone")
    shin = limb(f"plate-shin-{m}", 0.15, 5.0 * k, 4.5 * k, metal, bands=[(0, 3, band)],
                comment=f"{m} greave, knee at the bone")
    foot = boot(f"sabaton-{m}", metal, cuff=band, comment=f"{m} armoured boot, ankle at the bone")
    out = {}
    for s in ("back", "front"):
        out.update({f"arm-{s}": arm, f"forearm-{s}": fore, f"hand-{s}": hand, f"thigh-{s}": thigh,
                    f"shin-{s}": shin, f"foot-{s}": foot})
    return out


def placed(picture, at, turn, size=1.0):
    """A doll-space picture moved so its centre sits at `at`, turned by `turn` degrees."""
    cx, cy = picture.picture.centre_units()
    spin = Affine.parts(0.0, 0.0, turn, size, size)
    ox, oy = spin.apply(cx, cy)
    return picture.at(Affine.parts(at[0] - ox, at[1] - oy, turn, size, size))
