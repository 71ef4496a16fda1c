#!/usr/bin/env python3
"""Writes the battle's object templates into content/:

  unit-groups/soldier/<class>.json  one soldier of each class with its editor values
  unit-groups/sprite/<troop>.json   each troop template: its soldiers placed in the slot
  unit-groups/canvas/<troop>.json   the same troop as figures on the home screens
  battle/*.json                     projectiles and area effects
  objects/object-key.json, objects/fx-key-keeper.json

The numbers a designer tunes (range, speed, pause after an attack, sounds, shot points,
effect sizes) are in SOLDIERS and EFFECTS below. Run from anywhere:

  python3 tools/gen_battle_content.py
"""
import json
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
UNITS_LAYER, EFFECTS_LAYER, GROUND_LAYER = 10, 20, 0
# Canvas pixels per world unit of the home screens' troop figures, and their box.
CANVAS_SCALE = 80
CANVAS_BOX = (200, 200)
# The width a troop's figures may take across on the home screens (a camp tile or a card
# shows about 140 canvas units) and the height above the middle row's feet (a tile leaves
# 129), and how far the idle figures of the classes that reach further reach behind and
# ahead of their feet and above them (world units): such a troop is drawn smaller where
# it needs to, and moved back, so it stays on its tile.
CANVAS_FIT_WIDTH, CANVAS_FIT_HEIGHT = 130, 125
CANVAS_REACH = {"Pikeman": (0.27, 1.32)}
CANVAS_TOP = {"Gandalf": 1.39}

# Where the soldiers of a troop stand inside its slot, by soldier count (world units).
PLACEMENTS = {
    1: [(0.0, 0.0)],
    2: [(-0.22, 0.18), (0.22, -0.18)],
    3: [(0.0, 0.3), (-0.32, -0.14), (0.3, -0.22)],
    4: [(-0.26, 0.26), (0.26, 0.22), (-0.3, -0.22), (0.24, -0.26)],
}
# On the battle field the soldiers of a troop stand further apart than the home screens'
# figures, so each of them reads on its own.
BATTLE_SPREAD = (1.2, 1.4)

# Collider groups: colliders sharing a negative group never touch, so Box2D makes no
# contacts within a crowd of soldiers' bodies, nor among the projectiles in the air (they
# only strike soldiers).
BODY_GROUP, PROJECTILE_GROUP = -1, -2

# Per class: skeleton name, range, speed, pause after an attack (s), attack animations,
# hit sound, body box (w, h), and class fields. Shooters (range >= 3) count as ranged.
SOLDIERS = {
    "SwordMan": dict(range=1.2, speed=1.5, delay=0.3, attacks=["attack_1", "attack_2"], sound="sfx-sword-hit",
                     body=(0.6, 1.0), extra={"speedRush": 2.6}),
    "Archer": dict(range=6.5, speed=1.3, delay=0.6, attacks=["attack_1", "attack_2"], sound="sfx-arrow-shot",
                   body=(0.55, 1.0), extra={"arrow": "battle/arrow"},
                   points={"shotPoint": (0.62, 0.54), "shotPoint5Arrows": (0.5, 0.93)}),
    "IronGuard": dict(range=1.1, speed=1.1, delay=0.5, attacks=["attack_1", "attack_2"], sound="sfx-club",
                      body=(0.75, 1.05), extra={}),
    "Orc": dict(range=1.5, speed=1.2, delay=0.6, attacks=["attack_1", "attack_2"], sound="sfx-club",
                body=(0.9, 1.4), extra={"effectBrokeGround": "battle/ground-break", "damageRatioSkill": 35}),
    "Ninja": dict(range=1.0, speed=2.4, delay=0.15, attacks=["attack_1", "attack_2"], sound="sfx-sword-hit",
                  body=(0.55, 0.95), extra={}),
    "Boomer": dict(range=1.1, speed=1.4, delay=0.4, attacks=["attack_1", "attack_2"], sound="sfx-club",
                   body=(0.7, 1.0), extra={"effectBombExplode": "battle/bomb-explode"}),
    "Pikeman": dict(range=1.9, speed=1.4, delay=0.4, attacks=["attack_1", "attack_2"], sound="sfx-spear",
                    body=(0.6, 1.0), extra={"spear": "spear"}),
    "Shotgun": dict(range=4.5, speed=1.3, delay=0.5, attacks=["attack_1", "attack_2"], sound="sfx-shotgun",
                    body=(0.6, 1.0), extra={"effectStrongBow": "battle/strong-bow", "damageRatioSkill": 20,
                                            "nearAttackRange": 1.0}),
    "Gandalf": dict(range=6.0, speed=1.2, delay=0.5, attacks=["attack_1", "attack_2"], sound="sfx-cast",
                    body=(0.6, 1.05), extra={"objectThunderBallBlue": "battle/thunder-ball-blue",
                                             "objectThunderBallRed": "battle/thunder-ball-red", "damageRatioSkill": 35},
                    points={"shotPoint": (0.71, 1.12)}),
    "Viking": dict(range=1.3, speed=1.6, delay=0.0, attacks=["attack_1", "attack_2", "attack_3"], sound="sfx-club",
                   body=(0.7, 1.15), extra={}),
}

# Sound volumes follow the game's sound table.
VOLUMES = {"sfx-sword-hit": 0.6, "sfx-arrow-shot": 0.5, "sfx-arrow-hit": 0.5, "sfx-blast": 0.8, "sfx-thunder": 0.8,
           "sfx-shotgun": 0.7, "sfx-club": 0.55, "sfx-spear": 0.5, "sfx-cast": 0.55, "sfx-ground-break": 0.75,
           "sfx-stun": 0.4}

# Templates the troops of each class use: levels up to the cap, soldiers per level.
def troop_files(unit_class):
    lower = unit_class.lower()
    if unit_class == "Orc":
        return [(lower, 1)]
    cap = 2 if unit_class in ("Boomer", "Shotgun", "Viking") else 4
    return [(f"{lower}-{n}", n) for n in range(1, cap + 1)]


def sound(name, clip, volume=None, pitch=1.0):
    fields = {"type": "AudioSource", "clip": f"audio/{clip}", "volume": VOLUMES.get(clip, 0.7) if volume is None else volume}
    if pitch != 1.0:
        fields["pitch"] = pitch
    return {"name": name, "components": [fields]}


def sprite(name, picture, layer, position=(0, 0), scale=None, extra=None, active=True):
    node = {"name": name, "position": list(position),
            "components": [{"type": "SpriteRenderer", "sprite": picture, "sortingLayer": layer}] + (extra or [])}
    if scale is not None:
        node["scale"] = list(scale)
    if not active:
        node["active"] = False
    return node


def clip(name):
    return {"type": "ClipPlayer", "clips": [name], "autoPlay": name}


def burst(picture, count, speed, lifetime, size, color_from, color_to, spread=360, gravity=(0, 0)):
    return {"type": "ParticleEmitter", "space": "world", "burst": count, "rate": 0, "sprite": picture,
            "lifetime": lifetime, "speed": speed, "size": size, "spread": spread, "direction": 90,
            "gravity": list(gravity), "startColor": color_from, "endColor": color_to, "sortingLayer": EFFECTS_LAYER}


def soldier(unit_class, spec):
    w, h = spec["body"]
    unit = {"type": unit_class, "attackRangeMax": spec["range"], "speed": spec["speed"], "attackDelay": spec["delay"],
            "attackNames": spec["attacks"], "audioAttack": ["sfx"], "effectStun": "stun"}
    unit.update(spec["extra"])
    children = [
        {"name": "Body", "tag": "Body",
         "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [w, h], "offset": [0, h / 2],
                         "group": BODY_GROUP}]},
        sound("sfx", spec["sound"]),
        sprite("stun", "fx/stun-stars", EFFECTS_LAYER, (0, h + 0.25), extra=[clip("spin")], active=False),
    ]
    for name, (x, y) in spec.get("points", {}).items():
        children.append({"name": name, "position": [x, y]})
    if unit_class == "Pikeman":
        children.append({"name": "spear", "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [2.2, 1.0], "offset": [1.3, 0.5]},
            {"type": "Spear"}]})
    return {"name": unit_class, "components": [
        {"type": "SkeletonAnimation", "skeleton": unit_class.lower(), "skin": "blue_1", "animation": "idle",
         "loop": True, "sortingLayer": UNITS_LAYER},
        unit], "children": children}


def troop(unit_class, name, count):
    return {"name": name, "children": [
        {"template": f"unit-groups/soldier/{unit_class.lower()}", "name": f"{unit_class}-{i}",
         "position": [round(x * BATTLE_SPREAD[0], 3), round(y * BATTLE_SPREAD[1], 3)]}
        for i, (x, y) in enumerate(PLACEMENTS[count])]}


def canvas_fit(unit_class, placements):
    """Canvas units per world unit of a troop's figures, and how far they move across."""
    scale, middle = CANVAS_SCALE, 0.0
    if unit_class in CANVAS_REACH:
        behind, ahead = CANVAS_REACH[unit_class]
        left = min(x for x, _ in placements) - behind
        right = max(x for x, _ in placements) + ahead
        scale, middle = min(scale, CANVAS_FIT_WIDTH / (right - left)), (left + right) / 2
    if unit_class in CANVAS_TOP:
        scale = min(scale, CANVAS_FIT_HEIGHT / (max(y for _, y in placements) + CANVAS_TOP[unit_class]))
    return scale, -middle * scale


def canvas_troop(unit_class, name, count, level):
    """The troop's figures for the camp and the popups: one figure per soldier, standing
    where the battle places them, the box's bottom centre at the feet of the middle row."""
    scale, shift = canvas_fit(unit_class, PLACEMENTS[count])
    figures = [{"name": f"{unit_class}-{i}", "components": [
        {"type": "RectTransform", "anchoredPosition": [round(x * scale + shift, 1), round(y * scale, 1)],
         "sizeDelta": [0, 0]},
        {"type": "SkeletonGraphic", "skeleton": unit_class.lower(), "skin": f"blue_{level}", "animation": "idle",
         "loop": True, "scale": round(scale, 1)}]}
        # Back row first, so the front soldiers are drawn over them.
        for i, (x, y) in sorted(enumerate(PLACEMENTS[count]), key=lambda p: -p[1][1])]
    return {"name": name, "components": [
        {"type": "RectTransform", "sizeDelta": list(CANVAS_BOX), "pivot": [0.5, 0.5]},
        {"type": "UnitGroup", "unitClass": unit_class, "level": level}], "children": figures}


EFFECTS = {
    "battle/arrow": {"name": "Arrow", "components": [
        {"type": "SpriteRenderer", "sprite": "fx/arrow", "sortingLayer": EFFECTS_LAYER},
        {"type": "Rigidbody2D", "gravityScale": 1},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.14, 0.5], "offset": [0, 0.1], "group": PROJECTILE_GROUP},
        {"type": "Arrow", "imgArrowLand": "fx/arrow-land", "trail": "trail", "audio": "audio"}],
        "children": [sprite("trail", "fx/arrow-trail", EFFECTS_LAYER - 1, (0, -0.35)), sound("audio", "sfx-arrow-hit")]},
    "battle/thunder-chain": {"name": "ThunderChain", "components": [
        {"type": "ThunderChain", "textures": [f"fx/lightning-{i}" for i in range(1, 6)], "fps": 30, "line": "line",
         "stripLength": 2.56}],
        "children": [sprite("line", "fx/lightning-1", EFFECTS_LAYER)]},
    "battle/ground-break": {"name": "GroundBreak", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [2.2, 0.9]},
        {"type": "GroundBroker", "audio": "audio"}],
        "children": [sprite("crack", "fx/ground-crack", GROUND_LAYER, extra=[clip("fx-ground-break")]),
                     sound("audio", "sfx-ground-break"),
                     {"name": "dust", "components": [burst("fx/dust-puff", 14, [1.2, 2.6], [0.5, 0.9], [0.5, 1.1],
                                                          "#ffffffdd", "#ffffff00", 140, (0, -1.5))]},
                     {"name": "rocks", "components": [burst("fx/rock-chip", 10, [2.5, 4.0], [0.5, 0.8], [0.24, 0.14],
                                                           "#ffffffff", "#ffffff66", 100, (0, -9))]}]},
    "battle/bomb-explode": {"name": "BombExplode", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.4, "offset": [0, 0.4]},
        {"type": "Bomb", "audio": "audio"}],
        "children": [sound("audio", "sfx-blast"),
                     sprite("flash", "fx/flash", EFFECTS_LAYER, (0, 0.5), extra=[clip("fx-flash")]),
                     sprite("fire", "fx/explosion", EFFECTS_LAYER + 1, (0, 0.6), extra=[clip("fx-explode")]),
                     {"name": "smoke", "position": [0, 0.5], "components": [
                         burst("fx/smoke-puff", 18, [1.0, 2.4], [0.7, 1.2], [0.7, 1.4], "#ffffffcc", "#ffffff00")]}]},
    "battle/strong-bow": {"name": "StrongBow", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.6, "offset": [0, 0.5]},
        {"type": "StrongBow", "knockBackRatio": 0.5, "stunDuration": 1}],
        "children": [sprite("wave", "fx/blast-wave", EFFECTS_LAYER, (0, 0.5), extra=[clip("fx-blast-wave")]),
                     {"name": "sparks", "position": [0, 0.5], "components": [
                         burst("fx/hit-spark", 8, [1.5, 3.0], [0.25, 0.45], [0.4, 0.12], "#fff6c0ff", "#ff9a3000")]}]},
    "objects/object-key": {"name": "ObjectKey", "components": [
        {"type": "SpriteRenderer", "sprite": "fx/key-world", "sortingLayer": EFFECTS_LAYER + 5}, {"type": "ObjectKey"}]},
    "objects/fx-key-keeper": {"name": "KeyKeeper", "position": [0, 1.25], "components": [
        {"type": "SpriteRenderer", "sprite": "fx/key-keeper", "sortingLayer": EFFECTS_LAYER}, clip("fx-bob")]},
}


def thunder_ball(side):
    return {"name": f"ThunderBall-{side}", "components": [
        {"type": "SpriteRenderer", "sprite": f"fx/thunder-ball-{side}", "sortingLayer": EFFECTS_LAYER},
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.2, "group": PROJECTILE_GROUP},
        {"type": "ThunderBall", "objectThunderChain": "battle/thunder-chain", "audioNormalHit": "audioNormalHit",
         "audioSpreadHit": "audioSpreadHit", "force": 10}],
        "children": [
            {"name": "sparks", "components": [{"type": "ParticleEmitter", "space": "world", "rate": 40, "sprite": "fx/spark",
                                               "lifetime": [0.2, 0.35], "speed": [0.3, 1.0], "size": [0.2, 0.04],
                                               "spread": 360, "startColor": "#ffffffff",
                                               "endColor": "#7fe8f800" if side == "blue" else "#ff958000",
                                               "sortingLayer": EFFECTS_LAYER - 1}]},
            sound("audioNormalHit", "sfx-thunder"), sound("audioSpreadHit", "sfx-thunder", pitch=1.3)]}


def write(path, document):
    file = CONTENT / f"{path}.json"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(json.dumps(document, indent=2) + "\n")


def main():
    for unit_class, spec in SOLDIERS.items():
        write(f"unit-groups/soldier/{unit_class.lower()}", soldier(unit_class, spec))
        for name, count in troop_files(unit_class):
            write(f"unit-groups/sprite/{name}", troop(unit_class, name, count))
            write(f"unit-groups/canvas/{name}", canvas_troop(unit_class, name, count, count))
    for path, document in EFFECTS.items():
        write(path, document)
    for side in ("blue", "red"):
        write(f"battle/thunder-ball-{side}", thunder_ball(side))


if __name__ == "__main__":
    main()
