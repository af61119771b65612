"""Skinned humanoids and their animation clips.

Every character shares one skeleton layout (bone names, parents and rest rotations); builds and
genders change only bone lengths and the mesh. Each bone's rest rotation points its local +Y along
the bone towards its child. Clips live in one file (Humanoid-clips) and write local rotations of
every bone plus the Hips' position, so they play on any of the characters.
"""

import math

from gltf import (IDENTITY, Mesh, add, euler, hex_colour, mul, qinv, qmul, qnorm, quat_axis, qrot, sub,
                  write_gltf)

FINGERS = ("Thumb", "Index", "Middle", "Ring", "Little")

ARM_LEFT = quat_axis((0, 0, 1), -90)    # +Y along +X (the character's left)
ARM_RIGHT = quat_axis((0, 0, 1), 90)    # +Y along -X
LEG = quat_axis((0, 0, 1), 180)         # +Y down
FOOT = quat_axis((1, 0, 0), 90)         # +Y forward


def skeleton(height=1.75, width=1.0, female=False):
    """[(name, parent name, world position, world rotation)] in the bind (T) pose."""
    s = height / 1.75
    sh = 0.9 if female else 1.0
    y_hips, y_spine, y_chest, y_neck, y_head = 0.95 * s, 1.06 * s, 1.25 * s, 1.47 * s, 1.56 * s
    bones = [("Hips", None, (0, y_hips, 0), IDENTITY),
             ("Spine", "Hips", (0, y_spine, 0), IDENTITY),
             ("Chest", "Spine", (0, y_chest, 0), IDENTITY),
             ("Neck", "Chest", (0, y_neck, 0.0), IDENTITY),
             ("Head", "Neck", (0, y_head, 0.01), IDENTITY)]
    y_arm = 1.42 * s
    for side, sign, rot in (("Left", 1, ARM_LEFT), ("Right", -1, ARM_RIGHT)):
        x_sh, x_up, x_lo, x_hand = 0.04 * width, 0.17 * width * sh, 0.17 * width * sh + 0.28 * s, \
            0.17 * width * sh + 0.53 * s
        bones += [(side + "Shoulder", "Chest", (sign * x_sh, y_arm, 0), rot),
                  (side + "UpperArm", side + "Shoulder", (sign * x_up, y_arm, 0), rot),
                  (side + "LowerArm", side + "UpperArm", (sign * x_lo, y_arm, 0), rot),
                  (side + "Hand", side + "LowerArm", (sign * x_hand, y_arm, 0), rot)]
        for i, f in enumerate(FINGERS):
            if f == "Thumb":
                base, second = (x_hand + 0.025 * s, y_arm - 0.012 * s, 0.035 * s), 0.035 * s
            else:
                base, second = (x_hand + 0.085 * s, y_arm, (0.027 - 0.018 * (i - 1)) * s), 0.04 * s
            bones += [(side + f + "1", side + "Hand", (sign * base[0], base[1], base[2]), rot),
                      (side + f + "2", side + f + "1", (sign * (base[0] + second), base[1], base[2]), rot)]
    for side, sign in (("Left", 1), ("Right", -1)):
        x = sign * 0.09 * width * (1.08 if female else 1.0)
        bones += [(side + "UpperLeg", "Hips", (x, 0.91 * s, 0), LEG),
                  (side + "LowerLeg", side + "UpperLeg", (x, 0.5 * s, 0.005), LEG),
                  (side + "Foot", side + "LowerLeg", (x, 0.085 * s, -0.01), FOOT)]
    return bones


def local_pose(bones):
    """Local (translation, rotation) of each bone from the world bind pose."""
    by_name = {b[0]: b for b in bones}
    out = []
    for name, parent, pos, rot in bones:
        if parent is None:
            out.append((pos, rot))
            continue
        ppos, prot = by_name[parent][2], by_name[parent][3]
        out.append((qrot(qinv(prot), sub(pos, ppos)), qnorm(qmul(qinv(prot), rot))))
    return out


def inverse_bind(pos, rot):
    """Column-major inverse of translate(pos) * rotate(rot)."""
    x, y, z, w = rot
    m = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    rt = [[m[c][r] for c in range(3)] for r in range(3)]  # transpose
    t = [-sum(rt[r][c] * pos[c] for c in range(3)) for r in range(3)]
    return [rt[0][0], rt[1][0], rt[2][0], 0, rt[0][1], rt[1][1], rt[2][1], 0,
            rt[0][2], rt[1][2], rt[2][2], 0, t[0], t[1], t[2], 1]


# ---------------------------------------------------------------- the look of one character


class Look:
    def __init__(self, name, female=False, height=1.75, width=1.0, skin="#E0B894", hair="#3B2A1E",
                 hair_style="short", shirt="#3E6AA8", sleeves="long", trousers="#2F3440", shoes="#1E1E1E",
                 skirt=False, uniform=None, belly=0.0):
        self.__dict__.update(locals())
        del self.__dict__["self"]


def build_character(look):
    bones = skeleton(look.height, look.width, look.female)
    index = {b[0]: i for i, b in enumerate(bones)}
    world = {b[0]: b[2] for b in bones}
    s = look.height / 1.75
    w = look.width
    f = look.female
    mesh = Mesh(skinned=True)
    J = lambda **kw: {index[k]: v for k, v in kw.items()}  # noqa: E731
    skin, hair, shirt, trousers, shoes = (hex_colour(c) for c in (look.skin, look.hair, look.shirt, look.trousers,
                                                                 look.shoes))
    dark = hex_colour("#202020")

    # Legs: one tube each from the hip to the ankle, bending at the knee.
    for side, sign in (("Left", 1), ("Right", -1)):
        up, lo, foot = world[side + "UpperLeg"], world[side + "LowerLeg"], world[side + "Foot"]
        x = up[0]
        leg_colour = skin if look.skirt else trousers
        thigh = (0.092 if f else 0.085) * w
        rings = []
        for y, r, weights, col in ((0.96 * s, thigh * 1.05, J(Hips=0.7, **{side + "UpperLeg": 0.3}), trousers),
                                   (0.84 * s, thigh, J(**{side + "UpperLeg": 1.0}), leg_colour),
                                   (0.66 * s, thigh * 0.78, J(**{side + "UpperLeg": 1.0}), leg_colour),
                                   (0.54 * s, 0.056 * w, J(**{side + "UpperLeg": 0.6, side + "LowerLeg": 0.4}), leg_colour),
                                   (0.46 * s, 0.054 * w, J(**{side + "UpperLeg": 0.2, side + "LowerLeg": 0.8}), leg_colour),
                                   (0.34 * s, 0.058 * w, J(**{side + "LowerLeg": 1.0}), leg_colour),
                                   (0.13 * s, 0.040 * w, J(**{side + "LowerLeg": 1.0}), leg_colour),
                                   (0.09 * s, 0.038 * w, J(**{side + "LowerLeg": 0.5, side + "Foot": 0.5}), leg_colour)):
            xx = x * (1.0 if y < 0.9 * s else 0.85)
            rings.append(((xx, y, lo[2] if y < 0.5 * s else 0.0), (0, -1, 0), (1, 0, 0), r, r * 1.05, col, weights))
        mesh.tube(rings, segments=12)
        # Shoe: a rounded block from the heel to the toes.
        mesh.box((x, 0.045 * s, foot[2] + 0.05 * s), (0.095 * w, 0.09 * s, 0.25 * s), shoes,
                 J(**{side + "Foot": 1.0}), bevel=0.6)
        mesh.box((x, 0.012 * s, foot[2] + 0.05 * s), (0.1 * w, 0.024 * s, 0.26 * s), dark, J(**{side + "Foot": 1.0}))

    # Torso: hips to shoulders, an ellipse in each ring.
    hip_w = (0.185 if f else 0.17) * w
    waist_w = (0.125 if f else 0.145) * w + look.belly * 0.5
    chest_w = (0.16 if f else 0.18) * w
    sh_w = (0.17 if f else 0.2) * w
    torso = [(0.86, hip_w * 0.9, 0.1, J(Hips=1.0), trousers),
             (0.95, hip_w, 0.115, J(Hips=1.0), trousers),
             (1.02, waist_w * 1.02, 0.105 + look.belly * 0.5, J(Hips=0.5, Spine=0.5), shirt),
             (1.12, waist_w, 0.1 + look.belly, J(Spine=1.0), shirt),
             (1.24, chest_w, 0.115 + look.belly * 0.5 + (0.01 if f else 0), J(Spine=0.3, Chest=0.7), shirt),
             (1.34, sh_w * 0.98, 0.12, J(Chest=1.0), shirt),
             (1.42, sh_w, 0.1, J(Chest=1.0), shirt),
             (1.47, 0.11 * w, 0.075, J(Chest=0.8, Neck=0.2), shirt)]
    if look.skirt:
        torso[0] = (0.86, hip_w * 0.9, 0.1, J(Hips=1.0), shirt)
        torso[1] = (0.95, hip_w, 0.115, J(Hips=1.0), shirt)
    mesh.tube([((0, y * s, 0.0), (0, 1, 0), (1, 0, 0), rx, rz * w, col, wt) for y, rx, rz, wt, col in torso],
              segments=16)
    if f:  # bust: one soft curve across the chest
        mesh.ellipsoid((0, 1.27 * s, 0.07 * w), (0.13 * w, 0.065 * s, 0.06 * w), shirt, J(Chest=1.0), rings=6,
                       segments=14)
    if look.skirt:
        col = hex_colour(look.trousers)
        rings = [((0, 1.0 * s, 0), (0, -1, 0), (1, 0, 0), hip_w * 1.02, 0.12 * w, col, J(Hips=1.0)),
                 ((0, 0.74 * s, 0.0), (0, -1, 0), (1, 0, 0), hip_w * 1.25, 0.17 * w, col, J(Hips=1.0))]
        mesh.tube(rings, segments=16, cap_start=False)
    # Belt.
    belt = hex_colour("#2A2118") if not look.uniform else hex_colour("#111111")
    mesh.tube([((0, 0.985 * s, 0), (0, 1, 0), (1, 0, 0), hip_w * 1.04, 0.12 * w + look.belly * 0.5, belt, J(Hips=1.0)),
               ((0, 1.015 * s, 0), (0, 1, 0), (1, 0, 0), hip_w * 1.03, 0.118 * w + look.belly * 0.5, belt,
                J(Hips=1.0))], segments=16)
    mesh.box((0, 1.0 * s, 0.12 * w + look.belly * 0.5), (0.05, 0.035 * s, 0.01), hex_colour("#C9B26A"), J(Hips=1.0))

    # Arms, hands and fingers (T pose: along +-X, palms down, thumbs forward).
    for side, sign in (("Left", 1), ("Right", -1)):
        sh_, up, lo, hand = (world[side + n] for n in ("Shoulder", "UpperArm", "LowerArm", "Hand"))
        sleeve_end = lo[0] if look.sleeves == "short" else hand[0]
        rings = []
        for x, r, weights in ((sign * 0.12 * w, 0.062 * w, J(Chest=0.6, **{side + "UpperArm": 0.4})),
                              (up[0], 0.06 * w, J(Chest=0.2, **{side + "UpperArm": 0.8})),
                              (up[0] + sign * 0.12 * s, 0.05 * w, J(**{side + "UpperArm": 1.0})),
                              (lo[0] - sign * 0.03 * s, 0.043 * w, J(**{side + "UpperArm": 0.7, side + "LowerArm": 0.3})),
                              (lo[0] + sign * 0.03 * s, 0.042 * w, J(**{side + "UpperArm": 0.3, side + "LowerArm": 0.7})),
                              (lo[0] + sign * 0.13 * s, 0.038 * w, J(**{side + "LowerArm": 1.0})),
                              (hand[0] - sign * 0.01 * s, 0.029 * w, J(**{side + "LowerArm": 0.8, side + "Hand": 0.2}))):
            col = shirt if abs(x) <= abs(sleeve_end) + 1e-6 else skin
            if look.sleeves == "short" and abs(x) > abs(lo[0]) - 0.05 * s:
                col = skin
            rings.append(((x, up[1], 0), (sign, 0, 0), (0, 0, 1), r * 0.95, r, col, weights))
        mesh.tube(rings, segments=10)
        if look.sleeves == "long":  # cuff
            mesh.cylinder((hand[0] - sign * 0.05 * s, up[1], 0), (hand[0] - sign * 0.03 * s, up[1], 0), 0.033 * w,
                          shirt, J(**{side + "LowerArm": 1.0}), segments=10)
        # Palm.
        mesh.box((hand[0] + sign * 0.045 * s, hand[1] - 0.002, 0.004), (0.095 * s, 0.03 * s, 0.085 * s), skin,
                 J(**{side + "Hand": 1.0}), bevel=0.7)
        for fi, fname in enumerate(FINGERS):
            b1, b2 = world[side + fname + "1"], world[side + fname + "2"]
            r = 0.011 * s if fname != "Thumb" else 0.012 * s
            length = 0.035 * s if fname != "Little" else 0.028 * s
            if fname == "Thumb":
                mesh.cylinder((b1[0] - sign * 0.02 * s, b1[1], b1[2] - 0.01), b2, r, skin,
                              J(**{side + fname + "1": 1.0}), segments=6)
                mesh.cylinder(b2, add(b2, (sign * 0.03 * s, 0, 0.005)), r * 0.9, skin,
                              J(**{side + fname + "2": 1.0}), segments=6)
            else:
                mesh.cylinder((b1[0] - sign * 0.005, b1[1], b1[2]), b2, r, skin, J(**{side + fname + "1": 1.0}),
                              segments=6)
                mesh.cylinder(b2, add(b2, (sign * length, 0, 0)), r * 0.9, skin, J(**{side + fname + "2": 1.0}),
                              segments=6)

    # Neck and head.
    neck, head = world["Neck"], world["Head"]
    mesh.cylinder((0, 1.43 * s, 0), (0, 1.57 * s, 0.01), 0.055 * w, skin, J(Neck=1.0), segments=10)
    hc = (0, head[1] + 0.085 * s, 0.015)
    hr = (0.1 * s, 0.122 * s, 0.11 * s)
    mesh.ellipsoid(hc, hr, skin, J(Head=1.0), rings=12, segments=16)
    # Jaw and chin fill the lower face a little.
    mesh.ellipsoid((0, hc[1] - 0.055 * s, hc[2] + 0.03 * s), (0.07 * s, 0.05 * s, 0.07 * s), skin, J(Head=1.0),
                   rings=6, segments=12)
    # Ears.
    for sign in (1, -1):
        mesh.ellipsoid((sign * hr[0] * 0.98, hc[1] - 0.005, hc[2] - 0.005), (0.014 * s, 0.03 * s, 0.02 * s), skin,
                       J(Head=1.0), rings=5, segments=8)
    # Face: eyes (white, iris, brow), nose, mouth.
    eye_y, eye_z = hc[1] + 0.012 * s, hc[2] + hr[2] * 0.86
    iris = hex_colour("#3A2A1A")
    for sign in (1, -1):
        ex = sign * 0.036 * s
        mesh.ellipsoid((ex, eye_y, eye_z), (0.017 * s, 0.012 * s, 0.01 * s), hex_colour("#F4F4F0"), J(Head=1.0),
                       rings=5, segments=8)
        mesh.ellipsoid((ex, eye_y, eye_z + 0.008 * s), (0.008 * s, 0.008 * s, 0.004 * s), iris, J(Head=1.0),
                       rings=4, segments=8)
        brow = hair if look.hair_style != "bald" else hex_colour("#5A4030")
        mesh.box((ex, eye_y + 0.024 * s, eye_z + 0.004), (0.032 * s, 0.007 * s, 0.01 * s), brow, J(Head=1.0),
                 rotation=quat_axis((0, 0, 1), sign * -6))
    mesh.ellipsoid((0, hc[1] - 0.015 * s, hc[2] + hr[2] * 0.95), (0.014 * s, 0.03 * s, 0.022 * s), skin,
                   J(Head=1.0), rings=5, segments=8, rotation=quat_axis((1, 0, 0), 12))
    lips = hex_colour("#A0524A") if f else hex_colour("#8E5A4E")
    mesh.box((0, hc[1] - 0.056 * s, hc[2] + hr[2] * 0.86), (0.038 * s, 0.009 * s, 0.012 * s), lips, J(Head=1.0),
             bevel=0.8)

    # Hair.
    style = look.hair_style
    if style != "bald":
        hcap = (hr[0] + 0.011, hr[1] + 0.012, hr[2] + 0.012)
        front, back = {"short": (0.34, 0.58), "long": (0.36, 0.72), "bun": (0.34, 0.62),
                       "ponytail": (0.35, 0.62), "buzz": (0.3, 0.56)}[style]

        def polar(az):
            t = (1 - math.cos(az)) / 2  # 0 at the front, 1 behind
            return math.pi * (front + (back - front) * t)
        mesh.ellipsoid((hc[0], hc[1] + 0.005, hc[2] - 0.004), hcap, hair, J(Head=1.0), rings=8, segments=18,
                       polar_max=polar)
        if style == "long":
            mesh.box((0, hc[1] - 0.12 * s, hc[2] - 0.075 * s), (0.17 * s, 0.22 * s, 0.05 * s), hair,
                     J(Head=0.6, Neck=0.4), bevel=0.8)
            for sign in (1, -1):
                mesh.box((sign * 0.085 * s, hc[1] - 0.07 * s, hc[2] - 0.01), (0.03 * s, 0.16 * s, 0.09 * s), hair,
                         J(Head=1.0), bevel=0.8)
        elif style == "bun":
            mesh.ellipsoid((0, hc[1] + 0.08 * s, hc[2] - 0.09 * s), (0.05 * s, 0.045 * s, 0.05 * s), hair,
                           J(Head=1.0), rings=6, segments=10)
        elif style == "ponytail":
            mesh.cylinder((0, hc[1] + 0.02 * s, hc[2] - 0.1 * s), (0, hc[1] - 0.16 * s, hc[2] - 0.14 * s),
                          0.03 * s, hair, J(Head=1.0), segments=8, radius_b=0.018 * s)

    # Uniform details.
    if look.uniform:
        gold, navy = hex_colour("#D8B64A"), hex_colour(look.shirt)
        mesh.box((0.09 * w, 1.31 * s, 0.125 * w), (0.05, 0.06, 0.012), gold, J(Chest=1.0), bevel=0.4)  # badge
        for sign in (1, -1):  # epaulettes
            mesh.box((sign * 0.15 * w, 1.445 * s, 0), (0.11 * w, 0.015, 0.06), hex_colour("#1B2438"),
                     J(Chest=1.0))
            mesh.box((sign * 0.15 * w, 1.455 * s, 0), (0.02, 0.006, 0.062), gold, J(Chest=1.0))
        if look.uniform == "officer":  # peaked cap
            cap = hex_colour("#1B2438")
            mesh.cylinder((0, hc[1] + 0.04 * s, hc[2] - 0.005), (0, hc[1] + 0.1 * s, hc[2] - 0.01), hr[0] * 1.12,
                          cap, J(Head=1.0), segments=16)
            mesh.box((0, hc[1] + 0.042 * s, hc[2] + hr[2] * 0.98), (0.15 * s, 0.012, 0.07 * s), hex_colour("#0E0E12"),
                     J(Head=1.0), rotation=quat_axis((1, 0, 0), -8))
            mesh.box((0, hc[1] + 0.07 * s, hc[2] + hr[2] * 1.02), (0.035, 0.03, 0.01), gold, J(Head=1.0))
            mesh.box((0.16 * w, 1.04 * s, 0.0), (0.05, 0.12, 0.06), hex_colour("#111111"), J(Hips=1.0))  # radio
        if look.uniform == "supervisor":  # tie
            mesh.box((0, 1.3 * s, 0.132 * w), (0.045, 0.22 * s, 0.01), hex_colour("#8E1B22"), J(Chest=1.0),
                     rotation=quat_axis((1, 0, 0), -8))
            mesh.box((0, 1.425 * s, 0.112 * w), (0.05, 0.035, 0.015), hex_colour("#8E1B22"), J(Chest=1.0))
        # lanyard card
        mesh.box((-0.07 * w, 1.22 * s, 0.128 * w), (0.055, 0.075, 0.006), hex_colour("#F2F2F2"), J(Chest=1.0))

    return bones, mesh


def write_character(folder, look):
    bones, mesh = build_character(look)
    locals_ = local_pose(bones)
    index = {b[0]: i for i, b in enumerate(bones)}
    nodes = [{"name": look.name, "parent": None, "mesh": 0, "skinned": True}]
    for (name, parent, _, _), (t, r) in zip(bones, locals_):
        nodes.append({"name": name, "parent": 0 if parent is None else index[parent] + 1, "t": t, "r": r})
    skin = {"joints": [i + 1 for i in range(len(bones))],
            "inverse_bind": [inverse_bind(b[2], b[3]) for b in bones]}
    material = {"name": look.name + "Skin", "colour": (1, 1, 1, 1), "roughness": 0.75}
    write_gltf(f"{folder}/{look.name}", nodes, [(look.name, [(mesh, material)])], skin=skin)
    return len(mesh.positions)


# ---------------------------------------------------------------- clips
#
# A pose is {bone: D} where D is the bone's turn in the character's axes (X left, Y up, Z forward),
# relative to its parent; the written local rotation is rest_local * rest_world^-1 * D * rest_world,
# so a child's turn follows its parent's. Helpers below build the usual pieces of a pose.

X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)


def q(axis, deg):
    return quat_axis(axis, deg)


def chain(*qs):
    out = IDENTITY
    for r in qs:
        out = qmul(out, r)
    return out


def arm(side, down=78, swing=0.0, elbow=10.0, raise_fwd=0.0, twist=0.0):
    """Upper and lower arm turns: lowered `down` degrees from the T, swung forward by `swing`, bent at the elbow."""
    sg = 1 if side == "Left" else -1
    upper = chain(q(X, -swing - raise_fwd), q(Z, -sg * down), q(X, sg * 0 + twist))
    lower = q(Y, -sg * elbow)
    return {side + "UpperArm": upper, side + "LowerArm": lower}


def fingers(side, curl=15.0, thumb=10.0):
    sg = 1 if side == "Left" else -1
    out = {}
    for f in FINGERS:
        c = thumb if f == "Thumb" else curl
        axis = Y if f == "Thumb" else Z
        out[side + f + "1"] = q(axis, -sg * c)
        out[side + f + "2"] = q(axis, -sg * c * 1.1)
    return out


def leg(side, thigh=0.0, knee=0.0, ankle=0.0, spread=0.0):
    """Thigh forward by `thigh` degrees, knee bent back by `knee`, toes up by `ankle`."""
    sg = 1 if side == "Left" else -1
    return {side + "UpperLeg": chain(q(Z, sg * spread), q(X, -thigh)), side + "LowerLeg": q(X, knee),
            side + "Foot": q(X, -ankle)}


def merge(*dicts):
    out = {}
    for d in dicts:
        out.update(d)
    return out


def stand(t=0.0):
    breath = math.sin(2 * math.pi * t / 3.0)
    return merge(arm("Left", 80, 2, 12), arm("Right", 80, 2, 12), fingers("Left"), fingers("Right"),
                 leg("Left", 2, 3, 1, 2), leg("Right", 1, 2, 1, 2),
                 {"Chest": q(X, 1.2 * breath), "Neck": q(X, -1 - 0.8 * breath)}), (0, -0.004 * breath, 0)


def walk(t, T=1.0, stride=26.0, arm_swing=22.0, lean=4.0, run=False):
    p = 2 * math.pi * t / T
    sn, cs = math.sin(p), math.cos(p)
    kl = 6 + (60 if run else 38) * max(0.0, cs) ** 1.4
    kr = 6 + (60 if run else 38) * max(0.0, -cs) ** 1.4
    elbow = 80 if run else 18
    pose = merge(
        leg("Left", stride * sn, kl, 8 * sn), leg("Right", -stride * sn, kr, -8 * sn),
        arm("Left", 80 if not run else 75, -arm_swing * sn, elbow + 10 * max(0, -sn)),
        arm("Right", 80 if not run else 75, arm_swing * sn, elbow + 10 * max(0, sn)),
        fingers("Left", 25 if run else 15), fingers("Right", 25 if run else 15),
        {"Hips": q(Y, 7 * sn), "Spine": q(X, lean * 0.5), "Chest": chain(q(Y, -11 * sn), q(X, lean * 0.5)),
         "Neck": q(Y, 4 * sn), "Head": q(X, -lean * 0.6)})
    bob = (0.035 if run else 0.022) * math.cos(2 * p) - (0.05 if run else 0.012)
    return pose, (0.012 * sn, bob, 0)


CLIPS = {}


def clip(name, duration, loop=True, extras=None):
    def register(fn):
        CLIPS[name] = (duration, loop, fn, extras)
        return fn
    return register


@clip("Idle", 3.0)
def _idle(t):
    pose, off = stand(t)
    pose["Head"] = q(Y, 6 * math.sin(2 * math.pi * t / 3.0))
    return pose, off


@clip("Walk", 1.0, extras={"rootVelocity": [0, 0, 1.4]})
def _walk(t):
    return walk(t, 1.0)


@clip("Run", 0.7, extras={"rootVelocity": [0, 0, 3.6]})
def _run(t):
    return walk(t, 0.7, stride=42, arm_swing=38, lean=14, run=True)


def _turn(t, sign):
    p = 2 * math.pi * t / 0.8
    pose, off = stand(0)
    pose.update(leg("Left", 10 * max(0, math.sin(p)), 25 * max(0, math.sin(p)), 0, 3))
    pose.update(leg("Right", 10 * max(0, -math.sin(p)), 25 * max(0, -math.sin(p)), 0, 3))
    pose["Hips"] = q(Y, sign * 10)
    pose["Chest"] = q(Y, sign * 8)
    pose["Head"] = q(Y, sign * 12)
    return pose, off


@clip("TurnLeft", 0.8, extras={"rootTurn": -120})
def _turn_left(t):
    return _turn(t, -1)


@clip("TurnRight", 0.8, extras={"rootTurn": 120})
def _turn_right(t):
    return _turn(t, 1)


@clip("Jump", 0.8, loop=False)
def _jump(t):
    u = t / 0.8
    crouch = math.sin(math.pi * min(1.0, u / 0.45)) if u < 0.45 else 0.0
    reach = max(0.0, min(1.0, (u - 0.3) / 0.3))
    pose = merge(leg("Left", 20 * crouch + 15 * reach, 45 * crouch + 25 * reach, 10 * crouch),
                 leg("Right", 20 * crouch - 5 * reach, 45 * crouch + 10 * reach, 10 * crouch),
                 arm("Left", 70 - 60 * reach, 30 * reach - 20 * crouch, 30), arm("Right", 70 - 60 * reach,
                                                                               30 * reach - 20 * crouch, 30),
                 fingers("Left"), fingers("Right"), {"Spine": q(X, 12 * crouch)})
    return pose, (0, -0.18 * crouch, 0)


@clip("Fall", 1.0)
def _fall(t):
    w = math.sin(2 * math.pi * t)
    pose = merge(leg("Left", 25 + 8 * w, 40), leg("Right", 10 - 8 * w, 30), arm("Left", 30, 10 * w, 30),
                 arm("Right", 30, -10 * w, 30), fingers("Left", 5), fingers("Right", 5), {"Head": q(X, -10)})
    return pose, (0, 0, 0)


@clip("Land", 0.5, loop=False)
def _land(t):
    c = math.sin(math.pi * min(1.0, t / 0.5)) if t < 0.5 else 0.0
    pose = merge(leg("Left", 35 * c, 70 * c, 20 * c), leg("Right", 35 * c, 70 * c, 20 * c),
                 arm("Left", 60, 25 * c, 30), arm("Right", 60, 25 * c, 30), fingers("Left"), fingers("Right"),
                 {"Spine": q(X, 20 * c)})
    return pose, (0, -0.25 * c, 0)


@clip("LookAround", 4.0)
def _look_around(t):
    pose, off = stand(t)
    a = math.sin(2 * math.pi * t / 4.0)
    pose.update({"Neck": q(Y, 30 * a), "Head": chain(q(Y, 30 * a), q(X, -5)), "Chest": q(Y, 12 * a)})
    pose.update(arm("Left", 80, 2, 12))
    return pose, off


def _seated(t):
    pose = merge(leg("Left", 88, 90, 0, 4), leg("Right", 88, 90, 0, 4), arm("Left", 80, 30, 50),
                 arm("Right", 80, 30, 50), fingers("Left"), fingers("Right"))
    return pose, (0, -0.45, -0.1)


@clip("Sit", 3.0)
def _sit(t):
    pose, off = _seated(t)
    pose["Chest"] = q(X, 1.5 * math.sin(2 * math.pi * t / 3.0))
    return pose, off


@clip("Sleep", 4.0)
def _sleep(t):
    pose, off = _seated(t)
    b = math.sin(2 * math.pi * t / 4.0)
    pose.update({"Spine": q(X, 8), "Chest": q(X, 3 + 2 * b), "Neck": q(X, 28), "Head": chain(q(X, 12), q(Z, 10))})
    pose.update(arm("Left", 84, 20, 70))
    pose.update(arm("Right", 84, 20, 70))
    return pose, off


@clip("Button", 1.5)
def _button(t):
    pose, off = stand(t)
    u = t / 1.5
    press = math.sin(math.pi * min(1.0, u / 0.5)) if u < 0.5 else math.sin(math.pi * (u - 0.5) / 0.5) * 0.6
    pose.update(arm("Right", 80 - 40 * press, 50 * press, 20 + 40 * (1 - press)))
    pose.update(fingers("Right", 70, 40))
    pose["RightIndex1"], pose["RightIndex2"] = IDENTITY, IDENTITY
    pose["Spine"] = q(X, 6 * press)
    pose["Head"] = q(X, 10)
    return pose, off


@clip("Check", 1.5, loop=False)
def _check(t):
    """Arms held out for the body scan."""
    pose, off = stand(t)
    u = min(1.0, t / 0.4) if t < 1.1 else max(0.0, (1.5 - t) / 0.4)
    pose.update(arm("Left", 80 - 65 * u, 0, 12 + 10 * u))
    pose.update(arm("Right", 80 - 65 * u, 0, 12 + 10 * u))
    pose.update(fingers("Left", 8, 5))
    pose.update(fingers("Right", 8, 5))
    return pose, off


@clip("Dive", 1.0, loop=False, extras={"rootVelocity": [0, 0, 3.0]})
def _dive(t):
    u = min(1.0, t / 0.35)
    pose = merge(leg("Left", 10 - 30 * u, 20), leg("Right", -20 * u, 10), arm("Left", 80 - 75 * u, 90 * u, 10),
                 arm("Right", 80 - 75 * u, 90 * u, 10), fingers("Left", 5), fingers("Right", 5),
                 {"Hips": q(X, 75 * u), "Head": q(X, -40 * u)})
    return pose, (0, -0.6 * u, 0.3 * u)


@clip("Drive", 2.0)
def _drive(t):
    """Seated with both hands on a wheel in front of the chest, steering a little."""
    pose, off = _seated(t)
    s = 6 * math.sin(2 * math.pi * t / 2.0)
    pose.update(arm("Left", 45, 55 + s * 0.5, 60))
    pose.update(arm("Right", 45, 55 - s * 0.5, 60))
    pose.update(fingers("Left", 60, 40))
    pose.update(fingers("Right", 60, 40))
    pose["Chest"] = q(Y, s * 0.4)
    return pose, off


@clip("Ride", 2.0)
def _ride(t):
    """Astride a motorbike, leaning forward, hands on the bars."""
    s = 3 * math.sin(2 * math.pi * t / 2.0)
    pose = merge(leg("Left", 55, 85, 0, 14), leg("Right", 55, 85, 0, 14), arm("Left", 55, 45, 30),
                 arm("Right", 55, 45, 30), fingers("Left", 60, 40), fingers("Right", 60, 40),
                 {"Spine": q(X, 22), "Chest": q(Z, s), "Head": q(X, -20)})
    return pose, (0, -0.2, -0.05)


@clip("Talk", 2.4)
def _talk(t):
    pose, off = stand(t)
    g = math.sin(2 * math.pi * t / 1.2)
    pose.update(arm("Right", 75, 25 + 10 * g, 60 + 10 * g))
    pose.update(arm("Left", 78, 10 - 6 * g, 30))
    pose["Head"] = chain(q(X, 4 * math.sin(2 * math.pi * t / 0.8)), q(Y, 5 * g))
    return pose, off


@clip("Wave", 1.6)
def _wave(t):
    pose, off = stand(t)
    w = math.sin(2 * math.pi * t / 0.8)
    pose.update(arm("Right", -30, 10, 40 + 25 * w))
    pose.update(fingers("Right", 3, 3))
    return pose, off


@clip("Push", 1.2)
def _push(t):
    """Leaning on a trolley's bar: arms forward at waist height, weight shifting from foot to foot."""
    pose, off = stand(t)
    s = math.sin(2 * math.pi * t / 1.2)
    pose.update(arm("Left", 50, 45, 40))
    pose.update(arm("Right", 50, 45, 40))
    pose.update(fingers("Left", 70, 40))
    pose.update(fingers("Right", 70, 40))
    pose.update(leg("Left", 4 + 3 * s, 6, 1, 2))
    pose.update(leg("Right", -2 - 3 * s, 4, 1, 2))
    pose["Spine"] = q(X, 8)
    pose["Chest"] = chain(q(X, 4), q(Y, 2 * s))
    pose["Head"] = q(X, -8)
    return pose, (0.01 * s, -0.015, 0)


@clip("Mop", 1.6)
def _mop(t):
    """Mopping: both hands low on a handle in front, the body swaying the mop from side to side."""
    pose, off = stand(t)
    s = math.sin(2 * math.pi * t / 1.6)
    pose.update(arm("Left", 40, 55, 50))
    pose.update(arm("Right", 62, 40, 30))
    pose.update(fingers("Left", 70, 40))
    pose.update(fingers("Right", 70, 40))
    pose.update(leg("Left", 8, 10, 2, 6))
    pose.update(leg("Right", -6, 8, 1, 6))
    pose["Hips"] = q(Y, 6 * s)
    pose["Spine"] = chain(q(X, 12), q(Y, 6 * s))
    pose["Chest"] = q(Y, 8 * s)
    pose["Head"] = chain(q(X, 10), q(Y, -10 * s))
    return pose, (0.02 * s, -0.03, 0)


def hand_pose(side, curl, thumb):
    """{finger bone: local rotation} of one hand with its fingers curled by `curl` and the thumb by
    `thumb` degrees, in the engine's axes (x mirrored from the file's, as the model loader does), for
    the reference hands that the hand posers copy."""
    bones = skeleton()
    rest_local = {b[0]: r for b, (_, r) in zip(bones, local_pose(bones))}
    rest_world = {b[0]: b[3] for b in bones}
    out = {}
    for name, d in fingers(side, curl, thumb).items():
        rw = rest_world[name]
        x, y, z, w = qnorm(chain(rest_local[name], qinv(rw), d, rw))
        out[name[len(side):]] = (x, -y, -z, w)
    return out


def write_clips(folder, fps=24):
    """The clip library: the standard skeleton (no mesh) and every clip above."""
    bones = skeleton()
    rest_local = local_pose(bones)
    rest_world = {b[0]: b[3] for b in bones}
    index = {b[0]: i for i, b in enumerate(bones)}
    hips_rest = bones[0][2]
    nodes = [{"name": "Humanoid", "parent": None}]
    for (name, parent, _, _), (t, r) in zip(bones, rest_local):
        nodes.append({"name": name, "parent": 0 if parent is None else index[parent] + 1, "t": t, "r": r})
    clips = []
    for name, (duration, loop, fn, extras) in CLIPS.items():
        frames = max(2, int(round(duration * fps)) + 1)
        times = [duration * i / (frames - 1) for i in range(frames)]
        samples = [fn(t if not loop or i < frames - 1 else 0.0) for i, t in enumerate(times)]
        channels = []
        for bi, (bname, _, _, _) in enumerate(bones):
            values = []
            for pose, _ in samples:
                d = pose.get(bname, IDENTITY)
                rw = rest_world[bname]
                values.append(qnorm(chain(rest_local[bi][1], qinv(rw), d, rw)))
            if all(max(abs(a - b) for a, b in zip(v, rest_local[bi][1])) < 1e-6 for v in values):
                continue
            channels.append((bi + 1, "rotation", times, values))
        channels.append((1, "translation", times, [add(hips_rest, off) for _, off in samples]))
        entry = {"name": name, "duration": duration, "channels": channels}
        entry["extras"] = dict(extras or {}, loop=loop)
        clips.append(entry)
    write_gltf(f"{folder}/Humanoid-clips", nodes, [], clips=clips)
    return list(CLIPS)


# ---------------------------------------------------------------- the cast

CAST = [
    Look("PassengerMale", shirt="#3E6AA8", trousers="#2F3440", hair="#3B2A1E", skin="#E0B894"),
    Look("PassengerMale2", height=1.82, width=1.12, belly=0.03, shirt="#7A3B2E", sleeves="short",
         trousers="#5B5140", hair="#1A1A1A", hair_style="buzz", skin="#8D5A3B"),
    Look("PassengerMale3", height=1.70, width=0.95, shirt="#4F7F52", trousers="#2B2B2B", hair="#C9A15A",
         skin="#F1CDB0", shoes="#6B4A2B"),
    Look("PassengerMale4", height=1.78, width=1.05, shirt="#D9D4C7", sleeves="short", trousers="#3A4A6A",
         hair="#6E6E6E", hair_style="bald", skin="#C68E64"),
    Look("PassengerFemale", female=True, height=1.66, width=0.92, shirt="#B0405A", trousers="#2B2F3F",
         hair="#5A3A22", hair_style="long", skin="#EAC3A2"),
    Look("PassengerFemale2", female=True, height=1.62, width=0.95, shirt="#E0B040", sleeves="short",
         trousers="#37425C", skirt=True, hair="#161616", hair_style="bun", skin="#6F4630"),
    Look("PassengerFemale3", female=True, height=1.70, width=0.9, shirt="#3E8C8C", trousers="#E8E2D4",
         hair="#B5652E", hair_style="ponytail", skin="#F3D2BC", shoes="#7A2E2E"),
    Look("PassengerFemale4", female=True, height=1.60, width=1.05, shirt="#6A4C93", sleeves="short",
         trousers="#222222", skirt=True, hair="#D8C38A", hair_style="short", skin="#D9A57F"),
    Look("Officer", height=1.80, width=1.06, shirt="#22304F", trousers="#1A2236", shoes="#0E0E0E",
         hair="#2A1E16", hair_style="buzz", skin="#C99873", uniform="officer"),
    Look("Supervisor", height=1.76, width=1.0, shirt="#E9EDF2", trousers="#1E2430", shoes="#0E0E0E",
         hair="#4A4A4A", hair_style="short", skin="#E6C0A0", uniform="supervisor"),
    Look("Porter", height=1.78, width=1.08, belly=0.02, shirt="#E07B24", sleeves="short", trousers="#2E3440",
         shoes="#3A2A1A", hair="#2B2B2B", hair_style="buzz", skin="#B07A55"),
    Look("Cleaner", height=1.72, width=1.0, shirt="#2F7E86", trousers="#2F7E86", shoes="#1E1E1E", hair="#1A1A1A",
         hair_style="short", skin="#8D5A3B"),
    Look("Traveller", height=1.74, width=1.0, shirt="#7A5A3A", trousers="#4A4030", shoes="#3A2A1A", hair="#6B4A2B",
         hair_style="short", skin="#E3BC96"),
    Look("Suspect", height=1.79, width=1.02, shirt="#6B6F76", trousers="#2A2C30", shoes="#1E1E1E", hair="#1E1812",
         hair_style="short", skin="#D2A07A"),
    Look("Supervisor2", female=True, height=1.68, width=0.95, shirt="#E9EDF2", trousers="#1E2430",
         shoes="#0E0E0E", hair="#2E1C12", hair_style="bun", skin="#9A6A4A", uniform="supervisor"),
]
