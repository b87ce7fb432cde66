"""The login screen's pictures: the logo over the login card (three tiles and the title)."""

from . import tiles
from .svg import TITLE_FONT, Picture, linear, shadow, text

LOGO_WIDTH, LOGO_HEIGHT = 420, 300


def logo() -> Picture:
    """Three standing tiles, the outer two leaning out, above the gold title."""
    title = linear("logoGold", [(0, "#fbe7a8"), (0.5, "#e9c46a"), (1, "#c8952f")])
    glow = shadow("logoTitleShadow", 3, 4, 0.45)
    tile_shadow = shadow("logoTileShadow", 5, 7, 0.4)
    body = f'<g filter="{tile_shadow}">'
    for value, x, y, angle in ((35, 110, 84, -10), (36, 210, 70, 0), (21, 310, 84, 10)):
        body += tiles.standing(value, x, y, 1.45, angle)
    body += "</g>"
    body += f'<g filter="{glow}">' + text(LOGO_WIDTH / 2, 240, "四人麻将", 80, title, TITLE_FONT, "bold",
                                           extra='letter-spacing="5"') + "</g>"
    return Picture("Logo_zorvane.png", LOGO_WIDTH, LOGO_HEIGHT, body)


def sheet() -> list[Picture]:
    """The frames of the login screen's sheet."""
    return [logo()]
