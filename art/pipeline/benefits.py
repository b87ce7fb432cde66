"""The hall's benefit icons: round badges, 96 points across, one for each kind of benefit the player can earn.

Every badge is a gold-rimmed disc with a gloss and a drop shadow, and a bold ivory-and-gold sign on it that stays
readable when the hall shows it at half size. The sheet is HallRes/BenifitIcons.plist with its picture beside it.
"""

import math

from .svg import FELT_DARK, FELT_LIGHT, GOLD, INK, IVORY, RED, TITLE_FONT, Picture, define, linear, radial, shadow

SIZE = 96
# The disc's centre sits a little above the middle, leaving room below for the shadow.
CX, CY, RADIUS = 48, 46, 42
SHEET = "HallRes/BenifitIcons"

# Paints of the discs: (light, middle, dark), lit from the top left.
DISC_PAINTS = {
    "invite": ("#37a57b", FELT_LIGHT, FELT_DARK),
    "timeline": ("#4a86c4", "#1f5c9e", "#123a66"),
    "gift": ("#e0574b", RED, "#6e1216"),
    "versus": ("#4d6372", INK, "#121a20"),
}
GOLD_DARK = "#9a6c1c"
# The aperture's blades, lightest at the top left where the light comes from.
BLADE_SHADES = ("#fffdf4", "#fbf5e4", "#efe3c2", "#e3cf9c", "#efe3c2", "#fbf5e4")


def _badge(key: str) -> str:
    light, middle, dark = DISC_PAINTS[key]
    disc = radial(f"benefitDisc_{key}", [(0, light), (0.55, middle), (1, dark)], cx=0.38, cy=0.3, r=0.78)
    rim = linear("benefitRim", [(0, "#fbe6a4"), (0.45, GOLD), (1, "#b07a26")])
    gloss = linear("benefitGloss", [(0, "#ffffff"), (1, "#ffffff")], opacity=[0.42, 0])
    drop = shadow("benefitShadow", 2, 2.5, 0.45)
    # a darker band inside the rim's lower half gives the disc its depth
    shade = linear("benefitShade", [(0, "#000000"), (1, "#000000")], opacity=[0, 0.35])
    return (f'<g filter="{drop}"><circle cx="{CX}" cy="{CY}" r="{RADIUS}" fill="{rim}" stroke="{GOLD_DARK}" '
            'stroke-width="1.2"/></g>'
            f'<circle cx="{CX}" cy="{CY}" r="{RADIUS - 5}" fill="{disc}" stroke="{GOLD_DARK}" stroke-width="1"/>'
            f'<circle cx="{CX}" cy="{CY}" r="{RADIUS - 5}" fill="{shade}"/>'
            f'<ellipse cx="{CX}" cy="{CY - 20}" rx="27" ry="14" fill="{gloss}"/>')


def _raised(sign: str) -> str:
    """A sign lifted off the disc by a small dark shadow."""
    return f'<g filter="{shadow("benefitSignShadow", 1, 1.5, 0.5)}">{sign}</g>'


def _figure(x: float, y: float, scale: float, fill: str) -> str:
    """A person: head and shoulders, standing on (x, y)."""
    s = scale
    return (f'<circle cx="{x}" cy="{y - 27 * s}" r="{9 * s}" fill="{fill}"/>'
            f'<path d="M{x - 16 * s} {y} C{x - 16 * s} {y - 12 * s} {x - 9 * s} {y - 16 * s} {x} {y - 16 * s} '
            f'C{x + 9 * s} {y - 16 * s} {x + 16 * s} {y - 12 * s} {x + 16 * s} {y} Z" fill="{fill}"/>')


def _invite() -> Picture:
    """Invite a friend: two figures and a chat bubble."""
    bubble = (f'<path d="M52 22 H72 a7 7 0 0 1 7 7 V38 a7 7 0 0 1 -7 7 H64 L57 51 L58 45 H52 a7 7 0 0 1 -7 -7 '
              f'V29 a7 7 0 0 1 7 -7 Z" fill="{IVORY}" stroke="{GOLD_DARK}" stroke-width="1"/>'
              + "".join(f'<circle cx="{x}" cy="33.5" r="2.4" fill="{FELT_LIGHT}"/>' for x in (55.5, 62, 68.5)))
    people = _figure(53, 70, 0.85, GOLD) + _figure(39, 72, 1.05, IVORY)
    return Picture("icon_shareToWeChat.png", SIZE, SIZE, _badge("invite") + _raised(people + bubble))


def _timeline() -> Picture:
    """Share to the circle of friends: a camera aperture inside a ring of dots."""
    blades = 6
    inner, outer = 8.5, 22
    clip = define("benefitApertureClip", f'<clipPath id="benefitApertureClip"><circle cx="{CX}" cy="{CY}" '
                  f'r="{outer}"/></clipPath>')
    vertex = [(CX + inner * math.cos(math.radians(60 * i - 90)), CY + inner * math.sin(math.radians(60 * i - 90)))
              for i in range(blades)]
    # Blade i runs from the opening's corner i along the line of the next side and out past the rim; its other edge
    # is the line the previous side continues along from the same corner.
    def along(a, b, reach):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        return b[0] + dx / length * reach, b[1] + dy / length * reach

    shapes = []
    for i in range(blades):
        corner, following = vertex[i], vertex[(i + 1) % blades]
        outward = along(vertex[i - 1], corner, 40)
        ahead = along(corner, following, 40)
        far = along((CX, CY), ((outward[0] + ahead[0]) / 2, (outward[1] + ahead[1]) / 2), 40)
        points = " ".join(f"{x:.2f},{y:.2f}" for x, y in (corner, ahead, far, outward))
        shapes.append(f'<polygon points="{points}" fill="{BLADE_SHADES[i]}" stroke="#1f5c9e" stroke-width="1.6" '
                      'stroke-linejoin="round"/>')
    opening = " ".join(f"{x:.2f},{y:.2f}" for x, y in vertex)
    aperture = (f'<circle cx="{CX}" cy="{CY}" r="{outer}" fill="{IVORY}"/>'
                f'<g clip-path="{clip}">{"".join(shapes)}</g>'
                f'<circle cx="{CX}" cy="{CY}" r="{outer}" fill="none" stroke="{GOLD}" stroke-width="2.5"/>'
                f'<polygon points="{opening}" fill="#123a66"/>'
                f'<circle cx="{CX - 2}" cy="{CY - 2.5}" r="2" fill="#ffffff" fill-opacity="0.8"/>')
    dots = []
    for i in range(12):
        angle = math.radians(30 * i - 90)
        r = 29.5
        colour = GOLD if i % 3 == 0 else IVORY
        size = 3 if i % 3 == 0 else 2.2
        dots.append(f'<circle cx="{CX + r * math.cos(angle):.2f}" cy="{CY + r * math.sin(angle):.2f}" '
                    f'r="{size}" fill="{colour}"/>')
    return Picture("icon_timeline.png", SIZE, SIZE, _badge("timeline") + _raised(aperture + "".join(dots)))


def _gift() -> Picture:
    """A newcomer's gift: a gold box tied with a red ribbon and a bow."""
    box = linear("benefitBox", [(0, "#fbe6a4"), (0.5, GOLD), (1, "#c99532")])
    lid = linear("benefitLid", [(0, "#fff0bd"), (1, "#e0b550")])
    ribbon = linear("benefitRibbon", [(0, "#d8433c"), (1, "#8c1a1f")], x2=1, y2=0)
    sign = (f'<rect x="28" y="46" width="40" height="28" rx="2.5" fill="{box}" stroke="{GOLD_DARK}" '
            'stroke-width="1.2"/>'
            f'<rect x="24" y="37" width="48" height="11" rx="2.5" fill="{lid}" stroke="{GOLD_DARK}" '
            'stroke-width="1.2"/>'
            '<rect x="28" y="48" width="40" height="3" fill="#000" fill-opacity="0.15"/>'
            f'<rect x="43" y="37" width="10" height="37" fill="{ribbon}"/>'
            f'<rect x="43" y="37" width="10" height="37" fill="none" stroke="{IVORY}" stroke-opacity="0.6" '
            'stroke-width="0.8"/>'
            # the bow: two loops and their tails
            f'<path d="M48 37 C40 22 27 25 31 33 C33 37 41 37 48 37 Z" fill="{RED}" stroke="#6e1216" '
            'stroke-width="1"/>'
            f'<path d="M48 37 C56 22 69 25 65 33 C63 37 55 37 48 37 Z" fill="{RED}" stroke="#6e1216" '
            'stroke-width="1"/>'
            '<path d="M37 30 C40 31 44 34 46 36 M59 30 C56 31 52 34 50 36" stroke="#e0574b" stroke-width="1.3" '
            'fill="none" stroke-linecap="round"/>'
            f'<circle cx="48" cy="36.5" r="4" fill="#d8433c" stroke="#6e1216" stroke-width="1"/>'
            f'<path d="M33 60 l2 -4 l2 4 l-2 4 Z M61 62 l1.5 -3 l1.5 3 l-1.5 3 Z" fill="{IVORY}" '
            'fill-opacity="0.85"/>')
    sparkles = (f'<path d="M72 22 l1.6 4.4 l4.4 1.6 l-4.4 1.6 l-1.6 4.4 l-1.6 -4.4 l-4.4 -1.6 l4.4 -1.6 Z" '
                f'fill="{IVORY}"/>'
                f'<path d="M22 26 l1 2.8 l2.8 1 l-2.8 1 l-1 2.8 l-1 -2.8 l-2.8 -1 l2.8 -1 Z" fill="{GOLD}"/>')
    return Picture("icon_libao.png", SIZE, SIZE, _badge("gift") + _raised(sign) + sparkles)


def _tile(x: float, y: float, angle: float, mark: str) -> str:
    """A standing tile, 24 x 32 points, its face centred on (x, y), its green back showing along its side."""
    face = linear("benefitTileFace", [(0, "#fffdf4"), (1, "#efe3c2")])
    return (f'<g transform="translate({x} {y}) rotate({angle})">'
            f'<rect x="-12" y="-14" width="26" height="34" rx="4.5" fill="{FELT_LIGHT}" stroke="{FELT_DARK}" '
            'stroke-width="1"/>'
            f'<rect x="-13" y="-17" width="26" height="33" rx="4.5" fill="{face}" stroke="#cdbb8c" '
            'stroke-width="1"/>'
            f'{mark}</g>')


def _versus() -> Picture:
    """Play hands: two tiles leaning on each other, crossed."""
    red_dragon = (f'<text x="0" y="7.5" font-family="{TITLE_FONT}" font-size="21" font-weight="bold" fill="{RED}" '
                  'text-anchor="middle">中</text>')
    dots = (f'<circle cx="0" cy="-0.5" r="7" fill="none" stroke="{FELT_LIGHT}" stroke-width="2.6"/>'
            f'<circle cx="0" cy="-0.5" r="3" fill="{RED}"/>')
    sign = _tile(38, 50, -16, dots) + _tile(58, 47, 14, red_dragon)
    spark = (f'<path d="M48 17 l1.8 5 l5 1.8 l-5 1.8 l-1.8 5 l-1.8 -5 l-5 -1.8 l5 -1.8 Z" fill="{GOLD}"/>')
    return Picture("icon_duiju.png", SIZE, SIZE, _badge("versus") + _raised(sign) + spark)


def pictures() -> list[Picture]:
    """The frames of the benefit sheet, named as the hall asks for them."""
    return [_invite(), _timeline(), _gift(), _versus()]


def highlight() -> Picture:
    """The glowing gold rim that blinks round a benefit the player is pointed to; hollow, so that the entry stays
    readable under it. Stretched by nine-slice insets of 26 by 24."""
    w, h = 100, 80
    glow = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="22" fill="none" stroke="{GOLD}" '
            'stroke-opacity="0.45" stroke-width="8"/>')
    rim = (f'<rect x="5" y="5" width="{w - 10}" height="{h - 10}" rx="21" fill="none" stroke="#f6dc8f" '
           'stroke-width="3.5"/>')
    return Picture("Hall/benefit_highlight.png", w, h, glow + rim)
