#!/usr/bin/env python3
"""Writes the level scenes (content/scenes/LevelN.json), their scenery templates, the level list
(data/LevelData.json) and the list of interaction templates from the short descriptions in
tools/levels.py. The build list (scenes/build.json) is kept by hand.

Every level gets the same frame: a camera, the touch dispatcher, its layers, its hiding spots
(each one wiggles when the idle hint fires), its group of scenery that wakes when its spots are
won, a walker on two paths, music and night sounds, the row of moons, the story steps at 0, 50 and
100 %, and the way on to the map once the level is won.

Positions in the descriptions are scene pixels of the 1920x1080 frame (origin top-left, y down),
100 pixels to a world unit. Spots and story stay inside the safe rectangle x 285..1635, which
every window from 5:4 to 21:9 shows; the layers reach 2520 pixels wide for the widest.
Standard library only; deterministic. Usage: tools/make_levels.py [content folder]
"""

import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import levels  # noqa: E402

SAFE_LEFT, SAFE_RIGHT = 285, 1635
CONTENT = Path(__file__).resolve().parent.parent / "content"


def world(px, py):
    return [round((px - 960) / 100.0, 3), round((540 - py) / 100.0, 3), 0]


def svg_size(content, resource):
    text = (content / resource).read_text()
    width = re.search(r'<svg[^>]*\bwidth="([0-9.]+)"', text)
    height = re.search(r'<svg[^>]*\bheight="([0-9.]+)"', text)
    return float(width.group(1)), float(height.group(1))


def sprite(resource, layer, order, **extra):
    fields = {"sprite": {"resource": resource}, "sortingLayerName": layer, "sortingOrder": order}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def select(ref, *ids, kind=None, delay=None):
    record = {"from": {"ref": ref}, "triggerSelected": list(ids)}
    if kind is not None:
        record["typeCondition"] = kind
        record["min"] = delay
    return record


def bank(index, speaker=None, source=None, loop=False, which="data/audio/GameSounds"):
    request = {"play": {"item": {"resource": which}, "index": index}}
    if speaker:
        request["speaker"] = speaker
    if source is not None:
        request["with"] = {"item": {"resource": "data/audio/SoundSources"}, "index": source}
    if loop:
        request["loop"] = True
    return request


class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def spot_object(content, ids, spot, origin):
    """A hiding spot: its picture, a box to tap, the touch target, its interaction and the spot."""
    width, height = svg_size(content, spot["sprite"])
    px, py = spot["at"]
    if not (SAFE_LEFT <= px - width / 2 and px + width / 2 <= SAFE_RIGHT):
        raise SystemExit(f"{spot['name']} reaches outside the safe rectangle")
    position = world(px, py)
    position = [round(position[0] - origin[0], 3), round(position[1] - origin[1], 3), 0]
    box = spot.get("box", (width * 0.9, height * 0.9))
    hotspot = spot.get("hotspot", height / 200.0 + 0.45)
    oid, rid, cid, tid, iid, gid, pid, fid = (ids() for _ in range(8))
    made = {
        "id": oid,
        "name": spot["name"],
        "position": position,
        "components": [
            dict(sprite(spot["sprite"], "Foreground", 0), id=rid),
            {"id": cid, "type": "BoxCollider2D", "fields": {"size": [round(box[0] / 100, 2), round(box[1] / 100, 2)]}},
            {"id": tid, "type": "Tamboro.ZibboGloomfen.OnTouch",
             "fields": {"onPress": [select(iid, "press")]}},
            {"id": iid, "type": "Tamboro.ZibboGloomfen.TriggerInteraction", "fields": {"interactions": [
                {"idTriggerType": "press", "events": [{"target": {"ref": gid}, "operation": "TriggerGhost"},
                                                      {"target": {"ref": fid}, "operation": "StartCase", "argument": 0}]},
                {"idTriggerType": "hint", "events": [{"target": {"ref": pid}, "operation": "Play"}]},
            ]}},
            {"id": gid, "type": "Tamboro.ZibboGloomfen.ObjectGhost",
             "fields": {"hotspot": [0, round(hotspot, 2), 0]}},
            {"id": pid, "type": "ClipPlayer",
             "fields": {"clip": {"resource": "animations/spot/SpotHint"}, "playAutomatically": False}},
            {"id": fid, "type": "Tamboro.Tools.TouchCovfefe", "fields": {"effects": [
                {"movement": "scale", "valueMax": [1.12, 0.9], "time": 0.4, "movementQt": 1}]}},
        ],
    }
    sort_by_height(ids, made, height / 2, live=False)
    won_pair_fx(ids, made, hotspot)
    return made


EFFECT_SOUNDS = "data/audio/EffectSounds"


def effect_sound(index, pitch=(1.0, 1.0)):
    """A sound of the pooled audio manager's bank, on its default source."""
    sound = {"name": {"value": "sound"}, "play": {"item": {"resource": EFFECT_SOUNDS}, "index": index}}
    if pitch != (1.0, 1.0):
        sound.update(useRandomPitch=True, slider={"limitMin": -3, "limitMax": 3, "min": pitch[0], "max": pitch[1]})
    return sound


def won_pair_fx(ids, spot, hotspot):
    """A won pair: a burst of stars from where the spot's ghost shows, and a soft sparkle, through
    the pooled effects and the pooled audio manager. The stars spread about a unit and fade within
    a second, so they never linger over a spot still to find."""
    xid, aid = ids(), ids()
    components = spot["components"]
    interaction = next(c for c in components if c["type"] == "Tamboro.ZibboGloomfen.TriggerInteraction")
    ghost = next(c for c in components if c["type"] == "Tamboro.ZibboGloomfen.ObjectGhost")
    ghost["fields"]["onWin"] = [select(interaction["id"], "win")]
    interaction["fields"]["interactions"].append(
        {"idTriggerType": "win", "events": [{"target": {"ref": xid}, "operation": "Play"},
                                            {"target": {"ref": aid}, "operation": "Play"}]})
    components += [
        {"id": xid, "type": "Tamboro.Tools.FxController", "fields": {"playMode": "Position", "resources": [
            {"name": {"value": "stars"}, "particles": {"resource": "templates/fx/StarBurst"},
             "offset": [0, round(hotspot, 2), 0]}]}},
        {"id": aid, "type": "Tamboro.Tools.AudioController",
         "fields": {"playMode": "Position", "resources": [effect_sound(0, (0.9, 1.15))]}},
    ]


FIREFLY_SWARMS = ((430, 330), (960, 250), (1490, 360))


def fireflies(ids, level):
    """Fireflies in a few small swarms above the scenery and behind the spots, inside the 4:3 safe
    area: each swarm is one small batch, so an idle level redraws only around them."""
    swarms = []
    for n, at in enumerate(level.get("fireflies", FIREFLY_SWARMS)):
        swarms.append({"id": ids(), "name": "Fireflies " + str(n + 1), "position": world(*at), "components": [
            {"id": ids(), "type": "ParticleSystem", "fields": {
                "sortingLayerName": "Default", "sortingOrder": 50, "duration": 4, "loop": True, "prewarm": True,
                "startLifetime": [3, 5], "startSpeed": [0.05, 0.25], "startSize": [0.2, 0.32],
                "startColors": ["#fff3a0", "#e8ff9a"], "drag": 0.1,
                "colorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.25, "color": [1, 1, 1, 1]},
                                               {"time": 0.55, "color": [1, 1, 1, 0.35]},
                                               {"time": 0.8, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]},
                "rateOverTime": 1.2, "maxParticles": 8, "randomSeed": 11 + n,
                "shape": {"type": "Box", "box": [1.6, 0.9], "arc": 360},
                "sprite": {"resource": "sprites/fx/glow.svg"}}}]})
    return swarms


def sort_by_height(ids, obj, feet, live):
    """What stands on the ground is drawn by where its feet are: lower on the screen is nearer, so
    a walker passing above a haystack's foot goes behind it, and below it in front. `feet` is how
    far below the object's centre its feet are, in scene pixels (a hundred sorting steps a unit).
    Scenery that never moves is sorted once; what walks is sorted as it goes."""
    for component in obj["components"]:
        if component["type"] == "SpriteRenderer":
            component["fields"]["sortingOrder"] = int(round(feet))
    obj["components"].append({"id": ids(), "type": "Tamboro.Tools.LayerSorting", "fields": {
        "sortingLayer": {"index": 2, "id": 2}, "direction": "DownToUp", "selfDestructAfterInit": not live}})


def tap_answer(ids, size, wobble=(1.08, 0.94)):
    """What makes scenery answer a tap though it hides nothing: a box to tap, a springy wobble
    and a soft sound, so no tap of a child goes unanswered."""
    cid, tid, iid, fid, sid = (ids() for _ in range(5))
    return [
        {"id": cid, "type": "BoxCollider2D", "fields": {"size": [round(size[0] / 100, 2), round(size[1] / 100, 2)]}},
        {"id": tid, "type": "Tamboro.ZibboGloomfen.OnTouch", "fields": {"onPress": [select(iid, "press")]}},
        {"id": iid, "type": "Tamboro.ZibboGloomfen.TriggerInteraction", "fields": {"interactions": [
            {"idTriggerType": "press", "events": [{"target": {"ref": fid}, "operation": "StartCase", "argument": 0},
                                                  {"target": {"ref": sid}, "operation": "PlayAudioBank"}]}]}},
        {"id": fid, "type": "Tamboro.Tools.TouchCovfefe", "fields": {"effects": [
            {"movement": "scale", "valueMax": list(wobble), "time": 0.45, "movementQt": 2}]}},
        {"id": sid, "type": "Tamboro.Tools.RemoteSoundEmmiter", "fields": {"resource": bank(7)}},
    ]


def decor_object(content, ids, spot, origin):
    """A piece of scenery drawn like a hiding spot that hides nothing (a level with fewer pairs
    keeps its art): it wobbles and answers softly at a tap."""
    width, height = svg_size(content, spot["sprite"])
    px, py = spot["at"]
    position = world(px, py)
    position = [round(position[0] - origin[0], 3), round(position[1] - origin[1], 3), 0]
    # Behind the spots, so a spot in front of it takes the tap first.
    position[2] = 0.5
    oid, rid = ids(), ids()
    decor = {"id": oid, "name": spot["name"], "position": position, "components": [
        dict(sprite(spot["sprite"], "Foreground", 0), id=rid)]
        + tap_answer(ids, spot.get("box", (width * 0.9, height * 0.9)))}
    sort_by_height(ids, decor, height / 2, live=False)
    return decor


def panning_camera(camera_components, objects, pan, ids=(5, 7, 8, 9)):
    """A scene wider than the window: the finger pans it inside the scenery, elastic at the ends."""
    centre, bounds, fit, manned = ids
    camera_components.append({"id": manned, "type": "Tamboro.ZibboGloomfen.CameraManned", "fields": {
        "targets": [{"target": {"ref": centre}, "delimitor": {"ref": bounds}}],
        "distance": 10, "useRotation": False, "reverseAxisTranslation": True,
        "sensibility": 0.8, "speedTranslation": 14}})
    objects.append({"id": centre, "name": "View Centre", "components": [
        {"id": bounds, "type": "Tamboro.ZibboGloomfen.Delimitor", "fields": {
            "limits": [pan.get("margin", 0.8), 0, pan.get("margin", 0.8), 0], "elasticity": 6}},
        {"id": fit, "type": "Tamboro.ZibboGloomfen.SceneryBounds", "fields": {
            "delimitor": {"ref": bounds}, "view": {"ref": 2}, "width": pan["width"], "height": 10.8}}]})


def celebration_buzz(objects):
    """A level won buzzes the device once, with the fanfare."""
    story = next(o for o in objects if o["id"] == 59)
    story["components"].append({"id": 69, "type": "Tamboro.Tools.Vibrate", "fields": {"timeVibration": 0.4}})
    interactions = story["components"][0]["fields"]["interactions"]
    celebrate = next(i for i in interactions if i["idTriggerType"] == "celebrate")
    celebrate["events"].append({"target": {"ref": 69}, "operation": "Vibration"})


def level_opening(objects):
    """As the cover opens on a level, its row of moons bounces: here is how far along you are."""
    pairs = next(o for o in objects if o["id"] == 74)
    pairs["components"].append({"id": 76, "type": "ClipPlayer", "fields": {
        "clip": {"resource": "animations/level/RowPop"}, "playAutomatically": False}})
    objects.append({"id": 84, "name": "Opening", "components": [
        {"id": 85, "type": "Tamboro.ZibboGloomfen.TriggerInteraction", "fields": {"interactions": [
            {"idTriggerType": "open", "events": [{"target": {"ref": 76}, "operation": "Play"}]}]}},
        {"id": 86, "type": "Tamboro.ZibboGloomfen.CinematicTrigger", "fields": {
            "typeLaunch": "Transition", "stateTransition": "Open", "onAwake": [select(85, "open")]}}]})


def wavy_object(ids, wavy):
    """A picture on a waving grid (a cobweb, a curtain) held still on one side."""
    oid = ids()
    return {"id": oid, "name": wavy["name"], "position": world(*wavy["at"]),
            "scale": [wavy.get("scale", 1), wavy.get("scale", 1), 1], "components": [
                {"id": ids(), "type": "MeshFilter"},
                {"id": ids(), "type": "MeshRenderer", "fields": {"sortingLayerName": wavy.get("layer", "Default"),
                                                                 "sortingOrder": wavy.get("order", 2)}},
                {"id": ids(), "type": "Tamboro.ZibboGloomfen.WavySprite", "fields": {
                    "texture": wavy["picture"], "staticSide": wavy.get("side", "Top"),
                    "waveDirection": wavy.get("direction", "Vertical"), "waveFrequency": wavy.get("frequency", 6),
                    "waveForce": wavy.get("force", 0.04), "waveSpeed": wavy.get("speed", 0.5)}}]}


def faint_ghost(ids, faint, walker):
    """A shy ghost that shows only as the walker's lantern comes near."""
    oid = ids()
    return {"id": oid, "name": faint.get("name", "Shy Ghost"), "position": world(*faint["at"]),
            "scale": [faint.get("scale", 0.45), faint.get("scale", 0.45), 1], "components": [
                dict(sprite(faint["sprite"], "Default", faint.get("order", 5), color=[1, 1, 1, 0]), id=ids()),
                {"id": ids(), "type": "Tamboro.ZibboGloomfen.AlphaCheck", "fields": {
                    "target": {"ref": walker}, "radiusIn": faint.get("near", 0.8), "radiusOut": faint.get("far", 2.4),
                    "slider": {"limitMin": 0, "limitMax": 255, "min": 0, "max": faint.get("opacity", 170)},
                    "blend": [[0, 1], [1, 0]]}}]}


def scenery_template(content, scenery):
    """Scenery that answers a won group: its picture, and a lit picture that fades in over it;
    both wobble and answer softly at a tap."""
    components = [{"id": 4, "type": "SpriteRenderer", "fields": {"sprite": {"resource": scenery["unlit"]},
                                                                   "sortingLayerName": "Default",
                                                                   "sortingOrder": scenery.get("order", 4)}}]
    lit = [{"id": 6, "type": "SpriteRenderer", "fields": {"sprite": {"resource": scenery["lit"]},
                                                          "sortingLayerName": "Default",
                                                          "sortingOrder": scenery.get("order", 4) + 1}},
           {"id": 7, "type": "ClipPlayer", "fields": {"clip": {"resource": "animations/scenery/SceneryWake"}}}]
    return {"type": "Template", "root": {
        "id": 1, "name": scenery["template"].split("/")[-1],
        "components": [{"id": 2, "type": "Tamboro.ZibboGloomfen.TriggerInteraction", "fields": {"interactions": [
            {"idTriggerType": "light", "triggers": [{"item": {"ref": 5}, "trigger": "enable"}]},
            {"idTriggerType": "hide", "triggers": [{"item": {"ref": 5}, "trigger": "disable"}]},
        ]}}],
        "children": [{"id": 8, "name": "Picture", "position": [0, 0, 0.5],
                      "components": tap_answer(Ids(10), [0.8 * v for v in svg_size(content, scenery["unlit"])],
                                               wobble=(1.04, 0.97)),
                      "children": [
                          {"id": 3, "name": "Unlit", "components": components},
                          {"id": 5, "name": "Lit", "active": False, "components": lit},
                      ]}]}}


def line_nodes(curves):
    """Cubic Béziers in scene pixels, each (start, control, control, end), joined end to start."""
    nodes = []
    for i, (start, c1, c2, end) in enumerate(curves):
        if i == 0:
            nodes.append({"mode": "Free", "position": world(*start), "tangentLeft": world(*start),
                          "tangentRight": world(*c1)})
        else:
            nodes[-1]["tangentRight"] = world(*c1)
        nodes.append({"mode": "Free", "position": world(*end), "tangentLeft": world(*c2),
                      "tangentRight": world(*end)})
    return nodes


def check_pairs(level):
    """The level deals the pairs it says: one spot per ghost, and kinds enough for every pair."""
    spots = [spot for spot in level["spots"] if not spot.get("decor")]
    if len(spots) != 2 * level["pairs"] or len(level["ghosts"]) < level["pairs"]:
        raise SystemExit(f"{level['scene']}: {len(spots)} spots and {len(level['ghosts'])} kinds "
                         f"for {level['pairs']} pairs")


def tap_demo(first_id):
    """A friendly hand that shows, until the level is first won, a tap on one spot and another."""
    hand = first_id + 2
    return {"id": first_id, "name": "Tap Demo", "components": [
        {"id": first_id + 1, "type": "Tamboro.ZibboGloomfen.TapDemo", "fields": {"hand": {"ref": hand}}}],
        "children": [{"id": hand, "name": "Hand", "active": False, "components": [
            dict(sprite("sprites/common/hand.svg", "UI", 60), id=hand + 1)]}]}


def on_a_cloud(title, label_id, cloud_id, width):
    """A title that reads on any art and in any language: it keeps to one line within `width`
    world units, shrinking for a long translation, and sits on the solid body of a night cloud
    grown to the words as laid out (below its bumps, inside its rounded ends)."""
    label = next(c for c in title["components"] if c["id"] == label_id)
    label["fields"].update({"width": width, "sortingOrder": 1})
    title["components"].append({"id": cloud_id + 2, "type": "Tamboro.ZibboGloomfen.TextBacking", "fields": {
        "label": {"ref": label_id}, "backing": {"ref": cloud_id + 1}, "padding": [0.35, 0.12],
        "area": [0.92, 0.6], "centre": [0.5, 0.37]}})
    title["components"].append({"id": cloud_id + 3, "type": "Tamboro.ZibboGloomfen.TextFit", "fields": {
        "label": {"ref": label_id}, "maxLines": 1, "minimumSize": 48}})
    title.setdefault("children", []).append({"id": cloud_id, "name": "Cloud", "components": [
        dict(sprite("sprites/map/title_cloud.svg", "UI", 0), id=cloud_id + 1)]})
    return title


def keyboard_ring(first_id):
    """What the arrows and the pad move between the scene's tap targets: a ring, pulsing gently,
    that the keyboard player lays over the target."""
    ring, picture = first_id, first_id + 2
    return {"id": first_id + 4, "name": "Keyboard Play", "components": [
        {"id": first_id + 5, "type": "Tamboro.ZibboGloomfen.KeyboardPlay", "fields": {"ring": {"ref": ring}}}],
        "children": [{"id": ring, "name": "Key Ring", "active": False, "components": [], "children": [
            {"id": picture, "name": "Picture", "components": [
                dict(sprite("sprites/common/key_ring.svg", "UI", 50), id=picture + 1),
                {"id": first_id + 6, "type": "ClipPlayer",
                 "fields": {"clip": {"resource": "animations/map/ButtonGlow"}}}]}]}]}


def level_music(level):
    """The levels take turns between the lullaby and the waltz (the background bank's first and
    third clips), so a whole evening of play is not one tune; a level outside the list has the
    lullaby."""
    place = levels.LEVELS.index(level) if level in levels.LEVELS else 0
    return 2 if place % 2 else 0


def telescope_view(ids, view):
    """A video in the level, fetched into the bundle cache; it plays in its frame once it is there."""
    oid, rid, vid, sid, aid = ids(), ids(), ids(), ids(), ids()
    size = view["width"] / 2.0  # the frame's hole is 2 units across
    return {"id": oid, "name": view["name"], "position": world(*view["at"]), "components": [
        {"id": rid, "type": "SpriteRenderer", "fields": {"sortingLayerName": "Background", "sortingOrder": 3}},
        {"id": vid, "type": "VideoPlayer", "fields": {"isLooping": True}},
        {"id": sid, "type": "Tamboro.Ads.VideoPlayerToSprite", "fields": {"width": view["width"]}},
        {"id": aid, "type": "Tamboro.Tools.VideoPlayerResources", "fields": {
            "files": [view["file"]], "link": view["link"],
            "onLoad": [{"target": {"ref": sid}, "operation": "Play"}]}}],
        "children": [{"id": ids(), "name": "Eyepiece", "scale": [size, size, 1],
                      "components": [dict(sprite(view["frame"], "Background", 4), id=ids())]}]}


def level_scene(content, level):
    ids = Ids(1000)
    camera = [{"id": 2, "type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": level["sky"]}}]
    objects = [
        {"id": 1, "name": "Main Camera", "position": [0, 0, -10], "components": camera},
        {"id": 3, "name": "Touch", "components": [{"id": 4, "type": "Tamboro.Tools.TouchEventManager"}]},
    ]
    if "pan" in level:
        panning_camera(camera, objects, level["pan"])
    for name, resource, at, layer, order in level["layers"]:
        objects.append({"id": ids(), "name": name, "position": world(*at),
                        "components": [dict(sprite(resource, layer, order), id=ids())]})

    spots = {spot["name"]: spot for spot in level["spots"]}
    grouped = set()
    scenery_refs = []
    for scenery in level["scenery"]:
        origin = world(*scenery["at"])
        sid, wid = ids(), ids()
        scenery_refs.append(sid)
        children = []
        for name in scenery["spots"]:
            children.append(spot_object(content, ids, spots[name], origin))
            grouped.add(name)
        objects.append({"id": sid, "template": scenery["template"], "name": scenery["name"], "position": origin,
                        "components": [{"id": wid, "type": "Tamboro.ZibboGloomfen.WinAble", "fields": {
                            "triggeredByChildren": True, "onWin": [select([sid, 2], "light")]}}],
                        "children": children})
    for spot in level["spots"]:
        if spot["name"] not in grouped:
            make = decor_object if spot.get("decor") else spot_object
            objects.append(make(content, ids, spot, [0, 0, 0]))
    check_pairs(level)

    walker = level["walker"]
    line_ids, follower_ids, walker_ids = [], [], []
    for n, (name, curves) in enumerate(walker["paths"]):
        lid = ids()
        line_ids.append(lid)
        objects.append({"id": ids(), "name": name, "components": [
            {"id": lid, "type": "Tamboro.Utils.Line", "fields": {"nodes": line_nodes(curves), "addToGlobalLine": False}}]})
    for n, (name, curves) in enumerate(walker["paths"]):
        oid, rid, fid = ids(), ids(), ids()
        walker_ids.append(oid)
        follower_ids.append(fid)
        scale = walker.get("scale", [0.7, 0.7])[n] if isinstance(walker.get("scale"), list) else walker.get("scale", 0.7)
        walking = {"id": oid, "name": walker["name"] if n == 0 else walker["name"] + " " + name.lower(),
                   "active": False, "position": world(*curves[0][0]), "scale": [scale, scale, 1],
                   "components": [
                       dict(sprite(walker["sprite"], "Foreground", 200), id=rid),
                       {"id": fid, "type": "Tamboro.Utils.LineFollower", "fields": {
                           "speed": walker.get("speed", 2.2), "useGlobalLine": False,
                           "line": {"ref": line_ids[n]}, "rendererToReverse": {"ref": rid}}}]}
        sort_by_height(ids, walking, svg_size(content, walker["sprite"])[1] / 2 * scale, live=True)
        objects.append(walking)

    for wavy in level.get("wavy", []):
        objects.append(wavy_object(ids, wavy))
    objects.extend(fireflies(ids, level))
    if "telescope" in level:
        objects.append(telescope_view(ids, level["telescope"]))
    if "faint_ghost" in level:
        objects.append(faint_ghost(ids, level["faint_ghost"], walker_ids[level["faint_ghost"].get("walker", 1)]))

    story, music, night, fanfare, leave = 60, 62, 63, 64, 65
    done = 80
    celebrate_selections = [select([ref, 2], "light") for ref in scenery_refs]
    # On another interaction: a selection back at the one that fires it is skipped.
    celebrate_selections.append(select(91, "leave", kind="Timed", delay=level.get("linger", 4.5)))
    objects.append({"id": 59, "name": "Story", "components": [
        {"id": story, "type": "Tamboro.ZibboGloomfen.TriggerInteraction", "fields": {"interactions": [
            {"idTriggerType": "appear", "triggers": [{"item": {"ref": walker_ids[0]}, "trigger": "enable"}],
             "events": [{"target": {"ref": follower_ids[0]}, "operation": "StartMove"},
                        {"target": {"ref": music}, "operation": "PlayAudioBank"},
                        {"target": {"ref": night}, "operation": "PlayAudioBank"}]},
            {"idTriggerType": "walk", "triggers": [{"item": {"ref": walker_ids[0]}, "trigger": "disable"},
                                                   {"item": {"ref": walker_ids[1]}, "trigger": "enable"}],
             "events": [{"target": {"ref": follower_ids[1]}, "operation": "StartMove"}]},
            {"idTriggerType": "celebrate", "selections": celebrate_selections,
             "triggers": [{"item": {"ref": done}, "trigger": "enable"}],
             "events": [{"target": {"ref": fanfare}, "operation": "PlayAudioBank"}]},
        ]}},
        {"id": music, "type": "Tamboro.Tools.RemoteSoundEmmiter",
         "fields": {"resource": bank(level_music(level), "Music", None, True, "data/audio/BackgroundSounds")}},
        {"id": night, "type": "Tamboro.Tools.RemoteSoundEmmiter",
         "fields": {"resource": bank(1, "Ambience", 1, True, "data/audio/BackgroundSounds")}},
        {"id": fanfare, "type": "Tamboro.Tools.RemoteSoundEmmiter", "fields": {"resource": bank(5)}},
        {"id": 67, "type": "Tamboro.ZibboGloomfen.LoadLevel",
         "fields": {"toDo": "Selection", "selectionLevel": levels.MAP_SCENE}},
        {"id": 68, "type": "Tamboro.ZibboGloomfen.HomeButton",
         "fields": {"onPressBack": [{"target": {"ref": 67}, "operation": "OnClickEvent"}]}},
    ]})

    # Won: on to the map, where the next level has opened; after the last level, the end.
    objects.append({"id": 90, "name": "Way On", "components": [
        {"id": 91, "type": "Tamboro.ZibboGloomfen.TriggerInteraction", "fields": {"interactions": [
            {"idTriggerType": "leave", "events": [{"target": {"ref": leave}, "operation": "OnClickEvent"}]}]}},
        {"id": leave, "type": "Tamboro.ZibboGloomfen.LoadLevel",
         "fields": {"toDo": "Selection", "selectionLevel": level.get("next", levels.MAP_SCENE)}}]})
    objects.append({"id": 70, "name": "Level", "components": [
        {"id": 71, "type": "Tamboro.ZibboGloomfen.LevelManager", "fields": {
            "progression": [
                {"progression": 0, "selections": [select(story, "appear")]},
                {"progression": 50, "selections": [select(story, "walk")]},
                {"progression": 100, "selections": [select(story, "celebrate")]},
            ],
            "select1": bank(0), "select2": bank(1), "win": bank(2)}},
        {"id": 72, "type": "Tamboro.ZibboGloomfen.IdleHint"},
    ]})
    objects.append({"id": 74, "name": "Pairs", "position": world(960, 52), "components": [
        {"id": 75, "type": "Tamboro.ZibboGloomfen.PairProgress", "fields": {
            "emptySprite": {"resource": "sprites/common/moon_empty.svg"},
            "fullSprite": {"resource": "sprites/common/moon_full.svg"}, "spacing": 0.78}}]})
    objects.append({"id": done, "name": "Well Done", "active": False, "position": [0, 2.2, 0], "components": [
        {"id": 81, "type": "TextLabel", "fields": {"text": "Well done!", "fontSize": 110, "color": "#ffd35c",
                                                     "sortingLayerName": "UI"}},
        {"id": 82, "type": "Tamboro.Tools.Translation",
         "fields": {"category": 2, "catName": "Level", "entry": 0, "entName": "WellDone"}}]})
    on_a_cloud(objects[-1], 81, 920, 12.0)
    level_opening(objects)
    celebration_buzz(objects)
    objects.extend(level.get("extra_objects", []))
    objects.append(keyboard_ring(900))
    objects.append(tap_demo(910))
    if "pan" in level:
        # What tells the child how far along it is stays on the screen while the scenery pans.
        hud = [o for o in objects if o["id"] in (74, done)]
        for o in hud:
            objects.remove(o)
            o["position"] = [o["position"][0], o["position"][1], 10]
        objects[0]["children"] = hud
    return {"type": "Scene", "objects": objects}


BUTTON_IDS = {"locked": "5b0c7b6e-1f0e-4d55-9a3e-0c1d2e3f4a51", "available": "5b0c7b6e-1f0e-4d55-9a3e-0c1d2e3f4a52",
              "win": "5b0c7b6e-1f0e-4d55-9a3e-0c1d2e3f4a53", "touch": "5b0c7b6e-1f0e-4d55-9a3e-0c1d2e3f4a54",
              "touchLocked": "5b0c7b6e-1f0e-4d55-9a3e-0c1d2e3f4a55"}


def button_template():
    """A level's button on the map: a plate with the level's picture, its number, and what shows
    its status (a lock and a dimmed picture, a warm glow, a star) played by its interactions."""
    def part(oid, name, picture, order, active=True, extra=()):
        return {"id": oid, "name": name, "active": active, "components": [
            {"id": oid + 1, "type": "SpriteRenderer", "fields": {"sprite": {"resource": "sprites/map/" + picture},
                                                                 "sortingLayerName": "Foreground",
                                                                 "sortingOrder": order}}] + list(extra)}

    def show(*pairs):
        return [{"item": {"ref": ref}, "trigger": "enable" if on else "disable"} for ref, on in pairs]

    def container(key, triggers=(), events=()):
        return {"name": {"value": BUTTON_IDS[key]}, "triggers": list(triggers), "events": list(events)}

    glow_pulse = {"id": 32, "type": "ClipPlayer", "fields": {"clip": {"resource": "animations/map/ButtonGlow"}}}
    lock_wiggle = {"id": 42, "type": "ClipPlayer",
                   "fields": {"clip": {"resource": "animations/spot/SpotWiggle"}, "playAutomatically": False}}
    return {"type": "Template", "root": {
        "id": 1, "name": "Level Button",
        "components": [
            {"id": 2, "type": "CircleCollider2D", "fields": {"radius": 1.05}},
            {"id": 3, "type": "Tamboro.ZibboGloomfen.ButtonStoryStatus", "fields": {
                "_loadLevel": {"ref": 4}, "_controller": {"ref": 5},
                "animationButton_locked": {"value": BUTTON_IDS["locked"]},
                "animationButton_available": {"value": BUTTON_IDS["available"]},
                "animationButton_win": {"value": BUTTON_IDS["win"]},
                "animationButton_touch": {"value": BUTTON_IDS["touch"]},
                "animationButton_touchLocked": {"value": BUTTON_IDS["touchLocked"]}}},
            {"id": 4, "type": "Tamboro.ZibboGloomfen.LoadLevel",
             "fields": {"levelsToLoad": {"resource": "data/LevelData"}, "toDo": "Nothing"}},
            {"id": 5, "type": "Tamboro.Tools.InteractionController", "fields": {"resources": [
                container("locked", show((40, True), (50, True), (30, False), (60, False))),
                container("available", show((40, False), (50, False), (30, True), (60, False))),
                container("win", show((40, False), (50, False), (30, False), (60, True))),
                container("touch", events=[{"target": {"ref": 6}, "operation": "Play"}]),
                container("touchLocked", events=[{"target": {"ref": 42}, "operation": "Play"}]),
            ]}},
        ],
        "children": [
            part(20, "Last Played", "last_played.svg", 8, active=False),
            part(30, "Glow", "glow.svg", 9, active=False, extra=[glow_pulse]),
            part(10, "Plate", "plate.svg", 10),
            {"id": 12, "name": "Picture", "components": [
                {"id": 13, "type": "SpriteRenderer", "fields": {"sortingLayerName": "Foreground", "sortingOrder": 11}}]},
            part(50, "Shade", "shade.svg", 12, active=False),
            dict(part(40, "Lock", "lock.svg", 13, active=False, extra=[lock_wiggle]), position=[0.62, -0.62, 0],
                 scale=[0.75, 0.75, 1]),
            dict(part(60, "Star", "star.svg", 14, active=False), position=[0.72, 0.72, 0]),
            {"id": 70, "name": "Number", "position": [-0.75, -0.75, 0], "children": [
                part(72, "Badge", "badge.svg", 15),
                {"id": 74, "name": "Digit", "components": [
                    {"id": 75, "type": "TextLabel", "fields": {"text": "1", "fontSize": 44, "color": "#2a1f3d",
                                                                 "sortingLayerName": "Foreground", "sortingOrder": 16}},
                    {"id": 76, "type": "Tamboro.Tools.Translation"}]}]},
        ]}}


def bouncing_level_button(template):
    """A level's button bounces under the finger by a minified clip (the last press wins) and taps
    through the pooled audio manager."""
    root = template["root"]
    root["components"] += [
        {"id": 6, "type": "Tamboro.Tools.AnimationMinifiedController", "fields": {
            "onlyLastOneInstance": True, "playMode": "Position", "resources": [
                {"name": {"value": "press"}, "clip": {"resource": "animations/map/ButtonBounce"},
                 "target": {"ref": 1}, "timeScale": 1}]}},
        {"id": 7, "type": "Tamboro.Tools.AudioController", "fields": {"playMode": "Position",
                                                                      "resources": [effect_sound(1)]}}]
    controller = next(c for c in root["components"] if c["id"] == 5)
    for container in controller["fields"]["resources"]:
        if container["name"]["value"] in (BUTTON_IDS["touch"], BUTTON_IDS["touchLocked"]):
            container["events"].append({"target": {"ref": 7}, "operation": "Play"})
    return template


def bouncing_home_button(home):
    """The map's home button bounces and taps as the level buttons do."""
    home["components"] += [
        {"id": 217, "type": "Tamboro.Tools.AnimationMinifiedController", "fields": {
            "onlyLastOneInstance": True, "playMode": "Position", "resources": [
                {"name": {"value": "press"}, "clip": {"resource": "animations/map/ButtonBounce"},
                 "target": {"ref": home["id"]}, "timeScale": 1}]}},
        {"id": 218, "type": "Tamboro.Tools.AudioController",
         "fields": {"playMode": "Position", "resources": [effect_sound(1)]}}]
    press = next(c for c in home["components"] if c["id"] == 214)["fields"]["interactions"][0]
    press["events"][:0] = [{"target": {"ref": 217}, "operation": "Play"}, {"target": {"ref": 218}, "operation": "Play"}]


def map_width(content):
    """How wide the map's buttons and home button reach, centred on the scene, in world units."""
    ring = svg_size(content, "sprites/map/last_played.svg")[0] / 200.0
    reach = max(abs(world(*level["map_at"])[0]) + ring for level in levels.LEVELS)
    home = svg_size(content, "sprites/map/home.svg")[0] / 200.0
    reach = max(reach, abs(world(*MAP_HOME)[0]) + home)
    return round(2 * reach + 0.2, 2)


MAP_HOME = (330, 130)


def fit_map_to_narrow_windows(content, camera, objects):
    """Every button and the home button in view from 5:4 on: a narrower window sees more of the
    meadow below instead of losing the map's sides."""
    camera.append({"id": 244, "type": "Tamboro.ZibboGloomfen.FitWidth",
                   "fields": {"width": map_width(content), "orthographicSize": 5.4}})
    objects.append({"id": 245, "name": "Meadow Below", "position": [0, -7.4, 0], "components": [
        dict(sprite("sprites/map/ground_below.svg", "Default", 0), id=246)]})


def map_scene(content):
    camera = [{"id": 2, "type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#161a48"}}]
    objects = [
        {"id": 1, "name": "Main Camera", "position": [0, 0, -10], "components": camera},
        {"id": 3, "name": "Touch", "components": [{"id": 4, "type": "Tamboro.Tools.TouchEventManager"}]},
        {"id": 5, "name": "Sky", "position": [0, 0, 0], "components": [
            dict(sprite("sprites/common/sky.svg", "Background", 0), id=6)]},
        {"id": 7, "name": "Moon", "position": world(1480, 165), "scale": [0.7, 0.7, 1], "components": [
            dict(sprite("sprites/level1/moon.svg", "Background", 1), id=8)]},
        {"id": 9, "name": "Night Path", "position": [0, 0, 0], "components": [
            dict(sprite("sprites/map/ground.svg", "Default", 0), id=11)]},
    ]
    # The title rides with the camera, so it stays in view however the map sits in the window.
    # It sits on a cloud, so the stars of the sky stay out of its words.
    objects[0]["children"] = [{"id": 230, "name": "Title", "position": [0, 4.32, 10], "components": [
        dict(sprite("sprites/map/title_cloud.svg", "UI", 0), id=231)], "children": [
        {"id": 232, "name": "Words", "position": [0, -0.2, 0], "components": [
            {"id": 233, "type": "TextLabel", "fields": {"text": "Choose a level", "fontSize": 64, "color": "#ffd35c",
                                                        "width": 7.2, "sortingLayerName": "UI", "sortingOrder": 1}},
            {"id": 234, "type": "Tamboro.Tools.Translation", "fields": translation(content, "Map", "ChooseLevel")}]}]}]
    buttons = []
    for index, level in enumerate(levels.LEVELS):
        bid = 100 + index * 10
        buttons.append(bid)
        width, height = svg_size(content, level["icon"])
        fit = round(150.0 / max(width, height), 3)
        objects.append({"id": bid, "template": "templates/map/LevelButton", "name": "Level " + str(index + 1),
                        "position": world(*level["map_at"]), "overrides": [
                            {"target": 3, "fields": {"freeLevel": index == 0}},
                            {"target": 4, "fields": {"loadFrom": index - 1}},
                            {"target": 12, "scale": [fit, fit, 1]},
                            {"target": 13, "fields": {"sprite": {"resource": level["icon"]}}},
                            {"target": 75, "fields": {"text": str(index + 1)}},
                            {"target": 76, "fields": translation(content, "Map", "Number" + str(index + 1))},
                        ]})
    objects.append({"id": 200, "name": "Last Played", "components": [
        {"id": 201, "type": "Tamboro.Tools.InteractionController", "fields": {"resources": [
            {"name": {"value": "last-played-" + str(i + 1)},
             "triggers": [{"item": {"ref": [bid, 20]}, "trigger": "enable"}]} for i, bid in enumerate(buttons)]}},
        {"id": 202, "type": "Tamboro.ZibboGloomfen.ZibboSelection"},
    ]})
    objects.append({"id": 210, "name": "Home", "position": world(*MAP_HOME), "components": [
        dict(sprite("sprites/map/home.svg", "Foreground", 20), id=211),
        {"id": 212, "type": "CircleCollider2D", "fields": {"radius": 0.65}},
        {"id": 213, "type": "Tamboro.ZibboGloomfen.OnTouch", "fields": {"onPress": [select(214, "press")]}},
        {"id": 214, "type": "Tamboro.ZibboGloomfen.TriggerInteraction", "fields": {"interactions": [
            {"idTriggerType": "press", "events": [{"target": {"ref": 215}, "operation": "OnClickEvent"}]}]}},
        {"id": 215, "type": "Tamboro.ZibboGloomfen.LoadLevel", "fields": {"toDo": "Selection", "selectionLevel": "Menu"}},
        {"id": 216, "type": "Tamboro.ZibboGloomfen.HomeButton",
         "fields": {"onPressBack": [{"target": {"ref": 215}, "operation": "OnClickEvent"}]}},
    ]})
    bouncing_home_button(objects[-1])
    # The lullaby on the menu's source, which starts it at a random bar: coming back to the map
    # between levels does not start it over from its first bar each time.
    objects.append({"id": 220, "name": "Music", "components": [
        {"id": 221, "type": "Tamboro.Tools.RemoteSoundEmmiter",
         "fields": {"resource": bank(0, "Music", 2, True, "data/audio/BackgroundSounds")}},
        {"id": 222, "type": "Tamboro.Tools.RemoteSoundEmmiter",
         "fields": {"resource": bank(1, "Ambience", 1, True, "data/audio/BackgroundSounds")}},
        {"id": 223, "type": "Tamboro.ZibboGloomfen.PlayOnStart",
         "fields": {"onStart": [{"target": {"ref": 221}, "operation": "PlayAudioBank"},
                                {"target": {"ref": 222}, "operation": "PlayAudioBank"}]}},
    ]})
    objects.append(bonus_levels_object())
    # A window narrower than the buttons reach (4:3 and below) pans them with the finger; a wider
    # one shows them all and does not move.
    panning_camera(camera, objects, {"width": map_width(content), "margin": 0.4}, ids=(240, 241, 242, 243))
    fit_map_to_narrow_windows(content, camera, objects)
    objects.append(keyboard_ring(900))
    return {"type": "Scene", "objects": objects}


def end_scene():
    kinds = ["Snow", "Lemon", "Tangerine", "Rose", "Lilac", "Sky", "Mint", "Coral", "Teal", "Berry", "Cocoa", "Ocean"]
    objects = [
        {"id": 1, "name": "Main Camera", "position": [0, 0, -10], "components": [
            {"id": 2, "type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#161a48"}}]},
        {"id": 3, "name": "Touch", "components": [{"id": 4, "type": "Tamboro.Tools.TouchEventManager"}]},
        {"id": 5, "name": "Sky", "components": [dict(sprite("sprites/common/sky.svg", "Background", 0), id=6)]},
        {"id": 7, "name": "Moon", "position": world(1560, 190), "scale": [0.8, 0.8, 1], "components": [
            dict(sprite("sprites/level1/moon.svg", "Background", 1), id=8)]},
        {"id": 9, "name": "Hills", "components": [dict(sprite("sprites/level1/hills_far.svg", "Background", 2), id=10)]},
        {"id": 11, "name": "Meadow", "components": [dict(sprite("sprites/level1/ground.svg", "Default", 0), id=12)]},
        {"id": 13, "name": "Lanterns", "position": world(960, 470), "components": [
            dict(sprite("sprites/level1/lanterns_on.svg", "Default", 1), id=14)]},
    ]
    for i, kind in enumerate(kinds):
        row, col = divmod(i, 6)
        px = 390 + col * 228 + (114 if row else 0)
        py = 700 + row * 200
        oid = 100 + i * 10
        objects.append({"id": oid, "name": "Dancing " + kind, "position": world(px, py), "components": [
            {"id": oid + 1, "type": "ClipPlayer", "fields": {"clip": {"resource": "animations/end/GhostBob"},
                                                            "speed": round(0.8 + 0.07 * ((i * 5) % 7), 2)}}],
            "children": [{"id": oid + 2, "name": "Body", "scale": [0.7, 0.7, 1], "components": [
                dict(sprite("sprites/ghosts/ghost_" + kind.lower() + ".svg", "Foreground", 100 + row * 10), id=oid + 3)]}]})
    objects.append({"id": 300, "name": "Hooray", "position": [-0.8, 3.3, 0], "components": [
        {"id": 301, "type": "TextLabel", "fields": {"text": "You found every ghost!", "fontSize": 96,
                                                    "color": "#ffd35c", "sortingLayerName": "UI"}},
        {"id": 302, "type": "Tamboro.Tools.Translation",
         "fields": {"category": 2, "catName": "Level", "entry": 1, "entName": "TheEnd"}}]})
    # Left of the moon, cloud and all, in every language.
    on_a_cloud(objects[-1], 301, 306, 8.8)
    objects.append({"id": 310, "name": "The End", "components": [
        {"id": 311, "type": "Tamboro.ZibboGloomfen.EndGameNotifier"},
        {"id": 312, "type": "Tamboro.Tools.RemoteSoundEmmiter", "fields": {"resource": bank(5)}},
        {"id": 313, "type": "Tamboro.Tools.RemoteSoundEmmiter",
         "fields": {"resource": bank(0, "Music", None, True, "data/audio/BackgroundSounds")}},
        {"id": 314, "type": "Tamboro.ZibboGloomfen.LoadLevel", "fields": {"toDo": "Selection", "selectionLevel": "Menu"}},
        {"id": 315, "type": "Tamboro.ZibboGloomfen.PlayOnStart",
         "fields": {"onStart": [{"target": {"ref": 312}, "operation": "PlayAudioBank"},
                                {"target": {"ref": 313}, "operation": "PlayAudioBank"}],
                    "delay": 9.0, "onDelay": [{"target": {"ref": 314}, "operation": "OnClickEvent"}]}},
        {"id": 316, "type": "Tamboro.ZibboGloomfen.HomeButton",
         "fields": {"onPressBack": [{"target": {"ref": 314}, "operation": "OnClickEvent"}]}},
    ]})
    end_cheer(objects, len(kinds))
    end_confetti(objects)
    return {"type": "Scene", "objects": objects}


def end_confetti(objects):
    """The cheer throws confetti from the top of the 4:3 safe area (behind the dancing ghosts, so
    none is hidden), and its fanfare is a sound emitter that plays the fanfare with a pop."""
    the_end = next(o for o in objects if o["id"] == 310)
    fanfare = next(c for c in the_end["components"] if c["id"] == 312)
    fanfare.update(type="Tamboro.Tools.SoundEmitter", fields={"playMode": "All", "resource": [
        dict(bank(5), _name="fanfare"), dict(bank(6), _name="pop")]})
    cheer = next(o for o in objects if o["id"] == 319)["components"][0]["fields"]["resources"]
    for container in cheer:
        for event in container.get("events", []):
            if event["target"].get("ref") == 312:
                event["operation"] = "Play"
        if container["name"]["value"] == "cheer":
            container["events"].append({"target": {"ref": 331}, "operation": "Play"})
    objects.append({"id": 330, "name": "Confetti", "position": world(960, 30), "components": [
        {"id": 331, "type": "Tamboro.Tools.FxController", "fields": {"playMode": "Position", "resources": [
            {"name": {"value": "confetti"}, "particles": {"resource": "templates/fx/Confetti"}}]}}]})


def end_cheer(objects, dancers):
    """The end's little show: the child watches while the cover opens on the cheer (the words pop
    up with the fanfare); when they have popped, the dancing ghosts hop when tapped."""
    modes = {"resource": "data/GameStatesDatabase"}
    cheer = 320

    def selector(*ids):
        return {"controller": {"ref": cheer}, "selectedValues": [{"selectedValue": i} for i in ids]}

    def mode(name):
        return {"target": modes, "operation": "SetMode", "argument": name}

    hooray = next(o for o in objects if o["id"] == 300)
    hooray["active"] = False
    hooray["components"] += [
        {"id": 303, "type": "ClipPlayer", "fields": {"clip": {"resource": "animations/end/HoorayPop"}}},
        {"id": 304, "type": "Tamboro.Tools.AnimationEvent", "fields": {"onAnimationEvent": [selector("dance")]}}]
    the_end = next(o for o in objects if o["id"] == 310)
    on_start = next(c for c in the_end["components"] if c["id"] == 315)["fields"]["onStart"]
    on_start[:] = [call for call in on_start if call["target"]["ref"] != 312]
    containers = [
        {"name": {"value": "hush"}, "events": [mode("Watching")]},
        {"name": {"value": "cheer"}, "triggers": [{"item": {"ref": 300}, "trigger": "enable"}],
         "events": [{"target": {"ref": 312}, "operation": "PlayAudioBank"}]},
        {"name": {"value": "dance"}, "events": [mode("Playing")]},
    ]
    for i in range(dancers):
        oid = 100 + i * 10
        dancer = next(o for o in objects if o["id"] == oid)
        body = dancer["children"][0]
        body["components"].append({"id": oid + 4, "type": "ClipPlayer", "fields": {
            "clip": {"resource": "animations/end/GhostHop"}, "playAutomatically": False}})
        dancer["components"] += [
            {"id": oid + 5, "type": "CircleCollider2D", "fields": {"radius": 0.7}},
            {"id": oid + 6, "type": "Tamboro.Tools.OnTouch", "fields": {"onPress": [selector("hop-" + str(i))]}},
            {"id": oid + 7, "type": "Tamboro.Tools.RandomStartAnimation"}]
        containers.append({"name": {"value": "hop-" + str(i)},
                           "events": [{"target": {"ref": oid + 4}, "operation": "Play"}]})
    objects.append({"id": 319, "name": "Cheer", "components": [
        {"id": cheer, "type": "Tamboro.Tools.InteractionController", "fields": {"resources": containers}},
        {"id": 321, "type": "Tamboro.Tools.CinematicEvent", "fields": {"typeLaunch": "Awake",
                                                                       "onAwake": [selector("hush")]}},
        {"id": 322, "type": "Tamboro.Tools.CinematicEvent", "fields": {"typeLaunch": "Transition",
                                                                       "stateTransition": "Open",
                                                                       "onAwake": [selector("cheer")]}},
        # As the cover closes on the way out, every ghost hops goodbye; and the child plays again
        # wherever it goes, even when it leaves before the cheer has popped.
        {"id": 323, "type": "Tamboro.Tools.OnTransition", "fields": {
            "onClosing": [selector("dance", *("hop-" + str(i) for i in range(dancers)))]}}]})


def translation(content, category, entry):
    """The fields of a Translation for the table's text category/entry, found by name so the
    indices follow the table; a text the table lacks stops the generator."""
    table = json.loads((content / "Translations" / "TranslationsAsset.json").read_text())
    for c, cat in enumerate(table["fields"]["categories"]):
        if cat["name"] == category:
            for e, ent in enumerate(cat["entries"]):
                if ent["name"] == entry:
                    return {"category": c, "catName": category, "entry": e, "entName": entry}
    raise SystemExit(f"the translation table has no text {category}/{entry}")


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n")
    print(path)


def bonus_levels_object():
    """What puts the levels that arrive in bundles on the map, after the built-in ones."""
    return {"id": 250, "name": "Bonus Levels", "components": [
        {"id": 251, "type": "Tamboro.ZibboGloomfen.BonusLevels", "fields": {
            "buttonTemplate": {"resource": "templates/map/LevelButton"},
            "levelsToLoad": {"resource": "data/LevelData"},
            "ringDot": {"resource": "sprites/map/ring_dot.svg"},
            "firstPlace": world(*levels.BONUS["map_at"]), "step": [1.8, 0, 0]}}]}


def bonus_bundle(content, bundle):
    """The bonus level and its scenery template, into the folder the build packs into its bundle."""
    level = levels.BONUS
    for scenery in level["scenery"]:
        write_json(bundle / (scenery["template"] + ".json"), scenery_template(bundle, scenery))
    write_json(bundle / "scenes" / (level["scene"] + ".json"), level_scene(content, level))


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else CONTENT
    bonus_bundle(content, content.parent / "bundles" / "bonus")
    for level in levels.LEVELS:
        for scenery in level["scenery"]:
            if "unlit" in scenery:
                write_json(content / (scenery["template"] + ".json"), scenery_template(content, scenery))
        write_json(content / "scenes" / (level["scene"] + ".json"), level_scene(content, level))
    write_json(content / "templates" / "map" / "LevelButton.json", bouncing_level_button(button_template()))
    write_json(content / "scenes" / (levels.MAP_SCENE + ".json"), map_scene(content))
    write_json(content / "scenes" / "End.json", end_scene())
    write_json(content / "data" / "LevelData.json", {
        "type": "Tamboro.ZibboGloomfen.LevelData", "name": "LevelData", "fields": {
            "mapScene": levels.MAP_SCENE,
            "levels": [{"scene": level["scene"], "selectionGhost": level["ghosts"]} for level in levels.LEVELS]}})
    templates = ["templates/interactions/Lanterns"] + [
        scenery["template"] for level in levels.LEVELS for scenery in level["scenery"] if "unlit" in scenery]
    write_json(content / "InteractablePrefab" / "InteractablePrefab.json", {
        "type": "Tamboro.ZibboGloomfen.InteractablePrefab", "name": "InteractablePrefab",
        "fields": {"prefabs": [{"resource": template} for template in templates]}})


if __name__ == "__main__":
    main()
