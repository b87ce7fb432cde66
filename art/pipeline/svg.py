"""Pictures as SVG fragments in points, and the documents that render them at twice that size in pixels.

A picture's body uses point coordinates with (0, 0) at its top-left corner. Every document carries the shared
definitions (gradients, filters), so a body may refer to any of them by id, alone or packed into a sheet.
"""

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

    def pixel_size(self) -> tuple[int, int]:
        return round(self.width * SCALE), round(self.height * SCALE)


def _defs() -> str:
    return "<defs>" + "".join(_DEFS[k] for k in sorted(_DEFS)) + "</defs>"


def _open(width: int, height: int, view: str) -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="{view}">')


def standalone(picture: Picture) -> str:
    w, h = picture.pixel_size()
    return _open(w, h, f"0 0 {picture.width} {picture.height}") + _defs() + picture.body + "</svg>"


def nested(picture: Picture, x: float, y: float, w: float, h: float) -> str:
    """The picture drawn into a box of another document; its own box clips it."""
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {picture.width} {picture.height}" '
            f'overflow="hidden">{picture.body}</svg>')


def composite(width: int, height: int, items: list[tuple[Picture, int, int]], background: str = "") -> str:
    """A document in pixels holding each picture at its pixel position and size (a sheet or a contact sheet)."""
    parts = [_open(width, height, f"0 0 {width} {height}"), _defs(), background]
    for picture, x, y in items:
        w, h = picture.pixel_size()
        parts.append(nested(picture, x, y, w, h))
    parts.append("</svg>")
    return "".join(parts)
