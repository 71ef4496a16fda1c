"""A troop figure: its rig, slots, pictures per skin and animations, written as one skeleton file."""

import math

from motion import LINEAR, number
from rig import Affine, solve_two_bone
from skeleton_file import bones_json

SIDES = ("blue", "red")
LEVELS = range(1, 11)
BACK_TINT = "#cfd2e0"  # limbs on the far side are a little darker


class Sprite:
    """A picture in art/troops. `frame` says what it was drawn in: "bone" (the bone's own
    axes, x along the bone), "doll" (the figure in its setup pose) or an Affine to doll space."""

    def __init__(self, name, picture, comment, frame="doll"):
        self.name, self.picture, self.comment, self.frame = name, picture, comment, frame

    def at(self, frame):
        """This picture placed by a frame of its own (an Affine into doll space)."""
        return (self, frame)


class SpriteBook:
    """Every picture the figures use, once each, by name."""

    def __init__(self):
        self.sprites = {}

    def add(self, sprite):
        text = sprite.picture.svg(sprite.comment)
        known = self.sprites.get(sprite.name)
        if known is not None:
            assert known.picture.svg(known.comment) == text, f"two pictures named {sprite.name}"
            return known
        self.sprites[sprite.name] = sprite
        return sprite


BOOK = SpriteBook()


def sprite(name, picture, comment, frame="doll"):
    return BOOK.add(Sprite(name, picture, comment, frame))


def skin_name(side, level):
    return f"{side}_{level}"


class Figure:
    def __init__(self, name, rig):
        self.name, self.rig = name, rig
        self.slots = []  # [name, bone, attachment, colour]
        self.looks = {}  # skin -> {(slot, attachment): sprite or (sprite, frame)}
        self.animations = {}
        self.events = {"attack": {}}
        self.mix = {"default": 0.12}
        self.marks = {}  # name -> (bone, along): points reported to the game
        self.required = ["idle", "run", "dead", "fly", "skill_1", "attack_1", "attack_2"]
        self.attack_skills = set()  # animations besides attack_* that fire "attack"

    # -- slots and pictures ---------------------------------------------------------------

    def slot(self, name, bone, attachment="", color=None):
        assert bone in self.rig, bone
        self.slots.append([name, bone, attachment if attachment != "" else name, color])
        return self

    def slot_names(self):
        return [s[0] for s in self.slots]

    def slot_bone(self, name):
        return next(s[1] for s in self.slots if s[0] == name)

    def dress(self, look):
        """look(side, level) -> {(slot, attachment) or slot: picture or None}."""
        for side in SIDES:
            for level in LEVELS:
                entries = {}
                for key, pic in look(side, level).items():
                    if pic is None:
                        continue
                    slot, att = key if isinstance(key, tuple) else (key, key)
                    assert slot in self.slot_names(), f"{self.name}: no slot {slot}"
                    entries[(slot, att)] = pic
                self.looks[skin_name(side, level)] = entries

    def attachment(self, slot, pic):
        sprite, frame = pic if isinstance(pic, tuple) else (pic, pic.frame)
        bone = self.rig[self.slot_bone(slot)]
        setup = bone.setup_world()
        if frame == "bone":
            frame = setup
        elif frame == "doll":
            frame = Affine()
        cx, cy = sprite.picture.centre_units()
        w, h = sprite.picture.size_units()
        grow = math.sqrt(abs(frame.a * frame.d - frame.b * frame.c))
        px, py = setup.inverse().apply(*frame.apply(cx, cy))
        upright = frame.rotation() - sprite.picture.turn
        assert abs((upright + 90.0) % 180.0 - 90.0) < 89.99, \
            f"{self.name} {slot}: {sprite.name} stands at a right angle; draw it with a turn"
        angle = (upright - setup.rotation() + 180.0) % 360.0 - 180.0
        out = {"sprite": "troops/" + sprite.name, "pos": [number(px), number(py)]}
        if abs(angle) > 1e-3:
            out["angle"] = number(angle)
        out["size"] = [number(w * grow), number(h * grow)]
        return out

    def skins_json(self):
        """"default" wears blue_1 where every skin has that slot filled; each skin lists
        what differs from it."""
        looks = {name: {k: self.attachment(k[0], pic) for k, pic in look.items()}
                 for name, look in self.looks.items()}
        first = looks[skin_name("blue", 1)]
        default = {k: v for k, v in first.items() if all(k in look for look in looks.values())}
        skins = {"default": self.nest(default)}
        for name, look in looks.items():
            skins[name] = self.nest({k: v for k, v in look.items() if default.get(k) != v})
        return skins

    def nest(self, entries):
        out = {}
        for slot in self.slot_names():
            for (s, att), value in entries.items():
                if s == slot:
                    out.setdefault(slot, {})[att] = value
        return out

    # -- animations ------------------------------------------------------------------------

    def add(self, name, anim):
        self.animations[name] = anim
        return anim

    def fade_out(self, anim, start, end):
        """Every slot's colour to transparent between start and end."""
        self.fade(anim, start, end, "ff", "00")

    def fade(self, anim, start, end, alpha_from, alpha_to):
        """Every slot's alpha ("00".."ff") from one value to another between start and end."""
        for name, _, _, color in self.slots:
            base = (color or "#ffffff")[:7]
            anim.color(name, (start, base + alpha_from), (end, base + alpha_to))

    def mark(self, name, bone, along=None):
        self.marks[name] = (bone, along)

    def where(self, anim_name, mark, t=None):
        """World point of a mark at time t of an animation (the first attack event if not given)."""
        anim = self.animations[anim_name]
        if t is None:
            t = anim.event_times()[0]
        bone, along = self.marks[mark]
        return self.rig.tip(self.rig.pose(anim.delta(t)), bone, along)

    # -- limbs that reach for a point --------------------------------------------------------

    def reach(self, anim, limb, target, times, bend, end_angle=None):
        """Keys a two-bone limb (upper, lower, end) so its end sits on target(world, t).

        end_angle(world, t) gives the end bone's world angle; without it the end bone keeps
        its setup turn relative to the lower bone.
        """
        upper, lower, end = (self.rig[n] for n in limb)
        len_up = math.hypot(lower.x, lower.y)
        len_low = math.hypot(end.x, end.y)
        keys = {upper.name: [], lower.name: [], end.name: []}
        previous = {}
        for t in times:
            world = self.rig.pose(anim.delta(t))
            shoulder = (world[upper.name].tx, world[upper.name].ty)
            parent_turn = world[upper.parent.name].rotation()
            goal = target(world, t)
            a1, a2 = solve_two_bone(shoulder, goal, len_up, len_low, bend)
            # Lengths run along each bone's x axis only when the child sits on it.
            a1 -= math.degrees(math.atan2(lower.y, lower.x))
            a2 -= math.degrees(math.atan2(end.y, end.x))
            values = {upper.name: a1 - parent_turn - upper.angle,
                      lower.name: a2 - a1 - lower.angle}
            if end_angle is not None:
                values[end.name] = end_angle(world, t) - a2 - end.angle
            for bone, v in values.items():
                if bone in previous:  # no jumps of whole turns between keys
                    v = previous[bone] + ((v - previous[bone] + 180.0) % 360.0 - 180.0)
                else:
                    v = (v + 180.0) % 360.0 - 180.0
                previous[bone] = v
                keys[bone].append((t, v, LINEAR))
        for bone, k in keys.items():
            if k:
                anim.set_channel(bone, "rotate", k)

    # -- the file ----------------------------------------------------------------------------

    def to_json(self):
        slots = []
        for name, bone, att, color in self.slots:
            s = {"name": name, "bone": bone}
            if att:
                s["attachment"] = att
            if color:
                s["color"] = color
            slots.append(s)
        return {
            "name": self.name,
            "bones": bones_json(self.rig),
            "slots": slots,
            "skins": self.skins_json(),
            "events": self.events,
            "animations": {n: a.to_json() for n, a in self.animations.items()},
            "mix": self.mix,
        }


def sample_times(duration, pose_times, step=1 / 15):
    """Pose key times plus an even grid, for limbs solved key by key."""
    times = set(round(t, 4) for t in pose_times)
    n = max(1, round(duration / step))
    for i in range(n + 1):
        t = round(duration * i / n, 4)
        if all(abs(t - u) > 0.02 for u in times):
            times.add(t)
    return sorted(times)
