"""The world's pedestrians: a walking route pair and a spot of standing characters on the sidewalk behind each
place where level positions stand, with the registries and the canvas their speech bubbles are drawn on."""

# Level positions that share one place in the world (same start and camera) share its people.
ROOM_FRONT = 2.3   # a room's floor reaches this far towards the camera from the chain's start
ROOM_BACK = 2.5    # and its back wall stands this far behind it
# Depths behind the chain's start. The rooms' parks and streets plant trees up to 4.8 behind the chain,
# their crowns reaching 5.45 at head height: every lane runs behind them with a head's room to spare, the
# last one's feet clear of the house steps at the sidewalk's back (world.SIDEWALK ends at 7.6).
NEAR_LANE, START_LANE, FAR_LANE = 5.75, 6.25, 6.75
STAND_DEPTH = 7.1  # standing people at the shop fronts
SPREAD = 0.6       # AIPath.m_randomRadius: walkers start this close to the first point
IDLE_TEMPLATES = ["Characcter1", "Characcter5", "Characcter9", "Characcter2", "Characcter8"]
IDLES = ["Idle_Breath", "Idle_Wave", "Idle_LookAround"]


def places(level_pos):
    """{(start, camera): [positions]} in key order."""
    out = {}
    for key, (start, _, camera) in sorted(level_pos.items()):
        out.setdefault((tuple(start), tuple(camera)), []).append(key)
    return out


def room_boxes(level_pos, level_length):
    """Each position's room volume on the ground: x0, x1, z0, z1."""
    return [(s[0], s[0] + level_length, s[2] - ROOM_FRONT, s[2] + ROOM_BACK) for s, _, _ in level_pos.values()]


def clear_of_rooms(x, z, boxes, margin=0.4):
    return all(not (x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin) for x0, x1, z0, z1 in boxes)


# Roof terraces seen above the rooms' back walls: low enough that the game camera sees their people.
TERRACE_MAX_HEIGHT = 9.5


def stand(name, position, yaw, template, animation, hide_dialogue=False, offset=(0, 0, 0)):
    return {"name": name, "components": [
        {"type": "Transform", "position": [round(v, 2) for v in position], "rotation": [0, yaw, 0]},
        {"type": "IdleAIConfig", "m_prefab": template, "m_animationControl": animation,
         "m_hideDialogue": hide_dialogue, "m_dialogOffset": list(offset)}]}


def terraces(keys, n, start, level_length, roofs, routes, count=3):
    """Two people on each of the flat roofs the game camera passes first along the level's run, and a route
    for walkers across the first of them (added to routes)."""
    first_view = start[0] + 8  # where the camera looks when a level starts
    near = [t for t in roofs.get(start[2], []) if t[4] <= TERRACE_MAX_HEIGHT and first_view - 8 <= t[0] <=
            start[0] + level_length]
    out = []
    for k, (x, z, w, d, h) in enumerate(sorted(near, key=lambda t: abs(t[0] - first_view))[:count]):
        config = [stand("Stand0", (x - w / 4, h + 0.1, z - d / 4), 180, IDLE_TEMPLATES[(n + k + 3) % 5],
                        IDLES[(n + k + 1) % 3]),
                  stand("Stand1", (x + w / 4, h + 0.1, z - d / 4), 200, IDLE_TEMPLATES[(n + k + 4) % 5],
                        IDLES[(n + k + 2) % 3], hide_dialogue=k > 0)]
        if k == 0:
            # Walkers on the first roof, behind its standing pair: street people hide behind the rooms' walls.
            walk_z, reach = z + d / 6, w / 2 - 1.2
            points = [[round(x - reach, 2), round(h + 0.1, 2), round(walk_z, 2)],
                      [round(x + reach, 2), round(h + 0.1, 2), round(walk_z, 2)]]
            routes.append({"name": f"RoofRoute{n}", "components": [
                {"type": "AIPath", "m_revert": False, "m_randomRadius": SPREAD, "m_maxAICount": 2,
                 "m_levelPos": keys, "m_paths": points}]})
        name = f"Terrace{n}_{k}"
        out.append({"name": name, "components": [
            {"type": "IdleAISpawnPoint", "m_levelPos": keys,
             "m_config": [f"Pedestrians/Spots/{name}/Stand{i}" for i in range(2)]}], "children": config})
    return out


def routes_and_spots(level_pos, level_length, camera_offset_x, roofs):
    """AIPath and spot objects; each route and spot is checked clear of every room volume."""
    boxes = room_boxes(level_pos, level_length)
    paths, spots = [], []
    for n, ((start, camera), keys) in enumerate(places(level_pos).items()):
        view_x = camera[0] + camera_offset_x  # where the menu's camera looks along the street
        near, far = start[2] + NEAR_LANE, start[2] + FAR_LANE
        for k, (z, x0, x1, revert) in enumerate(((near, view_x - 14, view_x + 26, False),
                                                 (far, view_x - 22, view_x + 18, True))):
            points = [[round(x0, 2), 0, round(z, 2)], [round((x0 + x1) / 2, 2), 0, round(z, 2)],
                      [round(x1, 2), 0, round(z, 2)]]
            for x, _, pz in points:
                assert clear_of_rooms(x, pz, boxes) and clear_of_rooms(x + SPREAD, pz + SPREAD, boxes), (keys, x, pz)
            paths.append({"name": f"Route{n}_{k}", "components": [
                {"type": "AIPath", "m_revert": revert, "m_randomRadius": SPREAD, "m_maxAICount": 3,
                 "m_levelPos": keys, "m_paths": points}]})
        # Walkers where the game camera looks as a level starts (the bottle stands about 3.5 on from the
        # chain's start, the frame's middle 2 beyond it): seen over the rooms' low parts and outdoors, their
        # bubbles over an outdoor room's fences and tops.
        z, x0, x1 = start[2] + START_LANE, start[0] + 1, start[0] + 12
        for x in (x0, x1):
            assert clear_of_rooms(x, z, boxes) and clear_of_rooms(x + SPREAD, z + SPREAD, boxes), (keys, x, z)
        paths.append({"name": f"StartRoute{n}", "components": [
            {"type": "AIPath", "m_revert": False, "m_randomRadius": SPREAD, "m_maxAICount": 2,
             "m_levelPos": keys, "m_paths": [[round(x0, 2), 0, round(z, 2)], [round(x1, 2), 0, round(z, 2)]]}]})
        # Standing people at the shop fronts, facing the camera, within the menu's view.
        z = start[2] + STAND_DEPTH
        config = []
        for i, dx in enumerate((-2.6, 2.4, 3.3)):
            x = view_x + dx
            assert clear_of_rooms(x, z, boxes), (keys, x, z)
            config.append(stand(f"Stand{i}", (x, 0, z), 180 - 25 * (i - 1), IDLE_TEMPLATES[(n + i) % len(IDLE_TEMPLATES)],
                                IDLES[(n + i) % len(IDLES)], hide_dialogue=i == 2,
                                offset=(0, 2.3, 0) if i == 1 else (0, 0, 0)))
        spots.append({"name": f"Spot{n}", "components": [
            {"type": "IdleAISpawnPoint", "m_levelPos": keys,
             "m_config": [f"Pedestrians/Spots/Spot{n}/Stand{i}" for i in range(len(config))]}],
            "children": config})
        spots.extend(terraces(keys, n, start, level_length, roofs, paths))
    return paths, spots


def pedestrians(level_pos, level_length, camera_offset_x, roofs):
    paths, spots = routes_and_spots(level_pos, level_length, camera_offset_x, roofs)
    return [
        {"name": "Pedestrians", "children": [
            {"name": "PathPointManager", "components": [
                {"type": "PathPointManager", "m_paths": [f"Pedestrians/Routes/{p['name']}" for p in paths]}]},
            {"name": "IdleAIManager", "components": [
                {"type": "IdleAIManager", "m_spawnPoint": [f"Pedestrians/Spots/{s['name']}" for s in spots]}]},
            {"name": "AISpawner", "components": [
                {"type": "AISpawner", "CharactersDialogue": "CharacterDialogueCanvas"}]},
            {"name": "Routes", "children": paths},
            {"name": "Spots", "children": spots}]},
        # Bubbles draw under the windows' canvas (sorting order 0), so never over the HUD.
        {"name": "CharacterDialogueCanvas", "layer": "UI", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": -10},
            {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}]},
    ]
