"""A board that shows the art the way the table puts it together: faces on their bodies, backs in rows, and the
kit. Only for looking at; the game never loads it."""

from . import tiles
from .svg import SCALE, Picture, composite, nested


def _with_face(body: Picture, face: Picture, centre_from_bottom: tuple[float, float], rotate: float = 0) -> str:
    cx, cy = centre_from_bottom[0], body.height - centre_from_bottom[1]
    w, h = face.width, face.height
    inner = nested(face, -w / 2, -h / 2, w, h)
    return body.body + f'<g transform="translate({cx} {cy}) rotate({rotate})">{inner}</g>'


def board(kit_pictures: list[Picture]) -> str:
    hand, river, side = tiles.hand_tile(), tiles.river_tile(), tiles.side_river_tile()
    items = []
    # the own hand, every value, in rows of 12, stepping 63 points like the table
    for i, value in enumerate(tiles.TILE_VALUES):
        composed = Picture("", hand.width, hand.height,
                           _with_face(hand, tiles.face(value), (33.5, 35.5)))
        items.append((composed, 20 + (i % 12) * 63, 20 + (i // 12) * 105))
    y = 20 + 3 * 105 + 10
    # river tiles, all values, rows stepping 35 like the river grid
    for i, value in enumerate(tiles.TILE_VALUES):
        composed = Picture("", river.width, river.height,
                           _with_face(river, tiles.small_face(value), (15, 27)))
        items.append((composed, 20 + (i % 17) * 30, y + (i // 17) * 35))
    y += 2 * 35 + 40
    # side rivers, faces turned as for the right seat
    for i, value in enumerate(tiles.TILE_VALUES[:10]):
        composed = Picture("", side.width, side.height,
                           _with_face(side, tiles.small_face(value), (20, 22), -90))
        items.append((composed, 20 + (i // 5) * 38, y + (i % 5) * 23))
    # standing backs of the other seats, stepping as the table does
    for i in range(8):
        items.append((tiles.side_back("Hand_1.png", True), 120, y + 150 - i * 24))
        items.append((tiles.opposite_back(), 160 + i * 30, y))
        items.append((tiles.side_back("Hand_3.png", False), 420, y + i * 24))
    for i, picture in enumerate([tiles.flat_back(), tiles.side_flat_back(), tiles.result_back(),
                                 tiles.hand_back_own(), tiles.multiplier_frame()]):
        items.append((picture, 160 + i * 70, y + 60))
    composed = Picture("", 64, 97, _with_face(tiles.result_tile(), tiles.face(21), (33.5, 58.5)))
    items.append((composed, 520, y + 60))
    y += 260
    x, row = 20, 0
    for picture in kit_pictures:
        if x + picture.width > 800:
            x, y, row = 20, y + row + 10, 0
        items.append((picture, x, y))
        x += picture.width + 10
        row = max(row, picture.height)
    height = y + row + 20
    width = 820
    background = (f'<rect width="{width * SCALE}" height="{height * SCALE}" fill="#1f8563"/>'
                  f'<rect y="{(height - 400) * SCALE}" width="{width * SCALE}" height="{400 * SCALE}" '
                  'fill="#8a9296"/>')
    placed = [(p, round(x * SCALE), round(y * SCALE)) for p, x, y in items]
    return composite(width * SCALE, height * SCALE, placed, background)
