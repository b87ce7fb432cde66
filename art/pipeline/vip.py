"""The VIP marks of the personal centre and the hall's info strip: a gold crowned plate with the level for an
active membership, the same plate in faded pewter for one that has run out, and a plain outline for no VIP.

Plates are 96 x 48 points. The sheet is HallRes/vipIcons.plist with its picture beside it; frames are named
vip1-1.png ... vip7-1.png (active), vip1-2.png ... vip7-2.png (expired) and vip-0-1.png (none).
"""

from .svg import GOLD, INK, IVORY, TITLE_FONT, Picture, linear, shadow, text

WIDTH, HEIGHT = 96, 48
SHEET = "HallRes/vipIcons"
LEVELS = range(1, 8)

# (plate top, plate bottom, rim, lettering) for each look.
PAINTS = {
    "active": ("#fbe6a4", "#c99532", "#8a5d16", "#7a1a12"),
    "expired": ("#d9d6cf", "#8f8b82", "#5f5b53", "#3d3a35"),
}


def _crown(fill: str, rim: str) -> str:
    return (f'<path d="M10 30 L8 14 L15 21 L20 10 L25 21 L32 14 L30 30 Z" fill="{fill}" stroke="{rim}" '
            'stroke-width="1.2" stroke-linejoin="round"/>'
            f'<circle cx="20" cy="10" r="2" fill="{IVORY}"/>')


def _plate(name: str, look: str, level: int) -> Picture:
    top, bottom, rim, ink = PAINTS[look]
    plate = linear(f"vipPlate_{look}", [(0, top), (1, bottom)])
    drop = shadow("vipShadow", 1.5, 1.5, 0.45)
    body = (f'<g filter="{drop}"><rect x="3" y="5" width="90" height="36" rx="18" fill="{plate}" stroke="{rim}" '
            'stroke-width="1.5"/></g>'
            f'<rect x="8" y="8" width="80" height="12" rx="6" fill="#ffffff" fill-opacity="0.25"/>'
            + _crown(IVORY if look == "active" else "#efece6", rim)
            + text(61, 23, f"VIP{level}", 18, ink, TITLE_FONT, "bold", anchor="middle"))
    return Picture(name, WIDTH, HEIGHT, body)


def _none() -> Picture:
    body = (f'<rect x="4" y="6" width="88" height="34" rx="17" fill="{INK}" fill-opacity="0.35" stroke="{GOLD}" '
            'stroke-opacity="0.7" stroke-width="1.5" stroke-dasharray="4 3"/>'
            + text(48, 23, "VIP", 18, GOLD, TITLE_FONT, "bold", anchor="middle"))
    return Picture("vip-0-1.png", WIDTH, HEIGHT, body)


def pictures() -> list[Picture]:
    active = [_plate(f"vip{level}-1.png", "active", level) for level in LEVELS]
    expired = [_plate(f"vip{level}-2.png", "expired", level) for level in LEVELS]
    return active + expired + [_none()]
