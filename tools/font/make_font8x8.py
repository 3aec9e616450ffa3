#!/usr/bin/env python3
"""Generates platform/font8x8.cpp, the 8 x 8 CP437 font of the graphics screen.

The glyphs come from a Linux console font of the Debian package console-setup-linux
(default /usr/share/consolefonts/Uni2-VGA8.psf.gz), looked up through the font's own Unicode
table for the character that each CP437 code shows. Three groups are not taken from it:

  * the 40 box-drawing characters 0xB3-0xDA are built here from their arms, so that single and
    double lines meet cleanly (the 8-pixel console fonts draw double lines as single ones);
  * the glyphs the font lacks or draws as another character (its Greek letters 0xE0-0xEF are
    those of other code points) are drawn here by hand;
  * codes 0, 32 and 255 are blank.

Usage: make_font8x8.py [--font FILE.psf.gz] [--out FILE] [--check]
With --check the output file is compared with what would be written (exit status 1 if it differs,
77 if the console font is not installed, so a test can be skipped).
"""

import argparse
import gzip
import os
import struct
import sys

DEFAULT_FONT = "/usr/share/consolefonts/Uni2-VGA8.psf.gz"
DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform",
                           "font8x8.cpp")

# The characters that CP437 codes 1-31 and 127 show on the screen (the "graphic" reading of the
# control codes); 32-126 are ASCII and 128-255 follow Python's cp437 codec.
LOW_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_char(code):
    if code == 0 or code == 32 or code == 255:
        return None  # blank
    if code < 32:
        return LOW_GLYPHS[code - 1]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


# Stand-ins the font holds under a neighbouring Unicode character.
ALIASES = {"►": "▶", "◄": "◀"}


# ---------------------------------------------------------------------------------------------
# Reading a PSF (version 1 or 2) console font with its Unicode table.

def load_psf(path):
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:2] == b"\x36\x04":  # PSF1
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        if not mode & 2:
            sys.exit(f"{path}: no Unicode table")
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table = data[4 + count * height:]
        return 8, height, glyphs, psf1_table(table, count)
    magic, _, header_size, flags, count, glyph_size, height, width = struct.unpack(
        "<8I", data[:32])
    if magic != 0x864AB572:
        sys.exit(f"{path}: not a PSF font")
    if not flags & 1:
        sys.exit(f"{path}: no Unicode table")
    glyphs = [data[header_size + i * glyph_size:header_size + (i + 1) * glyph_size]
              for i in range(count)]
    return width, height, glyphs, psf2_table(data[header_size + count * glyph_size:], count)


def psf1_table(table, count):
    """Unicode character -> glyph index; sequences (0xFFFE ...) are skipped."""
    mapping, glyph, i = {}, 0, 0
    while glyph < count and i + 1 < len(table):
        (u,) = struct.unpack("<H", table[i:i + 2])
        i += 2
        if u == 0xFFFF:
            glyph += 1
        elif u == 0xFFFE:
            while struct.unpack("<H", table[i:i + 2])[0] != 0xFFFF:
                i += 2
        else:
            mapping.setdefault(chr(u), glyph)
    return mapping


def psf2_table(table, count):
    mapping, glyph, i = {}, 0, 0
    while glyph < count and i < len(table):
        b = table[i]
        if b == 0xFF:
            glyph += 1
            i += 1
        elif b == 0xFE:
            while table[i] != 0xFF:
                i += 1
        else:
            n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
            mapping.setdefault(table[i:i + n].decode("utf-8"), glyph)
            i += n
    return mapping


# ---------------------------------------------------------------------------------------------
# Box drawing: each character is given by its arms up, down, left and right (0 none, 1 single,
# 2 double). Single lines: columns 3-4 and row 4; double lines: columns 2-3 and 5-6, rows 2 and 4.

BOX = {
    "│": (1, 1, 0, 0), "┤": (1, 1, 1, 0), "╡": (1, 1, 2, 0), "╢": (2, 2, 1, 0),
    "╖": (0, 2, 1, 0), "╕": (0, 1, 2, 0), "╣": (2, 2, 2, 0), "║": (2, 2, 0, 0),
    "╗": (0, 2, 2, 0), "╝": (2, 0, 2, 0), "╜": (2, 0, 1, 0), "╛": (1, 0, 2, 0),
    "┐": (0, 1, 1, 0), "└": (1, 0, 0, 1), "┴": (1, 0, 1, 1), "┬": (0, 1, 1, 1),
    "├": (1, 1, 0, 1), "─": (0, 0, 1, 1), "┼": (1, 1, 1, 1), "╞": (1, 1, 0, 2),
    "╟": (2, 2, 0, 1), "╚": (2, 0, 0, 2), "╔": (0, 2, 0, 2), "╩": (2, 0, 2, 2),
    "╦": (0, 2, 2, 2), "╠": (2, 2, 0, 2), "═": (0, 0, 2, 2), "╬": (2, 2, 2, 2),
    "╧": (1, 0, 2, 2), "╨": (2, 0, 1, 1), "╤": (0, 1, 2, 2), "╥": (0, 2, 1, 1),
    "╙": (2, 0, 0, 1), "╘": (1, 0, 0, 2), "╒": (0, 1, 0, 2), "╓": (0, 2, 0, 1),
    "╫": (2, 2, 1, 1), "╪": (1, 1, 2, 2), "┘": (1, 0, 1, 0), "┌": (0, 1, 0, 1),
}

COLUMNS = {1: [(3, 4)], 2: [(2, 3), (5, 6)]}  # vertical tracks: (first, last) column
ROWS = {1: [4], 2: [2, 4]}                      # horizontal tracks: row


def box_glyph(up, down, left, right):
    cells = [[0] * 8 for _ in range(8)]
    vkind, hkind = max(up, down), max(left, right)
    vtracks = COLUMNS.get(vkind, [])
    htracks = ROWS.get(hkind, [])

    # Vertical tracks: each runs from the top or bottom edge to the horizontal lines it meets.
    for index, (c0, c1) in enumerate(vtracks):
        # For a double line the track nearer an arm is the inner one on that side.
        faces_left = vkind == 2 and index == 0
        faces_right = vkind == 2 and index == 1
        inner = (faces_left and left) or (faces_right and right)
        if up and down:
            if vkind == 2 and hkind == 2 and inner:
                segments = [(0, htracks[0]), (htracks[-1], 7)]
            else:
                segments = [(0, 7)]
        else:
            near = htracks[0] if up else htracks[-1]
            far = htracks[-1] if up else htracks[0]
            if left and right:
                end = near
            elif vkind == 1:
                end = far
            else:
                end = near if inner else far
            segments = [(0, end)] if up else [(end, 7)]
        for y0, y1 in segments:
            for y in range(y0, y1 + 1):
                for x in range(c0, c1 + 1):
                    cells[y][x] = 1

    # Horizontal tracks, the same with the roles turned.
    if vtracks:
        first_col, last_col = vtracks[0][0], vtracks[-1][1]
    for index, row in enumerate(htracks):
        faces_up = hkind == 2 and index == 0
        faces_down = hkind == 2 and index == len(htracks) - 1
        inner = (faces_up and up) or (faces_down and down)
        if left and right:
            if vkind == 2 and hkind == 2 and inner:
                segments = [(0, vtracks[0][1]), (vtracks[1][0], 7)]
            else:
                segments = [(0, 7)]
        else:
            near = first_col if left else last_col
            far = last_col if left else first_col
            if up and down:
                end = near
            elif hkind == 1:
                end = far
            else:
                end = near if inner else far
            segments = [(0, end)] if left else [(end, 7)]
        for x0, x1 in segments:
            for x in range(x0, x1 + 1):
                cells[row][x] = 1

    return bytes(sum(bit << (7 - x) for x, bit in enumerate(r)) for r in cells)


# ---------------------------------------------------------------------------------------------
# Glyphs drawn for this kit: characters the console font lacks or shows as another character.

DRAWN = {
    "₧": """
        #####...
        ##..##..
        ##..##..
        #####.#.
        ##..####
        ##....#.
        ##....##
        ........""",
    "⌐": """
        ........
        ........
        ........
        #######.
        ##......
        ##......
        ........
        ........""",
    "α": """
        ........
        ........
        .###.##.
        ##.###..
        ##..##..
        ##.###..
        .###.##.
        ........""",
    "Γ": """
        #######.
        ##...##.
        ##......
        ##......
        ##......
        ##......
        ##......
        ........""",
    "π": """
        ........
        #######.
        .##.##..
        .##.##..
        .##.##..
        .##.##..
        .##.##..
        ........""",
    "Σ": """
        #######.
        ##...##.
        .##.....
        ..##....
        .##.....
        ##...##.
        #######.
        ........""",
    "σ": """
        ........
        ........
        .######.
        ##.##...
        ##.##...
        ##.##...
        .###....
        ........""",
    "τ": """
        ........
        .###.##.
        ##.###..
        ...##...
        ...##...
        ...##...
        ...###..
        ........""",
    "Φ": """
        ######..
        ..##....
        .####...
        ##..##..
        ##..##..
        .####...
        ..##....
        ######..""",
    "Θ": """
        ..###...
        .##.##..
        ##...##.
        #######.
        ##...##.
        .##.##..
        ..###...
        ........""",
    "Ω": """
        ..###...
        .##.##..
        ##...##.
        ##...##.
        .##.##..
        .##.##..
        ###.###.
        ........""",
    "δ": """
        ..####..
        .##.....
        ..##....
        .#####..
        ##..##..
        ##..##..
        .####...
        ........""",
    "∞": """
        ........
        ........
        .##..##.
        #..##..#
        #..##..#
        .##..##.
        ........
        ........""",
    "φ": """
        .....##.
        ....##..
        .######.
        ##.##.##
        ##.##.##
        .######.
        .##.....
        ##......""",
    "ε": """
        ..####..
        .##.....
        ##......
        #####...
        ##......
        .##.....
        ..####..
        ........""",
    "∩": """
        ........
        .####...
        ##..##..
        ##..##..
        ##..##..
        ##..##..
        ##..##..
        ........""",
    "≡": """
        ........
        ######..
        ........
        ######..
        ........
        ######..
        ........
        ........""",
}


def drawn_glyph(picture):
    rows = picture.split()
    assert len(rows) == 8 and all(len(r) == 8 for r in rows), picture
    return bytes(sum((ch == "#") << (7 - x) for x, ch in enumerate(r)) for r in rows)


# ---------------------------------------------------------------------------------------------

def build_table(font_path):
    width, height, glyphs, mapping = load_psf(font_path)
    if width != 8 or height != 8:
        sys.exit(f"{font_path}: a font of 8 x 8 pixels is needed, not {width} x {height}")
    table, sources = [], []
    for code in range(256):
        ch = cp437_char(code)
        if ch is None:
            table.append(bytes(8))
            sources.append("blank")
        elif ch in BOX:
            table.append(box_glyph(*BOX[ch]))
            sources.append("box")
        elif ch in DRAWN:
            table.append(drawn_glyph(DRAWN[ch]))
            sources.append("drawn")
        else:
            key = ch if ch in mapping else ALIASES.get(ch)
            if key not in mapping:
                sys.exit(f"{font_path} has no glyph for CP437 {code:#04x} ({ch}); draw one")
            table.append(glyphs[mapping[key]][:8])
            sources.append("font")
    return table, sources


def render(table, font_path):
    font_name = os.path.basename(font_path)
    lines = [
        "// Generated by tools/font/make_font8x8.py; do not edit by hand.",
        "//",
        f"// The 8 x 8 CP437 font of the graphics screen. Glyphs from {font_name} of the Debian",
        "// package console-setup-linux, chosen through its Unicode table; its copyright file",
        "// (/usr/share/doc/console-setup-linux/copyright) says: \"All console fonts are public",
        "// domain by nature.\" The box-drawing characters 0xB3-0xDA and the glyphs that font lacks",
        "// or misplaces (0x9E, 0xA9, 0xE0 and 0xE2-0xF0 but 0xE6) are drawn by the generator.",
        "#include \"platform/font8x8.hpp\"",
        "",
        "namespace platform {",
        "",
        "// One byte per row, top row first; the most significant bit is the leftmost pixel.",
        "const std::array<Glyph8x8, 256> kFont8x8 = {{",
    ]
    for code, glyph in enumerate(table):
        ch = cp437_char(code)
        shown = "blank" if ch is None else f"U+{ord(ch):04X}"
        rows = ", ".join(f"0x{b:02X}" for b in glyph)
        lines.append(f"    {{{{{rows}}}}},  // {code:#04x} {shown}")
    lines += ["}};", "", "}  // namespace platform", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--show", action="store_true", help="print the glyphs as pictures")
    args = parser.parse_args()
    if args.check and not os.path.exists(args.font):
        print(f"{args.font} is not installed (package console-setup-linux): not checked",
              file=sys.stderr)
        return 77
    table, _ = build_table(args.font)
    text = render(table, args.font)
    if args.show:
        for base in range(0, 256, 16):
            print(f"{base:#04x}")
            for r in range(8):
                print(" ".join("".join("#" if g[r] >> (7 - b) & 1 else "." for b in range(8))
                               for g in table[base:base + 16]))
        return 0
    if args.check:
        try:
            current = open(args.out, encoding="utf-8").read()
        except OSError as e:
            print(f"{args.out}: {e}", file=sys.stderr)
            return 1
        if current != text:
            print(f"{args.out} differs from what {sys.argv[0]} makes from {args.font}",
                  file=sys.stderr)
            return 1
        return 0
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
