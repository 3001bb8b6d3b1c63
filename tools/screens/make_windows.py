#!/usr/bin/env python3
"""Writes the window templates of the game screens, assets/Resources/Prefab/GUI/<Window>.json.

Usage: tools/screens/make_windows.py   (from anywhere; Python 3 standard library only)

Every screen is built from the same few pieces (cream panels, rounded buttons with an icon and a label,
ink text on cream, white text with a soft shadow on colour), so the screens share one look and the
stamina widget is the same tree in each window that carries it. Sizes are canvas units at the 1080 x 1920
reference: a 540 x 960 screen halves them, so every button is at least 96 units tall (48 pixels there).
Content stays within 940 units of width, the narrowest canvas a 1080 x 2340 phone gives (978 units).
Labels take their text from Txt.csv by id (TextExt "textID"); the texts are in the table in each language.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "icons"))
from make_screens_atlas import MAP_POINTS  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "Prefab", "GUI")
ATLAS = "Texture/UI/Screens"
INK = "#483429"
WHITE = "#FFFFFF"
ORANGE = "#FF9F43"
SHADE = [0.1, 0.07, 0.05, 0.55]

# Text ids of the labels (Txt.csv).
T_OK, T_LOADING_VIDEO, T_LOADING = 7, 14, 37
T_START, T_NEXT, T_PRIVACY = 100, 107, 113
T_REVIVE, T_RESTART, T_SKIP, T_CONTINUE, T_FREE_REVIVE, T_OOPS, T_SKIP_HINT = 140, 141, 142, 144, 145, 146, 147
T_WIN, T_PERFECT, T_TRIPLE_LEFT = 129, 130, 125
T_HINT, T_TITLE, T_LEVEL, T_WIN_AD_TIP = 180, 190, 191, 192


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot if pivot else (0.5, 0.5)), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset[0], -inset[1]]}


def image(sprite=None, color=None, sliced=False, raycast=False, **extra):
    component = {"type": "Image"}
    if sprite:
        component.update({"atlas": ATLAS, "sprite": sprite})
    if color is not None:
        component["color"] = color
    if sliced:
        component["imageType"] = "Sliced"
    component["raycastTarget"] = raycast
    component.update(extra)
    return component


def filled(sprite, method, fill=0.0, origin=0, color=None):
    return image(sprite, color, imageType="Filled", fillMethod=method, fillAmount=fill, fillOrigin=origin)


def text(text_id=0, size=44, color=INK, align="MiddleCenter", value="", wrap=True):
    component = {"type": "TextExt", "text": value, "fontSize": size, "color": color, "alignment": align,
                 "raycastTarget": False, "bestFit": True, "minSize": max(20, size * 6 // 10), "maxSize": size}
    if text_id:
        component["textID"] = text_id
    if not wrap:
        component["horizontalOverflow"] = "Overflow"
    return component


def soft_shadow():
    return {"type": "Shadow", "effectColor": [0.28, 0.2, 0.16, 0.45], "effectDistance": [0, -4]}


def node(name, components, children=(), active=True):
    out = {"name": name, "layer": "UI"}
    if not active:
        out["active"] = False
    out["components"] = components
    if children:
        out["children"] = list(children)
    return out


def label(name, text_id, pos, size, font, color=INK, align="MiddleCenter", value=""):
    components = [rect(pos, size), text(text_id, font, color, align, value)]
    if color == WHITE:
        components.append(soft_shadow())
    return node(name, components)


def icon(name, sprite, pos, size, color=None):
    return node(name, [rect(pos, (size, size)), image(sprite, color)])


def button(name, sprite, pos, size, text_id, icon_sprite=None, font=56, anchor=(0.5, 0.5), pivot=None,
           press=False, active=True):
    """A rounded button with a white label and an optional icon at its left; press controls (a press
    listener instead of a click) carry no Button, the listener adds what takes the press."""
    components = [rect(pos, size, anchor, pivot), image(sprite, sliced=True, raycast=True)]
    if not press:
        components.append({"type": "Button", "transition": "ColorTint"})
    w, h = size
    children = []
    if icon_sprite:
        side = min(96, h - 44)
        children.append(icon("icon", icon_sprite, (-w / 2 + 36 + side / 2, 5), side))
        children.append(label("txt", text_id, (36 + side / 2 - 20, 5), (w - side - 110, h - 40), font, WHITE))
    else:
        children.append(label("txt", text_id, (0, 5), (w - 60, h - 40), font, WHITE))
    return node(name, components, children, active)


def round_button(name, pos, anchor, icon_sprite=None, size=130):
    children = [icon("icon", icon_sprite, (0, 4), size * 0.6)] if icon_sprite else []
    components = [rect(pos, (size, size), anchor, (anchor[0], anchor[1])),
                  image("ButtonRound" if icon_sprite else None, raycast=True, preserveAspect=True),
                  {"type": "Button", "transition": "ColorTint"}]
    return node(name, components, children)


def window(name, components, children):
    return {"name": name, "layer": "UI", "active": False, "components": [stretch()] + components,
            "children": children}


def shade(alpha=None):
    color = list(SHADE) if alpha is None else SHADE[:3] + [alpha]
    return image("Shade", color, raycast=True)


def panel(name, pos, size, children, sprite="Panel", separate_bg=False):
    """A card. With separate_bg the card's picture is its own first child "Bg", so the window can trim the
    card to what it shows without moving the content."""
    if separate_bg:
        return node(name, [rect(pos, size)], [node("Bg", [stretch(), image(sprite, sliced=True, raycast=True)])]
                    + children)
    return node(name, [rect(pos, size), image(sprite, sliced=True, raycast=True)], children)


def widget_vit(pos=(36, -44), anchor=(0, 1)):
    """The stamina widget: bolt, stamina, regain per period, the bar to the next regain and the time
    left until it (on its own dark pill, hidden while stamina is full)."""
    return node("Widget_Vit", [rect(pos, (420, 130), anchor, anchor)], [
        node("bg", [stretch(), image("PanelSmall", sliced=True)]),
        icon("icon", "Bolt", (-148, 0), 92),
        label("txtVit", 0, (-10, 20), (190, 60), 48, INK, "MiddleLeft", "300"),
        label("txtAdd", 0, (148, 20), (90, 52), 34, ORANGE, "MiddleCenter", "+5"),
        node("vitTrack", [rect((40, -26), (240, 26)), image("VitTrack")], [
            node("vitProgress", [stretch(), filled("VitFill", "Horizontal", 1.0)])]),
        node("txtBg", [rect((40, -100), (240, 60)), image("Pill", [0.28, 0.2, 0.16, 0.85], sliced=True)], [
            label("countDown", 0, (0, 0), (220, 52), 34, WHITE, "MiddleCenter", "05:59")], active=False),
    ])


def countdown_ring(pos, size, text_size):
    """A ring that empties with the time left, and the whole seconds in its middle."""
    return node("CountdownBg", [rect(pos, (size, size)), image("CountdownTrack")], [
        node("progressCountdown", [stretch(), filled("CountdownRing", "Radial360", 0.0, 2)]),
        label("txtCountdown", 0, (0, 0), (size * 0.7, size * 0.6), text_size, INK)])


def menu():
    tiles = []
    for pos, (x, y) in enumerate(MAP_POINTS):
        boss = pos == len(MAP_POINTS) - 1
        size = 140 if boss else 112
        tiles.append(node(str(pos), [rect((x - 470, 300 - y), (size, size)),
                                     image("MapBoss" if boss else "MapTile")]))
    markers = [node(name, [rect((0, 0), (120, 120)), image("Focus", ORANGE)])
               for name in ("imgFocusBottom", "imgFocusTop")]
    language = node("Language", [rect((-36, -200), (314, 100), (1, 1), (1, 1)),
                                 image("Dropdown", sliced=True, raycast=True),
                                 {"type": "Dropdown", "transition": "ColorTint",
                                  "captionText": "Language/Label"}], [
        node("Label", [rect((-20, 2), (240, 80)), text(0, 38, INK, "MiddleCenter", "English")])])
    gif = [node("HGifAdImg", [rect((0, -330), (640, 180)), image(color=[1, 1, 1, 1], raycast=True)], active=False),
           node("VGifAdImg", [rect((-36, -330), (180, 260), (1, 0.5), (1, 0.5)), image(color=[1, 1, 1, 1], raycast=True)],
                active=False),
           node("GifAd", [rect((0, -330), (640, 180)), {"type": "RawImage", "raycastTarget": False}], active=False)]
    return window("UIMenu_Window", [], [
        widget_vit(),
        round_button("btnVibrate", (-190, -44), (1, 1)),
        round_button("btnMute", (-36, -44), (1, 1)),
        language,
        node("txtTitle", [rect((0, -430), (900, 150), (0.5, 1)), text(T_TITLE, 104, ORANGE),
                          {"type": "Shadow", "effectColor": [0.28, 0.2, 0.16, 0.6], "effectDistance": [0, -6]}]),
        node("MiniMap", [rect((0, 150), (940, 600)), image("MapBoard")], tiles + markers),
        node("HintBg", [rect((0, 560), (900, 100), (0.5, 0)), image("Pill", [1, 0.97, 0.92, 0.9], sliced=True)], [
            label("txtHint", T_HINT, (0, 0), (860, 84), 36)]),
        button("btnStart", "ButtonGreen", (0, 330), (600, 180), T_START, font=68, anchor=(0.5, 0)),
        button("btnNextLevel", "ButtonOrange", (0, 330), (600, 180), T_NEXT, font=68, anchor=(0.5, 0), active=False),
        node("btnPrivacy", [rect((36, 80), (300, 96), (0, 0), (0, 0)), image("Pill", [1, 0.97, 0.92, 0.85],
                                                                                  sliced=True, raycast=True),
                            {"type": "Button", "transition": "ColorTint"}],
             [label("txt", T_PRIVACY, (0, 0), (270, 80), 32)], active=False),
    ] + gif)


def hud():
    return window("UIMain_Window", [], [
        node("mask", [stretch(), image(color=[0, 0, 0, 0], raycast=True)]),
        widget_vit(),
        round_button("btnCapture", (-36, -44), (1, 1), "Camera"),
        node("Level", [rect((0, -330), (840, 150), (0.5, 1))], [
            node("ProgressTrack", [rect((60, -8), (640, 44)), image("BarTrack")], [
                node("Progress", [stretch(), filled("BarFill", "Horizontal", 0.0)])]),
            icon("flag", "Flag", (400, 28), 84),
            node("LevelBadge", [rect((-340, 0), (150, 150)), image("Pill", [1, 0.62, 0.26, 1], sliced=True)], [
                label("TxtLevelTitle", T_LEVEL, (0, 42), (130, 40), 28, WHITE),
                label("TxtLevel", 0, (0, -12), (130, 80), 64, WHITE, "MiddleCenter", "1")]),
        ]),
        node("TripleJump", [rect((0, -400), (560, 84), (0.5, 1)), image("Pill", [0.33, 0.63, 1, 0.95], sliced=True)], [
            label("txtTripleJump", 0, (0, 0), (520, 70), 38, WHITE)], active=False),
        node("Tips", [rect((0, 420), (920, 230), (0.5, 0)), image("PanelSmall", sliced=True),
                      {"type": "CanvasGroup", "blocksRaycasts": False, "interactable": False}], [
            icon("hand", "Hand", (-360, 0), 120, [0.28, 0.2, 0.16, 1]),
            label("txtTips", T_HINT, (70, 0), (690, 190), 42, INK)]),
        label("txtPause", 0, (0, 80), (440, 400), 320, WHITE, "MiddleCenter", ""),
    ])


def free_continue():
    return window("UIFreeContinueReward_Window", [shade()], [
        panel("Panel", (0, 30), (920, 1280), separate_bg=True, children=[
            label("txtTitle", T_OOPS, (0, 540), (820, 110), 68, ORANGE),
            label("txtContent", 0, (0, 385), (860, 190), 44),
            countdown_ring((0, 150), 260, 120),
            # Where the ring stands while a video's countdown runs: a free revive needs no hurry.
            icon("imgFreeRevive", "Heart", (0, 150), 200),
            button("btnRevive", "ButtonGreen", (0, -110), (660, 170), T_FREE_REVIVE, "Heart"),
            button("btnContinue", "ButtonOrange", (0, -110), (660, 170), T_CONTINUE, "Video", press=True),
            button("btnRestart", "ButtonGray", (0, -300), (660, 150), T_RESTART, "Restart", font=50),
            button("BtnSkip", "ButtonBlue", (0, -470), (660, 150), T_SKIP, "Skip", font=50, press=True),
        ]),
    ])


def ad_loading():
    return window("UIAdLoading_Window", [shade(0.65)], [
        panel("Panel", (0, 0), (800, 260), [
            icon("icon", "Video", (-290, 0), 110, [1, 0.62, 0.26, 1]),
            label("Text", 0, (70, 0), (560, 120), 52, INK, "MiddleLeft")], sprite="PanelSmall"),
    ])


def loading():
    return window("UILoading_Window", [image(color=[0.67, 0.84, 0.94, 1], raycast=True)], [
        node("txtTitle", [rect((0, 200), (900, 180)), text(T_TITLE, 120, ORANGE),
                          {"type": "Shadow", "effectColor": [0.28, 0.2, 0.16, 0.6], "effectDistance": [0, -6]}]),
        icon("star", "Star", (0, 0), 160),
        node("TextBg", [rect((0, 300), (700, 120), (0.5, 0)), image("Pill", [1, 0.97, 0.92, 0.95], sliced=True)], [
            label("Text", 0, (20, 0), (560, 100), 50, INK, "MiddleLeft")]),
    ])


def win():
    stars = [icon("star%d" % i, "Star", (x, 260 + (30 if x == 0 else 0)), 150 if x == 0 else 120)
             for i, x in enumerate((-200, 0, 200))]
    return window("UIWin_Window", [shade(0.4)], [
        panel("Panel", (0, 0), (860, 720), stars + [
            label("txtTitle", T_WIN, (0, 60), (780, 130), 84, ORANGE),
            label("txtContent", T_PERFECT, (0, -100), (780, 110), 52)]),
    ])


def level_win_ad_tips():
    return window("UILevelWindAdTips_Window", [shade()], [
        panel("Panel", (0, 0), (860, 760), [
            label("txtContent", T_WIN_AD_TIP, (0, 240), (760, 170), 46),
            countdown_ring((0, 10), 220, 100),
            node("btnOK", [rect((0, -240), (440, 150)), image("ButtonGreen", sliced=True, raycast=True)],
                 [label("txt", T_OK, (0, 5), (380, 110), 56, WHITE)]),
        ]),
    ])


def lose():
    return window("UILose_Window", [shade()], [
        widget_vit(),
        panel("Panel", (0, 0), (920, 1200), [
            label("txtTitle", T_OOPS, (0, 490), (820, 110), 68, ORANGE),
            node("LevelBadge", [rect((-330, 330), (130, 130)), image("Pill", [1, 0.62, 0.26, 1], sliced=True)], [
                label("TxtLevelTitle", T_LEVEL, (0, 38), (120, 36), 24, WHITE),
                label("TxtLevel", 0, (0, -10), (120, 72), 60, WHITE, "MiddleCenter", "1")]),
            node("ProgressTrack", [rect((90, 330), (560, 44)), image("BarTrack")], [
                node("Progress", [stretch(), filled("BarFill", "Horizontal", 0.0)])]),
            node("Skip", [rect((0, 160), (800, 110))], [label("txtSkip", T_SKIP_HINT, (0, 0), (800, 100), 40)],
                 active=False),
            button("btnContinue", "ButtonOrange", (0, -40), (660, 170), T_CONTINUE, "Video", press=True),
            button("BtnSkip", "ButtonBlue", (0, -230), (660, 150), T_SKIP, "Skip", font=50, press=True),
            button("btnRestart", "ButtonGray", (0, -400), (660, 150), T_RESTART, "Restart", font=50),
        ]),
    ])


WINDOWS = [menu, hud, free_continue, ad_loading, loading, win, level_win_ad_tips, lose]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for make in WINDOWS:
        document = make()
        with open(os.path.join(ROOT, document["name"] + ".json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(document, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
