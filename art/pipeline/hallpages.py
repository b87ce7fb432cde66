"""Pictures of the hall's pages beyond the game list: the bulletin strip with its loudspeaker, the allowance
chests with their light, and the shop's product icons. They follow the kit: felt greens, gold rims, ivory faces.

The bulletin strip is the sheet HallRes/BulletinUI.plist; the other pictures are files of their own under Hall/.
"""

import math

from .svg import FELT_DARK, GOLD, IVORY, RED, Picture, linear, radial, shadow

BULLETIN_SHEET = "HallRes/BulletinUI"
STRIP_W, STRIP_H = 760, 56
WINDOW_W, WINDOW_H = 620, 50
GOLD_DARK = "#9a6c1c"


def _strip() -> Picture:
    # Ink rather than felt, opaque, with a full gold rim: the strip has to stand out on the table's felt,
    # where a green strip melts into the cloth.
    fill = linear("bulletinStrip", [(0, "#2a3a46"), (1, "#111a21")], opacity=[1, 1])
    return Picture("bulletin_bk.png", STRIP_W, STRIP_H,
                   f'<rect x="1.5" y="1.5" width="{STRIP_W - 3}" height="{STRIP_H - 3}" rx="{STRIP_H / 2 - 1.5}" '
                   f'fill="{fill}" stroke="{GOLD}" stroke-width="3"/>'
                   f'<rect x="8" y="5" width="{STRIP_W - 16}" height="6" rx="3" fill="#ffffff" fill-opacity="0.08"/>')


def _window() -> Picture:
    # Only its shape counts: the text shows where it is opaque.
    return Picture("bulletin_stencil.png", WINDOW_W, WINDOW_H,
                   f'<rect x="0" y="0" width="{WINDOW_W}" height="{WINDOW_H}" fill="#ffffff"/>')


def _speaker() -> Picture:
    body = linear("speakerBody", [(0, "#fbe6a4"), (0.5, GOLD), (1, "#c99532")])
    return Picture("bulletin_laba.png", 40, 40,
                   f'<path d="M5 15 H13 L26 5 V35 L13 25 H5 Z" fill="{body}" stroke="{GOLD_DARK}" '
                   'stroke-width="1.6" stroke-linejoin="round"/>'
                   '<rect x="7" y="17" width="4" height="6" rx="1" fill="#ffffff" fill-opacity="0.45"/>')


def _wave(name: str, arcs: int) -> Picture:
    parts = []
    for i in range(arcs):
        r = 7 + 6 * i
        parts.append(f'<path d="M1 {20 - r * 0.7:.1f} A{r} {r} 0 0 1 1 {20 + r * 0.7:.1f}" fill="none" '
                     f'stroke="{GOLD}" stroke-width="3" stroke-linecap="round"/>')
    return Picture(name, 22, 40, "".join(parts))


def bulletin_sheet() -> list[Picture]:
    return [_strip(), _window(), _speaker(), _wave("bulletin_labaxian1.png", 1), _wave("bulletin_labaxian2.png", 2)]


CHEST_W, CHEST_H = 150, 130


def _chest_body(key: str, lid_open: bool) -> str:
    wood = linear(f"chestWood{key}", [(0, "#c0504e"), (0.5, RED), (1, "#6e1216")])
    band = linear(f"chestBand{key}", [(0, "#fbe6a4"), (0.5, GOLD), (1, "#b07a26")])
    drop = shadow("chestShadow", 3, 4, 0.4)
    body = f'<g filter="{drop}">'
    body += (f'<rect x="15" y="58" width="120" height="62" rx="8" fill="{wood}" stroke="{GOLD_DARK}" '
             'stroke-width="2"/>')
    body += f'<rect x="15" y="58" width="120" height="10" fill="{band}"/>'
    body += f'<rect x="66" y="58" width="18" height="62" fill="{band}"/>'
    if lid_open:
        glowing = radial("chestGlow", [(0, "#fff7d0"), (1, GOLD)], r=0.6)
        body += f'<ellipse cx="75" cy="58" rx="56" ry="14" fill="{glowing}"/>'
        body += (f'<path d="M15 50 L28 12 H122 L135 50 Z" fill="{wood}" stroke="{GOLD_DARK}" stroke-width="2" '
                 'transform="translate(0 -6)"/>')
        for i, (cx, cy) in enumerate(((52, 52), (75, 47), (98, 53), (63, 56), (88, 56))):
            body += (f'<circle cx="{cx}" cy="{cy}" r="9" fill="{band}" stroke="{GOLD_DARK}" stroke-width="1.2"/>'
                     f'<circle cx="{cx - 2}" cy="{cy - 3}" r="3" fill="#ffffff" fill-opacity="0.5"/>')
    else:
        body += (f'<path d="M15 60 V40 Q15 22 40 22 H110 Q135 22 135 40 V60 Z" fill="{wood}" '
                 f'stroke="{GOLD_DARK}" stroke-width="2"/>')
        body += f'<rect x="66" y="22" width="18" height="38" fill="{band}"/>'
        body += (f'<rect x="63" y="52" width="24" height="22" rx="4" fill="{band}" stroke="{GOLD_DARK}" '
                 'stroke-width="1.5"/><circle cx="75" cy="62" r="3.5" fill="#5a3a0a"/>')
    body += "</g>"
    return body


def _light() -> Picture:
    size = 220
    c = size / 2
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 12)
        rays.append(f'M{c} {c} L{c + c * math.cos(a):.1f} {c + c * math.sin(a):.1f} '
                    f'L{c + c * math.cos(b):.1f} {c + c * math.sin(b):.1f} Z')
    paint = radial("chestRays", [(0, "#fff7d0"), (1, GOLD)], opacity=[0.9, 0])
    return Picture("Hall/BaseLiving/light.png", size, size, f'<path d="{" ".join(rays)}" fill="{paint}"/>')


def _backdrop() -> Picture:
    fill = linear("livingBack", [(0, "#1f8563"), (1, FELT_DARK)])
    return Picture("Hall/BaseLiving/panel.png", 120, 120,
                   f'<rect x="2" y="2" width="116" height="116" rx="26" fill="{fill}" stroke="{GOLD}" '
                   'stroke-width="3"/><rect x="10" y="10" width="100" height="24" rx="12" fill="#ffffff" '
                   'fill-opacity="0.08"/>')


def _pile(name: str, coin: bool) -> Picture:
    """A product's icon: a pile of beans, or a stack of gold coins."""
    w, h = 150, 110
    parts = [f'<ellipse cx="75" cy="98" rx="58" ry="9" fill="#000000" fill-opacity="0.25"/>']
    if coin:
        face = linear("coinFace", [(0, "#fff0bf"), (0.5, GOLD), (1, "#b07a26")])
        for i in range(5):
            y = 84 - i * 12
            parts.append(f'<ellipse cx="75" cy="{y}" rx="42" ry="13" fill="{face}" stroke="{GOLD_DARK}" '
                         'stroke-width="1.6"/>')
        parts.append(f'<text x="75" y="40" font-size="20" font-weight="bold" fill="{GOLD_DARK}" '
                     'text-anchor="middle" font-family="WenQuanYi Micro Hei">金</text>')
    else:
        bean = radial("beanFace", [(0, "#ffe3a0"), (0.6, "#d9a740"), (1, "#8a5a14")], cx=0.35, cy=0.3)
        spots = [(45, 86), (75, 88), (105, 86), (60, 70), (90, 70), (75, 54), (52, 56), (98, 56), (75, 38)]
        for x, y in spots:
            parts.append(f'<ellipse cx="{x}" cy="{y}" rx="16" ry="12" fill="{bean}" stroke="#6a4410" '
                         'stroke-width="1.2" transform="rotate(-18 %d %d)"/>' % (x, y))
    return Picture(name, w, h, "".join(parts))


def pictures() -> list[Picture]:
    return [
        Picture("Hall/BaseLiving/closed.png", CHEST_W, CHEST_H, _chest_body("Closed", False)),
        Picture("Hall/BaseLiving/open.png", CHEST_W, CHEST_H, _chest_body("Open", True)),
        _light(),
        _backdrop(),
        _pile("Hall/Shop/beans.png", False),
        _pile("Hall/Shop/coins.png", True),
    ]


TRACK_W, TRACK_H = 160, 56
KNOB = 48


def _track(name: str, on: bool) -> Picture:
    paint = linear("trackOn" if on else "trackOff",
                   [(0, "#2f9d74"), (1, "#1a7456")] if on else [(0, "#c4c6c1"), (1, "#a9aba6")])
    label = "开" if on else "关"
    # the label sits on the side the knob leaves free
    x = 44 if on else TRACK_W - 44
    return Picture(name, TRACK_W, TRACK_H,
                   f'<rect x="2" y="2" width="{TRACK_W - 4}" height="{TRACK_H - 4}" rx="{(TRACK_H - 4) / 2}" '
                   f'fill="{paint}" stroke="#000" stroke-opacity="0.15"/>'
                   f'<text x="{x}" y="{TRACK_H / 2 + 8}" font-size="22" font-weight="bold" fill="{IVORY}" '
                   f'text-anchor="middle" font-family="WenQuanYi Micro Hei">{label}</text>')


def _knob() -> Picture:
    drop = shadow("switchKnobShadow", 1.2, 1.5, 0.35)
    face = radial("switchKnobFace", [(0, "#ffffff"), (1, "#efe6cc")], cx=0.4, cy=0.35)
    return Picture("Hall/More/knob.png", KNOB, KNOB,
                   f'<g filter="{drop}"><circle cx="{KNOB / 2}" cy="{KNOB / 2 - 1}" r="{KNOB / 2 - 4}" '
                   f'fill="{face}" stroke="{GOLD_DARK}" stroke-opacity="0.4"/></g>')


def switch_pictures() -> list[Picture]:
    return [_track("Hall/More/track_on.png", True), _track("Hall/More/track_off.png", False), _knob()]
