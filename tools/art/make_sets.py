#!/usr/bin/env python3
"""Writes the set-dressing templates into content/templates/: the checkpoint hall (Hall), the
front screens' backdrop (FrontBackdrop) and the city props (street furniture, vehicle bodies,
road segments, building blocks) and the reference hands the hand posers copy (HandPoseGrip,
HandPoseFlat). They place the generated models and textures; the gameplay objects stay in the
scenes. Run: python3 tools/art/make_sets.py."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import math  # noqa: E402

import characters  # noqa: E402
import jsonfmt  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write(name, template):
    jsonfmt.write(os.path.join(ROOT, "content", "templates", name + ".json"), template)


def mesh(name, pos, size, colour, shape="Box", texture=None, scale=None, rot=None):
    f = {"shape": shape, "color": colour, "size": size}
    if texture: f["texture"] = texture
    if scale: f["textureScale"] = scale
    o = {"name": name, "position": pos, "components": [{"class": "MeshRenderer", "fields": f}]}
    if rot: o["rotation"] = rot
    return o

def model(name, pos, path, rot=None):
    o = {"name": name, "position": pos, "components": [{"class": "ModelRenderer", "fields": {"model": "models/%s.gltf" % path}}]}
    if rot: o["rotation"] = rot
    return o

def sprite(name, pos, scale, tex, rot=(0, 90, 0)):
    return {"name": name, "position": pos, "rotation": list(rot), "scale": scale,
            "components": [{"class": "SpriteRenderer", "fields": {"sprite": tex}}]}

def person(name, pos, path, controller, rot):
    return {"name": name, "position": pos, "rotation": rot, "components": [
        {"class": "Animator", "fields": {"controller": "animators/%s.json" % controller, "clips": "models/Humanoid-clips.gltf"}},
        {"class": "ModelRenderer", "fields": {"model": "models/%s.gltf" % path}}]}



def hall_set():
    walls = {"name": "Walls", "children": [
        mesh("WindowWall", [11, 3.5, 0], [0.3, 7, 27], "#D8DCE2", texture="wall-panels", scale=[8, 2]),
        sprite("Window1", [10.8, 3.4, -8.4], [8.2, 4.1, 1], "apron-window"),
        sprite("Window2", [10.8, 3.4, 0], [8.2, 4.1, 1], "apron-window"),
        sprite("Window3", [10.8, 3.4, 8.4], [8.2, 4.1, 1], "apron-window"),
        # The north wall has the hall's way out to the plaza: a doorway 7 m wide and 4 m high at
        # x = 0, facing the gap in the plaza's bollards.
        mesh("WallNorthWest", [-7.325, 3.5, 13.3], [7.65, 7, 0.3], "#E4E6EA", texture="wall-panels", scale=[2.75, 2]),
        mesh("WallNorthEast", [7.325, 3.5, 13.3], [7.65, 7, 0.3], "#E4E6EA", texture="wall-panels", scale=[2.75, 2]),
        mesh("WallNorthLintel", [0, 5.5, 13.3], [7, 3, 0.3], "#E4E6EA", texture="wall-panels", scale=[2.5, 0.86]),
        mesh("DoorFrameWest", [-3.55, 2, 13.3], [0.1, 4, 0.34], "#3A4048"),
        mesh("DoorFrameEast", [3.55, 2, 13.3], [0.1, 4, 0.34], "#3A4048"),
        mesh("DoorFrameTop", [0, 4.05, 13.3], [7.2, 0.1, 0.34], "#3A4048"),
        # The hall's tiles end at z = 14 and the plaza starts at 15: a mat bridges them in the doorway.
        mesh("DoorMat", [0, 0.006, 14.2], [7, 0.01, 1.9], "#4A5058"),
        mesh("WallSouth", [0, 3.5, -13.3], [22.3, 7, 0.3], "#E4E6EA", texture="wall-panels", scale=[8, 2]),
        mesh("SkirtingBack", [10.82, 0.08, 0], [0.04, 0.16, 26.4], "#3A4048"),
        mesh("Column1", [6.5, 3.5, -4.5], [0.6, 7, 0.6], "#C8CDD4"),
        mesh("Column2", [6.5, 3.5, 4.5], [0.6, 7, 0.6], "#C8CDD4"),
    ]}
    lights = {"name": "CeilingLights", "children": [
        model("Light%d" % (i + 1), [x, 6.2, z], "CeilingLight") for i, (x, z) in enumerate(
            [(8.5, -9), (8.5, -3), (8.5, 3), (8.5, 9), (4, -9), (4, 9)])]}
    lanes = {"name": "ExitLanes", "children": [
        mesh("PassLane", [2.4, 0.012, 6.6], [1.3, 0.01, 5.6], "#2F9E5A"),
        mesh("SearchLane", [4.4, 0.012, 6.6], [1.3, 0.01, 5.6], "#D08A1E"),
        mesh("PoliceLane", [-4.6, 0.012, 5.5], [5.2, 0.01, 1.3], "#C0303A"),
        sprite("PassSign", [2.3, 2.9, 8.0], [1.6, 0.6, 1], "sign-exit-pass"),
        sprite("SearchSign", [4.3, 2.9, 8.0], [1.6, 0.6, 1], "sign-exit-search"),
        sprite("PoliceSign", [-6.5, 3.0, 5.5], [1.6, 0.6, 1], "sign-exit-police", rot=(0, 90, 0)),
    ]}
    signs = {"name": "Signage", "children": [
        mesh("SecurityBoard", [0, 3.6, -9.0], [0.12, 0.9, 3.4], "#1B2438"),
        sprite("SecuritySign", [-0.08, 3.6, -9.0], [3.2, 0.8, 1], "sign-security"),
        mesh("GatesBoard", [10.6, 5.9, 0], [0.1, 0.9, 3.6], "#1B2438"),
        sprite("GatesSign", [10.5, 5.9, 0], [3.4, 0.85, 1], "sign-gates"),
        sprite("QueueSign", [-1.3, 1.2, -9.2], [0.6, 0.3, 1], "sign-queue"),
        mesh("QueueSignPost", [-1.3, 0.5, -9.15], [0.04, 1.0, 0.04], "#9AA0A8"),
    ]}
    boards = {"name": "DepartureBoards", "children": [
        model("Board1", [8.8, 2.6, -6.5], "DepartureBoard", rot=[0, 90, 0]),
        sprite("Board1Screen", [8.72, 2.6, -6.5], [2.0, 1.0, 1], "departures"),
        model("Board2", [8.8, 2.6, 6.5], "DepartureBoard", rot=[0, 90, 0]),
        sprite("Board2Screen", [8.72, 2.6, 6.5], [2.0, 1.0, 1], "departures"),
    ]}
    furniture = {"name": "Furniture", "children": [
        model("Bin1", [-1.6, 0, -8.8], "Bin"), model("Bin2", [6.0, 0, 11.5], "Bin"), model("Bin3", [-3.9, 0, 0.8], "Bin"),
        model("Tray1", [-1.5, 0.74, 0.6], "Tray"), model("Tray2", [-1.5, 0.74, 1.0], "Tray"),
        model("TrayStack1", [-2.3, 0, 0.4], "Tray"), model("TrayStack2", [-2.3, 0.06, 0.4], "Tray"),
        model("TrayStack3", [-2.3, 0.12, 0.4], "Tray"), model("TrayStack4", [-2.3, 0.18, 0.4], "Tray"),
        model("Bench1", [8.6, 0, -2.0], "Bench", rot=[0, -90, 0]),
        model("Bench2", [8.6, 0, 2.0], "Bench", rot=[0, -90, 0]),
        model("Suitcase1", [8.0, 0, -1.2], "SuitcaseGrey", rot=[0, -80, 0]),
    ]}
    people = {"name": "Travellers", "children": [
        person("Sitting1", [8.5, 0, -2.4], "PassengerMale3", "Sitting", [0, -90, 0]),
        person("Sleeping1", [8.5, 0, 1.6], "PassengerFemale3", "Sleeping", [0, -90, 0]),
        person("Looking1", [7.4, 0, -10.0], "PassengerMale4", "LookingAround", [0, -120, 0]),
        person("Talking1", [7.2, 0, 10.2], "PassengerFemale4", "Talking", [0, -100, 0]),
        person("Talking2", [6.3, 0, 10.6], "Supervisor2", "Talking", [0, 80, 0]),
    ]}
    # The hall's own ground: a slab under its floor (x, z in -15..15, top at y = 0) on the default layer,
    # which the player's ground rays, the characters' foot grounding and the camera's collision all meet,
    # wherever the hall is placed, with the city's ground slab under it or not.
    floor = {"name": "FloorCollider", "position": [0, -0.25, 0],
             "components": [{"class": "BoxCollider", "fields": {"size": [30, 0.5, 30]}}]}
    hall = {"template": "Hall", "object": {"name": "Hall", "children": [floor, walls, lights, lanes, signs, boards, furniture,
                                                                        people]}}
    write('Hall', hall)


def front_backdrop():
    backdrop = {"template": "FrontBackdrop", "object": {"name": "FrontBackdrop", "children": [
        mesh("Floor", [0, 0, 4], [3, 1, 3], "#E8E8EA", shape="Plane", texture="floor-tiles", scale=[15, 15]),
        mesh("BackWall", [0, 5, 9.2], [40, 10, 0.3], "#D8DCE2", texture="wall-panels", scale=[14, 3]),
        mesh("SideWallLeft", [-9, 5, 4], [0.3, 10, 20], "#D8DCE2", texture="wall-panels", scale=[7, 3]),
        mesh("SideWallRight", [9, 5, 4], [0.3, 10, 20], "#D8DCE2", texture="wall-panels", scale=[7, 3]),
        sprite("Window1", [-4.2, 3.2, 9.0], [8.2, 4.1, 1], "apron-window", rot=(0, 0, 0)),
        sprite("Window2", [4.2, 3.2, 9.0], [8.2, 4.1, 1], "apron-window", rot=(0, 0, 0)),
        model("Light1", [-3, 6.4, 6], "CeilingLight", rot=[0, 90, 0]),
        model("Light2", [3, 6.4, 6], "CeilingLight", rot=[0, 90, 0]),
        model("Arch", [0, 0, 2.5], "Arch"),
        model("XRay", [-2.3, 0, 2.8], "XRayMachine"),
        model("Tray1", [-2.3, 0.74, 1.2], "Tray"), model("Tray2", [-2.3, 0.74, 0.6], "Tray"),
        model("Post1", [1.6, 0, -0.5], "QueuePost"), model("Post2", [1.6, 0, 1.5], "QueuePost"),
        model("Post3", [3.2, 0, -0.5], "QueuePost"),
        mesh("Belt1", [1.6, 0.9, 0.5], [0.04, 0.06, 2.0], "#1F3F8F"),
        mesh("Belt2", [2.4, 0.9, -0.5], [1.6, 0.06, 0.04], "#1F3F8F"),
        model("Board", [4.6, 2.6, 6.5], "DepartureBoard", rot=[0, 180, 0]),
        sprite("BoardScreen", [4.6, 2.6, 6.44], [2.0, 1.0, 1], "departures", rot=(0, 0, 0)),
        person("Officer", [-1.2, 0, 3.6], "Officer", "Standing", [0, 160, 0]),
        person("Passenger", [0, 0, 2.5], "PassengerFemale3", "Checked", [0, 180, 0]),
        person("Waiting1", [2.4, 0, 0.6], "PassengerMale2", "LookingAround", [0, 200, 0]),
        person("Waiting2", [3.0, 0, 1.4], "PassengerFemale", "Talking", [0, 240, 0]),
        model("Case", [3.4, 0, 0.9], "SuitcaseRed", rot=[0, 30, 0]),
        person("Supervisor", [-3.6, 0, 5.2], "Supervisor", "Talking", [0, 150, 0]),
    ]}}
    write('FrontBackdrop', backdrop)


def tpl(name, obj):
    obj["name"] = name
    write(name, {"template": name, "object": obj})


def city_props():
    for name in ["StreetLamp", "Tree", "Tree2", "Bench", "SignStop", "SignCrossing", "SignParking", "Bin"]:
        tpl(name, {"components": [{"class": "ModelRenderer", "fields": {"model": "models/%s.gltf" % name}}]})
    for colour in ["Red", "Blue", "White", "Yellow"]:
        tpl("CarBody" + colour, {"components": [{"class": "ModelRenderer", "fields": {"model": "models/Car%s.gltf" % colour}}]})
    tpl("MotorbikeBody", {"components": [{"class": "ModelRenderer", "fields": {"model": "models/Motorbike.gltf"}}]})
    tpl("MotorbikeBodyBlack", {"components": [{"class": "ModelRenderer", "fields": {"model": "models/MotorbikeBlack.gltf"}}]})
    # A 20 m stretch of street along z: two lanes with markings, kerbs and pavements, centred on the object.
    tpl("RoadSegment", {"children": [
        mesh("Road", [0, 0.01, 0], [0.7, 1, 2.0], "#FFFFFF", shape="Plane", texture="road", scale=[1, 4]),
        mesh("KerbLeft", [-3.6, 0.07, 0], [0.2, 0.14, 20], "#B8B8B0"),
        mesh("KerbRight", [3.6, 0.07, 0], [0.2, 0.14, 20], "#B8B8B0"),
        mesh("PavementLeft", [-5.2, 0.07, 0], [3.0, 0.14, 20], "#FFFFFF", texture="pavement", scale=[2, 12]),
        mesh("PavementRight", [5.2, 0.07, 0], [3.0, 0.14, 20], "#FFFFFF", texture="pavement", scale=[2, 12])]})
    tpl("Crossing", {"components": [{"class": "MeshRenderer", "fields": {"shape": "Plane", "color": "#FFFFFF", "size": [0.7, 1, 0.35], "texture": "crossing"}}], "position": [0, 0.015, 0]})
    # Building blocks: 10 m wide, 8 m deep, 14 m tall, facade textures on every side.
    for name, tex in (("BuildingBrick", "facade-brick"), ("BuildingCream", "facade-cream"), ("BuildingGrey", "facade-grey")):
        tpl(name, {"children": [
            mesh("Block", [0, 7, 0], [10, 14, 8], "#FFFFFF", texture=tex, scale=[1, 1]),
            mesh("Roof", [0, 14.1, 0], [10.2, 0.2, 8.2], "#4A4E54"),
            mesh("DoorStep", [2.4, 0.08, -4.2], [1.6, 0.16, 0.5], "#9A9A94")]})


def euler_degrees(q):
    """The content's [x, y, z] degrees for an engine quaternion (turns applied z, then x, then y)."""
    x, y, z, w = q
    m21 = 2 * (y * z - x * w)   # row 1, column 2 of the rotation matrix; likewise below
    m20 = 2 * (x * z + y * w)
    m22 = 1 - 2 * (x * x + y * y)
    m10 = 2 * (x * y + z * w)
    m11 = 1 - 2 * (x * x + z * z)
    ax = math.degrees(math.asin(max(-1.0, min(1.0, -m21))))
    ay = math.degrees(math.atan2(m20, m22))
    az = math.degrees(math.atan2(m10, m11))
    return [round(a, 3) + 0.0 for a in (ax, ay, az)]


def hand_poses():
    """Reference hands for the hand posers: a `Left` and a `Right` hand, each only the finger joints
    of the characters' skeleton, in the same child order (thumb, index, middle, ring, little; joint 1
    over joint 2), holding the local rotations a grip or a flat hand gives those joints."""
    for name, curl, thumb in (("HandPoseGrip", 75, 40), ("HandPoseFlat", 5, 10)):
        hands = []
        for side in ("Left", "Right"):
            pose = characters.hand_pose(side, curl, thumb)
            fingers = [{"name": f + "1", "rotation": euler_degrees(pose[f + "1"]),
                        "children": [{"name": f + "2", "rotation": euler_degrees(pose[f + "2"])}]}
                       for f in characters.FINGERS]
            hands.append({"name": side, "children": fingers})
        write(name, {"template": name, "object": {"name": name, "children": hands}})


if __name__ == "__main__":
    hall_set()
    front_backdrop()
    city_props()
    hand_poses()
