#!/usr/bin/env python3
"""Writes the game's generated textures into content/textures/ (PNG, standard library only):
floor tiles, walls, ceiling panels, windows onto the apron, building facades, road and pavement,
the signs and departure boards (letters from a small built-in pixel font, drawn smooth), and the
HUD's icons and rounded panel. Run: python3 tools/art/make_textures.py. Deterministic."""

import math
import os
import struct
import zlib

# ---------------------------------------------------------------- images


class Image:
    def __init__(self, w, h, colour=(0, 0, 0, 255)):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def put(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and a > 0:
            p = self.px[y * self.w + x]
            a = min(1.0, a) * (c[3] / 255.0 if len(c) > 3 else 1.0)
            for i in range(3):
                p[i] = int(round(p[i] * (1 - a) + c[i] * a))
            p[3] = max(p[3], int(round(255 * a)))

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                self.put(x, y, c, a)

    def save(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw += bytes(self.px[y * self.w + x])

        def chunk(kind, data):
            c = kind + data
            return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def noise(x, y, seed=0):
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


# ---------------------------------------------------------------- a 5x7 pixel font, drawn smooth

FONT = {
    'A': "01110100011000111111100011000110001", 'B': "11110100011000111110100011000111110",
    'C': "01110100011000010000100001000101110", 'D': "11110100011000110001100011000111110",
    'E': "11111100001000011110100001000011111", 'F': "11111100001000011110100001000010000",
    'G': "01110100011000010111100011000101111", 'H': "10001100011000111111100011000110001",
    'I': "01110001000010000100001000010001110", 'J': "00111000100001000010000101001001100",
    'K': "10001100101010011000101001001010001", 'L': "10000100001000010000100001000011111",
    'M': "10001110111010110101100011000110001", 'N': "10001100011100110101100111000110001",
    'O': "01110100011000110001100011000101110", 'P': "11110100011000111110100001000010000",
    'Q': "01110100011000110001101011001001101", 'R': "11110100011000111110101001001010001",
    'S': "01111100001000001110000010000111110", 'T': "11111001000010000100001000010000100",
    'U': "10001100011000110001100011000101110", 'V': "10001100011000110001100010101000100",
    'W': "10001100011000110101101011010101010", 'X': "10001100010101000100010101000110001",
    'Y': "10001100010101000100001000010000100", 'Z': "11111000010001000100010001000011111",
    '0': "01110100011001110101110011000101110", '1': "00100011000010000100001000010001110",
    '2': "01110100010000100010001000100011111", '3': "11111000100010000010000011000101110",
    '4': "00010001100101010010111110001000010", '5': "11111100001111000001000011000101110",
    '6': "00110010001000011110100011000101110", '7': "11111000010001000100010000100001000",
    '8': "01110100011000101110100011000101110", '9': "01110100011000101111000010001001100",
    ':': "00000011000110000000011000110000000", '-': "00000000000000011111000000000000000",
    '.': "00000000000000000000000000110001100", '/': "00001000010001000100010001000010000",
    '>': "10000010000010000010001000100010000", '<': "00001000100010001000001000001000001",
    ' ': "0" * 35, "'": "00100001000100000000000000000000000",
}


def text(img, s, x, y, size, colour):
    """Draws `s` with its top-left at (x, y); `size` is the height of a letter in pixels."""
    cell = size / 7.0
    for ch in s.upper():
        bits = FONT.get(ch, FONT[' '])
        for r in range(7):
            for c in range(5):
                if bits[r * 5 + c] == '1':
                    x0, y0 = x + c * cell, y + r * cell
                    # rounded pixel: full in the middle, soft at the edges
                    for yy in range(int(y0), int(math.ceil(y0 + cell))):
                        for xx in range(int(x0), int(math.ceil(x0 + cell))):
                            ox = min(xx + 1, x0 + cell) - max(xx, x0)
                            oy = min(yy + 1, y0 + cell) - max(yy, y0)
                            img.put(xx, yy, colour, max(0.0, ox) * max(0.0, oy))
        x += cell * 6
    return x


def text_width(s, size):
    return len(s) * size / 7.0 * 6 - size / 7.0


# ---------------------------------------------------------------- surfaces


def floor_tiles():
    img = Image(256, 256)
    for y in range(256):
        for x in range(256):
            tx, ty = x // 128, y // 128
            base = 205 if (tx + ty) % 2 == 0 else 192
            v = base + int(10 * noise(x // 3, y // 3, 1) - 5) + int(6 * noise(x, y, 2) - 3)
            g = 1 if (x % 128 < 2 or y % 128 < 2) else 0
            c = (v - 70, v - 68, v - 62) if g else (v, v + 1, v + 4)
            img.px[y * 256 + x] = [max(0, min(255, c[0])), max(0, min(255, c[1])), max(0, min(255, c[2])), 255]
    img.save(OUT + "/floor-tiles.png")


def wall_panels():
    img = Image(256, 256)
    for y in range(256):
        for x in range(256):
            v = 226 + int(6 * noise(x // 2, y // 2, 3) - 3)
            seam = x % 128 < 2 or y % 256 < 2
            c = (v - 40, v - 40, v - 36) if seam else (v, v - 2, v - 8)
            img.px[y * 256 + x] = [c[0], c[1], c[2], 255]
    img.rect(0, 220, 256, 256, hexc("#2E5AA8"))  # a blue band near the floor
    img.rect(0, 216, 256, 220, hexc("#D8B64A"))
    img.save(OUT + "/wall-panels.png")


def ceiling():
    img = Image(128, 128)
    for y in range(128):
        for x in range(128):
            v = 236 + int(8 * noise(x, y, 4) - 4)
            grid = x % 64 < 2 or y % 64 < 2
            c = (170, 172, 176) if grid else (v, v, v)
            img.px[y * 128 + x] = [c[0], c[1], c[2], 255]
    img.save(OUT + "/ceiling.png")


def apron_window():
    """A view out of the terminal: sky, the apron, a parked plane, a tail fin; mullions in front."""
    w, h = 512, 256
    img = Image(w, h)
    for y in range(h):
        for x in range(w):
            t = y / h
            if t < 0.62:
                c = (int(120 + 90 * t), int(170 + 60 * t), int(225 + 20 * t))
            else:
                v = 120 + int(12 * noise(x // 4, y // 2, 5))
                c = (v, v + 2, v + 4)
            img.px[y * w + x] = [c[0], c[1], c[2], 255]
    # far hills and a runway line
    for x in range(w):
        hh = int(8 + 6 * math.sin(x / 40.0) + 4 * math.sin(x / 13.0))
        img.rect(x, 159 - hh, x + 1, 159, hexc("#7C9A7A"))
    img.rect(0, 176, w, 178, hexc("#E8E4D0"))
    # a plane: fuselage, wing, tail, windows
    img.rect(120, 128, 400, 150, hexc("#F2F4F6"))
    for x in range(100, 120):
        img.rect(x, 150 - (x - 100), x + 1, 150, hexc("#F2F4F6"))
    img.rect(340, 92, 372, 130, hexc("#2E5AA8"))
    img.rect(200, 146, 330, 156, hexc("#C8CCD2"))
    for i in range(20):
        img.rect(140 + i * 12, 134, 146 + i * 12, 139, hexc("#33414F"))
    img.rect(150, 150, 158, 168, hexc("#333333"))
    img.rect(300, 150, 308, 168, hexc("#333333"))
    # mullions and glass sheen
    for x in range(0, w, 128):
        img.rect(x, 0, x + 6, h, hexc("#3A4048"))
    img.rect(0, 0, w, 6, hexc("#3A4048"))
    img.rect(0, h - 6, w, h, hexc("#3A4048"))
    for y in range(h):
        for x in range(w):
            if (x + y) % 200 < 30:
                img.put(x, y, (255, 255, 255, 255), 0.08)
    img.save(OUT + "/apron-window.png")


def facade(name, wall, window_lit_seed):
    """Building facade, four floors of windows over a shop front with a door."""
    w, h = 256, 512
    img = Image(w, h, hexc(wall))
    for y in range(h):
        for x in range(w):
            img.put(x, y, (0, 0, 0, 255), 0.06 * noise(x // 2, y // 2, 7))
    for floor in range(4):
        y0 = 30 + floor * 100
        img.rect(0, y0 + 78, w, y0 + 84, (0, 0, 0, 255), 0.25)  # ledge
        for i in range(3):
            x0 = 24 + i * 80
            lit = noise(i, floor, window_lit_seed) > 0.55
            glass = hexc("#F3D98A") if lit else hexc("#4A6078")
            img.rect(x0 - 4, y0 - 4, x0 + 52, y0 + 68, hexc("#E8E4DC"))
            img.rect(x0, y0, x0 + 48, y0 + 64, glass)
            img.rect(x0 + 22, y0, x0 + 26, y0 + 64, hexc("#E8E4DC"))
            img.rect(x0, y0 + 30, x0 + 48, y0 + 33, hexc("#E8E4DC"))
    # ground floor: shop window, door, awning
    img.rect(0, 430, w, 512, hexc("#2A2E34"))
    img.rect(16, 444, 150, 506, hexc("#6A8AA8"))
    img.rect(176, 440, 236, 512, hexc("#5A3A22"))
    img.rect(180, 446, 232, 508, hexc("#6B4A2B"))
    img.rect(222, 474, 228, 480, hexc("#D8B64A"))
    img.rect(0, 420, w, 432, hexc("#B3202A" if window_lit_seed % 2 else "#2E7D4A"))
    img.save(OUT + "/" + name + ".png")


def road():
    """Asphalt with a dashed centre line and solid edge lines; the road runs along v."""
    img = Image(256, 256)
    for y in range(256):
        for x in range(256):
            v = 62 + int(18 * noise(x, y, 8)) + int(8 * noise(x // 8, y // 8, 9))
            img.px[y * 256 + x] = [v, v, v + 3, 255]
    img.rect(124, 0, 132, 128, hexc("#F0F0E8"))
    for x0 in (10, 240):
        img.rect(x0, 0, x0 + 6, 256, hexc("#F0F0E8"))
    img.save(OUT + "/road.png")


def pavement():
    img = Image(128, 128)
    for y in range(128):
        for x in range(128):
            v = 168 + int(20 * noise(x // 2, y // 2, 10)) - 10
            joint = x % 64 < 2 or y % 64 < 2
            c = v - 50 if joint else v
            img.px[y * 128 + x] = [c, c - 2, c - 6, 255]
    img.save(OUT + "/pavement.png")


def crossing():
    img = Image(256, 256, hexc("#3C3C3E", 0))
    for i in range(5):
        img.rect(8 + i * 50, 0, 36 + i * 50, 256, hexc("#F0F0E8"))
    img.save(OUT + "/crossing.png")


def grass():
    img = Image(128, 128)
    for y in range(128):
        for x in range(128):
            n = noise(x, y, 11)
            img.px[y * 128 + x] = [int(60 + 30 * n), int(110 + 40 * n), int(50 + 20 * n), 255]
    img.save(OUT + "/grass.png")


# ---------------------------------------------------------------- signs and boards


def sign(name, lines, bg, fg, w=512, h=128, arrow=None):
    img = Image(w, h, hexc(bg))
    room = w - 24 - (h if arrow else 0)
    size = min(h * 0.5 / len(lines) * 1.2, 56, min(room / (len(line) * 6 / 7.0) for line in lines))
    total = len(lines) * size * 1.5 - size * 0.5
    y = (h - total) / 2
    for line in lines:
        tw = text_width(line, size)
        x = (w - tw) / 2 + (size if arrow else 0)
        text(img, line, x, y, size, hexc(fg))
        y += size * 1.5
    if arrow:
        cx, cy, s = 40, h / 2, h * 0.28
        for yy in range(h):
            for xx in range(80):
                dx, dy = (xx - cx) * (1 if arrow == "right" else -1), yy - cy
                if (-s <= dx <= s * 0.1 and abs(dy) < s * 0.22) or (s * 0.1 <= dx <= s and abs(dy) < (s - dx) * 0.9 + 1e-9
                                                                     and dx >= 0):
                    img.put(xx, yy, hexc(fg))
    img.rect(0, 0, w, 4, hexc(fg), 0.6)
    img.rect(0, h - 4, w, h, hexc(fg), 0.6)
    img.save(OUT + "/" + name + ".png")


def departures():
    w, h = 512, 256
    img = Image(w, h, hexc("#0C1018"))
    text(img, "DEPARTURES", 16, 12, 20, hexc("#FFD24A"))
    text(img, "TIME", 330, 16, 12, hexc("#8894A8"))
    text(img, "GATE", 420, 16, 12, hexc("#8894A8"))
    rows = [("08:15", "LONDON", "A4", "BOARDING"), ("08:40", "PARIS", "B2", "ON TIME"),
            ("09:05", "ROME", "A7", "ON TIME"), ("09:30", "BERLIN", "C1", "DELAYED"),
            ("10:10", "MADRID", "B5", "ON TIME"), ("10:45", "ATHENS", "A2", "CANCELLED"),
            ("11:20", "OSLO", "C4", "ON TIME")]
    for i, (t, city, gate, status) in enumerate(rows):
        y = 48 + i * 29
        if i % 2 == 0:
            img.rect(8, y - 4, w - 8, y + 22, hexc("#141A26"))
        text(img, city, 16, y, 16, hexc("#F0F0F0"))
        text(img, t, 330, y, 14, hexc("#F0F0F0"))
        text(img, gate, 430, y, 14, hexc("#F0F0F0"))
        colour = {"BOARDING": "#4ADE80", "DELAYED": "#FFB020", "CANCELLED": "#FF5A4A"}.get(status, "#7FB2FF")
        text(img, status, 150, y + 2, 12, hexc(colour))
    img.save(OUT + "/departures.png")


def xray_screen():
    """The officer's monitor: a false-colour X-ray of a bag."""
    w, h = 256, 160
    img = Image(w, h, hexc("#0A1420"))
    img.rect(30, 30, 226, 130, hexc("#E08A2A"), 0.55)
    img.rect(50, 50, 120, 110, hexc("#2A6ADE"), 0.8)
    img.rect(140, 60, 200, 80, hexc("#3AB04A"), 0.8)
    img.rect(150, 90, 210, 115, hexc("#2A6ADE"), 0.6)
    text(img, "LANE 1", 8, 6, 12, hexc("#7FB2FF"))
    text(img, "SCAN", 200, 6, 12, hexc("#4ADE80"))
    img.save(OUT + "/xray-screen.png")


# ---------------------------------------------------------------- HUD icons (white on clear; tinted by the Image)


def icon(name, fn, size=128):
    img = Image(size, size, (255, 255, 255, 0))
    ss = 3  # supersampling
    for y in range(size):
        for x in range(size):
            cover = 0
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / size * 2 - 1
                    v = 1 - (y + (sy + 0.5) / ss) / size * 2
                    cover += 1 if fn(u, v) else 0
            a = cover / (ss * ss)
            if a > 0:
                img.px[y * size + x] = [255, 255, 255, int(round(255 * a))]
    img.save(OUT + "/icon-" + name + ".png")


def in_round_rect(u, v, x0, y0, x1, y1, r):
    cx, cy = min(max(u, x0 + r), x1 - r), min(max(v, y0 + r), y1 - r)
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r and x0 <= u <= x1 and y0 <= v <= y1


def lock(u, v):
    body = in_round_rect(u, v, -0.62, -0.85, 0.62, 0.12, 0.12)
    keyhole = (u * u + (v + 0.3) ** 2 < 0.12 ** 2) or (abs(u) < 0.05 and -0.62 < v < -0.3)
    r = math.hypot(u, v - 0.12)
    shackle = 0.3 < r < 0.46 and v > 0.12
    return (body and not keyhole) or shackle


def coin(u, v):
    r = math.hypot(u, v)
    rim = 0.78 < r < 0.95
    inner = r < 0.66
    # a star in the middle, cut out
    a = math.atan2(v, u)
    star_r = 0.38 / (1 + 0.55 * abs(math.cos(2.5 * a + math.pi / 2))) if r > 0 else 0
    return rim or (inner and r > star_r)


def settings(u, v):
    r = math.hypot(u, v)
    a = math.atan2(v, u)
    teeth = 0.72 + 0.16 * (1 if math.cos(8 * a) > 0.2 else 0)
    return 0.3 < r < teeth


def pause(u, v):
    return (in_round_rect(u, v, -0.55, -0.7, -0.15, 0.7, 0.08) or in_round_rect(u, v, 0.15, -0.7, 0.55, 0.7, 0.08))


def restart(u, v):
    """A ring open at the top right, its end an arrowhead turning anticlockwise into the gap."""
    r = math.hypot(u, v)
    a = math.degrees(math.atan2(v, u))
    ring = 0.42 < r < 0.66 and not 50 < a < 105
    end = math.radians(50)
    cu, cv = 0.54 * math.cos(end), 0.54 * math.sin(end)
    tu, tv = -math.sin(end), math.cos(end)  # along the ring, anticlockwise
    s_ = (u - cu) * tu + (v - cv) * tv
    n = (u - cu) * math.cos(end) + (v - cv) * math.sin(end)
    head = 0 <= s_ <= 0.34 and abs(n) < 0.26 * (1 - s_ / 0.34)
    return ring or head


def play(u, v):
    return u > -0.45 and abs(v) < (0.65 - (u + 0.45) * 0.62)


def home(u, v):
    roof = v > 0.0 and abs(u) < 0.85 - (v * 1.05) and v < 0.8
    walls = -0.75 < v <= 0.05 and abs(u) < 0.55
    door = abs(u) < 0.15 and -0.75 < v < -0.2
    return (roof or walls) and not door


def check(u, v):
    d1 = abs((v + 0.15) + (u + 0.2)) / 1.414 < 0.13 and -0.6 < u < -0.15 and v < 0
    d2 = abs((v + 0.6) - (u + 0.15) * 1.3) / 1.64 < 0.1 and -0.2 < u < 0.65
    return d1 or d2


def cross(u, v):
    return (abs(u - v) / 1.414 < 0.12 or abs(u + v) / 1.414 < 0.12) and abs(u) < 0.62 and abs(v) < 0.62


def rounded_panel():
    """A white rounded rectangle for 9-slice drawing: corners of radius 24 in a 64 x 64 image."""
    size, r = 64, 24
    img = Image(size, size, (255, 255, 255, 0))
    ss = 4
    for y in range(size):
        for x in range(size):
            cover = 0
            for sy in range(ss):
                for sx in range(ss):
                    px, py = x + (sx + 0.5) / ss, y + (sy + 0.5) / ss
                    cx, cy = min(max(px, r), size - r), min(max(py, r), size - r)
                    cover += 1 if (px - cx) ** 2 + (py - cy) ** 2 <= r * r else 0
            if cover:
                img.px[y * size + x] = [255, 255, 255, int(round(255 * cover / ss / ss))]
    img.save(OUT + "/ui-rounded.png")


OUT = None


def main():
    global OUT
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    OUT = os.path.join(root, "content", "textures")
    os.makedirs(OUT, exist_ok=True)
    floor_tiles()
    wall_panels()
    ceiling()
    apron_window()
    facade("facade-brick", "#9A5A44", 1)
    facade("facade-cream", "#D8CDB4", 2)
    facade("facade-grey", "#8A9098", 3)
    road()
    pavement()
    crossing()
    grass()
    sign("sign-security", ["SECURITY CHECK"], "#1F3F8F", "#FFFFFF")
    sign("sign-gates", ["GATES A1-A20", "DEPARTURES"], "#1F3F8F", "#FFD24A", arrow="right")
    sign("sign-exit-pass", ["CLEARED"], "#1F8F4A", "#FFFFFF", w=256, h=96, arrow="right")
    sign("sign-exit-search", ["SEARCH"], "#C8861E", "#FFFFFF", w=256, h=96, arrow="left")
    sign("sign-exit-police", ["POLICE"], "#B3202A", "#FFFFFF", w=256, h=96, arrow="left")
    sign("sign-queue", ["PLEASE WAIT", "HERE"], "#F4F4F4", "#1F3F8F", w=256, h=128)
    departures()
    xray_screen()
    for name, fn in (("lock", lock), ("coin", coin), ("settings", settings), ("pause", pause), ("play", play),
                     ("restart", restart),
                     ("home", home), ("check", check), ("cross", cross)):
        icon(name, fn)
    rounded_panel()
    print("textures:", ", ".join(sorted(os.listdir(OUT))))


if __name__ == "__main__":
    main()
