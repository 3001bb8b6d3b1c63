"""The world scene the levels sit in: ground, a town behind the room rows, sun, sky, water, music, camera."""

import random

from parts import box, box_collider, cyl, obj, sphere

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
# 4.7 units) is in the frame before the tap, the bottle a fifth of the frame in from the left.
CAMERA_OFFSET_X = -2.1
CAMERA_PITCH = 6.0
CAMERA_FOV = 66
TOWN_CELL = 40.0  # metres: a room row's view takes in a few cells of the town


def corridors(level_length):
    """Where nothing of the town may stand: from in front of each camera to just behind its rooms."""
    out = []
    for start, _, camera in LEVEL_POS.values():
        out.append((start[0] - 12, start[0] + level_length + 12, camera[2] - 4, start[2] + 2.5))
    return out


def building(rng, name, x, z, w, d, h):
    mat = rng.choice(["Town/Building1", "Town/Building2", "Town/Building3", "Town/Building4", "Town/Building5"])
    kids = [box("Block", (0, h / 2, 0), (w, h, d), mat)]
    floors = int(h // 2.6)
    for i in range(floors):
        kids.append(box(f"Windows{i}", (0, 1.6 + i * 2.6, -d / 2 - 0.02), (w * 0.8, 1.0, 0.04), "Town/Windows",
                        shadows=False))
    if rng.random() < 0.5:
        kids.append(box("Roof", (0, h + 0.3, 0), (w + 0.3, 0.6, d + 0.3), "Town/Roof"))
    return obj(name, children=kids, pos=(x, 0, z))


def tree(name, x, z, s):
    return obj(name, children=[cyl("Trunk", (0, 0.9 * s, 0), 0.18 * s, 1.8 * s, "Town/Trunk", segments=10),
                               sphere("Crown", (0, 2.4 * s, 0), 1.1 * s, "Town/Crown", segments=12)],
               pos=(x, 0, z))


def town(level_length):
    rng = random.Random(7)
    blocked = corridors(level_length)

    def free(x, z, half):
        for x0, x1, z0, z1 in blocked:
            if x + half > x0 and x - half < x1 and z + half > z0 and z - half < z1:
                return False
        return True

    kids = []
    n = 0
    # Rows of houses behind each room row, then scattered towers and trees in the free land between.
    for start, _, _ in LEVEL_POS.values():
        for row, dz in enumerate((6, 15)):
            x = start[0] - 20
            while x < start[0] + level_length + 20:
                w, d = rng.uniform(5, 9), rng.uniform(5, 8)
                h = rng.uniform(7, 12) + 5 * row
                z = start[2] + dz + d / 2
                if free(x, z, max(w, d) / 2):
                    kids.append(building(rng, f"House{n}", x, z, w, d, h))
                    n += 1
                x += w + rng.uniform(1.0, 4.0)
    for i in range(160):
        x, z = rng.uniform(GROUND[0] + 10, GROUND[1] - 10), rng.uniform(GROUND[2] + 10, GROUND[3] - 10)
        if free(x, z, 2.5):
            kids.append(tree(f"Tree{i}", x, z, rng.uniform(0.9, 1.6)))
    return obj("Town", children=kids)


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
        batched(casting_nothing(town(level_length)), cell_size=TOWN_CELL),
        batched(casting_nothing(obj("Clouds", children=[
            sphere(f"Cloud{i}", (-200 + i * 45, 45 + (i * 7) % 12, 230 + (i * 13) % 30), 9, "Town/Cloud",
                   scale=(2.2, 0.6, 1)) for i in range(11)]))),
        obj("StaticWater", [], [box("Sea", (0, 0, 0), (520, 0.1, 140), "Town/StaticWater", shadows=False)],
            pos=(cx, -0.35, gz1 + 70)),
        obj("MeshWaterPerformance", pos=(cx, -0.3, gz1 + 70)),
        obj("BgAudio", [{"type": "AudioSource", "clip": "Audio/Music/BgMusic", "loop": True, "volume": 0.45,
                         "playOnAwake": True, "spatialBlend": 0}]),
    ]
    return {"roots": roots}


def water():
    """The animated sea the boot lays under MeshWaterPerformance: tiles of the engine's wave surface."""
    tiles = []
    for i in range(-3, 3):
        tiles.append(obj(f"Waves{i + 3}", [{"type": "WaterSurface", "amplitude": 0.18, "wavelength": 5,
                                             "speed": 1.1, "color": "#4E9FD0DD"}],
                         pos=(i * 80 + 40, 0, 0), scale=(4, 1, 6)))
    return obj("MeshWaterPerformance", children=tiles)
