#!/usr/bin/env python3
"""Writes the shop into content/popups/shop.json: the black market's troop offers, the two
special chests, and the gold and diamond pages with their free items and sales.

Layout is in canvas units of the 1920x1080 reference canvas, (0, 0) its centre. Object
names are the ones code and test scripts reach ("content/pages/market/offers/slot-1/btnBuy").
Prices and packs are the game's economy; the closing notes of the shop explain them. Run
from anywhere:

  python3 tools/gen_shop_popup.py
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_army_popups import card, icon_button  # noqa: E402
from gen_popups import button, close_button, image, label, node, picture, popup, rect, ribbon, stretch, text, write  # noqa: E402

GOLD_TEXT, DIAMOND_TEXT = "#fff1a0", "#c6f6ff"

# Black market slots: price (0: the free slot, then 2000), rarity, level, stock, currency.
# Slots 0-2 cost what the flash troop shows: free/2000 gold, 4000 gold, 50 diamonds.
OFFERS = [
    (0, "Common", 2, 3, "Gold"),
    (4000, "Rare", 1, 2, "Gold"),
    (50, "Rare", 2, 2, "Diamond"),
    (150, "Epic", 1, 1, "Diamond"),
]
# Gold for diamonds: value, price, sale price (0: no sale). Item 0 is free for a video.
GOLD_PACKS = [(500, 0, 0), (2500, 25, 20), (6000, 50, 0), (13000, 100, 80), (30000, 200, 0)]
# Diamonds for gold, always dearer than gold for diamonds so money never grows by trading.
GEM_PACKS = [(10, 0, 0), (50, 10000, 0), (120, 22000, 0), (260, 46000, 0), (600, 102000, 0)]
# Special chests: type, title, picture, odds in words, x1 and x10 diamond prices, free a day.
CHESTS = [
    ("Novice", "NOVICE CHEST", "economy/chest-novice", "Common level 2-3, Rare 15%", 30, 270, True, -390),
    ("Adept", "ADEPT CHEST", "economy/chest-adept", "Rare level 2-3, Epic 15%", 90, 810, False, 390),
]
COLUMNS = (-620, -310, 0, 310, 620)


def tab(name, caption, x, with_badge=False):
    children = [node("label", [rect((0, 4), (270, 86)), text(caption, 40, outline=5)])]
    if with_badge:
        children.append(node("offer", [rect((118, 36), (70, 70)), image("economy/sale-badge")], active=False))
    return node(name, [rect((x, 250), (280, 90)), image("ui/tab-on", raycast=True),
                       {"type": "Button", "pressScale": 0.97}], children)


def sold_out():
    """The cover of a slot or pack that has nothing left; its label lies along the ribbon."""
    caption = node("label", [rect((0, 0), (300, 80)), text("SOLD OUT", 46, outline=6)])
    caption["rotation"] = -16
    return node("soldOut", [stretch(), image("economy/sold-out", raycast=True)], [caption], active=False)


def price_button(name, sprite, icon, pos, size, font):
    """A buy button: the currency icon and the price ("textPrice")."""
    return icon_button(name, sprite, icon, "0", pos, size, font, caption_name="textPrice")


def offer_slot(index, offer):
    price, rarity, level, stock, currency = offer
    icon = "icons/diamond" if currency == "Diamond" else "icons/coin"
    tile = card()
    tile["name"] = "troop"
    tile["components"][0]["anchoredPosition"] = [0, 30]
    tile["scale"] = [0.8, 0.8]
    children = [
        tile,
        node("textUnitName", [rect((0, 170), (280, 60)), text("", 34, outline=5)]),
        node("textInstock", [rect((0, -105), (300, 50)), text("Instock: 0/0", 32, outline=4)]),
        price_button("btnBuy", "ui/button-green", icon, (0, -170), (250, 80), 38),
    ]
    if price == 0:
        children.append(button("btnFree", "ui/button-pink", "FREE", (0, -170), (250, 80), font=42))
        children.append(node("iconNoti", [rect((148, 206), (46, 46)), image("ui/notice-dot")], active=False))
    children.append(sold_out())
    return node(f"slot-{index}", [rect((-540 + 360 * (index - 1), -175), (320, 430)),
                                  image("economy/offer-card"),
                                  {"type": "ItemOffer", "price": price, "troopRarity": rarity, "level": level,
                                   "maxInstock": stock, "currency": currency}], children)


def market_page():
    slots = [offer_slot(i + 1, offer) for i, offer in enumerate(OFFERS)]
    timer = node("timer", [rect((230, 130), (360, 80)), image("ui/panel-inset")], [
        picture("clock", "economy/clock", (-140, 0), (64, 64)),
        node("textTime", [rect((30, 2), (280, 70)), text("00 : 00 : 00", 36, outline=5)])])
    refresh = icon_button("btnRefresh", "ui/button-pink", "icons/video", "NEW OFFERS", (600, 130), (360, 90), 30)
    return node("market", [stretch(), {"type": "BlackMarket"}], [
        picture("stall", "economy/market-stall", (-640, 130), (130, 108)),
        node("title", [rect((-360, 130), (420, 80)), text("BLACK MARKET", 48, outline=6, align="left")]),
        timer, refresh,
        node("offers", [stretch()], slots),
    ])


def chest_panel(kind, title, art, odds, price_x1, price_x10, free, x):
    children = [
        label("title", title, (0, 225), (560, 70), 48),
        picture("picture", art, (0, 95), (250, 232)),
        label("odds", odds, (0, -30), (600, 56), 32),
        price_button("btnX1", "ui/button-green", "icons/diamond", (-160, -120), (280, 96), 40),
        price_button("btnX10", "ui/button-green", "icons/diamond", (160, -120), (280, 96), 40),
        node("x1", [rect((-160, -178), (200, 40)), text("OPEN x1", 28, outline=4)]),
        node("x10", [rect((160, -178), (200, 40)), text("OPEN x10", 28, outline=4)]),
    ]
    if free:
        children.append(icon_button("btnFree", "ui/button-pink", "icons/video", "FREE", (0, -240), (280, 80), 38))
    return node(f"chest-{kind.lower()}", [rect((x, -95), (680, 560)), image("ui/panel-inset"),
                                          {"type": "SpecialChest", "kind": kind, "priceX1": price_x1,
                                           "priceX10": price_x10}], children)


def chests_page():
    return node("chests", [stretch()], [chest_panel(*chest) for chest in CHESTS])


def money_item(index, value, price, sale, gold):
    pack = f"economy/{'gold' if gold else 'gem'}-pack-{index + 1}"
    currency_icon = "icons/diamond" if gold else "icons/coin"
    colour = GOLD_TEXT if gold else DIAMOND_TEXT
    children = [
        picture("picture", pack, (0, 40), (180, 180)),
        node("textValue", [rect((0, 160), (260, 60)), text("0", 46, colour=colour, outline=6)]),
    ]
    fields = {"type": "ItemShopCoin" if gold else "ItemShopGem", "id": index, "value": value}
    if index == 0:
        children.append(icon_button("btnBuy", "ui/button-pink", "icons/video", "FREE", (0, -150), (230, 80), 38))
        children.append(node("textFree", [rect((0, -90), (230, 44)), text("3/3", 32, outline=4)]))
    else:
        fields["price"] = sale or price
        fields["dummyPrice"] = price
        fields["isSaleOff"] = bool(sale)
        children.append(price_button("btnBuy", "ui/button-green", currency_icon, (0, -150), (230, 80), 36))
        if sale:
            children.append(node("dummy", [rect((0, -90), (200, 44))], [
                node("textDummyPrice", [stretch(), text("0", 30, colour="#d4d7dc", outline=4)]),
                node("strike", [rect((0, 0), (110, 6)), image("", color="#e0483ecc")])]))
            children.append(node("sale", [rect((0, 220), (250, 50)), image("economy/sale-badge")], [
                node("textCountTime", [rect((0, 0), (240, 44)), text("00:00:00", 28, outline=4)])]))
    children.append(sold_out())
    sprite = "economy/shop-item-best" if index == 4 else "economy/shop-item"
    return node(f"item-{index}", [rect((COLUMNS[index], -140), (280, 400)), image(sprite), fields], children)


def money_page(name, packs, gold):
    items = [money_item(i, value, price, sale, gold) for i, (value, price, sale) in enumerate(packs)]
    return node(name, [stretch(), {"type": "PageShop", "isGold": gold}], [
        label("hint", "Watch a video for a free pack, three times a day!", (0, 140), (1400, 60), 38),
        node("items", [stretch()], items),
    ])


def shop_popup():
    return popup("Shop", {"type": "PopupShop"}, [
        node("frame", [rect((0, -40), (1720, 900)), image("popup/frame")]),
        ribbon("popup/ribbon-win", "SHOP", pos=(0, 380), font=90),
        node("tabs", [stretch()], [tab("tab-market", "MARKET", -600), tab("tab-chests", "CHESTS", -300, True),
                                   tab("tab-gold", "GOLD", 0), tab("tab-gems", "GEMS", 300)]),
        node("pages", [stretch()], [market_page(), chests_page(), money_page("gold", GOLD_PACKS, True),
                                    money_page("gems", GEM_PACKS, False)]),
        close_button((810, 380)),
    ])


def main():
    write("popups/shop", shop_popup())


if __name__ == "__main__":
    main()
