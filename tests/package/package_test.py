"""Installs the built game as a player does, into a fresh folder, and reads what the install laid out."""

import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

BUILD = Path(os.environ["LODEWORKS_BUILD"]).resolve()
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "package"))
import package_files  # noqa: E402


def desktop_command(value):
    """The program of a menu entry's Exec value: its string escapes undone, then its quoting, in which a backslash
    inside double quotes takes the next character as it is."""
    unescaped = re.sub(r"\\(.)", lambda match: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(match[1], match[1]), value)
    quoted = re.match(r'"((?:[^"\\]|\\.)*)"', unescaped)
    program = re.sub(r"\\(.)", r"\1", quoted[1]) if quoted else unescaped.split()[0]
    return program.replace("%%", "%")


def man_options(page):
    """(flags, text) of each option of a manual page, as plain text."""
    plain = lambda text: re.sub(r"\\f[BIR]", "", text).replace("\\-", "-").replace("\\e", "\\").replace("\\&", "")
    entries = page.split(".SH OPTIONS\n", 1)[1].split(".TP\n")[1:]
    return [(plain(flags).replace(", ", ","), plain(text.strip())) for flags, text in (e.split("\n", 1) for e in entries)]


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="lodeworks-install-"))
        # A prefix that the menu entry has to quote.
        cls.prefix = cls.folder / 'home of "$USER" at 100%' / ".local"
        manifest = BUILD / "install_manifest.txt"
        # The install writes its manifest into the build folder, where a player's own install may have left one.
        kept = manifest.read_bytes() if manifest.exists() else None
        try:
            subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], check=True, capture_output=True)
            cls.manifest = manifest.read_text().splitlines()
        finally:
            manifest.write_bytes(kept) if kept is not None else manifest.unlink(missing_ok=True)

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["rm", "-rf", cls.folder], check=True)

    def test_the_manifest_lists_every_file_so_that_removing_it_leaves_none(self):
        installed = {str(path) for path in self.prefix.rglob("*") if not path.is_dir()}
        self.assertEqual(set(self.manifest), installed)
        # The built content's folders may be links into the sources.
        content = [name for _, _, names in os.walk(BUILD / "content", followlinks=True) for name in names]
        listed = [line for line in self.manifest if "/share/games/lodeworks/content/" in line]
        self.assertEqual(len(listed), len(content))

    def test_the_menu_entry_names_the_installed_program_by_its_path(self):
        entry = (self.prefix / "share/applications/lodeworks.desktop").read_text()
        command = desktop_command(re.search(r"^Exec=(.*)$", entry, re.M)[1])
        self.assertEqual(command, str(self.prefix / "bin/lodeworks"))
        self.assertTrue(os.access(command, os.X_OK))

    def test_the_manual_page_says_what_help_says(self):
        program = self.prefix / "bin/lodeworks"
        help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
        description, _, options = package_files.help_parts(help_text)
        with gzip.open(self.prefix / "share/man/man6/lodeworks.6.gz", "rt") as file:
            page = file.read()
        self.assertEqual(man_options(page), options)
        self.assertIn(description, page)
        # Each flag is named once, without its check's name after the value.
        self.assertIn(("--backend URL", options[2][1]), options)

    def test_the_metainfo_validates_and_its_newest_release_is_the_program(self):
        metainfo = self.prefix / "share/metainfo/org.lodeworks.game.metainfo.xml"
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)
        version = subprocess.run([self.prefix / "bin/lodeworks", "--version"], capture_output=True, text=True).stdout
        newest = next(ElementTree.parse(metainfo).getroot().iter("release"))
        self.assertEqual(version, f"lodeworks {newest.get('version')}\n")
        with gzip.open(self.prefix / "share/doc/lodeworks/changelog.gz", "rt") as file:
            self.assertTrue(file.read().startswith(f"lodeworks ({newest.get('version')}) "))
        self.assertIn("License: Expat", (self.prefix / "share/doc/lodeworks/copyright").read_text())


if __name__ == "__main__":
    unittest.main()
