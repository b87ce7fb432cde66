"""The table's own interface pictures: the result panel and its scoring features, the chat expressions, and the
two sheets of the table screens (its controls, marks, player frames and chat panel).

Every word drawn on a picture is in the title face; buttons come as "…1.png" (normal) and "…2.png" (pressed).
The frame names are the contract with the table layouts and are listed in art/README.md.
"""

import math

from .kit import NumberFont
from .svg import GOLD, INK, IVORY, TITLE_FONT, Picture, glow, linear, radial, shadow

RESULT_SHEET = "Game/Start/ResultPoints"
EXPRESSION_SHEET = "Game/Start/Expression"
TABLE_SHEET = "shouyou/shouyou0"
TABLE_START_SHEET = "shouyouStart/shouyouStart0"

# Paints: (top, bottom, border, ink).
PAINTS = {
    "gold": ("#fbe6a4", "#d6a746", "#9a6c1c", "#5a1a10"),
    "red": ("#e0574b", "#9c1e22", "#6e1216", IVORY),
    "green": ("#37a57b", "#125f47", "#0b4534", IVORY),
    "blue": ("#5f8fd0", "#1d4a82", "#14355e", IVORY),
    "grey": ("#c9cbc6", "#8f918c", "#6f716d", "#2a2f33"),
    "felt": ("#176b53", "#0a3a2e", GOLD, IVORY),
    "ink": ("#33434f", "#141d24", "#0a0f13", IVORY),
}


def _key(name: str) -> str:
    return name.replace("/", "_").replace(".", "_").replace("%", "p")


def _word(x: float, y: float, words: str, size: float, ink: str, outline: str | None = None) -> str:
    """Words in the title face, centred on (x, y), with an optional outline under them."""
    common = (f'x="{x}" y="{y + size * 0.36:.2f}" font-family="{TITLE_FONT}" font-weight="bold" '
              f'font-size="{size}" text-anchor="middle"')
    under = ""
    if outline:
        under = (f'<text {common} fill="none" stroke="{outline}" stroke-width="{size * 0.14:.2f}" '
                 f'stroke-linejoin="round">{words}</text>')
    return under + f'<text {common} fill="{ink}">{words}</text>'


def plate(name: str, w: float, h: float, words: str, paint: str, size: float | None = None,
          pressed: bool = False, radius: float | None = None) -> Picture:
    """A rounded, glossy plate with words on it: labels, badges and text buttons."""
    top, bottom, border, ink = PAINTS[paint]
    r = h / 2 - 2 if radius is None else radius
    fill = linear(f"plate_{paint}{int(pressed)}", [(0, bottom if pressed else top), (1, bottom)])
    shine = linear("plateShine", [(0, "#ffffff"), (1, "#ffffff")], opacity=[0.4, 0])
    drop = shadow("plateShadow", 1.4, 1.6, 0.35)
    dy = 1.5 if pressed else 0
    body = (f'<g filter="{drop}"><rect x="2" y="{1.5 + dy}" width="{w - 4}" height="{h - 5}" rx="{r}" '
            f'fill="{fill}" stroke="{border}" stroke-width="1.6"/></g>')
    if not pressed:
        body += (f'<rect x="6" y="4" width="{w - 12}" height="{(h - 5) * 0.42:.1f}" rx="{max(2, r - 4):.1f}" '
                 f'fill="{shine}"/>')
    if words:
        body += _word(w / 2, (h - 3) / 2 + dy, words, size or h * 0.5, ink,
                      outline="#00000033" if ink == IVORY else None)
    return Picture(name, w, h, body)


def button(stem: str, w: float, h: float, words: str, paint: str, size: float | None = None,
           pressed_paint: str | None = None) -> list[Picture]:
    """Normal and pressed frames; a tab's pressed frame may take another paint, as its chosen look."""
    return [plate(f"{stem}1.png", w, h, words, paint, size),
            plate(f"{stem}2.png", w, h, words, pressed_paint or paint, size, True)]


def panel(name: str, w: float, h: float, dark: bool = True, radius: float = 18) -> Picture:
    """A nine-slice panel: felt-dark with a gold line, or ivory card."""
    drop = shadow("panelShadow", 3, 3, 0.35)
    if dark:
        fill = linear("darkPanel", [(0, "#103f33"), (1, "#072720")], opacity=[0.94, 0.94])
        stroke = GOLD
    else:
        fill = linear("lightPanel", [(0, "#fffcf2"), (1, "#f3e9cc")])
        stroke = "#c99532"
    return Picture(name, w, h, f'<g filter="{drop}"><rect x="4" y="3" width="{w - 8}" height="{h - 9}" '
                   f'rx="{radius}" fill="{fill}" stroke="{stroke}" stroke-opacity="0.8" stroke-width="2"/></g>'
                   f'<rect x="8" y="7" width="{w - 16}" height="{h - 17}" rx="{radius - 4}" fill="none" '
                   f'stroke="{stroke}" stroke-opacity="0.25" stroke-width="1"/>')


def seal(name: str, s: float, words: str, paint: str, size: float | None = None) -> Picture:
    """A round stamp with a double rim, for one or two characters."""
    top, bottom, border, ink = PAINTS[paint]
    fill = radial(f"seal_{paint}", [(0, top), (1, bottom)], cy=0.35, r=0.7)
    drop = shadow("sealShadow", 1.2, 1.4, 0.4)
    c = s / 2
    return Picture(name, s, s, f'<g filter="{drop}"><circle cx="{c}" cy="{c}" r="{c - 2.5}" fill="{fill}" '
                   f'stroke="{border}" stroke-width="1.5"/></g>'
                   f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="none" stroke="{ink}" stroke-opacity="0.55" '
                   f'stroke-width="1.2"/>' + _word(c, c, words, size or s * 0.5, ink))


def _sparkle(x: float, y: float, r: float, halo: str) -> str:
    """A four-pointed glint."""
    t = r * 0.28
    return (f'<path d="M{x} {y - r} L{x + t} {y - t} L{x + r} {y} L{x + t} {y + t} L{x} {y + r} L{x - t} {y + t} '
            f'L{x - r} {y} L{x - t} {y - t} Z" fill="#fff6cf" filter="{halo}"/>')


def title(name: str, words: str, paint: str) -> Picture:
    """A result title: the words large on a ribbon with folded ends."""
    top, bottom, border, ink = PAINTS[paint]
    w, h = 420, 110
    fill = linear(f"ribbon_{paint}", [(0, top), (1, bottom)])
    dark = linear(f"ribbonFold_{paint}", [(0, bottom), (1, border)])
    halo = glow("titleGlow", 1.2)
    letters = linear(f"titleInk_{paint}", [(0, "#fffbe8"), (1, "#f6dc8f")])
    body = (f'<path d="M8 44 L70 44 L70 92 L8 92 L26 68 Z" fill="{dark}"/>'
            f'<path d="M{w - 8} 44 L{w - 70} 44 L{w - 70} 92 L{w - 8} 92 L{w - 26} 68 Z" fill="{dark}"/>'
            f'<path d="M50 30 Q{w / 2} 14 {w - 50} 30 L{w - 50} 84 Q{w / 2} 68 50 84 Z" fill="{fill}" '
            f'stroke="{GOLD}" stroke-width="2.5"/>'
            f'<path d="M58 36 Q{w / 2} 21 {w - 58} 36" fill="none" stroke="#ffffff" stroke-opacity="0.35" '
            'stroke-width="3" stroke-linecap="round"/>'
            + "".join(_sparkle(x, y, r, halo) for x, y, r in ((40, 22, 7), (w - 36, 26, 9), (w - 62, 92, 5))))
    # the spacing follows every glyph, the last one too: half of it moves the words back to the middle
    common = (f'x="{w / 2 + 7}" y="70" font-family="{TITLE_FONT}" font-weight="bold" font-size="50" '
              'text-anchor="middle" letter-spacing="14"')
    body += (f'<text {common} fill="none" stroke="{border}" stroke-width="7" stroke-linejoin="round">{words}</text>'
             f'<text {common} fill="{letters}">{words}</text>')
    return Picture(name, w, h, body)


# ------------------------------------------------------------------------------------------- result panel --

# Scoring features on the result panel: frame, words, paint. Gold for the winner's own features, red for what
# the others pay for, green for kongs.
FEATURES = [
    ("fanxing_zhuangjia.png", "庄家", "gold"),
    ("fanxing_zimo.png", "自摸", "gold"),
    ("fanxing_zhanlihu.png", "站立胡", "gold"),
    ("fanxing_jiahu.png", "夹胡", "gold"),
    ("fanxing_piaohu.png", "飘胡", "gold"),
    ("fanxing_baopai.png", "摸宝", "gold"),
    ("fanxing_duibao.png", "对宝", "gold"),
    ("fanxing_dianpao.png", "点炮", "red"),
    ("fanxing_menqing.png", "门清", "blue"),
    ("fanxing_fengkong.png", "风杠", "green"),
] + [(f"fanxing_{kind}{'' if n == 1 else n}.png", f"{words}×{n}" if n > 1 else words, "green")
     for kind, words in (("minggang", "明杠"), ("angang", "暗杠")) for n in range(1, 5)]
FEATURE_SIZE = (112, 40)

# The result panel's number atlases (cells in points); the first cell is the sign where there is one. An atlas
# label finds a character's cell by its distance from the first character, so the cells run through every
# character from the sign to '9'; those between are never written.
RESULT_FONTS = [
    NumberFont("resultWin", "Game/Start/ResultWinNum.png", "+,-./0123456789", (22, 30), ("#fff3c4", "#e3a93a"),
               "#5a3a0a", 28),
    NumberFont("resultLose", "Game/Start/ResultLoseNum.png", "-./0123456789", (22, 30), ("#e4efff", "#8fb0d8"),
               "#14284a", 28),
    NumberFont("resultFan", "Game/Start/ResultFanNum.png", "0123456789", (18, 24), ("#ffffff", "#f6dc8f"),
               "#6e1216", 22),
    NumberFont("resultScore", "Game/Start/ResultScoreNum.png", "0123456789", (34, 48), ("#fff3c4", "#e3a93a"),
               "#5a1a10", 46),
    # A player frame's money and user id: cells 15 points wide, so that a unit mark placed 15 points a character
    # after the label's start sits right behind its last digit. '-' and '.' for debts and abbreviations (the
    # slash between them in character order is never written).
    NumberFont("playerMoney", "shouyou/PlayerMoneyNum.png", "-./0123456789", (15, 20), ("#fff3c4", "#e9c46a"),
               "#3a2606", 19),
]


def _win_icon(name: str) -> Picture:
    """The winner's mark beside a result row: a red seal with a gold rim."""
    fill = radial("winIconFill", [(0, "#ef6a55"), (1, "#9c1e22")], cy=0.3, r=0.75)
    halo = glow("winIconGlow", 3)
    rays = "".join(f'<rect x="39" y="2" width="2" height="12" rx="1" fill="{GOLD}" transform="rotate({a} 40 40)"/>'
                   for a in range(0, 360, 30))
    return Picture(name, 80, 80, f'<g filter="{halo}" opacity="0.8">{rays}</g>'
                   f'<circle cx="40" cy="40" r="25" fill="{fill}" stroke="{GOLD}" stroke-width="3"/>'
                   + _word(40, 40, "胡", 30, "#fff6dc"))


def result_pictures() -> list[Picture]:
    w, h = FEATURE_SIZE
    result = [plate(name, w, h, words, paint, size=20 if len(words) <= 2 else 18) for name, words, paint in FEATURES]
    result += [
        title("result_winTitle.png", "胜利", "red"),
        title("result_loseTitle.png", "失败", "blue"),
        title("result_flowTitle.png", "流局", "grey"),
        seal("result_tie.png", 64, "平", "grey", 34),
        seal("result_earn.png", 64, "赢", "red", 34),
        seal("result_lose.png", 64, "输", "blue", 34),
        Picture("result_bean.png", 44, 44, _word(22, 22, "豆", 34, "#f6dc8f", "#5a3a0a")),
        Picture("result_fen.png", 44, 44, _word(22, 22, "分", 34, "#f6dc8f", "#5a3a0a")),
        Picture("result_fan.png", 36, 36, _word(18, 18, "番", 26, "#fff6dc", "#6e1216")),
        _win_icon("result_winIcon.png"),
        panel("result_panel.png", 200, 160, dark=False, radius=22),
        panel("result_row.png", 160, 72, dark=True, radius=14),
        panel("result_rowSelf.png", 160, 72, dark=False, radius=14),
        *button("result_again", 220, 72, "再来一局", "gold", 30),
        *button("result_change", 220, 72, "换桌开始", "green", 30),
        *button("result_back", 160, 72, "返回", "red", 30),
    ]
    return result


# ------------------------------------------------------------------------------------------- expressions --

EXPRESSIONS = 51
FACE = 64

# Face colours (light, dark), eyes, mouths and extras; each expression picks a distinct combination.
SKINS = [("#ffe27a", "#f0b429"), ("#ffd08a", "#f09a3e"), ("#ffe9a8", "#e8c15a"), ("#ffc2b0", "#ef7f6a"),
         ("#d8f0a0", "#9cc85a"), ("#bfe3ff", "#6aa8e0")]
EYES = ["dot", "happy", "wink", "heart", "star", "closed", "wide", "tear", "cross", "spiral", "angry", "sly",
        "money"]
MOUTHS = ["smile", "grin", "open", "flat", "frown", "o", "tongue", "teeth", "wave", "kiss", "shout", "cat"]
EXTRAS = ["", "blush", "sweat", "anger", "zzz", "tearfall", "sparkle", "bulb", "note", "hands"]

INK_FACE = "#4a2c12"


def _eye(kind: str, x: float, y: float, left: bool) -> str:
    ink = INK_FACE
    if kind == "dot":
        return f'<ellipse cx="{x}" cy="{y}" rx="3.6" ry="4.6" fill="{ink}"/><circle cx="{x + 1.2}" cy="{y - 1.6}" ' \
               'r="1.3" fill="#fff"/>'
    if kind == "happy":
        return f'<path d="M{x - 5} {y + 2} Q{x} {y - 5} {x + 5} {y + 2}" fill="none" stroke="{ink}" ' \
               'stroke-width="2.6" stroke-linecap="round"/>'
    if kind == "wink":
        if left:
            return _eye("dot", x, y, left)
        return f'<path d="M{x - 5} {y} L{x + 5} {y}" stroke="{ink}" stroke-width="2.6" stroke-linecap="round"/>'
    if kind == "heart":
        return f'<path d="M{x} {y + 5} C{x - 8} {y - 1} {x - 4} {y - 7} {x} {y - 3} C{x + 4} {y - 7} {x + 8} ' \
               f'{y - 1} {x} {y + 5} Z" fill="#e0314b"/>'
    if kind == "star":
        points = []
        for i in range(10):
            r = 6 if i % 2 == 0 else 2.6
            a = math.pi / 2 + i * math.pi / 5
            points.append(f"{x + r * math.cos(a):.2f},{y - r * math.sin(a):.2f}")
        return f'<polygon points="{" ".join(points)}" fill="#ffb000" stroke="{ink}" stroke-width="0.8"/>'
    if kind == "closed":
        return f'<path d="M{x - 5} {y - 1} Q{x} {y + 5} {x + 5} {y - 1}" fill="none" stroke="{ink}" ' \
               'stroke-width="2.6" stroke-linecap="round"/>'
    if kind == "wide":
        return f'<circle cx="{x}" cy="{y}" r="6" fill="#fff" stroke="{ink}" stroke-width="1.4"/>' \
               f'<circle cx="{x}" cy="{y + 1}" r="2.6" fill="{ink}"/>'
    if kind == "tear":
        return _eye("closed", x, y, left) + f'<path d="M{x + (-4 if left else 4)} {y + 4} q-2 5 0 7 q2 -2 0 -7 Z" ' \
                                             'fill="#5cb6f2"/>'
    if kind == "cross":
        return f'<path d="M{x - 4} {y - 4} L{x + 4} {y + 4} M{x + 4} {y - 4} L{x - 4} {y + 4}" stroke="{ink}" ' \
               'stroke-width="2.4" stroke-linecap="round"/>'
    if kind == "spiral":
        return f'<path d="M{x} {y} m-1 0 a1 1 0 1 1 2 0 a2.5 2.5 0 1 1 -5 0 a4 4 0 1 1 8 0 a5.5 5.5 0 1 1 -11 0" ' \
               f'fill="none" stroke="{ink}" stroke-width="1.5"/>'
    if kind == "angry":
        slope = 3 if left else -3
        return _eye("dot", x, y + 1, left) + f'<path d="M{x - 6} {y - 6 - slope} L{x + 6} {y - 6 + slope}" ' \
                                             f'stroke="{ink}" stroke-width="2.6" stroke-linecap="round"/>'
    if kind == "sly":
        return f'<path d="M{x - 5} {y} L{x + 5} {y}" stroke="{ink}" stroke-width="2.4" stroke-linecap="round"/>' \
               f'<circle cx="{x + 2}" cy="{y + 2}" r="2" fill="{ink}"/>'
    # money
    return f'<circle cx="{x}" cy="{y}" r="5.5" fill="#f6d04d" stroke="#a87a12" stroke-width="1.2"/>' \
           f'<rect x="{x - 1.8}" y="{y - 1.8}" width="3.6" height="3.6" fill="none" stroke="#a87a12" ' \
           'stroke-width="1.1"/>'


def _mouth(kind: str) -> str:
    ink = INK_FACE
    c, y = 32, 44
    if kind == "smile":
        return f'<path d="M{c - 10} {y - 2} Q{c} {y + 8} {c + 10} {y - 2}" fill="none" stroke="{ink}" ' \
               'stroke-width="2.6" stroke-linecap="round"/>'
    if kind == "grin":
        return f'<path d="M{c - 12} {y - 3} Q{c} {y + 13} {c + 12} {y - 3} Z" fill="{ink}"/>' \
               f'<path d="M{c - 7} {y + 4} Q{c} {y + 9} {c + 7} {y + 4} Z" fill="#e8596b"/>'
    if kind == "open":
        return f'<ellipse cx="{c}" cy="{y + 1}" rx="7" ry="6" fill="{ink}"/>' \
               f'<ellipse cx="{c}" cy="{y + 4}" rx="4" ry="2.4" fill="#e8596b"/>'
    if kind == "flat":
        return f'<path d="M{c - 8} {y + 1} L{c + 8} {y + 1}" stroke="{ink}" stroke-width="2.6" ' \
               'stroke-linecap="round"/>'
    if kind == "frown":
        return f'<path d="M{c - 9} {y + 5} Q{c} {y - 4} {c + 9} {y + 5}" fill="none" stroke="{ink}" ' \
               'stroke-width="2.6" stroke-linecap="round"/>'
    if kind == "o":
        return f'<circle cx="{c}" cy="{y + 1}" r="4" fill="none" stroke="{ink}" stroke-width="2.4"/>'
    if kind == "tongue":
        return f'<path d="M{c - 9} {y - 1} Q{c} {y + 6} {c + 9} {y - 1}" fill="none" stroke="{ink}" ' \
               f'stroke-width="2.4" stroke-linecap="round"/><path d="M{c - 1} {y + 2} q0 9 6 7 q3 -3 0 -9 Z" ' \
               'fill="#e8596b" stroke="#a8324a" stroke-width="0.8"/>'
    if kind == "teeth":
        return f'<rect x="{c - 10}" y="{y - 4}" width="20" height="10" rx="3" fill="#fff" stroke="{ink}" ' \
               f'stroke-width="1.8"/><path d="M{c - 10} {y + 1} L{c + 10} {y + 1} M{c - 3} {y - 4} L{c - 3} ' \
               f'{y + 6} M{c + 3} {y - 4} L{c + 3} {y + 6}" stroke="{ink}" stroke-width="1"/>'
    if kind == "wave":
        return f'<path d="M{c - 10} {y + 1} q2.5 -4 5 0 t5 0 t5 0 t5 0" fill="none" stroke="{ink}" ' \
               'stroke-width="2.2" stroke-linecap="round"/>'
    if kind == "kiss":
        return f'<path d="M{c - 2} {y - 4} q5 2 0 4 q5 2 0 4" fill="none" stroke="{ink}" stroke-width="2.2" ' \
               'stroke-linecap="round"/>'
    if kind == "shout":
        return f'<path d="M{c - 9} {y - 4} L{c + 9} {y - 4} L{c + 5} {y + 9} L{c - 5} {y + 9} Z" fill="{ink}"/>'
    return f'<path d="M{c - 8} {y} q4 5 8 0 q4 5 8 0" fill="none" stroke="{ink}" stroke-width="2.2" ' \
           'stroke-linecap="round"/>'


def _extra(kind: str) -> str:
    if kind == "blush":
        return '<ellipse cx="16" cy="39" rx="5" ry="3" fill="#ff7d8a" fill-opacity="0.55"/>' \
               '<ellipse cx="48" cy="39" rx="5" ry="3" fill="#ff7d8a" fill-opacity="0.55"/>'
    if kind == "sweat":
        return '<path d="M52 14 q-5 8 0 10 q5 -2 0 -10 Z" fill="#7cc6f5" stroke="#3a8fcf" stroke-width="0.8"/>'
    if kind == "anger":
        return '<path d="M46 8 l4 4 m3 -4 l-4 4 m0 3 l4 4 m-7 0 l-4 -4" stroke="#e0314b" stroke-width="2.4" ' \
               'stroke-linecap="round"/>'
    if kind == "zzz":
        return _word(53, 11, "z", 11, "#3a6fb5") + _word(58, 4, "z", 8, "#3a6fb5")
    if kind == "tearfall":
        return '<path d="M18 30 q-3 10 0 16 q3 -6 0 -16 Z M46 30 q-3 10 0 16 q3 -6 0 -16 Z" fill="#5cb6f2" ' \
               'fill-opacity="0.9"/>'
    if kind == "sparkle":
        return '<path d="M8 10 l2 5 l5 2 l-5 2 l-2 5 l-2 -5 l-5 -2 l5 -2 Z" fill="#fff4a0" stroke="#e3a93a" ' \
               'stroke-width="0.8"/>'
    if kind == "bulb":
        return '<circle cx="54" cy="10" r="6" fill="#fff27a" stroke="#c99532" stroke-width="1"/>' \
               '<rect x="51.5" y="15" width="5" height="4" fill="#9aa0a6"/>'
    if kind == "note":
        return '<path d="M50 20 L50 6 L58 4 L58 17" fill="none" stroke="#3a4a8a" stroke-width="1.6"/>' \
               '<ellipse cx="48" cy="20" rx="3" ry="2.2" fill="#3a4a8a"/><ellipse cx="56" cy="17" rx="3" ry="2.2" ' \
               'fill="#3a4a8a"/>'
    if kind == "hands":
        return '<ellipse cx="10" cy="52" rx="7" ry="5" fill="#ffd08a" stroke="#c98a2a" stroke-width="1"/>' \
               '<ellipse cx="54" cy="52" rx="7" ry="5" fill="#ffd08a" stroke="#c98a2a" stroke-width="1"/>'
    return ""


def expression_combinations() -> list[tuple[int, str, str, str]]:
    """A distinct (skin, eyes, mouth, extra) for each expression, stepped through the lists so that neighbours
    differ in every part."""
    result, seen = [], set()
    i = 0
    while len(result) < EXPRESSIONS:
        combo = (i % len(SKINS), EYES[(i * 5) % len(EYES)], MOUTHS[(i * 7 + i // len(MOUTHS)) % len(MOUTHS)],
                 EXTRAS[(i * 3) % len(EXTRAS)])
        if combo[1:] not in seen:
            seen.add(combo[1:])
            result.append(combo)
        i += 1
    return result


def _expression(index: int, skin: int, eyes: str, mouth: str, extra: str) -> Picture:
    light, dark = SKINS[skin]
    fill = radial(f"faceSkin{skin}", [(0, light), (0.75, light), (1, dark)], cx=0.42, cy=0.38, r=0.62)
    drop = shadow("faceShadow", 1, 1.2, 0.35)
    body = (f'<g filter="{drop}"><circle cx="32" cy="32" r="27" fill="{fill}" stroke="{dark}" '
            'stroke-width="1.2"/></g>'
            '<ellipse cx="24" cy="16" rx="9" ry="5" fill="#fff" fill-opacity="0.35"/>'
            + _eye(eyes, 23, 27, True) + _eye(eyes, 41, 27, False) + _mouth(mouth) + _extra(extra))
    return Picture(f"e{index:02d}.png", FACE, FACE, body)


def expression_pictures() -> list[Picture]:
    return [_expression(i, *combo) for i, combo in enumerate(expression_combinations())]


# ------------------------------------------------------------------------------------------- table screens --

# The seat lights round the countdown dial: frame, colour, and the side of the dial it lights (client seats 0
# self at the bottom, 1 right, 2 opposite, 3 left).
SEAT_LIGHTS = [("light_lan_xia.png", "#4aa3ff", 90), ("light_lv_you.png", "#4fe08a", 0),
               ("light_hong_shang.png", "#ff5a5a", 270), ("light_huang_zuo.png", "#ffd54a", 180)]
DIAL = 132


def _dial(name: str) -> Picture:
    c = DIAL / 2
    rim = linear("dialRim", [(0, "#f6dc8f"), (1, "#9a6c1c")])
    face = radial("dialFace", [(0, "#134f3f"), (1, "#061f19")])
    ticks = "".join(f'<rect x="{c - 0.8}" y="15" width="1.6" height="5" fill="{GOLD}" fill-opacity="0.5" '
                    f'transform="rotate({a} {c} {c})"/>' for a in range(0, 360, 30))
    return Picture(name, DIAL, DIAL, f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="#05201a" fill-opacity="0.85"/>'
                   f'<circle cx="{c}" cy="{c}" r="{c - 20}" fill="{face}" stroke="{rim}" stroke-width="3"/>{ticks}')


def _seat_light(name: str, colour: str, angle: float) -> Picture:
    """One quarter of the ring round the dial, in the seat's colour; it lies over the dial at the same size."""
    c, r = DIAL / 2, DIAL / 2 - 10
    a0, a1 = math.radians(angle - 38), math.radians(angle + 38)
    x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
    x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
    halo = glow(f"seatGlow{_key(name)}", 2.5)
    return Picture(name, DIAL, DIAL, f'<g filter="{halo}"><path d="M{x0:.2f} {y0:.2f} A{r} {r} 0 0 1 {x1:.2f} '
                   f'{y1:.2f}" fill="none" stroke="{colour}" stroke-width="9" stroke-linecap="round"/></g>')


def _icon_button(stem: str, glyph: str, words: str) -> list[Picture]:
    """A round dark button of the side bar with a drawn glyph and a word under it."""
    result = []
    for pressed in (False, True):
        fill = radial(f"iconButton{int(pressed)}", [(0, "#1d7a5e" if not pressed else "#0f4a3a"), (1, "#083028")],
                      cy=0.3, r=0.75)
        drop = shadow("iconShadow", 1.6, 2, 0.4)
        dy = 1.5 if pressed else 0
        body = (f'<g filter="{drop}"><circle cx="40" cy="{40 + dy}" r="35" fill="{fill}" stroke="{GOLD}" '
                f'stroke-width="2"/></g><g transform="translate(0 {dy})">{glyph}</g>'
                + _word(40, 60 + dy, words, 13, IVORY))
        result.append(Picture(f"{stem}{2 if pressed else 1}.png", 80, 80, body))
    return result


GLYPHS = {
    "chat": f'<path d="M22 20 h36 a6 6 0 0 1 6 6 v14 a6 6 0 0 1 -6 6 h-20 l-9 7 v-7 h-7 a6 6 0 0 1 -6 -6 v-14 '
            f'a6 6 0 0 1 6 -6 Z" fill="{IVORY}"/><circle cx="30" cy="33" r="2.6" fill="{INK}"/>'
            f'<circle cx="40" cy="33" r="2.6" fill="{INK}"/><circle cx="50" cy="33" r="2.6" fill="{INK}"/>',
    "settings": "".join(f'<rect x="37" y="14" width="6" height="9" rx="1.5" fill="{IVORY}" '
                        f'transform="rotate({a} 40 34)"/>' for a in range(0, 360, 45))
                + f'<circle cx="40" cy="34" r="12" fill="{IVORY}"/><circle cx="40" cy="34" r="5" fill="#0f4a3a"/>',
    "trust": f'<rect x="24" y="20" width="32" height="24" rx="7" fill="{IVORY}"/>'
             f'<rect x="38.5" y="12" width="3" height="8" fill="{IVORY}"/><circle cx="40" cy="11" r="3" fill="{GOLD}"/>'
             f'<circle cx="33" cy="31" r="3.5" fill="#2f64a8"/><circle cx="47" cy="31" r="3.5" fill="#2f64a8"/>'
             f'<rect x="33" y="38" width="14" height="2.5" rx="1" fill="#2f64a8"/>',
    "ranking": f'<path d="M28 16 h24 v10 a12 12 0 0 1 -24 0 Z" fill="{GOLD}"/>'
               f'<path d="M28 19 h-6 a6 6 0 0 0 8 10 M52 19 h6 a6 6 0 0 1 -8 10" fill="none" stroke="{GOLD}" '
               'stroke-width="2.5"/>'
               f'<rect x="37" y="37" width="6" height="6" fill="{GOLD}"/>'
               f'<rect x="30" y="43" width="20" height="5" rx="2" fill="{IVORY}"/>',
    "expand": f'<path d="M46 20 L32 34 L46 48" fill="none" stroke="{IVORY}" stroke-width="5" '
              'stroke-linecap="round" stroke-linejoin="round"/>',
    "collapse": f'<path d="M34 20 L48 34 L34 48" fill="none" stroke="{IVORY}" stroke-width="5" '
                'stroke-linecap="round" stroke-linejoin="round"/>',
}


def _robot(name: str) -> Picture:
    """The trust picture: a friendly robot playing in the player's place."""
    body = linear("robotBody", [(0, "#e9f1f7"), (1, "#a9bccb")])
    drop = shadow("robotShadow", 2, 2, 0.35)
    return Picture(name, 120, 120, f'<g filter="{drop}">'
                   f'<rect x="56" y="8" width="8" height="16" rx="3" fill="#8aa0b2"/>'
                   f'<circle cx="60" cy="8" r="6" fill="{GOLD}"/>'
                   f'<rect x="18" y="22" width="84" height="64" rx="20" fill="{body}" stroke="#5d7385" '
                   'stroke-width="2"/>'
                   '<rect x="30" y="36" width="60" height="30" rx="12" fill="#1b2a36"/>'
                   '<circle cx="46" cy="51" r="6" fill="#5fe3ff"/><circle cx="74" cy="51" r="6" fill="#5fe3ff"/>'
                   '<rect x="36" y="88" width="48" height="24" rx="8" fill="#8aa0b2"/>'
                   '<rect x="8" y="44" width="10" height="22" rx="5" fill="#8aa0b2"/>'
                   '<rect x="102" y="44" width="10" height="22" rx="5" fill="#8aa0b2"/></g>')


def _chow_choice(pressed: bool) -> Picture:
    """The back of one of the chow choices: room for three tiles side by side."""
    w, h = 200, 116
    fill = linear(f"chowChoice{int(pressed)}", [(0, "#fff4cf" if not pressed else "#f0d996"), (1, "#e6c877")])
    drop = shadow("chowShadow", 2, 2.5, 0.4)
    dy = 1.5 if pressed else 0
    return Picture(f"chow_choice{2 if pressed else 1}.png", w, h, f'<g filter="{drop}"><rect x="4" y="{3 + dy}" '
                   f'width="{w - 8}" height="{h - 10}" rx="16" fill="{fill}" stroke="#9a6c1c" stroke-width="2.5"/>'
                   '</g>')


def table_start_pictures() -> list[Picture]:
    """The table scene's own pictures: the dial and seat lights, marks, the side bar, trust, chow choices."""
    result = [_dial("table_dial.png")] + [_seat_light(name, colour, angle) for name, colour, angle in SEAT_LIGHTS]
    result += [
        seal("mark_zhuang.png", 40, "庄", "red", 22),
        seal("mark_ting.png", 40, "听", "blue", 22),
        plate("label_wall.png", 64, 30, "剩余", "felt", 16),
        panel("bao_frame.png", 72, 96, dark=True, radius=12),
        plate("label_bao.png", 48, 28, "宝", "gold", 18),
        _robot("trust_robot.png"),
        plate("trust_text.png", 200, 52, "托管中…", "ink", 26),
        *button("trust_cancel", 200, 64, "取消托管", "gold", 26),
        *_icon_button("side_chat", GLYPHS["chat"], "聊天"),
        *_icon_button("side_settings", GLYPHS["settings"], "设置"),
        *_icon_button("side_trust", GLYPHS["trust"], "托管"),
        *_icon_button("side_ranking", GLYPHS["ranking"], "排行"),
        *_icon_button("side_expand", GLYPHS["expand"], "展开"),
        *_icon_button("side_collapse", GLYPHS["collapse"], "收起"),
        panel("side_strip.png", 100, 120, dark=True, radius=20),
        _chow_choice(False), _chow_choice(True),
        plate("visitor_banner.png", 240, 52, "旁观中", "ink", 26),
    ]
    return result


def _bubble(name: str, tail: str) -> Picture:
    """A speech bubble with its tail toward the speaker: 'down', 'right', 'up' or 'left'."""
    w, h = 220, 96
    x, y, bw, bh = 14, 14, w - 28, h - 28
    tails = {"down": f"M40 {y + bh - 1} L34 {h - 2} L58 {y + bh - 1}",
             "up": f"M{w - 40} {y + 1} L{w - 34} 2 L{w - 58} {y + 1}",
             "right": f"M{x + bw - 1} 34 L{w - 2} 30 L{x + bw - 1} 52",
             "left": f"M{x + 1} 34 L2 30 L{x + 1} 52"}
    drop = shadow("bubbleShadow", 1.5, 2, 0.3)
    return Picture(name, w, h, f'<g filter="{drop}"><path d="{tails[tail]} Z" fill="#fffdf6" stroke="#d9c48e" '
                   f'stroke-width="1.5"/><rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="18" fill="#fffdf6" '
                   'stroke="#d9c48e" stroke-width="1.5"/></g>'
                   f'<path d="{tails[tail]} Z" fill="#fffdf6"/>')


def _portrait_frame(name: str) -> Picture:
    """The ring round a player's head picture."""
    rim = linear("portraitRim", [(0, "#fbe6a4"), (1, "#b8862c")])
    return Picture(name, 88, 88, f'<circle cx="44" cy="44" r="40" fill="none" stroke="{rim}" stroke-width="5"/>'
                   '<circle cx="44" cy="44" r="37" fill="none" stroke="#000" stroke-opacity="0.25"/>')


def _coin(name: str) -> Picture:
    fill = radial("coinFill", [(0, "#fff2b0"), (1, "#d9a740")], cy=0.35)
    return Picture(name, 28, 28, f'<circle cx="14" cy="14" r="12" fill="{fill}" stroke="#9a6c1c" '
                   'stroke-width="1.4"/><rect x="10.5" y="10.5" width="7" height="7" fill="none" stroke="#9a6c1c" '
                   'stroke-width="1.4"/>')


def table_pictures() -> list[Picture]:
    """The table screens' shared pictures: player frames, the ready mark, the start button and the chat panel."""
    result = [
        panel("player_frame.png", 108, 140, dark=True, radius=16),
        _portrait_frame("player_ring.png"),
        panel("player_info.png", 280, 180, dark=False, radius=18),
        seal("player_ready.png", 56, "准备", "green", 17),
        Picture("player_wan.png", 26, 26, _word(13, 13, "万", 20, "#f6dc8f")),
        Picture("player_yi.png", 26, 26, _word(13, 13, "亿", 20, "#f6dc8f")),
        Picture("player_points.png", 26, 26, _word(13, 13, "分", 20, "#f6dc8f")),
        _coin("player_coin.png"),
        *button("table_start", 240, 80, "开始游戏", "gold", 32),
        *button("table_leave", 160, 64, "离开", "green", 26),
        plate("table_readyWait.png", 280, 56, "已准备，等待其他玩家", "ink", 22),
        panel("chat_window.png", 200, 160, dark=False, radius=22),
        _bubble("chat_bubble_xia.png", "down"), _bubble("chat_bubble_you.png", "right"),
        _bubble("chat_bubble_shang.png", "up"), _bubble("chat_bubble_zuo.png", "left"),
        panel("chat_input.png", 120, 56, dark=False, radius=12),
        *button("chat_send", 120, 56, "发送", "green", 24),
        *button("chat_tab_phrase", 140, 52, "常用语", "felt", 22, pressed_paint="gold"),
        *button("chat_tab_express", 140, 52, "表情", "felt", 22, pressed_paint="gold"),
        *button("chat_tab_history", 140, 52, "聊天记录", "felt", 22, pressed_paint="gold"),
        Picture("chat_phrase_row.png", 200, 44, '<rect x="1" y="1" width="198" height="42" rx="10" '
                f'fill="{GOLD}" fill-opacity="0.35" stroke="{GOLD}" stroke-width="1.2"/>'),
        Picture("chat_line.png", 200, 4, '<rect x="0" y="1.5" width="200" height="1" fill="#c99532" '
                'fill-opacity="0.45"/>'),
    ]
    return result


def sheets() -> dict[str, list[Picture]]:
    """Each sheet of this module by its path (without extension)."""
    return {RESULT_SHEET: result_pictures(), EXPRESSION_SHEET: expression_pictures(),
            TABLE_SHEET: table_pictures(), TABLE_START_SHEET: table_start_pictures()}
