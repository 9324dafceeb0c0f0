"""pack_bundles.py BUNDLES_FOLDER ART_INSTRUMENTS_JSON OUTPUT_FOLDER

Packs each folder <key>/ of content bundles into the one file <key>, and lists them all in index.json as
[{"Key", "Version", "Crc"}], the CRC-32 of each file. A folder holds bundle.json ({"Version": n}), pictures (*.svg, as in
content/art, drawn at twice their size), sounds (sounds.json, recipes as in content/audio/sfx.json) and records (any
other *.json). src/backend/bundles/asset_bundle.h describes the file.

A folder whose look.json names a look ({"Look": "candy"}) wears that look of _looks/looks.json besides: its pictures
are drawn from sources of content/art with the look's palette, its sounds are the look's, and its record "event" is the
look's. The record names in "Continent" the whole-mine variant of content/art/mine that the event mine is built of.
Folders whose names begin with "_" hold such shared sources and are no bundles.
"""

import colorsys
import json
import re
import struct
import zlib
from pathlib import Path

import synthesiser
from build_art import rasterise, read_metrics, with_shared_files
from build_cache import ContentError, digest, read_json, remembered, run, write_if_changed

MAGIC = b"LWBUNDLE"
FORMAT = 1
IMAGE, SOUND, RECORD = 0, 1, 2
KEY = re.compile(r"[A-Za-z0-9_-][A-Za-z0-9_.-]*")


def pack(entries):
    """The bytes of a bundle file of [(kind, name, info, data)]."""
    names = [(name.encode(), info.encode()) for _, name, info, _ in entries]
    table_size = 16 + sum(13 + len(name) + len(info) for name, info in names)
    table, blobs, offset = [], [], table_size
    for (kind, _, _, data), (name, info) in zip(entries, names):
        table.append(struct.pack("<BHHII", kind, len(name), len(info), offset, len(data)) + name + info)
        blobs.append(data)
        offset += len(data)
    return MAGIC + struct.pack("<II", FORMAT, len(entries)) + b"".join(table) + b"".join(blobs)


class Cache:
    """Pictures and sounds made by an earlier build, from the same sources: a build that changes no bundle repeats
    none of the drawing and synthesising, which are nearly all of its time."""

    def __init__(self, output, instruments):
        self.output, self.instruments = output, instruments
        self.program = Path(synthesiser.__file__).read_text()

    def picture(self, path, files, metrics):
        size = [round(metrics[0] * 2), round(metrics[1] * 2)]
        return remembered(self.output, digest(files, size), lambda: rasterise(path, files, *size))

    def sound(self, where, recipe):
        def make():
            try:
                return synthesiser.make_effect(recipe, self.instruments)
            except (KeyError, ValueError, IndexError, TypeError) as error:
                raise ContentError(f"{where}: {error}") from None

        return remembered(self.output, digest(self.program, recipe, self.instruments), make)


def images_of(folder, cache):
    shared = {path.name: path.read_text() for path in folder.glob("_*") if path.suffix in (".svg", ".css")}
    for path in sorted(folder.glob("[!_]*.svg")):
        files = with_shared_files(path.name, path.read_text(), shared)
        metrics = read_metrics(path, files[path.name])
        info = " ".join(f"{number:g}" for number in metrics)
        yield IMAGE, path.stem, info, cache.picture(path, files, metrics)


COLOUR = re.compile(r"#[0-9a-fA-F]{6}\b")


def tinted(text, palette):
    """Every colour of the text turned by the palette's hue and saturation; greys and the outline stay."""
    hue, saturation = palette.get("Hue", 0) / 360, palette.get("Saturation", 1)

    def turn(match):
        red, green, blue = (int(match[0][i:i + 2], 16) / 255 for i in (1, 3, 5))
        h, lightness, s = colorsys.rgb_to_hls(red, green, blue)
        if s < 0.15 or lightness < 0.2:
            return match[0]
        red, green, blue = colorsys.hls_to_rgb((h + hue) % 1, lightness, min(1, s * saturation))
        return "#" + "".join(f"{round(channel * 255):02x}" for channel in (red, green, blue))

    return COLOUR.sub(turn, text)


class Looks:
    """The looks of _looks/looks.json, each picture drawn once however many bundles wear it."""

    def __init__(self, bundles):
        path = bundles / "_looks" / "looks.json"
        self.path, self.art = path, bundles.parent / "art"
        self.looks = read_json(path) if path.exists() else {}
        self.drawn = {}

    def mine_variants(self):
        path = self.art / "mine" / "variants.json"
        return set(read_json(path).get("sky.shape", {})) if path.exists() else set()

    def look(self, folder):
        path = folder / "look.json"
        if not path.exists():
            return None
        name = read_json(path).get("Look")
        if name not in self.looks or name in ("_", "Order"):
            raise ContentError(f"{path}: there is no look {name!r} in {self.path}")
        return name

    def images(self, name, cache):
        look = self.looks[name]
        for image, source in sorted(look["Images"].items()):
            key = (name, image)
            if key not in self.drawn:
                path = self.art / f"{source}.svg"
                if not path.exists():
                    raise ContentError(f"{self.path}: {name}: there is no picture {source}")
                shared = {p.name: p.read_text() for p in path.parent.glob("_*") if p.suffix in (".svg", ".css")}
                files = with_shared_files(path.name, path.read_text(), shared)
                files = {file: tinted(text, look.get("Palette", {})) for file, text in files.items()}
                metrics = read_metrics(path, files[path.name])
                info = " ".join(f"{number:g}" for number in metrics)
                self.drawn[key] = (IMAGE, image, info, cache.picture(path, files, metrics))
            yield self.drawn[key]

    def sounds(self, name, cache):
        for sound, recipe in self.looks[name].get("Sounds", {}).items():
            yield SOUND, sound, "", cache.sound(f"{self.path}: {name}: {sound}", recipe)

    def record(self, name):
        continent = self.looks[name]["Record"].get("Continent")
        if continent is not None and continent not in self.mine_variants():
            raise ContentError(f"{self.path}: {name}: there is no whole-mine variant {continent!r} in content/art/mine")
        yield RECORD, "event", "", json.dumps(self.looks[name]["Record"] | {"Look": name}).encode()


def sounds_of(folder, cache):
    path = folder / "sounds.json"
    for name, recipe in (read_json(path) if path.exists() else {}).items():
        yield SOUND, name, "", cache.sound(f"{path}: {name}", recipe)


def records_of(folder):
    for path in sorted(folder.glob("*.json")):
        if path.name not in ("bundle.json", "sounds.json", "look.json"):
            read_json(path)
            yield RECORD, path.stem, "", path.read_bytes()


def version_of(folder):
    path = folder / "bundle.json"
    if not path.exists():
        raise ContentError(f"{path}: is missing")
    version = read_json(path).get("Version")
    if not isinstance(version, int) or isinstance(version, bool) or not 0 <= version < 2**32:
        raise ContentError(f"{path}: Version must be a whole number from 0 to {2**32 - 1}")
    return version


def build(bundles, instruments_path, output):
    cache = Cache(output, read_json(instruments_path))
    index = []
    looks = Looks(bundles)
    folders = sorted(path for path in bundles.iterdir() if path.is_dir()) if bundles.exists() else []
    for folder in (folder for folder in folders if not folder.name.startswith("_")):
        if not KEY.fullmatch(folder.name) or ".." in folder.name:
            raise ContentError(f"{folder}: a bundle's name is a plain file name of letters, digits, '_', '-' and '.'")
        entries = [*images_of(folder, cache), *sounds_of(folder, cache), *records_of(folder)]
        if look := looks.look(folder):
            entries += [*looks.images(look, cache), *looks.sounds(look, cache), *looks.record(look)]
        data = pack(entries)
        path = output / folder.name
        if not path.exists() or path.read_bytes() != data:
            output.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
        index.append({"Key": folder.name, "Version": version_of(folder), "Crc": zlib.crc32(data)})
    for stale in output.glob("*") if output.exists() else []:
        if stale.name != "index.json" and stale.name not in {entry["Key"] for entry in index}:
            stale.unlink()
    write_if_changed(output / "index.json", json.dumps(index, indent=2) + "\n")


if __name__ == "__main__":
    run(build)
