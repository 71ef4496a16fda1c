#!/usr/bin/env python3
"""Writes the army popups into content/popups/:

  recruit-camp.json  the two troop packs and the result panel that opens one
  barrack.json       the reserve troops as cards, deploy, merge all and the tutorial

Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre. Object
names are the ones code and test scripts reach ("content/packs/packCommon/btnBuy").
Run from anywhere:

  python3 tools/gen_army_popups.py
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_popups import (DIM, button, close_button, image, label, node, picture, popup, rays,  # noqa: E402
                        rect, ribbon, stretch, text, write)

# The pack prices are the game's constants PRICE_UNIT_PACK_COMMON and _RARE.
PACKS = [
    # name, type, title, picture, what it holds, price, free for a video, x
    ("packCommon", "COMMON", "COMMON PACK", "icons/pack-common", "One level 1 troop", 2000, True, -330),
    ("packRare", "RARE", "RARE PACK", "icons/pack-rare", "One level 2 troop", 5000, False, 330),
]
# The deploy view's cancel button in the home scene.
CANCEL_DEPLOY = "HomeScene/Canvas/blackPanel/btn-back"
# Covers the whole screen from anywhere inside a popped popup.
FULL_SCREEN = (4000, 2400)
CARD = (224, 284)


def key(time, value, ease=None):
    entry = {"time": time, "value": value}
    if ease:
        entry["ease"] = ease
    return entry


def troop_result_clip():
    """The reveal: the card springs up turning, the confetti sound, then the buttons."""
    return {"duration": 1.0, "tracks": [
        {"target": "card", "property": "scale",
         "keys": [key(0, 0), key(0.35, 1.12, "OutBack"), key(0.6, 1.0, "InOutSine")]},
        {"target": "card", "property": "rotation",
         "keys": [key(0, -14), key(0.35, 4, "OutQuad"), key(0.6, 0, "InOutSine")]},
    ], "events": [{"time": 0.3, "name": "PlayAudio"}, {"time": 0.8, "name": "ShowButtonBuy"}]}


def icon_button(name, sprite, icon, caption, pos, size, font, caption_name="label"):
    """A nine-sliced button with an icon at its left and its caption beside it."""
    return node(name, [rect(pos, size), image(sprite, raycast=True),
                       {"type": "Button", "normalSprite": sprite, "disabledSprite": "ui/button-disabled"}], [
        picture("icon", icon, (-size[0] / 2 + 60, 8), (76, 76)),
        node(caption_name, [rect((34, 0), (size[0] - 110, size[1])), text(caption, font, margins=[0, 0, 0, 14])])])


def buy_button(price, pos, size, font, caption_name):
    return icon_button("btnBuy", "ui/button-green", "icons/coin", str(price), pos, size, font, caption_name)


def video_button(pos, size, font):
    """The free opening for a rewarded video."""
    return icon_button("btnWatchAds", "ui/button-blue", "icons/video", "FREE", pos, size, font)


def pack(name, kind, title, art, holds, price, free, x):
    lock = node("textLock", [rect((0, -215), (460, 110)), text("REQ. LEVEL 15", 50, margins=[100, 0, 0, 0])], [
        picture("icon", "ui/lock", (-185, 2), (80, 80))], active=False)
    return node(name, [rect((x, -100), (600, 580)), image("ui/panel-inset", raycast=True),
                       {"type": "UnitPack", "packType": kind, "currency": "Gold", "price": price,
                        "canGetFree": free}], [
        label("title", title, (0, 220), (560, 90), 58),
        picture("art", art, (0, 45), (260, 244)),
        label("hint", holds, (0, -115), (560, 64), 40),
        buy_button(price, (0, -215), (380, 130), 60, "textPrice"),
        video_button((0, -215), (380, 130), 60),
        lock])


def recruit_result():
    light = rays((0, 60), size=1000)
    light["active"] = False
    card = node("card", [rect((0, 60), (420, 560))], [
        node("bg", [stretch(), image("icons/card-big-common")]),
        node("unitBg", [rect((0, 40), (300, 340)), image("icons/card-common")]),
        node("unitAvatar", [rect((0, -90), (200, 200))], scale=2.3),
        node("iconUnitType", [rect((-150, 220), (96, 96)), image("icons/type-sword")]),
        node("iconUnitLevel", [rect((150, 220), (72, 72)), image("ui/level-1")], scale=1.3),
        label("textName", "Archer", (0, -205), (400, 90), 60)])
    bottom = node("uiBottom", [stretch()], [
        label("textAsk", "Recruit one more?", (0, -290), (900, 70), 44),
        button("btnNo", "ui/button-red", "Nope", (-145, -390), (260, 120), font=46),
        buy_button(PACKS[0][5], (145, -390), (260, 120), 46, "label"),
        video_button((145, -390), (260, 120), 46),
    ], active=False)
    return node("RecruitResult", [stretch(), {"type": "RecruitResult", "animTroopResult": troop_result_clip()},
                                  {"type": "ClipPlayer"}], [
        # Takes the touches meant for the packs while a troop is shown.
        node("shade", [rect((0, 0), FULL_SCREEN), image("", raycast=True, color=DIM)]),
        light, card, bottom], active=False)


def recruit_camp_popup():
    return popup("RecruitCamp", {"type": "PopupRecruitCamp"}, [
        node("frame", [rect((0, -40), (1500, 820)), image("popup/frame")]),
        ribbon("popup/ribbon-pause", "RECRUIT"),
        node("packs", [stretch()], [pack(*entry) for entry in PACKS]),
        close_button((690, 330)),
        recruit_result(),
    ])


def card():
    """The troop card, the list's row template; its own picture is the selection frame."""
    hand = node("tutorial", [rect((50, -80), (150, 150)), image("ui/hand-pointer"),
                             {"type": "ClipPlayer", "clips": ["pulse"], "autoPlay": "pulse"}], active=False)
    return node("ItemUnitInfo", [rect((0, 0), CARD), image("ui/card-frame-selected"),
                                 {"type": "Button", "pressScale": 0.96}, {"type": "ItemUnitInfo"}], [
        node("bg", [rect((0, 0), (200, 260)), image("icons/card-common", raycast=True)]),
        node("avatar", [rect((0, -80), (200, 200))], scale=1.25),
        node("iconUnitType", [rect((-66, 100), (96, 96)), image("icons/type-sword")], scale=0.62),
        node("iconUnitLevel", [rect((66, 100), (72, 72)), image("ui/level-1")], scale=0.85),
        node("iconNotice", [rect((92, 124), (46, 46)), image("ui/notice-dot")], active=False),
        hand], active=False)


def cutout_mask(pos):
    return node("mask-tutorial", [rect(pos, FULL_SCREEN), {"type": "CutoutMaskUI"}], active=False)


def barrack_popup():
    deploy_pos = (260, -320)
    deploy_hand = node("tutorial", [rect((150, -70), (150, 150)), image("ui/hand-pointer"),
                                    {"type": "ClipPlayer", "clips": ["pulse"], "autoPlay": "pulse"}], active=False)
    troops = node("troops", [rect((0, -40), (1460, 330))], [
        node("list", [stretch(), image("ui/panel-inset", raycast=True),
                      {"type": "ScrollList", "vertical": False, "spacing": 10, "padding": 14,
                       "row": "Content/ItemUnitInfo"}], [node("Content", [stretch()], [card()])]),
        label("textEmpty", "No troops wait in the barrack.", (0, 0), (1200, 90), 46),
        cutout_mask((0, 40)),
    ])
    return popup("Barrack", {"type": "PopupBarrack", "btnCancelDeploy": CANCEL_DEPLOY}, [
        node("frame", [rect((0, -40), (1620, 820)), image("popup/frame")]),
        ribbon("popup/ribbon-pause", "BARRACK"),
        label("hint", "Select a troop, then deploy it into your camp.", (0, 150), (1300, 70), 42),
        close_button((750, 330)),
        button("btnMerge", "ui/button-blue", "MERGE ALL", (-260, -320), (420, 130), font=52),
        # Drawn after the list only while the tutorial points at it (its mask covers the list).
        button("btnDeploy", "ui/button-green", "DEPLOY", deploy_pos, (420, 130), font=56,
               children=[cutout_mask((-deploy_pos[0], -deploy_pos[1])), deploy_hand]),
        troops,
        # The selected card is lifted onto this canvas above the masks in the tutorial.
        node("onMask", [{"type": "Canvas", "sortingOrder": 1}]),
    ])


def main():
    write("popups/recruit-camp", recruit_camp_popup())
    write("popups/barrack", barrack_popup())


if __name__ == "__main__":
    main()
