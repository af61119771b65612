"""Rigid models: luggage, the checkpoint's machines and furniture, and the city's street furniture
and vehicles. Each is one node with one mesh whose primitives are grouped by material."""

import math

from gltf import Mesh, hex_colour, quat_axis, write_gltf


class Model:
    def __init__(self):
        self.parts = {}  # material name -> (Mesh, material)

    def mesh(self, material, colour="#FFFFFF", roughness=0.8, metallic=0.0, emissive=None):
        if material not in self.parts:
            m = {"name": material, "colour": (1, 1, 1, 1), "roughness": roughness, "metallic": metallic}
            if emissive:
                m["emissive"] = emissive
            self.parts[material] = (Mesh(), m)
        return self.parts[material][0]

    def write(self, folder, name):
        nodes = [{"name": name, "parent": None, "mesh": 0}]
        write_gltf(f"{folder}/{name}", nodes, [(name, list(self.parts.values()))])


C = hex_colour


def suitcase(colour):
    m = Model()
    body = m.mesh("Shell", roughness=0.4)
    body.box((0, 0.36, 0), (0.42, 0.6, 0.24), C(colour), bevel=0.5)
    for x in (-0.12, 0, 0.12):  # ribs
        body.box((x, 0.36, 0.122), (0.03, 0.56, 0.01), C(colour))
    metal = m.mesh("Metal", roughness=0.3, metallic=0.8)
    for x in (-0.15, 0.15):
        metal.cylinder((x, 0.66, -0.08), (x, 0.9, -0.08), 0.01, C("#9A9EA5"))
    metal.cylinder((-0.16, 0.9, -0.08), (0.16, 0.9, -0.08), 0.014, C("#2A2A2A"))
    dark = m.mesh("Rubber", roughness=0.9)
    for x in (-0.16, 0.16):
        for z in (-0.08, 0.08):
            dark.cylinder((x - 0.015, 0.03, z), (x + 0.015, 0.03, z), 0.03, C("#151515"), segments=10)
    dark.box((0, 0.68, 0.0), (0.14, 0.025, 0.04), C("#1E1E1E"))
    return m


def backpack(colour):
    m = Model()
    cloth = m.mesh("Cloth", roughness=0.95)
    cloth.box((0, 0, 0), (0.3, 0.42, 0.16), C(colour), bevel=0.9)
    cloth.box((0, -0.08, 0.095), (0.22, 0.18, 0.05), C(colour), bevel=0.9)
    cloth.ellipsoid((0, 0.2, 0), (0.15, 0.05, 0.08), C(colour), rings=5, segments=10)
    strap = m.mesh("Strap", roughness=0.9)
    for x in (-0.09, 0.09):
        strap.box((x, 0.0, -0.09), (0.045, 0.4, 0.02), C("#1C1C1C"))
    return m


def handbag(colour):
    m = Model()
    leather = m.mesh("Leather", roughness=0.5)
    leather.box((0, 0.12, 0), (0.3, 0.22, 0.12), C(colour), bevel=0.6)
    leather.tube([((-0.1, 0.22, 0), (0, 1, 0), (1, 0, 0), 0.012, 0.012, C(colour), None),
                  ((-0.06, 0.34, 0), (1, 1, 0), (0, 0, 1), 0.012, 0.012, C(colour), None),
                  ((0.06, 0.34, 0), (1, -1, 0), (0, 0, 1), 0.012, 0.012, C(colour), None),
                  ((0.1, 0.22, 0), (0, -1, 0), (1, 0, 0), 0.012, 0.012, C(colour), None)], segments=6)
    gold = m.mesh("Clasp", roughness=0.3, metallic=0.9)
    gold.box((0, 0.2, 0.062), (0.04, 0.03, 0.01), C("#D8B64A"))
    return m


def tray():
    m = Model()
    p = m.mesh("Plastic", roughness=0.6)
    grey = C("#5B6370")
    p.box((0, 0.01, 0), (0.6, 0.02, 0.42), grey)
    for x, z, sx, sz in ((0.3, 0, 0.02, 0.42), (-0.3, 0, 0.02, 0.42), (0, 0.21, 0.6, 0.02), (0, -0.21, 0.6, 0.02)):
        p.box((x, 0.05, z), (sx, 0.1, sz), grey)
    return m


def xray_machine():
    """Along +Z: the in-feed rollers, the tunnel with its lead curtains and screen, the out-feed belt."""
    m = Model()
    shell = m.mesh("Shell", roughness=0.5)
    cream, blue = C("#DADFE4"), C("#2E5AA8")
    shell.box((0, 0.75, 0), (0.95, 1.1, 1.8), cream, bevel=0.3)  # tunnel housing
    shell.box((0, 1.32, 0), (0.97, 0.06, 1.82), blue)
    shell.box((0.49, 0.9, 0.0), (0.01, 0.3, 1.2), blue)
    shell.box((-0.49, 0.9, 0.0), (0.01, 0.3, 1.2), blue)
    hole = m.mesh("Dark", roughness=0.9)
    for z in (-0.905, 0.905):
        hole.box((0, 0.95, z), (0.72, 0.48, 0.01), C("#101216"))
    curtain = m.mesh("Curtain", roughness=0.9)
    for z in (-0.88, 0.88):
        for i in range(6):
            curtain.box((-0.3 + i * 0.12, 0.95, z), (0.11, 0.46, 0.008), C("#3A3F45"))
    frame = m.mesh("Frame", roughness=0.4, metallic=0.6)
    steel = C("#9AA1AA")
    for z0, z1 in ((-2.6, -0.9), (0.9, 2.4)):
        for x in (-0.4, 0.4):
            frame.box((x, 0.68, (z0 + z1) / 2), (0.05, 0.08, z1 - z0), steel)
            for zz in (z0 + 0.1, z1 - 0.1):
                frame.box((x, 0.34, zz), (0.05, 0.68, 0.05), steel)
    rollers = m.mesh("Rollers", roughness=0.3, metallic=0.7)
    z = -2.55
    while z < -0.95:
        rollers.cylinder((-0.38, 0.71, z), (0.38, 0.71, z), 0.03, C("#B8BEC6"), segments=8)
        z += 0.11
    belt = m.mesh("Belt", roughness=0.95)
    belt.box((0, 0.705, 1.65), (0.76, 0.03, 1.5), C("#1A1A1A"))
    belt.box((0, 0.76, 0), (0.72, 0.02, 1.8), C("#1A1A1A"))
    for x in (-0.41, 0.41):
        belt.box((x, 0.76, 1.65), (0.03, 0.08, 1.5), C("#2B2B2B"))
    lamp = m.mesh("Lamp", emissive=(1.0, 0.6, 0.1), roughness=0.3)
    lamp.ellipsoid((0.3, 1.42, 0.7), (0.05, 0.05, 0.05), C("#FFB020"), rings=5, segments=8)
    return m


def arch():
    """The walk-through metal detector: two panels and a head with a light bar."""
    m = Model()
    panel = m.mesh("Panel", roughness=0.45)
    grey, dark = C("#D5D9DE"), C("#3A4048")
    for x in (-0.85, 0.85):
        panel.box((x, 1.15, 0), (0.14, 2.3, 0.7), grey, bevel=0.3)
        panel.box((x * 0.91, 1.15, 0), (0.02, 1.9, 0.6), C("#C4C9CF"))
    panel.box((0, 2.4, 0), (1.86, 0.22, 0.72), dark, bevel=0.3)
    lamp = m.mesh("Lamp", roughness=0.3, emissive=(0.05, 0.25, 0.6))
    lamp.box((0, 2.4, 0.362), (1.2, 0.05, 0.01), C("#7FB2FF"))
    base = m.mesh("Base", roughness=0.8)
    for x in (-0.85, 0.85):
        base.box((x, 0.02, 0), (0.18, 0.04, 0.66), C("#22262B"))
    return m


def queue_post():
    m = Model()
    metal = m.mesh("Chrome", roughness=0.25, metallic=0.9)
    chrome = C("#C9CED6")
    metal.cylinder((0, 0.02, 0), (0, 0.04, 0), 0.17, chrome, segments=16)
    metal.cylinder((0, 0.04, 0), (0, 0.95, 0), 0.028, chrome, segments=12)
    metal.cylinder((0, 0.95, 0), (0, 1.0, 0), 0.04, chrome, segments=12)
    tape = m.mesh("Head", roughness=0.6)
    tape.cylinder((0, 0.86, 0), (0, 0.94, 0), 0.045, C("#1F3F8F"), segments=12)
    return m


def desk():
    """The officer's desk with a monitor facing -X (towards the chair)."""
    m = Model()
    wood = m.mesh("Laminate", roughness=0.6)
    wood.box((0, 0.75, 0), (1.2, 0.05, 2.2), C("#8A6A4A"))
    body = m.mesh("Body", roughness=0.7)
    body.box((0.25, 0.37, 0), (0.65, 0.72, 2.1), C("#3C4552"))
    body.box((-0.5, 0.37, -0.95), (0.05, 0.72, 0.08), C("#3C4552"))
    body.box((-0.5, 0.37, 0.95), (0.05, 0.72, 0.08), C("#3C4552"))
    dark = m.mesh("Plastic", roughness=0.5)
    dark.box((0.15, 1.06, 0), (0.04, 0.5, 0.8), C("#15171A"))
    dark.box((0.2, 0.8, 0), (0.18, 0.02, 0.25), C("#15171A"))
    dark.cylinder((0.2, 0.8, 0), (0.18, 0.82, 0), 0.03, C("#15171A"))
    dark.box((-0.2, 0.785, 0), (0.18, 0.02, 0.45), C("#22252A"))  # keyboard
    screen = m.mesh("Screen", roughness=0.2, emissive=(0.15, 0.45, 0.6))
    screen.box((0.128, 1.07, 0), (0.005, 0.43, 0.74), C("#2A6A8A"))
    return m


def chair():
    m = Model()
    seat = m.mesh("Seat", roughness=0.9)
    seat.box((0, 0.48, 0), (0.5, 0.08, 0.5), C("#24272C"), bevel=0.6)
    seat.box((-0.22, 0.8, 0), (0.07, 0.55, 0.46), C("#24272C"), bevel=0.6)
    metal = m.mesh("Base", roughness=0.3, metallic=0.8)
    metal.cylinder((0, 0.06, 0), (0, 0.45, 0), 0.03, C("#8C9299"))
    for i in range(5):
        a = 2 * math.pi * i / 5
        metal.cylinder((0, 0.06, 0), (0.28 * math.cos(a), 0.04, 0.28 * math.sin(a)), 0.02, C("#8C9299"))
    return m


def bin_():
    m = Model()
    b = m.mesh("Bin", roughness=0.5, metallic=0.4)
    b.cylinder((0, 0, 0), (0, 0.75, 0), 0.2, C("#7D858F"), segments=16, radius_b=0.22)
    b.cylinder((0, 0.75, 0), (0, 0.8, 0), 0.23, C("#4A525C"), segments=16)
    return m


def departure_board():
    """A screen on a post; the board's text is the texture of a quad placed in front of it."""
    m = Model()
    frame = m.mesh("Frame", roughness=0.4, metallic=0.5)
    frame.box((0, 0, 0), (2.2, 1.1, 0.1), C("#1B1E22"), bevel=0.2)
    frame.cylinder((0, 0.55, 0), (0, 1.6, 0), 0.04, C("#8C9299"))
    return m


def ceiling_light():
    m = Model()
    housing = m.mesh("Housing", roughness=0.5, metallic=0.5)
    housing.box((0, 0.05, 0), (0.5, 0.1, 3.0), C("#B8BEC6"))
    for z in (-1.2, 1.2):
        housing.cylinder((0, 0.1, z), (0, 1.2, z), 0.01, C("#6A7078"))
    light = m.mesh("Light", roughness=0.2, emissive=(1.0, 0.97, 0.9))
    light.box((0, -0.005, 0), (0.42, 0.01, 2.9), C("#FFFFFF"))
    return m


def bench():
    m = Model()
    wood = m.mesh("Wood", roughness=0.8)
    for i in range(3):
        wood.box((0, 0.45, -0.15 + i * 0.15), (1.8, 0.04, 0.12), C("#8B5A2B"))
    for i in range(2):
        wood.box((0, 0.62 + i * 0.14, -0.26), (1.8, 0.11, 0.035), C("#8B5A2B"),
                 rotation=quat_axis((1, 0, 0), -10))
    iron = m.mesh("Iron", roughness=0.4, metallic=0.8)
    for x in (-0.75, 0.75):
        iron.box((x, 0.22, 0), (0.06, 0.44, 0.42), C("#2E3236"))
        iron.box((x, 0.62, -0.27), (0.06, 0.4, 0.05), C("#2E3236"))
    return m


def street_lamp():
    m = Model()
    pole = m.mesh("Pole", roughness=0.4, metallic=0.7)
    grey = C("#4A5058")
    pole.cylinder((0, 0, 0), (0, 0.3, 0), 0.12, grey)
    pole.cylinder((0, 0.3, 0), (0, 5.6, 0), 0.07, grey, radius_b=0.05)
    pole.tube([((0, 5.6, 0), (0, 1, 0), (1, 0, 0), 0.05, 0.05, grey, None),
               ((0, 5.9, 0.2), (0, 0.5, 1), (1, 0, 0), 0.045, 0.045, grey, None),
               ((0, 5.95, 1.0), (0, 0, 1), (1, 0, 0), 0.04, 0.04, grey, None)], segments=8)
    pole.box((0, 5.93, 1.1), (0.26, 0.1, 0.5), grey, bevel=0.5)
    light = m.mesh("Light", roughness=0.2, emissive=(1.0, 0.85, 0.55))
    light.box((0, 5.875, 1.1), (0.2, 0.02, 0.42), C("#FFF2C8"))
    return m


def tree(seed):
    m = Model()
    bark = m.mesh("Bark", roughness=0.95)
    bark.cylinder((0, 0, 0), (0.05, 2.2, 0.02), 0.16, C("#5A4028"), radius_b=0.1)
    bark.cylinder((0.05, 2.0, 0.02), (0.5, 2.8, 0.2), 0.06, C("#5A4028"))
    bark.cylinder((0.05, 2.1, 0.02), (-0.4, 2.9, -0.2), 0.06, C("#5A4028"))
    leaves = m.mesh("Leaves", roughness=0.9)
    greens = [C("#3F7A35"), C("#4E8A3A"), C("#356B2E")]
    r = seed * 7919
    for i in range(7):
        r = (r * 1103515245 + 12345) % 2147483648
        a = 2 * math.pi * i / 7 + (r % 100) / 100
        d = 0.55 + (r % 37) / 100
        y = 3.0 + ((r >> 8) % 90) / 100
        size = 0.8 + ((r >> 4) % 40) / 100
        leaves.ellipsoid((d * math.cos(a), y, d * math.sin(a)), (size, size * 0.85, size), greens[i % 3],
                         rings=7, segments=10)
    leaves.ellipsoid((0, 3.9, 0), (0.9, 0.8, 0.9), greens[0], rings=7, segments=10)
    return m


def traffic_sign(kind):
    m = Model()
    pole = m.mesh("Pole", roughness=0.4, metallic=0.7)
    pole.cylinder((0, 0, 0), (0, 2.6, 0), 0.035, C("#9AA0A8"))
    face = m.mesh("Face", roughness=0.5)
    if kind == "stop":  # red octagon with a white rim
        for radius, colour, z in ((0.36, "#F4F4F4", 0.04), (0.32, "#C8202A", 0.05)):
            ring = []
            c = face.vertex((0, 2.3, z), (0, 0, 1), C(colour))
            for i in range(9):
                a = math.pi / 8 + 2 * math.pi * i / 8
                ring.append(face.vertex((radius * math.cos(a), 2.3 + radius * math.sin(a), z), (0, 0, 1), C(colour)))
            for i in range(8):
                face.tri(c, ring[i], ring[i + 1])
        face.box((0, 2.3, 0.055), (0.34, 0.08, 0.005), C("#F4F4F4"))
    elif kind == "crossing":  # blue square, white triangle, walker
        face.box((0, 2.3, 0.04), (0.6, 0.6, 0.02), C("#1F5FB8"))
        tri = [face.vertex(p, (0, 0, 1), C("#F4F4F4")) for p in ((-0.25, 2.08, 0.052), (0.25, 2.08, 0.052),
                                                                     (0, 2.52, 0.052))]
        face.tri(*tri)
        face.box((0, 2.24, 0.055), (0.06, 0.16, 0.005), C("#111111"))
        face.box((0, 2.36, 0.055), (0.05, 0.05, 0.005), C("#111111"))
    else:  # "parking": blue square with a white P
        face.box((0, 2.3, 0.04), (0.55, 0.55, 0.02), C("#1F5FB8"))
        face.box((-0.08, 2.3, 0.052), (0.06, 0.36, 0.005), C("#F4F4F4"))
        face.box((0.02, 2.43, 0.052), (0.18, 0.06, 0.005), C("#F4F4F4"))
        face.box((0.02, 2.31, 0.052), (0.18, 0.06, 0.005), C("#F4F4F4"))
        face.box((0.1, 2.37, 0.052), (0.06, 0.14, 0.005), C("#F4F4F4"))
    return m


def _wheel(m, centre, radius, width, axis_x=True):
    tyre = m.mesh("Tyre", roughness=0.95)
    x, y, z = centre
    tyre.cylinder((x - width / 2, y, z), (x + width / 2, y, z), radius, C("#141414"), segments=16)
    rim = m.mesh("Rim", roughness=0.3, metallic=0.9)
    side = 1 if x >= 0 else -1
    rim.cylinder((x + side * width / 2, y, z), (x + side * (width / 2 + 0.005), y, z), radius * 0.6, C("#B8BEC6"),
                 segments=12)


def car(colour):
    """A hatchback about 4 m long facing +Z: body, cabin with glass, lights and wheels."""
    m = Model()
    paint = m.mesh("Paint", roughness=0.25, metallic=0.3)
    col = C(colour)
    # Lower body: rings along the length give it rounded ends.
    rings = []
    for z, half_w, half_h, y in ((-2.0, 0.8, 0.24, 0.52), (-1.9, 0.88, 0.3, 0.56), (-1.3, 0.9, 0.32, 0.58),
                                 (0.8, 0.9, 0.32, 0.58), (1.6, 0.88, 0.27, 0.55), (2.0, 0.8, 0.2, 0.5)):
        rings.append(((0, y, z), (0, 0, 1), (1, 0, 0), half_w, half_h, col, None))
    paint.tube(rings, segments=16)
    # Cabin.
    cab = []
    for z, half_w, half_h, y in ((-1.75, 0.7, 0.05, 0.9), (-1.6, 0.75, 0.28, 1.1), (-0.6, 0.74, 0.3, 1.14),
                                 (0.2, 0.74, 0.28, 1.12), (0.75, 0.76, 0.06, 0.9)):
        cab.append(((0, y, z), (0, 0, 1), (1, 0, 0), half_w, half_h, col, None))
    paint.tube(cab, segments=16)
    glass = m.mesh("Glass", roughness=0.05, metallic=0.2)
    g = C("#1C2A36")
    glass.box((0, 1.13, 0.52), (1.36, 0.34, 0.03), g, rotation=quat_axis((1, 0, 0), -52))  # windscreen
    glass.box((0, 1.12, -1.68), (1.3, 0.3, 0.03), g, rotation=quat_axis((1, 0, 0), 40))   # rear window
    for x in (-0.755, 0.755):
        glass.box((x, 1.14, -0.55), (0.02, 0.3, 1.6), g)
    trim = m.mesh("Trim", roughness=0.7)
    for z in (-2.02, 2.02):
        trim.box((0, 0.38, z), (1.7, 0.14, 0.08), C("#1E1E1E"))
    for x in (-0.92, 0.92):
        trim.box((x, 0.62, 0.0), (0.03, 0.06, 3.2), C("#2A2A2A"))
    lights = m.mesh("Headlights", roughness=0.1, emissive=(0.9, 0.9, 0.8))
    for x in (-0.6, 0.6):
        lights.box((x, 0.64, 2.0), (0.3, 0.1, 0.04), C("#F4F4E8"))
    tail = m.mesh("Taillights", roughness=0.2, emissive=(0.6, 0.02, 0.02))
    for x in (-0.65, 0.65):
        tail.box((x, 0.68, -2.02), (0.28, 0.12, 0.04), C("#C0101A"))
    plate = m.mesh("Plate", roughness=0.5)
    for z in (-2.07, 2.07):
        plate.box((0, 0.4, z), (0.5, 0.11, 0.01), C("#F0F0F0"))
    for x in (-0.82, 0.82):
        for z in (-1.3, 1.3):
            _wheel(m, (x, 0.33, z), 0.33, 0.22)
    return m


def motorbike(colour):
    """A road motorbike about 2.1 m long facing +Z."""
    m = Model()
    paint = m.mesh("Paint", roughness=0.25, metallic=0.3)
    col = C(colour)
    paint.ellipsoid((0, 0.95, 0.3), (0.18, 0.14, 0.33), col, rings=8, segments=12)  # tank
    paint.box((0, 0.78, 0.05), (0.24, 0.3, 0.5), col, bevel=0.6)  # side panels
    paint.box((0, 0.92, -0.55), (0.16, 0.08, 0.5), col, rotation=quat_axis((1, 0, 0), 8), bevel=0.5)  # tail
    paint.box((0, 1.05, 0.8), (0.3, 0.28, 0.12), col, rotation=quat_axis((1, 0, 0), -20), bevel=0.6)  # fairing
    seat = m.mesh("Seat", roughness=0.9)
    seat.box((0, 0.98, -0.25), (0.26, 0.08, 0.6), C("#161616"), bevel=0.7)
    metal = m.mesh("Chrome", roughness=0.2, metallic=0.9)
    steel = C("#AEB4BC")
    metal.cylinder((0.08, 0.35, 0.72), (0.08, 1.05, 0.86), 0.025, steel)  # forks
    metal.cylinder((-0.08, 0.35, 0.72), (-0.08, 1.05, 0.86), 0.025, steel)
    metal.cylinder((-0.38, 1.15, 0.72), (0.38, 1.15, 0.72), 0.018, C("#222222"))  # handlebar
    metal.cylinder((0.12, 0.35, -0.68), (0.12, 0.62, -0.1), 0.03, steel)  # swing arm
    metal.cylinder((-0.12, 0.35, -0.68), (-0.12, 0.62, -0.1), 0.03, steel)
    metal.cylinder((0.14, 0.42, 0.0), (0.14, 0.35, -0.9), 0.045, C("#8A8F96"))  # exhaust
    engine = m.mesh("Engine", roughness=0.5, metallic=0.6)
    engine.box((0, 0.55, 0.15), (0.28, 0.32, 0.42), C("#3A3E44"), bevel=0.5)
    lights = m.mesh("Headlight", roughness=0.1, emissive=(0.9, 0.9, 0.8))
    lights.ellipsoid((0, 1.0, 0.88), (0.08, 0.07, 0.03), C("#F4F4E8"), rings=4, segments=10)
    for z in (-0.7, 0.72):
        _wheel(m, (0, 0.35, z), 0.33, 0.14)
    return m


def write_props(folder):
    models = {
        "Suitcase": suitcase("#2E5C8A"), "SuitcaseRed": suitcase("#A8323A"), "SuitcaseGrey": suitcase("#6D7278"),
        "Backpack": backpack("#3C5A3A"), "BackpackOrange": backpack("#C8661E"),
        "Handbag": handbag("#6B3A22"), "HandbagBlack": handbag("#1E1E22"),
        "Tray": tray(), "XRayMachine": xray_machine(), "Arch": arch(), "QueuePost": queue_post(),
        "Desk": desk(), "Chair": chair(), "Bin": bin_(), "DepartureBoard": departure_board(),
        "Bench": bench(), "CeilingLight": ceiling_light(), "StreetLamp": street_lamp(), "Tree": tree(1), "Tree2": tree(2),
        "SignStop": traffic_sign("stop"), "SignCrossing": traffic_sign("crossing"),
        "SignParking": traffic_sign("parking"),
        "CarRed": car("#B3202A"), "CarBlue": car("#2452A0"), "CarWhite": car("#E6E8EA"),
        "CarYellow": car("#E2B02A"), "Motorbike": motorbike("#C22A2A"), "MotorbikeBlack": motorbike("#202226"),
    }
    for name, model in models.items():
        model.write(folder, name)
    return list(models)
