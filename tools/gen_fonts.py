#!/usr/bin/python3
"""Turns Wine's bitmap-only "MS Sans Serif" into scalable faces drawn from its pixels.

Usage: tools/gen_fonts.py SOURCE.ttf OUTPUT-DIR
Needs Python 3 with fontTools (Debian: python3-fonttools). The build runs it; nothing it writes
is kept in the tree.

Wine's file (fonts-wine, /usr/share/wine/fonts/ms_sans_serif.ttf) holds 1-bit strikes of 13, 16
and 20 pixels per line (the 8, 10 and 12 point sizes of Windows at 96 dpi) and no outlines, so a
toolkit can neither scale it for a high-density screen nor make it bold. For each strike this
writes two TrueType faces whose outlines are exactly that strike's pixels, one rectangle per run
of ink:

  ms_sans_serif_<cell>.ttf       the strike as it is
  ms_sans_serif_<cell>_bold.ttf  bold as Windows makes raster bold: every glyph over-struck one
                                 pixel to the right, its advance one pixel wider

One pixel is PIXEL font units and the em is the strike's character height (the cell height less
the internal leading, which is the ascent here), so a face asked for at its character height in
pixels (Windows' negative font height) puts every square on the pixel grid and draws the strike
pixel for pixel; at twice that size each pixel becomes a 2x2 block. Glyph order, character map,
substitutions and names are the original's; the face for the 13-pixel strike keeps the family
name "MS Sans Serif", the larger ones are "MS Sans Serif 10" and "MS Sans Serif 12".

The faces are a modified version of Wine's font and keep its licence, the GNU LGPL 2.1 or later
(see assets/fonts/COPYING). The output is the same on every run.
"""

import os
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

PIXEL = 128  # font units per pixel

# Strike (cell height in pixels) -> point size at 96 dpi, which names the larger faces.
POINTS = {13: 8, 16: 10, 20: 12}


def strike_bitmaps(font, index):
    """{glyph name: (rows of 0/1, bearing x, bearing y, advance)} for one strike."""
    eblc = font["EBLC"].strikes[index]
    ebdt = font["EBDT"].strikeData[index]
    shared = {}
    for sub in eblc.indexSubTables:
        if hasattr(sub, "metrics"):  # constant metrics for the whole range (image format 5)
            for name in sub.names:
                shared[name] = sub.metrics
    result = {}
    for name, glyph in ebdt.items():
        m = shared.get(name) or glyph.metrics
        width, height = m.width, m.height
        if hasattr(m, "horiBearingX"):
            bx, by, adv = m.horiBearingX, m.horiBearingY, m.horiAdvance
        else:
            bx, by, adv = m.BearingX, m.BearingY, m.Advance
        data = glyph.imageData
        # Both formats in the file are bit-aligned: rows follow each other with no padding.
        rows = []
        for r in range(height):
            row = []
            for c in range(width):
                bit = r * width + c
                row.append(1 if data[bit >> 3] & (0x80 >> (bit & 7)) else 0)
            rows.append(row)
        result[name] = (rows, bx, by, adv)
    return result


def embolden(rows):
    """Over-strikes each row one pixel to the right, as Windows draws bold raster text."""
    out = []
    for row in rows:
        wide = row + [0]
        out.append([wide[c] | (row[c - 1] if c > 0 else 0) for c in range(len(wide))])
    return out


def rectangles(rows):
    """The ink as rectangles (column, row, width, height): horizontal runs, each merged with the
    identical runs directly below it."""
    runs = {}
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            if row[c]:
                start = c
                while c < len(row) and row[c]:
                    c += 1
                runs.setdefault(r, []).append((start, c - start))
            else:
                c += 1
    rects = []
    open_rects = {}  # (column, width) -> index in rects of the rectangle ending on the row above
    for r in range(len(rows)):
        still_open = {}
        for run in runs.get(r, []):
            i = open_rects.get(run)
            if i is None:
                rects.append([run[0], r, run[1], 1])
                i = len(rects) - 1
            else:
                rects[i][3] += 1
            still_open[run] = i
        open_rects = still_open
    return [tuple(rect) for rect in rects]


def outline(rows, bx, by, glyph_set):
    """A TrueType glyph whose contours cover exactly the set pixels."""
    pen = TTGlyphPen(glyph_set)
    for col, row, w, h in rectangles(rows):
        left = (bx + col) * PIXEL
        right = left + w * PIXEL
        top = (by - row) * PIXEL
        bottom = top - h * PIXEL
        # Clockwise, as TrueType wants an outer contour.
        pen.moveTo((left, bottom))
        pen.lineTo((left, top))
        pen.lineTo((right, top))
        pen.lineTo((right, bottom))
        pen.closePath()
    return pen.glyph()


def set_name(font, name_id, text):
    for record in font["name"].names:
        if record.nameID == name_id:
            record.string = text
    if not any(r.nameID == name_id for r in font["name"].names):
        font["name"].setName(text, name_id, 3, 1, 0x409)
        font["name"].setName(text, name_id, 1, 0, 0)


def build_face(source, index, bold):
    font = TTFont(source, recalcTimestamp=False)
    cell = font["EBLC"].strikes[index].bitmapSizeTable.ppemY
    hori = font["EBLC"].strikes[index].bitmapSizeTable.hori
    ascent, descent = hori.ascender, -hori.descender
    bitmaps = strike_bitmaps(font, index)
    old_upem = font["head"].unitsPerEm
    upem = ascent * PIXEL  # the em is the character height

    order = font.getGlyphOrder()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    widest = 0
    for name in order:
        if name in bitmaps:
            rows, bx, by, adv = bitmaps[name]
            if bold and any(any(row) for row in rows):
                rows = embolden(rows)
                adv += 1
        else:
            # Not in this strike: no ink, the original's width rounded to pixels.
            rows, bx, by = [], 0, 0
            adv = round(hmtx[name][0] * cell / old_upem)
        glyph = outline(rows, bx, by, glyf)
        glyf[name] = glyph
        glyph.recalcBounds(glyf)
        lsb = glyph.xMin if glyph.numberOfContours else 0
        hmtx[name] = (adv * PIXEL, lsb)
        widest = max(widest, adv * PIXEL)

    for tag in ("EBDT", "EBLC", "EBSC", "FFTM"):
        if tag in font:
            del font[tag]

    head = font["head"]
    head.unitsPerEm = upem
    head.macStyle = 0x01 if bold else 0x00
    head.created = head.modified = 0  # the same bytes on every run

    hhea = font["hhea"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent * PIXEL, -descent * PIXEL, 0
    hhea.advanceWidthMax = widest

    # Underlines as Windows draws them under the bitmaps: one pixel thick, on the row below the
    # baseline, so that they enlarge pixel for pixel too. (The original's values are
    # meaningless for its 2048-unit em.)
    post = font["post"]
    post.underlineThickness = 1 * PIXEL
    post.underlinePosition = -1 * PIXEL

    os2 = font["OS/2"]
    os2.usWinAscent, os2.usWinDescent = ascent * PIXEL, descent * PIXEL
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent * PIXEL, -descent * PIXEL, 0
    os2.usWeightClass = 700 if bold else 400
    os2.fsSelection = 0x20 if bold else 0x40
    os2.recalcAvgCharWidth(font)

    # Square outlines on the pixel grid need neither smoothing nor grid fitting.
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0}
    font["gasp"] = gasp

    family = "MS Sans Serif" if cell == 13 else "MS Sans Serif %d" % POINTS[cell]
    style = "Bold" if bold else "Regular"
    full = family if not bold else family + " Bold"
    set_name(font, 1, family)
    set_name(font, 2, style)
    set_name(font, 3, "NevGuia : %s : %d-pixel strike of Wine's MS Sans Serif" % (full, cell))
    set_name(font, 4, full)
    set_name(font, 6, full.replace(" ", ""))
    set_name(font, 10, "Outlines drawn from the %d-pixel bitmaps of Wine's MS Sans Serif%s." % (
        cell, ", over-struck one pixel to the right for bold" if bold else ""))
    font["name"].names.sort(key=lambda r: (r.platformID, r.platEncID, r.langID, r.nameID))

    name = "ms_sans_serif_%d%s.ttf" % (cell, "_bold" if bold else "")
    return name, font


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: gen_fonts.py SOURCE.ttf OUTPUT-DIR\n")
        return 2
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    strikes = len(TTFont(source)["EBLC"].strikes)
    for index in range(strikes):
        for bold in (False, True):
            name, font = build_face(source, index, bold)
            font.save(os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
