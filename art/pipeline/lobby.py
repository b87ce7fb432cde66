"""The lobby's and the room's pictures: a channel card for each kind of game server with its room buttons, the
busy badges, and the room's tables and seats. They come in two sheets, one for the lobby, one for the room.
"""

from .svg import GOLD, INK, IVORY, RED, TEXT_FONT, TITLE_FONT, Picture, linear, shadow, text

PANEL_W, PANEL_H = 356, 470
ROOM_W, ROOM_H = 300, 64
DESK_W, DESK_H = 276, 230
SEAT = 60

# Channel kind -> (picture stem, title, top colour, bottom colour, room-button colour).
CHANNELS = [
    ("hall_0012_jifen", "免费场", "#2f9a70", "#12553f", "#1f8563"),
    ("hall_0010_chuji", "高分场", "#3b78b8", "#1a3f6b", "#1f5c9e"),
    ("hall_0009_zhongji", "大师场", "#b8432f", "#6e1a16", "#a8322a"),
    ("hall_0008_gaoji", "积分场", "#c99532", "#7a5214", "#b07d22"),
    ("hall_0013_zhousai", "周赛", "#7b4fb0", "#3e2366", "#6a3fa0"),
    ("hall_0014_tiaozhansai", "挑战赛", "#c0505e", "#6b1f2b", "#a83a4a"),
]


def _panel(stem: str, title: str, top: str, bottom: str) -> Picture:
    w, h = PANEL_W, PANEL_H
    fill = linear(f"{stem}Fill", [(0, top), (1, bottom)])
    drop = shadow("channelShadow", 4, 4, 0.35)
    band = linear("channelBand", [(0, "#fff6d8"), (1, "#f0dca0")])
    body = (f'<g filter="{drop}"><rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="26" '
            f'fill="{fill}" stroke="{GOLD}" stroke-width="3"/></g>')
    body += (f'<rect x="18" y="16" width="{w - 36}" height="62" rx="18" fill="{band}" stroke="{GOLD}" '
             'stroke-width="1.5"/>')
    body += text(w / 2, 47, title, 36, INK, TITLE_FONT, "bold")
    body += f'<rect x="20" y="{h - 66}" width="{w - 40}" height="44" rx="14" fill="#000000" fill-opacity="0.22"/>'
    return Picture(f"{stem}.png", w, h, body)


def _mask() -> Picture:
    w, h = PANEL_W, PANEL_H
    return Picture("hall_mask.png", w, h, f'<rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="26" '
                   'fill="#000000" fill-opacity="0.55"/>')


def _room_button(stem: str, colour: str, pressed: bool) -> Picture:
    w, h = ROOM_W, ROOM_H
    face = linear(f"{stem}Room{int(pressed)}", [(0, "#fffdf6" if not pressed else "#efe4c4"),
                                                  (1, "#efe3c0" if not pressed else "#dccb98")])
    dy = 2 if pressed else 0
    body = (f'<rect x="3" y="{4 + dy}" width="{w - 6}" height="{h - 8}" rx="16" fill="#000000" fill-opacity="0.25"/>'
            f'<rect x="3" y="{2 + dy}" width="{w - 6}" height="{h - 8}" rx="16" fill="{face}" stroke="{colour}" '
            f'stroke-width="3"/><rect x="12" y="{12 + dy}" width="8" height="{h - 28}" rx="4" fill="{colour}"/>')
    suffix = "kuang2" if pressed else "kuang1"
    return Picture(f"{stem}{suffix}.png", w, h, body)


def _badge(name: str, label: str, colour: str, w: float = 64, h: float = 30) -> Picture:
    return Picture(name, w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{(h - 2) / 2}" '
                   f'fill="{colour}" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1"/>'
                   + text(w / 2, h / 2, label, h * 0.55, IVORY, TEXT_FONT, "bold"))


def lobby_sheets() -> dict[str, list[Picture]]:
    """The lobby's one sheet: the six large channel cards make it a wide one."""
    panels = [_panel(stem, title, top, bottom) for stem, title, top, bottom, _ in CHANNELS]
    buttons = [_room_button(stem, room, pressed) for stem, _, _, _, room in CHANNELS for pressed in (False, True)]
    badges = [
        _mask(),
        _badge("hall_busy_good.png", "良好", "#2e8b57"),
        _badge("hall_busy_crowded.png", "拥挤", "#c99532"),
        _badge("hall_busy_hot.png", "火爆", RED),
        _badge("hall_difen.png", "底分", "#00000066"),
    ]
    return {"HallRes/ChannelType": panels + buttons + badges}


def _desk(name: str, occupied: bool) -> Picture:
    w, h = DESK_W, DESK_H
    back = linear("deskBack", [(0, "#0f4a3a"), (1, "#08302a")], opacity=[0.85, 0.85])
    top = linear("deskTopBusy" if occupied else "deskTop",
                 [(0, "#3fb184" if occupied else "#2a8a66"), (1, "#16694c" if occupied else "#11503b")])
    rim = GOLD if occupied else "#c9b98f"
    drop = shadow("deskShadow", 2.5, 3, 0.4)
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="20" fill="{back}" stroke="{GOLD}" '
            'stroke-opacity="0.4" stroke-width="1.2"/>'
            f'<g filter="{drop}"><rect x="{w / 2 - 52}" y="{h / 2 - 44}" width="104" height="88" rx="22" '
            f'fill="{top}" stroke="{rim}" stroke-width="4"/></g>')
    return Picture(name, w, h, body)


def _seat() -> Picture:
    s = SEAT
    return Picture("Room/login_0006_touxiang1.png", s, s,
                   f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 3}" fill="#fbf5e4" fill-opacity="0.18" '
                   f'stroke="{IVORY}" stroke-opacity="0.8" stroke-width="2.5" stroke-dasharray="6 4"/>'
                   f'<path d="M{s / 2} {s / 2 - 11}v22M{s / 2 - 11} {s / 2}h22" stroke="{IVORY}" stroke-width="4" '
                   'stroke-linecap="round"/>')


def room_sheet() -> list[Picture]:
    return [
        _desk("login_0018_zuowei3.png", False),
        _desk("login_0018_zuowei2.png", True),
        _seat(),
        _badge("room_ready.png", "准备", "#2e8b57", 48, 24),
        _badge("room_playing.png", "对局中", RED, 80, 28),
    ]


def sheets() -> dict[str, list[Picture]]:
    return {**lobby_sheets(), "Room/RoomRes": room_sheet()}
