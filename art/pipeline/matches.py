"""The matches' pictures: the weekly match's number fonts (the countdown and games-played digits, whose '/' cell
is a colon, and the date digits of the ranking, whose ':' and ';' cells are the brackets round the date), and the
round match's default activity picture."""

from .kit import NumberFont
from .svg import GOLD, INK, IVORY, TEXT_FONT, TITLE_FONT, Picture, linear

TIME_FONT = NumberFont("matchTime", "WeekMatchUI/TimeNum.png", "/0123456789", (22, 32), ("#fff3c4", "#e9c46a"),
                       "#3a2606", 30)
DATE_FONT = NumberFont("matchDate", "WeekMatchUI/DateNum.png", "/0123456789:;", (14, 22), ("#ffffff", "#e8e2cf"),
                       "#0a2e25", 20)
FONTS = [TIME_FONT, DATE_FONT]

# What each font draws in the cells whose character stands for something else.
_GLYPHS = {
    TIME_FONT.key: {"/": ":"},
    DATE_FONT.key: {":": "(", ";": ")"},
}


def _font_picture(font: NumberFont) -> Picture:
    cw, ch = font.cell
    paint = linear(f"digits{font.key}", [(0, font.fill[0]), (1, font.fill[1])])
    glyphs = _GLYPHS.get(font.key, {})
    parts = []
    for i, c in enumerate(font.characters):
        glyph = glyphs.get(c, c)
        x = cw * i + cw / 2
        common = (f'x="{x}" y="{ch * 0.5 + font.size * 0.35:.2f}" font-family="{TEXT_FONT}" font-weight="bold" '
                  f'font-size="{font.size}" text-anchor="middle"')
        parts.append(f'<text {common} fill="none" stroke="{font.outline}" stroke-width="{font.size * 0.12:.2f}" '
                     f'stroke-linejoin="round">{glyph}</text><text {common} fill="{paint}">{glyph}</text>')
    return Picture(font.file, cw * len(font.characters), ch, "".join(parts))


def _round_match_default() -> Picture:
    """An ivory poster with a gold band: the match's name and how it goes."""
    w, h = 560, 420
    band = linear("roundMatchBand", [(0, "#f3d98c"), (1, GOLD)])
    lines = ["每天整点开赛，每局积分累计", "排名前三赢取话费与游戏豆", "比赛期间请保持在线"]
    text = "".join(f'<text x="{w / 2}" y="{250 + i * 50}" font-family="{TEXT_FONT}" font-size="26" '
                   f'fill="{INK}" text-anchor="middle">{line}</text>' for i, line in enumerate(lines))
    body = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="28" fill="{IVORY}" stroke="{GOLD}" '
            f'stroke-width="4"/><rect x="4" y="4" width="{w - 8}" height="150" rx="28" fill="{band}"/>'
            f'<text x="{w / 2}" y="104" font-family="{TITLE_FONT}" font-size="64" fill="#7a1d20" '
            f'text-anchor="middle">循环赛</text>{text}')
    return Picture("RoundMatchUi/round_match_default.png", w, h, body)


def pictures() -> list[Picture]:
    return [_font_picture(font) for font in FONTS] + [_round_match_default()]
