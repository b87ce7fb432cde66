"""The portrait splash: felt, three tiles and the title."""

from . import tiles
from .svg import FELT_DARK, FELT_LIGHT, TITLE_FONT, Picture, linear, radial, shadow, text

WIDTH, HEIGHT = 640, 1136


def felt(width: float, height: float, ident: str) -> str:
    """The felt backdrop: a gradient from the top down, darker at the corners."""
    fill = linear(f"{ident}Felt", [(0, FELT_LIGHT), (0.55, "#145c47"), (1, FELT_DARK)])
    vignette = radial(f"{ident}Vignette", [(0.55, "#000000"), (1, "#000000")], cy=0.45, r=0.75,
                      opacity=[0, 0.35])
    return (f'<rect width="{width}" height="{height}" fill="{fill}"/>'
            f'<rect width="{width}" height="{height}" fill="{vignette}"/>')


def rings(width: float, top: float, height: float) -> str:
    """Rows of thin gold rings, the pattern at the foot of the portrait screens."""
    parts = [f'<g fill="none" stroke="#e9c46a" stroke-opacity="0.13" stroke-width="1.2">']
    step = 46
    rows = int(height // (step * 0.5)) + 1
    for row in range(rows):
        y = top + row * step * 0.5
        offset = (row % 2) * step / 2
        for col in range(int(width // step) + 2):
            x = col * step + offset
            parts.append(f'<circle cx="{x}" cy="{y}" r="{step * 0.55}"/>'
                         f'<circle cx="{x}" cy="{y}" r="{step * 0.32}"/>')
    parts.append("</g>")
    return "".join(parts)


def picture() -> Picture:
    title = linear("titleGold", [(0, "#fbe7a8"), (0.5, "#e9c46a"), (1, "#c8952f")])
    glow = shadow("titleShadow", 3, 4, 0.45)
    tile_shadow = shadow("tileShadow", 5, 7, 0.4)
    body = felt(WIDTH, HEIGHT, "splash") + rings(WIDTH, HEIGHT - 170, 200)
    body += f'<g filter="{tile_shadow}">'
    for value, x, y, angle in ((35, 196, 352, -10), (36, 320, 330, 0), (21, 444, 352, 10)):
        body += tiles.standing(value, x, y, 1.75, angle)
    body += "</g>"
    body += f'<g filter="{glow}">' + text(WIDTH / 2, 540, "四人麻将", 108, title, TITLE_FONT, "bold",
                                           extra='letter-spacing="6"') + "</g>"
    line = linear("splashLine", [(0, "#e9c46a"), (0.5, "#e9c46a"), (1, "#e9c46a")], x2=1, y2=0,
                  opacity=[0, 0.8, 0])
    body += f'<rect x="150" y="622" width="340" height="2" fill="{line}"/>'
    body += text(WIDTH / 2, 662, "四方好友 · 一桌欢聚", 26, "#f3e3b3", TITLE_FONT, extra='fill-opacity="0.85" '
                 'letter-spacing="3"')
    return Picture("splash.jpg", WIDTH, HEIGHT, body)
