"""Shared furniture templates: what each piece looks like and the solid boxes the bottle meets.

A piece stands on its origin (the floor) with its front to the camera (-z). The bottle moves in the plane
z = 0; solids are boxes across that plane, listed as (x0, x1, y0, y1, depth) and written as box colliders.
Parts behind the plane (z > 0.2: a monitor, a backrest, a cash register) are scenery the bottle passes in
front of.
"""

from dataclasses import dataclass

from parts import box, box_collider, cyl, lathe, obj, sphere


@dataclass
class Furniture:
    name: str
    parts: list
    solids: list  # (x0, x1, y0, y1, depth)

    @property
    def top(self):
        return max(s[3] for s in self.solids)

    @property
    def landing(self):
        """The widest top: where a plan aims."""
        return max(self.solids, key=lambda s: (s[1] - s[0]) * (1 if s[3] > 0.3 else 0))

    @property
    def x0(self):
        return min(s[0] for s in self.solids)

    @property
    def x1(self):
        return max(s[1] for s in self.solids)

    def template(self):
        colliders = [box_collider(((s[0] + s[1]) / 2, (s[2] + s[3]) / 2, 0), (s[1] - s[0], s[3] - s[2], s[4]))
                     for s in self.solids]
        return obj(self.name, colliders, self.parts)


def legs(w, d, h, mat, inset=0.06, size=0.07):
    out = []
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        out.append(box(f"Leg{i}", (sx * (w / 2 - inset), h / 2, sz * (d / 2 - inset)), (size, h, size), mat))
    return out


def drawers(x0, x1, y0, y1, z, rows, mat, handle="Room/Brass"):
    out = []
    h = (y1 - y0) / rows
    for i in range(rows):
        cy = y0 + h * (i + 0.5)
        out.append(box(f"Drawer{i}", ((x0 + x1) / 2, cy, z), (x1 - x0 - 0.08, h - 0.05, 0.02), mat))
        out.append(box(f"Handle{i}", ((x0 + x1) / 2, cy, z - 0.02), (0.2, 0.03, 0.03), handle))
    return out


def table():
    return Furniture("Table", [box("Top", (0, 0.91, 0), (1.6, 0.08, 1.0), "Room/WoodLight")] +
                     legs(1.6, 1.0, 0.87, "Room/WoodMid"),
                     [(-0.8, 0.8, 0.87, 0.95, 1.0)])


def kitchen_counter():
    parts = [box("Cabinet", (0, 0.45, 0), (2.4, 0.9, 0.9), "Room/White"),
             box("Worktop", (0, 0.93, 0), (2.5, 0.06, 0.96), "Room/WoodDark"),
             box("Kick", (0, 0.05, -0.44), (2.4, 0.1, 0.02), "Room/DarkSteel"),
             cyl("Tap", (0.5, 1.06, 0.36), 0.03, 0.2, "Room/Steel")]
    for i, x in enumerate((-0.8, 0, 0.8)):
        parts.append(box(f"Door{i}", (x, 0.5, -0.46), (0.74, 0.76, 0.02), "Room/WallSage"))
        parts.append(box(f"Knob{i}", (x + 0.28, 0.75, -0.48), (0.04, 0.12, 0.03), "Room/Steel"))
    return Furniture("KitchenCounter", parts, [(-1.25, 1.25, 0, 0.96, 0.96)])


def stove():
    parts = [box("Body", (0, 0.46, 0), (0.9, 0.92, 0.9), "Room/Steel"),
             box("Top", (0, 0.935, 0), (0.92, 0.03, 0.92), "Room/Black"),
             box("Oven", (0, 0.42, -0.46), (0.7, 0.45, 0.02), "Room/Black"),
             box("Handle", (0, 0.72, -0.49), (0.6, 0.03, 0.03), "Room/Steel")]
    for i, x in enumerate((-0.22, 0.22)):
        parts.append(cyl(f"Burner{i}", (x, 0.955, 0.1), 0.13, 0.02, "Room/DarkSteel"))
    return Furniture("Stove", parts, [(-0.45, 0.45, 0, 0.95, 0.9)])


def fridge():
    return Furniture("Fridge", [box("Body", (0, 0.95, 0), (0.9, 1.9, 0.8), "Room/White"),
                                box("Gap", (0, 1.25, -0.405), (0.88, 0.02, 0.01), "Room/Steel"),
                                box("HandleTop", (0.34, 1.55, -0.43), (0.04, 0.4, 0.04), "Room/Steel"),
                                box("HandleLow", (0.34, 0.95, -0.43), (0.04, 0.4, 0.04), "Room/Steel"),
                                box("Magnet", (-0.15, 1.6, -0.405), (0.14, 0.1, 0.01), "Room/Red")],
                     [(-0.45, 0.45, 0, 1.9, 0.8)])


def sofa(name="Sofa", w=2.2, fabric="Room/FabricTeal"):
    seat_w = w - 0.4
    parts = [box("Base", (0, 0.22, 0), (w, 0.3, 0.9), "Room/WoodDark"),
             box("Back", (0, 0.7, 0.33), (w, 0.6, 0.24), fabric),
             box("ArmL", (-w / 2 + 0.1, 0.5, 0), (0.2, 0.5, 0.9), fabric),
             box("ArmR", (w / 2 - 0.1, 0.5, 0), (0.2, 0.5, 0.9), fabric)]
    n = 2 if w > 1.5 else 1
    for i in range(n):
        cw = seat_w / n
        parts.append(box(f"Cushion{i}", (-seat_w / 2 + cw * (i + 0.5), 0.46, -0.05), (cw - 0.03, 0.18, 0.7),
                         fabric))
    parts.append(box("Pillow", (-seat_w / 2 + 0.3, 0.7, 0.16), (0.4, 0.35, 0.12), "Room/FabricMustard"))
    return Furniture(name, parts, [(-seat_w / 2, seat_w / 2, 0, 0.55, 0.7),
                                   (-w / 2, -w / 2 + 0.2, 0, 0.75, 0.9), (w / 2 - 0.2, w / 2, 0, 0.75, 0.9)])


def coffee_table():
    return Furniture("CoffeeTable", [box("Top", (0, 0.42, 0), (1.3, 0.06, 0.7), "Room/WoodDark"),
                                     box("Shelf", (0, 0.12, 0), (1.2, 0.03, 0.6), "Room/WoodDark"),
                                     box("Book", (0.3, 0.47, 0.15), (0.3, 0.04, 0.22), "Room/Art1")] +
                     legs(1.3, 0.7, 0.39, "Room/WoodDark", size=0.05),
                     [(-0.65, 0.65, 0.39, 0.45, 0.7)])


def tv_stand():
    return Furniture("TVStand", [box("Cabinet", (0, 0.28, 0), (1.9, 0.56, 0.5), "Room/WoodMid"),
                                 box("Screen", (0, 1.05, 0.3), (1.3, 0.75, 0.05), "Room/Screen"),
                                 box("Frame", (0, 1.05, 0.33), (1.36, 0.81, 0.04), "Room/Black"),
                                 box("Foot", (0, 0.62, 0.3), (0.3, 0.12, 0.12), "Room/Black")] +
                     drawers(-0.9, 0.9, 0.06, 0.5, -0.26, 1, "Room/WoodLight"),
                     [(-0.95, 0.95, 0, 0.56, 0.5)])


def bookshelf():
    parts = [box("Frame", (0, 1.0, 0.05), (1.1, 2.0, 0.45), "Room/WoodMid")]
    colours = ["Room/Red", "Room/Blue", "Room/Yellow", "Room/Green", "Room/Purple", "Room/Orange"]
    for shelf in range(4):
        y = 0.1 + shelf * 0.48
        parts.append(box(f"Shelf{shelf}", (0, y, -0.19), (1.0, 0.03, 0.04), "Room/WoodDark"))
        for b in range(5):
            h = 0.3 + 0.04 * ((b * 7 + shelf * 3) % 4)
            parts.append(box(f"Book{shelf}_{b}", (-0.38 + b * 0.16, y + 0.02 + h / 2, -0.2), (0.12, h, 0.03),
                             colours[(b + shelf * 2) % len(colours)], shadows=False))
    return Furniture("Bookshelf", parts, [(-0.55, 0.55, 0, 2.0, 0.45)])


def dresser():
    return Furniture("Dresser", [box("Body", (0, 0.55, 0), (1.4, 1.1, 0.6), "Room/WoodRed"),
                                 box("Top", (0, 1.115, 0), (1.46, 0.03, 0.64), "Room/WoodDark"),
                                 lathe("Vase", (0.45, 1.13, 0.2), [[0.06, 0], [0.1, 0.1], [0.05, 0.25],
                                                                   [0.07, 0.3]], "Room/Blue")] +
                     drawers(-0.66, 0.66, 0.08, 1.06, -0.31, 3, "Room/WoodMid"),
                     [(-0.7, 0.7, 0, 1.13, 0.6)])


def bed():
    return Furniture("Bed", [box("Frame", (0.05, 0.2, 0), (2.3, 0.3, 1.4), "Room/WoodLight"),
                             box("Mattress", (0.1, 0.47, 0), (2.1, 0.24, 1.3), "Room/Pillow"),
                             box("Blanket", (0.4, 0.5, 0), (1.5, 0.22, 1.36), "Room/FabricRose"),
                             box("Headboard", (-1.05, 0.6, 0), (0.12, 1.2, 1.4), "Room/WoodMid"),
                             box("Pillow", (-0.75, 0.63, 0), (0.4, 0.12, 0.9), "Room/Pillow")],
                     [(-0.95, 1.2, 0, 0.61, 1.3), (-1.11, -0.99, 0, 1.2, 1.4)])


def nightstand():
    return Furniture("Nightstand", [box("Body", (0, 0.33, 0), (0.85, 0.66, 0.5), "Room/WoodLight"),
                                    cyl("LampFoot", (0.2, 0.72, 0.32), 0.06, 0.12, "Room/Brass"),
                                    cyl("LampShade", (0.2, 0.9, 0.32), 0.14, 0.22, "Room/FabricCream")] +
                     drawers(-0.4, 0.4, 0.06, 0.6, -0.26, 2, "Room/WoodMid"),
                     [(-0.425, 0.425, 0, 0.66, 0.5)])


def wardrobe():
    return Furniture("Wardrobe", [box("Body", (0, 1.15, 0), (1.3, 2.3, 0.6), "Room/WoodLight"),
                                  box("Split", (0, 1.15, -0.305), (0.02, 2.2, 0.01), "Room/WoodDark"),
                                  box("KnobL", (-0.08, 1.15, -0.32), (0.03, 0.2, 0.03), "Room/Brass"),
                                  box("KnobR", (0.08, 1.15, -0.32), (0.03, 0.2, 0.03), "Room/Brass")],
                     [(-0.65, 0.65, 0, 2.3, 0.6)])


def desk():
    return Furniture("Desk", [box("Top", (0, 0.93, 0), (1.7, 0.05, 0.8), "Room/OffWhite"),
                              box("Drawers", (0.55, 0.46, 0), (0.55, 0.9, 0.72), "Room/DarkSteel"),
                              box("LegL", (-0.8, 0.46, 0), (0.05, 0.9, 0.72), "Room/DarkSteel"),
                              box("Monitor", (-0.2, 1.3, 0.3), (0.7, 0.42, 0.04), "Room/Screen"),
                              box("Stand", (-0.2, 1.02, 0.3), (0.06, 0.16, 0.06), "Room/Black"),
                              box("Mug", (0.6, 1.0, 0.25), (0.08, 0.1, 0.08), "Room/Orange")],
                     [(-0.85, 0.85, 0.9, 0.955, 0.8), (0.275, 0.825, 0, 0.9, 0.72)])


def filing_cabinet():
    return Furniture("FilingCabinet", [box("Body", (0, 0.65, 0), (0.85, 1.3, 0.6), "Room/Steel")] +
                     drawers(-0.4, 0.4, 0.05, 1.25, -0.31, 3, "Room/OffWhite", handle="Room/DarkSteel"),
                     [(-0.425, 0.425, 0, 1.3, 0.6)])


def bathtub():
    return Furniture("Bathtub", [box("Tub", (0, 0.32, 0), (2.0, 0.64, 0.9), "Room/White"),
                                 box("Water", (0, 0.6, 0), (1.8, 0.04, 0.7), "Room/Water"),
                                 box("Board", (0.3, 0.665, 0), (0.9, 0.03, 0.95), "Room/WoodLight"),
                                 cyl("Tap", (-0.85, 0.78, 0.3), 0.04, 0.25, "Room/Steel"),
                                 box("Duck", (0.4, 0.72, 0.15), (0.12, 0.1, 0.1), "Room/Yellow")],
                     [(-1.0, 1.0, 0, 0.68, 0.9)])


def sink_cabinet():
    return Furniture("SinkCabinet", [box("Cabinet", (0, 0.42, 0), (1.2, 0.84, 0.55), "Room/WallMint"),
                                     box("Top", (0, 0.87, 0), (1.25, 0.06, 0.6), "Room/White"),
                                     cyl("Basin", (0, 0.91, 0.1), 0.25, 0.04, "Room/OffWhite"),
                                     cyl("Tap", (0, 1.0, 0.26), 0.03, 0.18, "Room/Steel")] +
                     drawers(-0.56, 0.56, 0.06, 0.8, -0.28, 2, "Room/White", handle="Room/Steel"),
                     [(-0.625, 0.625, 0, 0.9, 0.6)])


def washing_machine():
    return Furniture("WashingMachine", [box("Body", (0, 0.5, 0), (0.9, 1.0, 0.7), "Room/White"),
                                        cyl("Door", (0, 0.45, -0.36), 0.28, 0.03, "Room/Window",
                                            rot=(90, 0, 0)),
                                        box("Panel", (0, 0.9, -0.355), (0.8, 0.12, 0.01), "Room/Steel")],
                     [(-0.45, 0.45, 0, 1.0, 0.7)])


def crate(name="Crate", stack=1):
    parts = []
    for i in range(stack):
        y = 0.4 + i * 0.8
        parts.append(box(f"Crate{i}", (0.03 * i, y, 0), (1.0, 0.78, 0.8), "Room/WoodLight"))
        parts.append(box(f"Slat{i}", (0.03 * i, y, -0.405), (0.95, 0.1, 0.02), "Room/WoodMid"))
    return Furniture(name, parts, [(-0.5, 0.53 if stack > 1 else 0.5, 0, 0.8 * stack, 0.8)])


def workbench():
    return Furniture("Workbench", [box("Top", (0, 0.97, 0), (2.0, 0.08, 0.8), "Room/WoodMid"),
                                   box("Shelf", (0, 0.25, 0), (1.9, 0.05, 0.7), "Room/WoodMid"),
                                   box("Vice", (0.7, 1.07, 0.25), (0.2, 0.12, 0.2), "Room/Red"),
                                   box("Toolbox", (-0.4, 0.35, 0), (0.6, 0.18, 0.3), "Room/Red")] +
                     legs(2.0, 0.8, 0.93, "Room/DarkSteel"),
                     [(-1.0, 1.0, 0.93, 1.01, 0.8)])


def tyre_stack():
    parts = [cyl(f"Tyre{i}", (0, 0.15 + 0.3 * i, 0), 0.45, 0.28, "Room/Rubber") for i in range(3)]
    parts.append(cyl("Rim", (0, 0.905, 0), 0.25, 0.01, "Room/Steel"))
    return Furniture("TyreStack", parts, [(-0.45, 0.45, 0, 0.9, 0.9)])


def tool_cabinet():
    return Furniture("ToolCabinet", [box("Body", (0, 0.6, 0), (1.0, 1.2, 0.55), "Room/Red")] +
                     drawers(-0.45, 0.45, 0.05, 1.15, -0.28, 4, "Room/Red", handle="Room/Steel"),
                     [(-0.5, 0.5, 0, 1.2, 0.55)])


def car(name="Car", paint="Room/Blue"):
    parts = [box("Body", (0, 0.62, 0), (3.6, 0.75, 1.7), paint),
             box("Cabin", (-0.05, 1.25, 0), (1.7, 0.52, 1.5), paint),
             box("WindowFront", (0.5, 1.26, -0.76), (0.65, 0.36, 0.02), "Room/Window"),
             box("WindowBack", (-0.55, 1.26, -0.76), (0.6, 0.36, 0.02), "Room/Window"),
             box("LightFront", (1.79, 0.75, -0.55), (0.03, 0.14, 0.3), "Room/Yellow"),
             box("LightBack", (-1.79, 0.75, -0.55), (0.03, 0.14, 0.3), "Room/Red")]
    for i, x in enumerate((-1.15, 1.15)):
        parts.append(cyl(f"WheelFront{i}", (x, 0.32, -0.8), 0.32, 0.22, "Room/Rubber", rot=(90, 0, 0)))
        parts.append(cyl(f"HubFront{i}", (x, 0.32, -0.92), 0.15, 0.02, "Room/Steel", rot=(90, 0, 0)))
    return Furniture(name, parts, [(-1.8, 1.8, 0.25, 1.0, 1.7), (-0.9, 0.8, 1.0, 1.51, 1.5)])


def shop_shelf():
    parts = [box("Frame", (0, 0.9, 0.05), (1.6, 1.8, 0.5), "Room/OffWhite")]
    colours = ["Room/Red", "Room/Yellow", "Room/Blue", "Room/Green", "Room/Orange", "Room/Pink"]
    for shelf in range(3):
        y = 0.12 + shelf * 0.56
        parts.append(box(f"Shelf{shelf}", (0, y, -0.21), (1.5, 0.03, 0.04), "Room/DarkSteel"))
        for b in range(6):
            parts.append(box(f"Item{shelf}_{b}", (-0.62 + b * 0.25, y + 0.15, -0.2), (0.18, 0.27, 0.04),
                             colours[(b + shelf) % len(colours)], shadows=False))
    return Furniture("ShopShelf", parts, [(-0.8, 0.8, 0, 1.8, 0.5)])


def shop_counter():
    return Furniture("ShopCounter", [box("Body", (0, 0.53, 0), (2.0, 1.06, 0.8), "Room/WoodLight"),
                                     box("Top", (0, 1.08, 0), (2.1, 0.04, 0.86), "Room/DarkSteel"),
                                     box("Register", (0.55, 1.22, 0.3), (0.4, 0.24, 0.3), "Room/Black"),
                                     box("Sign", (-0.1, 0.6, -0.41), (1.2, 0.35, 0.02), "Room/Orange")],
                     [(-1.05, 1.05, 0, 1.1, 0.86)])


def fridge_display():
    parts = [box("Body", (0, 1.0, 0), (1.2, 2.0, 0.7), "Room/White"),
             box("Glass", (0, 1.05, -0.355), (1.05, 1.7, 0.01), "Room/Window")]
    for i in range(3):
        parts.append(box(f"Drinks{i}", (0, 0.55 + 0.5 * i, -0.2), (0.9, 0.3, 0.3),
                         ["Room/Red", "Room/Green", "Room/Orange"][i], shadows=False))
    return Furniture("FridgeDisplay", parts, [(-0.6, 0.6, 0, 2.0, 0.7)])


def cafe_table():
    return Furniture("CafeTable", [cyl("Top", (0, 0.88, 0), 0.55, 0.05, "Room/WoodLight", segments=28),
                                   cyl("Pole", (0, 0.45, 0), 0.05, 0.85, "Room/Black"),
                                   cyl("Foot", (0, 0.02, 0), 0.3, 0.04, "Room/Black"),
                                   cyl("Cup", (0.2, 0.95, 0.2), 0.05, 0.09, "Room/White")],
                     [(-0.55, 0.55, 0.855, 0.905, 0.9)])


def bar_counter():
    return Furniture("BarCounter", [box("Body", (0, 0.58, 0), (2.6, 1.16, 0.8), "Room/WoodRed"),
                                    box("Top", (0, 1.18, 0), (2.7, 0.05, 0.9), "Room/WoodDark"),
                                    box("Rail", (0, 0.2, -0.45), (2.5, 0.04, 0.04), "Room/Brass"),
                                    lathe("CoffeeMachine", (-0.7, 1.2, 0.3),
                                          [[0.2, 0], [0.2, 0.35], [0.12, 0.45]], "Room/Steel")],
                     [(-1.35, 1.35, 0, 1.21, 0.9)])


def cake_display():
    parts = [box("Base", (0, 0.45, 0), (1.2, 0.9, 0.7), "Room/WoodMid"),
             box("Glass", (0, 1.1, 0), (1.2, 0.4, 0.7), "Room/Window"),
             box("Lid", (0, 1.315, 0), (1.24, 0.03, 0.74), "Room/WoodDark")]
    for i, m in enumerate(("Room/Pink", "Room/FabricCream", "Room/WoodRed")):
        parts.append(cyl(f"Cake{i}", (-0.35 + 0.35 * i, 1.0, 0), 0.13, 0.16, m))
    return Furniture("CakeDisplay", parts, [(-0.6, 0.6, 0, 1.33, 0.74)])


def bench():
    return Furniture("Bench", [box("Seat", (0, 0.47, 0), (1.9, 0.07, 0.55), "Room/WoodMid"),
                               box("Back", (0, 0.82, 0.28), (1.9, 0.3, 0.05), "Room/WoodMid"),
                               box("LegL", (-0.8, 0.23, 0), (0.08, 0.46, 0.5), "Room/Black"),
                               box("LegR", (0.8, 0.23, 0), (0.08, 0.46, 0.5), "Room/Black")],
                     [(-0.95, 0.95, 0.43, 0.5, 0.55)])


def bin_():
    return Furniture("Bin", [cyl("Can", (0, 0.48, 0), 0.42, 0.96, "Room/Green"),
                             cyl("Lid", (0, 0.98, 0), 0.45, 0.05, "Room/LeafDark")],
                     [(-0.42, 0.42, 0, 1.0, 0.84)])


def post_box():
    return Furniture("PostBox", [cyl("Pillar", (0, 0.62, 0), 0.42, 1.24, "Room/Red"),
                                 cyl("Cap", (0, 1.27, 0), 0.46, 0.06, "Room/Red"),
                                 box("Slot", (0, 1.0, -0.42), (0.36, 0.05, 0.02), "Room/Black")],
                     [(-0.42, 0.42, 0, 1.3, 0.84)])


def bus_stop():
    return Furniture("BusStop", [box("Roof", (0, 2.35, 0), (2.5, 0.1, 1.0), "Room/DarkSteel"),
                                 box("PostL", (-1.15, 1.15, 0.45), (0.08, 2.3, 0.08), "Room/DarkSteel"),
                                 box("PostR", (1.15, 1.15, 0.45), (0.08, 2.3, 0.08), "Room/DarkSteel"),
                                 box("Glass", (0, 1.2, 0.46), (2.2, 1.8, 0.02), "Room/Window"),
                                 box("Seat", (0, 0.45, 0.35), (1.6, 0.06, 0.25), "Room/WoodMid"),
                                 box("Sign", (0.9, 2.55, 0), (0.5, 0.3, 0.04), "Room/Yellow")],
                     [(-1.25, 1.25, 2.3, 2.4, 1.0)])


def planter():
    parts = [box("Box", (0, 0.3, 0), (1.6, 0.6, 0.7), "Room/WoodMid"),
             box("Soil", (0, 0.61, 0), (1.5, 0.03, 0.6), "Room/WoodDark")]
    for i in range(4):
        parts.append(sphere(f"Flower{i}", (-0.6 + 0.4 * i, 0.75, 0.28), 0.12,
                            ["Room/Pink", "Room/Yellow", "Room/Red", "Room/Purple"][i]))
    return Furniture("Planter", parts, [(-0.8, 0.8, 0, 0.62, 0.7)])


def picnic_table():
    return Furniture("PicnicTable", [box("Top", (0, 0.78, 0), (1.9, 0.06, 0.9), "Room/WoodLight"),
                                     box("SeatBack", (0, 0.45, 0.65), (1.9, 0.05, 0.3), "Room/WoodLight"),
                                     box("LegL", (-0.75, 0.4, 0), (0.07, 0.75, 0.9), "Room/WoodMid"),
                                     box("LegR", (0.75, 0.4, 0), (0.07, 0.75, 0.9), "Room/WoodMid")],
                     [(-0.95, 0.95, 0.75, 0.81, 0.9)])


def rock():
    return Furniture("Rock", [box("Stone", (0, 0.35, 0), (1.2, 0.7, 0.9), "Room/FloorConcrete",
                                  rot=(0, 8, 0)),
                              sphere("Moss", (-0.2, 0.68, 0.25), 0.18, "Room/Leaf", scale=(1.5, 0.4, 1))],
                     [(-0.6, 0.6, 0, 0.7, 0.9)])


def hedge():
    parts = [box("Body", (0, 0.5, 0), (1.7, 1.0, 0.8), "Room/LeafDark")]
    for i in range(4):
        parts.append(sphere(f"Bump{i}", (-0.6 + 0.4 * i, 0.95, 0.25), 0.2, "Room/Leaf", scale=(1.2, 0.6, 1)))
    return Furniture("Hedge", parts, [(-0.85, 0.85, 0, 1.0, 0.8)])


def tree_stump():
    return Furniture("TreeStump", [cyl("Stump", (0, 0.28, 0), 0.5, 0.56, "Room/WoodMid"),
                                   cyl("Rings", (0, 0.565, 0), 0.44, 0.01, "Room/WoodLight")],
                     [(-0.5, 0.5, 0, 0.57, 1.0)])


def plinth():
    """The empty room's step between two rooms: a painted block."""
    return Furniture("Plinth", [box("Block", (0, 0.5, 0), (1.4, 1.0, 0.9), "Room/WallGrey"),
                                box("Band", (0, 0.9, -0.455), (1.4, 0.1, 0.01), "Room/Yellow")],
                     [(-0.7, 0.7, 0, 1.0, 0.9)])


CATALOG = {f.name: f for f in (
    table(), kitchen_counter(), stove(), fridge(), sofa(), sofa("Armchair", 1.2, "Room/FabricMustard"),
    coffee_table(), tv_stand(), bookshelf(), dresser(), bed(), nightstand(), wardrobe(), desk(),
    filing_cabinet(), bathtub(), sink_cabinet(), washing_machine(), crate(), crate("CrateStack", 2),
    workbench(), tyre_stack(), tool_cabinet(), car(), car("CarRed", "Room/Red"), shop_shelf(), shop_counter(),
    fridge_display(), cafe_table(), bar_counter(), cake_display(), bench(), bin_(), post_box(), bus_stop(),
    planter(), picnic_table(), rock(), hedge(), tree_stump(), plinth())}


# Scenery against the back wall: never in the bottle's plane, no colliders.
def scenery_plant():
    return obj("Plant", children=[lathe("Pot", (0, 0, 0), [[0.16, 0], [0.22, 0.4]], "Room/Pot"),
                                  sphere("Leaves", (0, 0.75, 0), 0.35, "Room/Leaf", scale=(1, 1.3, 1)),
                                  sphere("Leaves2", (0.15, 0.95, 0), 0.22, "Room/LeafDark")])


def scenery_lamp():
    return obj("FloorLamp", children=[cyl("Foot", (0, 0.02, 0), 0.2, 0.04, "Room/Black"),
                                      cyl("Pole", (0, 0.8, 0), 0.025, 1.6, "Room/Black"),
                                      lathe("Shade", (0, 1.5, 0), [[0.3, 0], [0.18, 0.35]], "Room/FabricCream")])


SCENERY = {"Plant": scenery_plant(), "FloorLamp": scenery_lamp()}
