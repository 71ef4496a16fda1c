"""Animations written as a few whole poses in time, then sampled the way the engine plays them.

A pose is a dict: "bone" -> degrees added to the setup angle, "bone@" -> (dx, dy) added
to its position (in the parent's axes), "bone%" -> (sx, sy) or one number multiplying its
scale. `Anim.poses` keys every bone any of the poses names at every pose's time, so a
bone left out of a pose goes back to its setup value there.

Names starting with "~" are not bones but targets the generator solves limbs for (where a
foot stands, say); they never reach the file.
"""

SMOOTH = [0.42, 0.0, 0.58, 1.0]  # ease in and out
SNAP = [0.15, 0.8, 0.35, 1.0]  # fast start, soft landing: strikes
WIND = [0.5, 0.0, 0.75, 1.0]  # slow start: wind-ups
FALL = [0.55, 0.0, 0.9, 0.45]  # speeding up: falling
LINEAR = "linear"
STEPPED = "stepped"

IDENTITY = {"rotate": 0.0, "translate": (0.0, 0.0), "scale": (1.0, 1.0)}


def channel_of(key):
    """Pose key -> (bone, kind)."""
    if key.endswith("@"):
        return key[:-1], "translate"
    if key.endswith("%"):
        return key[:-1], "scale"
    return key, "rotate"


def as_value(kind, value):
    if kind == "scale" and isinstance(value, (int, float)):
        return (float(value), float(value))
    return value


def bezier(ease, u):
    """Share of the change at time share u, as engine/skeleton/curve.cpp works it out."""
    if u <= 0.0:
        return 0.0
    if u >= 1.0:
        return 1.0
    if ease == STEPPED:
        return 0.0
    if ease is None or ease == LINEAR:
        return u
    x1, y1, x2, y2 = ease
    x1, x2 = min(max(x1, 0.0), 1.0), min(max(x2, 0.0), 1.0)

    def cubic(p1, p2, s):
        return 3 * p1 * s * (1 - s) ** 2 + 3 * p2 * s * s * (1 - s) + s ** 3

    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if cubic(x1, x2, mid) < u:
            lo = mid
        else:
            hi = mid
    return cubic(y1, y2, (lo + hi) / 2)


def blend(a, b, f):
    if isinstance(a, tuple):
        return tuple(x + (y - x) * f for x, y in zip(a, b))
    return a + (b - a) * f


def sample_keys(keys, t):
    """keys: sorted [(t, v, ease)]."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0, ease), (t1, v1, _) in zip(keys, keys[1:]):
        if t < t1:
            return blend(v0, v1, bezier(ease, (t - t0) / (t1 - t0)))
    return keys[-1][1]


class Anim:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}  # bone -> kind -> [(t, v, ease)]
        self.slots = {}  # slot -> kind -> [(t, v, ease)]
        self.events = []

    # -- writing ------------------------------------------------------------------------

    def key(self, bone, kind, t, v, ease=SMOOTH):
        self.bones.setdefault(bone, {}).setdefault(kind, []).append((t, as_value(kind, v), ease))
        return self

    def set_channel(self, bone, kind, keys):
        """Replaces one bone channel: keys [(t, v, ease)]."""
        self.bones.setdefault(bone, {})[kind] = [(t, as_value(kind, v), e) for t, v, e in keys]

    def poses(self, sequence):
        """sequence: [(t, pose)] or [(t, pose, ease)]; ease runs from that key to the next."""
        names = []
        for item in sequence:
            for key in item[1]:
                if key not in names:
                    names.append(key)
        for key in names:
            bone, kind = channel_of(key)
            values = [as_value(kind, item[1].get(key, IDENTITY[kind])) for item in sequence]
            if all(v == IDENTITY[kind] for v in values):
                continue
            for item, value in zip(sequence, values):
                ease = item[2] if len(item) > 2 else SMOOTH
                self.key(bone, kind, item[0], value, ease)
        return self

    def show(self, slot, *keys):
        """keys: (t, attachment name or None)."""
        for t, name in keys:
            self.slots.setdefault(slot, {}).setdefault("attachment", []).append((t, name, None))
        return self

    def color(self, slot, *keys):
        """keys: (t, "#rrggbbaa") or (t, colour, ease)."""
        for k in keys:
            ease = k[2] if len(k) > 2 else LINEAR
            self.slots.setdefault(slot, {}).setdefault("color", []).append((k[0], k[1], ease))
        return self

    def event(self, t, name="attack"):
        self.events.append((round(t, 4), name))
        return self

    # -- reading ------------------------------------------------------------------------

    def sorted_keys(self, keys):
        return sorted(keys, key=lambda k: k[0])

    def delta(self, t):
        """The pose at time t as Rig.pose wants it."""
        out = {}
        for bone, kinds in self.bones.items():
            if bone.startswith("~"):
                continue
            dx, dy, da, sx, sy = 0.0, 0.0, 0.0, 1.0, 1.0
            if "rotate" in kinds:
                da = sample_keys(self.sorted_keys(kinds["rotate"]), t)
            if "translate" in kinds:
                dx, dy = sample_keys(self.sorted_keys(kinds["translate"]), t)
            if "scale" in kinds:
                sx, sy = sample_keys(self.sorted_keys(kinds["scale"]), t)
            out[bone] = (dx, dy, da, sx, sy)
        return out

    def moved_bones(self, t, other, other_t):
        """Bones posed differently at time t of this animation and at other_t of another."""
        here, there = self.delta(t), other.delta(other_t)
        still = (0.0, 0.0, 0.0, 1.0, 1.0)
        return [bone for bone in sorted(set(here) | set(there))
                if any(abs(a - b) > 1e-3 for a, b in zip(here.get(bone, still), there.get(bone, still)))]

    def target(self, name, kind, t):
        keys = self.bones.get(name, {}).get(kind)
        return sample_keys(self.sorted_keys(keys), t) if keys else IDENTITY[kind]

    def key_times(self):
        times = {0.0, self.duration}
        for kinds in self.bones.values():
            for keys in kinds.values():
                times.update(k[0] for k in keys)
        return sorted(times)

    def event_times(self, name="attack"):
        return [t for t, n in self.events if n == name]

    def to_json(self):
        channels = []
        for bone, kinds in self.bones.items():
            if bone.startswith("~"):
                continue
            channel = {"bone": bone}
            for kind in ("rotate", "translate", "scale"):
                if kind in kinds:
                    channel[kind] = keys_json(self.sorted_keys(kinds[kind]))
            channels.append(channel)
        for slot, kinds in self.slots.items():
            channel = {"slot": slot}
            for kind in ("color", "attachment"):
                if kind in kinds:
                    channel[kind] = keys_json(self.sorted_keys(kinds[kind]), kind == "attachment")
            channels.append(channel)
        out = {"duration": round(self.duration, 4), "channels": channels}
        if self.events:
            out["events"] = [{"t": t, "name": n} for t, n in sorted(self.events)]
        return out


def number(v):
    r = round(v, 4)
    return 0 if r == 0 else (int(r) if r == int(r) else r)


def keys_json(keys, names=False):
    out = []
    for i, (t, v, ease) in enumerate(keys):
        key = {"t": number(t)}
        if names:
            key["v"] = v
        elif isinstance(v, tuple):
            key["v"] = [number(x) for x in v]
        elif isinstance(v, str):
            key["v"] = v
        else:
            key["v"] = number(v)
        last = i == len(keys) - 1
        if not names and not last and ease not in (None, LINEAR):
            key["ease"] = ease
        out.append(key)
    return out
