#!/usr/bin/env python3
"""Renders the game's art into an asset folder: pictures, sprite sheets, sounds, fonts and the shipped assets.

Every output remembers a digest of what made it (its drawing, its recipe, the tools' switches); an output whose
digest has not changed is left alone, so a second run with nothing changed renders nothing. Standard library only.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from pipeline import (avatars, benefits, board, effects, hallpages, kit, lobby, login, matches, sheet,  # noqa: E402
                      sounds, splash, svg, table, tasks, tiles, vip)

# Bump to force everything to be made again (a change in how outputs are written).
FORMAT_VERSION = "1"
JPEG_QUALITY = "90"


class Pipeline:
    def __init__(self, out: Path, work: Path, jpeg_tool: str | None, jobs: int):
        self.out, self.work, self.jpeg_tool, self.jobs = out, work, jpeg_tool, jobs
        self.manifest_path = work / "manifest.json"
        try:
            self.manifest = json.loads(self.manifest_path.read_text())
        except (OSError, ValueError):
            self.manifest = {}
        self.fresh: dict[str, str] = {}
        self.tasks: list[tuple[str, object]] = []
        self.made = 0

    def add(self, output: str, recipe: str, task):
        """Schedules task (a callable writing `output`) unless the same recipe made the file already."""
        digest = hashlib.sha256((FORMAT_VERSION + recipe).encode()).hexdigest()
        self.fresh[output] = digest
        if self.manifest.get(output) == digest and (self.out / output).exists():
            return
        self.tasks.append((output, task))

    def run(self):
        failures = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            futures = {pool.submit(task): output for output, task in self.tasks}
            for future in concurrent.futures.as_completed(futures):
                output = futures[future]
                try:
                    future.result()
                    self.manifest[output] = self.fresh[output]
                    self.made += 1
                except Exception as error:  # one bad output must not hide the others
                    failures.append(f"{output}: {error}")
                    self.manifest.pop(output, None)
        self.work.mkdir(parents=True, exist_ok=True)
        self.manifest_path.write_text(json.dumps(self.manifest, indent=0, sort_keys=True))
        return failures

    # ------------------------------------------------------------------------------------------- tasks --

    def target(self, output: str) -> Path:
        path = self.out / output
        path.parent.mkdir(parents=True, exist_ok=True)
        return path

    def render(self, document: str, png: Path):
        """SVG text to a PNG through rsvg-convert, which sizes the picture from the document."""
        png.parent.mkdir(parents=True, exist_ok=True)
        with tempfile.NamedTemporaryFile("w", suffix=".svg", dir=self.work, delete=False, encoding="utf-8") as f:
            f.write(document)
        try:
            run(["rsvg-convert", "--format=png", f"--output={png}.part", f.name])
            os.replace(f"{png}.part", png)
        finally:
            os.unlink(f.name)

    def picture(self, picture: svg.Picture):
        document = svg.standalone(picture)
        if picture.name.endswith(".jpg"):
            self.add(picture.name, document + "jpeg" + str(self.jpeg_tool is not None),
                     lambda: self.jpeg(document, picture.name))
        else:
            self.add(picture.name, document, lambda: self.render(document, self.target(picture.name)))

    def jpeg(self, document: str, output: str):
        """A JPEG through the build's encoder; without one, the PNG itself under the .jpg name (picture loaders
        tell formats apart by their content)."""
        png = self.work / "jpeg" / (output + ".png")
        self.render(document, png)
        target = self.target(output)
        if self.jpeg_tool:
            run([self.jpeg_tool, str(png), f"{target}.part", JPEG_QUALITY])
            os.replace(f"{target}.part", target)
        else:
            shutil.copyfile(png, target)

    def sprite_sheet(self, name: str, pictures: list[svg.Picture]):
        """`name`.png and `name`.plist; the plist names its texture relative to its own folder."""
        placements, width, height = sheet.pack(pictures)
        document = sheet.sheet_svg(placements, width, height)
        texture = Path(name).name + ".png"
        listing = sheet.plist(placements, texture)

        def make():
            self.render(document, self.target(name + ".png"))
            self.target(name + ".plist").write_text(listing, encoding="utf-8")

        self.add(name + ".png", document + listing, make)

    def sound(self, output: str, steps: list[list[str]]):
        """Runs a recipe: commands whose {out} is the output and {tmp} a scratch folder of the task."""

        def make():
            target = self.target(output)
            with tempfile.TemporaryDirectory(dir=self.work) as tmp:
                part = str(target) + ".part.ogg"
                for step in steps:
                    run([arg.replace("{out}", part).replace("{tmp}", tmp) for arg in step])
                os.replace(part, target)

        self.add(output, json.dumps(steps), make)

    def data(self, output: str, content: str):
        self.add(output, content, lambda: self.target(output).write_text(content, encoding="utf-8"))


def run(command: list[str]):
    # The encoder may be built with the leak checker on; what a one-shot tool leaves behind is no fault.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]} failed ({result.returncode}): {result.stderr.strip()[:400]}")


def link_font(source: Path, target: Path):
    """A symbolic link to the installed font; a copy where links cannot be made."""
    target.parent.mkdir(parents=True, exist_ok=True)
    if target.is_symlink() and os.readlink(target) == str(source):
        return
    if target.exists() or target.is_symlink():
        target.unlink()
    try:
        target.symlink_to(source)
    except OSError:
        shutil.copyfile(source, target)


def copy_tree(source: Path, target: Path):
    """Copies the shipped assets, skipping files that are already the same."""
    if not source.is_dir():
        return
    for path in sorted(source.rglob("*")):
        if path.is_dir():
            continue
        destination = target / path.relative_to(source)
        if destination.exists() and destination.stat().st_size == path.stat().st_size and \
                destination.read_bytes() == path.read_bytes():
            continue
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(path, destination)




def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, help="the asset folder to fill")
    parser.add_argument("--work", type=Path, help="scratch folder and record of what was made")
    parser.add_argument("--assets", type=Path, help="hand-written assets copied as they are")
    parser.add_argument("--jpeg-tool", help="program converting a PNG to a JPEG: IN OUT QUALITY")
    parser.add_argument("--text-font", type=Path, help="font file for texts (fonts/text.ttc)")
    parser.add_argument("--title-font", type=Path, help="font file for titles and tiles (fonts/title.ttf)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--stamp", type=Path, help="touched after a complete run")
    parser.add_argument("--contact", type=Path, help="also write a contact sheet of every picture here")
    args = parser.parse_args()

    started = time.monotonic()
    work = args.work or args.out.parent / "art-work"
    work.mkdir(parents=True, exist_ok=True)
    pipeline = Pipeline(args.out, work, args.jpeg_tool, max(1, args.jobs))

    playing = tiles.faces() + tiles.bodies() + [effects.table_logo(), *effects.op_buttons(), *effects.lights()]
    pipeline.sprite_sheet("Game/Start/Playing", playing)
    for name, frames in {**effects.sheets(), **lobby.sheets()}.items():
        pipeline.sprite_sheet(name, frames)
    pipeline.sprite_sheet(benefits.SHEET, benefits.pictures())
    pipeline.sprite_sheet(vip.SHEET, vip.pictures())
    for name, frames in table.sheets().items():
        pipeline.sprite_sheet(name, frames)
    pipeline.sprite_sheet("LoginUI/LoginUI", login.sheet())
    pipeline.sprite_sheet(hallpages.BULLETIN_SHEET, hallpages.bulletin_sheet())
    singles = [splash.picture(), tiles.wild_mark(), *kit.pictures(), *kit.aliases(), *avatars.pictures(),
               *hallpages.pictures(), *hallpages.switch_pictures(),
               *[kit.number_font(font) for font in table.RESULT_FONTS], *tasks.pictures(), *matches.pictures(),
               benefits.highlight()]
    for picture in singles:
        pipeline.picture(picture)
    pipeline.data("kit/kit.json", kit.manifest((*table.RESULT_FONTS, *matches.FONTS)))
    for output, steps in sounds.recipes():
        pipeline.sound(output, steps)

    failures = pipeline.run()
    for source, name in ((args.text_font, "fonts/text.ttc"), (args.title_font, "fonts/title.ttf")):
        if source is None:
            continue
        if source.exists():
            link_font(source, args.out / name)
        else:
            failures.append(f"{name}: font {source} not found")
    if args.assets:
        copy_tree(args.assets, args.out)
    if args.contact:
        table_art = [p for frames in table.sheets().values() for p in frames]
        pipeline.render(board.board([p for p in singles if p.width < 400] + benefits.pictures() + table_art),
                        args.contact)

    for failure in failures:
        print(f"art: {failure}", file=sys.stderr)
    if failures:
        return 1
    if args.stamp:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.touch()
    print(f"art: {pipeline.made} of {len(pipeline.fresh)} outputs made in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
