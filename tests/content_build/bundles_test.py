"""The packing of content bundles, on bundles of its own, and the bundles that the build has packed."""

import json
import os
import struct
import tempfile
import unittest
import zlib
from pathlib import Path

import pack_bundles
from build_cache import ContentError

SQUARE = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6" data-pivot="0.5 0"><rect width="6" height="6"/></svg>'
INSTRUMENTS = {"beep": {"partials": [[1, 1, 4]], "attack": 0.005, "release": 0.05}}


def entries(data):
    """[(kind, name, info, bytes)] of a bundle file, read as the game reads it."""
    magic, version, count = struct.unpack_from("<8sII", data)
    assert (magic, version) == (b"LWBUNDLE", 1)
    position, result = 16, []
    for _ in range(count):
        kind, name_length, info_length, offset, size = struct.unpack_from("<BHHII", data, position)
        position += 13
        name = data[position : position + name_length].decode()
        info = data[position + name_length : position + name_length + info_length].decode()
        position += name_length + info_length
        result.append((kind, name, info, data[offset : offset + size]))
    return result


class BundlePackingTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        os.environ["XDG_CACHE_HOME"] = str(self.root / "cache")
        self.bundles, self.output = self.root / "bundles", self.root / "output"
        (self.root / "instruments.json").write_text(json.dumps(INSTRUMENTS))

    def bundle(self, key, files):
        folder = self.bundles / key
        folder.mkdir(parents=True)
        for name, text in files.items():
            (folder / name).write_text(text)

    def build(self):
        pack_bundles.build(self.bundles, self.root / "instruments.json", self.output)
        return json.loads((self.output / "index.json").read_text())

    def test_packs_images_sounds_and_records_and_lists_their_checksums(self):
        sounds = {"ding": {"step": 0.1, "peak": 0.3, "parts": [{"instrument": "beep", "notes": "C5"}]}}
        self.bundle("em_7", {"bundle.json": '{"Version": 3}', "box.svg": SQUARE, "sounds.json": json.dumps(sounds),
                             "event.json": '{"Title": "x"}'})
        self.bundle("other", {"bundle.json": '{"Version": 0}'})
        index = self.build()
        data = (self.output / "em_7").read_bytes()
        self.assertEqual(index, [{"Key": "em_7", "Version": 3, "Crc": zlib.crc32(data)},
                                 {"Key": "other", "Version": 0, "Crc": zlib.crc32((self.output / "other").read_bytes())}])
        packed = entries(data)
        self.assertEqual([(kind, name, info) for kind, name, info, _ in packed],
                         [(0, "box", "10 6 0 0 0 0 0.5 0"), (1, "ding", ""), (2, "event", "")])
        self.assertEqual(struct.unpack(">II", packed[0][3][16:24]), (20, 12), "images are drawn at twice their size")
        self.assertEqual(packed[1][3][:4], b"RIFF")
        self.assertEqual(packed[2][3], b'{"Title": "x"}')

    def test_a_build_draws_and_synthesises_again_only_what_has_changed(self):
        def ding(note):
            return json.dumps({"ding": {"step": 0.1, "peak": 0.3, "parts": [{"instrument": "beep", "notes": note}]}})

        self.bundle("em", {"bundle.json": '{"Version": 1}', "box.svg": SQUARE, "sounds.json": ding("C5")})
        self.build()
        first = (self.output / "em").read_bytes()
        made = []
        for module, name in ((pack_bundles.synthesiser, "make_effect"), (pack_bundles, "rasterise")):
            original = getattr(module, name)
            self.addCleanup(setattr, module, name, original)
            setattr(module, name, lambda *arguments, name=name, original=original: made.append(name) or original(*arguments))
        self.build()
        self.assertEqual(((self.output / "em").read_bytes(), made), (first, []))
        (self.bundles / "em" / "sounds.json").write_text(ding("E5"))
        self.build()
        self.assertEqual(made, ["make_effect"])
        self.assertNotEqual(entries((self.output / "em").read_bytes())[1][3], entries(first)[1][3])

    def test_a_bundle_that_is_gone_leaves_the_output(self):
        self.bundle("em_7", {"bundle.json": '{"Version": 1}'})
        self.build()
        (self.bundles / "em_7" / "bundle.json").unlink()
        (self.bundles / "em_7").rmdir()
        self.assertEqual(self.build(), [])
        self.assertEqual(sorted(path.name for path in self.output.iterdir()), ["index.json"])

    def test_refuses_names_that_are_no_plain_file_name_and_bad_versions(self):
        for key, manifest in ((".hidden", '{"Version": 1}'), ("a..b", '{"Version": 1}'), ("em", '{"Version": -1}'),
                              ("em", '{"Version": true}'), ("em", "{}")):
            with self.subTest(key=key, manifest=manifest):
                self.bundle(key, {"bundle.json": manifest})
                with self.assertRaises(ContentError):
                    self.build()
                for path in (self.bundles / key).iterdir():
                    path.unlink()
                (self.bundles / key).rmdir()

    def test_a_look_names_a_whole_mine_variant_that_the_art_has(self):
        (self.root / "art" / "mine").mkdir(parents=True)
        (self.root / "art" / "mine" / "variants.json").write_text(json.dumps({"sky.shape": {"regular": {}, "valley": {}}}))
        (self.bundles / "_looks").mkdir(parents=True)
        self.bundle("em", {"bundle.json": '{"Version": 1}', "look.json": '{"Look": "l"}'})

        def wear(continent):
            looks = {"Order": ["l"], "l": {"Images": {}, "Record": {"Continent": continent}}}
            (self.bundles / "_looks" / "looks.json").write_text(json.dumps(looks))

        wear("valley")
        self.build()
        self.assertEqual(json.loads(entries((self.output / "em").read_bytes())[-1][3]), {"Continent": "valley", "Look": "l"})
        wear("moon")
        with self.assertRaises(ContentError):
            self.build()

    def test_the_build_packed_what_its_index_lists(self):
        output = Path(os.environ["CONTENT"]) / "bundles"
        index = json.loads((output / "index.json").read_text())
        self.assertTrue(index)
        for entry in index:
            data = (output / entry["Key"]).read_bytes()
            self.assertEqual(zlib.crc32(data), entry["Crc"])
            self.assertTrue(entries(data))


if __name__ == "__main__":
    unittest.main()
