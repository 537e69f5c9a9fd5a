"""The levels as tools/make_levels.py lays them out: scene pixels of the 1920x1080 frame.

A level: its scene name, the sky colour behind everything, its layers back to front (name, picture,
centre, sorting layer, order), its hiding spots (name, picture, centre; optional box, hotspot and
order), its scenery groups (a template that lights up, where it stands, and the spots under it)
and its walker with two paths of cubic Béziers.
"""

SKY = ("Sky", "sprites/common/sky.svg", (960, 540), "Background", 0)
MOON = ("Moon", "sprites/level1/moon.svg", (1150, 190), "Background", 1)


def spot(name, picture, at, **extra):
    return dict(name=name, sprite="sprites/spots/" + picture + ".svg", at=at, **extra)


COTTAGE = dict(
    scene="Level1",
    sky="#161a48",
    layers=[
        SKY,
        MOON,
        ("Far Hills", "sprites/level1/hills_far.svg", (960, 540), "Background", 2),
        ("Ground", "sprites/level1/ground.svg", (960, 540), "Default", 0),
        ("Fence", "sprites/level1/fence.svg", (560, 790), "Default", 2),
        ("House", "sprites/level1/house.svg", (1380, 440), "Default", 3),
    ],
    spots=[
        spot("Bush", "bush", (370, 960)),
        spot("Tombstone", "tombstone", (580, 850)),
        spot("Pumpkin", "pumpkin", (820, 985)),
        spot("Well", "well", (1060, 720), hotspot=1.85),
        spot("Window", "window", (1500, 522), order=52),
        spot("Barrel", "barrel", (1590, 700)),
        spot("Stump", "stump", (1200, 975)),
        spot("Haystack", "haystack", (1530, 930)),
    ],
    scenery=[dict(name="Lanterns", template="templates/interactions/Lanterns", at=(620, 560),
                  spots=["Bush", "Tombstone", "Pumpkin"])],
    walker=dict(name="Walker", sprite="sprites/level1/walker.svg", paths=[
        ("Path To The Well", [((-420, 1020), (-100, 1000), (420, 1040), (660, 1025)),
                              ((660, 1025), (860, 1012), (930, 930), (1000, 905))]),
        ("Path To The Door", [((1000, 905), (1130, 880), (1270, 800), (1381, 664))]),
    ]),
)

GRAVEYARD = dict(
    scene="Level2",
    sky="#161a48",
    layers=[
        SKY,
        ("Moon", "sprites/level1/moon.svg", (520, 170), "Background", 1),
        ("Far Hills", "sprites/level2/hills.svg", (960, 540), "Background", 2),
        ("Lawn", "sprites/level2/ground.svg", (960, 540), "Default", 0),
        ("Railing", "sprites/level2/railing.svg", (960, 640), "Default", 1),
    ],
    spots=[
        spot("Hollow Tree", "hollow_tree", (380, 560)),
        spot("Crypt", "crypt", (700, 620)),
        spot("Bell", "bell", (1010, 600)),
        spot("Gravestone", "gravestone", (520, 900)),
        spot("Wheelbarrow", "wheelbarrow", (890, 985)),
        spot("Candle Lantern", "candle_lantern", (1150, 830)),
        spot("Urn", "urn", (1580, 830)),
        spot("Bench", "bench", (1400, 985)),
    ],
    scenery=[dict(name="Chapel", template="templates/interactions/Chapel", at=(1390, 440),
                  unlit="sprites/level2/chapel.svg", lit="sprites/level2/chapel_lit.svg",
                  spots=["Bell", "Candle Lantern", "Urn"])],
    walker=dict(name="Cat", sprite="sprites/level2/cat.svg", scale=0.75, paths=[
        ("Path Through The Graves", [((-420, 1000), (-100, 990), (400, 1010), (690, 1000))]),
        ("Path To The Chapel", [((690, 1000), (900, 900), (1180, 860), (1390, 700))]),
    ]),
)

LEVELS = [COTTAGE, GRAVEYARD]
