#!/usr/bin/env python3
"""Writes the mannequin templates: posable stand-in characters made of primitive shapes on a humanoid
skeleton of child objects (the bone names the IK solvers look for), and the reference hand poses the
hand posers copy. Run from the repository root: python3 tools/make_mannequins.py"""

import json
import os

OUT = os.path.join("content", "templates")

# Bone layout, metres: (name, parent, local position, degrees about z, limb mesh length, thickness).
# Each bone's local +y runs along it towards its child; the arms hang down, the legs stand.
def skeleton(scale):
    s = scale
    bones = [
        ("Hips", None, (0, 1.0 * s, 0), 0, 0, 0),
        ("Spine", "Hips", (0, 0.1 * s, 0), 0, 0.15 * s, 0.30 * s),
        ("Chest", "Spine", (0, 0.15 * s, 0), 0, 0.25 * s, 0.36 * s),
        ("Neck", "Chest", (0, 0.25 * s, 0), 0, 0.1 * s, 0.1 * s),
        ("Head", "Neck", (0, 0.1 * s, 0), 0, 0, 0),
    ]
    for side, sign in (("Left", -1), ("Right", 1)):
        out = 90 if sign < 0 else -90
        bones += [
            (side + "Shoulder", "Chest", (sign * 0.05 * s, 0.2 * s, 0), out, 0, 0),
            (side + "UpperArm", side + "Shoulder", (0, 0.12 * s, 0), out, 0.28 * s, 0.09 * s),
            (side + "LowerArm", side + "UpperArm", (0, 0.28 * s, 0), 0, 0.25 * s, 0.08 * s),
            (side + "Hand", side + "LowerArm", (0, 0.25 * s, 0), 0, 0, 0),
            (side + "UpperLeg", "Hips", (sign * 0.1 * s, 0, 0), 180, 0.45 * s, 0.14 * s),
            (side + "LowerLeg", side + "UpperLeg", (0, 0.45 * s, 0), 0, 0.45 * s, 0.11 * s),
            (side + "Foot", side + "LowerLeg", (0, 0.45 * s, 0), 0, 0, 0),
        ]
    return bones

FINGERS = ["Thumb", "Index", "Middle", "Ring", "Little"]

def finger_bones(side, s, curl=0):
    """The fingers below a hand: two joints each, fanned across the palm."""
    fingers = []
    for i, f in enumerate(FINGERS):
        first = {"name": side + f + "1", "position": [r(0.018 * (i - 2) * s), r(0.07 * s), 0],
                 "rotation": [curl, 0, 0], "children": []}
        second = {"name": side + f + "2", "position": [0, r(0.035 * s), 0], "rotation": [curl, 0, 0], "children": []}
        first["children"].append(second)
        fingers.append(first)
    return fingers

def r(x):
    return round(x, 4)

def mesh(name, shape, color, size, position):
    return {"name": name, "position": [r(p) for p in position],
            "components": [{"class": "MeshRenderer", "fields": {"shape": shape, "color": color,
                                                               "size": [r(v) for v in size]}}]}

def mannequin(name, scale, skin, shirt, trousers):
    s = scale
    nodes = {}
    root = {"name": name, "children": []}
    for bone, parent, pos, zdeg, length, thick in skeleton(scale):
        node = {"name": bone, "position": [r(p) for p in pos], "children": []}
        if zdeg:
            node["rotation"] = [0, 0, zdeg]
        nodes[bone] = node
        (nodes[parent]["children"] if parent else root["children"]).append(node)
    # Limb meshes come after the bones below them, so that bones keep the first child slots.
    for bone, parent, pos, zdeg, length, thick in skeleton(scale):
        if not length:
            continue
        color = trousers if "Leg" in bone else skin if bone in ("Neck",) or "LowerArm" in bone else shirt
        shape = "Box" if bone in ("Spine", "Chest") else "Capsule"
        size = [thick, length, thick * 0.7] if shape == "Box" else [thick, length / 2, thick]
        nodes[bone]["children"].append(mesh("Mesh", shape, color, size, (0, length / 2, 0)))
    nodes["Head"]["children"].append(mesh("Mesh", "Sphere", skin, (0.22 * s, 0.26 * s, 0.24 * s), (0, 0.12 * s, 0)))
    nodes["Head"]["children"].append(mesh("Nose", "Box", skin, (0.04 * s, 0.05 * s, 0.06 * s), (0, 0.11 * s, 0.12 * s)))
    for side in ("Left", "Right"):
        hand = nodes[side + "Hand"]
        hand["children"] = finger_bones(side, s) + hand["children"]
        for f in hand["children"][:5]:
            f["children"].append(mesh("Mesh", "Box", skin, (0.016 * s, 0.035 * s, 0.016 * s), (0, 0.017 * s, 0)))
            f["children"][0]["children"].append(mesh("Mesh", "Box", skin, (0.014 * s, 0.03 * s, 0.014 * s), (0, 0.015 * s, 0)))
        hand["children"].append(mesh("Palm", "Box", skin, (0.09 * s, 0.08 * s, 0.03 * s), (0, 0.035 * s, 0)))
        foot = nodes[side + "Foot"]
        foot["children"].append(mesh("Shoe", "Box", "#222222", (0.1 * s, 0.08 * s, 0.24 * s), (0, 0.05 * s, 0.06 * s)))
    return {"template": name, "object": root}

def hand_pose(name, curl, thumb):
    """A reference hand: only the finger joints, in the same child order as a mannequin's hand."""
    fingers = finger_bones("", 1, curl)
    fingers[0]["rotation"] = [thumb, 0, 0]
    return {"template": name, "object": {"name": name, "children": fingers}}

def write(doc):
    path = os.path.join(OUT, doc["template"] + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")

if __name__ == "__main__":
    write(mannequin("MannequinStaff", 1.0, "#D9A77E", "#2F4A7A", "#1E2A40"))
    write(mannequin("MannequinWorker", 1.0, "#B07A55", "#E07B24", "#3A3A3A"))
    write(mannequin("MannequinTraveller", 1.0, "#E3BC96", "#7A5A3A", "#4A4030"))
    write(mannequin("MannequinRunnerMale", 1.0, "#C8956B", "#8B1E1E", "#2B2B2B"))
    write(mannequin("MannequinRunnerFemale", 0.93, "#EAC3A0", "#7B2C83", "#303040"))
    write(mannequin("MannequinOfficer", 1.05, "#A8734E", "#20262E", "#151A20"))
    write(hand_pose("HandPoseGrip", 75, 40))
    write(hand_pose("HandPoseFlat", 5, 10))
