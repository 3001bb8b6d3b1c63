"""The world scene the levels sit in: ground, a town behind the room rows, sun, sky, water, music, camera."""

import random

from parts import box, box_collider, cyl, obj, sphere
from pedestrians import pedestrians

# Config.LevelPosConfig: start, end and camera of each level position.
LEVEL_POS = {
    0: ((-30, 0, 143), (82, 4, 134), (0, 3.5, 134)),
    1: ((-95, 0, 69.5), (38, 4, 60), (-68, 3.5, 60)),
    2: ((22, 0, 143), (144, 4, 134), (0, 3.5, 134)),
    3: ((-30, 0, 103), (144, 4, 90), (0, 3.5, 93)),
    4: ((-95, 0, 69.5), (38, 4, 60), (-68, 3.5, 60)),
    5: ((-30, 0, 38), (130, 4, 28), (0, 3.5, 28)),
    6: ((-124, 0, -140), (10, 4, -150), (-94, 3.5, -150)),
    7: ((-90, 0, -71), (104, 4, -81), (-60, 3.5, -81)),
    8: ((-100, 0, -115), (10, 4, -121), (-70, 3.5, -125)),
    9: ((-125, 0, -153), (9, 4, -153), (-95, 3.5, -153 - 10)),
    10: ((-160, 0, -1), (193, 4, -11), (-130, 3.5, -11)),
}

GROUND = (-240, 300, -200, 190)  # x0, x1, z0, z1
# The camera looks a little wider and further ahead than a plain follow: the next landing (a hop is up to
# 4.7 units) is in the frame before the tap, the bottle a fifth of the frame in from the left; it looks
# down only a little, so the frame holds the room's wall and tops more than the floor before them.
CAMERA_OFFSET_X = -2.1
CAMERA_PITCH = 3.0
CAMERA_FOV = 66
TOWN_CELL = 40.0  # metres: a room row's view takes in a few cells of the town


def corridors(level_length):
    """Where nothing of the town may stand: from in front of each camera to just behind its rooms."""
    out = []
    for start, _, camera in LEVEL_POS.values():
        out.append((start[0] - 12, start[0] + level_length + 12, camera[2] - 4, start[2] + 2.5))
    return out


# Where the town leaves a view to the sea: behind the park at position 2's start, on the street nearest the
# shore, the game camera and the menu look over the sidewalk to the water. x0, x1 around the start, then
# everything from the sidewalk back to the shore.
SEA_VIEW = (2, -18, 24)


def sea_view():
    pos, dx0, dx1 = SEA_VIEW
    start = LEVEL_POS[pos][0]
    return (start[0] + dx0, start[0] + dx1, start[2] + SIDEWALK[1], GROUND[3])


# How far a camera may be from a part of the town and still draw it. Late level positions look across the
# whole town behind them: under a software GL every vertex costs the main thread, and most of what lies
# far off stands behind the nearer rows. A window at DETAIL_DISTANCE is a few pixels; small street things
# go first, then the cars, trees and roof edges; house blocks and roofs stay whole to the town's end.
DETAIL_DISTANCE = 60.0
STREET_DISTANCE = 110.0
TOWN_DISTANCE = 0.0


def drawn_within(o, distance):
    """Sets every renderer under o to be left out beyond distance from a camera (0: drawn at any distance);
    a part given a shorter distance keeps it."""
    for component in o.get("components", []):
        if component.get("type") == "MeshRenderer" and distance > 0:
            component["drawDistance"] = min(distance, component.get("drawDistance", distance))
    for child in o.get("children", []):
        drawn_within(child, distance)
    return o


# The town's own colours, written with the content's palette: "Material/<key>".
PALETTE = {
    "Town/Sidewalk": "#C9C3B6", "Town/Curb": "#9C978D", "Town/Door": "#6B4A34", "Town/DoorGlass": "#7FA9C0",
    "Town/Parapet": "#B9B2A6", "Town/RoofSlate": "#5C6470", "Town/Frame": "#F4F0E6",
    "Town/ShopGlass": {"color": "#BFE2F2", "emissive": "#3A6078"},
    "Town/Awning1": "#D9534F", "Town/Awning2": "#3F8FBF", "Town/Awning3": "#E8B13A", "Town/Awning4": "#4FA36B",
    "Town/Sign1": "#2F4858", "Town/Sign2": "#8E3F2C", "Town/Sign3": "#F2F0EA",
    "Town/LampPost": "#3A3D42", "Town/LampGlow": {"color": "#FFF2C8", "emissive": "#FFE08A", "lit": False},
    "Town/Car1": "#D2453A", "Town/Car2": "#4A90C8", "Town/Car3": "#F2C94C", "Town/Car4": "#E4DED2",
    "Town/CarGlass": "#2F3E4A", "Town/Tyre": "#2A2A2E",
}
WALLS = ["Town/Building1", "Town/Building2", "Town/Building3", "Town/Building4", "Town/Building5"]
# From a street's room chain depth: the strip between the rooms and the house fronts. Wide enough for three
# lanes of walkers behind the trees the rooms' parks and streets plant along their back (pedestrians.py).
SIDEWALK = (2.6, 7.6)


def window_grid(w, h, d, floors, start_floor=0):
    """Windows with frames on the front (camera) face, a grid of columns per floor."""
    kids = []
    cols = max(1, int(w / 1.7))
    pitch = w / cols
    for f in range(start_floor, floors):
        for c in range(cols):
            x = -w / 2 + pitch * (c + 0.5)
            y = 1.5 + f * 2.6
            kids.append(box(f"Frame{f}_{c}", (x, y, -d / 2 - 0.02), (0.95, 1.25, 0.04), "Town/Frame", shadows=False))
            kids.append(box(f"Win{f}_{c}", (x, y, -d / 2 - 0.05), (0.75, 1.05, 0.04), "Town/Windows",
                            shadows=False))
    return [drawn_within(k, DETAIL_DISTANCE) for k in kids]


def roof(rng, w, d, h, pitched):
    if pitched:
        # A box turned 45 degrees about x: its upper half is the gable above the block, the rest inside it.
        side = d / 2 ** 0.5
        return [box("Roof", (0, h, 0), (w + 0.4, side, side), rng.choice(["Town/Roof", "Town/RoofSlate"]),
                    rot=(45, 0, 0))]
    t = 0.25
    return [box("RoofSlab", (0, h + 0.05, 0), (w, 0.1, d), "Town/Parapet"),
            box("ParapetF", (0, h + 0.35, -d / 2 + t / 2), (w, 0.7, t), "Town/Parapet"),
            box("ParapetB", (0, h + 0.35, d / 2 - t / 2), (w, 0.7, t), "Town/Parapet"),
            box("ParapetL", (-w / 2 + t / 2, h + 0.35, 0), (t, 0.7, d), "Town/Parapet"),
            box("ParapetR", (w / 2 - t / 2, h + 0.35, 0), (t, 0.7, d), "Town/Parapet")]


def building(rng, name, x, z, w, d, h, shop, pitched):
    """A house (or a shop with flats above): walls, a window grid, a door, a pitched or a flat roof."""
    kids = [box("Block", (0, h / 2, 0), (w, h, d), rng.choice(WALLS))]
    floors = max(1, int((h - 0.4) // 2.6))
    front = -d / 2
    if shop:
        awning = rng.choice(["Town/Awning1", "Town/Awning2", "Town/Awning3", "Town/Awning4"])
        kids += [box("ShopWindow", (-0.4, 1.35, front - 0.04), (w * 0.62, 1.9, 0.05), "Town/ShopGlass",
                     shadows=False),
                 box("Awning", (0, 2.65, front - 0.55), (w * 0.9, 0.08, 1.2), awning, rot=(-14, 0, 0)),
                 box("AwningEdge", (0, 2.47, front - 1.12), (w * 0.9, 0.3, 0.04), awning, shadows=False),
                 box("Sign", (0, 3.25, front - 0.06), (w * 0.6, 0.55, 0.08), rng.choice(
                     ["Town/Sign1", "Town/Sign2", "Town/Sign3"]), shadows=False),
                 box("Door", (w * 0.36, 1.05, front - 0.03), (0.95, 2.1, 0.05), "Town/DoorGlass", shadows=False)]
        kids += window_grid(w, h, d, floors, start_floor=1)
    else:
        kids += [box("Door", (rng.uniform(-w / 4, w / 4), 1.05, front - 0.03), (1.0, 2.1, 0.06), "Town/Door",
                      shadows=False),
                 box("Step", (0, 0.08, front - 0.35), (1.6, 0.16, 0.6), "Town/Curb", shadows=False)]
        kids += window_grid(w, h, d, floors, start_floor=1)
    kids += roof(rng, w, d, h, pitched)
    for kid in kids:
        drawn_within(kid, DETAIL_DISTANCE if kid["name"] in HOUSE_DETAILS else
                     STREET_DISTANCE if kid["name"] in HOUSE_EDGES else TOWN_DISTANCE)
    return obj(name, children=kids, pos=(x, 0, z))


# A house's parts by how far they read: a door or a sign is a few pixels at DETAIL_DISTANCE, a parapet
# or an awning at STREET_DISTANCE; the block and its roof are the town's skyline.
HOUSE_DETAILS = {"ShopWindow", "AwningEdge", "Sign", "Door", "Step"}
HOUSE_EDGES = {"Awning", "RoofSlab", "ParapetF", "ParapetB", "ParapetL", "ParapetR"}


def tree(name, x, z, s):
    return drawn_within(obj(name, children=[
        cyl("Trunk", (0, 0.9 * s, 0), 0.18 * s, 1.8 * s, "Town/Trunk", segments=10),
        sphere("Crown", (0, 2.4 * s, 0), 1.1 * s, "Town/Crown", segments=12)], pos=(x, 0, z)), STREET_DISTANCE)


def lamp(name, x, z):
    return drawn_within(obj(name, children=[
        cyl("Post", (0, 1.9, 0), 0.06, 3.8, "Town/LampPost", segments=8),
        box("Arm", (0, 3.75, -0.25), (0.08, 0.08, 0.6), "Town/LampPost"),
        sphere("Glow", (0, 3.62, -0.5), 0.2, "Town/LampGlow", segments=10)], pos=(x, 0, z)), DETAIL_DISTANCE)


def car(rng, name, x, z, yaw):
    paint = rng.choice(["Town/Car1", "Town/Car2", "Town/Car3", "Town/Car4"])
    wheels = [drawn_within(cyl(f"Wheel{i}", (sx * 0.78, 0.32, sz * 1.25), 0.32, 0.22, "Town/Tyre", rot=(0, 0, 90),
                               segments=12), DETAIL_DISTANCE)
              for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return drawn_within(obj(name, children=[box("Body", (0, 0.62, 0), (1.7, 0.6, 3.8), paint),
                                            box("Cabin", (0, 1.15, 0.15), (1.5, 0.5, 2.0), paint),
                                            box("Windows", (0, 1.15, 0.15), (1.54, 0.36, 1.8), "Town/CarGlass",
                                                shadows=False)] + wheels, pos=(x, 0, z), rot=(0, yaw, 0)),
                        STREET_DISTANCE)


def streets():
    """The places where room chains stand, once each: depth -> (x from, x to, positions)."""
    out = {}
    for key, (start, _, _) in LEVEL_POS.items():
        x0, x1, keys = out.get(start[2], (start[0], start[0], []))
        out[start[2]] = (min(x0, start[0]), max(x1, start[0]), keys + [key])
    return dict(sorted(out.items()))


def town(level_length):
    """The town object, and the flat roofs of each street's front row: {depth: [(x, z, w, d, h)]}, where
    people may stand in the game camera's view above the rooms."""
    rng = random.Random(7)
    terraces = {}
    blocked = corridors(level_length) + [sea_view()]
    taken = []  # footprints of what stands already: x0, x1, z0, z1

    def clear(x0, x1, z0, z1, margin=0.3):
        for bx0, bx1, bz0, bz1 in blocked:
            if x1 > bx0 and x0 < bx1 and z1 > bz0 and z0 < bz1:
                return False
        for tx0, tx1, tz0, tz1 in taken:
            if x1 + margin > tx0 and x0 - margin < tx1 and z1 + margin > tz0 and z0 - margin < tz1:
                return False
        return True

    kids = []
    walks = []  # the sidewalks: no tree stands on the walkers' way
    n = 0
    # Each street once: a sidewalk with lamps behind its rooms, a row of houses and shops facing it, a taller
    # row behind, parked cars in the gaps.
    for depth, (sx0, sx1, keys) in streets().items():
        x_from, x_to = sx0 - 24, sx1 + level_length + 24
        z0, z1 = depth + SIDEWALK[0], depth + SIDEWALK[1]
        kids.append(box(f"Sidewalk{n}", ((x_from + x_to) / 2, 0.03, (z0 + z1) / 2), (x_to - x_from, 0.06, z1 - z0),
                        "Town/Sidewalk", shadows=False))
        kids.append(box(f"Curb{n}", ((x_from + x_to) / 2, 0.07, z0 + 0.1), (x_to - x_from, 0.14, 0.2), "Town/Curb",
                        shadows=False))
        walks.append((x_from, x_to, z0, z1))
        for i, x in enumerate(range(int(x_from) + 6, int(x_to), 14)):
            if clear(x - 0.3, x + 0.3, z0, z0 + 0.7):
                kids.append(lamp(f"Lamp{n}_{i}", x, z0 + 0.35))
        for row, dz in enumerate((SIDEWALK[1], SIDEWALK[1] + 9)):
            x = x_from
            while x < x_to:
                w, d = rng.uniform(5.5, 9), rng.uniform(5.5, 8)
                h = rng.uniform(6.5, 11) + 5 * row
                z = depth + dz + d / 2
                if clear(x - w / 2, x + w / 2, z - d / 2, z + d / 2):
                    shop = row == 0 and rng.random() < 0.4
                    pitched = rng.random() < 0.55 and h < 13
                    kids.append(building(rng, f"House{n}", x, z, w, d, h, shop, pitched))
                    if row == 0 and not pitched:
                        terraces.setdefault(depth, []).append((x, z, w, d, h))
                    taken.append((x - w / 2, x + w / 2, z - d / 2, z + d / 2))
                    n += 1
                gap = rng.uniform(1.0, 4.5)
                if row == 0 and gap > 3.0 and clear(x + w / 2 + 0.3, x + w / 2 + gap - 0.3, depth + dz + 0.5,
                                                    depth + dz + 4.5):
                    cx = x + w / 2 + gap / 2
                    kids.append(car(rng, f"Car{n}", cx, depth + dz + 2.5, rng.choice((0, 180))))
                    taken.append((cx - 1.0, cx + 1.0, depth + dz + 0.5, depth + dz + 4.5))
                x += w + gap
    taken.extend(walks)
    for i in range(160):
        x, z, s = rng.uniform(GROUND[0] + 10, GROUND[1] - 10), rng.uniform(GROUND[2] + 10, GROUND[3] - 10), \
            rng.uniform(0.9, 1.6)
        reach = 1.1 * s + 0.2
        if clear(x - reach, x + reach, z - reach, z + reach):
            kids.append(tree(f"Tree{i}", x, z, s))
            taken.append((x - reach, x + reach, z - reach, z + reach))
    return obj("Town", children=kids), terraces


def batched(o, cell_size=0):
    """Hundreds of parts in a few draws: the engine merges them when the scene starts, per ground cell so
    the camera still leaves out what it cannot see."""
    o.setdefault("components", []).append({"type": "StaticBatch", "cellSize": cell_size})
    return o


def casting_nothing(o):
    """The backdrop (town, clouds, grass) casts no shadow: its hundreds of parts would fill most of the shadow
    map each frame for shadows that fall where no one looks, and cost a phone's frame its budget."""
    for component in o.get("components", []):
        if component.get("type") == "MeshRenderer":
            component["castShadows"] = False
    for child in o.get("children", []):
        casting_nothing(child)
    return o


def scene(level_length):
    gx0, gx1, gz0, gz1 = GROUND
    cx, cz, w, d = (gx0 + gx1) / 2, (gz0 + gz1) / 2, gx1 - gx0, gz1 - gz0
    start, _, cam = LEVEL_POS[0]
    town_object, terraces = town(level_length)
    roots = [
        obj("Main Camera", [
            {"type": "Camera", "fieldOfView": CAMERA_FOV, "nearClipPlane": 0.3, "farClipPlane": 400,
             "clearFlags": "SkyGradient", "skyTop": "#5EA8E8", "skyBottom": "#D8EEF8"},
            {"type": "AudioListener"},
            {"type": "CameraFollow", "sourceAspect": [9, 16], "offset": [CAMERA_OFFSET_X, 0, 0],
             "offsetByAspect": True, "m_followAxis": [1, 0, 0]},
            {"type": "CameraShake"},
        ], pos=cam, rot=(CAMERA_PITCH, 0, 0), tag="MainCamera"),
        obj("Sun", [{"type": "Light", "lightType": "Directional", "color": "#FFF1DC", "intensity": 1.05,
                     "shadows": True}], pos=(0, 50, 0), rot=(48, -35, 0)),
        casting_nothing(obj("Ground", [box_collider((0, -0.25, 0), (w, 0.5, d))], [
            box("Grass", (0, -0.27, 0), (w, 0.5, d), "Town/Ground")], pos=(cx, 0, cz), layer="Ground")),
        obj("Roads", children=[box(f"Road{k}", (0, 0, 0), (w, 0.02, 5), "Town/Road", shadows=False)
                               for k in range(1)], pos=(cx, -0.01, 0.0)),
        batched(casting_nothing(town_object), cell_size=TOWN_CELL),
        batched(casting_nothing(obj("Clouds", children=[
            sphere(f"Cloud{i}", (-200 + i * 45, 45 + (i * 7) % 12, 230 + (i * 13) % 30), 9, "Town/Cloud",
                   scale=(2.2, 0.6, 1)) for i in range(11)]))),
        obj("StaticWater", [], [box("Sea", (0, 0, 0), (520, 0.1, 140), "Town/StaticWater", shadows=False)],
            pos=(cx, -0.35, gz1 + 70)),
        obj("MeshWaterPerformance", pos=(cx, -0.3, gz1 + 70)),
        obj("BgAudio", [{"type": "AudioSource", "clip": "Audio/Music/BgMusic", "loop": True, "volume": 0.45,
                         "playOnAwake": True, "spatialBlend": 0}]),
    ]
    roots.extend(pedestrians(LEVEL_POS, level_length, CAMERA_OFFSET_X, terraces))
    return {"roots": roots}


# Beyond this the flat sea under the waves shows alone: a wave the town hides still costs its vertices.
WAVES_DISTANCE = 150.0


def water():
    """The animated sea the boot lays under MeshWaterPerformance: tiles of the engine's wave surface."""
    tiles = []
    for i in range(-3, 3):
        tiles.append(obj(f"Waves{i + 3}", [{"type": "MeshRenderer", "drawDistance": WAVES_DISTANCE},
                                            {"type": "WaterSurface", "amplitude": 0.18, "wavelength": 5,
                                             "speed": 1.1, "color": "#4E9FD0DD"}],
                         pos=(i * 80 + 40, 0, 0), scale=(4, 1, 6)))
    return obj("MeshWaterPerformance", children=tiles)
