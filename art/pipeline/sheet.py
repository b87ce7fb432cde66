"""Sprite sheets: a shelf packer, and the property list that names each frame's rectangle in pixels."""

from dataclasses import dataclass

from .svg import Picture, composite

# Transparent pixels kept between frames, so filtering at a frame's edge never picks up its neighbour.
PADDING = 2
# Widths tried for a sheet; the one with the least area wins, so only a sheet that fits no narrower width is
# 4096 pixels wide, a texture size that the phones this game runs on all take.
SHEET_WIDTHS = (512, 1024, 2048, 4096)
MAX_HEIGHT = 2048


@dataclass
class Placement:
    picture: Picture
    x: int
    y: int


def shelf_pack(pictures: list[Picture], width: int) -> tuple[list[Placement], int]:
    """Places pictures tallest first in rows ("shelves") of the given width; answers placements and height."""
    order = sorted(pictures, key=lambda p: (-p.pixel_size()[1], -p.pixel_size()[0], p.name))
    placements, x, y, shelf = [], PADDING, PADDING, 0
    for picture in order:
        w, h = picture.pixel_size()
        if w + 2 * PADDING > width:
            raise ValueError(f"{picture.name} is wider than a sheet of {width} pixels")
        if x + w + PADDING > width:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        placements.append(Placement(picture, x, y))
        x += w + PADDING
        shelf = max(shelf, h)
    return placements, y + shelf + PADDING


def skyline_pack(pictures: list[Picture], width: int) -> tuple[list[Placement], int]:
    """Places pictures tallest first, each at the lowest spot of the skyline where it fits, leftmost on a tie; so
    short pictures fill the room beside a tall one that a shelf would leave empty. Answers placements and height."""
    order = sorted(pictures, key=lambda p: (-p.pixel_size()[1], -p.pixel_size()[0], p.name))
    skyline = [(PADDING, width - PADDING, PADDING)]  # segments (x, end, top) across the sheet, left to right
    placements, height = [], PADDING
    for picture in order:
        w, h = picture.pixel_size()
        if w + 2 * PADDING > width:
            raise ValueError(f"{picture.name} is wider than a sheet of {width} pixels")
        best = None
        for i, (x, _, _) in enumerate(skyline):
            if x + w + PADDING > width:
                break
            top = max(t for sx, send, t in skyline[i:] if sx < x + w + PADDING)
            if best is None or top < best[1]:
                best = (x, top)
        x, top = best
        placements.append(Placement(picture, x, top))
        right, bottom = x + w + PADDING, top + h + PADDING
        height = max(height, bottom)
        cut = []
        for sx, send, t in skyline:
            if send <= x or sx >= right:
                cut.append((sx, send, t))
                continue
            if sx < x:
                cut.append((sx, x, t))
            if send > right:
                cut.append((right, send, t))
        cut.append((x, right, bottom))
        skyline = sorted(cut)
    return placements, height


def pack(pictures: list[Picture]) -> tuple[list[Placement], int, int]:
    """The tightest of the tried widths within the largest texture every device takes; the height is rounded up to
    a multiple of four."""
    names = [p.name for p in pictures]
    if len(set(names)) != len(names):
        raise ValueError("two frames of one sheet share a name")
    best = None
    for width, packer in ((w, p) for w in SHEET_WIDTHS for p in (shelf_pack, skyline_pack)):
        try:
            placements, height = packer(pictures, width)
        except ValueError:
            continue
        height = (height + 3) // 4 * 4
        if height > MAX_HEIGHT:
            continue
        used = max(p.x + p.picture.pixel_size()[0] for p in placements) + PADDING
        if best is None or used * height < best[1] * best[2]:
            best = (placements, (used + 3) // 4 * 4, height)
    if best is None:
        raise ValueError("the pictures do not fit any sheet width")
    return best


def sheet_svg(placements: list[Placement], width: int, height: int) -> str:
    return composite(width, height, [(p.picture, p.x, p.y) for p in placements])


def plist(placements: list[Placement], texture_file: str) -> str:
    """The property list of a sheet: frames by name, in pixels, and the texture beside it. A trimmed frame gives
    its whole picture's size and where its stored part sits in it."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0"><dict>', "  <key>frames</key><dict>"]
    for p in sorted(placements, key=lambda item: item.picture.name):
        w, h = p.picture.pixel_size()
        sw, sh = p.picture.source_pixel_size()
        dx, dy = p.picture.pixel_offset()
        lines += [f"    <key>{p.picture.name}</key><dict>",
                  f"      <key>frame</key><string>{{{{{p.x},{p.y}}},{{{w},{h}}}}}</string>",
                  f"      <key>offset</key><string>{{{dx:g},{dy:g}}}</string>",
                  "      <key>rotated</key><false/>",
                  f"      <key>sourceSize</key><string>{{{sw},{sh}}}</string>",
                  "    </dict>"]
    lines += ["  </dict>",
              f"  <key>metadata</key><dict><key>textureFileName</key><string>{texture_file}</string></dict>",
              "</dict></plist>", ""]
    return "\n".join(lines)
