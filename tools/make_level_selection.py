#!/usr/bin/env python3
"""Writes the level buttons of content/scenes/LevelSelection.json from the campaign's level list.

The list below is the gameplay scene's activity order: entry k is level k, its button stores k
under "Activity". Levels sit on pages of eight (four by two); each page but the last has a
"More levels" button, each but the first an "Earlier levels" one; the screen opens on the page of
the next level to play. Under them, the progress strip shows every level in one row, a lock on
each locked one, in views of eight (`LevelLockUnlock` shows eight at most; the view of levels 8
to 15 starts at `firstLevel` 8). Run it after adding a level:

    python3 tools/make_level_selection.py
"""
import json
import os

LEVELS = [  # (button caption, colour)
    ("Arrival", "#37474F"),
    ("First shift", "#2E7D32"),
    ("Morning", "#2E7D32"),
    ("Late morning", "#2E7D32"),
    ("Briefing", "#5D4037"),
    ("Desk duty", "#1565C0"),
    ("Caught", "#1565C0"),
    ("The terrace", "#6A1B9A"),
    ("Lost bags", "#6A1B9A"),
    ("Evening rush", "#C62828"),
    ("The drive", "#EF6C00"),
    ("Night flight", "#283593"),
    ("The ride", "#EF6C00"),
    ("Rush hour", "#C62828"),
    ("The chase", "#AD1457"),
]
PER_PAGE = 8
COLUMNS = 4
CELL = (300, 230)
SPACING = (340, 250)
TOP_ROW_Y = 200
STRIP_CELL = 64
STRIP_SPACING = 76

SCENE = os.path.join(os.path.dirname(__file__), "..", "content", "scenes", "LevelSelection.json")


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"class": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                                   "anchoredPosition": pos, "sizeDelta": size}}


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def label(name, text, size, color, r=None):
    return {"name": name, "components": [r or fill(), {"class": "Text", "fields": {
        "text": text, "fontSize": size, "color": color, "raycastTarget": False}}]}


def strip_view(k):
    """The progress strip's container that shows level k, and the object with its LevelLockUnlock."""
    view = k // PER_PAGE
    container = "Canvas/Progress/" + ("Levels" if view == 0 else "Levels%d" % (view + 1))
    return container, ("LevelSelection" if view == 0 else container)


def level_button(k, caption, color, pos):
    call = lambda op: {"target": "LevelSelection", "component": "LevelSelection", "operation": op, "argument": k}
    return {
        "name": "Level%d" % k,
        "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, list(CELL)),
                       {"class": "Image", "fields": {"color": color}},
                       {"class": "Button", "fields": {"onClick": [call("PlayLevel")]}}],
        # Unlocked and Lock first: the screen finds them by place; Done by name.
        "children": [
            dict(label("Unlocked", "Unlocked!", 34, "#FFD700",
                       rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -12], [260, 50])), active=False),
            {"name": "Lock",
             "components": [fill(), {"class": "Image", "fields": {"color": "#000000B3"}},
                            {"class": "Button", "fields": {"onClick": [
                                call("UnlockSpecificLevel"),
                                {"target": strip_view(k)[1], "component": "LevelLockUnlock",
                                 "operation": "LockUnlockLevel", "argument": k}]}}],
             "children": [
                 {"name": "Icon", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 50], [56, 56]),
                                                 {"class": "Image", "fields": {"color": "#C9D1DA", "sprite": "icon-lock",
                                                                               "raycastTarget": False}}]},
                 label("Hint", "Watch an ad to unlock", 26, "#FFFFFF",
                       rect([0, 0], [1, 0], [0.5, 0], [0, 14], [-20, 56]))]},
            label("Number", str(k + 1), 44, "#FFFFFFB3", rect([0, 1], [0, 1], [0, 1], [16, -10], [80, 56])),
            label("Caption", caption, 44, "#FFFFFF"),
            {"name": "Done", "active": False,
             "components": [rect([1, 1], [1, 1], [1, 1], [-12, -12], [52, 52]),
                            {"class": "Image", "fields": {"color": "#FFD700", "sprite": "icon-check",
                                                          "raycastTarget": False}}]},
        ],
    }


def page_button(name, text, x, show, hide):
    return {"name": name,
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 75], [150, 300]),
                           {"class": "Image", "fields": {"color": "#455A64"}},
                           {"class": "Button", "fields": {"onClick": [
                               {"target": "LevelSelection", "component": "LevelSelection", "operation": "PressButton"},
                               {"target": show, "operation": "SetActive", "argument": True},
                               {"target": hide, "operation": "SetActive", "argument": False}]}}],
            "children": [label("Label", text, 36, "#FFFFFF")]}


def sound_toggle():
    """Sound on and off in one press, beside the title (the menu's settings panel has the sliders)."""
    return {"name": "Sound",
            "components": [rect([1, 1], [1, 1], [1, 1], [-50, -50], [90, 90]),
                           {"class": "Image", "fields": {"color": "#FFFFFF", "sprite": "icon-check"}},
                           {"class": "Button", "fields": {"onClick": [
                               {"target": "Canvas/Sound", "component": "AudioToggle", "operation": "Toggle"}]}},
                           {"class": "AudioToggle", "fields": {"ToggleButton": "Canvas/Sound",
                                                               "ToggleButtonSprite": ["icon-cross", "icon-check"]}}],
            "children": [label("Label", "Sound", 36, "#FFFFFF",
                               rect([0, 0.5], [0, 0.5], [1, 0.5], [-16, 0], [140, 60]))]}


def pages():
    count = (len(LEVELS) + PER_PAGE - 1) // PER_PAGE
    out = []
    for p in range(count):
        children = []
        for k in range(p * PER_PAGE, min(len(LEVELS), (p + 1) * PER_PAGE)):
            slot = k - p * PER_PAGE
            col, row = slot % COLUMNS, slot // COLUMNS
            x = (col - (COLUMNS - 1) / 2) * SPACING[0]
            children.append(level_button(k, *LEVELS[k], [x, TOP_ROW_Y - row * SPACING[1]]))
        here = "Canvas/Levels/Page%d" % (p + 1)
        if p + 1 < count:
            children.append(page_button("More", "More\nlevels", 820, "Canvas/Levels/Page%d" % (p + 2), here))
        if p > 0:
            children.append(page_button("Earlier", "Earlier\nlevels", -820, "Canvas/Levels/Page%d" % p, here))
        children.append(label("PageNumber", "Page %d of %d" % (p + 1, count), 32, "#8FA3B8",
                              rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -200], [400, 44])))
        if p == 0 and count > 1:
            # A first look at the screen points at the other page, then gets out of the way (load).
            children.append({"name": "PageHint", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [1, 0.5], [735, 260], [520, 50]),
                {"class": "Text", "fields": {"text": "More levels on the next page", "fontSize": 30,
                                             "color": "#FFD700", "raycastTarget": False}},
                {"class": "load"}]})
        page = {"name": "Page%d" % (p + 1), "children": children}
        if p > 0:
            page["active"] = False
        out.append(page)
    return out


def progress():
    """Every level in one row: its colour, its number, and a lock overlay (first child) while locked."""
    views = []
    for v in range((len(LEVELS) + PER_PAGE - 1) // PER_PAGE):
        cells = []
        for k in range(v * PER_PAGE, min(len(LEVELS), (v + 1) * PER_PAGE)):
            x = (k - (len(LEVELS) - 1) / 2) * STRIP_SPACING
            cells.append({"name": "Level%d" % k,
                          "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 0], [STRIP_CELL, STRIP_CELL]),
                                         {"class": "Image", "fields": {"color": LEVELS[k][1], "raycastTarget": False}}],
                          "children": [{"name": "Lock", "components": [fill(), {"class": "Image", "fields": {
                                           "color": "#000000B3", "raycastTarget": False}}]},
                                       label("Number", str(k + 1), 32, "#FFFFFF")]})
        container, owner = strip_view(v * PER_PAGE)
        view = {"name": container.rsplit("/", 1)[1], "children": cells}
        if owner == container:  # the first view's LevelLockUnlock sits on the LevelSelection object
            view["components"] = [{"class": "LevelLockUnlock",
                                   "fields": {"levelContainer": container, "firstLevel": v * PER_PAGE}}]
        views.append(view)
    width = len(LEVELS) * STRIP_SPACING + 40
    return {"name": "Progress",
            "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 120], [width, 160])],
            "children": [label("Caption", "Your progress", 34, "#8FA3B8",
                               rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 30], [700, 50]))] + views}


def compact(value, indent=0, width=118):
    """JSON with short objects and lists on one line, as the other scenes are written."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), compact(v, indent + 2, width)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    levels = next(c for c in canvas["children"] if c["name"] == "Levels")
    levels["children"] = pages()
    canvas["children"] = [c for c in canvas["children"] if c["name"] != "Sound"]
    canvas["children"].insert(canvas["children"].index(levels) + 1, sound_toggle())
    canvas["children"] = [progress() if c["name"] == "Progress" else c for c in canvas["children"]]
    selection = next(o for o in scene["objects"] if o.get("name") == "LevelSelection")
    fields = next(c for c in selection["components"] if c["class"] == "LevelSelection")["fields"]
    fields["levels"] = ["Canvas/Levels/Page%d/Level%d" % (k // PER_PAGE + 1, k) for k in range(len(LEVELS))]
    fields["LevelPanel"] = "Canvas/Levels/Page1"  # its first child is level 0's button
    with open(SCENE, "w") as f:
        f.write(compact(scene) + "\n")


if __name__ == "__main__":
    main()
