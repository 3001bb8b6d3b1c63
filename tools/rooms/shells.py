"""What a room looks like around its furniture: floor, back wall (or the outdoors), dressing and lamp.

Every place has a look of its own: a wall colour, a wall height between 4 and 7 units, and dressing that
names the place in a thumbnail (cabinets and tiles in a kitchen, a roller door in a garage, hedges and sky in
a park). The shell is scenery only: the one collider is the floor (layer "Ground"), exactly as the layout
laid it; everything else has no collider and stands behind the bottle's plane (z >= 0.55, floor-standing
parts z >= 0.9, behind the deepest furniture) or lies flat on the floor. Coordinates here are room-local:
x from the start point (0) to the end point (L), the bottle flies in the plane z = 0, the wall's face is at
z = WALL_FACE.
"""

import copy
import random
from dataclasses import dataclass

from furniture import SCENERY
from parts import box, box_collider, cyl, obj, point_light, r, sphere

FLOOR_DEPTH = 4.4
WALL_Z = 1.3
WALL_FACE = WALL_Z - 0.1
# The floor runs on toward the camera without a collider, so the foot of the frame shows the room's floor,
# not the lawn between the camera and the room.
APRON = 4.6
FLOOR_FRONT = 0.2 - FLOOR_DEPTH / 2
# Floor-standing dressing keeps behind this depth: the deepest furniture (a car) reaches z = 0.85.
BACK_ROW = 0.9
PICKUP_HEADROOM = 0.9
FLAT_STEP = 0.012

# The shell's own colours, one material each ("Material/<key>"); the furniture's stay in parts.PALETTE.
MATERIALS = {
    "Shell/Sky": {"color": "#86C8EE", "lit": False},
    "Shell/Grout": "#C9D2D6",
    "Shell/TileWhite": "#F4F7F8",
    "Shell/KitchenWall": "#F2B83A", "Shell/KitchenCabinet": "#2A8C82", "Shell/KitchenTile": "#FFFFFF",
    "Shell/BathWall": "#3FB4C4", "Shell/BathBand": "#1F6F8B", "Shell/BathTile": "#BFE9EE", "Shell/Curtain": "#F5D04C",
    "Shell/Mirror": {"color": "#9EC3D2", "emissive": "#2A4450"},
    "Shell/LaundryWall": "#8E7AE0", "Shell/LaundryBand": "#F3B5D0", "Shell/DoorGlass":
        {"color": "#2F4A78", "emissive": "#1A3058"},
    "Shell/GarageWall": "#56616B", "Shell/RollerDoor": "#B8C0C6", "Shell/Hazard": "#F5C400",
    "Shell/Pegboard": "#C98E52", "Shell/OilStain": "#7E7E7A",
    "Shell/OfficeWall": "#4E82C8", "Shell/Blind": "#F2F4F6", "Shell/Whiteboard": "#FAFAFA",
    "Shell/CoolerWater": {"color": "#7CC4F2CC", "blend": "transparent"},
    "Shell/ShopWall": "#3FA86A", "Shell/ShopSign": "#E94B3C",
    "Shell/MarketWall": "#F39A4A", "Shell/AwningRed": "#E8453C", "Shell/AwningWhite": "#FFF6EA",
    "Shell/CafeWall": "#2F6E5B", "Shell/CafeWainscot": "#F1E3C6", "Shell/Chalk": "#263238",
    "Shell/ChalkLine": {"color": "#F4F1E8", "emissive": "#5A5A54"},
    "Shell/DinerWall": "#F6EBD5", "Shell/DinerRed": "#D6363F", "Shell/Chrome": "#D5DCE2",
    "Shell/DinerChecker": "#1E1E22", "Shell/NeonPink": {"color": "#FF5FA8", "emissive": "#FF2E8A", "lit": False},
    "Shell/NeonBlue": {"color": "#6FE8FF", "emissive": "#1FC8F0", "lit": False},
    "Shell/BedroomWall": "#C77BB0", "Shell/BedroomStripe": "#D792C2", "Shell/Rug": "#F2A65A",
    "Shell/RugBorder": "#6A4C93",
    "Shell/LivingWall": "#E2775B", "Shell/LivingDado": "#F5E6D3", "Shell/CurtainTeal": "#2B8A8E",
    "Shell/HallWall": "#E6E1D8", "Shell/HallDoor": "#7A8894", "Shell/Doorway": "#3B3F45",
    "Shell/Hedge": "#3E8A45", "Shell/HedgeLight": "#5AAE55", "Shell/Fence": "#F4EFE6", "Shell/Path": "#D9C7A0",
    "Shell/PlayMat": "#E8574A", "Shell/PlayMatSoft": "#B98470", "Shell/Slide": "#FFB627",
    "Shell/Frame": "#3C8DD9", "Shell/Asphalt": "#5A5D63", "Shell/RoadLine": "#F2F2EE",
    "Shell/CarGreen": "#4BAE8C", "Shell/CarYellow": "#F2C232",
    "Shell/Shade": "#F2E6CC",
    # Floors a tone below the furniture, so tops stand out from the floor that loses.
    "Shell/FloorKitchen": "#B8AD9C", "Shell/FloorBath": "#86A4A9", "Shell/FloorLaundry": "#9890A8",
    "Shell/FloorShop": "#BDB3A2", "Shell/FloorDiner": "#B9A48E", "Shell/FloorHall": "#A9A49B",
    "Shell/BoardLine": "#8E6440", "Shell/TileLine": "#9A9288", "Shell/BathTileLine": "#86A3A8",
    "Shell/SlabLine": "#8A857D",
}

# Joints drawn on a floor, so it reads as a floor from the camera: (line colour, across x, along z) spacing.
FLOOR_JOINTS = {
    "Room/FloorWood": ("Shell/BoardLine", None, 0.32),
    "Shell/FloorKitchen": ("Shell/TileLine", 0.6, 0.6),
    "Shell/FloorShop": ("Shell/TileLine", 0.8, 0.8),
    "Shell/FloorDiner": ("Shell/TileLine", 0.5, 0.5),
    "Shell/FloorHall": ("Shell/TileLine", 0.9, 0.9),
    "Shell/FloorLaundry": ("Shell/TileLine", 0.5, 0.5),
    "Shell/FloorBath": ("Shell/BathTileLine", 0.4, 0.4),
    "Room/FloorPavement": ("Shell/SlabLine", 0.9, 0.9),
    "Room/FloorConcrete": ("Shell/SlabLine", 2.4, None),
}


@dataclass
class Look:
    name: str
    wall: str  # material of the wall, or None outdoors
    height: float  # of the wall
    dress: object  # function(Shell) adding the place's dressing
    floor: str = None  # instead of the theme's floor
    lamp: str = "#FFE2B8"
    outdoor: bool = False
    pendant: bool = True  # a lampshade hangs in the middle; without, the dressing has strip lights


class Shell:
    """Collects the parts of one room's shell, each with a unique name."""

    def __init__(self, room, look, height):
        self.room, self.look, self.L, self.H = room, look, room.length, height
        self.rng = random.Random(room.name + "/shell")
        self.parts = []
        self.count = {}

    def add(self, maker, name, *args, **kwargs):
        n = self.count.get(name, 0)
        self.count[name] = n + 1
        self.parts.append(maker(f"{name}{n}", *args, **kwargs))

    def flat(self, name, x, y, w, h, mat, layer=0):
        """A panel lying on the wall, casting no shadow. Panels of a higher layer stand a little further
        out, so one laid over another shows without fighting it for depth."""
        depth = FLAT_STEP * (layer + 1)
        self.add(box, name, (x, y, WALL_FACE - depth / 2), (w, h, depth), mat, shadows=False)

    def spots(self, n, margin=1.2):
        """n x positions spread along the room, away from its ends."""
        span = self.L - 2 * margin
        return [margin + span * (i + 0.5) / n for i in range(n)]


# ---- pieces shared by several places ---------------------------------------------------------------------


def window(s, x, y, w, h, frame="Room/White", blinds=False, curtains=None):
    s.flat("Glass", x, y, w, h, "Shell/Sky", layer=1)
    for dx in (-w / 2, w / 2):
        s.flat("FrameV", x + dx, y, 0.08, h + 0.08, frame, layer=2)
    for dy in (-h / 2, h / 2):
        s.flat("FrameH", x, y + dy, w + 0.08, 0.08, frame, layer=2)
    s.flat("Mullion", x, y, 0.05, h, frame, layer=2)
    # The sill is the one part that stands out: it casts the window's one clean shadow line.
    s.add(box, "Sill", (x, y - h / 2 - 0.05, WALL_FACE - 0.08), (w + 0.3, 0.06, 0.16), frame)
    if blinds:
        for i in range(int(h / 0.12)):
            s.flat("Slat", x, y + h / 2 - 0.06 - i * 0.12, w - 0.04, 0.06, "Shell/Blind", layer=3)
    if curtains:
        for dx in (-w / 2 - 0.12, w / 2 + 0.12):
            s.add(box, "Curtain", (x + dx, y + 0.05, WALL_FACE - 0.1), (0.34, h + 0.5, 0.06), curtains)
        s.add(box, "Rail", (x, y + h / 2 + 0.32, WALL_FACE - 0.12), (w + 0.8, 0.04, 0.04), "Room/Brass")


def tiles(s, y0, y1, size, tile, band=None, band_y=None):
    """A tiled band on the wall: the tile colour with thin grout lines."""
    s.flat("Tiles", s.L / 2, (y0 + y1) / 2, s.L, y1 - y0, tile)
    for i in range(1, int((y1 - y0) / size)):
        s.flat("GroutH", s.L / 2, y0 + i * size, s.L, 0.03, "Shell/Grout", layer=1)
    for i in range(1, int(s.L / size)):
        s.flat("GroutV", i * size, (y0 + y1) / 2, 0.03, y1 - y0, "Shell/Grout", layer=1)
    if band:
        s.flat("Band", s.L / 2, band_y, s.L, 0.16, band, layer=2)


def picture(s, x, y, w, h):
    s.add(box, "PictureFrame", (x, y, WALL_FACE - 0.02), (w, h, 0.04), "Room/WoodDark")
    art = s.rng.sample(["Room/Art1", "Room/Art2", "Room/Art3", "Room/Art4"], 2)
    s.flat("Picture", x, y, w - 0.12, h - 0.12, art[0], layer=4)
    s.flat("PictureSpot", x - w * 0.12, y + h * 0.08, w * 0.35, h * 0.4, art[1], layer=5)


def clock(s, x, y):
    s.add(cyl, "ClockFace", (x, y, WALL_FACE - 0.03), 0.28, 0.04, "Room/White", rot=(90, 0, 0), segments=24)
    s.add(cyl, "ClockRim", (x, y, WALL_FACE - 0.01), 0.31, 0.02, "Room/Black", rot=(90, 0, 0), segments=24,
          shadows=False)
    s.flat("HandLong", x, y + 0.09, 0.03, 0.2, "Room/Black", layer=5)
    s.flat("HandShort", x + 0.06, y, 0.13, 0.03, "Room/Black", layer=5)


def plant(s, x, z=BACK_ROW + 0.1, size=1.0):
    s.add(cyl, "Pot", (x, 0.2 * size, z), 0.18 * size, 0.4 * size, "Room/Pot", segments=12)
    s.add(sphere, "Leaves", (x, 0.75 * size, z), 0.34 * size, "Room/Leaf", scale=(1, 1.3, 1), segments=10)
    s.add(sphere, "Leaves", (x + 0.14 * size, 0.98 * size, z - 0.05), 0.2 * size, "Room/LeafDark", segments=10)


def tree(s, x, z, size):
    s.add(cyl, "Trunk", (x, 0.9 * size, z), 0.12 * size, 1.8 * size, "Town/Trunk", segments=10)
    s.add(sphere, "Crown", (x, 2.2 * size, z), 0.85 * size, "Shell/HedgeLight", segments=12)
    s.add(sphere, "Crown", (x + 0.35 * size, 2.55 * size, z + 0.2), 0.55 * size, "Shell/Hedge", segments=10)


def hedge_row(s, z, h):
    s.add(box, "Hedge", (s.L / 2, h / 2, z), (s.L, h, 0.7), "Shell/Hedge")
    for i in range(int(s.L / 0.8)):
        s.add(sphere, "HedgeBump", (0.4 + i * 0.8, h, z - 0.05), 0.32, "Shell/HedgeLight", scale=(1.3, 0.7, 1),
              segments=10)


def fence(s, z, h, mat="Shell/Fence", step=0.35):
    for i in range(int(s.L / step) + 1):
        s.add(box, "Picket", (i * step, h / 2, z), (0.09, h, 0.04), mat)
    for y in (h * 0.3, h * 0.75):
        s.add(box, "FenceRail", (s.L / 2, y, z + 0.04), (s.L, 0.07, 0.04), mat)


def street_lamp(s, x, z):
    s.add(cyl, "LampPost", (x, 1.9, z), 0.05, 3.8, "Room/Black", segments=10)
    s.add(box, "LampArm", (x, 3.8, z - 0.25), (0.06, 0.06, 0.5), "Room/Black")
    s.add(box, "LampHead", (x, 3.74, z - 0.5), (0.3, 0.1, 0.24), "Room/Black", shadows=False)
    s.add(box, "LampGlow", (x, 3.68, z - 0.5), (0.22, 0.03, 0.16), "Room/Bulb", shadows=False)


def parked_car(s, x, z, paint):
    s.add(box, "CarBody", (x, 0.55, z), (3.4, 0.6, 1.6), paint)
    s.add(box, "CarCabin", (x - 0.1, 1.1, z), (1.8, 0.5, 1.4), paint)
    s.add(box, "CarGlass", (x - 0.1, 1.12, z - 0.71), (1.6, 0.36, 0.02), "Shell/Sky", shadows=False)
    for dx in (-1.1, 1.1):
        s.add(cyl, "CarWheel", (x + dx, 0.3, z - 0.75), 0.3, 0.2, "Room/Rubber", rot=(90, 0, 0), segments=14)


# ---- the places ----------------------------------------------------------------------------------------


def dress_kitchen(s):
    tiles(s, 0.9, 1.75, 0.25, "Shell/KitchenTile")
    xs = s.spots(max(2, int(s.L // 4)))
    for i, x in enumerate(xs):
        if i % 2 == 0:
            window(s, x, 2.75, 1.3, 1.1)
        else:
            # Wall cabinets: high, shallow and darker than any top the bottle lands on.
            for dx in (-0.45, 0.45):
                s.add(box, "WallCabinet", (x + dx, 2.7, WALL_FACE - 0.18), (0.86, 0.8, 0.34),
                      "Shell/KitchenCabinet")
                s.add(box, "CabinetKnob", (x + dx + (0.3 if dx < 0 else -0.3), 2.45, WALL_FACE - 0.37),
                      (0.04, 0.1, 0.03), "Room/Steel", shadows=False)
    clock(s, xs[0] + 1.5 if len(xs) > 1 else s.L * 0.7, s.H - 0.9)


def dress_bathroom(s):
    tiles(s, 0.0, 2.1, 0.3, "Shell/BathTile", band="Shell/BathBand", band_y=1.35)
    x0 = s.L - 2.0
    # A shower corner: rail, curtain, head and pipe against the wall.
    s.add(box, "ShowerRail", (x0, 2.35, WALL_FACE - 0.45), (1.2, 0.04, 0.04), "Room/Steel")
    s.add(box, "ShowerCurtain", (x0 - 0.3, 1.45, WALL_FACE - 0.45), (0.55, 1.8, 0.03), "Shell/Curtain")
    s.add(cyl, "ShowerPipe", (x0 + 0.2, 1.7, WALL_FACE - 0.04), 0.025, 1.0, "Room/Steel", segments=8)
    s.add(cyl, "ShowerHead", (x0 + 0.2, 2.25, WALL_FACE - 0.15), 0.12, 0.05, "Room/Steel", segments=14)
    for i, x in enumerate(s.spots(max(2, int(s.L // 5)), margin=1.5)[:-1]):
        s.add(box, "MirrorFrame", (x, 2.45, WALL_FACE - 0.015), (0.9, 0.9, 0.03), "Room/White")
        s.flat("Mirror", x, 2.45, 0.78, 0.78, "Shell/Mirror", layer=3)
        s.add(box, "TowelRail", (x + 0.9, 1.85, WALL_FACE - 0.06), (0.6, 0.03, 0.03), "Room/Steel")
        s.add(box, "Towel", (x + 0.9, 1.62, WALL_FACE - 0.07), (0.4, 0.45, 0.04),
              ["Room/Pink", "Room/Yellow", "Room/Blue"][i % 3])
    window(s, s.L * 0.25, s.H - 1.0, 1.0, 0.6)


def dress_laundry(s):
    s.flat("Dado", s.L / 2, 0.6, s.L, 1.2, "Shell/LaundryBand")
    # A row of stacked dryers up on the wall, round doors to the room.
    for i in range(int((s.L - 1.0) // 1.0)):
        x = 0.9 + i * 1.0
        s.add(box, "Dryer", (x, 2.45, WALL_FACE - 0.2), (0.9, 0.9, 0.4), "Room/White")
        s.add(cyl, "DryerRing", (x, 2.4, WALL_FACE - 0.41), 0.3, 0.03, "Shell/Chrome", rot=(90, 0, 0),
              segments=20, shadows=False)
        s.add(cyl, "DryerDoor", (x, 2.4, WALL_FACE - 0.43), 0.22, 0.02, "Shell/DoorGlass", rot=(90, 0, 0),
              segments=20, shadows=False)
        s.add(box, "DryerPanel", (x, 2.81, WALL_FACE - 0.41), (0.8, 0.1, 0.01), "Room/Steel", shadows=False)
    strip_lights(s)
    # A line of washing above.
    s.add(box, "Line", (s.L / 2, s.H - 0.55, WALL_FACE - 0.3), (s.L - 1.0, 0.02, 0.02), "Room/White")
    colours = ["Room/Red", "Room/Yellow", "Room/Blue", "Room/Green", "Room/Pink"]
    for i in range(int((s.L - 1.6) // 0.9)):
        s.add(box, "Shirt", (1.0 + i * 0.9, s.H - 0.8, WALL_FACE - 0.3), (0.42, 0.45, 0.03),
              colours[i % len(colours)])


def dress_garage(s):
    s.flat("HazardBand", s.L / 2, 0.12, s.L, 0.24, "Shell/Hazard")
    door_w, door_h = 3.4, 3.4
    x = s.L * 0.62
    # The roller door: steel slats under a housing, a yellow-and-black foot.
    s.flat("RollerFrame", x, door_h / 2, door_w + 0.3, door_h + 0.15, "Room/DarkSteel", layer=1)
    for i in range(int(door_h / 0.2)):
        s.add(box, "RollerSlat", (x, 0.1 + i * 0.2, WALL_FACE - 0.05), (door_w, 0.17, 0.05), "Shell/RollerDoor",
              shadows=False)
    s.add(box, "RollerHousing", (x, door_h + 0.25, WALL_FACE - 0.15), (door_w + 0.4, 0.4, 0.3),
          "Room/DarkSteel")
    for i in range(8):
        s.flat("DoorStripe", x - door_w / 2 + door_w * (i + 0.5) / 8, 0.1, door_w / 16, 0.2,
               "Room/Black" if i % 2 else "Shell/Hazard", layer=8)
    # The tool wall: a pegboard with tools hung by their outlines.
    tx = 2.2 if x - door_w / 2 > 4.0 else s.L - 1.6
    s.flat("Pegboard", tx, 2.1, 2.2, 1.2, "Shell/Pegboard", layer=2)
    tools = [((-0.8, 0.1), (0.08, 0.7), "Room/Red"), ((-0.8, 0.42), (0.3, 0.12), "Room/DarkSteel"),
             ((-0.35, 0.05), (0.06, 0.75), "Room/Yellow"), ((0.1, 0.0), (0.5, 0.1), "Room/DarkSteel"),
             ((0.1, -0.25), (0.08, 0.4), "Room/Blue"), ((0.6, 0.1), (0.05, 0.8), "Room/Steel"),
             ((0.6, 0.45), (0.25, 0.1), "Room/Red")]
    for (dx, dy), (w, h), mat in tools:
        s.add(box, "Tool", (tx + dx, 2.1 + dy, WALL_FACE - 0.06), (w, h, 0.04), mat)
    window(s, 1.5 if tx > s.L / 2 else s.L - 1.4, s.H - 1.3, 1.2, 0.5, frame="Room/DarkSteel")
    strip_lights(s)


def strip_lights(s):
    """Tubes under the ceiling, lit from within, where a place has no lampshade."""
    for lx in s.spots(2, margin=2.0):
        s.add(box, "StripLight", (lx, s.H - 0.25, WALL_FACE - 0.4), (1.4, 0.08, 0.14), "Room/Bulb", shadows=False)


def dress_office(s):
    xs = s.spots(max(2, int(s.L // 3.5)))
    for i, x in enumerate(xs):
        if i % 3 == 1:
            s.add(box, "Whiteboard", (x, 2.3, WALL_FACE - 0.02), (1.6, 0.95, 0.04), "Room/Steel")
            s.flat("WhiteboardFace", x, 2.3, 1.5, 0.85, "Shell/Whiteboard", layer=4)
            for j, (w, mat) in enumerate(((0.9, "Room/Blue"), (0.6, "Room/Red"), (1.1, "Room/Green"))):
                s.flat("Scribble", x - 0.7 + w / 2 + 0.05, 2.55 - j * 0.22, w, 0.04, mat, layer=5)
        else:
            window(s, x, 2.6, 1.5, 1.4, frame="Room/OffWhite", blinds=True)
    clock(s, xs[-1] + 0.9 if xs[-1] + 0.9 < s.L - 0.5 else xs[0] - 0.9, s.H - 0.8)
    # A water cooler beside the wall, its bottle a clear blue.
    cx = xs[0] + 1.1
    s.add(box, "CoolerBody", (cx, 0.5, BACK_ROW + 0.12), (0.36, 1.0, 0.3), "Room/White")
    s.add(box, "CoolerTap", (cx, 0.75, BACK_ROW - 0.05), (0.12, 0.06, 0.06), "Room/Blue", shadows=False)
    s.add(cyl, "CoolerBottle", (cx, 1.25, BACK_ROW + 0.12), 0.15, 0.5, "Shell/CoolerWater", segments=14)


def dress_shop(s):
    s.flat("SignBand", s.L / 2, s.H - 0.4, s.L, 0.5, "Shell/ShopSign")
    strip_lights(s)
    for i in range(int(s.L / 0.6)):
        if i % 2:
            s.flat("SignStripe", 0.3 + i * 0.6, s.H - 0.4, 0.3, 0.5, "Room/White", layer=2)
    # Shelving along the wall, full of colour.
    s.flat("ShelfBack", s.L / 2, 2.0, s.L - 0.6, 1.5, "Room/OffWhite", layer=1)
    colours = ["Room/Red", "Room/Yellow", "Room/Blue", "Room/Orange", "Room/Pink", "Room/Green"]
    for row in range(3):
        y = 1.3 + row * 0.5
        s.add(box, "WallShelf", (s.L / 2, y, WALL_FACE - 0.14), (s.L - 0.6, 0.04, 0.28), "Room/DarkSteel")
        for i in range(int((s.L - 0.8) / 0.3)):
            h = 0.22 + 0.06 * ((i * 5 + row * 3) % 3)
            s.add(box, "Goods", (0.5 + i * 0.3, y + 0.02 + h / 2, WALL_FACE - 0.14), (0.22, h, 0.2),
                  colours[(i + row * 2) % len(colours)], shadows=False)


def dress_market(s):
    # A striped awning along the wall's top, crates of produce under it.
    for i in range(int(s.L / 0.5) + 1):
        s.add(box, "Awning", (0.25 + i * 0.5, s.H - 1.2, WALL_FACE - 0.3), (0.5, 0.06, 0.62),
              "Shell/AwningRed" if i % 2 == 0 else "Shell/AwningWhite", rot=(-20, 0, 0))
    fruit = ["Room/Red", "Room/Orange", "Room/Green", "Room/Yellow"]
    for i, x in enumerate(s.spots(max(2, int(s.L // 2.2)), margin=0.8)):
        s.add(box, "ProduceCrate", (x, 2.25, WALL_FACE - 0.2), (1.2, 0.35, 0.4), "Room/WoodLight")
        for j in range(4):
            s.add(sphere, "Fruit", (x - 0.42 + j * 0.28, 2.48, WALL_FACE - 0.22), 0.12, fruit[(i + j) % 4],
                  segments=8, shadows=False)
        s.add(box, "PriceBoard", (x + 0.35, 2.75, WALL_FACE - 0.1), (0.35, 0.25, 0.02), "Shell/Chalk")
    window(s, s.L / 2, s.H - 0.55, 2.0, 0.5, frame="Room/WoodDark")


def dress_cafe(s):
    s.flat("Wainscot", s.L / 2, 0.6, s.L, 1.2, "Shell/CafeWainscot")
    s.flat("DadoRail", s.L / 2, 1.22, s.L, 0.06, "Room/WoodDark", layer=2)
    xs = s.spots(max(2, int(s.L // 4)))
    # The menu board: chalk lines on black in a wooden frame.
    mx = xs[0]
    s.add(box, "MenuFrame", (mx, 2.6, WALL_FACE - 0.02), (1.9, 1.3, 0.04), "Room/WoodMid")
    s.flat("MenuBoard", mx, 2.6, 1.75, 1.15, "Shell/Chalk", layer=4)
    for j in range(5):
        s.flat("MenuLine", mx - 0.2, 3.0 - j * 0.2, 1.0 - 0.1 * (j % 2), 0.04, "Shell/ChalkLine",
               layer=5)
        s.flat("MenuPrice", mx + 0.6, 3.0 - j * 0.2, 0.25, 0.04, "Shell/ChalkLine", layer=5)
    for x in xs[1:]:
        window(s, x, 2.5, 1.4, 1.2, frame="Room/WoodDark")
        for i in range(7):
            s.add(box, "Awning", (x - 0.9 + i * 0.3, 3.35, WALL_FACE - 0.25), (0.3, 0.05, 0.55),
                  "Shell/AwningRed" if i % 2 == 0 else "Shell/AwningWhite", rot=(-25, 0, 0))
    s.add(box, "CupShelf", (s.L - 1.3, 2.0, WALL_FACE - 0.1), (1.4, 0.04, 0.2), "Room/WoodDark")
    for i in range(4):
        s.add(cyl, "Cup", (s.L - 1.8 + i * 0.33, 2.08, WALL_FACE - 0.1), 0.06, 0.12, "Room/White", segments=10)


def dress_diner(s):
    s.flat("RedBand", s.L / 2, 0.65, s.L, 1.3, "Shell/DinerRed")
    s.flat("ChromeStrip", s.L / 2, 1.33, s.L, 0.06, "Shell/Chrome", layer=2)
    for i in range(int(s.L / 0.2)):
        s.flat("Checker", 0.1 + i * 0.2, 1.45 + (0.1 if i % 2 else 0), 0.2, 0.1, "Shell/DinerChecker",
               layer=2)
    # Booths: tall red backs against the wall, well behind the tables the bottle lands on.
    for x in s.spots(max(2, int(s.L // 3)), margin=1.0):
        s.add(box, "BoothBack", (x, 0.75, BACK_ROW + 0.2), (1.5, 1.5, 0.16), "Shell/DinerRed")
        s.add(box, "BoothTrim", (x, 1.52, BACK_ROW + 0.2), (1.5, 0.05, 0.18), "Shell/Chrome")
    # The neon sign: pink tubes round a blue bottle, lit from within and casting nothing.
    nx, ny = s.L * 0.3, s.H - 1.3
    for dx, dy, w, h in ((0, 0.55, 1.9, 0.06), (0, -0.55, 1.9, 0.06), (-0.95, 0, 0.06, 1.16),
                         (0.95, 0, 0.06, 1.16)):
        s.add(box, "NeonTube", (nx + dx, ny + dy, WALL_FACE - 0.06), (w, h, 0.05), "Shell/NeonPink", shadows=False)
    for dx, dy, w, h in ((0, -0.15, 0.34, 0.6), (0, 0.24, 0.14, 0.22), (0, 0.4, 0.2, 0.06)):
        s.add(box, "NeonBottle", (nx + dx, ny + dy, WALL_FACE - 0.06), (w, h, 0.05), "Shell/NeonBlue",
              shadows=False)
    window(s, s.L * 0.75, 2.5, 1.2, 1.0, frame="Shell/Chrome")


def dress_bedroom(s):
    for i in range(int(s.L / 0.5)):
        s.flat("Stripe", 0.25 + i * 0.5, s.H / 2, 0.2, s.H, "Shell/BedroomStripe")
    xs = s.spots(max(2, int(s.L // 4)))
    for i, x in enumerate(xs):
        if i % 2 == 0:
            window(s, x, 2.6, 1.2, 1.2, curtains="Room/FabricCream")
        else:
            picture(s, x, 2.7, 0.9, 0.7)
    # A built-in wardrobe's doors flush with the wall, and rugs on the floor.
    wx = xs[0] + 1.9 if len(xs) > 1 else s.L - 1.2
    s.add(box, "WardrobeDoors", (wx, 1.2, WALL_FACE - 0.04), (1.4, 2.4, 0.08), "Room/WoodLight")
    s.flat("WardrobeSplit", wx, 1.2, 0.03, 2.3, "Room/WoodDark", layer=8)
    for kx in (wx - 0.08, wx + 0.08):
        s.add(box, "WardrobeKnob", (kx, 1.2, WALL_FACE - 0.1), (0.03, 0.18, 0.03), "Room/Brass", shadows=False)
    rug(s)


def rug(s):
    for x in s.spots(max(1, int(s.L // 6)), margin=2.5):
        s.add(box, "RugBorder", (x, 0.006, -0.3), (2.6, 0.012, 2.2), "Shell/RugBorder", shadows=False)
        s.add(box, "Rug", (x, 0.014, -0.3), (2.3, 0.012, 1.9), "Shell/Rug", shadows=False)


def dress_living(s):
    s.flat("Dado", s.L / 2, 0.5, s.L, 1.0, "Shell/LivingDado")
    s.flat("PictureRail", s.L / 2, 1.02, s.L, 0.05, "Room/WoodMid", layer=2)
    xs = s.spots(max(2, int(s.L // 3.6)))
    for i, x in enumerate(xs):
        if i % 2 == 0:
            window(s, x, 2.55, 1.5, 1.3, curtains="Shell/CurtainTeal")
        else:
            picture(s, x - 0.4, 2.6, 0.8, 1.0)
            picture(s, x + 0.5, 2.8, 0.6, 0.5)
    s.add(box, "WallShelf", (xs[0] + 1.8, 2.0, WALL_FACE - 0.12), (1.2, 0.04, 0.24), "Room/WoodDark")
    for j in range(5):
        s.add(box, "ShelfBook", (xs[0] + 1.35 + j * 0.16, 2.17, WALL_FACE - 0.12), (0.1, 0.3, 0.18),
              ["Room/Red", "Room/Blue", "Room/Yellow", "Room/Green", "Room/Purple"][j], shadows=False)


def dress_hall(s):
    """The connector between rooms: a tidy hall with one doorway."""
    x = s.L / 2
    s.flat("Doorway", x, 1.1, 1.0, 2.2, "Shell/Doorway")
    for dx in (-0.55, 0.55):
        s.add(box, "DoorFrame", (x + dx, 1.12, WALL_FACE - 0.03), (0.1, 2.24, 0.06), "Room/White")
    s.add(box, "DoorHead", (x, 2.27, WALL_FACE - 0.03), (1.2, 0.1, 0.06), "Room/White")


def dress_park(s, playground=False):
    hedge_row(s, 2.4, 1.1)
    fence(s, 1.6, 0.8)
    for i, x in enumerate(s.spots(max(2, int(s.L // 3.5)), margin=0.8)):
        tree(s, x + s.rng.uniform(-0.6, 0.6), 3.4 + s.rng.uniform(0, 1.2), s.rng.uniform(1.1, 1.5))
    street_lamp(s, s.L * 0.3, 1.9)
    s.add(box, "PathEdge", (s.L / 2, 0.004, -1.6), (s.L, 0.008, 0.9), "Shell/Path", shadows=False)
    if playground:
        playground_kit(s)


def playground_kit(s):
    # A slide and a swing set behind the fence: bright, simple outlines.
    sx = s.L * 0.35
    s.add(box, "SlideLadder", (sx - 0.9, 1.0, 2.0), (0.5, 2.0, 0.08), "Shell/Frame")
    s.add(box, "SlideTop", (sx - 0.7, 2.0, 2.0), (0.6, 0.08, 0.6), "Shell/Frame")
    s.add(box, "Slide", (sx + 0.3, 1.1, 2.0), (2.4, 0.08, 0.55), "Shell/Slide", rot=(0, 0, -38))
    wx = s.L * 0.72
    for dx in (-1.1, 1.1):
        s.add(box, "SwingLeg", (wx + dx, 1.1, 2.0), (0.1, 2.3, 0.1), "Shell/Frame", rot=(0, 0, 8 if dx < 0 else -8))
    s.add(box, "SwingBar", (wx, 2.25, 2.0), (2.5, 0.1, 0.1), "Shell/Frame")
    for dx in (-0.5, 0.5):
        for cx in (-0.2, 0.2):
            s.add(box, "SwingChain", (wx + dx + cx, 1.55, 2.0), (0.02, 1.4, 0.02), "Room/Steel", shadows=False)
        s.add(box, "SwingSeat", (wx + dx, 0.82, 2.0), (0.5, 0.06, 0.25), "Shell/PlayMat")


def dress_playground(s):
    dress_park(s, playground=True)


def dress_street(s):
    s.add(box, "Road", (s.L / 2, 0.005, 3.4), (s.L, 0.01, 3.2), "Shell/Asphalt", shadows=False)
    for i in range(int(s.L / 2.0)):
        s.add(box, "RoadLine", (0.6 + i * 2.0, 0.012, 3.4), (1.0, 0.01, 0.12), "Shell/RoadLine", shadows=False)
    s.add(box, "Kerb", (s.L / 2, 0.08, 1.75), (s.L, 0.16, 0.2), "Room/Kerb")
    for i in range(int(s.L / 1.2) + 1):
        s.add(box, "Bollard", (i * 1.2, 0.45, 1.55), (0.08, 0.9, 0.08), "Room/Black")
    s.add(box, "Railing", (s.L / 2, 0.85, 1.55), (s.L, 0.05, 0.05), "Room/Black")
    paints = ["Shell/CarGreen", "Shell/CarYellow", "Room/Blue", "Room/Red"]
    for i, x in enumerate(s.spots(max(1, int(s.L // 5)), margin=2.0)):
        parked_car(s, x, 2.7, paints[(i + len(s.room.name)) % len(paints)])
    for x in s.spots(max(2, int(s.L // 4)), margin=0.9):
        street_lamp(s, x, 1.5)
        tree(s, x + 1.2, 4.8, 1.3)


LOOKS = {
    "Kitchen": Look("Kitchen", "Shell/KitchenWall", 5.0, dress_kitchen, floor="Shell/FloorKitchen", lamp="#FFE4B0"),
    "Bathroom": Look("Bathroom", "Shell/BathWall", 4.6, dress_bathroom, floor="Shell/FloorBath", lamp="#F4F8FF"),
    "Laundry": Look("Laundry", "Shell/LaundryWall", 4.2, dress_laundry, floor="Shell/FloorLaundry", lamp="#F4F4FF",
                    pendant=False),
    "Garage": Look("Garage", "Shell/GarageWall", 6.6, dress_garage, lamp="#EEF4FF", pendant=False),
    "Office": Look("Office", "Shell/OfficeWall", 5.6, dress_office, lamp="#FFF6E8"),
    "Shop": Look("Shop", "Shell/ShopWall", 6.0, dress_shop, floor="Shell/FloorShop", pendant=False),
    "Market": Look("Market", "Shell/MarketWall", 6.8, dress_market, floor="Room/FloorWood"),
    "Cafe": Look("Cafe", "Shell/CafeWall", 5.2, dress_cafe, lamp="#FFD49A"),
    "Diner": Look("Diner", "Shell/DinerWall", 4.8, dress_diner, floor="Shell/FloorDiner", lamp="#FFE8D0"),
    "Bedroom": Look("Bedroom", "Shell/BedroomWall", 4.4, dress_bedroom, lamp="#FFD4B0"),
    "Living": Look("Living", "Shell/LivingWall", 5.4, dress_living),
    "Hall": Look("Hall", "Shell/HallWall", 4.4, dress_hall, floor="Shell/FloorHall"),
    "Park": Look("Park", None, 0, dress_park, outdoor=True),
    "Playground": Look("Playground", None, 0, dress_playground, floor="Shell/PlayMatSoft", outdoor=True),
    "Street": Look("Street", None, 0, dress_street, outdoor=True),
}

# Rooms that share a theme's furniture but not its look.
LOOK_OF_ROOM = {"Room_Laundry": "Laundry", "Room_Diner": "Diner", "Room_Market": "Market",
                "Room_Playground": "Playground", "Room_Empty": "Hall", "Room_Finish": "Park"}


def look_of(room):
    return LOOKS[LOOK_OF_ROOM.get(room.name, getattr(room, "place", None) or room.theme.name)]


def back_wall_height(room):
    """The height of the room's back wall, 0 outdoors."""
    look = look_of(room)
    return 0 if look.outdoor else round(wall_height(room, look), 2)


def wall_height(room, look):
    """The look's height, raised where a pickup floats so it hangs inside the room, never above its wall."""
    h = look.height
    if room.pickup:
        h = max(h, room.pickup[1] + PICKUP_HEADROOM)
    return min(7.0, h)


def floor(room, look):
    L = room.length
    mat = look.floor or room.theme.floor
    return obj("Floor", [box_collider((0, -0.15, 0), (L, 0.3, FLOOR_DEPTH))], [
        box("Slab", (0, -0.15, 0), (L, 0.3, FLOOR_DEPTH), mat),
        box("Apron", (0, -0.15, -(FLOOR_DEPTH + APRON) / 2), (L, 0.3, APRON), mat, shadows=False)],
        pos=(L / 2, 0, 0.2), layer="Ground")


def floor_joints(s, mat):
    """Board or tile joints lying on the floor, from its front edge back to the wall."""
    if mat not in FLOOR_JOINTS:
        return
    line, across, along = FLOOR_JOINTS[mat]
    z0, z1 = FLOOR_FRONT - APRON, WALL_FACE if not s.look.outdoor else FLOOR_FRONT + FLOOR_DEPTH
    if along:
        for i in range(1, int((z1 - z0) / along) + 1):
            s.add(box, "Joint", (s.L / 2, 0.002, z1 - i * along), (s.L, 0.004, 0.025), line, shadows=False)
    if across:
        for i in range(1, int(s.L / across) + 1):
            s.add(box, "Joint", (i * across, 0.003, (z0 + z1) / 2), (0.025, 0.004, z1 - z0), line, shadows=False)


def wall(s):
    L, H, look = s.L, s.H, s.look
    s.add(box, "Wall", (L / 2, H / 2, WALL_Z), (L, H, 0.2), look.wall)
    s.add(box, "Skirting", (L / 2, 0.08, WALL_FACE - 0.015), (L, 0.16, 0.03), "Room/Skirting", shadows=False)
    s.add(box, "Cornice", (L / 2, H - 0.08, WALL_FACE - 0.03), (L, 0.16, 0.06), "Room/Trim", shadows=False)
    # The wall's cut edges, so a room reads as a box cut open toward the camera.
    for x in (0.06, L - 0.06):
        s.add(box, "Edge", (x, H / 2, WALL_FACE - 0.02), (0.12, H, 0.04), "Room/Trim", shadows=False)


def ceiling_lamp(s):
    """The room's light stands well in front of the wall: the wall is lit evenly, without a hot spot, and
    the tops under it more than the wall. A pendant's cord, shade and bulb cast no shadow."""
    x, top = s.L / 2, s.H
    shade_y = top - 1.0
    parts = [point_light("Light", (0, shade_y - 0.4, -2.5), s.look.lamp, 0.7, 11.0)]
    if s.look.pendant:
        parts = [cyl("Cord", (0, (top + shade_y) / 2, 0), 0.012, top - shade_y, "Room/Black", shadows=False),
                 cyl("Shade", (0, shade_y, 0), 0.32, 0.22, "Shell/Shade", shadows=False),
                 cyl("Bulb", (0, shade_y - 0.13, 0), 0.11, 0.06, "Room/Bulb", shadows=False)] + parts
    return obj("CeilingLamp", children=parts, pos=(x, 0, 0.7))


def outdoor_light(s):
    return obj("DayLight", children=[point_light("Light", (0, 3.2, -2.6), s.look.lamp, 0.5, 9.0)],
               pos=(s.L / 2, 0, 0))


def theme_scenery(room):
    """The theme's plants and floor lamps against the wall; a lamp's shade casts no shadow."""
    out = []
    for i, name in enumerate(room.theme.scenery):
        piece = copy.deepcopy(SCENERY[name])
        piece["name"] = f"{name}{i}"
        x = room.length * (0.25 + 0.5 * i) if len(room.theme.scenery) > 1 else room.length * 0.72
        piece["components"] = [{"type": "Transform", "position": r([x, 0, BACK_ROW + 0.05])}]
        for part in piece.get("children", []):
            if part["name"] == "Shade":
                for component in part["components"]:
                    if component["type"] == "MeshRenderer":
                        component["castShadows"] = False
        out.append(piece)
    return out


def shell(room):
    """Floor, the wall or the outdoors behind, the place's dressing and its light."""
    look = look_of(room)
    s = Shell(room, look, wall_height(room, look))
    if not look.outdoor:
        wall(s)
    floor_joints(s, look.floor or room.theme.floor)
    look.dress(s)
    kids = [floor(room, look), obj("Shell", children=s.parts + theme_scenery(room))]
    if look.outdoor:
        kids.append(outdoor_light(s))
    elif look.name != "Hall":
        kids.append(ceiling_lamp(s))
    return kids
