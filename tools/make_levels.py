#!/usr/bin/env python3
"""Writes the level scenes (content/scenes/LevelN.json), their scenery templates, the level list
(data/LevelData.json) and the list of interaction templates from the short descriptions in
tools/levels.py. The build list (scenes/build.json) is kept by hand.

Every level gets the same frame: a camera, the touch dispatcher, its layers, its hiding spots
(each one wiggles when the idle hint fires), its group of scenery that wakes when its spots are
won, a walker on two paths, music and night sounds, the row of moons, the story steps at 0, 50 and
100 %, and the way on to the map once the level is won.

Positions in the descriptions are scene pixels of the 1920x1080 frame (origin top-left, y down),
100 pixels to a world unit. Spots and story stay inside the safe rectangle x 240..1680, which
every window from 4:3 to 21:9 shows; the layers reach 2520 pixels wide for the widest.
Standard library only; deterministic. Usage: tools/make_levels.py [content folder]
"""

import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import levels  # noqa: E402

SAFE_LEFT, SAFE_RIGHT = 240, 1680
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
    if not SAFE_LEFT <= px - width / 2 and px + width / 2 <= SAFE_RIGHT:
        raise SystemExit(f"{spot['name']} reaches outside the safe rectangle")
    position = world(px, py)
    position = [round(position[0] - origin[0], 3), round(position[1] - origin[1], 3), 0]
    box = spot.get("box", (width * 0.9, height * 0.9))
    hotspot = spot.get("hotspot", height / 200.0 + 0.45)
    oid, rid, cid, tid, iid, gid, pid, fid = (ids() for _ in range(8))
    return {
        "id": oid,
        "name": spot["name"],
        "position": position,
        "components": [
            dict(sprite(spot["sprite"], "Foreground", spot.get("order", 40 + int(py / 12))), id=rid),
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
             "fields": {"clip": {"resource": "animations/spot/SpotWiggle"}, "playAutomatically": False}},
            {"id": fid, "type": "Tamboro.Tools.TouchCovfefe", "fields": {"effects": [
                {"movement": "scale", "valueMax": [1.12, 0.9], "time": 0.4, "movementQt": 1}]}},
        ],
    }


def panning_camera(camera_components, objects, pan):
    """A scene wider than the window: the finger pans it inside the scenery, elastic at the ends."""
    centre, bounds, fit = 5, 7, 8
    camera_components.append({"id": 9, "type": "Tamboro.ZibboGloomfen.CameraManned", "fields": {
        "targets": [{"target": {"ref": centre}, "delimitor": {"ref": bounds}}],
        "distance": 10, "useRotation": False, "reverseAxisTranslation": True,
        "sensibility": 0.8, "speedTranslation": 14}})
    objects.append({"id": centre, "name": "View Centre", "components": [
        {"id": bounds, "type": "Tamboro.ZibboGloomfen.Delimitor", "fields": {
            "limits": [pan.get("margin", 0.8), 0, pan.get("margin", 0.8), 0], "elasticity": 6}},
        {"id": fit, "type": "Tamboro.ZibboGloomfen.SceneryBounds", "fields": {
            "delimitor": {"ref": bounds}, "view": {"ref": 2}, "width": pan["width"], "height": 10.8}}]})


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


def scenery_template(scenery):
    """Scenery that answers a won group: its picture, and a lit picture that fades in over it."""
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
        "children": [
            {"id": 3, "name": "Unlit", "components": components},
            {"id": 5, "name": "Lit", "active": False, "components": lit},
        ]}}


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
            objects.append(spot_object(content, ids, spot, [0, 0, 0]))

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
        objects.append({"id": oid, "name": walker["name"] if n == 0 else walker["name"] + " " + name.lower(),
                        "active": False, "position": world(*curves[0][0]), "scale": [scale, scale, 1],
                        "components": [
                            dict(sprite(walker["sprite"], "Foreground", 200), id=rid),
                            {"id": fid, "type": "Tamboro.Utils.LineFollower", "fields": {
                                "speed": walker.get("speed", 2.2), "useGlobalLine": False,
                                "line": {"ref": line_ids[n]}, "rendererToReverse": {"ref": rid}}}]})

    for wavy in level.get("wavy", []):
        objects.append(wavy_object(ids, wavy))
    if "faint_ghost" in level:
        objects.append(faint_ghost(ids, level["faint_ghost"], walker_ids[level["faint_ghost"].get("walker", 1)]))

    story, music, night, fanfare, leave = 60, 62, 63, 64, 65
    done = 80
    celebrate_selections = [select([ref, 2], "light") for ref in scenery_refs]
    celebrate_selections.append(select(story, "leave", kind="Timed", delay=level.get("linger", 4.5)))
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
            {"idTriggerType": "leave", "events": level.get("leave", [])},
        ]}},
        {"id": music, "type": "Tamboro.Tools.RemoteSoundEmmiter",
         "fields": {"resource": bank(0, "Music", None, True, "data/audio/BackgroundSounds")}},
        {"id": night, "type": "Tamboro.Tools.RemoteSoundEmmiter",
         "fields": {"resource": bank(1, "Ambience", 1, True, "data/audio/BackgroundSounds")}},
        {"id": fanfare, "type": "Tamboro.Tools.RemoteSoundEmmiter", "fields": {"resource": bank(5)}},
    ] + level.get("story_components", [])})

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
    objects.extend(level.get("extra_objects", []))
    if "pan" in level:
        # What tells the child how far along it is stays on the screen while the scenery pans.
        hud = [o for o in objects if o["id"] in (74, done)]
        for o in hud:
            objects.remove(o)
            o["position"] = [o["position"][0], o["position"][1], 10]
        objects[0]["children"] = hud
    return {"type": "Scene", "objects": objects}


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n")
    print(path)


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else CONTENT
    for level in levels.LEVELS:
        for scenery in level["scenery"]:
            if "unlit" in scenery:
                write_json(content / (scenery["template"] + ".json"), scenery_template(scenery))
        write_json(content / "scenes" / (level["scene"] + ".json"), level_scene(content, level))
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
