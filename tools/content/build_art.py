"""build_art.py ART_FOLDER INLINE_SPRITES_JSON OUTPUT_FOLDER

Turns every <sheet>/<name>.svg and its colour variants into sd/ and hd/ PNG files, and lists their metrics in
index.tsv. docs/engine/assets.md describes the sources.
"""

import math
import re
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from xml.etree import ElementTree

from build_cache import ContentError, build_outputs, digest, read_json, run, write_if_changed

DEFINITIONS = {"sd": 1, "hd": 2}
LARGEST_SIDE = 2048
COLOUR = re.compile(r"#[0-9a-fA-F]{6}\b")


def read_metrics(path, text):
    """Width, height, the four slice borders and the pivot."""
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        raise ContentError(f"{path}:{error.position[0]}: {error}") from None

    def numbers(attribute, count, default=""):
        words = root.get(attribute, default).removesuffix("px").replace(",", " ").split()
        if len(words) != count or not all(re.fullmatch(r"-?(\d+\.?\d*|\.\d+)", word) for word in words):
            raise ContentError(f"{path}:1: {attribute} needs {count} plain number(s)")
        return [float(word) for word in words]

    width, height = numbers("width", 1) + numbers("height", 1)
    left, top, right, bottom = borders = numbers("data-slice", 4, "0 0 0 0")
    if not (0 < width <= LARGEST_SIDE and 0 < height <= LARGEST_SIDE):
        raise ContentError(f"{path}:1: width and height must lie between 1 and {LARGEST_SIDE}")
    if min(borders) < 0 or left + right > width or top + bottom > height:
        raise ContentError(f"{path}:1: data-slice does not fit into the picture")
    return [width, height, *borders, *numbers("data-pivot", 2, "0.5 0.5")]


def read_variants(sheet, names):
    """{name: {variant: palette}} of one sheet."""
    path = sheet / "variants.json"
    variants = {name: {} for name in names}
    for key, palettes in (read_json(path) if path.exists() else {}).items():
        for name in map(str.strip, key.split(",")):
            if name not in variants:
                raise ContentError(f"{path}: there is no {name}.svg")
            for variant, palette in palettes.items():
                if not all(COLOUR.fullmatch(str(colour)) for pair in palette.items() for colour in pair):
                    raise ContentError(f"{path}: the colours of {name} {variant} must be written #rrggbb")
                variants[name].setdefault(variant, {}).update({old.lower(): new for old, new in palette.items()})
    return variants


def with_shared_files(name, text, shared):
    """{file name: text} of a picture, which comes first, and of the shared files that it reaches."""
    files = {name: text}
    while reached := {key: shared[key] for key in shared.keys() - files.keys() if key in "".join(files.values())}:
        files.update(sorted(reached.items()))
    return files


def recolour(files, palette):
    return {name: COLOUR.sub(lambda old: palette.get(old[0].lower(), old[0]), text) for name, text in files.items()}


def rasterise(path, files, width, height):
    with tempfile.TemporaryDirectory() as folder:
        for name, text in files.items():
            (Path(folder) / name).write_text(text)
        command = ["rsvg-convert", f"--width={width}", f"--height={height}", Path(folder) / path.name]
        result = subprocess.run(command, capture_output=True, check=False)
    if result.returncode != 0:
        raise ContentError(f"{path}: {result.stderr.decode().strip()}")
    return result.stdout


def sprites_of(art, sheet):
    """Yields (sprite name, source path, files to draw, metrics)."""
    shared = {path.name: path.read_text() for path in sheet.glob("_*") if path.suffix in (".svg", ".css")}
    paths = sorted(sheet.glob("[!_]*.svg"))
    variants = read_variants(sheet, [path.stem for path in paths])
    for path in paths:
        stem, is_template, _ = path.stem.partition(".")
        name = (sheet.relative_to(art) / stem).as_posix()
        files = with_shared_files(path.name, path.read_text(), shared)
        metrics = read_metrics(path, files[path.name])
        if not is_template:
            yield name, path, files, metrics
        for variant, palette in variants[path.stem].items():
            yield f"{name}_{variant}", path, recolour(files, palette), metrics


def build(art, inline_sprites, output):
    jobs, index = {}, {}
    for sheet in sorted({path.parent for path in art.rglob("[!_]*.svg")}):
        for name, path, files, metrics in sprites_of(art, sheet):
            if name in index:
                raise ContentError(f"{path}: a second sprite is called {name}")
            index[name] = "\t".join([name, *(f"{number:g}" for number in metrics)]) + "\n"
            for folder, scale in DEFINITIONS.items():
                size = [math.ceil(side * scale) for side in metrics[:2]]
                jobs[f"{folder}/{name}.png"] = (digest(files, size), rasterise, (path, files, *size))
    build_outputs(output, jobs, ThreadPoolExecutor)
    write_if_changed(output / "index.tsv", "".join(index.values()))
    inline = read_json(inline_sprites)
    write_if_changed(output / "inline.tsv", "".join(f"{key}\t{name}\n" for key, name in inline.items()))


if __name__ == "__main__":
    run(build)
