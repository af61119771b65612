"""Mesh building and glTF 2.0 writing for the art generators (standard library only).

Coordinates are glTF's: +Y up, a model faces +Z, its left side is +X. Lengths in metres.
A Mesh collects triangles with per-vertex colour and (for characters) up to four joint weights;
write_gltf writes nodes, meshes, an optional skin and animation clips as NAME.gltf + NAME.bin.
"""

import json
import math
import os
import struct

# ---------------------------------------------------------------- small vector and quaternion maths


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if length < 1e-12 else mul(a, 1.0 / length)


def lerp(a, b, t):
    return a + (b - a) * t


def quat_axis(axis, degrees):
    """Quaternion (x, y, z, w) turning `degrees` about `axis`."""
    axis = norm(axis)
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def qinv(q):
    return (-q[0], -q[1], -q[2], q[3])


def qrot(q, v):
    p = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), qinv(q))
    return (p[0], p[1], p[2])


def qnorm(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def euler(x=0.0, y=0.0, z=0.0):
    """Turn about X, then Y, then Z (degrees, axes fixed in the parent)."""
    return qmul(quat_axis((0, 0, 1), z), qmul(quat_axis((0, 1, 0), y), quat_axis((1, 0, 0), x)))


IDENTITY = (0.0, 0.0, 0.0, 1.0)

# ---------------------------------------------------------------- colours


def hex_colour(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (1.0,)


def srgb_to_linear(c):
    return tuple((x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4) if i < 3 else x
                 for i, x in enumerate(c))


# ---------------------------------------------------------------- meshes


class Mesh:
    """Triangles with position, normal, colour (linear RGBA) and skin weights."""

    def __init__(self, skinned=False):
        self.skinned = skinned
        self.positions, self.normals, self.colours = [], [], []
        self.joints, self.weights = [], []
        self.indices = []

    def vertex(self, p, n, colour, weights=None):
        self.positions.append(tuple(p))
        self.normals.append(norm(n))
        self.colours.append(srgb_to_linear(colour))
        if self.skinned:
            pairs = sorted((weights or {}).items(), key=lambda kv: -kv[1])[:4]
            total = sum(w for _, w in pairs) or 1.0
            pairs = [(j, w / total) for j, w in pairs] + [(0, 0.0)] * (4 - len(pairs))
            self.joints.append(tuple(j for j, _ in pairs))
            self.weights.append(tuple(w for _, w in pairs))
        return len(self.positions) - 1

    def tri(self, a, b, c):
        self.indices += [a, b, c]

    def quad(self, a, b, c, d):
        self.indices += [a, b, c, a, c, d]

    # A box centred at `centre` with half sizes along the (rotated) axes.
    def box(self, centre, size, colour, weights=None, rotation=IDENTITY, bevel=0.0):
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
                 ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
                 ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
        h = (hx, hy, hz)
        for n, u, v in faces:
            c = tuple(n[i] * h[i] for i in range(3))
            su = sum(abs(u[i]) * h[i] for i in range(3))
            sv = sum(abs(v[i]) * h[i] for i in range(3))
            corners = []
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = add(c, add(mul(u, du * su), mul(v, dv * sv)))
                # a bevelled box leans its corner normals outwards, so edges catch the light
                nn = add(n, mul(norm(p), bevel)) if bevel else n
                corners.append(self.vertex(add(centre, qrot(rotation, p)), qrot(rotation, nn), colour, weights))
            self.quad(*corners)

    def ellipsoid(self, centre, radii, colour, weights=None, rings=10, segments=14, rotation=IDENTITY,
                  polar_max=None, weight_fn=None):
        """An ellipsoid; polar_max(azimuth) (radians from the top, azimuth 0 facing +Z) cuts it open below."""
        grid = []
        for j in range(rings + 1):
            row = []
            for i in range(segments + 1):
                az = 2 * math.pi * i / segments
                top = polar_max(az) if polar_max else math.pi
                pol = top * j / rings
                d = (math.sin(pol) * math.sin(az), math.cos(pol), math.sin(pol) * math.cos(az))
                p = (d[0] * radii[0], d[1] * radii[1], d[2] * radii[2])
                n = (d[0] / radii[0], d[1] / radii[1], d[2] / radii[2])
                wp = add(centre, qrot(rotation, p))
                row.append(self.vertex(wp, qrot(rotation, n), colour, weight_fn(wp) if weight_fn else weights))
            grid.append(row)
        for j in range(rings):
            for i in range(segments):
                self.quad(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i])

    def tube(self, rings, segments=12, cap_start=True, cap_end=True):
        """A tube through `rings`: (centre, axis, side, r_side, r_other, colour, weights) each.

        `side` is a direction across the tube; the cross-section is an ellipse with radius r_side
        along it and r_other along axis x side.
        """
        grid = []
        for centre, axis, side, ra, rb, colour, weights in rings:
            axis = norm(axis)
            u = norm(sub(side, mul(axis, dot(side, axis))))
            v = cross(axis, u)
            row = []
            for i in range(segments + 1):
                a = 2 * math.pi * i / segments
                off = add(mul(u, math.cos(a) * ra), mul(v, math.sin(a) * rb))
                n = add(mul(u, math.cos(a) / max(ra, 1e-4)), mul(v, math.sin(a) / max(rb, 1e-4)))
                row.append(self.vertex(add(centre, off), n, colour, weights))
            grid.append(row)
        for j in range(len(grid) - 1):
            for i in range(segments):
                self.quad(grid[j][i], grid[j + 1][i], grid[j + 1][i + 1], grid[j][i + 1])
        for end, cap in ((0, cap_start), (len(rings) - 1, cap_end)):
            if not cap:
                continue
            centre, axis, _, _, _, colour, weights = rings[end]
            n = mul(norm(axis), -1 if end == 0 else 1)
            c = self.vertex(centre, n, colour, weights)
            ring = [self.vertex(self.positions[k], n, colour, weights) for k in grid[end]]
            for i in range(segments):
                self.tri(c, ring[i], ring[i + 1])

    def cylinder(self, a, b, radius, colour, weights=None, segments=14, side=(1, 0, 0), radius_b=None):
        axis = sub(b, a)
        if abs(dot(norm(axis), norm(side))) > 0.9:
            side = (0, 0, 1)
        rb = radius if radius_b is None else radius_b
        self.tube([(a, axis, side, radius, radius, colour, weights), (b, axis, side, rb, rb, colour, weights)],
                  segments)


# ---------------------------------------------------------------- glTF writing


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def _view(self, blob, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(blob)}
        if target:
            view["target"] = target
        self.data += blob
        self.views.append(view)
        return len(self.views) - 1

    def accessor(self, values, kind, component=5126, target=None, minmax=False, normalized=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        fmt = {5126: 'f', 5125: 'I', 5123: 'H', 5121: 'B'}[component]
        flat = []
        for v in values:
            flat.extend(v if isinstance(v, (tuple, list)) else (v,))
        blob = struct.pack('<%d%s' % (len(flat), fmt), *flat)
        acc = {"bufferView": self._view(blob, target), "componentType": component, "count": len(values),
               "type": kind}
        if normalized:
            acc["normalized"] = True
        if minmax:
            acc["min"] = [min(v[i] for v in values) for i in range(width)]
            acc["max"] = [max(v[i] for v in values) for i in range(width)]
        self.accessors.append(acc)
        return len(self.accessors) - 1


def _round(v):
    return [round(x, 6) for x in v]


def write_gltf(path, nodes, meshes, skin=None, clips=(), extras=None):
    """Writes PATH.gltf and PATH.bin.

    nodes:  [{"name", "parent" (index or None), "t", "r", "s"?, "mesh" (index)?, "skinned"?}]
    meshes: [(name, [(Mesh, material dict)])]; a material dict has "name", "colour" (linear RGBA),
            and optionally "roughness", "metallic", "emissive" (linear RGB)
    skin:   {"joints": [node indices], "inverse_bind": [16 floats column-major]} or None
    clips:  [{"name", "duration", "channels": [(node, "rotation"|"translation", times, values)], "extras"?}]
    """
    buf = _Buffer()
    gl_nodes = []
    for node in nodes:
        n = {"name": node["name"]}
        if any(abs(x) > 1e-9 for x in node.get("t", (0, 0, 0))):
            n["translation"] = _round(node["t"])
        r = node.get("r", IDENTITY)
        if any(abs(a - b) > 1e-9 for a, b in zip(r, IDENTITY)):
            n["rotation"] = _round(r)
        if "s" in node:
            n["scale"] = _round(node["s"])
        if "mesh" in node:
            n["mesh"] = node["mesh"]
            if node.get("skinned"):
                n["skin"] = 0
        gl_nodes.append(n)
    for i, node in enumerate(nodes):
        if node.get("parent") is not None:
            gl_nodes[node["parent"]].setdefault("children", []).append(i)

    materials, gl_meshes = [], []
    for name, primitives in meshes:
        prims = []
        for mesh, material in primitives:
            m = {"name": material["name"],
                 "pbrMetallicRoughness": {"baseColorFactor": _round(material.get("colour", (1, 1, 1, 1))),
                                          "metallicFactor": material.get("metallic", 0.0),
                                          "roughnessFactor": material.get("roughness", 0.8)}}
            if "emissive" in material:
                m["emissiveFactor"] = _round(material["emissive"])
            materials.append(m)
            attributes = {
                "POSITION": buf.accessor(mesh.positions, "VEC3", target=34962, minmax=True),
                "NORMAL": buf.accessor(mesh.normals, "VEC3", target=34962),
                "COLOR_0": buf.accessor(mesh.colours, "VEC4", target=34962),
            }
            if mesh.skinned:
                attributes["JOINTS_0"] = buf.accessor(mesh.joints, "VEC4", component=5121, target=34962)
                attributes["WEIGHTS_0"] = buf.accessor(mesh.weights, "VEC4", target=34962)
            big = len(mesh.positions) > 65535
            prims.append({"attributes": attributes, "material": len(materials) - 1,
                          "indices": buf.accessor(mesh.indices, "SCALAR", component=5125 if big else 5123,
                                                  target=34963)})
        gl_meshes.append({"name": name, "primitives": prims})

    doc = {"asset": {"version": "2.0", "generator": "checkpoint tools/art"},
           "scene": 0, "scenes": [{"nodes": [i for i, n in enumerate(nodes) if n.get("parent") is None]}],
           "nodes": gl_nodes, "meshes": gl_meshes, "materials": materials}
    if skin:
        doc["skins"] = [{"joints": skin["joints"],
                         "inverseBindMatrices": buf.accessor([_round(m) for m in skin["inverse_bind"]], "MAT4"),
                         "skeleton": skin["joints"][0]}]
    animations = []
    for clip in clips:
        samplers, channels = [], []
        for node, path_kind, times, values in clip["channels"]:
            t = buf.accessor([round(x, 5) for x in times], "SCALAR", minmax=False)
            buf.accessors[t]["min"] = [min(times)]
            buf.accessors[t]["max"] = [max(times)]
            kind = "VEC4" if path_kind == "rotation" else "VEC3"
            v = buf.accessor([_round(x) for x in values], kind)
            samplers.append({"input": t, "output": v, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path_kind}})
        anim = {"name": clip["name"], "samplers": samplers, "channels": channels}
        if clip.get("extras"):
            anim["extras"] = clip["extras"]
        animations.append(anim)
    if animations:
        doc["animations"] = animations
    if extras:
        doc["extras"] = extras
    base = os.path.basename(path)
    doc["buffers"] = [{"uri": base + ".bin", "byteLength": len(buf.data)}]
    doc["bufferViews"] = buf.views
    doc["accessors"] = buf.accessors
    with open(path + ".bin", "wb") as f:
        f.write(bytes(buf.data))
    with open(path + ".gltf", "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")
