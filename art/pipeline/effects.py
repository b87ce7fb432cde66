"""The table's own pictures beyond the tiles: the claim and start bursts ("chow_%d.png" ... 14 frames each) and the
river cursor ("cursor_%d.png", 16 frames), one sheet per animation played at 0.05 s a frame, and the logo printed on
the felt."""

import math

from .svg import GOLD, RED, TITLE_FONT, Picture, glow, linear, radial, shadow, trimmed

BURST_FRAMES = 14
CURSOR_FRAMES = 16
BURST_SIZE = 180
# Drawn beyond a shape's computed edge: anti-aliasing, and the far tail of the disc's blurred shadow.
BURST_BLEED = 2
DISC_RADIUS = 52
DISC_STROKE = 4
SHADOW_BLUR, SHADOW_DROP = 2.5, 3

# Animation name: (text, disc colours top and bottom).
BURSTS = {
    "chow": ("吃", ("#f6dc8f", "#d19a36")),
    "pong": ("碰", ("#e0574b", "#9c1f24")),
    "kong": ("杠", ("#37a57b", "#125f47")),
    "ting": ("听", ("#5f8fd0", "#24508f")),
    "win": ("胡", ("#e0574b", "#8c1a1f")),
    "start": ("开局", ("#37a57b", "#0f5a45")),
}


def _ease_out_back(t: float) -> float:
    c = 1.70158
    return 1 + (c + 1) * (t - 1) ** 3 + c * (t - 1) ** 2


def _burst(name: str, frame: int) -> Picture:
    glyph, (top, bottom) = BURSTS[name]
    t = frame / (BURST_FRAMES - 1)
    grow = _ease_out_back(min(1.0, t / 0.45))
    scale = 0.35 + 0.65 * grow
    c = BURST_SIZE / 2
    disc = radial(f"burst{name}", [(0, top), (1, bottom)], cy=0.35, r=0.65)
    glow = radial("burstGlow", [(0, "#fff6d6"), (1, "#fff6d6")], opacity=[0.75, 0])
    drop = shadow("burstShadow", SHADOW_BLUR, SHADOW_DROP, 0.45)
    light = name != "chow"
    text_fill = linear("burstText", [(0, "#fffbee"), (1, "#f3e0a8")]) if light else RED
    outline = "#3a2606" if light else "#fff6dc"
    parts = []
    # How far from the centre anything reaches: the frame stores that square alone.
    reaches = []
    # a ring that spreads and fades after the disc lands
    if t > 0.25:
        spread = (t - 0.25) / 0.75
        ring, width = 48 + 40 * spread, 6 * (1 - spread) + 0.5
        reaches.append(ring + width / 2)
        parts.append(f'<circle cx="{c}" cy="{c}" r="{ring:.1f}" fill="none" stroke="{GOLD}" '
                     f'stroke-width="{width:.2f}" stroke-opacity="{0.9 * (1 - spread):.2f}"/>')
    halo = 86 * min(1.0, 0.3 + t)
    reaches.append(halo)
    parts.append(f'<circle cx="{c}" cy="{c}" r="{halo:.1f}" fill="{glow}" '
                 f'fill-opacity="{max(0.0, 1 - t * 0.8):.2f}"/>')
    # sparks flying out
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.3
        d = 30 + 55 * t
        x, y = c + d * math.cos(a), c + d * math.sin(a)
        spark = 3.2 * (1 - t) + 0.4
        reaches.append(d + spark)
        parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{spark:.2f}" fill="#fff1b8" '
                     f'fill-opacity="{1 - t:.2f}"/>')
    size = 58 if len(glyph) == 1 else 36
    # The disc and its shadow, three blurs wide and dropped below it, all scaled with the disc.
    reaches.append((DISC_RADIUS + DISC_STROKE / 2 + 3 * SHADOW_BLUR + SHADOW_DROP) * scale)
    parts.append(f'<g transform="translate({c} {c}) scale({scale:.3f})" filter="{drop}">'
                 f'<circle r="{DISC_RADIUS}" fill="{disc}" stroke="{GOLD}" stroke-width="{DISC_STROKE}"/>'
                 f'<circle r="45" fill="none" stroke="#fff3c9" stroke-opacity="0.5" stroke-width="1.2"/>'
                 f'<text y="{size * 0.36:.1f}" font-family="{TITLE_FONT}" font-weight="bold" font-size="{size}" '
                 f'text-anchor="middle" fill="none" stroke="{outline}" stroke-opacity="0.55" stroke-width="4" '
                 f'stroke-linejoin="round">{glyph}</text>'
                 f'<text y="{size * 0.36:.1f}" font-family="{TITLE_FONT}" font-weight="bold" font-size="{size}" '
                 f'text-anchor="middle" fill="{text_fill}">{glyph}</text></g>')
    whole = Picture(f"{name}_{frame}.png", BURST_SIZE, BURST_SIZE, "".join(parts))
    return trimmed(whole, max(reaches) + BURST_BLEED, c, c)


def _cursor(frame: int) -> Picture:
    """A gold arrow bobbing over the last discard."""
    w, h = 24, 34
    bob = 4 * math.sin(2 * math.pi * (frame - 1) / CURSOR_FRAMES)
    y = 6 + bob
    fill = linear("cursorFill", [(0, "#fff0bf"), (1, GOLD)])
    return Picture(f"cursor_{frame}.png", w, h,
                   f'<path d="M12 {y + 22:.2f} L3 {y + 10:.2f} L8.5 {y + 10:.2f} L8.5 {y:.2f} L15.5 {y:.2f} '
                   f'L15.5 {y + 10:.2f} L21 {y + 10:.2f} Z" fill="{fill}" stroke="{RED}" stroke-width="1.4" '
                   'stroke-linejoin="round"/>')


def sheets() -> dict[str, list[Picture]]:
    """Sheet name (without extension) to its frames."""
    result = {f"Game/Start/{name}": [_burst(name, i) for i in range(BURST_FRAMES)] for name in BURSTS}
    result["Game/Start/cursor"] = [_cursor(i) for i in range(1, CURSOR_FRAMES + 1)]
    return result


def table_logo() -> Picture:
    """The game's name printed faintly on the felt in the middle of the table."""
    fill = linear("logoGold", [(0, "#f6dc8f"), (1, "#c99532")])
    return Picture("tableLogo.png", 240, 64,
                   f'<text x="120" y="44" font-family="{TITLE_FONT}" font-weight="bold" font-size="40" '
                   f'text-anchor="middle" letter-spacing="8" fill="{fill}" fill-opacity="0.32">四人麻将</text>')


# Claim buttons: frame stem, glyph, paint (top, middle, bottom) and the glyph's colour.
OP_BUTTONS = [
    ("tray_guo", "过", ("#2a6d58", "#0f4a3a", "#08302a"), "#fbf5e4"),
    ("tray_word_chi", "吃", ("#fbe6a4", "#e9c46a", "#c99532"), "#8c1a1f"),
    ("tray_word_peng", "碰", ("#e0574b", "#b8262b", "#8c1a1f"), "#fbf5e4"),
    ("tray_word_gang", "杠", ("#37a57b", "#1f8563", "#125f47"), "#fbf5e4"),
    ("tray_ting", "听", ("#5f8fd0", "#2f64a8", "#1d4a82"), "#fbf5e4"),
    ("tray_hu", "胡", ("#f08a3c", "#d4561f", "#a33a12"), "#fff6dc"),
]


def _op_button(stem: str, glyph: str, paint: tuple, ink: str, pressed: bool) -> Picture:
    top, middle, bottom = paint
    fill = radial(f"{stem}Fill{int(pressed)}", [(0, top), (0.6, middle), (1, bottom)], cy=0.35,
                  r=0.55 if pressed else 0.7)
    drop = shadow("opShadow", 2.5, 3, 0.4)
    r, cy = (53, 66) if pressed else (56, 63)
    body = (f'<g filter="{drop}"><circle cx="65" cy="{cy}" r="{r}" fill="{fill}" stroke="{GOLD}" '
            'stroke-width="3"/></g>')
    if not pressed:
        shine = linear("opShine", [(0, "#ffffff"), (1, "#ffffff")], opacity=[0.32, 0])
        body += f'<ellipse cx="65" cy="36" rx="38" ry="21" fill="{shine}"/>'
    size = 60 if not pressed else 57
    body += (f'<text x="65" y="{cy + size * 0.36:.1f}" font-family="{TITLE_FONT}" font-weight="bold" '
             f'font-size="{size}" text-anchor="middle" fill="{ink}">{glyph}</text>')
    return Picture(f"{stem}{2 if pressed else 1}.png", 130, 130, body)


def op_buttons() -> list[Picture]:
    """The claim buttons, 130 points across: "…1.png" normal, "…2.png" pressed."""
    return [_op_button(stem, glyph, paint, ink, pressed) for stem, glyph, paint, ink in OP_BUTTONS
            for pressed in (False, True)]


def _light(name: str, w: float, h: float, radius: float, width: float) -> Picture:
    halo = glow(f"lightGlow{width}".replace(".", "_"), width * 0.9)
    inset = width * 1.6
    return Picture(name, w, h, f'<g filter="{halo}"><rect x="{inset}" y="{inset}" width="{w - 2 * inset}" '
                   f'height="{h - 2 * inset}" rx="{radius}" fill="none" stroke="#ffe48a" stroke-width="{width}"/>'
                   '</g>')


def lights() -> list[Picture]:
    """Highlights: round a river tile of each orientation, and round the enlarged view of a seat's discard."""
    return [_light("SmallLight_02.png", 36, 50, 5, 2), _light("SmallLight_13.png", 44, 41, 5, 2),
            _light("BigLight.png", 100, 148, 12, 3.5)]
