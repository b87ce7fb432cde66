"""Checks the built asset folder against the names the game loads: the table sheet's frames, the benefit
icons, the table screens' sheets, the kit, the avatars, the fonts and the sounds. The folder comes from
MAHJONG_ASSETS."""

import json
import os
import re
import struct
import sys
import tempfile
import unittest
import zlib
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ASSETS = Path(os.environ.get("MAHJONG_ASSETS", "build/debug/assets"))
SOURCE = Path(__file__).resolve().parents[2]

TILE_VALUES = [*range(1, 10), *range(11, 20), *range(21, 30), *range(31, 38)]
# Body frames and their sizes in pixels (twice the points the table lays them out in).
BODIES = {"Hand_0.png": (128, 194), "PutBack.png": (128, 194), "Hand_1.png": None, "Hand_2.png": None,
          "Hand_3.png": None, "River_02.png": (60, 88), "River_13.png": (76, 70), "Flat_2.png": (60, 88),
          "Flat_13.png": (76, 70), "Stay_Card.png": (128, 194), "Hand_0_Visitor.png": (128, 194),
          "PeishuKuang.png": None, "tableLogo.png": None, "BigLight.png": None, "SmallLight_02.png": None,
          "SmallLight_13.png": None}
OP_BUTTONS = ["tray_guo", "tray_word_chi", "tray_word_peng", "tray_word_gang", "tray_ting", "tray_hu"]
EFFECTS = ["ClickBtnSound", "ClickCardSound", "GameStartSound", "ResultWinSound", "ResultLoseSound",
           "DisCardSound", "CPKOpSound", "DealSound"]
CALLS = [f"{i}-{v}" for i in range(1, 35) for v in (1, 2)] + \
        [f"{c}-{v}" for c in ("chow", "pong", "kong", "anKong", "ting", "win") for v in (1, 2)]
MUSIC = ["Audio/playing.ogg", "Audio/playingInGame.ogg", "HallRes/Sound/HallMusic.ogg"]


def png_size(path: Path) -> tuple[int, int]:
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", data[16:24])


def jpeg_size(path: Path) -> tuple[int, int]:
    data = path.read_bytes()
    if data[:2] != b"\xff\xd8":
        raise AssertionError(f"{path} is not a JPEG")
    i = 2
    while i + 9 < len(data):
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if 0xC0 <= marker <= 0xC2:
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height
        i += 2 + length
    raise AssertionError(f"{path} has no frame header")


def png_pixels(path: Path) -> tuple[int, int, bytes]:
    """Width, height and the RGBA rows of an 8-bit RGBA PNG without interlacing (what the renderer writes)."""
    data = path.read_bytes()
    i, chunks, header = 8, [], None
    while i < len(data):
        length, kind = struct.unpack(">I4s", data[i:i + 8])
        body = data[i + 8:i + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        i += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 6, 0), f"{path}: not 8-bit RGBA"
    raw, stride, rows, previous = zlib.decompress(b"".join(chunks)), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for x in range(4, stride):
                line[x] = (line[x] + line[x - 4]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for x in range(stride):
                line[x] = (line[x] + ((line[x - 4] if x >= 4 else 0) + previous[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a, b, c = (line[x - 4] if x >= 4 else 0), previous[x], (previous[x - 4] if x >= 4 else 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


def picture_size(path: Path) -> tuple[int, int]:
    return jpeg_size(path) if path.suffix == ".jpg" else png_size(path)


def read_plist(path: Path, sources: dict | None = None) -> tuple[dict[str, tuple[int, int, int, int]], str]:
    """Frames by name (x, y, width, height in pixels) and the texture; `sources`, when given, gets each frame's
    whole size. A trimmed frame must lie within its whole picture."""
    root = ElementTree.parse(path).getroot()
    top = root.find("dict")
    sections = dict(zip([k.text for k in top.findall("key")], top.findall("dict")))
    frames = {}
    entries = list(sections["frames"])
    for key, value in zip(entries[0::2], entries[1::2]):
        fields = dict(zip([k.text for k in value.findall("key")], [v for v in value if v.tag != "key"]))
        x, y, w, h = map(int, re.findall(r"-?\d+", fields["frame"].text))
        assert fields["rotated"].tag == "false", key.text
        dx, dy = map(float, re.findall(r"-?[\d.]+", fields["offset"].text))
        sw, sh = map(int, re.findall(r"-?\d+", fields["sourceSize"].text))
        assert w <= sw and h <= sh, key.text
        assert abs(dx) <= (sw - w) / 2 and abs(dy) <= (sh - h) / 2, key.text
        if sources is not None:
            sources[key.text] = (sw, sh)
        frames[key.text] = (x, y, w, h)
    meta = list(sections["metadata"])
    texture = dict(zip([k.text for k in meta[0::2]], [v.text for v in meta[1::2]]))["textureFileName"]
    return frames, texture


class TableSheet(unittest.TestCase):
    def setUp(self):
        self.plist = ASSETS / "Game/Start/Playing.plist"
        self.frames, self.texture = read_plist(self.plist)

    def test_every_face_and_body_is_a_frame_of_the_right_size(self):
        expected = {f"{v}.png": (112, 140) for v in TILE_VALUES}
        expected |= {f"{v}_small.png": (52, 64) for v in TILE_VALUES}
        expected |= BODIES
        expected |= {f"{stem}{state}.png": (260, 260) for stem in OP_BUTTONS for state in (1, 2)}
        for name, size in expected.items():
            with self.subTest(frame=name):
                self.assertIn(name, self.frames)
                if size:
                    self.assertEqual(self.frames[name][2:], size)
        for missing in ("10.png", "20_small.png", "38.png"):
            self.assertNotIn(missing, self.frames)

    def test_frames_lie_inside_the_texture_and_never_overlap(self):
        self.assertEqual(self.texture, "Playing.png")
        width, height = png_size(self.plist.parent / self.texture)
        boxes = sorted(self.frames.items(), key=lambda item: item[1][1])
        for name, (x, y, w, h) in boxes:
            self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height, name)
        for i, (a, (ax, ay, aw, ah)) in enumerate(boxes):
            for b, (bx, by, bw, bh) in boxes[i + 1:]:
                if by >= ay + ah:
                    break
                self.assertFalse(ax < bx + bw and bx < ax + aw, f"{a} overlaps {b}")


class AnimationSheets(unittest.TestCase):
    def test_every_animation_has_its_frames(self):
        wanted = {name: [f"{name}_{i}.png" for i in range(14)] for name in ("chow", "pong", "kong", "start", "ting",
                                                                            "win")}
        wanted["cursor"] = [f"cursor_{i}.png" for i in range(1, 17)]
        for name, frames in wanted.items():
            with self.subTest(sheet=name):
                sources = {}
                found, texture = read_plist(ASSETS / f"Game/Start/{name}.plist", sources)
                self.assertEqual(sorted(found), sorted(frames))
                width, height = png_size(ASSETS / "Game/Start" / texture)
                self.assertLessEqual(max(width, height), 2048)
                self.assertTrue(all(x + w <= width and y + h <= height for x, y, w, h in found.values()))
                if name != "cursor":
                    # Bursts keep their whole 180-point frame, but store only what each frame draws.
                    self.assertEqual(set(sources.values()), {(360, 360)})
                    stored = sum(w * h for _, _, w, h in found.values())
                    self.assertLess(stored, 0.75 * 14 * 360 * 360)


class BenefitSheet(unittest.TestCase):
    def test_the_four_icons_are_square_frames_of_96_points(self):
        frames, texture = read_plist(ASSETS / "HallRes/BenifitIcons.plist")
        self.assertEqual(texture, "BenifitIcons.png")
        names = ["icon_shareToWeChat.png", "icon_timeline.png", "icon_libao.png", "icon_duiju.png"]
        self.assertEqual(sorted(frames), sorted(names))
        width, height = png_size(ASSETS / "HallRes" / texture)
        for name, (x, y, w, h) in frames.items():
            with self.subTest(frame=name):
                self.assertEqual((w, h), (192, 192))
                self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height)


FEATURES = ["zhuangjia", "zimo", "zhanlihu", "jiahu", "piaohu", "baopai", "duibao", "dianpao", "menqing",
            "fengkong"] + [f"{kind}{n}" for kind in ("minggang", "angang") for n in ("", "2", "3", "4")]
STATE_BUTTONS = {"result_again": (440, 144), "result_change": (440, 144), "result_back": (320, 144),
                 "trust_cancel": (400, 128), "side_chat": (160, 160), "side_settings": (160, 160),
                 "side_trust": (160, 160), "side_ranking": (160, 160), "side_expand": (160, 160),
                 "side_collapse": (160, 160),
                 "chow_choice": (400, 232), "table_start": (480, 160), "table_leave": (320, 128),
                 "chat_send": (240, 112), "chat_tab_phrase": (280, 104), "chat_tab_express": (280, 104),
                 "chat_tab_history": (280, 104)}
# The frames each table sheet must hold, with their sizes in pixels.
TABLE_SHEETS = {
    "Game/Start/ResultPoints": {f"fanxing_{f}.png": (224, 80) for f in FEATURES} | {
        "result_winTitle.png": (840, 220), "result_loseTitle.png": (840, 220), "result_flowTitle.png": (840, 220),
        "result_tie.png": (128, 128), "result_earn.png": (128, 128), "result_lose.png": (128, 128),
        "result_bean.png": (88, 88), "result_fen.png": (88, 88), "result_fan.png": (72, 72),
        "result_winIcon.png": (160, 160), "result_panel.png": (400, 320), "result_row.png": (320, 144),
        "result_rowSelf.png": (320, 144)},
    "Game/Start/Expression": {f"e{i:02d}.png": (128, 128) for i in range(51)},
    "shouyou/shouyou0": {
        "player_frame.png": (216, 280), "player_ring.png": (176, 176), "player_info.png": (560, 360),
        "player_ready.png": (112, 112), "player_wan.png": (52, 52), "player_yi.png": (52, 52),
        "player_points.png": (52, 52), "player_coin.png": (56, 56), "table_readyWait.png": (560, 112),
        "chat_window.png": (400, 320), "chat_input.png": (240, 112), "chat_phrase_row.png": (400, 88),
        "chat_line.png": (400, 8)} | {
        f"chat_bubble_{side}.png": (440, 192) for side in ("xia", "you", "shang", "zuo")},
    "shouyouStart/shouyouStart0": {
        "table_dial.png": (264, 264), "light_lan_xia.png": (264, 264), "light_lv_you.png": (264, 264),
        "light_hong_shang.png": (264, 264), "light_huang_zuo.png": (264, 264), "mark_zhuang.png": (80, 80),
        "mark_ting.png": (80, 80), "label_wall.png": (128, 60), "bao_frame.png": (144, 192),
        "label_bao.png": (96, 56), "trust_robot.png": (240, 240), "trust_text.png": (400, 104),
        "side_strip.png": (200, 240), "visitor_banner.png": (480, 104)},
}
for stem, size in STATE_BUTTONS.items():
    sheet = "Game/Start/ResultPoints" if stem.startswith("result_") else \
        "shouyou/shouyou0" if stem.startswith(("table_", "chat_")) else "shouyouStart/shouyouStart0"
    TABLE_SHEETS[sheet] |= {f"{stem}1.png": size, f"{stem}2.png": size}


def frame_pixels(sheet: tuple[int, int, bytes], box: tuple[int, int, int, int]) -> bytes:
    width, _, pixels = sheet
    x, y, w, h = box
    return b"".join(pixels[(row * width + x) * 4:(row * width + x + w) * 4] for row in range(y, y + h))


class TableScreens(unittest.TestCase):
    def setUp(self):
        self.sheets = {name: read_plist(ASSETS / f"{name}.plist") for name in TABLE_SHEETS}

    def test_every_frame_is_there_at_its_size_and_drawn(self):
        for name, wanted in TABLE_SHEETS.items():
            frames, texture = self.sheets[name]
            self.assertEqual(texture, Path(name).name + ".png")
            picture = png_pixels(ASSETS / Path(name).parent / texture)
            for frame, size in wanted.items():
                with self.subTest(sheet=name, frame=frame):
                    self.assertIn(frame, frames)
                    self.assertEqual(frames[frame][2:], size)
                    x, y, w, h = frames[frame]
                    self.assertTrue(x + w <= picture[0] and y + h <= picture[1])
                    # a drawing that failed to render leaves its frame wholly transparent
                    alpha = frame_pixels(picture, frames[frame])[3::4]
                    self.assertGreater(sum(1 for a in alpha if a > 64), w * h // 50)

    def test_frames_of_a_sheet_never_overlap(self):
        for name, (frames, _) in self.sheets.items():
            boxes = sorted(frames.items(), key=lambda item: item[1][1])
            for i, (a, (ax, ay, aw, ah)) in enumerate(boxes):
                for b, (bx, by, bw, bh) in boxes[i + 1:]:
                    if by >= ay + ah:
                        break
                    self.assertFalse(ax < bx + bw and bx < ax + aw, f"{name}: {a} overlaps {b}")

    def test_the_51_expressions_are_distinct_and_nothing_more(self):
        frames, texture = self.sheets["Game/Start/Expression"]
        self.assertEqual(sorted(frames), [f"e{i:02d}.png" for i in range(51)])
        picture = png_pixels(ASSETS / "Game/Start" / texture)
        faces = {frame_pixels(picture, box) for box in frames.values()}
        self.assertEqual(len(faces), 51)

    def test_pressed_buttons_differ_from_normal_ones(self):
        for name, (frames, texture) in self.sheets.items():
            stems = [s for s in STATE_BUTTONS if f"{s}1.png" in frames]
            if not stems:
                continue
            picture = png_pixels(ASSETS / Path(name).parent / texture)
            for stem in stems:
                with self.subTest(button=stem):
                    self.assertNotEqual(frame_pixels(picture, frames[f"{stem}1.png"]),
                                        frame_pixels(picture, frames[f"{stem}2.png"]))


class Files(unittest.TestCase):
    def test_pictures(self):
        self.assertEqual(jpeg_size(ASSETS / "splash.jpg"), (1280, 2272))
        for i in range(11):
            with self.subTest(avatar=i):
                w, h = jpeg_size(ASSETS / f"avatar/{i}.jpg")
                self.assertEqual(w, h)
        stencil = png_size(ASSETS / "avatar/stencil.png")
        self.assertEqual(stencil[0], stencil[1])
        for name in ("Game/checkGang.png", "input_bg.png", "Input.png", "WaittingLayer/barbg.png",
                     "WaittingLayer/bar.png"):
            png_size(ASSETS / name)
        for name in ("Back_Account.jpg", "hallbg.jpg"):
            self.assertEqual(jpeg_size(ASSETS / name), (1280, 2272))
        # eleven distinct faces: no two avatars are the same picture
        avatars = {(ASSETS / f"avatar/{i}.jpg").read_bytes() for i in range(11)}
        self.assertEqual(len(avatars), 11)

    def test_number_fonts_hold_their_cells(self):
        width, height = png_size(ASSETS / "Game/Start/Peishu0.png")
        self.assertEqual((width, height), (11 * 32, 34))  # '/' and the ten digits, 16 x 17 points each
        kit = json.loads((ASSETS / "kit/kit.json").read_text())
        for name, font in kit["numberFonts"].items():
            with self.subTest(font=name):
                w, h = png_size(ASSETS / font["file"])
                self.assertEqual((w, h), (font["cellWidth"] * 2 * len(font["characters"]), font["cellHeight"] * 2))
                self.assertIn(font["first"], ("/", "0", "+", "-"))
                self.assertEqual(font["characters"][0], font["first"])
                # A label finds a cell by the character's distance from the first one.
                codes = [ord(c) for c in font["characters"]]
                self.assertEqual(codes, list(range(codes[0], codes[0] + len(codes))))

    def test_result_number_fonts_are_listed(self):
        fonts = json.loads((ASSETS / "kit/kit.json").read_text())["numberFonts"]
        files = {font["file"]: font["characters"] for font in fonts.values()}
        self.assertEqual(files.get("Game/Start/ResultWinNum.png"), "+,-./0123456789")
        self.assertEqual(files.get("Game/Start/ResultLoseNum.png"), "-./0123456789")
        self.assertEqual(files.get("Game/Start/ResultFanNum.png"), "0123456789")
        self.assertEqual(files.get("Game/Start/ResultScoreNum.png"), "0123456789")

    def test_kit_pictures_exist_and_their_insets_fit(self):
        kit = json.loads((ASSETS / "kit/kit.json").read_text())
        for name in ("button_gold", "button_red", "button_green", "button_grey", "panel_card", "panel_felt",
                     "popup_frame", "input_bg", "tab_on", "tab_off", "check_on", "check_off", "switch_on",
                     "switch_off", "progress_back", "progress_fill"):
            self.assertIn(name, kit["pictures"])
        for name, entry in kit["pictures"].items():
            with self.subTest(picture=name):
                w, h = picture_size(ASSETS / entry["file"])
                scale = entry.get("pixelsPerPoint", 2)
                self.assertEqual((w, h), (entry["width"] * scale, entry["height"] * scale))
                left, top, right, bottom = entry.get("insets", [0, 0, 0, 0])
                self.assertLess(left + right, entry["width"])
                self.assertLess(top + bottom, entry["height"])
                if "pressed" in entry:
                    self.assertEqual(picture_size(ASSETS / entry["pressed"]), (w, h))

    def test_fonts(self):
        self.assertEqual((ASSETS / "fonts/text.ttc").read_bytes()[:4], b"ttcf")
        self.assertEqual((ASSETS / "fonts/title.ttf").read_bytes()[:4], b"\x00\x01\x00\x00")

    def test_sounds_are_ogg_vorbis(self):
        names = [f"Audio/effect/{e}.ogg" for e in EFFECTS] + [f"Audio/{c}.ogg" for c in CALLS] + MUSIC + \
                ["HallRes/Sound/ClickBtnEffect.ogg"]
        for name in names:
            with self.subTest(sound=name):
                data = (ASSETS / name).read_bytes()[:64]
                self.assertEqual(data[:4], b"OggS")
                self.assertIn(b"vorbis", data)
        # two voices, not one voice twice
        self.assertNotEqual((ASSETS / "Audio/5-1.ogg").read_bytes(), (ASSETS / "Audio/5-2.ogg").read_bytes())


class Pipeline(unittest.TestCase):
    """The build step itself: the packer and the record that keeps unchanged outputs from being made again."""

    def setUp(self):
        sys.path.insert(0, str(SOURCE / "art"))

    def test_packer_keeps_frames_apart(self):
        from pipeline import sheet
        from pipeline.svg import Picture
        pictures = [Picture(f"p{i}", 10 + (i * 7) % 40, 5 + (i * 11) % 60, "") for i in range(60)]
        placements, width, height = sheet.pack(pictures)
        boxes = [(p.x, p.y, *p.picture.pixel_size()) for p in placements]
        self.assertEqual(len(boxes), 60)
        for i, (ax, ay, aw, ah) in enumerate(boxes):
            self.assertTrue(ax + aw <= width and ay + ah <= height)
            for bx, by, bw, bh in boxes[i + 1:]:
                self.assertFalse(ax < bx + bw + sheet.PADDING and bx < ax + aw + sheet.PADDING and
                                 ay < by + bh + sheet.PADDING and by < ay + ah + sheet.PADDING)
        with self.assertRaises(ValueError):
            sheet.pack([Picture("same", 4, 4, ""), Picture("same", 4, 4, "")])

    def test_only_changed_outputs_are_made_again(self):
        import build
        with tempfile.TemporaryDirectory() as tmp:
            out, work = Path(tmp) / "out", Path(tmp) / "work"
            made = []

            def one_run(recipes):
                pipeline = build.Pipeline(out, work, None, 2)
                for name, recipe in recipes.items():
                    pipeline.data(name, recipe)
                self.assertEqual(pipeline.run(), [])
                made.append(pipeline.made)

            one_run({"a.txt": "one", "b/c.txt": "two"})
            one_run({"a.txt": "one", "b/c.txt": "two"})
            one_run({"a.txt": "one", "b/c.txt": "three"})
            (out / "a.txt").unlink()
            one_run({"a.txt": "one", "b/c.txt": "three"})
            self.assertEqual(made, [2, 0, 1, 1])
            self.assertEqual((out / "b/c.txt").read_text(), "three")


if __name__ == "__main__":
    unittest.main()
