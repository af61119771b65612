#!/usr/bin/env python3
"""Writes content/templates/City.json: the district around the checkpoint hall.

The hall's floor spans x, z in -15..15 at y = 0 and opens north (+z) onto a plaza, the main street
and the north pavement with its terraces. Every solid thing has a BoxCollider on layer 0 (the ground
and obstacles the player and the camera meet); small street furniture sits on layer 11, which the
game camera stops drawing beyond 35 m. Run from the repository root: python3 tools/make_city.py
"""
import json
import math

PAVEMENT, ASPHALT, LINE, CURB = "#B9B4AA", "#3B3E44", "#ECECEC", "#9C978D"
objects = []


def box(name, centre, size, color, layer=0, solid=True, shape="Box"):
    o = {"name": name, "position": [round(v, 3) for v in centre]}
    if layer:
        o["layer"] = layer
    comps = [{"class": "MeshRenderer", "fields": {"shape": shape, "size": [round(v, 3) for v in size], "color": color}}]
    if solid:
        # A unit cylinder is 2 m tall, so its collider is twice the height of its size.
        extent = (size[0], size[1] * 2, size[2]) if shape == "Cylinder" else size
        comps.append({"class": "BoxCollider", "fields": {"size": [round(v, 3) for v in extent]}})
    o["components"] = comps
    return o


def group(name, children):
    return {"name": name, "children": children}


# The ground everyone stands on: one slab below the whole district and the hall, drawn only outside it.
objects.append({"name": "Ground", "position": [0, -0.5, 0],
                "components": [{"class": "BoxCollider", "fields": {"size": [240, 1, 240]}}]})

surfaces = [
    box("Plaza", (0, 0.005, 19.5), (70, 0.01, 9), PAVEMENT, solid=False),
    box("MainStreet", (0, 0.004, 30), (120, 0.008, 12), ASPHALT, solid=False),
    box("NorthPavement", (0, 0.005, 40), (120, 0.01, 8), PAVEMENT, solid=False),
    box("WestPavement", (-20, 0.005, 0), (10, 0.01, 30), PAVEMENT, solid=False),
    box("EastPavement", (20, 0.005, 0), (10, 0.01, 30), PAVEMENT, solid=False),
]
for i, x in enumerate(range(-54, 58, 8)):
    surfaces.append(box(f"Lane{i}", (x, 0.012, 30), (3.5, 0.01, 0.18), LINE, solid=False))
for i, x in enumerate(range(-3, 4, 1)):
    surfaces.append(box(f"Crossing{i}", (x * 0.9, 0.012, 30), (0.45, 0.01, 11), LINE, solid=False))
objects.append(group("Surfaces", surfaces))

# City blocks: north of the pavement and along both sides of the hall, with alleys between.
blocks = []
for i, (x, w, h, color) in enumerate([(-42, 18, 16, "#8C6D5A"), (-20, 16, 22, "#6E7F8C"), (1, 18, 12, "#A58D6F"),
                                      (30, 14, 26, "#5E6B78"), (50, 16, 14, "#8A7B6B")]):
    blocks.append(box(f"North{i}", (x, h / 2, 52), (w, h, 16), color))
for side, sx in (("West", -1), ("East", 1)):
    for i, (z, d, h, color) in enumerate([(-8, 14, 10, "#7D8A7A"), (9, 10, 14, "#8E857A")]):
        blocks.append(box(f"{side}{i}", (sx * 33, h / 2, z), (16, h, d), color))
objects.append(group("Blocks", blocks))

# Things to walk into: a row of bollards with a 1.7 m gap in the middle, benches, planters, a kiosk.
furniture = []
for i, x in enumerate([-7, -5, -3, -1, 1, 3, 5, 7]):
    furniture.append(box(f"Bollard{i}", (x, 0.5, 22.5), (0.3, 0.5, 0.3), "#555B63", layer=11, shape="Cylinder"))
for i, (x, z) in enumerate([(-10, 17), (10, 17), (-16, 40.5), (-30, 40.5)]):
    furniture.append(box(f"Bench{i}", (x, 0.25, z), (1.8, 0.5, 0.5), "#7B5B3A", layer=11))
for i, (x, z) in enumerate([(-14, 20), (14, 20), (-6, 41)]):
    furniture.append(box(f"Planter{i}", (x, 0.4, z), (1.2, 0.8, 1.2), "#4F7A3A", layer=11))
furniture.append(box("Kiosk", (-24, 1.3, 19), (3, 2.6, 2.4), "#C8A24A"))
for i, x in enumerate(range(-50, 51, 20)):
    furniture.append(box(f"LampPost{i}", (x, 2, 36.6), (0.16, 2, 0.16), "#2E3238", layer=11, shape="Cylinder"))
objects.append(group("Obstacles", furniture))

# The terraces on the north pavement: steps up onto terrace A, a 2 m gap to jump (or walk through:
# it is open at both ends), terrace B, and a ramp back down to the pavement.
TOP = 0.75
park = []
for i in range(5):
    top = 0.15 * (i + 1)
    start = 5 + 0.6 * i
    park.append(box(f"Step{i}", ((start + 8) / 2, top / 2, 41), (8 - start, top, 6), CURB))
park.append(box("TerraceA", (11, TOP / 2, 41), (6, TOP, 6), "#A9A59B"))
park.append(box("TerraceB", (19, TOP / 2, 41), (6, TOP, 6), "#A9A59B"))
run, rise = 5.0, TOP
length = (run ** 2 + rise ** 2) ** 0.5
angle = math.degrees(math.atan2(rise, run))
ramp = box("Ramp", (22 + run / 2, rise / 2 - 0.05, 41), (length, 0.1, 6), "#8F8B82")
ramp["rotation"] = [0, 0, -round(angle, 3)]  # high end against terrace B (x = 22)
park.append(ramp)
objects.append(group("Terraces", park))

city = {"template": "City", "object": {"name": "City", "children": objects}}
with open("content/templates/City.json", "w") as f:
    json.dump(city, f, indent=1)
    f.write("\n")
