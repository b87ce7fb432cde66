"""Pictures as SVG fragments in points, and the documents that render them at twice that size in pixels.

A picture's body uses point coordinates with (0, 0) at its top-left corner. Every document carries the shared
definitions (gradients, filters), so a body may refer to any of them by id, alone or packed into a sheet.
"""

import math
from dataclasses import dataclass
from html import escape

# Pixels per point: pictures are rendered at twice their size so they stay sharp on a phone.
SCALE = 2

TITLE_FONT = "LXGW WenKai"
TEXT_FONT = "WenQuanYi Micro Hei"

# The palette every picture draws from.
FELT_LIGHT = "#1f8563"
FELT_DARK = "#0a3a2e"
IVORY = "#fbf5e4"
GOLD = "#e9c46a"
RED = "#b8262b"
INK = "#22303a"
GREEN = "#17794a"
BLUE = "#1f5c9e"

_DEFS: dict[str, str] = {}


def define(ident: str, element: str) -> str:
    """Registers a shared definition once and answers a url() reference to it."""
    _DEFS.setdefault(ident, element)
    return f"url(#{ident})"


def linear(ident: str, stops: list[tuple[float, str]], x2: float = 0, y2: float = 1, opacity=None) -> str:
    """A linear gradient across the bounding box, top to bottom unless told otherwise."""
    parts = []
    for i, (at, colour) in enumerate(stops):
        alpha = "" if opacity is None else f' stop-opacity="{opacity[i]}"'
        parts.append(f'<stop offset="{at}" stop-color="{colour}"{alpha}/>')
    return define(ident, f'<linearGradient id="{ident}" x1="0" y1="0" x2="{x2}" y2="{y2}">{"".join(parts)}'
                  "</linearGradient>")


def radial(ident: str, stops: list[tuple[float, str]], cx=0.5, cy=0.5, r=0.5, opacity=None) -> str:
    parts = []
    for i, (at, colour) in enumerate(stops):
        alpha = "" if opacity is None else f' stop-opacity="{opacity[i]}"'
        parts.append(f'<stop offset="{at}" stop-color="{colour}"{alpha}/>')
    return define(ident, f'<radialGradient id="{ident}" cx="{cx}" cy="{cy}" r="{r}">{"".join(parts)}'
                  "</radialGradient>")


def shadow(ident: str, blur: float, dy: float, alpha: float) -> str:
    """A soft drop shadow built from blur, offset and merge (the renderer ignores the one-step shadow primitive)."""
    return define(ident, f'<filter id="{ident}" x="-30%" y="-30%" width="160%" height="160%">'
                  f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
                  f'<feOffset dx="0" dy="{dy}" result="offset"/>'
                  f'<feComponentTransfer><feFuncA type="linear" slope="{alpha}"/></feComponentTransfer>'
                  '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def glow(ident: str, blur: float) -> str:
    """A halo of the picture's own colour round it."""
    return define(ident, f'<filter id="{ident}" x="-40%" y="-40%" width="180%" height="180%">'
                  f'<feGaussianBlur in="SourceGraphic" stdDeviation="{blur}" result="halo"/>'
                  '<feMerge><feMergeNode in="halo"/><feMergeNode in="halo"/><feMergeNode in="SourceGraphic"/>'
                  '</feMerge></filter>')


def text(x: float, y: float, content: str, size: float, fill: str, font: str = TEXT_FONT, weight: str = "normal",
         anchor: str = "middle", extra: str = "") -> str:
    """Text whose ideographs are centred vertically on y (CJK glyphs sit about 0.38 em above the baseline)."""
    baseline = y + size * 0.36
    return (f'<text x="{x}" y="{baseline:.2f}" font-family="{font}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}" {extra}>{escape(content)}</text>')


@dataclass
class Picture:
    """One picture: a file of the assets or a frame of a sheet, named by its path or frame name."""

    name: str
    width: float
    height: float
    body: str
    # The part of the picture that holds anything (x, y, width, height in points, on whole pixels); a sheet
    # stores only that part and gives its place in the whole picture, which keeps the whole picture's size.
    trim: tuple[float, float, float, float] | None = None
    # A backdrop that is only ever stretched over a screen may be stored coarser than the rest.
    pixels_per_point: float = SCALE

    def box(self) -> tuple[float, float, float, float]:
        """What is stored of the picture, in points."""
        return self.trim or (0, 0, self.width, self.height)

    def pixel_size(self) -> tuple[int, int]:
        """The stored part's size in pixels."""
        _, _, w, h = self.box()
        return round(w * self.pixels_per_point), round(h * self.pixels_per_point)

    def source_pixel_size(self) -> tuple[int, int]:
        """The whole picture's size in pixels."""
        return round(self.width * self.pixels_per_point), round(self.height * self.pixels_per_point)

    def pixel_offset(self) -> tuple[float, float]:
        """The stored part's centre from the whole picture's centre in pixels, y up."""
        x, y, w, h = self.box()
        scale = self.pixels_per_point
        return (x + w / 2 - self.width / 2) * scale, (self.height / 2 - y - h / 2) * scale


def trimmed(picture: Picture, reach: float, cx: float, cy: float) -> Picture:
    """The picture stored as the square of `reach` points round (cx, cy) that holds all it draws, on whole pixels
    and within the picture."""
    step = 1 / picture.pixels_per_point
    left = max(0.0, math.floor((cx - reach) / step) * step)
    top = max(0.0, math.floor((cy - reach) / step) * step)
    right = min(picture.width, math.ceil((cx + reach) / step) * step)
    bottom = min(picture.height, math.ceil((cy + reach) / step) * step)
    return Picture(picture.name, picture.width, picture.height, picture.body, (left, top, right - left, bottom - top),
                   picture.pixels_per_point)


def _defs() -> str:
    return "<defs>" + "".join(_DEFS[k] for k in sorted(_DEFS)) + "</defs>"


def _open(width: int, height: int, view: str) -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="{view}">')


def _view(picture: Picture) -> str:
    x, y, w, h = picture.box()
    return f"{x:g} {y:g} {w:g} {h:g}"


def standalone(picture: Picture) -> str:
    w, h = picture.pixel_size()
    return _open(w, h, _view(picture)) + _defs() + picture.body + "</svg>"


def nested(picture: Picture, x: float, y: float, w: float, h: float) -> str:
    """The picture drawn into a box of another document; its own box clips it."""
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{_view(picture)}" '
            f'overflow="hidden">{picture.body}</svg>')


def composite(width: int, height: int, items: list[tuple[Picture, int, int]], background: str = "") -> str:
    """A document in pixels holding each picture at its pixel position and size (a sheet or a contact sheet)."""
    parts = [_open(width, height, f"0 0 {width} {height}"), _defs(), background]
    for picture, x, y in items:
        w, h = picture.pixel_size()
        parts.append(nested(picture, x, y, w, h))
    parts.append("</svg>")
    return "".join(parts)
