"""Colours and the pictures several troops share: limbs, fists, boots, rank badges, shoulder
plates, the level-10 glow and the swing, flash and smoke effects."""

from figure import sprite
from svg import INK, Picture, arc, capsule, circle, poly, rrect, smooth, star

# Ramps: (light, base, dark).
SIDE = {"blue": ("#94c8ff", "#2f7de1", "#1c4fa0"), "red": ("#ff9580", "#e0483e", "#9a2520")}
SKIN = ("#fde3cc", "#f7c8a0", "#e2a27a")
LEATHER = ("#c98a55", "#b0723f", "#7a4623")
DARK_LEATHER = ("#9a6a40", "#6e4526", "#4a2c16")
IRON = ("#d4d7dc", "#9aa1ab", "#646b76")
STEEL = ("#f6f9ff", "#cdd6e4", "#8b97ad")
GOLD = ("#fff1a0", "#ffc531", "#d9890f")
GOLD_LIP = "#b8720c"
CLOTH_DARK = ("#545a78", "#343852", "#1f2236")
TROUSERS = ("#6a6f9a", "#474c78", "#2f3358")
WOOD = ("#c98a55", "#b0723f", "#7a4623")
WHITE = "#ffffff"

# Level tiers: 1-3 cloth and leather, 4-6 iron, 7-9 steel with gold trim, 10 gold.
TIER_METAL = {1: LEATHER, 2: IRON, 3: STEEL, 4: GOLD}
TIER_NAMES = {1: "leather", 2: "iron", 3: "steel", 4: "gold"}


def tier(level):
    return 1 if level <= 3 else 2 if level <= 6 else 3 if level <= 9 else 4


def trim(t):
    """The colour of rims and studs at a tier."""
    return {1: LEATHER[2], 2: IRON[2], 3: GOLD[1], 4: GOLD[0]}[t]


# -- limbs (drawn along the bone: x from the joint to the next, y across) --------------------

def limb(name, length, r0, r1, ramp, bands=(), comment="", start=0.0):
    """A rounded limb piece; bands: [(from x, to x, ramp)] drawn across it (cuffs, bracers)."""
    n = length * 100
    pic = Picture((start * 100 - r0, -max(r0, r1), n + r1, max(r0, r1)))
    pic.shape(capsule(start * 100, 0, n, 0, r0, r1), pic.linear([(0, ramp[0]), (0.45, ramp[1]), (1, ramp[2])]))
    for a, b, band in bands:
        ra = r0 + (r1 - r0) * (a / n if n else 0)
        rb = r0 + (r1 - r0) * (b / n if n else 0)
        pic.shape(poly((a, ra + 0.6), (b, rb + 0.6), (b, -rb - 0.6), (a, -ra - 0.6)),
                  pic.linear([(0, band[0]), (0.5, band[1]), (1, band[2])]), rim=False)
    pic.shine(f"M{start * 100 + r0 * 0.4:.1f} {r0 * 0.5:.1f} L{n - r1 * 0.2:.1f} {r1 * 0.5:.1f}", 1.6, 0.45)
    return sprite(name, pic, comment or f"{name}: a limb piece along its bone", "bone")


def fist(name, r, ramp, comment=""):
    pic = Picture((-r * 0.5, -r, r * 1.9, r))
    pic.shape(circle(r * 0.7, 0, r), pic.vgrad(*ramp))
    pic.stroke(f"M{r * 0.2:.1f} {r * 0.35:.1f} Q{r * 0.9:.1f} {r * 0.75:.1f} {r * 1.35:.1f} {r * 0.2:.1f}",
               INK, 1.0, 0.7)
    pic.dot(r * 0.4, r * 0.45, r * 0.22, WHITE, 0.6)
    return sprite(name, pic, comment or f"{name}: a fist; the wrist is at the bone", "bone")


def boot(name, ramp, ankle=7.0, toe=10.0, heel=4.0, top=3.0, cuff=None, comment=""):
    """A boot along a foot bone pointing forward; the ankle is at the bone, the sole 'ankle' below."""
    pic = Picture((-heel - 1, -ankle, toe + 1, top))
    d = smooth((-heel, top), (-heel - 1, -ankle), (toe + 1, -ankle), (toe + 1, -ankle + 4),
               (toe - 3, -1), (heel - 1, top))
    pic.shape(d, pic.vgrad(*ramp))
    pic.fill(rrect(-heel - 0.5, -ankle, toe + heel + 1.5, 1.8, 0.9), ramp[2])
    if cuff:
        pic.shape(rrect(-heel - 1, top - 3.5, heel * 2 + 2, 4, 1.5), pic.vgrad(*cuff), rim=False)
    pic.shine(f"M{-heel + 1.5:.1f} {top - 1.5:.1f} L{-heel + 1.5:.1f} {-ankle + 3:.1f}", 1.3, 0.4)
    return sprite(name, pic, comment or f"{name}: a boot, toe forward, ankle at the bone", "bone")


# -- rank badges: 1-3 chevrons, 4-6 silver chevrons on a bar, 7-9 gold stars, 10 a crowned star ----

def badge(level):
    t = tier(level)
    n = (level - 1) % 3 + 1
    pic = Picture((-8, -9, 8, 8))
    field = {1: ("#4a5a9a", "#25346a", "#141c44"), 2: ("#4a5a9a", "#25346a", "#141c44"),
             3: ("#7a3fb8", "#4e2688", "#2c1250"), 4: ("#b0422f", "#7a1f1a", "#4a0f0c")}[t]
    rim = {1: ("#e8b070", "#c07a38", "#7a4623"), 2: STEEL, 3: GOLD, 4: GOLD}[t]
    shape = smooth((-8, 8), (8, 8), (8, -2), (0, -9.5), (-8, -2))
    pic.shape(shape, pic.vgrad(*rim))
    inner = smooth((-5.6, 5.6), (5.6, 5.6), (5.6, -1.2), (0, -6.8), (-5.6, -1.2))
    pic.shape(inner, pic.vgrad(*field), rim=False, line=0.9)
    if t <= 2:
        colour = ("#f0c890", "#d9924a", "#8a4a1a") if t == 1 else STEEL
        for i in range(n):
            y = 2.6 - i * 3.2
            pic.shape(poly((-4.2, y), (0, y - 2.4), (4.2, y), (4.2, y - 1.6), (0, y - 4.0), (-4.2, y - 1.6)),
                      colour[1], rim=False, line=0.7)
        if t == 2:
            pic.shape(rrect(-4.2, 3.4, 8.4, 1.6, 0.6), GOLD[1], rim=False, line=0.6)
    elif t == 3:
        spots = {1: [(0, 0, 3.6)], 2: [(-2.4, 0.5, 2.6), (2.4, 0.5, 2.6)],
                 3: [(-3, 1.6, 2.2), (3, 1.6, 2.2), (0, -2.4, 2.4)]}[n]
        for x, y, r in spots:
            pic.shape(star(x, y, r, r * 0.45), GOLD[1], rim=False, line=0.6)
    else:
        pic.shape(star(0, -0.6, 4.4, 2.0), pic.vgrad(*GOLD), rim=False, line=0.7)
        pic.shape(poly((-4, 4.2), (-4.4, 7.4), (-2, 5.6), (0, 8), (2, 5.6), (4.4, 7.4), (4, 4.2)),
                  GOLD[1], rim=False, line=0.6)
    pic.dot(-4.6, 5.2, 0.9, WHITE, 0.8)
    return sprite(f"badge-{level}", pic, f"rank badge of level {level}", frame=None)


def pauldron(t, r=6.5, name="pauldron"):
    """A shoulder plate sitting on the top of an upper arm (along the bone)."""
    ramp = TIER_METAL[t]
    pic = Picture((-r - 1.5, -r * 0.9, r * 1.25, r * 0.95))
    d = smooth((-r - 1.5, r * 0.55), (-r * 0.2, r * 0.95), (r * 1.25, r * 0.2), (r * 1.1, -r * 0.6),
               (-r * 0.3, -r * 0.9), (-r - 1, -r * 0.5))
    pic.shape(d, pic.linear([(0, ramp[0]), (0.5, ramp[1]), (1, ramp[2])], 0, 1, 0, 0))
    band = trim(t)
    pic.stroke(f"M{r * 0.75:.1f} {r * 0.5:.1f} Q{r * 1.1:.1f} {-r * 0.1:.1f} {r * 0.65:.1f} {-r * 0.7:.1f}",
               band, 1.6)
    if t >= 3:
        pic.dot(r * 0.2, 0, 1.1, GOLD[0])
    pic.shine(f"M{-r * 0.6:.1f} {r * 0.5:.1f} Q{0:.1f} {r * 0.7:.1f} {r * 0.5:.1f} {r * 0.3:.1f}", 1.4, 0.6)
    return sprite(f"{name}-{TIER_NAMES[t]}", pic, f"{TIER_NAMES[t]} shoulder plate", "bone")


def glow():
    """Soft gold light behind a level-10 figure; drawn small and stretched."""
    pic = Picture((-20, -20, 20, 20))
    pic.fill(circle(0, 0, 22), pic.radial([(0, "#fff6c0", 0.85), (0.45, "#ffd75a", 0.45), (1, "#ffc531", 0)]))
    return sprite("glow", pic, "gold glow behind a level-10 troop", frame=None)


def aura():
    """Red rage light (the viking's power moves)."""
    pic = Picture((-20, -20, 20, 20))
    pic.fill(circle(0, 0, 22), pic.radial([(0, "#ffb08a", 0.8), (0.5, "#ff5a3a", 0.5), (1, "#e0483e", 0)]))
    return sprite("aura", pic, "red rage glow", frame=None)


def swoosh():
    """A swing trail: a crescent along an arc of radius 30 round the origin, bulging toward +x."""
    pic = Picture((8, -27, 31, 27))
    fade = pic.linear([(0, "#ffffff", 0.1), (0.5, "#ffffff", 0.95), (1, "#ffffff", 0.1)])
    pic.fill(arc(0, 0, 30, 30, 62, -62) + " Q26 0 14.1 26.5Z", fade)
    pic.fill(arc(0, 0, 27, 27, 45, -45) + " Q25 0 19.1 19.1Z", "#c8ecff", 0.6)
    return sprite("fx-swoosh", pic, "swing trail, the arc's centre at the origin", frame=None)


def flash():
    pic = Picture((-12, -12, 12, 12))
    pic.fill(star(0, 0, 12, 5, 8, 0), "#fff1a0")
    pic.fill(star(0, 0, 8, 3.5, 8, 22.5), "#ffffff")
    pic.fill(circle(0, 0, 12), pic.radial([(0, "#ffffff", 0.9), (0.6, "#ffc531", 0.3), (1, "#ff8a30", 0)]))
    return sprite("fx-flash", pic, "muzzle and spell flash", frame=None)


def smoke():
    pic = Picture((-11, -8, 11, 8))
    d = smooth((-10, -2), (-8, 6), (-2, 8), (4, 7), (10, 3), (9, -5), (2, -8), (-6, -7))
    pic.shape(d, pic.vgrad("#ffffff", "#e4e7ef", "#b5bccb"), line=1.0)
    pic.dot(-3, 3, 2, WHITE, 0.9)
    return sprite("fx-smoke", pic, "puff of gun smoke", frame=None)


def spark():
    pic = Picture((-5, -5, 5, 5))
    pic.fill(star(0, 0, 5, 1.6, 6, 90), "#fff1a0")
    pic.fill(circle(0, 0, 1.6), "#ffffff")
    return sprite("fx-spark", pic, "fuse spark", frame=None)
