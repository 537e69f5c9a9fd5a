#!/usr/bin/env python3
"""Writes the pop-ups and the dialog box set: the parental gate, the star rating, the information
panel, the settings panel, the dialog frame with its text, button and row templates, the rating counter's settings,
and the dialog data (one box and its event data). All share one look: a dimmed night behind a
rounded night-blue window that pops in and out, big lantern-yellow buttons, an icon.

Canvas units are those of the menu: 1280 x 720, expanded to the screen.
Standard library only; deterministic. Usage: tools/make_popups.py [content folder]
"""

import json
import math
import sys
from pathlib import Path

CONTENT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
SPRITES = "sprites/dialogs/"

# Addresses of the maker: settings of this build.
STORE_PAGE = "https://gloomfen.example/rate"
# The maker's page in each store: every game of theirs.
MAKER_GOOGLE = "https://play.google.com/store/apps/dev?id=com.tamboro"
MAKER_APPLE = "https://apps.apple.com/developer/com.tamboro"
MAKER_AMAZON = "https://www.amazon.com/s?i=mobile-apps&k=com.tamboro"
OTHER_GAMES = "https://gloomfen.example/games"
PRIVACY = "https://gloomfen.example/privacy"
SUPPORT_MAIL = "hello@gloomfen.example"

# The gate's feedback interactions, named in data/GUIDData.
GATE_WRONG = "ca4956a1-6b06-4045-823c-ef3e360aa598"
GATE_RIGHT = "20ece3fe-38db-423e-8dd5-ee1f509e3e1b"

# Translation table addresses: (category, name, entry, name).
T = {
    "Close": (0, "Menu", 5, "Close"),
    "Information": (0, "Menu", 6, "Information"),
    "Settings": (0, "Menu", 1, "Settings"),
    "ForParents": (3, "Gate", 0, "ForParents"),
    "AskGrownUp": (3, "Gate", 1, "AskGrownUp"),
    "YearOfBirth": (3, "Gate", 2, "YearOfBirth"),
    "YearOfBirthAgain": (3, "Gate", 4, "YearOfBirthAgain"),
    "LikeTheGame": (4, "Rating", 0, "LikeTheGame"),
    "RateNow": (4, "Rating", 2, "RateNow"),
    "Later": (4, "Rating", 3, "Later"),
    "TellUs": (4, "Rating", 5, "TellUsMore"),
    "ContactUs": (5, "Information", 1, "ContactUs"),
    "OtherGames": (5, "Information", 2, "OtherGames"),
    "Privacy": (5, "Information", 3, "Privacy"),
    "Version": (5, "Information", 0, "Version"),
    "About": (5, "Information", 4, "About"),
    "Credits": (5, "Information", 5, "Credits"),
    "WriteAbove": (6, "Mail", 0, "WriteAbove"),
}


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def node(ids, name, components, children=(), active=True):
    obj = {"id": ids(), "name": name}
    if not active:
        obj["active"] = False
    obj["components"] = [dict(c, id=ids()) if "id" not in c else c for c in components]
    if children:
        obj["children"] = list(children)
    return obj


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def image(sprite, **fields):
    return comp("Image", sprite={"resource": SPRITES + sprite}, **fields)


def translated(key):
    category, cat_name, entry, ent_name = T[key]
    return comp("Tamboro.Tools.Translation", category=category, catName=cat_name, entry=entry, entName=ent_name)


def label(ids, name, text, key, size, pos=(0, 0), box=(760, 90), color="#fff3c4"):
    return node(ids, name, [
        comp("RectTransform", **rect(pos=pos, size=box)),
        comp("Text", text=text, fontSize=size, alignment="MiddleCenter", color=color, raycastTarget=False),
        translated(key),
    ])


def wide_button(ids, name, text, key, pos, extra=(), sprite="button_wide.svg", text_color="#34397e"):
    button = {"type": "Button", "id": ids(), "fields": {
        "colors": {"highlightedColor": [1, 1, 0.92, 1], "pressedColor": [0.85, 0.8, 0.7, 1]}}}
    return node(ids, name, [
        comp("RectTransform", **rect(pos=pos, size=(380, 140))),
        image(sprite, hitPadding=[12, 12, 12, 12]),
        button,
        *extra,
    ], [
        fitted_label(node(ids, "Label", [
            comp("RectTransform", **rect((0, 0), (1, 1), pos=(0, 6), size=(-40, -30))),
            comp("Text", text=text, fontSize=40, alignment="MiddleCenter", color=text_color, raycastTarget=False),
            translated(key),
        ]), ids),
    ]), button["id"]


def fitted_label(label, ids):
    """A button's words keep to one line on it in every language, shrinking when they run long."""
    text = next(c for c in label["components"] if c["type"] == "Text")
    label["components"].append({"id": ids(), "type": "Tamboro.Tools.LabelFit",
                                "fields": {"label": {"ref": text["id"]}, "minimumSize": 24}})
    return label


def close_button(ids):
    button = {"type": "Button", "id": ids()}
    return node(ids, "Close", [
        comp("RectTransform", **rect((1, 1), pos=(-46, -46), size=(96, 96))),
        comp("Image", sprite={"resource": "sprites/ui/button_close.svg"}, hitPadding=[16, 16, 16, 16]),
        button,
    ]), button["id"]


def window(ids, player_id, children, size=(900, 640)):
    return node(ids, "Window", [
        comp("RectTransform", **rect(size=size)),
        image("dialog_panel.svg"),
        {"type": "ClipPlayer", "id": player_id, "fields": {"playAutomatically": False}},
    ], children)


def pop_up(ids, name, behaviour, panel_children_of_window, root_extra_fields, window_size=(900, 640)):
    """A pop-up root: a canvas, its behaviour, the motion of its window, a dimmed panel."""
    root_id = ids()
    rect_id, canvas_id, scaler_id, behaviour_id, motion_id = ids(), ids(), ids(), ids(), ids()
    player_id = ids()
    panel_id = ids()
    close, close_id = close_button(ids)
    win = window(ids, player_id, [close] + panel_children_of_window, window_size)
    panel = {"id": panel_id, "name": "Panel", "components": [
        dict(comp("RectTransform", **stretch()), id=ids()),
        # The dimmed night behind the window takes every tap, so nothing of the scene is reached.
        dict(comp("Image", color=[0.03, 0.04, 0.12, 0.72]), id=ids()),
    ], "children": [win]}
    fields = {"panel": {"ref": panel_id}, "delayQuit": 0.3, "buttonsQuit": [{"ref": close_id}]}
    fields.update(root_extra_fields)
    root = {"id": root_id, "name": name, "components": [
        {"id": rect_id, "type": "RectTransform"},
        {"id": canvas_id, "type": "Canvas"},
        {"id": scaler_id, "type": "CanvasScaler", "fields": {
            "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "screenMatchMode": "Expand"}},
        {"id": behaviour_id, "type": behaviour, "fields": fields},
        {"id": motion_id, "type": "Tamboro.Tools.PopUpMotion", "fields": {
            "popUp": {"ref": behaviour_id}, "player": {"ref": player_id},
            "showClip": {"resource": "animations/dialogs/PopIn"},
            "hideClip": {"resource": "animations/dialogs/PopOut"}}},
    ], "children": [panel]}
    return {"type": "Template", "root": root}


def icon(ids, sprite, pos=(-330, 210), size=(150, 150)):
    return node(ids, "Icon", [comp("RectTransform", **rect(pos=pos, size=size)),
                              image(sprite, raycastTarget=False, preserveAspect=True)])


def call(target, operation, argument=None):
    made = {"target": target, "operation": operation}
    if argument is not None:
        made["argument"] = argument
    return made


def interaction(events, name=None):
    made = {"events": events}
    if name:
        made["name"] = {"value": name}
    return made


def gate():
    """The year-of-birth pad. A wrong year shakes the emptied slots with a soft low knock and asks
    the question again in other words, which a grown-up reads at once and a child hardly notices;
    a right one rings a short soft chime."""
    ids = Ids()
    ids.next = 100
    slot = node(ids, "Slot", [comp("RectTransform", **rect(size=(112, 140))), image("slot.svg", raycastTarget=False)], [
        node(ids, "Marker", [comp("RectTransform", **rect(size=(52, 52))),
                             image("slot_marker.svg", raycastTarget=False)]),
        node(ids, "Digit", [comp("RectTransform", **stretch()),
                            comp("Text", text="0", fontSize=88, alignment="MiddleCenter", color="#ffd35c",
                                 raycastTarget=False)], active=False),
    ])
    answers_id, shake_id = ids(), ids()
    answers = {"id": answers_id, "name": "Answers", "components": [
        dict(comp("RectTransform", **rect(pos=(0, 40), size=(560, 150))), id=ids()),
        dict(comp("HorizontalLayoutGroup", spacing=24, childAlignment="MiddleCenter",
                  childControlWidth=False, childControlHeight=False), id=ids()),
        {"id": shake_id, "type": "ClipPlayer", "fields": {
            "clip": {"resource": "animations/dialogs/Shake"}, "playAutomatically": False}},
    ], "children": [slot]}
    key = node(ids, "Key", [
        comp("RectTransform", **rect(size=(108, 100))),
        image("key.svg", hitPadding=[6, 6, 6, 6]),
        comp("Button", colors={"highlightedColor": [1, 1, 0.95, 1], "pressedColor": [0.8, 0.78, 0.9, 1]}),
    ], [
        node(ids, "Label", [comp("RectTransform", **rect((0, 0), (1, 1), pos=(0, 4), size=(0, 0))),
                            comp("Text", text="0", fontSize=64, alignment="MiddleCenter", color="#fff3c4",
                                 raycastTarget=False)]),
    ])
    keys_id = ids()
    keys = {"id": keys_id, "name": "Keys", "components": [
        dict(comp("RectTransform", **rect(pos=(-40, -172), size=(610, 220))), id=ids()),
        dict(comp("GridLayoutGroup", cellSize=[108, 100], spacing=[15, 16], constraint="FixedColumnCount",
                  constraintCount=5, childAlignment="MiddleCenter"), id=ids()),
    ], "children": [key]}
    erase_id = ids()
    erase = {"id": erase_id, "name": "Erase", "components": [
        dict(comp("RectTransform", **rect(pos=(340, -172), size=(108, 100))), id=ids()),
        dict(image("key_erase.svg", hitPadding=[6, 6, 6, 6]), id=ids()),
        dict(comp("Button"), id=ids()),
    ]}

    # The question in two wordings; each wrong year brings the other one in.
    wordings = []
    for name, text, key_name, active in (("Instruction", "Enter your year of birth", "YearOfBirth", True),
                                         ("Instruction Again", "In what year were you born?", "YearOfBirthAgain",
                                          False)):
        object_id, player_id = ids(), ids()
        wordings.append((object_id, player_id, {"id": object_id, "name": name, "components": [
            dict(comp("RectTransform", **rect(size=(640, 60))), id=ids()),
            dict(comp("Text", text=text, fontSize=38, alignment="MiddleCenter", color="#fff3c4",
                      raycastTarget=False), id=ids()),
            dict(translated(key_name), id=ids()),
            {"id": player_id, "type": "ClipPlayer", "fields": {
                "clip": {"resource": "animations/dialogs/QuestionIn"}, "playAutomatically": False}},
        ], **({} if active else {"active": False})}))
    questions_id = ids()
    asked = []
    for shown, hidden in ((0, 1), (1, 0)):
        asked.append(interaction([
            call({"ref": wordings[hidden][0]}, "SetActive", False),
            call({"ref": wordings[shown][0]}, "SetActive", True),
            call({"ref": wordings[shown][1]}, "Play"),
        ]))
    question = {"id": ids(), "name": "Question", "components": [
        dict(comp("RectTransform", **rect(pos=(40, 180), size=(640, 60))), id=ids()),
        {"id": questions_id, "type": "Tamboro.Tools.InteractionController",
         "fields": {"playMode": "Loop", "resources": asked}},
    ], "children": [w[2] for w in wordings]}

    content = [
        icon(ids, "icon_gate.svg", pos=(-350, 225), size=(130, 130)),
        label(ids, "Title", "For parents", "ForParents", 56, pos=(40, 248), box=(600, 80), color="#ffd35c"),
        question, answers, keys, erase,
    ]
    sounds_id, feedback_id = ids(), ids()
    made = pop_up(ids, "ParentalGate", "Tamboro.Tools.ParentalCheckManager", content, {
        "rootAnswers": {"ref": answers_id}, "rootButtons": {"ref": keys_id}, "buttonErase": {"ref": erase_id},
        "yearRange": {"limitMin": 0, "limitMax": 150, "min": 18, "max": 100}, "delayCheck": 0.15,
        "onWrongAnswer": [{"controller": {"ref": feedback_id}, "selectedValues": [{"selectedValue": GATE_WRONG}]}],
        "onRightAnswer": [{"controller": {"ref": feedback_id}, "selectedValues": [{"selectedValue": GATE_RIGHT}]}]})
    # On the root, which stays active while the panel hides, so the chime is not cut short.
    made["root"]["components"] += [
        {"id": sounds_id, "type": "Tamboro.Tools.RemoteSoundEmmiter"},
        {"id": feedback_id, "type": "Tamboro.Tools.InteractionController", "fields": {"resources": [
            interaction([
                call({"ref": shake_id}, "Play"),
                call({"ref": sounds_id}, "PlayAudio3D", {"resource": "sounds/gate_wrong"}),
                call({"ref": questions_id}, "Play"),
            ], GATE_WRONG),
            interaction([call({"ref": sounds_id}, "PlayAudio3D", {"resource": "sounds/gate_right"})], GATE_RIGHT),
        ]}},
    ]
    return made


def starred_button(ids, button):
    """A lit star at the front of the rating's button, so it reads as the stars above it do, words
    or none; its words move over to make room."""
    label = next(child for child in button["children"] if child["name"] == "Label")
    place = next(c for c in label["components"] if c["type"] == "RectTransform")
    place["fields"]["anchoredPosition"] = [34, 6]
    place["fields"]["sizeDelta"] = [-128, -30]
    star = icon(ids, "star_full.svg", pos=(-128, 6), size=(64, 64))
    # In the words' own navy: a gold star would fade into the gold button.
    next(c for c in star["components"] if c["type"] == "Image")["fields"]["color"] = [0.2, 0.22, 0.49, 1]
    button["children"].insert(0, star)


def rating():
    ids = Ids()
    ids.next = 100
    star_ids = []
    stars = []
    for i in range(5):
        star_id = ids()
        star_ids.append(star_id)
        stars.append({"id": star_id, "name": "Star %d" % (i + 1), "components": [
            dict(comp("RectTransform", **rect(size=(140, 140))), id=ids()),
            dict(image("star_empty.svg", hitPadding=[8, 8, 8, 8], preserveAspect=True), id=ids()),
            dict(comp("Button", colors={"highlightedColor": [1, 1, 0.9, 1], "pressedColor": [0.9, 0.85, 0.7, 1]}),
                 id=ids()),
        ], "children": [
            node(ids, "Star Full", [comp("RectTransform", **stretch()),
                                    image("star_full.svg", raycastTarget=False, preserveAspect=True)], active=False),
        ]})
    row = node(ids, "Stars", [
        comp("RectTransform", **rect(pos=(0, 20), size=(780, 160))),
        comp("HorizontalLayoutGroup", spacing=14, childAlignment="MiddleCenter",
             childControlWidth=False, childControlHeight=False),
    ], stars)
    validate, validate_id = wide_button(ids, "Validate", "Rate now", "RateNow", (0, -190))
    starred_button(ids, validate)
    stars_panel_id = ids()
    stars_panel = {"id": stars_panel_id, "name": "Rate Panel", "active": False, "components": [
        dict(comp("RectTransform", **stretch()), id=ids())], "children": [
        icon(ids, "button_rate.svg", pos=(-340, 220), size=(120, 120)),
        label(ids, "Question", "Do you like this game?", "LikeTheGame", 50, pos=(40, 215), box=(640, 90),
              color="#ffd35c"),
        row, validate]}
    write, write_id = wide_button(ids, "Write", "Contact us", "ContactUs", (0, -170), extra=[
        comp("Tamboro.Tools.SendMail", email=SUPPORT_MAIL, subject="Gloomfen", platform="Linux",
             writingInstructions=mail_instructions())])
    mail_panel_id = ids()
    mail_panel = {"id": mail_panel_id, "name": "Contact Panel", "active": False, "components": [
        dict(comp("RectTransform", **stretch()), id=ids())], "children": [
        icon(ids, "button_info.svg", pos=(-340, 220), size=(120, 120)),
        label(ids, "Tell Us", "Tell us what we can do better", "TellUs", 46, pos=(30, 60), box=(700, 200),
              color="#fff3c4"),
        write]}
    return pop_up(ids, "RateMe", "Tamboro.Tools.RateMeStore", [stars_panel, mail_panel], {
        "rateMePanel": {"ref": stars_panel_id}, "mailPanel": {"ref": mail_panel_id},
        "stars": [{"ref": s} for s in star_ids], "validate": {"ref": validate_id}, "sendMail": {"ref": write_id},
        "contactStars": 3})


def mail_instructions():
    """The line above the details of a contact mail, in the player's language: it names its table."""
    return {"reference": {"resource": "Translations/TranslationsAsset"}, "category": T["WriteAbove"][0],
            "catName": "Mail", "entry": T["WriteAbove"][2], "entName": "WriteAbove"}


def version_line(ids):
    """The game's version, small at the window's foot, for a grown-up writing to the maker."""
    return node(ids, "Version", [
        comp("RectTransform", **rect((0.5, 0), pos=(0, 58), size=(400, 36))),
        comp("Text", text="Version {0}", fontSize=24, alignment="MiddleCenter", color="#b9b3e6",
             raycastTarget=False),
        translated("Version"),
        comp("Tamboro.Tools.TextReplacer_Version"),
    ])


def information():
    ids = Ids()
    ids.next = 100
    games, _ = wide_button(ids, "Other Games", "Our other games", "OtherGames", (-200, 30), extra=[
        comp("Tamboro.Tools.LaunchLink", link=OTHER_GAMES)])
    privacy, _ = wide_button(ids, "Privacy", "Privacy policy", "Privacy", (200, 30), extra=[
        comp("Tamboro.Tools.DialogBoxCaller", toCall={"resource": "data/DialogBox/Privacy"})],
        sprite="button_wide_violet.svg", text_color="#fff3c4")
    contact, _ = wide_button(ids, "Contact", "Contact us", "ContactUs", (0, -115), extra=[
        comp("Tamboro.Tools.SendMail", email=SUPPORT_MAIL, subject="Gloomfen", platform="Linux",
             writingInstructions=mail_instructions())])
    privacy_button = privacy["components"][2]
    privacy_button["fields"]["onClick"] = [{"target": {"ref": privacy["components"][3]["id"]},
                                            "operation": "CallDialogBox"}]
    # What the game is and who made it, above the ways to reach the maker, then the version.
    content = [
        icon(ids, "button_info.svg", pos=(-360, 245), size=(110, 110)),
        label(ids, "Title", "Information", "Information", 52, pos=(40, 245), box=(600, 76), color="#ffd35c"),
        label(ids, "About", "Find the friendly ghosts hiding in the night: tap two spots to find a pair.", "About",
              28, pos=(0, 152), box=(820, 100)),
        games, privacy, contact,
        label(ids, "Credits", "Pictures, music, sounds and program: the Gloomfen team", "Credits", 24,
              pos=(0, -218), box=(760, 36), color="#b9b3e6"),
        version_line(ids),
    ]
    template = pop_up(ids, "Information", "Tamboro.Tools.InfoMenu", content, {}, window_size=(940, 680))
    # Dialog boxes draw under pop-ups: the panel makes way for the box it calls.
    menu_id = next(c["id"] for c in template["root"]["components"] if c["type"] == "Tamboro.Tools.InfoMenu")
    privacy_button["fields"]["onClick"].append({"target": {"ref": menu_id}, "operation": "ManualHide"})
    return template


def ads_panel():
    """The maker's other apps: a tile per app (big enough for a small finger), each a store link
    behind the gate, and a video of one of them with its play and pause button. The pictures, the
    links and the video come from the ads server; nothing here names them."""
    ids = Ids()
    ids.next = 100
    icons = []
    for index in range(6):
        column, row = index % 3, index // 3
        button = {"type": "Button", "id": ids(), "fields": {
            "colors": {"highlightedColor": [1, 1, 0.92, 1], "pressedColor": [0.85, 0.8, 0.7, 1]}}}
        icons.append(node(ids, f"App {index}", [
            comp("RectTransform", **rect(pos=(-440 + column * 172, 70 - row * 180), size=(160, 160))),
            image("app_tile.svg", hitPadding=[10, 10, 10, 10]),
            button,
            comp("Tamboro.Tools.LaunchLink"),
        ], [
            node(ids, "Picture", [comp("RectTransform", **rect((0, 0), (1, 1), pos=(0, 3), size=(-28, -28))),
                                  comp("Image", raycastTarget=False, preserveAspect=True)]),
        ]))
    toggle_id, toggle_image_id, surface_id, player_id, link_id = ids(), ids(), ids(), ids(), ids()
    surface_behaviour_id = ids()
    toggle = {"id": ids(), "name": "Play Pause", "components": [
        dict(comp("RectTransform", **rect((0, 0), pos=(52, 52), size=(88, 88))), id=ids()),
        dict(image("video_pause.svg", hitPadding=[14, 14, 14, 14]), id=toggle_image_id),
        {"id": ids(), "type": "Button", "fields": {
            "onClick": [{"target": {"ref": surface_behaviour_id}, "operation": "Play"}]}},
        {"id": toggle_id, "type": "Tamboro.Ads.PlayPauseButton", "fields": {
            "playButton": {"resource": SPRITES + "video_play.svg"},
            "pauseButton": {"resource": SPRITES + "video_pause.svg"}}},
    ]}
    video = {"id": ids(), "name": "Video", "components": [
        dict(comp("RectTransform", **rect(pos=(272, -20), size=(448, 252))), id=ids()),
        {"id": surface_id, "type": "RawImage"},
        dict(comp("Button"), id=ids()),
        {"id": link_id, "type": "Tamboro.Tools.LaunchLink"},
        {"id": player_id, "type": "VideoPlayer"},
        dict(comp("AudioSource", outputAudioMixerGroup="Effects"), id=ids()),
        {"id": surface_behaviour_id, "type": "Tamboro.Ads.VideoPlayerToRawImage"},
    ], "children": [toggle]}
    stamp, frame = more_games(ids)
    content = [
        label(ids, "Title", "Our other games", "OtherGames", 56, pos=(0, 240), box=(800, 80), color="#ffd35c"),
        *icons, video, stamp, frame,
    ]
    fields = {"_link": "", "videoScreen": {"ref": surface_id}, "videoAdLink": {"ref": link_id},
              "adsVideoPlayer": {"ref": player_id}, "app_Icons": [{"ref": icon["id"]} for icon in icons]}
    return pop_up(ids, "AdsPanel", "Tamboro.Ads.AdsDownloader", content, fields, window_size=(1160, 640))


def more_games(ids):
    """A stamp in the window's corner opens a frame with one big button: the maker's page in the
    store, every game of theirs beyond the tiles. The button asks the gate like every link; the
    frame's own closer brings the tiles back."""
    frame_id = ids()
    store, _ = wide_button(ids, "Store Page", "Our other games", "OtherGames", (0, -10), extra=[
        comp("Tamboro.Ads.AdsLink", urlGoogle=MAKER_GOOGLE, urlIOS=MAKER_APPLE, urlAmazon=MAKER_AMAZON)])
    back = {"type": "Button", "id": ids(), "fields": {
        "onClick": [{"target": {"ref": frame_id}, "operation": "SetActive", "argument": False}]}}
    frame = {"id": frame_id, "name": "More Games", "active": False, "components": [
        dict(comp("RectTransform", **stretch()), id=ids()),
        dict(image("dialog_panel.svg"), id=ids()),
    ], "children": [
        node(ids, "Back", [
            comp("RectTransform", **rect((1, 1), pos=(-46, -46), size=(96, 96))),
            comp("Image", sprite={"resource": "sprites/ui/button_close.svg"}, hitPadding=[16, 16, 16, 16]),
            back,
        ]),
        node(ids, "Badge", [comp("RectTransform", **rect(pos=(0, 170), size=(170, 170))),
                            image("app_tile.svg", raycastTarget=False)], [plus(ids, 110)]),
        store,
    ]}
    stamp = node(ids, "More Games Stamp", [
        comp("RectTransform", **rect((1, 0), pos=(-120, 110), size=(112, 112))),
        image("app_tile.svg", hitPadding=[12, 12, 12, 12]),
        comp("Button", colors={"highlightedColor": [1, 1, 0.92, 1], "pressedColor": [0.85, 0.8, 0.7, 1]}),
        comp("Tamboro.Ads.StampAds", mainFrame={"ref": frame_id}),
    ], [plus(ids, 72)])
    return stamp, frame


def plus(ids, size):
    """More of the maker's games: a plus on a tile, no words to translate."""
    return node(ids, "Plus", [comp("RectTransform", **stretch()),
                              comp("Text", text="+", fontSize=size, alignment="MiddleCenter", color="#34397e",
                                   raycastTarget=False)])


# Each language by its own name, in the table's order.
LANGUAGES = [
    ("English", "English"), ("French", "Français"), ("German", "Deutsch"), ("Spanish", "Español"),
    ("Italian", "Italiano"), ("Portuguese", "Português"), ("Dutch", "Nederlands"), ("Polish", "Polski"),
    ("Russian", "Русский"), ("Arabic", "العربية"), ("Hebrew", "עברית"), ("Hindi", "हिन्दी"),
    ("ChineseSimplified", "简体中文"), ("ChineseTraditional", "繁體中文"), ("Japanese", "日本語"), ("Korean", "한국어"),
]


def volume_slider(ids, name, pos, level_component):
    """A slider as the menu had them: a track, a lantern fill and a knob, its value relayed."""
    fill_rect, handle_rect, relay_id = ids(), ids(), ids()
    relay = dict(level_component, id=relay_id)
    return node(ids, name, [
        comp("RectTransform", **rect(pos=pos, size=(560, 48))),
        {"type": "Image", "fields": {"sprite": {"resource": "sprites/ui/slider_track.svg"},
                                     "hitPadding": [10, 24, 10, 24]}},
        comp("Slider", fillRect={"ref": fill_rect}, handleRect={"ref": handle_rect}, value=1,
             onValueChanged=[{"target": {"ref": relay_id}, "operation": "SetLevel"}]),
        relay,
    ], [
        node(ids, "Fill", [{"id": fill_rect, "type": "RectTransform", "fields": stretch()},
                           comp("Image", sprite={"resource": "sprites/ui/slider_fill.svg"}, type="Filled",
                                raycastTarget=False)]),
        node(ids, "Handle Area", [comp("RectTransform", **rect((0, 0), (1, 1), size=(-48, 0)))], [
            node(ids, "Handle", [{"id": handle_rect, "type": "RectTransform", "fields": rect(size=(72, 72))},
                                 comp("Image", sprite={"resource": "sprites/ui/slider_knob.svg"})]),
        ]),
    ])


def language_button(ids, language, own_name):
    plate_id, label_id = ids(), ids()
    return node(ids, language, [
        comp("RectTransform", **rect(size=(280, 88))),
        image("button_language.svg", hitPadding=[4, 4, 4, 4]),
        comp("Tamboro.Tools.ButtonRepeatable",
             colors={"highlightedColor": [1, 1, 0.95, 1], "pressedColor": [0.85, 0.8, 0.9, 1]}),
        comp("Tamboro.Tools.LanguageButton", language=language, chosenPlate={"ref": plate_id},
             label={"ref": label_id}),
    ], [
        {"id": plate_id, "name": "Chosen", "active": False, "components": [
            dict(comp("RectTransform", **stretch()), id=ids()),
            dict(image("button_language_chosen.svg", raycastTarget=False), id=ids())]},
        node(ids, "Label", [
            comp("RectTransform", **rect((0, 0), (1, 1), pos=(0, 3), size=(-24, -12))),
            {"id": label_id, "type": "Text", "fields": {"text": own_name, "fontSize": 34,
                                                        "alignment": "MiddleCenter", "color": "#fff3c4",
                                                        "raycastTarget": False}},
        ]),
    ])


def language_list(ids):
    """The languages as a list a child swipes through: rows of big buttons in a masked scroll
    view. A quick swipe scrolls it and chooses nothing; a tap, or a press held a moment, chooses."""
    per_row = 3
    rows = []
    for start in range(0, len(LANGUAGES), per_row):
        rows.append(node(ids, "Row " + str(start // per_row + 1), [
            comp("RectTransform", **rect((0.5, 1), pos=(0, 0), size=(0, 88), pivot=(0.5, 1))),
            comp("HorizontalLayoutGroup", spacing=14, childControlWidth=False, childControlHeight=False),
            comp("Tamboro.Tools.LayoutExpander"),
        ], [language_button(ids, language, own) for language, own in LANGUAGES[start:start + per_row]]))
    content_id = ids()
    content = {"id": content_id, "name": "List", "components": [
        dict(comp("RectTransform", **rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1))), id=ids()),
        dict(comp("VerticalLayoutGroup", spacing=12, childControlWidth=False, childControlHeight=False,
                  childAlignment="UpperCenter", padding={"top": 6, "bottom": 6}), id=ids()),
        dict(comp("Tamboro.Tools.VerticalLayoutExpand"), id=ids()),
    ], "children": rows}
    return node(ids, "Languages", [
        comp("RectTransform", **rect(pos=(0, -128), size=(920, 318))),
        # Seen through, but it takes the drags that start between the buttons.
        comp("Image", color=[1, 1, 1, 0]),
        comp("RectMask2D"),
        comp("Tamboro.Tools.CustomScroller", content={"ref": content_id}, horizontal=False, movementType="Elastic"),
    ], [content])


def settings():
    ids = Ids()
    ids.next = 100
    languages = language_list(ids)
    content = [
        label(ids, "Title", "Settings", "Settings", 56, pos=(0, 268), box=(600, 80), color="#ffd35c"),
        node(ids, "Music Icon", [comp("RectTransform", **rect(pos=(-380, 180), size=(90, 90))),
                                 comp("Image", sprite={"resource": "sprites/ui/icon_music.svg"},
                                      raycastTarget=False)]),
        volume_slider(ids, "Music Slider", (60, 180),
                      comp("Tamboro.ZibboGloomfen.VolumeSlider", parameter="Music_Volume")),
        node(ids, "Sound Icon", [comp("RectTransform", **rect(pos=(-380, 85), size=(90, 90))),
                                 comp("Image", sprite={"resource": "sprites/ui/icon_sound.svg"},
                                      raycastTarget=False)]),
        volume_slider(ids, "Sound Slider", (60, 85),
                      comp("Tamboro.ZibboGloomfen.VolumeSlider", parameter="Sounds_Volume")),
        languages,
    ]
    return pop_up(ids, "Settings", "Tamboro.Tools.SettingsMenu", content, {}, window_size=(1000, 680))


def dialog_frame():
    ids = Ids()
    ids.next = 100
    root_id, content_id, player_id, closer_id = ids(), ids(), ids(), ids()
    content_rect = ids()
    close, _ = close_button(ids)
    close["components"][2]["fields"] = {"onClick": [{"target": {"ref": closer_id}, "operation": "OnTouch"}]}
    win = node(ids, "Window", [
        comp("RectTransform", **rect(size=(900, 560))),
        image("dialog_panel.svg"),
        {"type": "ClipPlayer", "id": player_id, "fields": {
            "clip": {"resource": "animations/dialogs/PopIn"}, "playAutomatically": True}},
    ], [
        icon(ids, "button_info.svg", pos=(-350, 190), size=(110, 110)),
        close,
        {"id": content_id, "name": "Content", "components": [
            {"id": content_rect, "type": "RectTransform", "fields": rect(pos=(0, -10), size=(760, 420))},
            dict(comp("VerticalLayoutGroup", spacing=24, childAlignment="MiddleCenter",
                      childControlWidth=False, childControlHeight=False), id=ids()),
        ]},
    ])
    root = {"id": root_id, "name": "Dialog", "components": [
        {"id": ids(), "type": "RectTransform", "fields": stretch()},
        {"id": ids(), "type": "Canvas"},
        {"id": ids(), "type": "CanvasScaler", "fields": {
            "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "screenMatchMode": "Expand"}},
        {"id": ids(), "type": "Tamboro.Tools.DialogBoxTemplate", "fields": {
            "contentTransform": {"ref": content_rect},
            "defaultButtonTemplate": {"resource": "templates/dialogs/DialogButton"},
            "defaultTextTemplate": {"resource": "templates/dialogs/DialogText"}}},
        {"id": closer_id, "type": "Tamboro.ZibboPub.ReturnHome", "fields": {"root": {"ref": root_id}}},
    ], "children": [
        node(ids, "Dim", [comp("RectTransform", **stretch()), comp("Image", color=[0.03, 0.04, 0.12, 0.72])]),
        win,
    ]}
    return {"type": "Template", "root": root}


def dialog_text():
    ids = Ids()
    return {"type": "Template", "root": node(ids, "Text", [
        # Low enough that a title, a line and a row of buttons fit the frame's content.
        comp("RectTransform", **rect(size=(740, 96))),
        comp("Text", text="", fontSize=40, alignment="MiddleCenter", color="#fff3c4", raycastTarget=False),
        comp("Tamboro.Tools.Translation"),
    ])}


def dialog_button():
    ids = Ids()
    button, _ = wide_button(ids, "Button", "", "Close", (0, 0))
    # The element gives the text; the template has none of its own.
    button["children"][0]["components"][2] = comp("Tamboro.Tools.Translation")
    return {"type": "Template", "root": button}


def dialog_link_button():
    ids = Ids()
    button, _ = wide_button(ids, "Link Button", "", "Close", (0, 0), extra=[comp("Tamboro.Tools.LaunchLink")])
    button["children"][0]["components"][2] = comp("Tamboro.Tools.Translation")
    return {"type": "Template", "root": button}


def dialog_row():
    ids = Ids()
    return {"type": "Template", "root": node(ids, "Row", [
        comp("RectTransform", **rect(size=(760, 150))),
        comp("HorizontalLayoutGroup", spacing=30, childAlignment="MiddleCenter",
             childControlWidth=False, childControlHeight=False),
    ])}


def translation(key):
    category, cat_name, entry, ent_name = T[key]
    return {"category": category, "catName": cat_name, "entry": entry, "entName": ent_name}


def privacy_box():
    return {"type": "Tamboro.Tools.DialogBox", "name": "Privacy", "fields": {
        "dialogBoxTemplate": {"resource": "templates/dialogs/DialogFrame"},
        "elements": [
            {"type": "Tamboro.Tools.TextElement", "label": "Title", "text": translation("Privacy")},
            {"type": "Tamboro.Tools.TextElement", "label": "Ask", "text": translation("AskGrownUp")},
            {"type": "Tamboro.Tools.HorizontalElement", "label": "Buttons",
             "horizontalPrefab": {"resource": "templates/dialogs/DialogRow"},
             "elements": [
                 {"type": "Tamboro.Tools.ButtonElement", "label": "Read", "sendData": True,
                  "idData": {"value": "privacy-page"},
                  "buttonTemplate": {"resource": "templates/dialogs/DialogLinkButton"},
                  "buttonText": translation("Privacy")},
                 {"type": "Tamboro.Tools.ButtonElement", "label": "Close", "buttonText": translation("Close")},
             ]},
        ]}}


def event_data():
    return {"type": "Tamboro.Tools.DialogBoxEventData", "name": "DialogBoxEventData", "fields": {
        "IsDefault": True,
        "elements": [
            {"type": "Tamboro.Tools.DialogBox_StringData", "label": {"value": "privacy-page"}, "text": PRIVACY},
        ]}}


def rate_starter():
    ids = Ids()
    return {"type": "Template", "root": node(ids, "RateMeStarter", [
        comp("Tamboro.ZibboGloomfen.RateMeStarter", _useRateMe=True, _googleLink=STORE_PAGE, _appleLink=STORE_PAGE),
    ])}


def clip(name, scale, alpha):
    return {"type": "AnimationClip", "name": name, "fields": {
        "length": scale[-1][0], "loop": False, "curves": [
            {"path": "", "property": "localScale.x", "curve": [{"time": t, "value": v} for t, v in scale]},
            {"path": "", "property": "localScale.y", "curve": [{"time": t, "value": v} for t, v in scale]},
            {"path": "", "property": "Image.color.a", "curve": [{"time": t, "value": v} for t, v in alpha]},
        ]}}


def shake():
    """Side to side, dying away within half a second, back where it started."""
    keys = [{"time": round(n * 0.025, 3),
             "value": round(22.0 * math.sin(2 * math.pi * 6.0 * n * 0.025) * math.exp(-6.0 * n * 0.025), 2)}
            for n in range(20)] + [{"time": 0.5, "value": 0.0}]
    return {"type": "AnimationClip", "name": "Shake", "fields": {"length": 0.5, "loop": False, "curves": [
        {"path": "", "property": "RectTransform.anchoredPosition.x", "curve": keys}]}}


def question_in():
    """The question asked afresh: it fades in, swelling a little."""
    scale = [(0, 0.85), (0.18, 1.05), (0.3, 1.0)]
    return {"type": "AnimationClip", "name": "QuestionIn", "fields": {"length": 0.3, "loop": False, "curves": [
        {"path": "", "property": "localScale.x", "curve": [{"time": t, "value": v} for t, v in scale]},
        {"path": "", "property": "localScale.y", "curve": [{"time": t, "value": v} for t, v in scale]},
        {"path": "", "property": "Text.color.a", "curve": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]},
    ]}}


def tapping_buttons(template):
    """Every button of a pop-up or dialog template taps through the pooled audio manager, from an
    audio controller on the template's root."""
    buttons, ids = [], []

    def walk(obj):
        ids.append(obj.get("id", 0))
        for component in obj.get("components", []):
            ids.append(component.get("id", 0))
            if component["type"] == "Button":
                buttons.append(component)
        for child in obj.get("children", []):
            walk(child)

    root = template["root"]
    walk(root)
    if not buttons:
        return template
    tap = max(ids) + 1
    root["components"].append({"id": tap, "type": "Tamboro.Tools.AudioController", "fields": {
        "playMode": "Position", "resources": [{"name": {"value": "tap"}, "play": {
            "item": {"resource": "data/audio/EffectSounds"}, "index": 1}}]}})
    for button in buttons:
        button.setdefault("fields", {}).setdefault("onClick", []).insert(
            0, {"target": {"ref": tap}, "operation": "Play"})
    return template


def write(relative, value):
    if relative.startswith(("templates/popups/", "templates/dialogs/")):
        value = tapping_buttons(value)
    path = CONTENT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    write("templates/popups/ParentalGate.json", gate())
    write("templates/popups/RateMe.json", rating())
    write("templates/popups/Information.json", information())
    write("templates/popups/Settings.json", settings())
    write("templates/popups/AdsPanel.json", ads_panel())
    write("templates/dialogs/DialogFrame.json", dialog_frame())
    write("templates/dialogs/DialogText.json", dialog_text())
    write("templates/dialogs/DialogButton.json", dialog_button())
    write("templates/dialogs/DialogLinkButton.json", dialog_link_button())
    write("templates/dialogs/DialogRow.json", dialog_row())
    write("templates/singletons/RateMeStarter.json", rate_starter())
    write("data/DialogBox/Privacy.json", privacy_box())
    write("data/DialogBoxEventData.json", event_data())
    write("animations/dialogs/PopIn.json", clip("PopIn", [(0, 0.7), (0.16, 1.06), (0.26, 1.0)],
                                                [(0, 0), (0.12, 1), (0.26, 1)]))
    write("animations/dialogs/PopOut.json", clip("PopOut", [(0, 1.0), (0.08, 1.04), (0.26, 0.6)],
                                                 [(0, 1), (0.16, 0.9), (0.26, 0)]))
    write("animations/dialogs/Shake.json", shake())
    write("animations/dialogs/QuestionIn.json", question_in())


if __name__ == "__main__":
    main()
