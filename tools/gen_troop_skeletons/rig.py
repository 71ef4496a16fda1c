"""Bone trees laid out in the setup pose, and the same world transforms the game works out.

Bones are placed where they stand in the setup pose, in skeleton units (x right, y up) with
world angles in degrees; the file wants each bone relative to its parent, which `Rig`
works out. `Rig.pose` poses the bones the way the engine does (scale, then turn, then move,
parent times child), so the generator can measure where a weapon is at an event.
"""

import math


class Affine:
    """(x, y) -> (a x + b y + tx, c x + d y + ty), as in engine/skeleton/affine.h."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, tx=0.0, ty=0.0):
        self.a, self.b, self.c, self.d, self.tx, self.ty = a, b, c, d, tx, ty

    @staticmethod
    def parts(x, y, degrees, sx=1.0, sy=1.0):
        r = math.radians(degrees)
        cs, sn = math.cos(r), math.sin(r)
        return Affine(cs * sx, -sn * sy, sn * sx, cs * sy, x, y)

    def __mul__(self, o):
        return Affine(self.a * o.a + self.b * o.c, self.a * o.b + self.b * o.d,
                      self.c * o.a + self.d * o.c, self.c * o.b + self.d * o.d,
                      self.a * o.tx + self.b * o.ty + self.tx, self.c * o.tx + self.d * o.ty + self.ty)

    def apply(self, x, y):
        return self.a * x + self.b * y + self.tx, self.c * x + self.d * y + self.ty

    def inverse(self):
        det = self.a * self.d - self.b * self.c
        ia, ib, ic, id_ = self.d / det, -self.b / det, -self.c / det, self.a / det
        return Affine(ia, ib, ic, id_, -(ia * self.tx + ib * self.ty), -(ic * self.tx + id_ * self.ty))

    def rotation(self):
        return math.degrees(math.atan2(self.c, self.a))


class Bone:
    def __init__(self, name, parent, x, y, angle, length):
        self.name, self.parent = name, parent
        self.world_x, self.world_y, self.world_angle, self.length = x, y, angle, length
        self.children = []
        if parent is None:
            self.x, self.y, self.angle = x, y, angle
        else:
            r = math.radians(-parent.world_angle)
            dx, dy = x - parent.world_x, y - parent.world_y
            self.x = dx * math.cos(r) - dy * math.sin(r)
            self.y = dx * math.sin(r) + dy * math.cos(r)
            self.angle = angle - parent.world_angle

    def setup_world(self):
        return Affine.parts(self.world_x, self.world_y, self.world_angle)


class Rig:
    def __init__(self):
        self.bones = {}

    def add(self, name, parent, at, angle=0.0, length=0.0):
        """A bone starting at `at` (setup pose, skeleton units), pointing at world `angle`."""
        assert name not in self.bones, name
        up = self.bones[parent] if parent else None
        bone = Bone(name, up, at[0], at[1], angle, length)
        self.bones[name] = bone
        if up:
            up.children.append(bone)
        return bone

    def __getitem__(self, name):
        return self.bones[name]

    def __contains__(self, name):
        return name in self.bones

    def roots(self):
        return [b for b in self.bones.values() if b.parent is None]

    def pose(self, delta):
        """World transforms for a pose; delta maps bone -> (dx, dy, dangle, sx, sy) over setup."""
        world = {}
        for bone in self.bones.values():  # parents are added before their children
            dx, dy, da, sx, sy = delta.get(bone.name, (0.0, 0.0, 0.0, 1.0, 1.0))
            local = Affine.parts(bone.x + dx, bone.y + dy, bone.angle + da, sx, sy)
            world[bone.name] = world[bone.parent.name] * local if bone.parent else local
        return world

    def tip(self, world, name, along=None):
        """A point on a bone: `along` units down its x axis (its length when not given)."""
        bone = self.bones[name]
        return world[name].apply(bone.length if along is None else along, 0.0)


def solve_two_bone(shoulder, target, upper, lower, bend):
    """World angles of a two-bone limb from `shoulder` reaching `target`.

    bend +1 puts the joint counter-clockwise of the straight line, -1 clockwise.
    """
    dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
    reach = math.hypot(dx, dy)
    reach = min(max(reach, abs(upper - lower) + 1e-4), upper + lower - 1e-4)
    base = math.atan2(dy, dx)
    cos_a = (upper * upper + reach * reach - lower * lower) / (2 * upper * reach)
    a = math.acos(max(-1.0, min(1.0, cos_a)))
    first = base + bend * a
    ex, ey = shoulder[0] + upper * math.cos(first), shoulder[1] + upper * math.sin(first)
    second = math.atan2(target[1] - ey, target[0] - ex)
    return math.degrees(first), math.degrees(second)
