"""The levels as tools/make_levels.py lays them out: scene pixels of the 1920x1080 frame.

A level: its scene name, the sky colour behind everything, its layers back to front (name, picture,
centre, sorting layer, order), its hiding spots (name, picture, centre; optional box and hotspot;
`decor` for scenery drawn like a spot that hides nothing), the pairs it deals (growing from the
first level to the last), its scenery groups (a template that lights up, where it stands, and the
spots under it)
and its walker with two paths of cubic Béziers.
"""

MAP_SCENE = "0_Menu_LevelSelection"

SKY = ("Sky", "sprites/common/sky.svg", (960, 540), "Background", 0)
MOON = ("Moon", "sprites/level1/moon.svg", (1150, 190), "Background", 1)


def spot(name, picture, at, **extra):
    return dict(name=name, sprite="sprites/spots/" + picture + ".svg", at=at, **extra)


COTTAGE = dict(
    scene="Level1",
    icon="sprites/level1/house.svg",
    map_at=(360, 880),
    pairs=3,
    ghosts=["snow", "lemon", "tangerine", "rose", "lilac", "sky", "mint", "coral"],
    sky="#161a48",
    layers=[
        SKY,
        MOON,
        ("Far Hills", "sprites/level1/hills_far.svg", (960, 540), "Background", 2),
        ("Ground", "sprites/level1/ground.svg", (960, 540), "Default", 0),
        ("Fence", "sprites/level1/fence.svg", (360, 790), "Default", 2),
        ("House", "sprites/level1/house.svg", (1380, 440), "Default", 3),
    ],
    spots=[
        spot("Bush", "bush", (420, 960)),
        spot("Tombstone", "tombstone", (580, 850)),
        spot("Pumpkin", "pumpkin", (820, 985)),
        spot("Well", "well", (1060, 720), hotspot=1.85),
        spot("Window", "window", (1500, 522)),
        spot("Barrel", "barrel", (1540, 700)),
        spot("Stump", "stump", (1200, 975), decor=True),
        spot("Haystack", "haystack", (1490, 930), decor=True),
    ],
    scenery=[dict(name="Lanterns", template="templates/interactions/Lanterns", at=(620, 560),
                  spots=["Bush", "Tombstone", "Pumpkin"])],
    # The cottage is wider than a 16:9 window: the finger pans it to its ends.
    pan=dict(width=25.2),
    # Drawn over the rest (over what is sorted by its height too), so a frame redraws only the web
    # over the still scenery beneath it.
    wavy=[dict(name="Cobweb", picture="sprites/level1/cobweb.svg", at=(172, 520), scale=1.5,
              layer="Foreground", order=2000)],
    faint_ghost=dict(sprite="sprites/ghosts/ghost_snow.svg", at=(1235, 640)),
    walker=dict(name="Walker", sprite="sprites/level1/walker.svg", paths=[
        ("Path To The Well", [((-420, 1020), (-100, 1000), (420, 1040), (660, 1025)),
                              ((660, 1025), (860, 1012), (930, 930), (1000, 905))]),
        ("Path To The Door", [((1000, 905), (1130, 880), (1270, 800), (1381, 664))]),
    ]),
)

GRAVEYARD = dict(
    scene="Level2",
    icon="sprites/level2/chapel.svg",
    map_at=(620, 700),
    pairs=3,
    ghosts=["snow", "lilac", "ocean", "mint", "berry", "cocoa"],
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (520, 170), "Background", 1),
        ("Far Hills", "sprites/level2/hills.svg", (960, 540), "Background", 2),
        ("Lawn", "sprites/level2/ground.svg", (960, 540), "Default", 0),
        ("Railing", "sprites/level2/railing.svg", (960, 640), "Default", 1),
    ],
    spots=[
        spot("Hollow Tree", "hollow_tree", (420, 560)),
        spot("Crypt", "crypt", (700, 620)),
        spot("Bell", "bell", (1010, 600)),
        spot("Gravestone", "gravestone", (520, 900)),
        spot("Wheelbarrow", "wheelbarrow", (890, 985), decor=True),
        spot("Candle Lantern", "candle_lantern", (1150, 830)),
        spot("Urn", "urn", (1550, 830)),
        spot("Bench", "bench", (1400, 985), decor=True),
    ],
    scenery=[dict(name="Chapel", template="templates/interactions/Chapel", at=(1390, 440),
                  unlit="sprites/level2/chapel.svg", lit="sprites/level2/chapel_lit.svg",
                  spots=["Bell", "Candle Lantern", "Urn"])],
    walker=dict(name="Cat", sprite="sprites/level2/cat.svg", scale=0.75, paths=[
        ("Path Through The Graves", [((-420, 1000), (-100, 990), (400, 1010), (690, 1000))]),
        ("Path To The Chapel", [((690, 1000), (900, 900), (1180, 860), (1390, 700))]),
    ]),
)

FARM = dict(
    scene="Level3",
    icon="sprites/level3/barn.svg",
    map_at=(880, 880),
    pairs=4,
    ghosts=["lemon", "tangerine", "cocoa", "teal", "rose", "mint"],
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (330, 190), "Background", 1),
        ("Far Fields", "sprites/level3/hills.svg", (960, 540), "Background", 2),
        ("Farmyard", "sprites/level3/ground.svg", (960, 540), "Default", 0),
        ("Fence", "sprites/level1/fence.svg", (360, 760), "Default", 2),
    ],
    spots=[
        spot("Scarecrow", "scarecrow", (420, 560)),
        spot("Henhouse", "henhouse", (720, 640)),
        spot("Doghouse", "doghouse", (960, 720)),
        spot("Beehive", "beehive", (1550, 640)),
        spot("Milk Churn", "milk_churn", (1190, 820)),
        spot("Trough", "trough", (1480, 900)),
        spot("Hay Cart", "hay_cart", (800, 960)),
        spot("Sacks", "sacks", (460, 940)),
    ],
    scenery=[dict(name="Barn", template="templates/interactions/Barn", at=(1330, 430),
                  unlit="sprites/level3/barn.svg", lit="sprites/level3/barn_lit.svg",
                  spots=["Milk Churn", "Trough", "Beehive"])],
    walker=dict(name="Hen", sprite="sprites/level3/hen.svg", scale=0.7, paths=[
        ("Path Across The Yard", [((-420, 1000), (-100, 990), (500, 1020), (700, 1000)),
                                  ((700, 1000), (850, 990), (960, 960), (1040, 940))]),
        ("Path To The Barn", [((1040, 940), (1180, 900), (1300, 780), (1330, 640))]),
    ]),
)

FOREST = dict(
    scene="Level4",
    icon="sprites/level4/treehouse.svg",
    map_at=(1140, 700),
    pairs=4,
    ghosts=["mint", "teal", "coral", "cocoa", "sky", "lemon"],
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (760, 170), "Background", 1),
        ("Deep Wood", "sprites/level4/trees.svg", (960, 540), "Background", 2),
        ("Clearing", "sprites/level4/ground.svg", (960, 540), "Default", 0),
    ],
    spots=[
        spot("Signpost", "signpost", (370, 640)),
        spot("Tent", "tent", (580, 610)),
        spot("Mushroom", "mushroom", (890, 650)),
        spot("Mossy Rock", "mossy_rock", (1520, 700)),
        spot("Campfire", "campfire", (1120, 860)),
        spot("Log", "log", (760, 960)),
        spot("Fern", "fern", (420, 930)),
        spot("Burrow", "burrow", (1440, 975)),
    ],
    scenery=[dict(name="Treehouse", template="templates/interactions/Treehouse", at=(1390, 390),
                  unlit="sprites/level4/treehouse.svg", lit="sprites/level4/treehouse_lit.svg",
                  spots=["Mossy Rock", "Campfire", "Burrow"])],
    walker=dict(name="Fox", sprite="sprites/level4/fox.svg", scale=0.7, paths=[
        ("Path Through The Wood", [((-420, 1010), (-100, 1000), (600, 1040), (1000, 1010))]),
        ("Path To The Oak", [((1000, 1010), (1150, 980), (1330, 860), (1400, 730))]),
    ]),
)

LAKE = dict(
    scene="Level5",
    icon="sprites/level5/lighthouse.svg",
    map_at=(1400, 880),
    pairs=5,
    ghosts=["sky", "ocean", "teal", "snow", "rose", "lilac"],
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (520, 200), "Background", 1),
        ("Far Shore And Lake", "sprites/level5/far.svg", (960, 540), "Background", 2),
        ("Near Shore", "sprites/level5/shore.svg", (960, 540), "Default", 0),
    ],
    spots=[
        spot("Lily Pad", "lilypad", (420, 720)),
        spot("Rowboat", "rowboat", (780, 700)),
        spot("Buoy", "buoy", (1090, 650)),
        spot("Reeds", "reeds", (380, 860)),
        spot("Life Ring", "lifering", (1310, 790)),
        spot("Fish Basket", "fish_basket", (610, 960)),
        spot("Crate", "crate", (1000, 950)),
        spot("Pebble Tower", "cairn", (1500, 930)),
        spot("Barrel", "barrel", (800, 885)),
        spot("Lantern", "candle_lantern", (1190, 960)),
    ],
    scenery=[dict(name="Lighthouse", template="templates/interactions/Lighthouse", at=(1580, 400),
                  unlit="sprites/level5/lighthouse.svg", lit="sprites/level5/lighthouse_lit.svg",
                  spots=["Buoy", "Life Ring", "Pebble Tower"])],
    walker=dict(name="Duck", sprite="sprites/level5/duck.svg", scale=0.65, paths=[
        ("Path Along The Shore", [((-420, 1010), (-100, 1000), (500, 1030), (800, 1010))]),
        ("Path To The Lighthouse", [((800, 1010), (1100, 1000), (1380, 900), (1480, 720))]),
    ]),
)

CASTLE = dict(
    scene="Level6",
    icon="sprites/level6/keep.svg",
    map_at=(1560, 600),
    pairs=5,
    ghosts=["berry", "ocean", "coral", "snow", "tangerine", "lemon"],
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (1480, 190), "Background", 1),
        ("Mountains And Wall", "sprites/level6/hills.svg", (960, 540), "Background", 2),
        ("Courtyard", "sprites/level6/ground.svg", (960, 540), "Default", 0),
    ],
    spots=[
        spot("Pavilion", "pavilion", (430, 600)),
        spot("Rocking Horse", "rocking_horse", (700, 760)),
        spot("Brazier", "brazier", (1220, 780)),
        spot("Shield", "shield", (1400, 660)),
        spot("Armour", "armour", (1550, 640)),
        spot("Chest", "chest", (500, 940)),
        spot("Drum", "drum", (790, 975)),
        spot("Dragon Egg", "dragon_egg", (1430, 950)),
        spot("Crate", "crate", (1080, 950)),
        spot("Urn", "urn", (1010, 750)),
    ],
    scenery=[dict(name="Keep", template="templates/interactions/Keep", at=(960, 420),
                  unlit="sprites/level6/keep.svg", lit="sprites/level6/keep_lit.svg",
                  spots=["Brazier", "Shield", "Armour"])],
    walker=dict(name="Knight", sprite="sprites/level6/knight.svg", scale=0.6, paths=[
        ("Path Into The Courtyard", [((-420, 990), (-100, 980), (700, 1020), (1100, 990))]),
        ("Path To The Gate", [((1100, 990), (1000, 960), (960, 860), (960, 700))]),
    ]),
)

FAIR = dict(
    scene="Level7",
    next="End",
    icon="sprites/level7/carousel.svg",
    map_at=(1260, 420),
    pairs=6,
    ghosts=["rose", "berry", "teal", "lemon", "sky", "coral", "tangerine", "cocoa"],
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (380, 160), "Background", 1),
        ("Far Fair", "sprites/level7/far.svg", (960, 540), "Background", 2),
        ("Fairground", "sprites/level7/ground.svg", (960, 540), "Default", 0),
        ("Bunting", "sprites/level7/bunting.svg", (960, 290), "Default", 1),
    ],
    spots=[
        spot("Ticket Booth", "ticket_booth", (420, 590)),
        spot("High Striker", "high_striker", (640, 560)),
        spot("Balloons", "balloons", (1410, 560)),
        spot("Popcorn Cart", "popcorn", (1545, 680)),
        spot("Prize Box", "gift", (1220, 820)),
        spot("Teddy Bear", "teddy", (480, 930)),
        spot("Hoop-la", "hoopla", (810, 965)),
        spot("Ice Cream Cart", "icecream", (1420, 950)),
        spot("Barrel", "barrel", (1040, 960)),
        spot("Toy Crate", "crate", (700, 810)),
        spot("Lantern", "candle_lantern", (1570, 880)),
        spot("Flower Urn", "urn", (900, 760)),
    ],
    scenery=[dict(name="Carousel", template="templates/interactions/Carousel", at=(1010, 430),
                  unlit="sprites/level7/carousel.svg", lit="sprites/level7/carousel_lit.svg",
                  spots=["Balloons", "Popcorn Cart", "Prize Box"])],
    walker=dict(name="Child With A Balloon", sprite="sprites/level7/child.svg", scale=0.6, paths=[
        ("Path Into The Fair", [((-420, 990), (-100, 980), (700, 1020), (1080, 1000))]),
        ("Path To The Carousel", [((1080, 1000), (1060, 920), (1030, 800), (1020, 690))]),
    ]),
)

LEVELS = [COTTAGE, GRAVEYARD, FARM, FOREST, LAKE, CASTLE, FAIR]

# The bonus level does not ship with the game: tools/make_levels.py writes it into bundles/bonus/,
# which the build packs into an asset bundle that the level map downloads.
BONUS = dict(
    scene="Bonus1",
    icon="sprites/bonus/observatory.svg",
    # Where the map shows the first level that arrives in a bundle.
    map_at=(900, 470),
    pairs=3,
    ghosts=["snow", "lemon", "sky", "mint", "lilac", "ocean"],
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (1500, 170), "Background", 1),
        ("Far Hills", "sprites/level1/hills_far.svg", (960, 540), "Background", 2),
        ("Ground", "sprites/level1/ground.svg", (960, 540), "Default", 0),
    ],
    spots=[
        spot("Signpost", "signpost", (420, 720)),
        spot("Mossy Rock", "mossy_rock", (640, 930)),
        spot("Tent", "tent", (860, 760)),
        spot("Campfire", "campfire", (1160, 960)),
        spot("Bench", "bench", (1480, 900)),
        spot("Mushroom", "mushroom", (420, 960)),
    ],
    scenery=[dict(name="Observatory", template="templates/bonus/Observatory", at=(1420, 520),
                  unlit="sprites/bonus/observatory.svg", lit="sprites/bonus/observatory_lit.svg",
                  spots=["Campfire", "Bench"])],
    # What the telescope sees, a video fetched from beside the bundle, in its eyepiece's frame.
    telescope=dict(name="Telescope View", at=(1130, 250), width=2.0, file="telescope.mp4", link="bundles/",
                   frame="sprites/bonus/telescope_view.svg"),
    walker=dict(name="Star Gazer", sprite="sprites/level7/child.svg", scale=0.6, paths=[
        ("Path Up The Hill", [((-420, 1000), (-100, 990), (600, 1030), (1000, 1000))]),
        ("Path To The Observatory", [((1000, 1000), (1150, 960), (1300, 860), (1380, 760))]),
    ]),
)
