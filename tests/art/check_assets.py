"""Checks the built asset folder against the names the game loads: the table sheet's frames, the benefit
icons, the kit, the avatars, the fonts and the sounds. The folder comes from MAHJONG_ASSETS."""

import json
import os
import re
import struct
import sys
import tempfile
import unittest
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


def picture_size(path: Path) -> tuple[int, int]:
    return jpeg_size(path) if path.suffix == ".jpg" else png_size(path)


def read_plist(path: Path) -> tuple[dict[str, tuple[int, int, int, int]], str]:
    root = ElementTree.parse(path).getroot()
    top = root.find("dict")
    sections = dict(zip([k.text for k in top.findall("key")], top.findall("dict")))
    frames = {}
    entries = list(sections["frames"])
    for key, value in zip(entries[0::2], entries[1::2]):
        fields = dict(zip([k.text for k in value.findall("key")], [v for v in value if v.tag != "key"]))
        x, y, w, h = map(int, re.findall(r"-?\d+", fields["frame"].text))
        assert fields["rotated"].tag == "false", key.text
        assert fields["offset"].text == "{0,0}", key.text
        assert fields["sourceSize"].text == f"{{{w},{h}}}", key.text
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
                found, texture = read_plist(ASSETS / f"Game/Start/{name}.plist")
                self.assertEqual(sorted(found), sorted(frames))
                width, height = png_size(ASSETS / "Game/Start" / texture)
                self.assertLessEqual(max(width, height), 2048)
                self.assertTrue(all(x + w <= width and y + h <= height for x, y, w, h in found.values()))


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
                self.assertIn(font["first"], ("/", "0"))
                self.assertEqual(font["characters"][0], font["first"])

    def test_kit_pictures_exist_and_their_insets_fit(self):
        kit = json.loads((ASSETS / "kit/kit.json").read_text())
        for name in ("button_gold", "button_red", "button_green", "button_grey", "panel_card", "panel_felt",
                     "popup_frame", "input_bg", "tab_on", "tab_off", "check_on", "check_off", "switch_on",
                     "switch_off", "progress_back", "progress_fill"):
            self.assertIn(name, kit["pictures"])
        for name, entry in kit["pictures"].items():
            with self.subTest(picture=name):
                w, h = picture_size(ASSETS / entry["file"])
                self.assertEqual((w, h), (entry["width"] * 2, entry["height"] * 2))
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
