"""The art build, on a sheet of its own."""

import json
import os
import struct
import tempfile
import unittest
from pathlib import Path

import build_art
from build_cache import ContentError


def svg(body, attributes=""):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6" {attributes}>{body}</svg>'


def square(colour):
    return f'<rect id="square" width="6" height="6" fill="{colour}"/>'


class ArtBuildTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        os.environ["XDG_CACHE_HOME"] = str(self.root / "cache")
        self.sheet, self.output = self.root / "art" / "gems", self.root / "output"
        self.sheet.mkdir(parents=True)
        (self.root / "inline.json").write_text("{}")

    def build(self, files):
        for name, text in files.items():
            (self.sheet / name).write_text(text)
        build_art.build(self.root / "art", self.root / "inline.json", self.output)
        return (self.output / "index.tsv").read_text().splitlines()

    def png(self, name, definition="sd"):
        return (self.output / definition / "gems" / f"{name}.png").read_bytes()

    def test_lists_metrics_and_draws_both_definitions(self):
        index = self.build({"box.svg": svg(square("#ff0000"), 'data-slice="1 2 3 4" data-pivot="0.5 0"')})
        self.assertEqual(index, ["gems/box\t10\t6\t1\t2\t3\t4\t0.5\t0"])
        self.assertEqual([struct.unpack(">II", self.png("box", d)[16:24]) for d in ("sd", "hd")], [(10, 6), (20, 12)])

    def test_variants_swap_colours_at_once_also_in_shared_files(self):
        swap = {"#ff0000": "#0000ff", "#0000ff": "#00ff00"}
        index = self.build({
            "_shapes.svg": svg(square("#FF0000")),
            "icon.cut.svg": svg('<use href="_shapes.svg#square"/>'),
            "blue.svg": svg(square("#0000ff")),
            "variants.json": json.dumps({"icon.cut, blue": {"swapped": swap}}),
        })
        self.assertEqual([row.split()[0] for row in index], ["gems/blue", "gems/blue_swapped", "gems/icon_swapped"])
        self.assertEqual(self.png("icon_swapped"), self.png("blue"))
        self.assertNotEqual(self.png("blue_swapped"), self.png("blue"))

    def test_follows_edits_and_removals(self):
        self.build({"_shapes.svg": svg(square("#ff0000")), "a.svg": svg('<use href="_shapes.svg#square"/>'),
                    "b.svg": svg("")})
        before = self.png("a")
        (self.sheet / "b.svg").unlink()
        self.build({"_shapes.svg": svg(square("#00ff00"))})
        self.assertNotEqual(self.png("a"), before)
        self.assertRaises(FileNotFoundError, self.png, "b")

    def test_a_fault_names_its_file(self):
        for name, text, message in [
            ("a.svg", "<svg>\n<g></svg>", "a.svg:2"),
            ("a.svg", svg("", 'data-slice="6 0 6 0"'), "a.svg:1: data-slice"),
            ("variants.json", '{"absent": {}}', "variants.json: there is no absent.svg"),
        ]:
            with self.subTest(message), self.assertRaisesRegex(ContentError, message):
                self.build({"a.svg": svg(""), name: text})


if __name__ == "__main__":
    unittest.main()
