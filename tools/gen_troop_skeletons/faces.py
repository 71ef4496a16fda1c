"""Heads seen from the side, facing right: a round skull, one big eye, a nose bump, an ear."""

import math

from parts import SKIN, WHITE
from svg import INK, Picture, arc, circle, ellipse, on_ellipse, pts, smooth


def skull(pic, cx, cy, r, skin=SKIN, ear=True, nose=True):
    pic.shape(circle(cx, cy, r), pic.vgrad(skin[0], skin[1], skin[2], 0.5))
    # the shaded back of the head
    back = on_ellipse(cx, cy, r, r, 255)
    pic.fill(arc(cx, cy, r, r, 255, 165) + f" Q{pts(cx - r * 0.5, cy - r * 0.45, *back)}Z", skin[2], 0.45)
    if nose:
        pic.shape(circle(cx + r * 0.97, cy - r * 0.08, r * 0.17), skin[1], rim=True, line=1.0)
        pic.fill(circle(cx + r * 0.9, cy - r * 0.05, r * 0.13), skin[1])
    pic.fill(ellipse(cx + r * 0.52, cy - r * 0.32, r * 0.16, r * 0.1), "#f59a8a", 0.6)
    if ear:
        ear_of(pic, cx, cy, r, skin)


def ear_of(pic, cx, cy, r, skin=SKIN):
    pic.shape(ellipse(cx - r * 0.12, cy - r * 0.02, r * 0.17, r * 0.23), skin[1], rim=False, line=1.1)
    pic.stroke(f"M{cx - r * 0.12:.1f} {cy + r * 0.1:.1f} Q{cx - r * 0.2:.1f} {cy:.1f} "
               f"{cx - r * 0.1:.1f} {cy - r * 0.12:.1f}", INK, 0.9, 0.6)


def eye(pic, x, y, s, mood="calm"):
    """mood: calm, fierce (brow down at the front), shout (eye squeezed), glow (lit, for rage)."""
    if mood == "shout":
        pic.stroke(f"M{x - s * 0.8:.1f} {y + s * 0.5:.1f} L{x + s * 0.6:.1f} {y:.1f} L{x - s * 0.7:.1f} "
                   f"{y - s * 0.5:.1f}", INK, 1.5)
    else:
        pic.fill(ellipse(x, y, s * 0.55, s * 0.8), INK)
        pic.dot(x + s * 0.15, y + s * 0.35, s * 0.26, WHITE)
    lift = {"calm": 0.25, "fierce": -0.15, "shout": -0.3, "glow": -0.3}[mood]
    pic.stroke(f"M{x - s * 0.9:.1f} {y + s * 1.25:.1f} L{x + s * 0.8:.1f} {y + s * (1.05 + lift):.1f}", INK, 1.6)


def mouth(pic, x, y, s, mood="calm"):
    if mood in ("shout", "glow"):
        d = smooth((x - s * 0.7, y + s * 0.25), (x + s * 0.7, y + s * 0.3), (x + s * 0.5, y - s * 0.6),
                   (x - s * 0.4, y - s * 0.55))
        pic.shape(d, "#7a1f2a", rim=False, line=1.1)
        pic.fill(smooth((x - s * 0.3, y - s * 0.35), (x + s * 0.3, y - s * 0.3), (x, y - s * 0.5)), "#f07a8a")
    elif mood == "fierce":
        pic.stroke(f"M{x - s * 0.6:.1f} {y:.1f} L{x + s * 0.5:.1f} {y + s * 0.05:.1f}", INK, 1.3)
    else:
        pic.stroke(f"M{x - s * 0.6:.1f} {y + s * 0.15:.1f} Q{x:.1f} {y - s * 0.3:.1f} {x + s * 0.55:.1f} "
                   f"{y + s * 0.2:.1f}", INK, 1.3)


def face(pic, cx, cy, r, mood="calm", skin=SKIN, hair=None):
    """A whole face; hair(pic) draws between the skull and the ear."""
    skull(pic, cx, cy, r, skin, ear=False)
    if hair:
        hair(pic)
    ear_of(pic, cx, cy, r, skin)
    eye(pic, cx + r * 0.5, cy + r * 0.05, r * 0.24, mood)
    mouth(pic, cx + r * 0.58, cy - r * 0.5, r * 0.22, mood)


def new_head(cx, cy, r, extra=0.0):
    """A picture big enough for a head of radius r at (cx, cy), plus `extra` all round."""
    return Picture((cx - r - extra, cy - r - extra, cx + r * 1.15 + extra, cy + r + extra))


def helmet_outline(cx, cy, r, front=0.42, back=-0.2, brim=4.0, grow=2.2, neck=0.55):
    """A helmet over the top of a head facing right: the brow edge at cy + front*r, the back
    down to cy + back*r, a brim `brim` px past the forehead. Returns the outline and its lower
    edge (back to front), for a trim band."""
    big = r + grow
    a_front = math.degrees(math.asin(max(-1.0, min(1.0, front * r / big))))
    a_back = 180.0 - math.degrees(math.asin(max(-1.0, min(1.0, back * r / big))))
    fx, fy = on_ellipse(cx, cy, big, big, a_front)
    bx, by = on_ellipse(cx, cy, big, big, a_back)
    edge = (f"M{pts(bx + 0.5, by)} L{pts(cx - r * neck, by - 0.5)} Q{pts(cx - r * 0.3, cy + front * r * 0.55)} "
            f"{pts(cx + r * 0.25, cy + front * r - 1.2)} L{pts(fx + brim, fy - 1.8)}")
    outline = (arc(cx, cy, big, big, a_back, a_front) + f" L{pts(fx + brim, fy - 1.8)} "
               f"L{pts(fx - 1, fy - 3.2)} Q{pts(cx + r * 0.2, cy + front * r - 4.2)} "
               f"{pts(cx - r * 0.3, cy + front * r * 0.55 - 3)} L{pts(cx - r * neck, by - 3)} L{pts(bx, by - 3)}Z")
    return outline, edge
