"""The text of a skeleton file: the bone tree as the file nests it, and JSON laid out for reading."""

import json

from motion import number


def bones_json(rig):
    """The rig's bones relative to their parents, children nested; setup values left out."""
    def node(bone):
        out = {"name": bone.name}
        if abs(bone.x) > 1e-6 or abs(bone.y) > 1e-6:
            out["pos"] = [number(bone.x), number(bone.y)]
        if abs(bone.angle) > 1e-6:
            out["angle"] = number(bone.angle)
        if bone.length:
            out["length"] = number(bone.length)
        if bone.children:
            out["children"] = [node(c) for c in bone.children]
        return out
    return [node(b) for b in rig.roots()]


def dump(value, indent=0):
    """JSON with small arrays and objects kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, (dict, list)) or len(flat) + indent <= 110:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"
