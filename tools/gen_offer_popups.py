#!/usr/bin/env python3
"""Writes the popups offered on arriving home into content/popups/:

  treasure.json       nine chests opened with the keys from battles, the best prize beside them
  mystery-chest.json  a chest for a video, its best reward shown
  flash-troop.json    a black-market troop for a video, beside its price there
  vip-reward.json     the day's VIP gift of diamonds

Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre. Object
names are the ones code and test scripts reach ("content/chests/chest-1/button"). Run from
anywhere:

  python3 tools/gen_offer_popups.py
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_army_popups import card, icon_button  # noqa: E402
from gen_popups import (button, close_button, confetti, image, label, node, picture, popup, rays, rect,  # noqa: E402
                        ribbon, stretch, text, write)

GOLD_TEXT, DIAMOND_TEXT = "#fff1a0", "#c6f6ff"
CHEST_COLUMNS = (-470, -210, 50)
CHEST_ROWS = (105, -100, -305)
PRIZE_X = 560
CHEST_SCALE = 0.85  # canvas units per skeleton unit (the skeleton is drawn in canvas pixels)


def chest_figure(name="chest", animation="idle"):
    return node(name, [rect((0, -70), (10, 10)), {"type": "SkeletonGraphic", "skeleton": "chest",
                                                  "animation": animation, "loop": True, "scale": CHEST_SCALE}])


def troop_tile(name, pos, scale):
    """A troop card (the barrack's), shown with the troop a reward holds."""
    tile = card()
    tile["name"] = name
    tile["components"][0]["anchoredPosition"] = list(pos)
    tile["scale"] = [scale, scale]
    return tile


def chest(index, pos):
    return node(f"chest-{index}", [rect(pos, (240, 200)), {"type": "ItemChest"}], [
        chest_figure(),
        node("button", [stretch(), image("", raycast=True, color="#00000000"), {"type": "Button", "pressScale": 0.97}]),
        node("rewardGold", [rect((0, 70), (220, 70)), text("+0", 52, colour=GOLD_TEXT, outline=6)], active=False),
        node("rewardDiamond", [rect((0, 70), (220, 70)), text("+0", 52, colour=DIAMOND_TEXT, outline=6)],
             active=False),
        troop_tile("rewardTroop", (0, 20), 0.62),
        # Where the flight starts: low enough that its scatter stays under the "+100".
        node("objectGold", [rect((0, -30), (64, 64)), image("icons/coin")], active=False),
        node("objectDiamond", [rect((0, -30), (64, 64)), image("icons/diamond")], active=False),
        node("audio", [{"type": "AudioSource", "clip": "audio/sfx-chest-open", "volume": 0.9}]),
    ])


def key_bar():
    keys = [node(f"key-{i}", [rect((-100 + 100 * i, 0), (90, 90)), image("battle/key-slot-empty")]) for i in range(3)]
    return node("keys", [rect((PRIZE_X, -150), (330, 110)), image("battle/key-bar-frame"),
                         {"type": "TripleKey", "imgKeys": ["key-0", "key-1", "key-2"],
                          "spriteKeyOn": "battle/key-slot-full", "spriteKeyOff": "battle/key-slot-empty"}], keys)


def treasure_popup():
    chests = [chest(row * 3 + column + 1, (x, y)) for row, y in enumerate(CHEST_ROWS)
              for column, x in enumerate(CHEST_COLUMNS)]
    box = node("boxReward", [rect((PRIZE_X, 70), (300, 300)), image("popup/reward-tile")], [
        node("troop", [rect((0, -90), (200, 200))], scale=1.3),
        confetti("effect", pos=(0, 120), count=12)])
    free_keys = icon_button("btnFreeKeys", "ui/button-pink", "icons/video", "+3 KEYS", (PRIZE_X, -270), (380, 120), 46)
    return popup("Treasure", {"type": "PopupTreasure"}, [
        rays((PRIZE_X, 70), size=800, alpha=0.6),
        node("frame", [rect((-210, -80), (860, 700)), image("popup/frame")]),
        ribbon("popup/ribbon-win", "TREASURE", pos=(-210, 350), font=84),
        node("chests", [stretch()], chests),
        label("textBestPrize", "BEST PRIZE", (PRIZE_X, 255), (420, 70), 50),
        box,
        key_bar(),
        free_keys,
        button("btnBack", "ui/button-blue", "BACK", (PRIZE_X, -390), (320, 100), font=46),
    ])


def best_reward():
    def money(name, icon, colour):
        return node(name, [stretch()], [
            picture("icon", icon, (0, 20), (150, 150)),
            node("count", [rect((0, -90), (300, 70)), text("x0", 56, colour=colour, outline=6)])], active=False)
    return node("best", [rect((380, 0), (320, 340)), image("popup/reward-tile")], [
        label("title", "BEST REWARD", (0, 205), (380, 60), 42),
        troop_tile("troop", (0, 0), 1.0),
        node("card", [rect((0, 10), (200, 200)), image("icons/card-rare", preserve=True)], active=False),
        money("gold", "icons/coin", GOLD_TEXT),
        money("diamond", "icons/diamond", DIAMOND_TEXT),
    ])


def mystery_chest_popup():
    open_button = icon_button("btnOpen", "ui/button-green", "icons/video", "OPEN", (0, -330), (420, 130), 56)
    return popup("MysteryChest", {"type": "PopupMysteryChest"}, [
        rays((-250, -20), size=900, alpha=0.6),
        node("frame", [rect((0, -40), (1300, 800)), image("popup/frame")]),
        ribbon("popup/ribbon-win", "MYSTERY CHEST", pos=(0, 320), font=76),
        node("chest", [rect((-250, -130), (10, 10)), {"type": "SkeletonGraphic", "skeleton": "chest",
                                                   "animation": "idle", "loop": True, "scale": 1.6}]),
        label("hint", "Open it for a surprise!", (-250, -205), (560, 70), 44),
        best_reward(),
        open_button,
        close_button((620, 320)),
    ])


def flash_troop_popup():
    price = node("price", [rect((330, -20), (360, 110)), image("ui/panel-inset")], [
        picture("icon", "icons/coin", (-110, 0), (84, 84)),
        node("textPrice", [rect((40, 2), (220, 90)), text("2000", 58, colour=GOLD_TEXT, outline=6)]),
        node("strike", [rect((40, 0), (200, 8)), image("", color="#e0483ecc")])])
    get = icon_button("btnGet", "ui/button-green", "icons/video", "FREE", (330, -190), (360, 130), 58)
    decline = node("btnNo", [rect((0, -350), (420, 80)), image("", raycast=True, color="#00000000"),
                             {"type": "Button", "pressScale": 0.97}],
                   [node("label", [stretch(), text("No, thanks", 40, colour="#d4d7dc", outline=4)])], active=False)
    return popup("FlashTroop", {"type": "PopupFlashTroop"}, [
        rays((-300, -20), size=900, alpha=0.7),
        node("frame", [rect((0, -40), (1240, 760)), image("popup/frame")]),
        ribbon("popup/ribbon-win", "FLASH OFFER", pos=(0, 310), font=80),
        picture("glow", "popup/glow", (-300, 0), (480, 480)),
        node("troop", [rect((-300, -120), (200, 200))], scale=2.0),
        label("hint", "In the black market for", (330, 110), (520, 70), 42),
        price,
        get,
        decline,
    ])


def vip_reward_popup():
    return popup("VIPReward", {"type": "PopupVIPReward"}, [
        rays((0, 60), size=900),
        picture("crown", "economy/vip-crown", (0, 130), (220, 220)),
        ribbon("popup/ribbon-win", "VIP GIFT", pos=(0, 320), font=84),
        picture("objectDiamond", "icons/diamond", (-60, -60), (120, 120)),
        node("amount", [rect((70, -60), (220, 100)), text("x200", 72, colour=DIAMOND_TEXT, outline=7)]),
        button("btnClaim", "ui/button-green", "CLAIM", (0, -260), (420, 130), font=58),
        label("textClaimed", "Come back tomorrow!", (0, -260), (800, 90), 48),
        close_button((560, 320)),
    ])


def main():
    write("popups/treasure", treasure_popup())
    write("popups/mystery-chest", mystery_chest_popup())
    write("popups/flash-troop", flash_troop_popup())
    write("popups/vip-reward", vip_reward_popup())


if __name__ == "__main__":
    main()
