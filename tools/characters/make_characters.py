"""Writes the pedestrians: 25 low-poly character templates, their rig, walk and idle animation controllers,
their materials and the speech bubble template. Run from anywhere; output goes under assets/Resources."""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")
sys.path.insert(0, os.path.join(ROOT, "tools", "rooms"))

from parts import box, material_json, obj, r, sphere, write_json  # noqa: E402

# Config.AllAvatar: the character template names.
ALL_AVATAR = [
    "Characcter3", "Characcter3 (1)", "Characcter3 (2)", "Characcter3 (3)", "Characcter4",
    "Characcter4 (1)", "Characcter4 (2)", "Characcter4 (3)", "Characcter6", "Characcter6 (1)",
    "Characcter6 (2)", "Characcter6 (3)", "Characcter10", "Characcter10 (1)", "Characcter10 (2)",
    "Characcter10 (3)", "Characcter11", "Characcter11 (1)", "Characcter11 (2)", "Characcter11 (3)",
    "Characcter1", "Characcter2", "Characcter5", "Characcter8", "Characcter9"]

# Config.AniSpeedMap: walking speed of each walk controller, metres per second.
WALK_SPEEDS = {"Walk_Normal": 1.2, "Run_Happy": 1.6, "Run_Jogging": 1.8, "Run_Sprint": 3.1, "Walk_Sad": 0.8}
IDLES = ["Idle_Breath", "Idle_Wave", "Idle_LookAround"]

SKINS = ["#F3D2B3", "#E0AC86", "#C68A62", "#8D5B3E", "#5E3B28"]
HAIRS = ["#2B1E16", "#5A3A22", "#B07A3A", "#E2C27A", "#8A8A8A", "#A33A2A"]
SHIRTS = ["#E05A4E", "#3F7FD0", "#F2C14E", "#4FA36B", "#8E5BC2", "#F08FB0", "#2F4858", "#F5F1E8"]
TROUSERS = ["#2E3A59", "#5C4A3A", "#3A3A3A", "#6B8FB5", "#A08A6A"]
SHOES = ["#2A2A2A", "#F2F2F2", "#7A4A2A"]

# The rig's bones: what the clips name, and which object of every model each one moves.
BONES = {
    "Hips": "Pelvis",
    "Spine": "Pelvis/Spine",
    "Head": "Pelvis/Spine/Neck",
    "ArmL": "Pelvis/Spine/Shoulder_L",
    "ArmR": "Pelvis/Spine/Shoulder_R",
    "LegL": "Pelvis/Thigh_L",
    "LegR": "Pelvis/Thigh_R",
}
# The leg length the walk cycles are timed for (the builds run from 0.74 to 0.9).
CYCLE_LEG = 0.82


def materials():
    out = {}
    for group, colours in (("Skin", SKINS), ("Hair", HAIRS), ("Shirt", SHIRTS), ("Trousers", TROUSERS),
                           ("Shoe", SHOES)):
        for i, colour in enumerate(colours):
            out[f"Character/{group}{i}"] = colour
    return out


def character(name, rng):
    """A person from boxes and spheres, each limb on its own pivot so the clips can swing it."""
    leg = rng.uniform(0.74, 0.9)
    torso = rng.uniform(0.52, 0.64)
    width = rng.uniform(0.34, 0.46)
    depth = width * rng.uniform(0.5, 0.62)
    head = rng.uniform(0.13, 0.16)
    arm = torso * 1.08
    skin = f"Character/Skin{rng.randrange(len(SKINS))}"
    hair = f"Character/Hair{rng.randrange(len(HAIRS))}"
    shirt = f"Character/Shirt{rng.randrange(len(SHIRTS))}"
    trousers = f"Character/Trousers{rng.randrange(len(TROUSERS))}"
    shoe = f"Character/Shoe{rng.randrange(len(SHOES))}"
    long_hair = rng.random() < 0.4
    limb = width * 0.3

    def arm_node(side, x):
        return obj(f"Shoulder_{side}", children=[
            box("Sleeve", (0, -arm * 0.25, 0), (limb, arm * 0.5, limb), shirt),
            box("Forearm", (0, -arm * 0.72, 0), (limb * 0.85, arm * 0.46, limb * 0.85), skin),
            sphere("Hand", (0, -arm, 0), limb * 0.55, skin, segments=8)], pos=(x, torso - 0.06, 0))

    def leg_node(side, x):
        return obj(f"Thigh_{side}", children=[
            box("Leg", (0, -leg / 2, 0), (limb * 1.15, leg, limb * 1.15), trousers),
            box("Shoe", (0, -leg + 0.045, 0.05), (limb * 1.2, 0.09, limb * 2.0), shoe)], pos=(x, 0, 0))

    hair_parts = [box("Hair", (0, head * 0.55, -0.01), (head * 2.05, head * 0.8, head * 2.05), hair)]
    if long_hair:
        hair_parts.append(box("HairBack", (0, -head * 0.2, -head * 0.75), (head * 1.9, head * 1.6, head * 0.5), hair))
    neck = obj("Neck", children=[sphere("Face", (0, head + 0.02, 0), head, skin, segments=12),
                                 obj("HairCap", children=hair_parts, pos=(0, head + 0.02, 0))],
               pos=(0, torso, 0))
    spine = obj("Spine", children=[box("Chest", (0, torso / 2, 0), (width, torso, depth), shirt), neck,
                                   arm_node("L", -(width / 2 + limb / 2)), arm_node("R", width / 2 + limb / 2)])
    pelvis = obj("Pelvis", children=[box("Hip", (0, 0.02, 0), (width * 0.95, 0.14, depth), trousers), spine,
                                     leg_node("L", -width * 0.24), leg_node("R", width * 0.24)], pos=(0, leg, 0))
    model = obj("Model", [{"type": "Animator", "avatar": "Avatar/CharactersAvatar_0"}], [pelvis])
    return obj(name, children=[model], layer="Character")


def keys(period, values):
    """Evenly spaced rotation keys over one loop; the first value closes the loop."""
    n = len(values)
    return [[r(period * i / n), r(list(v))] for i, v in enumerate(values)] + [[r(period), r(list(values[0]))]]


def curve(bone, period, values):
    return {"path": bone, "property": "rotation", "keys": keys(period, values)}


def walk_clip(speed, swing, arm_swing, lean, head_tilt=0.0):
    """One stride cycle: a step is the arc a foot sweeps, 2 L sin(swing); two steps a cycle at this speed."""
    step = 2 * CYCLE_LEG * math.sin(math.radians(swing))
    period = 2 * step / speed
    samples = 8
    legs_l, legs_r, arms_l, arms_r, spine, hips = [], [], [], [], [], []
    for i in range(samples):
        s = math.sin(2 * math.pi * i / samples)
        c = abs(math.cos(2 * math.pi * i / samples))
        legs_l.append((swing * s, 0, 0))
        legs_r.append((-swing * s, 0, 0))
        arms_l.append((-arm_swing * s, 0, -4))
        arms_r.append((arm_swing * s, 0, 4))
        spine.append((lean, 4 * s, 0))
        hips.append((0, -3 * s, 1.5 * c))
    curves = [curve("LegL", period, legs_l), curve("LegR", period, legs_r), curve("ArmL", period, arms_l),
              curve("ArmR", period, arms_r), curve("Spine", period, spine), curve("Hips", period, hips)]
    if head_tilt:
        curves.append(curve("Head", period, [(head_tilt, 0, 0)]))
    return {"length": r(period), "loop": True, "curves": curves}


def controller(state, clip):
    return {"entry": state, "states": {state: {"clip": clip}}}


def walk_controllers():
    return {
        "Walk_Normal": walk_clip(WALK_SPEEDS["Walk_Normal"], 24, 20, 2),
        "Run_Happy": walk_clip(WALK_SPEEDS["Run_Happy"], 30, 38, 6),
        "Run_Jogging": walk_clip(WALK_SPEEDS["Run_Jogging"], 32, 45, 9),
        "Run_Sprint": walk_clip(WALK_SPEEDS["Run_Sprint"], 42, 65, 14),
        "Walk_Sad": walk_clip(WALK_SPEEDS["Walk_Sad"], 17, 8, 8, head_tilt=18),
    }


def idle_controllers():
    breath = {"length": 3.2, "loop": True, "curves": [
        curve("Spine", 3.2, [(0, 0, 0), (2.5, 0, 0)]),
        curve("Head", 3.2, [(0, 0, 0), (-2, 0, 0)]),
        curve("ArmL", 3.2, [(0, 0, -4), (0, 0, -6)]),
        curve("ArmR", 3.2, [(0, 0, 4), (0, 0, 6)])]}
    wave = {"length": 1.6, "loop": True, "curves": [
        curve("ArmR", 1.6, [(0, 0, 150), (0, 0, 125)]),
        curve("ArmL", 1.6, [(0, 0, -4), (0, 0, -5)]),
        curve("Head", 1.6, [(0, 0, -4), (0, 0, 4)]),
        curve("Spine", 1.6, [(0, 0, -2), (0, 0, -3)])]}
    look = {"length": 6.0, "loop": True, "curves": [
        curve("Head", 6.0, [(0, 0, 0), (0, 40, 0), (0, 40, 0), (0, 0, 0), (0, -40, 0), (0, -40, 0)]),
        curve("Spine", 6.0, [(0, 0, 0), (0, 8, 0), (0, 8, 0), (0, 0, 0), (0, -8, 0), (0, -8, 0)]),
        curve("ArmL", 6.0, [(0, 0, -4)]),
        curve("ArmR", 6.0, [(0, 0, 4)])]}
    return {"Idle_Breath": breath, "Idle_Wave": wave, "Idle_LookAround": look}


def dialogue():
    """The speech bubble: a rounded panel sized to its line by CharacterDialogue, pointing down at its owner."""
    return {"name": "CharacterDialogue", "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0],
         "sizeDelta": [240, 90]},
        {"type": "CanvasGroup", "blocksRaycasts": False},
        {"type": "Image", "atlas": "Texture/UI/Screens", "sprite": "PanelSmall", "imageType": "Sliced",
         "color": "#FFFDF6F2", "raycastTarget": False}],
        "children": [
            {"name": "Text", "layer": "UI", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                 "sizeDelta": [200, 50]},
                {"type": "Text", "text": "", "fontSize": 34, "color": "#3A2A20", "alignment": "MiddleCenter",
                 "raycastTarget": False}]}]}


def main():
    rng = random.Random(19)
    for key, colour in materials().items():
        write_json(os.path.join(RES, "Material", key + ".json"), material_json(colour))
    for name in ALL_AVATAR:
        write_json(os.path.join(RES, "Prefab", "Characters", name + ".json"), character(name, rng))
    write_json(os.path.join(RES, "Avatar", "CharactersAvatar_0.avatar.json"), {"bones": BONES})
    for name, clip in {**walk_controllers(), **idle_controllers()}.items():
        write_json(os.path.join(RES, "AnimatorController", name + ".controller.json"), controller(name, clip))
    write_json(os.path.join(RES, "Prefab", "Prop", "CharacterDialogue.json"), dialogue())


if __name__ == "__main__":
    main()
