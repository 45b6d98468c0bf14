#!/usr/bin/env python3
"""Writes one question picture as the program's 1-bit bitmap file.

Reads a binary PGM (P5) of a picture already thresholded to black and white
and writes a .bmp: a 14-byte file header, a 40-byte BITMAPINFOHEADER, a
two-entry colour table (index 0 black, index 1 white) and 200 bottom-up rows
of 76 bytes, leftmost pixel in the highest bit. A picture with any black
pixel in the columns that the window's 585-pixel strip never shows (585 and
up, in a 600-pixel picture) is refused rather than cut, and so is one with any
black pixel in the rows that the full layout's choice list leaves uncovered
(192 and down: the list ends there, so such ink would show under a question
without a picture). Only the Python standard library is used.

Usage: write_dib.py IN.pgm OUT.bmp   (IN may be "-" for standard input)
"""
import struct
import sys

HEIGHT = 200
WIDTHS = (580, 600)
STRIP_WIDTH = 585          # the window shows columns 0..584 only
COVERED_ROWS = 192         # a full-layout list covers rows 0..191 of the strip
ROW_BYTES = 76             # 600 bits rounded up to a multiple of 32
IMAGE_SIZE = ROW_BYTES * HEIGHT
PIXEL_OFFSET = 14 + 40 + 8


def read_token(data, pos):
    """Returns the next PGM header token and the position after it."""
    while True:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        break
    start = pos
    while pos < len(data) and not data[pos:pos + 1].isspace():
        pos += 1
    return data[start:pos], pos


def read_pgm(data):
    """Returns (width, height, rows of booleans: True for white)."""
    magic, pos = read_token(data, 0)
    if magic != b"P5":
        raise ValueError("not a binary PGM (P5)")
    width, pos = read_token(data, pos)
    height, pos = read_token(data, pos)
    maxval, pos = read_token(data, pos)
    width, height, maxval = int(width), int(height), int(maxval)
    pos += 1  # the single blank after maxval
    sample = 2 if maxval > 255 else 1
    need = width * height * sample
    pixels = data[pos:pos + need]
    if len(pixels) != need:
        raise ValueError("PGM pixel data too short")
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            i = (y * width + x) * sample
            value = pixels[i] if sample == 1 else (pixels[i] << 8 | pixels[i + 1])
            row.append(value * 2 > maxval)
        rows.append(row)
    return width, height, rows


def pack_row(row, width):
    """Packs one row into 76 bytes, leftmost pixel in the highest bit."""
    out = bytearray(ROW_BYTES)
    for x in range(width):
        if row[x]:
            out[x >> 3] |= 0x80 >> (x & 7)
    return bytes(out)


def first_black_beyond_strip(rows):
    """Returns (x, y) of a black pixel the strip would cut off, or None."""
    for y, row in enumerate(rows):
        for x in range(STRIP_WIDTH, len(row)):
            if not row[x]:
                return x, y
    return None


def first_black_below_list(rows):
    """Returns (x, y) of a black pixel that a full-layout list leaves bare, or None."""
    for y in range(COVERED_ROWS, len(rows)):
        for x, white in enumerate(rows[y]):
            if not white:
                return x, y
    return None


def bitmap_file(width, rows):
    info = struct.pack("<IiiHHIIiiII", 40, width, HEIGHT, 1, 1, 0, IMAGE_SIZE,
                       0, 0, 2, 2)
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    pixels = b"".join(pack_row(row, width) for row in reversed(rows))
    size = PIXEL_OFFSET + len(pixels)
    header = struct.pack("<2sIHHI", b"BM", size, 0, 0, PIXEL_OFFSET)
    return header + info + colours + pixels


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    data = sys.stdin.buffer.read() if argv[1] == "-" else open(argv[1], "rb").read()
    width, height, rows = read_pgm(data)
    if width not in WIDTHS or height != HEIGHT:
        sys.stderr.write("%s: picture is %dx%d, must be 580x200 or 600x200\n"
                         % (argv[2], width, height))
        return 1
    cut = first_black_beyond_strip(rows)
    if cut:
        sys.stderr.write("%s: black pixel at (%d, %d); the window shows columns 0 to %d only, "
                         "so move the drawing left\n" % (argv[2], cut[0], cut[1], STRIP_WIDTH - 1))
        return 1
    bare = first_black_below_list(rows)
    if bare:
        sys.stderr.write("%s: black pixel at (%d, %d); rows %d to %d stay white because the "
                         "choice list does not cover them, so move the drawing up\n"
                         % (argv[2], bare[0], bare[1], COVERED_ROWS, HEIGHT - 1))
        return 1
    with open(argv[2], "wb") as out:
        out.write(bitmap_file(width, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
