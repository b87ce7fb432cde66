"""Eleven head pictures, each a different face, and the round stencil that clips them. Everything that matters lies
inside the central circle, so a round clip loses nothing; the corners carry only the backdrop colour."""

from .svg import Picture, radial

SIZE = 96
SKIN, CHEEK, EYE = "#f8d7b5", "#f2a39a", "#2a2522"


def _backdrop(colour: str, ident: str) -> str:
    glow = radial(f"avatarGlow{ident}", [(0, "#ffffff"), (1, "#ffffff")], cy=0.3, r=0.7, opacity=[0.35, 0])
    return f'<rect width="{SIZE}" height="{SIZE}" fill="{colour}"/><rect width="{SIZE}" height="{SIZE}" fill="{glow}"/>'


def _eyes(y: float = 55, gap: float = 9, r: float = 2.6) -> str:
    return (f'<circle cx="{48 - gap}" cy="{y}" r="{r}" fill="{EYE}"/><circle cx="{48 + gap}" cy="{y}" r="{r}" '
            f'fill="{EYE}"/><circle cx="{48 - gap + 0.9}" cy="{y - 0.9}" r="0.8" fill="#fff"/>'
            f'<circle cx="{48 + gap + 0.9}" cy="{y - 0.9}" r="0.8" fill="#fff"/>')


def _smile(y: float = 64, w: float = 6, colour: str = "#c0463d") -> str:
    return f'<path d="M{48 - w} {y} Q48 {y + w * 0.9} {48 + w} {y}" fill="none" stroke="{colour}" ' \
           'stroke-width="2.2" stroke-linecap="round"/>'


def _cheeks(y: float = 62, gap: float = 15) -> str:
    return (f'<ellipse cx="{48 - gap}" cy="{y}" rx="4" ry="2.6" fill="{CHEEK}" fill-opacity="0.7"/>'
            f'<ellipse cx="{48 + gap}" cy="{y}" rx="4" ry="2.6" fill="{CHEEK}" fill-opacity="0.7"/>')


def _shoulders(colour: str) -> str:
    return f'<path d="M16 96 C18 80 32 74 48 74 C64 74 78 80 80 96 Z" fill="{colour}"/>'


def _person(bg: str, shirt: str, hair_back: str, hair_front: str, extra: str = "", ident: str = "") -> str:
    return (_backdrop(bg, ident) + hair_back + _shoulders(shirt) +
            f'<circle cx="48" cy="54" r="23" fill="{SKIN}"/>' + hair_front + _eyes() + _cheeks() + _smile() + extra)


def _default() -> str:
    return (_backdrop("#8fa3ad", "0") +
            '<circle cx="48" cy="42" r="17" fill="#eef2f3"/>'
            '<path d="M18 92 C20 70 34 62 48 62 C62 62 76 70 78 92 Z" fill="#eef2f3"/>')


def _boy() -> str:
    hair = '<path d="M25 52 C24 34 36 28 48 28 C60 28 72 34 71 52 C64 44 56 41 48 41 C40 41 32 44 25 52 Z" ' \
           'fill="#2a2522"/>'
    return _person("#e58a4e", "#2f6f9e", "", hair, ident="1")


def _girl_buns() -> str:
    back = '<circle cx="28" cy="33" r="10" fill="#3a2a26"/><circle cx="68" cy="33" r="10" fill="#3a2a26"/>'
    front = '<path d="M25 54 C24 36 36 30 48 30 C60 30 72 36 71 54 C66 46 60 42 54 41 C50 45 44 46 38 44 ' \
            'C33 46 28 50 25 54 Z" fill="#3a2a26"/>' \
            '<circle cx="68" cy="33" r="3" fill="#e9c46a"/>'
    return _person("#e89bb0", "#b8262b", back, front, ident="2")


def _elder() -> str:
    beard = '<path d="M30 62 C32 80 42 88 48 88 C54 88 64 80 66 62 C60 68 54 70 48 70 C42 70 36 68 30 62 Z" ' \
            'fill="#f4f1ea"/>'
    brows = '<path d="M35 49 L43 48 M53 48 L61 49" stroke="#e8e4da" stroke-width="2.4" stroke-linecap="round"/>'
    side = '<path d="M25 56 C24 46 27 40 31 37 L31 54 Z M71 56 C72 46 69 40 65 37 L65 54 Z" fill="#e8e4da"/>'
    hat = '<path d="M27 37 C30 25 40 21 48 21 C56 21 66 25 69 37 Z" fill="#4a5a44"/>' \
          '<rect x="24" y="35" width="48" height="5" rx="2.5" fill="#3a4836"/>'
    return (_backdrop("#7fbf9a", "3") + _shoulders("#6b4f3a") + f'<circle cx="48" cy="54" r="23" fill="{SKIN}"/>' +
            side + hat + brows + _eyes(56, 9, 2.2) + _cheeks(63) + beard +
            '<path d="M41 66 Q48 70 55 66" fill="none" stroke="#d8d2c4" stroke-width="2"/>')


def _girl_long() -> str:
    back = '<path d="M22 60 C18 34 32 26 48 26 C64 26 78 34 74 60 L76 86 L20 86 Z" fill="#2d2140"/>'
    front = '<path d="M26 52 C26 36 36 30 48 30 C58 30 68 35 70 50 C62 47 56 42 52 36 C46 44 36 49 26 52 Z" ' \
            'fill="#2d2140"/><circle cx="66" cy="38" r="3.2" fill="#f2a39a"/>'
    return _person("#a98bd6", "#f3ead5", back, front, ident="4")


def _panda() -> str:
    return (_backdrop("#9ed3c7", "5") +
            '<circle cx="26" cy="32" r="10" fill="#222"/><circle cx="70" cy="32" r="10" fill="#222"/>'
            '<ellipse cx="48" cy="56" rx="30" ry="27" fill="#fbfbf7"/>'
            '<ellipse cx="37" cy="52" rx="7" ry="9" fill="#222" transform="rotate(25 37 52)"/>'
            '<ellipse cx="59" cy="52" rx="7" ry="9" fill="#222" transform="rotate(-25 59 52)"/>'
            '<circle cx="38" cy="52" r="2.4" fill="#fff"/><circle cx="58" cy="52" r="2.4" fill="#fff"/>'
            '<ellipse cx="48" cy="64" rx="4" ry="3" fill="#222"/>'
            '<path d="M43 70 Q48 74 53 70" fill="none" stroke="#222" stroke-width="2" stroke-linecap="round"/>'
            + _cheeks(66, 19))


def _cat() -> str:
    fur = "#f0a04b"
    return (_backdrop("#6fa8dc", "6") +
            f'<path d="M22 46 L26 20 L42 34 Z M74 46 L70 20 L54 34 Z" fill="{fur}"/>'
            '<path d="M27 40 L28 27 L37 35 Z M69 40 L68 27 L59 35 Z" fill="#f7c9a8"/>'
            f'<ellipse cx="48" cy="56" rx="29" ry="26" fill="{fur}"/>'
            '<path d="M48 31 L45 40 M40 32 L40 39 M56 32 L56 39" stroke="#c9762a" stroke-width="2.4" '
            'stroke-linecap="round"/>'
            '<ellipse cx="48" cy="67" rx="13" ry="9" fill="#fff3e4"/>'
            '<ellipse cx="38" cy="54" rx="3.4" ry="4.4" fill="#2f4a2a"/><ellipse cx="58" cy="54" rx="3.4" ry="4.4" '
            'fill="#2f4a2a"/><circle cx="39" cy="53" r="1.1" fill="#fff"/><circle cx="59" cy="53" r="1.1" fill="#fff"/>'
            '<path d="M45 62 L51 62 L48 65 Z" fill="#d9646a"/>'
            '<path d="M48 65 Q45 70 42 68 M48 65 Q51 70 54 68" fill="none" stroke="#7a4a2a" stroke-width="1.5"/>'
            '<path d="M30 64 L18 62 M30 67 L19 69 M66 64 L78 62 M66 67 L77 69" stroke="#7a4a2a" '
            'stroke-width="1.2"/>')


def _fox() -> str:
    fur = "#e2672b"
    return (_backdrop("#2f4f6f", "7") +
            f'<path d="M20 48 L24 16 L44 36 Z M76 48 L72 16 L52 36 Z" fill="{fur}"/>'
            '<path d="M25 40 L27 24 L38 35 Z M71 40 L69 24 L58 35 Z" fill="#3a2218"/>'
            f'<path d="M18 46 C22 34 34 30 48 30 C62 30 74 34 78 46 C74 62 60 78 48 80 C36 78 22 62 18 46 Z" '
            f'fill="{fur}"/>'
            '<path d="M18 46 C28 52 40 60 48 80 C36 78 22 62 18 46 Z M78 46 C68 52 56 60 48 80 C60 78 74 62 78 46 Z" '
            'fill="#fff3e6"/>'
            '<ellipse cx="38" cy="52" rx="3" ry="3.6" fill="#2a2522"/><ellipse cx="58" cy="52" rx="3" ry="3.6" '
            'fill="#2a2522"/><circle cx="48" cy="76" r="3.4" fill="#2a2522"/>')


def _rabbit() -> str:
    return (_backdrop("#f6c28b", "8") +
            '<ellipse cx="36" cy="24" rx="7" ry="20" fill="#fbfaf6" transform="rotate(-10 36 24)"/>'
            '<ellipse cx="60" cy="24" rx="7" ry="20" fill="#fbfaf6" transform="rotate(10 60 24)"/>'
            '<ellipse cx="36" cy="25" rx="3.4" ry="14" fill="#f4b6c2" transform="rotate(-10 36 25)"/>'
            '<ellipse cx="60" cy="25" rx="3.4" ry="14" fill="#f4b6c2" transform="rotate(10 60 25)"/>'
            '<ellipse cx="48" cy="60" rx="27" ry="24" fill="#fbfaf6"/>'
            + _eyes(56, 10, 3) +
            '<path d="M45 64 L51 64 L48 67 Z" fill="#e58a9a"/>'
            '<path d="M48 67 L48 70 M48 70 Q44 73 42 71 M48 70 Q52 73 54 71" fill="none" stroke="#8a6a6a" '
            'stroke-width="1.4"/>' + _cheeks(65, 17))


def _tiger() -> str:
    fur = "#f2a93b"
    stripes = ('<path d="M48 33 L48 42 M40 35 L42 42 M56 35 L54 42 M22 54 L31 55 M21 61 L30 60 '
               'M74 54 L65 55 M75 61 L66 60" stroke="#3a2a1a" stroke-width="2.6" stroke-linecap="round"/>')
    return (_backdrop("#5aa469", "9") +
            f'<circle cx="26" cy="34" r="9" fill="{fur}"/><circle cx="70" cy="34" r="9" fill="{fur}"/>'
            '<circle cx="26" cy="34" r="4.5" fill="#fff3e0"/><circle cx="70" cy="34" r="4.5" fill="#fff3e0"/>'
            f'<ellipse cx="48" cy="57" rx="29" ry="26" fill="{fur}"/>' + stripes +
            '<ellipse cx="48" cy="68" rx="14" ry="10" fill="#fff3e0"/>' + _eyes(53, 10, 3) +
            '<path d="M44 62 L52 62 L48 66 Z" fill="#3a2a1a"/>'
            '<path d="M48 66 Q44 71 41 69 M48 66 Q52 71 55 69" fill="none" stroke="#3a2a1a" stroke-width="1.6"/>')


def _monkey() -> str:
    fur = "#8a5a3b"
    return (_backdrop("#e9c46a", "10") +
            f'<circle cx="20" cy="54" r="10" fill="{fur}"/><circle cx="76" cy="54" r="10" fill="{fur}"/>'
            '<circle cx="20" cy="54" r="5.5" fill="#f1c9a0"/><circle cx="76" cy="54" r="5.5" fill="#f1c9a0"/>'
            f'<circle cx="48" cy="52" r="28" fill="{fur}"/>'
            '<path d="M30 52 C30 42 38 38 44 42 C46 43 50 43 52 42 C58 38 66 42 66 52 C70 62 62 76 48 76 '
            'C34 76 26 62 30 52 Z" fill="#f1c9a0"/>' + _eyes(51, 8, 2.8) +
            '<circle cx="45" cy="60" r="1.2" fill="#5a3a2a"/><circle cx="51" cy="60" r="1.2" fill="#5a3a2a"/>'
            + _smile(65, 8, "#8a3a2a"))


FACES = [_default, _boy, _girl_buns, _elder, _girl_long, _panda, _cat, _fox, _rabbit, _tiger, _monkey]


def pictures() -> list[Picture]:
    heads = [Picture(f"avatar/{i}.jpg", SIZE, SIZE, draw()) for i, draw in enumerate(FACES)]
    stencil = Picture("avatar/stencil.png", SIZE, SIZE, f'<circle cx="48" cy="48" r="48" fill="#ffffff"/>')
    return heads + [stencil]
