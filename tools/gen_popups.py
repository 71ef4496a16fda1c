#!/usr/bin/env python3
"""Writes the popups and the run-long HUD pieces into content/:

  popups/<name>.json        one popup each: a dim backdrop and its "content"
  popups/battle-popups.json the battle scene's popup manager with its popups
  popups/home-popups.json   the home scene's popup manager with the popups built so far
  hud/money-boxes.json      the gold and diamond boxes (kept across scenes)
  hud/message-box.json      the short message over everything

Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre. Object
names are the ones code and test scripts reach ("content/uiBottom/btnClaim"). Run from
anywhere:

  python3 tools/gen_popups.py
"""
import json
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
INK = "#1d1b38"
DIM = "#0b1026c4"
CONFETTI_COLOURS = 5
# Sorted canvases: money boxes over the scene's popups, the message over everything.
MONEY_ORDER, MESSAGE_ORDER = 10, 60
# The banner strip covers the bottom 90 units in the middle: no control goes there.
# Popup titles sit below the money boxes at the top of the screen.
TITLE_Y = 300


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    layout = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        layout["pivot"] = list(pivot)
    return layout


def stretch():
    return {"type": "RectTransform", "stretch": True}


# A scene's background is drawn with a margin around the 16:9 screen (art/STYLE.md), so it
# fills a wider phone or a squarer tablet too; it sits centred at its own size.
BACKGROUND_SIZE = (2340, 1440)


def background(sprite):
    return node("background", [rect((0, 0), BACKGROUND_SIZE), image(sprite)])


def image(sprite, raycast=False, color=None, preserve=False):
    picture = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        picture["color"] = color
    if preserve:
        picture["preserveAspect"] = True
    return picture


def text(value, size, colour="#ffffff", outline=5, align="center", margins=None, wrap=False):
    label = {"type": "Text", "text": value, "fontSize": size, "color": colour, "outline": outline,
             "outlineColor": INK, "align": align, "valign": "middle"}
    if margins:
        label["margins"] = margins
    if wrap:
        label["wrap"] = True
    return label


def node(name, components, children=(), active=True, scale=None):
    result = {"name": name, "components": components}
    if children:
        result["children"] = list(children)
    if not active:
        result["active"] = False
    if scale:
        result["scale"] = [scale, scale]
    return result


def picture(name, sprite, pos, size, **kw):
    return node(name, [rect(pos, size), image(sprite)], **kw)


def label(name, value, pos, size, font, **kw):
    return node(name, [rect(pos, size), text(value, font, **kw)])


def button(name, sprite, caption, pos, size, font=56, children=(), margins=None):
    """A nine-sliced button with its caption in "label", set a little above the lip."""
    return node(name, [rect(pos, size), image(sprite, raycast=True),
                       {"type": "Button", "normalSprite": sprite, "disabledSprite": "ui/button-disabled"}],
                list(children) + [node("label", [stretch(), text(caption, font, margins=margins or [0, 0, 0, 14])])])


def close_button(pos):
    return node("btnClose", [rect(pos, (104, 104)), image("ui/button-close", raycast=True), {"type": "Button"}])


def ribbon(sprite, title, pos=(0, TITLE_Y), font=96):
    return node("ribbon", [rect(pos, (1100, 240)), image(sprite)],
                [node("title", [rect((0, 18), (820, 160)), text(title, font, outline=7)])])


def rays(pos, size=1000, alpha=0.85):
    return node("light", [rect(pos, (size, size)), image("popup/rays", color=f"#ffffff{round(alpha * 255):02x}"),
                          {"type": "ClipPlayer", "clips": ["rays-turn"], "autoPlay": "rays-turn"}])


def confetti(name, pos=(0, 320), count=16):
    """Five emitters of paper bits thrown up and falling, one colour each."""
    emitters = [node(f"paper-{i}", [stretch(), {
        "type": "ParticleEmitter", "space": "canvas", "burst": count, "rate": 0, "emitting": False,
        "sprite": f"popup/confetti-{i}", "lifetime": [1.8, 2.8], "speed": [650, 1250], "size": [30, 26],
        "spin": [-420, 420], "direction": 90, "spread": 130, "gravity": [0, -1300],
        "startColor": "#ffffffff", "endColor": "#ffffff00"}]) for i in range(1, CONFETTI_COLOURS + 1)]
    return node(name, [rect(pos, (10, 10))], emitters, active=False)


def popup(name, component, content, with_dim=True):
    """A popup: hidden, a dim backdrop that takes the touches meant for the scene, and
    the "content" that the popup manager scales."""
    children = [node("dim", [stretch(), image("", raycast=True, color=DIM)])] if with_dim else []
    children.append(node("content", [stretch()], content))
    return node(name, [stretch(), component], children, active=False)


def win_popup():
    # The rewards stacked under the trophy, then CLAIM and HOME side by side above the banner.
    gold = node("rowGold", [rect((0, -55), (600, 130)), image("ui/panel-inset")], [
        picture("iconGold", "icons/coin", (-160, 0), (112, 112)),
        node("textGold", [rect((60, 0), (340, 120)), text("x0", 84, colour="#fff1a0", outline=6, align="left")])])
    diamond = node("boxDiamond", [rect((0, -172), (600, 96)), image("ui/panel-inset")], [
        picture("icon", "icons/diamond", (-160, 0), (84, 84)),
        node("textDiamond", [rect((60, 0), (340, 96)), text("x0", 64, colour="#c6f6ff", outline=6, align="left")])],
        active=False)
    claim_pos = (-190, -338)
    claim = button("btnClaim", "ui/button-green", "CLAIM x4", claim_pos, (540, 136), font=62,
                   margins=[104, 0, 0, 14], children=[picture("icon-ads", "icons/video", (-180, 8), (100, 100))])
    home = button("btnHome", "ui/button-blue", "HOME", (290, -338), (330, 136), font=58)
    return popup("Win", {"type": "PopupWin"}, [
        rays((0, 90)),
        picture("trophy", "popup/trophy", (0, 95), (300, 300)),
        ribbon("popup/ribbon-win", "VICTORY"),
        gold, diamond,
        confetti("effectConffetti", pos=(0, 200)),
        node("uiBottom", [stretch()], [claim, home], active=False),
        node("maskTutorial", [stretch(), {"type": "CutoutMaskUI", "hole":
                                           "IngameScene/Canvas/Popups/Win/content/uiBottom/btnClaim"}], active=False),
        node("handTutorial", [rect((claim_pos[0] + 210, claim_pos[1] - 60), (150, 150)), image("ui/hand-pointer"),
                              {"type": "ClipPlayer", "clips": ["pulse"], "autoPlay": "pulse"}], active=False),
    ])


def lose_popup():
    return popup("Lose", {"type": "PopupLose"}, [
        picture("emblem", "popup/broken-shield", (0, 90), (300, 300)),
        ribbon("popup/ribbon-lose", "DEFEAT"),
        label("hint", "Merge identical troops to make your army stronger!", (0, -100), (1300, 80), 42),
        node("rowGold", [rect((0, -210), (560, 130)), image("ui/panel-inset")], [
            picture("iconGold", "icons/coin", (-150, 0), (110, 110))]),
        node("textGold", [rect((60, -210), (320, 120)), text("x0", 80, colour="#fff1a0", outline=6, align="left")]),
        button("btnRetry", "ui/button-green", "RETRY", (-220, -355), (380, 130), font=60),
        button("btnHome", "ui/button-blue", "HOME", (220, -355), (380, 130), font=60),
    ])


def pause_popup():
    return popup("Pause", {"type": "PopupPause", "animTextTapToStart": "Canvas/panelTapToStart/hand"}, [
        node("frame", [rect((0, -70), (860, 740)), image("popup/frame")]),
        ribbon("popup/ribbon-pause", "PAUSED"),
        picture("emblem", "popup/pause-emblem", (0, 120), (190, 190)),
        button("btnContinue", "ui/button-green", "CONTINUE", (0, -60), (500, 140), font=60),
        button("btnRetry", "ui/button-blue", "RETRY", (0, -205), (500, 120), font=52),
        button("btnHome", "ui/button-red", "HOME", (0, -340), (500, 120), font=52),
    ])


HOW_TO_PLAY = [
    ("icons/camp", "Drag a troop onto an identical one to merge them into a stronger troop."),
    ("icons/play", "Press PLAY: your army fights the level's army all by itself."),
    ("icons/coin", "Every battle pays gold. Recruit new troops with it."),
    ("icons/key", "Some enemies carry a key. Three keys open the treasure."),
]


def level_info_popup():
    rows = []
    for i, (icon, words) in enumerate(HOW_TO_PLAY):
        y = 110 - i * 150
        rows.append(picture(f"icon-{i + 1}", icon, (-430, y), (112, 112)))
        rows.append(node(f"text-{i + 1}", [rect((90, y), (900, 130)),
                                          text(words, 40, outline=4, align="left", wrap=True)]))
    return popup("LevelInfo", {"type": "PopupLevelInfo"}, [
        node("frame", [rect((0, -70), (1240, 860)), image("popup/frame")]),
        ribbon("popup/ribbon-pause", "HOW TO PLAY"),
        *rows,
        close_button((590, 350)),
    ])


def unlock_feature_popup():
    return popup("UnlockFeature", {"type": "PopupUnlockNewFeature"}, [
        rays((0, 40)),
        picture("glow", "popup/glow", (0, 40), (520, 520)),
        node("iconFeature", [rect((0, 40), (128, 128)), image("icons/shop")], scale=2.0),
        ribbon("popup/ribbon-win", "NEW FEATURE"),
        label("featureName", "Shop", (0, -170), (1400, 130), 80),
        confetti("effectConffetti"),
        button("btnClose", "ui/button-green", "AWESOME!", (0, -350), (460, 140), font=60),
    ])


def unlock_unit_popup():
    return popup("UnlockUnit", {"type": "PopupUnlockNewUnit"}, [
        rays((0, 90)),
        picture("glow", "popup/glow", (0, 40), (560, 560)),
        node("troopKeeper", [rect((0, -40), (200, 200))], scale=2.3),
        ribbon("popup/ribbon-win", "NEW TROOP"),
        # Name, level badge and button each clear of the next, the button above the banner strip.
        label("textUnitName", "Archer", (0, -172), (1000, 110), 80),
        node("iconLevel", [rect((0, -265), (72, 72)), image("ui/level-1")], scale=1.2),
        confetti("effectConffetti"),
        button("btnClose", "ui/button-green", "GREAT!", (0, -378), (420, 120), font=58),
    ])


SETTINGS = [("btnMusic", "icons/music-on", "MUSIC", -230), ("btnSound", "icons/sound-on", "SOUND", 0),
            ("btnVibra", "icons/vibration", "VIBRATION", 230)]


def setting_popup():
    """Music, sound and vibration switches, each a round button with its on or off icon."""
    rows = []
    for name, icon, caption, x in SETTINGS:
        rows.append(node(name, [rect((x, 40), (170, 170)), image("ui/button-round", raycast=True), {"type": "Button"}],
                         [node("icon", [rect((0, 6), (120, 120)), image(icon)])]))
        rows.append(label(f"label-{name}", caption, (x, -95), (260, 60), 40))
    return popup("Setting", {"type": "PopupSetting"}, [
        node("frame", [rect((0, -20), (1360, 640)), image("popup/frame")]),
        ribbon("popup/ribbon-pause", "SETTINGS"),
        *rows,
        label("hint", "Changes are kept when you close this window.", (0, -220), (780, 60), 34),
        close_button((630, 270)),
    ])


def input_field(name, placeholder, pos):
    return node(name, [rect(pos, (560, 80)), image("ui/input-field", raycast=True),
                       {"type": "InputField", "placeholder": placeholder, "label": "Text", "maxLength": 40}], [
        node("Text", [stretch(), {"type": "Text", "text": "", "fontSize": 32, "color": "#3a2a1a", "outline": 0,
                                  "align": "left", "valign": "middle", "margins": [24, 0, 24, 0]}])])


def cheat_popup():
    """The tester panel: a profile key, its new value and the tester password."""
    rows = []
    for i, (name, caption, hint) in enumerate([("fieldKey", "KEY", "user-coin"), ("fieldValue", "VALUE", "5000"),
                                                ("fieldPass", "PASSWORD", "")]):
        y = 130 - i * 110
        rows.append(label(f"label-{name}", caption, (-380, y), (260, 60), 38))
        rows.append(input_field(name, hint, (120, y)))
    return popup("Cheat", {"type": "PopupCheat"}, [
        node("frame", [rect((0, -20), (1360, 700)), image("popup/frame")]),
        ribbon("popup/ribbon-pause", "TESTER"),
        *rows,
        label("msg", "", (0, -190), (900, 60), 36),
        button("btnOk", "ui/button-green", "STORE", (-200, -290), (320, 110), font=48),
        button("btnClear", "ui/button-red", "CLEAR DATA", (200, -290), (360, 110), font=44),
        close_button((630, 300)),
    ])


def item_reward():
    """One reward tile; code fills it and shows the part that fits the reward."""
    def money(name, icon, colour):
        return node(name, [stretch()], [
            picture("icon", icon, (0, 38), (124, 124)),
            # Above the row of the tile's bottom rivets, so a long count runs clear of them.
            node("count", [rect((0, -56), (190, 56)), text("x0", 44, colour=colour)])], active=False)
    troop = node("rewardTroop", [stretch()], [
        node("bg", [rect((0, 0), (200, 250)), image("icons/card-common")]),
        node("figure", [rect((0, -40), (200, 200), pivot=(0.5, 0.5))], scale=1.35),
        node("level", [rect((-66, 92), (72, 72)), image("ui/level-1")], scale=0.8)], active=False)
    return node("ItemReward", [rect((0, 0), (210, 260)), image("popup/reward-tile"), {"type": "ItemReward"}],
                [money("rewardGold", "icons/coin", "#fff1a0"), money("rewardDiamond", "icons/diamond", "#c6f6ff"), troop],
                active=False)


def congratulation_popup():
    return popup("Congratulation", {"type": "PopupCongratulation", "columns": 5, "spacing": [240, 290]}, [
        rays((0, 0), size=900),
        node("bg", [rect((0, -30), (1260, 600)), image("popup/frame")]),
        ribbon("popup/ribbon-win", "CONGRATULATIONS", font=74),
        node("rewardGrid", [rect((0, -30), (1200, 560))], [item_reward()]),
        confetti("effect1", pos=(-420, 320), count=12),
        confetti("effect2", pos=(420, 320), count=12),
        button("btnContinue", "ui/button-green", "CONTINUE", (0, -385), (460, 120), font=56),
    ])


def manager(popups):
    """The popup manager: its popups as children in drawing order, then the blocker."""
    children = [{"template": f"popups/{name}"} for name in popups]
    children.append(node("blockInput", [stretch(), {"type": "InputBlocker"}], active=False))
    return node("Popups", [stretch(), {"type": "PopupManager"}], children)


def money_boxes():
    def box(name, icon, text_name, pos):
        return node(name, [rect(pos, (380, 96), anchor=(1, 1)), image("popup/money-box", raycast=True),
                           {"type": "Button", "pressScale": 0.97}], [
            picture("icon", icon, (-150, 2), (104, 104)),
            node(text_name, [rect((10, 4), (200, 80)), text("0", 48, outline=5)]),
            node("iconAdd", [rect((150, 2), (66, 66)), image("ui/button-plus")])])
    return node("MoneyManager", [{"type": "Canvas", "sortingOrder": MONEY_ORDER}, {"type": "MoneyManager"}], [
        box("boxGold", "icons/coin", "textGold", (-640, -72)),
        box("boxDiamond", "icons/diamond", "textDiamond", (-230, -72))])


def message_box():
    return node("MessageManager", [{"type": "Canvas", "sortingOrder": MESSAGE_ORDER}, {"type": "MessageManager"}], [
        node("boxMessage", [rect((0, 240), (1160, 150)), image("popup/message-box")], [
            node("message", [stretch(), text("", 42, outline=4, margins=[40, 0, 40, 0], wrap=True)])], active=False)])


def write(path, document):
    target = CONTENT / f"{path}.json"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(json.dumps(document, indent=2) + "\n")


def main():
    popups = {"win": win_popup(), "lose": lose_popup(), "pause": pause_popup(), "level-info": level_info_popup(),
              "unlock-feature": unlock_feature_popup(), "unlock-unit": unlock_unit_popup(),
              "congratulation": congratulation_popup(), "setting": setting_popup(),
              "cheat": cheat_popup()}
    for name, document in popups.items():
        write(f"popups/{name}", document)
    write("popups/battle-popups", manager(["win", "lose", "pause"]))
    # The recruit and barrack popups are written by tools/gen_army_popups.py, the daily
    # reward and the spin by tools/gen_daily_popups.py, the missions by
    # tools/gen_mission_popup.py, the shop by tools/gen_shop_popup.py, the arrival offers by
    # tools/gen_offer_popups.py. Popups
    # opened together on arrival show the treasure on top, then the mystery chest or the
    # flash troop, then the announcements.
    write("popups/home-popups", manager(["recruit-camp", "barrack", "shop", "daily-reward", "spin", "mission", "vip-reward",
                                         "setting", "cheat", "level-info", "unlock-feature", "mystery-chest", "flash-troop", "treasure",
                                         "unlock-unit", "congratulation"]))
    write("hud/money-boxes", money_boxes())
    write("hud/message-box", message_box())


if __name__ == "__main__":
    main()
