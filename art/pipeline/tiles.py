"""The tiles: 34 faces in two sizes, and the bodies that carry them on the table.

Faces are drawn in a box of FACE_BOX points. Each body leaves its face area where the table code puts the face:
the own standing tile's face centre lies at (33.5, 35.5) from its bottom-left corner, a river tile's at (15, 27),
a side river tile's at about (19, 22), a result tile's at (33.5, 58.5).
"""

import math

from .svg import BLUE, GREEN, INK, RED, TITLE_FONT, Picture, define, linear, radial, text

FACE_BOX = (56.0, 70.0)       # the own hand's face pictures, "%d.png"
SMALL_BOX = (26.0, 32.0)      # rivers, melds and other seats, "%d_small.png"

CHARACTERS, DOTS, BAMBOO, HONOURS = range(0, 10), range(11, 20), range(21, 30), range(31, 38)
TILE_VALUES = [*range(1, 10), *DOTS, *BAMBOO, *HONOURS]

NUMERALS = {1: "一", 2: "二", 3: "三", 4: "四", 5: "伍", 6: "六", 7: "七", 8: "八", 9: "九"}
HONOUR_GLYPHS = {31: ("東", INK), 32: ("南", INK), 33: ("西", INK), 34: ("北", INK), 35: ("中", RED),
                 36: ("發", GREEN)}

DOT_GREEN, DOT_RED = "#1d7f52", "#c0392b"

# Shared paints of the bodies.
IVORY_FACE = linear("ivoryFace", [(0, "#fffdf6"), (0.7, "#fbf4e1"), (1, "#efe4c6")])
IVORY_SIDE = linear("ivorySide", [(0, "#f3ead0"), (1, "#ddd0ad")])
IVORY_EDGE = linear("ivoryEdge", [(0, "#e9dfc1"), (1, "#cfc09a")])
GREEN_FACE = linear("greenFace", [(0, "#2f9d74"), (0.55, "#1f8563"), (1, "#15684d")])
GREEN_TOP = linear("greenTop", [(0, "#3aae82"), (1, "#1d7d5c")])
GREEN_SIDE = linear("greenSide", [(0, "#1a7455"), (1, "#0f5641")])
EDGE_LINE = "#000000"


def _r(value: float) -> str:
    return f"{value:.2f}".rstrip("0").rstrip(".")


# ---------------------------------------------------------------------------------------------------- faces --

def _dot(cx: float, cy: float, r: float, colour: str) -> str:
    """One coin of the dots suit: a ring, an ivory band, a core and a small bright centre."""
    return (f'<circle cx="{_r(cx)}" cy="{_r(cy)}" r="{_r(r)}" fill="{colour}"/>'
            f'<circle cx="{_r(cx)}" cy="{_r(cy)}" r="{_r(r * 0.74)}" fill="#fffaf0"/>'
            f'<circle cx="{_r(cx)}" cy="{_r(cy)}" r="{_r(r * 0.56)}" fill="{colour}"/>'
            f'<circle cx="{_r(cx)}" cy="{_r(cy)}" r="{_r(r * 0.36)}" fill="none" stroke="#fffaf0" '
            f'stroke-width="{_r(r * 0.1)}" stroke-dasharray="{_r(r * 0.16)} {_r(r * 0.12)}"/>'
            f'<circle cx="{_r(cx)}" cy="{_r(cy)}" r="{_r(r * 0.16)}" fill="#fffaf0"/>')


def _big_dot(cx: float, cy: float) -> str:
    """The single coin: petals round a red centre."""
    parts = [f'<circle cx="{cx}" cy="{cy}" r="23" fill="{DOT_GREEN}"/>',
             f'<circle cx="{cx}" cy="{cy}" r="20.5" fill="#fffaf0"/>']
    for i in range(16):
        a = 2 * math.pi * i / 16
        x, y = cx + 16.5 * math.cos(a), cy + 16.5 * math.sin(a)
        parts.append(f'<circle cx="{_r(x)}" cy="{_r(y)}" r="2.6" fill="{DOT_GREEN if i % 2 else BLUE}"/>')
    parts += [f'<circle cx="{cx}" cy="{cy}" r="12.5" fill="{DOT_RED}"/>',
              f'<circle cx="{cx}" cy="{cy}" r="9.5" fill="#fffaf0"/>',
              f'<circle cx="{cx}" cy="{cy}" r="7" fill="{DOT_RED}"/>',
              f'<circle cx="{cx}" cy="{cy}" r="4.5" fill="none" stroke="#fffaf0" stroke-width="1" '
              'stroke-dasharray="1.6 1.1"/>',
              f'<circle cx="{cx}" cy="{cy}" r="2" fill="#fffaf0"/>']
    return "".join(parts)


# Coins as (x, y, radius, colour) in the face box.
_B, _G, _R = BLUE, DOT_GREEN, DOT_RED
DOT_LAYOUTS = {
    2: [(28, 19, 12.5, _G), (28, 51, 12.5, _B)],
    3: [(12, 13, 10, _B), (28, 35, 10, _R), (44, 57, 10, _G)],
    4: [(16, 19, 11, _B), (40, 19, 11, _G), (16, 51, 11, _G), (40, 51, 11, _B)],
    5: [(14, 15, 10, _B), (42, 15, 10, _G), (28, 35, 10, _R), (14, 55, 10, _G), (42, 55, 10, _B)],
    6: [(16, 12, 8.5, _G), (40, 12, 8.5, _G), (16, 37, 8.5, _R), (40, 37, 8.5, _R), (16, 58, 8.5, _R),
        (40, 58, 8.5, _R)],
    7: [(10, 9, 7, _G), (28, 16, 7, _G), (46, 23, 7, _G), (16, 41, 8, _R), (40, 41, 8, _R), (16, 59, 8, _R),
        (40, 59, 8, _R)],
    8: [(x, y, 7.6, _B) for y in (10, 26.7, 43.3, 60) for x in (16, 40)],
    9: [(x, y, 8.2, c) for y, c in ((12, _B), (35, _R), (58, _G)) for x in (11, 28, 45)],
}


def _stick(cx: float, cy: float, length: float, colour: str, angle: float = 0) -> str:
    """One bamboo stick: a rounded stem with a node at each end and one in the middle."""
    w = 7.6
    top, dark = (colour, "#0e5032") if colour != RED else (colour, "#7d1418")
    half = length / 2
    nodes = "".join(f'<rect x="{_r(-w / 2 - 0.7)}" y="{_r(y - 1.3)}" width="{_r(w + 1.4)}" height="2.6" rx="1.2" '
                    f'fill="{dark}"/>' for y in (-half + 1.2, 0, half - 1.2))
    rotate = f" rotate({angle})" if angle else ""
    return (f'<g transform="translate({_r(cx)} {_r(cy)}){rotate}">'
            f'<rect x="{_r(-w / 2)}" y="{_r(-half)}" width="{w}" height="{_r(length)}" rx="3.2" fill="{top}"/>'
            f'<rect x="{_r(-w / 2 + 1.5)}" y="{_r(-half + 2.5)}" width="1.8" height="{_r(length - 5)}" rx="0.9" '
            'fill="#ffffff" fill-opacity="0.45"/>'
            f'{nodes}</g>')


# Sticks as (x, y, length, colour[, angle]).
_S, _T = GREEN, RED
BAMBOO_LAYOUTS = {
    22: [(28, 19, 27, _S), (28, 51, 27, _S)],
    23: [(28, 19, 27, _S), (16, 51, 27, _S), (40, 51, 27, _S)],
    24: [(16, 19, 27, _S), (40, 19, 27, _S), (16, 51, 27, _S), (40, 51, 27, _S)],
    25: [(10, 19, 27, _S), (46, 19, 27, _S), (28, 35, 27, _T), (10, 51, 27, _S), (46, 51, 27, _S)],
    26: [(x, y, 27, _S) for y in (19, 51) for x in (11, 28, 45)],
    27: [(28, 10, 17, _T)] + [(x, y, 21, _S) for y in (33, 57) for x in (11, 28, 45)],
    28: [(6, 19, 27, _S), (20.5, 19, 27, _S, 20), (35.5, 19, 27, _S, -20), (50, 19, 27, _S),
         (6, 51, 27, _S), (20.5, 51, 27, _S, -20), (35.5, 51, 27, _S, 20), (50, 51, 27, _S)],
    29: [(x, y, 20, _T if x == 28 else _S) for y in (12, 35, 58) for x in (11, 28, 45)],
}


def _bird() -> str:
    """The bird of the one of bamboo: a green bird with a red crest, a blue breast and a fanned tail."""
    return ("<g>"
            # tail feathers fanning down to the left
            '<path d="M24 44 C14 50 9 58 8 66 C14 62 18 58 22 56 C20 61 20 65 21 68 C25 62 27 57 28 52 Z" '
            f'fill="{GREEN}"/>'
            '<path d="M22 56 C18 58 14 62 8 66" stroke="#0e5032" stroke-width="0.8" fill="none"/>'
            '<path d="M28 52 C27 57 25 62 21 68" stroke="#0e5032" stroke-width="0.8" fill="none"/>'
            # body
            '<path d="M31 19 C40 19 44 28 43 37 C42 47 35 54 27 53 C20 52 18 45 21 38 C23 32 25 27 26 23 '
            f'C27 20 29 19 31 19 Z" fill="{GREEN}"/>'
            # breast
            f'<ellipse cx="33" cy="40" rx="6" ry="8.5" fill="{BLUE}"/>'
            '<ellipse cx="33" cy="40" rx="3" ry="5" fill="#3f86c8"/>'
            # wing
            '<path d="M24 33 C30 34 33 42 31 50 C27 48 23 44 22 39 Z" fill="#0f5a37"/>'
            '<path d="M25 38 C27 40 28 43 28 46" stroke="#3aa36f" stroke-width="0.9" fill="none"/>'
            # head, crest, eye and beak
            f'<circle cx="33" cy="15" r="6.5" fill="{GREEN}"/>'
            f'<path d="M30 9 C29 5 31 3 33 2 C33 5 35 5 37 3 C37 6 36 8 35 10 Z" fill="{RED}"/>'
            '<path d="M39 14 L46 16.5 L39 18.5 Z" fill="#e08a1e"/>'
            '<circle cx="35" cy="14" r="1.9" fill="#fffaf0"/><circle cx="35.4" cy="14" r="1.1" fill="#111"/>'
            # legs
            '<path d="M30 53 L29 60 M35 52 L36 60 M27 60 L31 60 M34 60 L38 60" stroke="#b8501e" '
            'stroke-width="1.4" stroke-linecap="round" fill="none"/>'
            "</g>")


def _white_dragon() -> str:
    return (f'<rect x="9" y="9" width="38" height="52" rx="3" fill="none" stroke="{BLUE}" stroke-width="3.4"/>'
            f'<rect x="15" y="15" width="26" height="40" rx="1.5" fill="none" stroke="{BLUE}" stroke-width="1.3"/>')


def face_body(value: int) -> str:
    """The face of a tile value, drawn in the FACE_BOX."""
    cx = FACE_BOX[0] / 2
    if value in CHARACTERS:
        return (text(cx, 18, NUMERALS[value], 25, INK, TITLE_FONT, "bold") +
                text(cx, 50, "萬", 31, RED, TITLE_FONT, "bold"))
    if value == 11:
        return _big_dot(cx, 35)
    if value in DOTS:
        return "".join(_dot(*coin) for coin in DOT_LAYOUTS[value - 10])
    if value == 21:
        return _bird()
    if value in BAMBOO:
        return "".join(_stick(*s) for s in BAMBOO_LAYOUTS[value])
    if value == 37:
        return _white_dragon()
    glyph, colour = HONOUR_GLYPHS[value]
    return text(cx, 35, glyph, 42 if value != 35 else 46, colour, TITLE_FONT, "bold")


def face(value: int) -> Picture:
    return Picture(f"{value}.png", *FACE_BOX, face_body(value))


def small_face(value: int) -> Picture:
    """The same face scaled into the small box; the face keeps its proportions and is centred."""
    w, h = SMALL_BOX
    body = (f'<svg x="0" y="0" width="{w}" height="{h}" viewBox="0 0 {FACE_BOX[0]} {FACE_BOX[1]}">'
            f"{face_body(value)}</svg>")
    return Picture(f"{value}_small.png", w, h, body)


# --------------------------------------------------------------------------------------------------- bodies --

def _layers(width: float, height: float, bands: list[tuple[float, float, str]], radius: float,
            outline: bool = True) -> str:
    """A tile seen from the front as stacked bands (top, bottom, paint), each a rounded box clipped to the tile."""
    clip = f"tileclip{_r(width)}x{_r(height)}r{_r(radius)}".replace(".", "_")
    parts = [f'<clipPath id="{clip}"><rect width="{width}" height="{height}" rx="{radius}"/></clipPath>',
             f'<g clip-path="url(#{clip})">']
    for top, bottom, paint in bands:
        parts.append(f'<rect x="0" y="{_r(top)}" width="{width}" height="{_r(bottom - top)}" fill="{paint}"/>')
    parts.append("</g>")
    if outline:
        parts.append(f'<rect x="0.35" y="0.35" width="{_r(width - 0.7)}" height="{_r(height - 0.7)}" '
                     f'rx="{radius}" fill="none" stroke="{EDGE_LINE}" stroke-opacity="0.18" stroke-width="0.7"/>')
    return "".join(parts)


def _seam(y: float, width: float, alpha: float = 0.12) -> str:
    return (f'<rect x="0" y="{_r(y)}" width="{width}" height="0.8" fill="#000" fill-opacity="{alpha}"/>'
            f'<rect x="0" y="{_r(y + 0.8)}" width="{width}" height="0.8" fill="#fff" fill-opacity="0.35"/>')


def hand_tile() -> Picture:
    """The own standing tile: green back seen over its top, an ivory edge, then the face (y 26 to 97)."""
    w, h = 64, 97
    body = _layers(w, h, [(0, 17, GREEN_TOP), (17, 97, IVORY_EDGE)], 7)
    body += (f'<rect x="3" y="26" width="61" height="71" rx="6" fill="{IVORY_FACE}"/>'
             '<rect x="3" y="17" width="61" height="9" fill="#f6eed8"/>'
             + _seam(17, w, 0.18) +
             '<rect x="4.5" y="27.5" width="58" height="1.2" rx="0.6" fill="#fff" fill-opacity="0.8"/>'
             '<rect x="1" y="1" width="62" height="3" rx="1.5" fill="#fff" fill-opacity="0.22"/>')
    return Picture("Hand_0.png", w, h, body)


def hand_back_own() -> Picture:
    """The own seat's tile turned away, as an onlooker sees it: ivory over the top, the green back in front."""
    w, h = 64, 97
    body = _layers(w, h, [(0, 9, IVORY_SIDE), (9, 97, GREEN_SIDE)], 7)
    body += (f'<rect x="3" y="24" width="61" height="73" rx="6" fill="{GREEN_FACE}"/>' + _seam(9, w, 0.2) +
             '<rect x="5" y="26" width="57" height="1.4" rx="0.7" fill="#fff" fill-opacity="0.25"/>')
    return Picture("Hand_0_Visitor.png", w, h, body)


def _flat(name: str, w: float, h: float, face_bottom: float, face_up: bool, radius: float) -> Picture:
    """A tile lying flat, seen from above and in front: its top, then the two layers of its near side."""
    side = h - face_bottom
    if face_up:
        bands = [(0, face_bottom, IVORY_FACE), (face_bottom, face_bottom + side * 0.5, IVORY_SIDE),
                 (face_bottom + side * 0.5, h, GREEN_SIDE)]
    else:
        bands = [(0, face_bottom, GREEN_FACE), (face_bottom, face_bottom + side * 0.5, GREEN_SIDE),
                 (face_bottom + side * 0.5, h, IVORY_SIDE)]
    body = _layers(w, h, bands, radius) + _seam(face_bottom, w, 0.16)
    body += (f'<rect x="1.2" y="1" width="{_r(w - 2.4)}" height="1.2" rx="0.6" fill="#fff" '
             f'fill-opacity="{0.75 if face_up else 0.25}"/>')
    return Picture(name, w, h, body)


def river_tile() -> Picture:
    return _flat("River_02.png", 30, 44, 34, True, 4)


def side_river_tile() -> Picture:
    return _flat("River_13.png", 38, 35, 26, True, 4)


def flat_back() -> Picture:
    return _flat("Flat_2.png", 30, 44, 34, False, 4)


def side_flat_back() -> Picture:
    return _flat("Flat_13.png", 38, 35, 26, False, 4)


def result_tile() -> Picture:
    return _flat("Stay_Card.png", 64, 97, 77, True, 7)


def result_back() -> Picture:
    """The face-down tile of the result panel, also the own seat's hidden tile."""
    return _flat("PutBack.png", 64, 97, 77, False, 7)


def opposite_back() -> Picture:
    """The opposite seat's standing tile: its ivory top edge, then the green back."""
    w, h = 30, 44
    body = _layers(w, h, [(0, 4, IVORY_SIDE), (4, 12, GREEN_TOP), (12, h, GREEN_FACE)], 4)
    body += _seam(12, w, 0.2) + _seam(4, w, 0.1)
    return Picture("Hand_2.png", w, h, body)


def side_back(name: str, back_on_left: bool) -> Picture:
    """A side seat's standing tile seen from above: its top (back half green, face half ivory), then its end."""
    w, h, top = 22, 42, 30
    split = 9 if back_on_left else 13
    green_x, ivory_x = (0, split) if back_on_left else (split, 0)
    green_w, ivory_w = (split, w - split) if back_on_left else (w - split, split)
    clip = f"sideclip{int(back_on_left)}"
    body = (f'<clipPath id="{clip}"><rect width="{w}" height="{h}" rx="4"/></clipPath>'
            f'<g clip-path="url(#{clip})">'
            f'<rect x="{green_x}" y="0" width="{green_w}" height="{top}" fill="{GREEN_TOP}"/>'
            f'<rect x="{ivory_x}" y="0" width="{ivory_w}" height="{top}" fill="{IVORY_FACE}"/>'
            f'<rect x="{green_x}" y="{top}" width="{green_w}" height="{h - top}" fill="{GREEN_SIDE}"/>'
            f'<rect x="{ivory_x}" y="{top}" width="{ivory_w}" height="{h - top}" fill="{IVORY_EDGE}"/>'
            f'<rect x="{split - 0.4}" y="0" width="0.8" height="{h}" fill="#000" fill-opacity="0.15"/>'
            "</g>" + _seam(top, w, 0.2) +
            f'<rect x="0.35" y="0.35" width="{w - 0.7}" height="{h - 0.7}" rx="4" fill="none" stroke="#000" '
            'stroke-opacity="0.18" stroke-width="0.7"/>')
    return Picture(name, w, h, body)


def multiplier_frame() -> Picture:
    """The badge under a meld that holds its multiplier digits."""
    return Picture("PeishuKuang.png", 40, 22,
                   '<rect x="1" y="1" width="38" height="20" rx="10" fill="#0a3a2e" fill-opacity="0.88" '
                   'stroke="#e9c46a" stroke-width="1.6"/>')


def bodies() -> list[Picture]:
    return [hand_tile(), hand_back_own(), result_back(), side_back("Hand_1.png", True), opposite_back(),
            side_back("Hand_3.png", False), river_tile(), side_river_tile(), flat_back(), side_flat_back(),
            result_tile(), multiplier_frame()]


def faces() -> list[Picture]:
    return [face(v) for v in TILE_VALUES] + [small_face(v) for v in TILE_VALUES]


def standing(value: int | None, x: float, y: float, scale: float = 1.0, angle: float = 0) -> str:
    """An own standing tile with its face, as a group for other pictures (the splash, the contact sheet)."""
    tile = hand_tile()
    content = tile.body
    if value is not None:
        fw, fh = FACE_BOX
        content += (f'<svg x="{33.5 - fw / 2}" y="{97 - 35.5 - fh / 2}" width="{fw}" height="{fh}" '
                    f'viewBox="0 0 {fw} {fh}">{face_body(value)}</svg>')
    return (f'<g transform="translate({x} {y}) rotate({angle}) scale({scale}) translate(-32 -48.5)">'
            f"{content}</g>")


def wild_mark() -> Picture:
    """The mark on a tile that stands in for any other."""
    star = " ".join(f"{_r(10 + (9 if i % 2 == 0 else 4) * math.sin(math.pi * i / 5))},"
                    f"{_r(10 - (9 if i % 2 == 0 else 4) * math.cos(math.pi * i / 5))}" for i in range(10))
    fill = radial("wildGold", [(0, "#fff3c4"), (1, "#d9a93a")])
    return Picture("Game/checkGang.png", 20, 20,
                   f'<polygon points="{star}" fill="{fill}" stroke="#8a5a12" stroke-width="0.9" '
                   'stroke-linejoin="round"/>')
