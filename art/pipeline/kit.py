"""The widget kit every screen shares: buttons, panels, fields, tabs, check boxes, switches, a progress bar, number
fonts and backdrops. Each picture may be stretched as a nine-slice: its cap insets (left, top, right, bottom, in
points) keep corners and borders whole. kit/kit.json lists them for the interface code.
"""

import json
from dataclasses import dataclass

from .splash import felt, rings
from .svg import FELT_DARK, GOLD, IVORY, SCALE, TEXT_FONT, Picture, linear, radial, shadow


@dataclass
class Entry:
    key: str
    picture: Picture
    insets: tuple[float, float, float, float] | None = None
    pressed: Picture | None = None
    note: str = ""


BUTTON_W, BUTTON_H, BUTTON_R = 180, 68, 24
BUTTON_INSETS = (30, 28, 30, 30)

# Paints of the button faces: (top, middle, bottom, border, gloss strength).
BUTTON_PAINTS = {
    "gold": ("#fbe6a4", "#e9c46a", "#c99532", "#9a6c1c", 0.45),
    "red": ("#e0574b", "#b8262b", "#8c1a1f", "#6e1216", 0.30),
    "green": ("#37a57b", "#1f8563", "#125f47", "#0b4534", 0.28),
    "grey": ("#d3d3cd", "#b4b6b1", "#9a9c98", "#7f817d", 0.25),
}


def _button(name: str, paint: tuple, pressed: bool, w=BUTTON_W, h=BUTTON_H, r=BUTTON_R) -> Picture:
    top, middle, bottom, border, gloss = paint
    key = name.replace("/", "_").replace(".", "_")
    if pressed:
        fill = linear(f"{key}Fill", [(0, middle), (1, bottom)])
    else:
        fill = linear(f"{key}Fill", [(0, top), (0.5, middle), (1, bottom)])
    shine = linear(f"{key}Shine", [(0, "#ffffff"), (1, "#ffffff")], opacity=[gloss, 0])
    drop = shadow("buttonShadow", 1.6, 2, 0.35)
    dy = 2 if pressed else 0
    inner_h = h - 8
    body = f'<g filter="{drop}">' if not pressed else "<g>"
    body += (f'<rect x="3" y="{2 + dy}" width="{w - 6}" height="{inner_h}" rx="{r - 2}" fill="{fill}" '
             f'stroke="{border}" stroke-width="1.6"/>')
    if not pressed:
        # the gloss ends inside the top cap, so a stretched button keeps one highlight
        gloss_h = BUTTON_INSETS[1] - 6
        body += (f'<rect x="7" y="5" width="{w - 14}" height="{gloss_h}" rx="{min(r - 6, gloss_h / 2)}" '
                 f'fill="{shine}"/>')
    body += "</g>"
    return Picture(name, w, h, body)


def _round_button(name: str, paint: tuple, pressed: bool) -> Picture:
    """The table's round claim buttons, 130 points across."""
    top, middle, bottom, border, gloss = paint
    key = name.replace("/", "_").replace(".", "_")
    fill = radial(f"{key}Fill", [(0, top), (0.6, middle), (1, bottom)], cy=0.35, r=0.7 if not pressed else 0.55)
    drop = shadow("roundShadow", 2.5, 3, 0.4)
    r = 56 if not pressed else 54
    body = (f'<g filter="{drop}"><circle cx="65" cy="{63 + (2 if pressed else 0)}" r="{r}" fill="{fill}" '
            f'stroke="{GOLD if middle != GOLD else "#9a6c1c"}" stroke-width="3"/></g>')
    if not pressed:
        shine = linear(f"{key}Shine", [(0, "#ffffff"), (1, "#ffffff")], opacity=[gloss, 0])
        body += f'<ellipse cx="65" cy="36" rx="38" ry="22" fill="{shine}"/>'
    return Picture(name, 130, 130, body)


def _card(name: str, w: float, h: float) -> Picture:
    fill = linear("cardFill", [(0, "#fffcf2"), (1, "#f7efd9")])
    drop = shadow("cardShadow", 3, 3, 0.28)
    return Picture(name, w, h, f'<g filter="{drop}"><rect x="4" y="3" width="{w - 8}" height="{h - 10}" rx="20" '
                   f'fill="{fill}" stroke="{GOLD}" stroke-width="2.5"/></g>'
                   f'<rect x="9" y="8" width="{w - 18}" height="{h - 20}" rx="15" fill="none" stroke="#ffffff" '
                   'stroke-opacity="0.7" stroke-width="1"/>')


def _row(name: str, w: float, h: float) -> Picture:
    drop = shadow("rowShadow", 1.5, 1.5, 0.18)
    return Picture(name, w, h, f'<g filter="{drop}"><rect x="3" y="2" width="{w - 6}" height="{h - 6}" rx="16" '
                   'fill="#fffdf6" stroke="#e6d8b0" stroke-width="1.5"/></g>')


def _felt_panel(name: str, w: float, h: float) -> Picture:
    fill = linear("feltPanelFill", [(0, "#0f4a3a"), (1, "#08302a")], opacity=[0.92, 0.92])
    return Picture(name, w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="16" fill="{fill}" '
                   f'stroke="{GOLD}" stroke-opacity="0.45" stroke-width="1.2"/>')


def _popup(name: str) -> Picture:
    w, h, band = 360, 280, 64
    fill = linear("popupFill", [(0, "#fffcf2"), (1, "#f5ecd3")])
    head = linear("popupHead", [(0, "#1f8563"), (1, "#0f5a45")])
    drop = shadow("popupShadow", 5, 5, 0.35)
    body = (f'<g filter="{drop}"><rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="22" fill="{fill}" '
            f'stroke="{GOLD}" stroke-width="3"/></g>'
            f'<clipPath id="popupClip"><rect x="7.5" y="5.5" width="{w - 15}" height="{h - 17}" rx="20.5"/>'
            '</clipPath>'
            f'<rect x="6" y="4" width="{w - 12}" height="{band}" fill="{head}" clip-path="url(#popupClip)"/>'
            f'<rect x="6" y="{4 + band}" width="{w - 12}" height="2.5" fill="{GOLD}"/>'
            f'<rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="22" fill="none" stroke="{GOLD}" '
            'stroke-width="3"/>')
    return Picture(name, w, h, body)


def _input(name: str) -> Picture:
    w, h = 200, 56
    return Picture(name, w, h, f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="12" fill="#fffefa" '
                   'stroke="#d9cba6" stroke-width="1.6"/>'
                   f'<rect x="4" y="3" width="{w - 8}" height="3" rx="1.5" fill="#000" fill-opacity="0.05"/>')


def _tab(name: str, selected: bool) -> Picture:
    w, h = 150, 80
    fill = linear("tabFill" + ("On" if selected else "Off"),
                  [(0, "#0f4a3a" if selected else "#0c3d31"), (1, "#0a3a2e" if selected else "#082f26")])
    body = f'<rect width="{w}" height="{h}" fill="{fill}"/>'
    if selected:
        glow = radial("tabGlow", [(0, GOLD), (1, GOLD)], cy=0, r=0.8, opacity=[0.22, 0])
        body += (f'<rect width="{w}" height="{h}" fill="{glow}"/>'
                 f'<rect x="{w * 0.2}" y="0" width="{w * 0.6}" height="5" rx="2.5" fill="{GOLD}"/>')
    else:
        body += f'<rect x="{w - 1}" y="20" width="1" height="{h - 40}" fill="{GOLD}" fill-opacity="0.15"/>'
    return Picture(name, w, h, body)


def _segment(name: str, selected: bool) -> Picture:
    """A tab of a page's own tab row: gold when chosen, outlined when not."""
    w, h = 140, 52
    if selected:
        fill = linear("segmentOn", [(0, "#f6dc8f"), (1, "#d6a746")])
        body = f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="24" fill="{fill}" stroke="#9a6c1c"/>'
    else:
        body = (f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="24" fill="{FELT_DARK}" '
                f'fill-opacity="0.35" stroke="{GOLD}" stroke-opacity="0.6" stroke-width="1.5"/>')
    return Picture(name, w, h, body)


def _check(name: str, on: bool) -> Picture:
    s = 44
    if on:
        fill = linear("checkOn", [(0, "#2f9d74"), (1, "#15684d")])
        return Picture(name, s, s, f'<rect x="3" y="3" width="38" height="38" rx="9" fill="{fill}" '
                       'stroke="#0b4534" stroke-width="1.5"/>' + _tick())
    return Picture(name, s, s, '<rect x="3" y="3" width="38" height="38" rx="9" fill="#fffefa" stroke="#c9b98f" '
                   'stroke-width="2"/>')


def _tick() -> str:
    return (f'<path d="M12 23 L19.5 30.5 L33 14" fill="none" stroke="{IVORY}" stroke-width="5" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def _switch(name: str, on: bool) -> Picture:
    w, h = 92, 48
    track = linear("switchOn" if on else "switchOff",
                   [(0, "#2f9d74"), (1, "#1a7456")] if on else [(0, "#c4c6c1"), (1, "#a9aba6")])
    knob = shadow("knobShadow", 1.2, 1.2, 0.35)
    x = w - 24 if on else 24
    return Picture(name, w, h, f'<rect x="2" y="4" width="{w - 4}" height="{h - 8}" rx="{(h - 8) / 2}" '
                   f'fill="{track}" stroke="#000" stroke-opacity="0.12"/>'
                   f'<g filter="{knob}"><circle cx="{x}" cy="24" r="17" fill="#fffdf6"/></g>')


def _progress(name: str, fill_bar: bool) -> Picture:
    w, h = 240, 24
    if fill_bar:
        paint = linear("progressFill", [(0, "#fbe6a4"), (0.5, GOLD), (1, "#c99532")])
        return Picture(name, w, h, f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="10" fill="{paint}"/>'
                       f'<rect x="6" y="4" width="{w - 12}" height="5" rx="2.5" fill="#fff" fill-opacity="0.45"/>')
    return Picture(name, w, h, f'<rect x="0.75" y="0.75" width="{w - 1.5}" height="{h - 1.5}" rx="11.25" '
                   f'fill="#06261e" fill-opacity="0.85" stroke="{GOLD}" stroke-opacity="0.5" stroke-width="1.5"/>')


def _ring(name: str) -> Picture:
    return Picture(name, 104, 104, f'<circle cx="52" cy="52" r="49" fill="none" stroke="{GOLD}" stroke-width="5"/>'
                   '<circle cx="52" cy="52" r="46" fill="none" stroke="#fff3c9" stroke-opacity="0.6" '
                   'stroke-width="1"/>')


def _clock(name: str) -> Picture:
    """The countdown dial in the middle of the table."""
    arc = linear("clockArc", [(0, "#fbe6a4"), (1, "#d6a746")])
    return Picture(name, 96, 96, '<circle cx="48" cy="48" r="45" fill="#0a2e25" stroke="#000" '
                   'stroke-opacity="0.35" stroke-width="2"/>'
                   f'<path d="M18 62 A32 32 0 0 0 78 62" fill="none" stroke="{arc}" stroke-width="6" '
                   'stroke-linecap="round"/>')


# The table's felt is a smooth gradient that every screen stretches over more than its own size: a pixel a point
# shows the same as two, in a quarter of the memory.
FELT_PIXELS_PER_POINT = 1


def _backdrop(name: str, w: float, h: float, pattern: bool, pixels_per_point: float = SCALE) -> Picture:
    body = felt(w, h, name.replace("/", "_").replace(".", "_"))
    if pattern:
        body += rings(w, h - 150, 180)
    return Picture(name, w, h, body, pixels_per_point=pixels_per_point)


@dataclass
class NumberFont:
    key: str
    file: str
    characters: str
    cell: tuple[float, float]
    fill: tuple[str, str]
    outline: str
    size: float


NUMBER_FONTS = [
    NumberFont("gold", "kit/digits_gold.png", "0123456789", (24, 34), ("#fff0bf", "#d9a740"), "#5a3a0a", 32),
    NumberFont("white", "kit/digits_white.png", "0123456789:", (20, 28), ("#ffffff", "#e8e2cf"), "#0a2e25", 26),
    # The meld multipliers: the first cell, '/', is drawn as a multiplication sign.
    NumberFont("multiplier", "Game/Start/Peishu0.png", "/0123456789", (16, 17), ("#fff0bf", "#e9c46a"),
               "#3a2606", 17),
]


def _number_font(font: NumberFont) -> Picture:
    cw, ch = font.cell
    paint = linear(f"digits{font.key}", [(0, font.fill[0]), (1, font.fill[1])])
    parts = []
    for i, c in enumerate(font.characters):
        glyph = "×" if c == "/" else c
        x = cw * i + cw / 2
        common = (f'x="{x}" y="{ch * 0.5 + font.size * 0.35:.2f}" font-family="{TEXT_FONT}" font-weight="bold" '
                  f'font-size="{font.size}" text-anchor="middle"')
        parts.append(f'<text {common} fill="none" stroke="{font.outline}" stroke-width="{font.size * 0.12:.2f}" '
                     f'stroke-linejoin="round">{glyph}</text><text {common} fill="{paint}">{glyph}</text>')
    return Picture(font.file, cw * len(font.characters), ch, "".join(parts))


def entries() -> list[Entry]:
    result = []
    for colour, paint in BUTTON_PAINTS.items():
        result.append(Entry(f"button_{colour}", _button(f"kit/button_{colour}.png", paint, False), BUTTON_INSETS,
                            _button(f"kit/button_{colour}_pressed.png", paint, True),
                            "grey is the disabled look" if colour == "grey" else ""))
    for colour in ("red", "gold", "green"):
        paint = BUTTON_PAINTS[colour]
        result.append(Entry(f"round_{colour}", _round_button(f"kit/round_{colour}.png", paint, False), None,
                            _round_button(f"kit/round_{colour}_pressed.png", paint, True), "claim buttons"))
    result += [
        Entry("panel_card", _card("kit/panel_card.png", 120, 120), (32, 30, 32, 36)),
        Entry("panel_felt", _felt_panel("kit/panel_felt.png", 96, 96), (24, 24, 24, 24)),
        Entry("popup_frame", _popup("kit/popup_frame.png"), (44, 90, 44, 44), note="title band 64 points high"),
        Entry("list_row", _row("kit/list_row.png", 200, 80), (26, 24, 26, 28)),
        Entry("input_bg", _input("kit/input_bg.png"), (16, 16, 16, 16)),
        Entry("tab_on", _tab("kit/tab_on.png", True), (40, 12, 40, 12), note="bottom navigation, chosen"),
        Entry("tab_off", _tab("kit/tab_off.png", False), (40, 24, 40, 24)),
        Entry("segment_on", _segment("kit/segment_on.png", True), (26, 24, 26, 24), note="tabs within a page"),
        Entry("segment_off", _segment("kit/segment_off.png", False), (26, 24, 26, 24)),
        Entry("check_on", _check("kit/check_on.png", True)),
        Entry("check_off", _check("kit/check_off.png", False)),
        Entry("check_mark", Picture("kit/check_mark.png", 44, 44, _tick()), note="the mark alone, over check_off"),
        Entry("switch_on", _switch("kit/switch_on.png", True)),
        Entry("switch_off", _switch("kit/switch_off.png", False)),
        Entry("progress_back", _progress("kit/progress_back.png", False), (12, 11, 12, 11)),
        Entry("progress_fill", _progress("kit/progress_fill.png", True), (12, 11, 12, 11)),
        Entry("avatar_ring", _ring("kit/avatar_ring.png"), note="frame round a 96-point head picture"),
        Entry("clock", _clock("kit/clock.png")),
        Entry("felt_landscape", _backdrop("kit/felt_landscape.jpg", 1136, 640, False, FELT_PIXELS_PER_POINT)),
        Entry("felt_portrait", _backdrop("kit/felt_portrait.jpg", 640, 1136, True)),
    ]
    return result


def _spinner(name: str) -> Picture:
    """Eight spokes fading round a circle; turned 45 degrees a step, it spins."""
    parts = []
    for i in range(8):
        parts.append(f'<rect x="25.5" y="4" width="5" height="14" rx="2.5" fill="{GOLD}" '
                     f'fill-opacity="{0.25 + 0.75 * i / 7:.2f}" transform="rotate({i * 45} 28 28)"/>')
    return Picture(name, 56, 56, "".join(parts))


def _bar_back(name: str) -> Picture:
    return Picture(name, 460, 110, '<rect x="2" y="2" width="456" height="106" rx="24" fill="#06261e" '
                   f'fill-opacity="0.88" stroke="{GOLD}" stroke-opacity="0.55" stroke-width="1.5"/>')


def aliases() -> list[Picture]:
    """Kit drawings under the plain names that screens ask for directly."""
    by_key = {entry.key: entry.picture for entry in entries()}
    same = [("input_bg", "input_bg.png"), ("input_bg", "Input.png"), ("felt_portrait", "Back_Account.jpg"),
            ("felt_portrait", "hallbg.jpg")]
    result = [Picture(name, by_key[key].width, by_key[key].height, by_key[key].body) for key, name in same]
    return result + [_bar_back("WaittingLayer/barbg.png"), _spinner("WaittingLayer/bar.png")]


def pictures() -> list[Picture]:
    result = []
    for entry in entries():
        result.append(entry.picture)
        if entry.pressed:
            result.append(entry.pressed)
    return result + [_number_font(font) for font in NUMBER_FONTS]


def number_font(font: NumberFont) -> Picture:
    """The atlas picture of a number font: one cell a character, in order."""
    return _number_font(font)


def manifest(more_fonts: tuple[NumberFont, ...] = ()) -> str:
    """kit/kit.json: every picture with its size and insets in points, and the number fonts' cells (the kit's own
    and those of other screens)."""
    listing = {}
    for entry in entries():
        item = {"file": entry.picture.name, "width": entry.picture.width, "height": entry.picture.height}
        if entry.picture.pixels_per_point != SCALE:
            item["pixelsPerPoint"] = entry.picture.pixels_per_point
        if entry.insets:
            item["insets"] = list(entry.insets)
        if entry.pressed:
            item["pressed"] = entry.pressed.name
        if entry.note:
            item["note"] = entry.note
        listing[entry.key] = item
    fonts = {font.key: {"file": font.file, "cellWidth": font.cell[0], "cellHeight": font.cell[1],
                        "first": font.characters[0], "characters": font.characters}
             for font in [*NUMBER_FONTS, *more_fonts]}
    document = {"units": "points; pictures are two pixels a point unless they give their pixelsPerPoint",
                "insets": "left, top, right, bottom", "pictures": listing, "numberFonts": fonts}
    return json.dumps(document, ensure_ascii=False, indent=1) + "\n"


