"""Troop pictures in the house style: a bold ink rim around the whole part, thin ink lines
inside, top-lit gradients and white shine.

Parts are drawn in design pixels, 100 to a skeleton unit, with y pointing UP (the
picture is flipped on output), so a part can be drawn right where it sits on the figure.
The PNG is drawn RES times larger than the design size.
"""

import math

INK = "#1d1b38"
RIM = 2.3  # the ink rim around a part, design px
LINE = 1.3  # ink lines inside a part
RES = 2.2  # raster pixels per design pixel
PAD = RIM + 1.2


def fmt(v):
    r = round(v, 2)
    return str(int(r)) if r == int(r) else str(r)


def pts(*coords):
    return " ".join(fmt(c) for c in coords)


class Picture:
    """One SVG; shapes are drawn in the order added, their ink rims all underneath.

    turn (a multiple of 90) stores the drawing turned by that many degrees, so a part drawn
    along a vertical bone can still come out upright: SDL's software renderer draws quads
    turned by exactly a right angle unturned.
    """

    def __init__(self, box, turn=0):
        self.box = box  # (x0, y0, x1, y1) design px, y up, before the turn
        self.turn = turn
        self.defs = []
        self.rims = []
        self.body = []
        self.count = 0

    # -- paints ------------------------------------------------------------------------

    def vgrad(self, top, mid, bottom, mid_at=0.55):
        """Light at the top, base from mid_at, darker at the bottom."""
        return self.linear([(0, top), (mid_at, mid), (1, bottom)])

    def linear(self, stops, x1=0, y1=1, x2=0, y2=0):
        """A gradient over the shape's box; by default from its top (0) to its bottom (1)."""
        self.count += 1
        gid = f"g{self.count}"
        body = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"{opacity(c2)}/>'
                       for o, c, *c2 in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" '
                         f'x2="{fmt(x2)}" y2="{fmt(y2)}">{body}</linearGradient>')
        return f"url(#{gid})"

    def hgrad(self, left, mid, right):
        return self.linear([(0, left), (0.5, mid), (1, right)], 0, 0, 1, 0)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.count += 1
        gid = f"g{self.count}"
        body = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"{opacity(c2)}/>'
                       for o, c, *c2 in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" '
                         f'r="{fmt(r)}">{body}</radialGradient>')
        return f"url(#{gid})"

    # -- shapes ------------------------------------------------------------------------

    def shape(self, d, fill, rim=True, line=LINE, extra=""):
        """A filled outline: ink rim outside (unless rim is False), thin ink line on its edge."""
        if rim:
            self.rims.append(f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="{fmt(2 * RIM)}" '
                             f'stroke-linejoin="round" stroke-linecap="round"/>')
        stroke = f' stroke="{INK}" stroke-width="{fmt(line)}" stroke-linejoin="round"' if line else ""
        self.body.append(f'<path d="{d}" fill="{fill}"{stroke}{extra}/>')
        return self

    def fill(self, d, fill, opacity_=1.0):
        """Paint without any line: shading, shine."""
        op = f' opacity="{fmt(opacity_)}"' if opacity_ < 1 else ""
        self.body.append(f'<path d="{d}" fill="{fill}"{op}/>')
        return self

    def stroke(self, d, color=INK, width=LINE, opacity_=1.0, cap="round"):
        op = f' opacity="{fmt(opacity_)}"' if opacity_ < 1 else ""
        self.body.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
                         f'stroke-linecap="{cap}" stroke-linejoin="round"{op}/>')
        return self

    def shine(self, d, width=2.2, strength=0.7):
        """A white highlight stroke along d."""
        return self.stroke(d, "#ffffff", width, strength)

    def dot(self, x, y, r, color="#ffffff", opacity_=1.0):
        return self.fill(circle(x, y, r), color, opacity_)

    def turned_box(self):
        x0, y0, x1, y1 = self.box
        for _ in range((self.turn // 90) % 4):
            x0, y0, x1, y1 = -y1, x0, -y0, x1
        return x0, y0, x1, y1

    def raster(self):
        """Pixel size of the PNG and the design size it covers (padding included)."""
        x0, y0, x1, y1 = self.turned_box()
        pw = max(1, round(((x1 - x0) + 2 * PAD) * RES))
        ph = max(1, round(((y1 - y0) + 2 * PAD) * RES))
        return pw, ph, pw / RES, ph / RES

    def svg(self, comment):
        x0, y0, x1, y1 = self.turned_box()
        pw, ph, vw, vh = self.raster()
        vx, vy = (x0 + x1) / 2 - vw / 2, -((y0 + y1) / 2 + vh / 2)
        lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" '
                 f'viewBox="{pts(vx, vy, vw, vh)}">', f"  <!-- {comment} -->"]
        if self.defs:
            lines.append("  <defs>" + "".join(self.defs) + "</defs>")
        turn = f" rotate({self.turn})" if self.turn else ""
        lines.append(f'  <g transform="scale(1 -1){turn}">')
        lines += ["    " + e for e in self.rims + self.body]
        lines += ["  </g>", "</svg>", ""]
        return "\n".join(lines)

    def size_units(self):
        """Width and height of the drawn picture in skeleton units."""
        _, _, vw, vh = self.raster()
        return vw / 100.0, vh / 100.0

    def centre_units(self):
        """The centre in the drawing's own axes (before the turn)."""
        x0, y0, x1, y1 = self.box
        return (x0 + x1) / 200.0, (y0 + y1) / 200.0


def opacity(extra):
    return f' stop-opacity="{fmt(extra[0])}"' if extra else ""


# -- path helpers (design px, y up) ---------------------------------------------------------

def circle(cx, cy, r):
    return f"M{pts(cx - r, cy)} a{pts(r, r, 0, 1, 0, 2 * r, 0)} a{pts(r, r, 0, 1, 0, -2 * r, 0)}Z"


def ellipse(cx, cy, rx, ry):
    return f"M{pts(cx - rx, cy)} a{pts(rx, ry, 0, 1, 0, 2 * rx, 0)} a{pts(rx, ry, 0, 1, 0, -2 * rx, 0)}Z"


def rrect(x, y, w, h, r):
    """Rounded rectangle from its bottom-left corner (x, y)."""
    r = min(r, w / 2, h / 2)
    return (f"M{pts(x + r, y)} H{fmt(x + w - r)} Q{pts(x + w, y, x + w, y + r)} V{fmt(y + h - r)} "
            f"Q{pts(x + w, y + h, x + w - r, y + h)} H{fmt(x + r)} Q{pts(x, y + h, x, y + h - r)} "
            f"V{fmt(y + r)} Q{pts(x, y, x + r, y)}Z")


def capsule(x0, y0, x1, y1, r0, r1=None):
    """A rounded limb from (x0, y0) to (x1, y1), radius r0 at the start and r1 at the end."""
    r1 = r0 if r1 is None else r1
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a), math.cos(a)
    p = [(x0 + nx * r0, y0 + ny * r0), (x1 + nx * r1, y1 + ny * r1),
         (x1 - nx * r1, y1 - ny * r1), (x0 - nx * r0, y0 - ny * r0)]
    return (f"M{pts(*p[0])} L{pts(*p[1])} A{pts(r1, r1, 0, 0, 0, *p[2])} L{pts(*p[3])} "
            f"A{pts(r0, r0, 0, 0, 0, *p[0])}Z")


def poly(*points, closed=True):
    d = "M" + " L".join(pts(x, y) for x, y in points)
    return d + ("Z" if closed else "")


def smooth(*points, closed=True):
    """A closed curve through points, rounded with quadratic curves between midpoints."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    if not closed:
        d = f"M{pts(*points[0])}"
        for i in range(1, n - 1):
            d += f" Q{pts(*points[i], *mids[i])}"
        return d + f" L{pts(*points[-1])}"
    d = f"M{pts(*mids[-1])}"
    for i in range(n):
        d += f" Q{pts(*points[i], *mids[i])}"
    return d + "Z"


def star(cx, cy, r_out, r_in, n=5, turn=90):
    p = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(*p)


def on_ellipse(cx, cy, rx, ry, degrees):
    a = math.radians(degrees)
    return cx + rx * math.cos(a), cy + ry * math.sin(a)


def arc(cx, cy, rx, ry, start, end, move=True):
    """Along an ellipse from angle start to angle end (degrees, counter-clockwise from +x),
    the way of increasing angle when end > start, else the other way."""
    x0, y0 = on_ellipse(cx, cy, rx, ry, start)
    x1, y1 = on_ellipse(cx, cy, rx, ry, end)
    large = 1 if abs(end - start) > 180 else 0
    sweep = 1 if end > start else 0
    return f"{'M' if move else 'L'}{pts(x0, y0)} A{pts(rx, ry, 0, large, sweep, x1, y1)}"
