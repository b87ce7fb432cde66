"""Every picture, sheet, sound, shader, font and data file that the code or a layout names by a literal exists in
the built asset folder, as a file or as a frame of one of its sheets.

    asset_names.py SOURCE_DIR ASSET_DIR
"""
import pathlib
import re
import sys

NAME = re.compile(r'"([A-Za-z0-9_./-]+\.(?:png|jpg|plist|xml|ogg|fsh|vsh|ttf|ttc|json))"')
FRAME = re.compile(r"<key>([^<]+\.(?:png|jpg))</key>")
# Files of the writable directory, which the client writes itself, and a product file that nothing reads.
NOT_SHIPPED = {
    "account.json",
    "benefit.json",
    "gamelist.json",
    "week_match_default.png",
    "xml/product.xml",
}


def main(source: pathlib.Path, assets: pathlib.Path) -> int:
    present = {str(p.relative_to(assets)) for p in assets.rglob("*") if p.is_file()}
    for sheet in assets.rglob("*.plist"):
        present.update(FRAME.findall(sheet.read_text(encoding="utf-8", errors="replace")))
    if not present:
        print(f"no assets under {assets}")
        return 1
    named = {}
    files = list((source / "src").rglob("*.cpp")) + list((source / "src").rglob("*.h"))
    files += list((source / "assets").rglob("*.xml"))
    for path in files:
        for name in NAME.findall(path.read_text(encoding="utf-8", errors="replace")):
            named.setdefault(name, path.relative_to(source))
    missing = sorted(n for n in named if n not in present and n not in NOT_SHIPPED)
    for name in missing:
        print(f"{named[name]}: {name} is not in {assets}")
    print(f"{len(named)} names checked, {len(missing)} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])))
