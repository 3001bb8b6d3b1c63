"""The curve a player meets over the 200 levels: what each stretch of levels brings in, and the rooms that teach
and then test it.

Levels 0-2 are lessons of a few taps each (a single kick, the double kick, the two mixed). From level 3 on a
new place or prop comes every few levels: first alone, in an easy room of its own (its lesson room), then mixed
into the rooms of the levels after it (a place's harder rooms, rooms that hold the props met so far). A boss
level ends on a set piece no other level uses.
"""

import game_rules

LEVELS = 200
LESSON_LEVELS = 3

# The three first lessons, laid by hand: the entry piece, then (piece, how the bottle gets there). "single" is a
# kick from rest, a number the steps before the kick in the air.
LESSONS = [
    ("Room_LessonSingle", "Living", [("Sofa", None), ("TVStand", "single"), ("Table", "single")]),
    ("Room_LessonDouble", "Kitchen", [("KitchenCounter", None), ("Table", 14), ("KitchenCounter", 12)]),
    ("Room_LessonMixed", "Office", [("Desk", None), ("Table", "single"), ("Desk", 12), ("Table", "single")]),
]

# What comes in, in the order a player meets it: a place (its first room, "Room_<Place>") or a prop (its lesson
# room "Room_<Prop>", in the place named). Props that carry, launch, push or burn change how a room is played.
IDEAS = [
    ("place", "Living"), ("prop", "RoomLamp", "Living"), ("place", "Kitchen"), ("prop", "Microwave", "Kitchen"),
    ("prop", "TVSet", "Living"), ("place", "Bedroom"), ("prop", "DrawerCabinet", "Bedroom"),
    ("prop", "SteamStove", "Kitchen"), ("place", "Park"), ("prop", "ParkLamp", "Park"),
    ("prop", "BirdHouse", "Park"), ("place", "Street"), ("prop", "MailBox", "Street"),
    ("prop", "Loudspeaker", "Living"), ("place", "Shop"), ("prop", "CandyMachine", "Shop"),
    ("prop", "Mushroom", "Park"), ("place", "Office"), ("prop", "WaterCooler", "Office"), ("place", "Cafe"),
    ("prop", "Toaster", "Kitchen"), ("prop", "Sparkle", "Park"), ("place", "Playground"),
    ("prop", "WoodLog", "Park"), ("prop", "GarbageCan", "Street"), ("place", "Garage"),
    ("prop", "WoodStack", "Garage"), ("prop", "FireGrill", "Park"), ("place", "Bathroom"),
    ("prop", "DeskFan", "Office"), ("prop", "TippingShelf", "Bedroom"), ("place", "Laundry"),
    ("prop", "RotatingBoard", "Garage"), ("prop", "FaillingChair", "Cafe"), ("place", "Diner"),
    ("prop", "SlidingShelf", "Shop"), ("prop", "LiftPlatform", "Garage"), ("place", "Market"),
    ("prop", "RobotVacuum", "Living"), ("prop", "Skateboard", "Street"), ("prop", "RandomShelf", "Shop"),
    ("prop", "PoliceCar", "Street"), ("prop", "MonsterTruck", "Park"),
]

# Outdoor places whose rooms have the sea behind them.
SEA_PLACES = ("Park", "Playground")

# How a prop's lesson room reaches it and leaves it, where the plain "land on it with a kick from rest" does not
# do: "under" stands it in the gap of a kick in the air, "wind" stands it before the next landing; None lets the
# layout pick a double kick.
LESSON_STEPS = {
    "FireGrill": [("FireGrill", "under"), ("PicnicTable", None)],
    "DeskFan": [("DeskFan", "wind"), ("Desk", None)],
    "ParkLamp": [("ParkLamp", None), ("PicnicTable", "single")],
    "BirdHouse": [("BirdHouse", None), ("Hedge", "single")],
    "PoliceCar": [("PoliceCar", None), ("Bench", None)],
    "MonsterTruck": [("MonsterTruck", None), ("PicnicTable", None)],
}

# Rooms that mix props met before into a place's furniture: (name, place, tier, props in room order). A name is
# its place's room with a number, as the place's harder rooms are.
MIXED = [
    ("Room_Living4", "Living", 1, ["RoomLamp", "TVSet"]),
    ("Room_Kitchen4", "Kitchen", 1, ["Microwave", "SteamStove"]),
    ("Room_Bedroom4", "Bedroom", 1, ["RoomLamp", "DrawerCabinet"]),
    ("Room_Living5", "Living", 2, ["Loudspeaker", "TVSet"]),
    ("Room_Kitchen5", "Kitchen", 2, ["SteamStove", "Microwave"]),
    ("Room_Park4", "Park", 1, ["BirdHouse"]),
    ("Room_Street4", "Street", 1, ["ParkLamp"]),
    ("Room_Bedroom5", "Bedroom", 2, ["Loudspeaker", "DrawerCabinet"]),
    ("Room_Shop4", "Shop", 1, ["CandyMachine"]),
    ("Room_Park5", "Park", 2, ["ParkLamp", "Mushroom"]),
    ("Room_Street5", "Street", 2, ["MailBox"]),
    ("Room_Office4", "Office", 1, ["WaterCooler"]),
    ("Room_Cafe4", "Cafe", 1, ["Toaster", "Microwave"]),
    ("Room_Playground4", "Playground", 1, ["Sparkle", "Mushroom"]),
    ("Room_Office5", "Office", 2, ["WaterCooler", "Mushroom"]),
    ("Room_Kitchen6", "Kitchen", 2, ["Toaster", "SteamStove"]),
    ("Room_Playground5", "Playground", 2, ["BirdHouse", "WoodLog"]),
    ("Room_Street6", "Street", 2, ["MailBox", "WoodLog"]),
    ("Room_Park6", "Park", 2, ["GarbageCan", "WoodLog"]),
    ("Room_Shop5", "Shop", 2, ["CandyMachine", "TVSet"]),
    ("Room_Garage4", "Garage", 1, ["WoodStack"]),
    ("Room_Park7", "Park", 2, ["FireGrill", "WoodStack"]),
    ("Room_Cafe5", "Cafe", 2, ["Sparkle", "FireGrill"]),
    ("Room_Street7", "Street", 2, ["GarbageCan", "FireGrill"]),
    ("Room_Office6", "Office", 2, ["DeskFan", "DrawerCabinet"]),
    ("Room_Garage5", "Garage", 2, ["DeskFan", "WoodLog"]),
    ("Room_Office7", "Office", 1, ["DeskFan"]),
    ("Room_Kitchen7", "Kitchen", 1, ["DeskFan", "Microwave"]),
    ("Room_Bedroom6", "Bedroom", 2, ["TippingShelf", "RoomLamp"]),
    ("Room_Laundry4", "Laundry", 2, ["TippingShelf", "WoodStack"]),
    ("Room_Garage6", "Garage", 2, ["RotatingBoard", "WoodStack"]),
    ("Room_Cafe6", "Cafe", 2, ["FaillingChair", "RotatingBoard"]),
    ("Room_Diner4", "Diner", 2, ["FaillingChair", "Toaster"]),
    ("Room_Shop7", "Shop", 2, ["SlidingShelf", "CandyMachine"]),
    ("Room_Market4", "Market", 2, ["SlidingShelf", "LiftPlatform"]),
    ("Room_Garage7", "Garage", 2, ["LiftPlatform", "DeskFan"]),
    ("Room_Living6", "Living", 2, ["RobotVacuum", "Loudspeaker"]),
    ("Room_Playground6", "Playground", 2, ["Skateboard", "RobotVacuum"]),
    ("Room_Street8", "Street", 2, ["Skateboard", "GarbageCan"]),
    ("Room_Market5", "Market", 2, ["RandomShelf", "FireGrill"]),
    ("Room_Shop6", "Shop", 2, ["RandomShelf", "SlidingShelf"]),
    ("Room_Street9", "Street", 2, ["PoliceCar", "MailBox"]),
    ("Room_Park8", "Park", 2, ["MonsterTruck", "PoliceCar"]),
    ("Room_Garage8", "Garage", 2, ["MonsterTruck", "Skateboard"]),
]

# The place of each boss level's set piece, in boss order: a long room of a place met before it.
SET_PIECE_PLACES = ["Kitchen", "Bedroom", "Park", "Shop", "Cafe", "Street", "Bathroom", "Laundry", "Market",
                    "Street"]
# A set piece holds the props met last before its boss level, so each boss tests the stretch before it.
SET_PIECE_PROPS = 3


# Levels that need the triple-jump pickup, with their room: the pickup at the top of a kick's rise, then a gap
# only its third kick in the air crosses. The first plays its room alone; the others open their chain with it.
TRIPLE_ROOMS = [(104, "Room_Cafe7", "Cafe"), (124, "Room_Garage9", "Garage"), (144, "Room_Bathroom4", "Bathroom"),
                (162, "Room_Laundry5", "Laundry"), (185, "Room_Market6", "Market")]

# Props whose rooms wait until the verifier's search can ride them (a moving top, a car, a board that carries
# the bottle): left out of the curve below until then.
WAITING = {"GarbageCan"}

IDEAS = [i for i in IDEAS if i[0] == "place" or i[1] not in WAITING]
MIXED = [m for m in MIXED if not set(m[3]) & WAITING]


def place_room(place):
    return f"Room_{place}"


def lesson_room(idea):
    return place_room(idea[1]) if idea[0] == "place" else f"Room_{idea[1]}"


def set_piece_room(k):
    return f"Room_SetPiece{k}"


def intro_levels(ideas=IDEAS):
    """The level at which each idea is met, spread evenly over the levels after the lessons; boss levels are
    skipped (they end on a set piece of their own)."""
    free = [lv for lv in range(LESSON_LEVELS, LEVELS - 3) if not game_rules.is_boss(lv)]
    out = {}
    for i, idea in enumerate(ideas):
        out[lesson_room(idea)] = free[round(i * (len(free) - 1) / max(1, len(ideas) - 1))]
    return out


def set_pieces(intro=None):
    """(place, props) of each boss level's set piece: the SET_PIECE_PROPS props whose lessons came last before
    the boss level, the latest first."""
    intro = intro or intro_levels()
    lessons = sorted((intro[lesson_room(idea)], idea[1]) for idea in IDEAS if idea[0] == "prop")
    out = []
    for k, place in enumerate(SET_PIECE_PLACES):
        boss = game_rules.BOSS_FIRST + k * game_rules.BOSS_EVERY
        met = [prop for lv, prop in lessons if lv < boss]
        out.append((place, met[::-1][:SET_PIECE_PROPS]))
    return out


def chain_length(level, boss):
    """Rooms in a level's chain (its set piece among them on a boss level). The last bosses are long enough for
    the free revive video."""
    if boss:
        return 3 if level < 60 else 4 if level < 120 else 5 if level < 160 else 6
    if level < 20:
        return 1 if level % 2 else 2
    if level < 100:
        return 2
    return 3 if level >= 150 or level % 3 == 0 else 2


# The boss level long enough for the free revive video (its rooms' length at least the game's
# PROMPT_FREE_AWARD_LENGTH): the last, whose chain is the longest.
LONG_BOSS = 199


def kick_budget(boss):
    return 50 if boss else 33
