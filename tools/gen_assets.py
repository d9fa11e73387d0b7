#!/usr/bin/python3
"""Draws every picture of NevGuia and writes them to assets/.

Run from anywhere: ./tools/gen_assets.py [output-dir]
Needs Python 3 with PIL (Debian: python3-pil) and the fonts of fonts-wine, fonts-urw-base35
and fonts-dejavu: small captions use Wine's "Small Fonts" bitmap strike, large lettering uses
URW and DejaVu outlines cut to the palette without antialiasing.

Everything is drawn from code and hand-made pixel maps; there is no randomness, so running it
twice gives byte-identical files.
"""

import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(HERE, os.pardir, "assets")

WINE_FONTS = "/usr/share/wine/fonts"
SMALL_FONTS = os.path.join(WINE_FONTS, "small_fonts.ttf")   # bitmap strike at 11 px only
SERIF_BOLD = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Bold.otf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def font(path, size):
    return ImageFont.truetype(path, size)


def text_mask(text, fnt):
    """The text as a 1-bit mask (1 = ink), cropped to its ink, drawn without antialiasing."""
    left, top, right, bottom = fnt.getbbox(text)
    img = Image.new("1", (right - left + 2, bottom - top + 2), 0)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    d.text((-left, -top), text, font=fnt, fill=1)
    bbox = img.getbbox()
    return img.crop(bbox) if bbox else img


def stamp(img, mask, x, y, colour):
    """Paints colour (an index or an RGB tuple) through a 1-bit mask with its top-left at x,y."""
    img.paste(colour, (x, y), mask)


def pixel_map(rows, key):
    """A hand-drawn pixel map: a list of equal-length strings; '.' stays transparent."""
    width = len(rows[0])
    assert all(len(r) == width for r in rows), rows
    img = Image.new("RGBA", (width, len(rows)), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                img.putpixel((x, y), key[ch] + (255,))
    return img


def bayer4(x, y):
    """Ordered-dither threshold 0..15 (4x4 Bayer matrix)."""
    m = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))
    return m[y & 3][x & 3]


def save_indexed(img, name, palette):
    """Writes a palette image with exactly the given palette entries (no padding to 256)."""
    flat = [c for rgb in palette for c in rgb]
    img.putpalette(flat)
    bits = {2: 1, 16: 4}[len(palette)]
    path = os.path.join(OUT, name)
    img.save(path, bits=bits, optimize=False)
    check_png(path, bits, 3, len(palette))


def check_png(path, depth, colour_type, plte_entries=None):
    """Reads back the chunks we care about, so a PIL quirk cannot slip a wrong depth through."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos = 8
    seen = {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        seen[kind] = data[pos + 8:pos + 8 + length]
        pos += 12 + length
    ihdr = seen[b"IHDR"]
    assert ihdr[8] == depth and ihdr[9] == colour_type, (path, ihdr[8], ihdr[9])
    if plte_entries is not None:
        assert len(seen[b"PLTE"]) == 3 * plte_entries, (path, len(seen[b"PLTE"]))


# ---------------------------------------------------------------------------------------------
# Toolbar strip: 493x22, 24 bits, the client's toolbar with the script's buttons.

TOOLBAR_BG = (212, 208, 220)
SEPARATOR_DARK = (128, 128, 148)
SEPARATOR_LIGHT = (255, 255, 255)

# The 16-colour look of the era plus a few folder and highlight tints.
TB_KEY = {
    "K": (0, 0, 0), "k": (64, 64, 64), "g": (128, 128, 128), "s": (192, 192, 192),
    "w": (232, 232, 232), "W": (255, 255, 255),
    "Y": (255, 255, 0), "L": (255, 255, 176), "O": (240, 160, 0), "y": (128, 128, 0),
    "F": (255, 216, 96), "f": (216, 160, 32), "d": (128, 96, 0),
    "R": (255, 0, 0), "r": (128, 0, 0), "Q": (255, 96, 32),
    "G": (0, 192, 0), "n": (0, 112, 0), "H": (112, 232, 112),
    "B": (0, 0, 255), "b": (0, 0, 128), "l": (80, 144, 255), "A": (168, 208, 255),
    "c": (0, 128, 128), "C": (0, 216, 216),
    "h": (128, 64, 0), "T": (208, 152, 88),
    "M": (255, 0, 255), "m": (128, 0, 128),
}

# (first column, pixel map) for the 18 icons; each map is 16 rows (picture rows 3..18) and
# exactly as wide as the columns the button's icon occupies.
TB_ICONS = [
    # 1 Connect/Disconnect: lightning bolt, columns 4-17
    (4, [
        "......dddddddd",
        "......dLYYYYOd",
        ".....dLYYYYOd.",
        ".....dLYYYOd..",
        "....dLYYYYd...",
        "....dLYYYYdddd",
        "...dLYYYYYYYOd",
        "...dddddLYYOd.",
        ".......dLYOd..",
        "......dLYOd...",
        "......dLYd....",
        ".....dLYd.....",
        "....dLYd......",
        "...dLOd.......",
        "..dLd.........",
        "ddd...........",
    ]),
    # 2 Options: folder with a hammer, columns 38-53
    (38, [
        "..........kkk...",
        ".........kwssk..",
        "..........kwssk.",
        ".........hTkwssk",
        "........hT..kgsk",
        ".......hT....kk.",
        ".dddd.hT........",
        "dLLLLhTddddd....",
        "dLFFhTFFFFFFfd..",
        "dLFhTFFFFFFFfd..",
        "dLhTFFFFFFFFfd..",
        "dhTFFFFFFFFFfd..",
        "hTFFFFFFFFFFfd..",
        "dLFFFFFFFFFFfd..",
        "dffffffffffffd..",
        "dddddddddddddd..",
    ]),
    # 3 Favourites folder marked "#+", columns 70-84
    (70, [
        "...............",
        "...............",
        "...............",
        ".dddd..........",
        "dLLLLddddddddd.",
        "dLFFFFFFFFFFFfd",
        "dLFrFrFFFFFFFfd",
        "dLrrrrrFFFRFFfd",
        "dLFrFrFFFFRFFfd",
        "dLrrrrrFRRRRRfd",
        "dLFrFrFFFFRFFfd",
        "dLFFFFFFFFRFFfd",
        "dLFFFFFFFFFFFfd",
        "dLFFFFFFFFFFFfd",
        "dffffffffffffd.",
        "ddddddddddddd..",
    ]),
    # 4 Channels folder: globe with "#" beside a list page, columns 94-109
    (94, [
        ".K.K....kkkkkk..",
        "KKKKK...kWWWWwk.",
        ".K.K....kWggWWkk",
        "KKKKK...kWWWWWWk",
        ".K.K....kWgggWWk",
        "....kkkkWWWWWWWk",
        "..kkAlBBkkggWWWk",
        ".kAAlBnnBBkWWWWk",
        ".kAlBnnnBBkgWWWk",
        "kAlBBnnBBBBkWWWk",
        "kABBBBnnBBBkWWWk",
        "klBnBBBBnnBkgWWk",
        "kBBnnBBBnnBkWWWk",
        ".kBnnnBBBBk.kkkk",
        ".kbBBnnBBbk.....",
        "..kkbbbbkk......",
    ]),
    # 5 Scripts editor: green square "/a" with a red-orange dot, columns 126-141
    (126, [
        "............rr..",
        "...........rQQr.",
        "kkkkkkkkkkkrQQRr",
        "kHHHHHHHHHHHrRRr",
        "kHGGGGGGGGGGnrr.",
        "kHGGGGGGWGGGnk..",
        "kHGGGGGGWGGGnk..",
        "kHGGGGGWGGGGnk..",
        "kHGGGGGWGWWGnk..",
        "kHGGGGWGGGGWnk..",
        "kHGGGGWGGWWWnk..",
        "kHGGGWGGWGGWnk..",
        "kHGGGWGGGWWWnk..",
        "kHGGGGGGGGGGnk..",
        "knnnnnnnnnnnnk..",
        "kkkkkkkkkkkkkk..",
    ]),
    # 6 Address book: spiral notebook with coloured index tabs, columns 158-173
    (158, [
        "................",
        "..kkkkkkkkkkk...",
        ".gkWWWWWWWWWk...",
        "k.kWWWWWWWWWkRR.",
        ".gkWggggggWWkRRk",
        "k.kWWWWWWWWWkkkk",
        ".gkWggggggWWkYYk",
        "k.kWWWWWWWWWkYYk",
        ".gkWgggggWWWkkkk",
        "k.kWWWWWWWWWkGGk",
        ".gkWggggggWWkGGk",
        "k.kWWWWWWWWWkkkk",
        ".gkWgggggWWWkBBk",
        "k.kWWWWWWWWWkBBk",
        ".gkkkkkkkkkkkkkk",
        "................",
    ]),
    # 7 Counter: stopwatch, columns 182-197
    (182, [
        "......kkkk......",
        ".......ss.......",
        ".kk...kkkk...kk.",
        "kggk.kWWWWk.kggk",
        "..kkkWWWkWWkkk..",
        "...kWWWWkWWWWk..",
        "..kWgWWWkWWWgWk.",
        "..kWWWWWkWWWWWk.",
        ".kWWWWWWkWWWWWWk",
        ".kWgWWWWkkkkWgWk",
        ".kWWWWWWWWWWWWWk",
        "..kWWWWWWWWWWWk.",
        "..kWgWWWWWWWgWk.",
        "...kWWWWgWWWWk..",
        "....kkWWWWWkk...",
        "......kkkkk.....",
    ]),
    # 8 Colours: a row of crayons, columns 207-221
    (207, [
        ".k...k...k...k.",
        "kYk.kRk.kGk.kBk",
        "kYk.kRk.kGk.kBk",
        "kYk.kRk.kGk.kBk",
        "kYk.kRk.kGk.kBk",
        "kYk.kRk.kGk.kBk",
        "kyk.krk.knk.kbk",
        "kWk.kWk.kWk.kWk",
        "kyk.krk.knk.kbk",
        "kYk.kRk.kGk.kBk",
        "kYk.kRk.kGk.kBk",
        "kYk.kRk.kGk.kBk",
        "kyk.krk.knk.kbk",
        "kWk.kWk.kWk.kWk",
        "kyk.krk.knk.kbk",
        "kkk.kkk.kkk.kkk",
    ]),
]


def blank(w, h):
    return [["."] * w for _ in range(h)]


def put(canvas, x, y, rows):
    """Lays a pixel map over a canvas; '.' in the map leaves what is below."""
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != "." and 0 <= y + dy < len(canvas) and 0 <= x + dx < len(canvas[0]):
                canvas[y + dy][x + dx] = ch
    return canvas


def finish(canvas):
    return ["".join(r) for r in canvas]


def card(w, h, fold=3):
    """A white page with a dog-eared top-right corner."""
    rows = []
    for y in range(h):
        if y == 0:
            rows.append("k" * (w - fold) + "." * fold)
        elif y < fold:
            rows.append("k" + "W" * (w - fold - 2) + "k" + "W" * (y - 1) + "k" + "." * (fold - y))
        elif y == fold:
            rows.append("k" + "W" * (w - fold - 2) + "k" * (fold + 1))
        elif y == h - 1:
            rows.append("k" * w)
        else:
            rows.append("k" + "W" * (w - 2) + "k")
    return rows


def folder_front(w, h):
    """The front of a closed manila folder, as seen over whatever sticks out of it."""
    rows = ["d" * w, "d" + "L" * (w - 3) + "Fd"]
    rows += ["dL" + "F" * (w - 4) + "fd"] * (h - 4)
    rows += ["d" + "f" * (w - 2) + "d", "d" * w]
    return rows


# 3x5 capitals for the lettering on the small cards.
GLYPH3 = {
    "S": ["RRR", "R..", "RRR", "..R", "RRR"],
    "C": [".RR", "R..", "R..", "R..", ".RR"],
    "D": ["RR.", "R.R", "R.R", "R.R", "RR."],
    "U": ["R.R", "R.R", "R.R", "R.R", "RRR"],
    "R": ["RR.", "R.R", "RR.", "R.R", "R.R"],
    "L": ["R..", "R..", "R..", "R..", "RRR"],
}


def glyph(ch, colour):
    return [row.replace("R", colour) for row in GLYPH3[ch]]


def word(text, colour):
    rows = ["", "", "", "", ""]
    for i, ch in enumerate(text):
        g = glyph(ch, colour)
        for y in range(5):
            rows[y] += ("." if i else "") + g[y]
    return rows


def text_lines(width, count, step=2):
    """Grey lines of 'text' on a page, ragged at the right like real text."""
    rows = []
    for i in range(count):
        length = width - (i * 3) % 4
        rows.append("g" * length + "." * (width - length))
        if i != count - 1:
            rows += ["." * width] * (step - 1)
    return rows


def icon_card_over_folder(symbol):
    c = blank(16, 16)
    put(c, 3, 0, card(11, 10))
    put(c, 0, 8, ["ddd", "dLd"])
    put(c, 13, 8, ["dd", "Ld"])
    put(c, 5, 2, symbol)
    put(c, 0, 9, folder_front(16, 7))
    return finish(c)


def icon_dcc_options():
    c = blank(16, 16)
    put(c, 0, 0, card(15, 9))
    put(c, 2, 2, word("DCC", "R"))
    put(c, 0, 9, [
        "..kkk...........",
        ".kssgk..........",
        "ksk.kgk.........",
        "ksk.kgkkkkkkkkkk",
        "kgk.kgksssssssgk",
        ".kggggkgggggggkk",
        "..kkkk.kkkkkkkk.",
    ])
    return finish(c)


def icon_received_files():
    c = blank(16, 16)
    put(c, 1, 0, card(11, 10))
    put(c, 3, 2, [
        "....RR",
        "....RR",
        "....RR",
        ".R..RR",
        "RR..RR",
        "RRRRR.",
        ".RRR..",
        "..R...",
    ])
    put(c, 0, 9, folder_front(12, 7))
    put(c, 9, 6, [
        "..kkk..",
        ".kAAAk.",
        "kAWAAAk",
        "kAAAAAk",
        "kAAAAAk",
        ".kAAAkk",
        "..kkkkkk",
        "......kk",
        ".......k",
    ][:7])
    put(c, 14, 13, ["kk", ".k", ".."])
    return finish(c)


def icon_logs():
    c = blank(16, 16)
    put(c, 0, 0, card(13, 16, fold=4))
    put(c, 2, 5, text_lines(8, 5))
    put(c, 7, 5, [
        "..kkk....",
        ".kAAAk...",
        "kAWAAAk..",
        "kAAAAAk..",
        "kAAAAAk..",
        ".kAAAkk..",
        "..kkkkkk.",
        "......kkk",
        ".......kk",
    ])
    return finish(c)


def icon_notify():
    c = blank(15, 16)
    put(c, 0, 0, card(15, 16, fold=4))
    put(c, 2, 2, [
        "B..B..R",
        "BB.B..R",
        "B.BB..R",
        "B..B...",
        "B..B..R",
    ])
    put(c, 2, 9, text_lines(11, 3))
    return finish(c)


def icon_urls():
    c = blank(15, 16)
    put(c, 0, 0, card(15, 16, fold=4))
    put(c, 2, 4, word("URL", "B"))
    put(c, 2, 11, text_lines(10, 2))
    return finish(c)


def window_frame(w, h):
    rows = ["k" * w, "k" + "b" * (w - 6) + "lll" + "A" + "k", "k" + "b" * (w - 6) + "lll" + "A" + "k"]
    rows += ["k" + "W" * (w - 2) + "k"] * (h - 4)
    rows += ["k" * w]
    return rows


def icon_tile():
    c = blank(15, 16)
    put(c, 0, 0, window_frame(15, 8))
    put(c, 0, 8, window_frame(15, 8))
    return finish(c)


def icon_cascade():
    c = blank(16, 16)
    put(c, 0, 0, window_frame(11, 10))
    put(c, 5, 6, window_frame(11, 10))
    return finish(c)


TB_ICONS += [
    (235, icon_card_over_folder([
        "RRR...b.",
        "R...bbbb",
        "RRR.b.b.",
        "..R.b...",
        "RRR.b...",
    ])),
    (259, icon_card_over_folder([
        ".RR.bb.",
        "R.....b",
        "R.....b",
        "R.....b",
        ".RR.bb.",
    ])),
    (283, icon_dcc_options()),
    (312, icon_received_files()),
    (336, icon_logs()),
    (366, icon_notify()),
    (390, icon_urls()),
    (418, icon_tile()),
    (442, icon_cascade()),
    (475, [
        "....Y....",
        "...KYK...",
        "..YYKYY..",
        "...KYK...",
        "....Y....",
        ".........",
        ".........",
        "...ddd...",
        ".ddLYYdd.",
        ".dLWYYYd.",
        "dLLYYYYOd",
        "dLYYYYYOd",
        "dYYYYYYOd",
        ".dYYYYOd.",
        ".ddOOOdd.",
        "...ddd...",
    ]),
]

TB_SEPARATORS = [28, 63, 116, 151, 228, 305, 358, 411, 464]
# The columns each icon occupies; the hot spots of the main window are laid out against them.
TB_COLUMNS = [(4, 17), (38, 53), (70, 84), (94, 109), (126, 141), (158, 173), (182, 197),
              (207, 221), (235, 250), (259, 274), (283, 298), (312, 327), (336, 351),
              (366, 380), (390, 404), (418, 432), (442, 457), (475, 483)]


def draw_toolbar():
    img = Image.new("RGB", (493, 22), TOOLBAR_BG)
    for col in TB_SEPARATORS:
        for y in range(1, 20):
            img.putpixel((col, y), SEPARATOR_DARK)
            img.putpixel((col + 1, y), SEPARATOR_LIGHT)
    assert [left for left, _ in TB_ICONS] == [first for first, _ in TB_COLUMNS]
    for (left, rows), (first, last) in zip(TB_ICONS, TB_COLUMNS):
        assert len(rows) == 16 and len(rows[0]) == last - first + 1, left
        assert any(r[0] != "." for r in rows) and any(r[-1] != "." for r in rows), left
        icon = pixel_map(rows, TB_KEY)
        img.paste(icon, (left, 3), icon)
    path = os.path.join(OUT, "toolbar.png")
    img.save(path, optimize=False)
    check_png(path, 8, 2)
    return img


# ---------------------------------------------------------------------------------------------
# Program icon: a violet gem in a grey diamond frame, in front of pale grey-green pillars.

ICON_OUTLINE = (56, 56, 64)
PILLAR_LIGHT, PILLAR, PILLAR_SHADE, PILLAR_DARK = (226, 236, 222), (190, 208, 186), (148, 170, 146), (96, 116, 98)
FRAME_LIGHT, FRAME_TOP, FRAME_SIDE, FRAME_SHADE = (236, 236, 240), (196, 196, 204), (160, 160, 170), (112, 112, 122)
GEM_TABLE, GEM_TL, GEM_TR, GEM_BL, GEM_BR, GEM_EDGE = (
    (214, 160, 250), (178, 104, 236), (146, 64, 214), (120, 44, 186), (86, 22, 146), (52, 0, 88))


def icon_pixel(u, v):
    """Colour of the design (32 units square) at u,v, or None where it is transparent."""
    c = 16.0
    du, dv = u - c, v - c
    d = abs(du) + abs(dv)
    if d <= 9.0:                        # the gem
        if d > 8.0:
            return GEM_EDGE
        if abs(du + 3.0) + abs(dv + 3.0) <= 1.0:
            return (255, 255, 255)      # the glint on the lit facet
        if d <= 3.6 and du + dv < 1.5:
            return GEM_TABLE
        if du <= 0 and dv <= 0:
            return GEM_TL
        if du > 0 and dv <= 0:
            return GEM_TR
        if du <= 0:
            return GEM_BL
        return GEM_BR
    if d <= 15.2:                       # the diamond frame, bevelled towards the light
        if d > 14.2 or d <= 10.0:
            return ICON_OUTLINE
        ridge = 12.4 < d <= 13.4
        if du <= 0 and dv <= 0:
            return FRAME_LIGHT if ridge else FRAME_TOP
        if du > 0 and dv > 0:
            return FRAME_SIDE if ridge else FRAME_SHADE
        return FRAME_TOP if ridge else FRAME_SIDE
    for left in (2.0, 22.0):            # two fluted pillars with a capital and a base
        x = u - left
        if 2.0 <= v < 30.0:
            if v < 5.0 or v >= 27.0:    # capital and base blocks stick out on both sides
                if -0.5 <= x < 8.5:
                    if v < 3.0 or v >= 29.0 or x < 0.5 or x >= 7.5:
                        return PILLAR_DARK
                    return PILLAR_LIGHT if v < 4.0 or v < 28.0 else PILLAR
            elif 1.0 <= x < 7.0:
                if x < 2.0 or x >= 6.0:
                    return PILLAR_DARK
                if x < 3.0:
                    return PILLAR_LIGHT
                if 4.0 <= x < 5.0:
                    return PILLAR_SHADE
                return PILLAR
    return None


def draw_icon(size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    k = 32.0 / size
    for y in range(size):
        for x in range(size):
            rgb = icon_pixel((x + 0.5) * k, (y + 0.5) * k)
            if rgb:
                img.putpixel((x, y), rgb + (255,))
    return img


def ico_image(img):
    """One icon image as the ICO format keeps it: BITMAPINFOHEADER, 256-entry palette,
    8-bit XOR bitmap and 1-bit AND mask, both bottom-up with rows padded to 4 bytes."""
    w, h = img.size
    colours = [(0, 0, 0)]               # index 0: what transparent pixels hold
    index = {}
    xor_rows, and_rows = [], []
    for y in range(h - 1, -1, -1):
        xr = bytearray()
        bits = 0
        ar = bytearray()
        for x in range(w):
            r, g, b, a = img.getpixel((x, y))
            if a == 0:
                xr.append(0)
                bits = (bits << 1) | 1
            else:
                if (r, g, b) not in index:
                    index[(r, g, b)] = len(colours)
                    colours.append((r, g, b))
                xr.append(index[(r, g, b)])
                bits <<= 1
            if x % 8 == 7:
                ar.append(bits)
                bits = 0
        xr += b"\0" * (-len(xr) % 4)
        ar += b"\0" * (-len(ar) % 4)
        xor_rows.append(bytes(xr))
        and_rows.append(bytes(ar))
    assert len(colours) <= 256
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    palette += b"\0" * (1024 - len(palette))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 8, 0, len(pixels), 0, 0, 0, 0)
    return header + palette + pixels


def write_ico(path, images):
    blobs = [ico_image(im) for im in images]
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for im, blob in zip(images, blobs):
        w, h = im.size
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 8, len(blob), offset)
        offset += len(blob)
    out += b"".join(blobs)
    with open(path, "wb") as f:
        f.write(out)
    return len(out)


def draw_icons():
    big, small = draw_icon(32), draw_icon(16)
    size = write_ico(os.path.join(OUT, "nevguia.ico"), [big, small])
    assert size == 3638, size
    for px, im in ((16, small), (32, big), (48, draw_icon(48))):
        folder = os.path.join(OUT, "hicolor", "%dx%d" % (px, px), "apps")
        os.makedirs(folder, exist_ok=True)
        im.save(os.path.join(folder, "nevguia.png"), optimize=False)
    return big, small


# ---------------------------------------------------------------------------------------------
# Two-colour pictures: palette entry 0 black, entry 1 white, drawn with palette indices so that
# nothing is ever antialiased.

BLACK, WHITE = 0, 1
MONO_PALETTE = [(0, 0, 0), (255, 255, 255)]


def mono(w, h, background):
    img = Image.new("P", (w, h), background)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    return img, d


def small_text(d, img, text, x, y, colour, align="left"):
    """Wine's 'Small Fonts' bitmap strike, the small captions of the era; y is the top of the
    capitals, so mixed words keep one baseline."""
    f = font(SMALL_FONTS, 11)
    w = int(f.getlength(text))
    if align == "center":
        x -= w // 2
    elif align == "right":
        x -= w
    d.text((x, y - f.getbbox("A")[1]), text, font=f, fill=colour)
    return w


# --- phone ------------------------------------------------------------------------------------

def phone_key(d, box, radius=4):
    d.rounded_rectangle(box, radius=radius, outline=BLACK, fill=WHITE)


def handset(d, x, y, lifted):
    """The little receiver glyph on the call and end keys."""
    if lifted:
        d.line([(x, y + 4), (x + 2, y + 1), (x + 8, y + 1), (x + 10, y + 4)], fill=BLACK, width=2)
    else:
        d.line([(x, y + 1), (x + 2, y + 4), (x + 8, y + 4), (x + 10, y + 1)], fill=BLACK, width=2)


def draw_phone_screen(img, d):
    """What the phone's display shows: two hands reaching for each other, over the brand."""
    # The larger hand comes in from the upper left, index finger stretched out.
    big = [(34, 64), (46, 72), (56, 80), (62, 83), (70, 84), (80, 87), (84, 89), (83, 91),
           (78, 91), (70, 90), (69, 92), (72, 94), (72, 96), (68, 97), (70, 99), (69, 101),
           (65, 101), (66, 103), (64, 105), (58, 104), (52, 101), (44, 95), (34, 88)]
    d.polygon(big, outline=BLACK, fill=WHITE)
    d.line([(40, 69), (40, 91)], fill=BLACK)          # the cuff
    d.line([(42, 70), (42, 92)], fill=BLACK)
    d.line([(62, 91), (69, 92)], fill=BLACK)          # the curled fingers
    d.line([(61, 96), (68, 97)], fill=BLACK)
    d.line([(60, 100), (65, 101)], fill=BLACK)
    d.line([(58, 84), (64, 87), (70, 87)], fill=BLACK)  # the thumb
    # The smaller hand reaches in from the right edge, a little lower.
    small = [(128, 90), (120, 94), (112, 96), (104, 96), (95, 94), (91, 94), (91, 96),
             (96, 98), (100, 99), (99, 101), (101, 103), (100, 105), (102, 107), (108, 108),
             (116, 108), (128, 106)]
    d.polygon(small, outline=BLACK, fill=WHITE)
    d.line([(123, 92), (123, 107)], fill=BLACK)
    d.line([(100, 99), (106, 100)], fill=BLACK)
    d.line([(101, 103), (107, 103)], fill=BLACK)
    d.line([(103, 96), (108, 98), (112, 98)], fill=BLACK)
    # The brand, large and bold under the hands.
    m = text_mask("NOKIA", font(SANS_BOLD, 21))
    stamp(img, m, 81 - m.width // 2, 138, BLACK)


STAR = [
    "#.#.#",
    ".###.",
    "#####",
    ".###.",
    "#.#.#",
]


def draw_phone():
    img, d = mono(164, 300, WHITE)
    # Body: a candy bar with rounded ends, a front plate inside the outer shell.
    d.rounded_rectangle((3, 1, 160, 298), radius=26, outline=BLACK, width=2)
    d.rounded_rectangle((8, 6, 155, 293), radius=22, outline=BLACK)
    # Earpiece slot and the camera lens at the upper right.
    d.rounded_rectangle((60, 22, 102, 29), radius=3, outline=BLACK)
    for x in range(64, 99, 3):
        d.line([(x, 25), (x, 26)], fill=BLACK)
    d.ellipse((121, 20, 139, 38), outline=BLACK, width=2)
    d.ellipse((126, 25, 134, 33), fill=BLACK)
    d.point((128, 27), fill=WHITE)
    # Display: a bezel around a thick black frame; the memo of the window covers the inside.
    d.rounded_rectangle((22, 45, 140, 189), radius=8, outline=BLACK)
    d.rectangle((30, 55, 132, 180), fill=BLACK)
    d.rectangle((34, 59, 128, 176), fill=WHITE)
    draw_phone_screen(img, d)
    # Soft keys, the navigation key between them, and the keys down both sides.
    phone_key(d, (16, 194, 56, 205))
    phone_key(d, (106, 194, 146, 205))
    d.line([(28, 199), (44, 199)], fill=BLACK)
    d.line([(118, 199), (134, 199)], fill=BLACK)
    d.ellipse((63, 193, 99, 229), outline=BLACK, width=2)
    d.ellipse((73, 203, 89, 219), outline=BLACK)
    for pts in (((81, 196), (78, 199), (84, 199)), ((81, 226), (78, 223), (84, 223)),
                ((66, 211), (69, 208), (69, 214)), ((96, 211), (93, 208), (93, 214))):
        d.polygon(pts, fill=BLACK)
    phone_key(d, (16, 208, 56, 219))
    phone_key(d, (106, 208, 146, 219))
    small_text(d, img, "menu", 36, 210, BLACK, "center")
    small_text(d, img, "C", 126, 210, BLACK, "center")
    phone_key(d, (16, 222, 56, 233))
    phone_key(d, (106, 222, 146, 233))
    handset(d, 31, 225, lifted=True)
    handset(d, 121, 225, lifted=False)
    # The twelve-key keypad with the letters on the keys.
    keys = [("1", ""), ("2", "abc"), ("3", "def"), ("4", "ghi"), ("5", "jkl"), ("6", "mno"),
            ("7", "pqrs"), ("8", "tuv"), ("9", "wxyz"), ("*", "+"), ("0", ""), ("#", "")]
    for i, (digit, letters) in enumerate(keys):
        col, row = i % 3, i // 3
        x0, y0 = 20 + col * 42, 238 + row * 13
        phone_key(d, (x0, y0, x0 + 38, y0 + 11), radius=5)
        if digit == "*":
            # Small Fonts' asterisk is a raised speck that reads as "^": a drawn star instead,
            # as tall as the digits and centred on them.
            mono_map(img, x0 + 7, y0 + 3, STAR, BLACK)
        else:
            small_text(d, img, digit, x0 + 8, y0 + 2, BLACK)
        if letters:
            small_text(d, img, letters, x0 + 16, y0 + 2, BLACK)
    # The space mark on 0 and the voice-mail tape on 1.
    d.line([(78, 285), (78, 287), (84, 287), (84, 285)], fill=BLACK)
    d.ellipse((36, 243, 40, 247), outline=BLACK)
    d.ellipse((44, 243, 48, 247), outline=BLACK)
    d.line([(38, 247), (46, 247)], fill=BLACK)
    # Microphone holes at the bottom.
    for x in (76, 81, 86):
        d.point((x, 291), fill=BLACK)
    save_indexed(img, "phone.png", MONO_PALETTE)
    return img


def fitted_text(text, path, width, height, threshold=128):
    """Lettering of an outline font fitted to exactly width x height: drawn large, scaled down
    and cut at a threshold, which keeps serifs crisp at sizes no hinting handles well."""
    f = font(path, 200)
    left, top, right, bottom = f.getbbox(text)
    big = Image.new("L", (right - left, bottom - top), 0)
    ImageDraw.Draw(big).text((-left, -top), text, font=f, fill=255)
    small = big.resize((width, height), Image.LANCZOS)
    return small.point(lambda v: 1 if v >= threshold else 0, mode="1")


def dilate(mask, radius=1):
    """The mask grown by radius pixels in every direction (a square brush)."""
    out = Image.new("1", (mask.width + 2 * radius, mask.height + 2 * radius), 0)
    for dy in range(2 * radius + 1):
        for dx in range(2 * radius + 1):
            out.paste(1, (dx, dy), mask)
    return out


# --- connection dialog banner ----------------------------------------------------------------

def draw_banner():
    img, d = mono(210, 40, BLACK)
    # Grey shading behind the first letters: an ordered dither that thins out to the right.
    for y in range(11, 40):
        for x in range(0, 96):
            level = 8 - x // 12           # 8/16 (a 50% grey) at the left edge, 0 at x = 96
            if bayer4(x, y) < level:
                img.putpixel((x, y), WHITE)
    name = fitted_text("Ventisca", SERIF_BOLD, 202, 27)
    stamp(img, dilate(name), 3, 11, BLACK)      # a black halo keeps the letters off the grey
    stamp(img, name, 4, 12, WHITE)
    # The author's name in the possessive, with a black row above it and one below.
    author = fitted_text("Nevada's", SERIF_BOLD, 52, 9, threshold=90)
    stamp(img, author, 8, 1, WHITE)
    save_indexed(img, "banner.png", MONO_PALETTE)
    return img


# --- graphic panel ---------------------------------------------------------------------------

def mono_map(img, x, y, rows, colour=WHITE):
    """A small hand-drawn 1-bit glyph: '#' marks the pixels to set."""
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == "#":
                img.putpixel((x + dx, y + dy), colour)


# Symbols on the right half of each panel icon, 12 columns wide.
PANEL_SYMBOLS = {
    "bookmark": [
        "..########..", "..#......#..", "..#.####.#..", "..#......#..", "..#.###..#..",
        "..#......#..", "..#......#..", "..#......#..", "..#......#..", "..#..##..#..",
        "..#.#..#.#..", "..##....##..", "..#......#..",
    ],
    "key": [
        "..###.......", ".#...#......", "#.....#.....", "#..#..######", "#.....#..#.#",
        ".#...#...#.#", "..###....#..",
    ],
    "palette": [
        "...######...", ".##......##.", "#..##.##...#", "#..##.##...#", "#..........#",
        "#.##....##.#", "#.##...#..#.", "#......#.#..", ".#......#...", "..#.....#...",
        "...######...",
    ],
    "pencil": [
        ".........##.", "........#..#", ".......#..##", "......#..#.#", ".....#..#.#.",
        "....#..#.#..", "...#..#.#...", "..#..#.#....", ".##.#.#.....", ".###.#......",
        "####........", "###.........",
    ],
    "hourglass": [
        "##########..", ".#......#...", ".#......#...", "..#.##.#....", "...#..#.....",
        "....##......", "...#..#.....", "..#....#....", ".#..##..#...", ".#.####.#...",
        "##########..",
    ],
    "bug": [
        "..#.....#...", "...#...#....", "....###.....", "#..#####..#.", ".#.#.#.#.#..",
        "..#..#..#...", "###.#.#.###.", "..#..#..#...", ".#.#.#.#.#..", "#..#####..#.",
        "....###.....",
    ],
    "plug": [
        "...#...#....", "...#...#....", "...#...#....", ".#########..", ".#.......#..",
        ".#.......#..", ".#.......#..", "..#.....#...", "...#####....", ".....#......",
        ".....#......", "......##....", "........###.",
    ],
    "shield": [
        "#....##....#", "###########.", "#....#....#.", "#....#....#.", "#....#....#.",
        "######...##.", "#....#....#.", ".#...#...#..", ".#...#...#..", "..#..#..#...",
        "...#.#.#....", "....###.....", ".....#......",
    ],
    "note": [
        "....#######.", "....#.....#.", "....#######.", "....#.....#.", "....#.....#.",
        "....#.....#.", "....#.....#.", "..###...###.", ".####..####.", ".####..####.",
        "..##....##..",
    ],
    "person": [
        "....####....", "...#....#...", "...#....#...", "...#....#...", "....####....",
        "..########..", ".#........#.", "#..........#", "#..#....#..#", "#..#....#..#",
        "####....####",
    ],
    "modes": [
        "..#.........", "..#....###..", "#####.#...#.", "..#..#..##.#", "..#..#.#.#.#",
        ".....#.#.#.#", ".....#..##..", "......#....#", ".......####.",
    ],
    "server": [
        "..#######...", "..#.....#...", "..#.###.#...", "..#.....#...", "..#.###.#...",
        "..#.....#...", "..#.....#...", "..#.....#...", "..#...#.#...", "..#.....#...",
        "..#######...", "....#.#.....", ".#########..",
    ],
}


def panel_dialog_icon(img, d, x, y, symbol):
    """The small dialog of the panel: a frame with a folded corner, a stroke on its left half
    and the symbol of the entry on its right half."""
    d.line([(x, y + 3), (x + 23, y + 3), (x + 29, y + 9), (x + 29, y + 28), (x, y + 28), (x, y + 3)],
           fill=WHITE)
    d.line([(x + 23, y + 3), (x + 23, y + 9), (x + 29, y + 9)], fill=WHITE)
    d.line([(x + 1, y + 5), (x + 21, y + 5)], fill=WHITE)       # the title bar's edge
    d.line([(x + 3, y + 25), (x + 12, y + 9)], fill=WHITE, width=2)
    if symbol == "moon":
        sx, sy = x + 16, y + 10
        d.ellipse((sx, sy + 3, sx + 10, sy + 13), fill=WHITE)
        d.ellipse((sx + 3, sy + 1, sx + 12, sy + 10), fill=BLACK)
        mono_map(img, sx + 8, sy, ["###", "..#", ".#.", "#..", "###"])
        return
    rows = PANEL_SYMBOLS[symbol]
    mono_map(img, x + 16, y + 17 - len(rows) // 2, rows)


def panel_warning_icon(img, d, x, y):
    d.polygon([(x + 15, y + 1), (x + 29, y + 28), (x + 1, y + 28)], outline=WHITE)
    d.polygon([(x + 15, y + 5), (x + 26, y + 26), (x + 4, y + 26)], outline=WHITE)
    d.rectangle((x + 14, y + 11, x + 16, y + 20), fill=WHITE)
    d.rectangle((x + 14, y + 22, x + 16, y + 24), fill=WHITE)


PANEL_ENTRIES = [
    ("1- Bookmarks", "bookmark"), ("2-Claves", "key"), ("3- Antiquerys", None),
    ("4- Away", "moon"), ("5- Themes", "palette"), ("6- Complet", "pencil"),
    ("7- Lag", "hourglass"),
    ("8- Troyanos", "bug"), ("9- Puertos", "plug"), ("10- Protecciones", "shield"),
    ("11- Sonidos", "note"), ("12- Nicks", "person"), ("13- Modos", "modes"),
    ("14- Servidores", "server"),
]


def draw_graphicpanel():
    img, d = mono(443, 138, BLACK)
    # The name: solid outline, a dither inside that thins towards the bottom like frost.
    name = fitted_text("Ventisca", SERIF_BOLD, 240, 28)
    x0, y0 = 6, 3
    inner = name.copy()
    for y in range(name.height):
        for x in range(name.width):
            if name.getpixel((x, y)):
                edge = any(not (0 <= x + dx < name.width and 0 <= y + dy < name.height)
                           or not name.getpixel((x + dx, y + dy))
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                level = 16 - (y * 9) // name.height      # solid at the top, ~45% at the foot
                inner.putpixel((x, y), 1 if edge or bayer4(x, y) < level else 0)
    stamp(img, inner, x0, y0, WHITE)
    # Two rows of seven entries.
    for i, (caption, symbol) in enumerate(PANEL_ENTRIES):
        col, row = i % 7, i // 7
        cx = 32 + col * 63
        top = 38 + row * 47
        if symbol:
            panel_dialog_icon(img, d, cx - 15, top, symbol)
        else:
            panel_warning_icon(img, d, cx - 15, top)
        small_text(d, img, caption, cx, top + 33, WHITE, "center")
    save_indexed(img, "graphicpanel.png", MONO_PALETTE)
    return img


# ---------------------------------------------------------------------------------------------
# Working modeller chart: 300x233, 16 colours of greys, lavenders and blues.

CHART_PALETTE = [
    (0, 0, 0), (255, 255, 255), (88, 88, 100), (128, 128, 144),
    (164, 164, 180), (204, 204, 216), (242, 242, 250), (228, 224, 246),
    (210, 204, 240), (188, 188, 238), (150, 162, 230), (114, 138, 222),
    (76, 106, 208), (40, 72, 184), (16, 32, 128), (180, 176, 204),
]
(C_BLACK, C_WHITE, C_DARK, C_GREY, C_MID, C_LIGHT, C_NEARWHITE, C_PALE, C_LAVENDER,
 C_BLUELAV, C_PERIWINKLE, C_LIGHTBLUE, C_MIDBLUE, C_BLUE, C_DARKBLUE, C_GREYLAV) = range(16)

CHART_ROWS = [
    ("Protección personal", 96), ("Protección en la red", 92),
    ("Fallos ante multiservers", 12), ("Fallos ante cambios", 4),
    ("Eficiencia genérica", 91), ("Facilidad de menús", 86),
    ("Rapidez gui/dialogs", 90), ("Rapidez de operaciones", 90),
    ("Subceptibilidad de lag", 5), ("Retardo entre operaciones", 5),
    ("Uso del procesador", 4),
]


def ramp(img, box, colours, horizontal):
    """Fills box with a smooth ramp through the palette colours, ordered-dithered between
    neighbours so that 16 colours still look like a gradient."""
    x0, y0, x1, y1 = box
    span = (x1 - x0) if horizontal else (y1 - y0)
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            t = ((x - x0) if horizontal else (y - y0)) / max(span, 1)
            pos = t * (len(colours) - 1)
            i = min(int(pos), len(colours) - 2)
            frac = pos - i
            img.putpixel((x, y), colours[i + 1] if bayer4(x, y) < frac * 16 else colours[i])


def draw_chart():
    W, H = 300, 233
    img = Image.new("P", (W, H), C_NEARWHITE)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    # Background fading from blue-lavender at the top to near white, inside a light bevel.
    ramp(img, (2, 2, W - 3, H - 3), [C_BLUELAV, C_LAVENDER, C_PALE, C_NEARWHITE], horizontal=False)
    d.line([(0, H - 1), (0, 0), (W - 1, 0)], fill=C_WHITE)
    d.line([(1, H - 2), (1, 1), (W - 2, 1)], fill=C_NEARWHITE)
    d.line([(1, H - 1), (W - 1, H - 1), (W - 1, 0)], fill=C_GREY)
    d.line([(2, H - 2), (W - 2, H - 2), (W - 2, 1)], fill=C_LIGHT)

    # "Valores en %" in a small white box at the top left.
    w = int(font(SMALL_FONTS, 11).getlength("Valores en %"))
    d.rectangle((7, 6, 7 + w + 7, 18), fill=C_WHITE, outline=C_BLACK)
    small_text(d, img, "Valores en %", 11, 9, C_BLACK)

    # The banner with the script's name, shadowed in black on its lower and right sides.
    bx0, by0, bx1, by1 = 92, 20, 214, 50
    ramp(img, (bx0, by0, bx1 - 1, by1 - 1), [C_WHITE, C_NEARWHITE, C_PALE, C_LAVENDER, C_BLUELAV],
         horizontal=True)
    d.line([(bx0, by0), (bx1 - 1, by0)], fill=C_MID)
    d.line([(bx0, by0), (bx0, by1 - 1)], fill=C_MID)
    d.line([(bx0, by1), (bx1, by1), (bx1, by0)], fill=C_BLACK)
    name = fitted_text("Ventisca", SANS_BOLD, 100, 21)
    stamp(img, name, (bx0 + bx1) // 2 - name.width // 2, by0 + 5, C_BLACK)

    # The plot: eleven rows, 0 at X0, 125 at X1.
    X0, X1 = 122, 287
    top, pitch = 60, 13
    bottom = top + pitch * len(CHART_ROWS)

    def col(value):
        return X0 + round(value * (X1 - X0) / 125)

    for v in (50, 100):
        d.line([(col(v), top), (col(v), bottom - 1)], fill=C_GREY)
    d.line([(X0, top), (X0, bottom)], fill=C_BLACK)
    d.line([(X0, bottom), (X1, bottom)], fill=C_BLACK)
    bar_ramp = [C_MID, C_GREYLAV, C_PERIWINKLE, C_LIGHTBLUE, C_MIDBLUE, C_BLUE]
    for i, (label, value) in enumerate(CHART_ROWS):
        y = top + i * pitch
        small_text(d, img, label, X0 - 4, y + 3, C_BLACK, "right")
        end = col(value)
        # The bar's colours belong to the scale, not to the bar: a long bar ends bluer.
        full = Image.new("P", (X1 - X0, 7))
        ramp(full, (0, 0, X1 - X0 - 1, 6), bar_ramp, horizontal=True)
        img.paste(full.crop((0, 0, end - X0, 7)), (X0 + 1, y + 3))
        d.line([(X0 + 1, y + 9), (end, y + 9), (end, y + 3)], fill=C_DARKBLUE)
        d.line([(X0 + 1, y + 3), (end - 1, y + 3)], fill=C_LIGHT)
        digits = str(value)
        tw = int(font(SMALL_FONTS, 11).getlength(digits))
        box_w = tw + 5
        if value >= 50:
            bx = X1 - 2 - box_w
        else:
            bx = end + 3
            d.line([(bx + box_w + 1, y + 6), (X1 - 1, y + 6)], fill=C_BLUE)
            for x in range(bx + box_w + 3, X1 - 1, 4):     # gaps make the line dashed
                d.line([(x, y + 6), (x + 1, y + 6)], fill=C_PALE)
        d.rectangle((bx, y + 1, bx + box_w, y + 11), fill=C_WHITE, outline=C_GREY)
        small_text(d, img, digits, bx + 3, y + 3, C_DARKBLUE)

    # The axis: ticks every 12.5, labels at 0, 50 and 100, the plot ends at 125.
    for k in range(11):
        x = X0 + round(k * 12.5 * (X1 - X0) / 125)
        d.line([(x, bottom), (x, bottom + (4 if k % 4 == 0 else 2))], fill=C_BLACK)
    for v in (0, 50, 100):
        small_text(d, img, str(v), col(v), bottom + 7, C_BLACK, "center")

    save_indexed(img, "chart.png", CHART_PALETTE)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    draw_toolbar()
    draw_icons()
    draw_banner()
    draw_phone()
    draw_chart()
    draw_graphicpanel()


if __name__ == "__main__":
    main()
