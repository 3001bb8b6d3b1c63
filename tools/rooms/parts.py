"""Small builders for template JSON: scene objects, meshes, colliders and the material palette."""

import json
import os


def r(v, nd=3):
    """Rounds numbers (and lists of numbers) so the files stay readable and stable."""
    if isinstance(v, (list, tuple)):
        return [r(x, nd) for x in v]
    if isinstance(v, float):
        v = round(v, nd)
        return int(v) if v == int(v) and abs(v) < 1e6 else v
    return v


def obj(name, components=None, children=None, pos=None, rot=None, scale=None, layer=None, tag=None,
        active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    comps = []
    if pos is not None or rot is not None or scale is not None:
        t = {"type": "Transform"}
        if pos is not None:
            t["position"] = r(list(pos))
        if rot is not None:
            t["rotation"] = r(list(rot))
        if scale is not None:
            t["scale"] = r(list(scale))
        comps.append(t)
    comps.extend(components or [])
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def renderer(mat, shadows=True):
    m = {"type": "MeshRenderer", "material": "Material/" + mat}
    if not shadows:
        m["castShadows"] = False
    return m


def box(name, center, size, mat, rot=None, shadows=True):
    return obj(name, [{"type": "ProceduralMesh", "shape": "Box", "size": r(list(size))}, renderer(mat, shadows)],
               pos=center, rot=rot)


def cyl(name, center, radius, height, mat, rot=None, segments=20, shadows=True):
    return obj(name, [{"type": "ProceduralMesh", "shape": "Cylinder", "radius": r(radius), "height": r(height),
                       "segments": segments}, renderer(mat, shadows)], pos=center, rot=rot)


def sphere(name, center, radius, mat, scale=None, segments=16, shadows=True):
    return obj(name, [{"type": "ProceduralMesh", "shape": "Sphere", "radius": r(radius), "segments": segments,
                       "rings": 10}, renderer(mat, shadows)], pos=center, scale=scale)


def lathe(name, center, profile, mat, segments=24):
    return obj(name, [{"type": "ProceduralMesh", "shape": "Lathe", "profile": r(profile), "segments": segments},
                      renderer(mat)], pos=center)


def box_collider(center, size, trigger=False, friction=None):
    c = {"type": "BoxCollider", "center": r(list(center)), "size": r(list(size))}
    if trigger:
        c["isTrigger"] = True
    if friction is not None:
        c["friction"] = friction
    return c


def point_light(name, pos, color, intensity=1.2, rng=7.0):
    return obj(name, [{"type": "Light", "lightType": "Point", "color": color, "intensity": intensity,
                       "range": rng}], pos=pos)


# Every colour the content uses, one material each: "Material/<key>".
PALETTE = {
    # woods and fabrics
    "Room/WoodLight": "#C99A66", "Room/WoodMid": "#9C6B43", "Room/WoodDark": "#6B4429", "Room/WoodRed": "#8E3F2C",
    "Room/FabricTeal": "#3E8E8A", "Room/FabricMustard": "#D9A441", "Room/FabricRose": "#C8707A",
    "Room/FabricBlue": "#4F6FA8", "Room/FabricCream": "#EFE3C8", "Room/Pillow": "#F7F2E8",
    # metals, plastics
    "Room/White": "#F2F0EA", "Room/OffWhite": "#E4DED2", "Room/Steel": "#A9B0B6", "Room/DarkSteel": "#55595E",
    "Room/Black": "#2A2A2E", "Room/Red": "#D2453A", "Room/Orange": "#EE8B3A", "Room/Yellow": "#F2C94C",
    "Room/Green": "#5BAA5A", "Room/Blue": "#4A90C8", "Room/Purple": "#8A62B0", "Room/Pink": "#EE9DB5",
    "Room/Rubber": "#333335", "Room/Brass": "#C9A04A",
    # walls
    "Room/WallCream": "#F3E2C4", "Room/WallPeach": "#F2C5A4", "Room/WallSage": "#BFD3B0",
    "Room/WallSky": "#BCD6E8", "Room/WallLilac": "#D7C6E2", "Room/WallMint": "#BFE3D6",
    "Room/WallButter": "#F6E3A1", "Room/WallGrey": "#C9C7C2", "Room/WallBrick": "#B5654A",
    "Room/WallTile": "#DDEBEE", "Room/WallShop": "#F4D9B8", "Room/WallCafe": "#D8B48C",
    "Room/Skirting": "#FFFFFF", "Room/Trim": "#7A5238",
    # floors
    "Room/FloorWood": "#B07D52", "Room/FloorTile": "#D9D4C8", "Room/FloorCarpet": "#8FA3B8",
    "Room/FloorConcrete": "#9A9A96", "Room/FloorPavement": "#B8B2A6", "Room/FloorGrass": "#79B35A",
    "Room/FloorChecker": "#E9E1D3", "Room/Kerb": "#8E8B85", "Room/Asphalt": "#55575C",
    # glass, screens, plants, light
    "Room/Window": {"color": "#A8D8F0", "emissive": "#4A7A94"},
    "Room/Screen": {"color": "#1C2833", "emissive": "#1E3C5A"},
    "Room/Bulb": {"color": "#FFF4D6", "emissive": "#FFE7A8", "lit": False},
    "Room/Leaf": "#4E9A4A", "Room/LeafDark": "#3A7A3C", "Room/Pot": "#C8693F", "Room/Water": "#6BB8E0",
    "Room/Art1": "#E07A5F", "Room/Art2": "#3D5A80", "Room/Art3": "#F2CC8F", "Room/Art4": "#81B29A",
    "Room/Marker": {"color": "#FFFFFF", "emissive": "#7FD4FF", "lit": False},
    # bottle
    "Bottle/Glass": {"color": "#48B57ACC", "blend": "transparent"},
    "Bottle/Label": "#F5E6C8", "Bottle/LabelStripe": "#D8432F", "Bottle/Cap": "#E53935",
    "Bottle/Liquid": {"color": "#2E8B57AA", "blend": "transparent"},
    # finish and pickup
    "Finish/Mark": {"color": "#C0201A", "lit": False},
    "Finish/Base": "#2D6CDF", "Finish/Stripe": "#FFFFFF", "Finish/Flag": {"color": "#FF4040", "emissive": "#601010"},
    "Finish/Gold": {"color": "#FFC83D", "emissive": "#6A4A00"},
    # town
    "Town/Building1": "#E8C9A0", "Town/Building2": "#C9D6DF", "Town/Building3": "#F0B49E",
    "Town/Building4": "#B8C9A3", "Town/Building5": "#D9C3E0", "Town/Roof": "#8C4A3A",
    "Town/Windows": {"color": "#9CC7E0", "emissive": "#2A4A60"}, "Town/Trunk": "#7A5236",
    "Town/Crown": "#5FA35A", "Town/Ground": "#8CC06A", "Town/Road": "#6A6C70", "Town/Cloud":
        {"color": "#FFFFFF", "emissive": "#5A5A60"},
    "Town/StaticWater": "#4E9FD0",
}


def material_json(value):
    if isinstance(value, str):
        return {"color": value}
    return dict(value)


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1, ensure_ascii=False)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")
