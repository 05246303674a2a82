#!/usr/bin/env python3
"""Compares a grab of a panel mounted rotated, turned upright, with the same screen drawn on a landscape panel.

Usage: panel_compare.py GRAB.ppm MOUNT LANDSCAPE.ppm
       panel_compare.py changed A.ppm B.ppm   (prints the share of pixels that differ by more than 8)
       panel_compare.py colours GRAB.ppm RRGGBB...   (prints WxH, the number of distinct colours, and for
                                                      each colour the pixels within 12 of it in every channel)
MOUNT is how the rotated panel is mounted (left_side_up, right_side_up, upside_down, normal). The grab is what the
panel scans out; turned the way a player holding the console sees it, it must match the landscape panel's grab
(at least 99% of the pixels within 8 in every channel), while the opposite turn must not (so the comparison can
tell a sideways or upside-down picture). Prints both figures; exits 1 when the picture is not upright.
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit(f"{path}: not a binary 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + 3 * width * height]
    if len(pixels) != 3 * width * height:
        raise SystemExit(f"{path}: cut short")
    return width, height, pixels


def upright(width, height, pixels, mount):
    """The picture a player sees: upright pixel (u, v) is the panel pixel the game drew it on."""
    if mount in ("left_side_up", "right_side_up"):
        uw, uh = height, width
    else:
        uw, uh = width, height
    out = bytearray(3 * uw * uh)
    for v in range(uh):
        for u in range(uw):
            if mount == "left_side_up":
                x, y = v, height - 1 - u
            elif mount == "right_side_up":
                x, y = width - 1 - v, u
            elif mount == "upside_down":
                x, y = width - 1 - u, height - 1 - v
            else:
                x, y = u, v
            src = 3 * (y * width + x)
            dst = 3 * (v * uw + u)
            out[dst:dst + 3] = pixels[src:src + 3]
    return uw, uh, bytes(out)


def matching(a, b, tolerance=8):
    same = 0
    for i in range(0, len(a), 3):
        if abs(a[i] - b[i]) <= tolerance and abs(a[i + 1] - b[i + 1]) <= tolerance and abs(a[i + 2] - b[i + 2]) <= tolerance:
            same += 1
    return same / (len(a) // 3)


OPPOSITE = {"left_side_up": "right_side_up", "right_side_up": "left_side_up", "upside_down": "normal",
            "normal": "upside_down"}


def near(pixels, colour, tolerance=12):
    r, g, b = colour >> 16, (colour >> 8) & 255, colour & 255
    return sum(1 for i in range(0, len(pixels), 3)
               if abs(pixels[i] - r) <= tolerance and abs(pixels[i + 1] - g) <= tolerance
               and abs(pixels[i + 2] - b) <= tolerance)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "colours":
        w, h, p = read_ppm(sys.argv[2])
        distinct = len({p[i:i + 3] for i in range(0, len(p), 3)})
        print(f"{w}x{h} {distinct} " + " ".join(str(near(p, int(c, 16))) for c in sys.argv[3:]))
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "changed":
        aw, ah, ap = read_ppm(sys.argv[2])
        bw, bh, bp = read_ppm(sys.argv[3])
        if (aw, ah) != (bw, bh):
            raise SystemExit(f"{sys.argv[2]} is {aw}x{ah}, {sys.argv[3]} is {bw}x{bh}")
        print(f"{100 * (1 - matching(ap, bp)):.2f}")
        return 0
    if len(sys.argv) != 4 or sys.argv[2] not in OPPOSITE:
        raise SystemExit(__doc__)
    grab, mount, landscape = sys.argv[1], sys.argv[2], sys.argv[3]
    gw, gh, gp = read_ppm(grab)
    lw, lh, lp = read_ppm(landscape)
    uw, uh, up = upright(gw, gh, gp, mount)
    if (uw, uh) != (lw, lh):
        print(f"the grab turned upright is {uw}x{uh}, the landscape panel {lw}x{lh}")
        return 1
    right = matching(up, lp)
    ww, wh, wp = upright(gw, gh, gp, OPPOSITE[mount])
    wrong = matching(wp, lp) if (ww, wh) == (lw, lh) else 0.0
    print(f"{grab} turned for {mount}: {100 * right:.2f}% of the pixels as on the landscape panel "
          f"({100 * wrong:.2f}% turned the other way)")
    return 0 if right >= 0.99 and wrong < 0.9 else 1


if __name__ == "__main__":
    sys.exit(main())
