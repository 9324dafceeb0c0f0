"""Installs the built game as a player does, into a fresh folder, packs it, and removes the install again."""

import contextlib
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

BUILD = Path(os.environ["LODEWORKS_BUILD"]).resolve()
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "package"))
import package_files  # noqa: E402


def desktop_command(value):
    """The program of a menu entry's Exec value: its string escapes undone, then its quoting, in which a backslash
    inside double quotes takes the next character as it is."""
    unescaped = re.sub(r"\\(.)", lambda match: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(match[1], match[1]), value)
    quoted = re.match(r'"((?:[^"\\]|\\.)*)"', unescaped)
    program = re.sub(r"\\(.)", r"\1", quoted[1]) if quoted else unescaped.split()[0]
    return program.replace("%%", "%")


def man_sections(page):
    """{heading: [(term, text)]} of a manual page's sections of tagged paragraphs, as plain text."""
    plain = lambda text: re.sub(r"\\f[BIR]", "", text).replace("\\-", "-").replace("\\e", "\\").replace("\\&", "")
    sections = {}
    for section in page.split("\n.SH ")[1:]:
        heading, body = section.split("\n", 1)
        entries = [entry.split("\n", 1) for entry in body.split(".TP\n")[1:]]
        sections[heading] = [(plain(term).replace(", ", ","), plain(text.strip())) for term, text in entries]
    return sections


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options)


@contextlib.contextmanager
def build_lists_kept():
    """The install writes its lists into the build folder, where a player's own install may have left them: they are
    put back as they were afterwards."""
    lists = [BUILD / "installed_files.txt", BUILD / "install_manifest.txt"]
    kept = {path: path.read_bytes() for path in lists if path.exists()}
    try:
        lists[0].unlink(missing_ok=True)
        yield
    finally:
        for path in lists:
            path.write_bytes(kept[path]) if path in kept else path.unlink(missing_ok=True)


class Install(unittest.TestCase):
    """The README's lines, in its order: install, pack, remove."""

    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="lodeworks-install-"))
        # A home that already has a menu folder, with the player's own entry in it.
        home = cls.folder / 'home of "$USER" at 100%'
        cls.players_own = home / ".local/share/applications/editor.desktop"
        cls.players_own.parent.mkdir(parents=True)
        cls.players_own.write_text("[Desktop Entry]\n")
        cls.home_prefix = home / ".local"
        cls.installed_list = BUILD / "installed_files.txt"
        with build_lists_kept():
            run("cmake", "--install", BUILD, "--strip", "--prefix", cls.home_prefix)
            cls.listed = cls.installed_list.read_text().splitlines()
            every = list(cls.home_prefix.rglob("*"))
            cls.installed = {str(path) for path in every if not path.is_dir() or path.is_symlink()} - {str(cls.players_own)}
            cls.folders = {str(path) + "/" for path in every if path.is_dir() and not path.is_symlink()}
            # Packed from an empty folder, as if from the project's root.
            cls.packed_from = cls.folder / "root"
            cls.packed_from.mkdir()
            shutil.rmtree(BUILD / "packages", ignore_errors=True)
            run("cpack", "--config", BUILD / "CPackConfig.cmake", cwd=cls.packed_from)
            cls.listed_after_pack = cls.installed_list.read_text().splitlines()
            run("cmake", "--build", BUILD, "--target", "uninstall")
            cls.left = sorted(str(path) for path in home.rglob("*"))
            # Installed once more, elsewhere, to be read: at a prefix that the menu entry has to quote.
            cls.prefix = cls.folder / 'other "$HOME" at 100%' / "usr"
            run("cmake", "--install", BUILD, "--strip", "--prefix", cls.prefix)

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["rm", "-rf", cls.folder], check=True)

    def test_the_list_names_every_file_and_made_folder_and_removal_takes_just_those(self):
        self.assertEqual({line for line in self.listed if not line.endswith("/")}, self.installed)
        # The folders that were there before, with the player's own file, are not the install's to take.
        before = [self.home_prefix, self.home_prefix / "share", self.home_prefix / "share/applications"]
        self.assertEqual({line for line in self.listed if line.endswith("/")}, self.folders - {f"{path}/" for path in before})
        self.assertGreater(len(self.folders), 100)
        self.assertEqual(self.listed_after_pack, self.listed)
        self.assertEqual(self.left, sorted(str(path) for path in before + [self.players_own]))

    def test_each_content_file_is_installed_once_and_the_rest_link_to_it(self):
        content = self.prefix / "share/games/lodeworks/content"
        files = [path for path in content.rglob("*") if path.is_file()]
        regular = [path for path in files if not path.is_symlink()]
        digests = [hashlib.sha256(path.read_bytes()).hexdigest() for path in regular]
        self.assertEqual(len(set(digests)), len(digests))
        self.assertEqual([path for path in files if path.name.startswith(".")], [])
        self.assertTrue(all(not os.readlink(path).startswith("/") for path in files if path.is_symlink()))
        # Every file of the built content is there, under its own name.
        built = {str(Path(folder, name).relative_to(BUILD / "content"))
                 for folder, _, names in os.walk(BUILD / "content", followlinks=True) for name in names if not name.startswith(".")}
        self.assertEqual({str(path.relative_to(content)) for path in files}, built)

    def test_the_program_is_stripped_and_hardened(self):
        program = self.prefix / "bin/lodeworks"
        sections = run("readelf", "--section-headers", "--wide", program).stdout
        self.assertNotIn(".symtab", sections)
        dynamic = run("readelf", "--dynamic", program).stdout
        self.assertRegex(dynamic, r"FLAGS.*\bBIND_NOW\b")
        self.assertIn("GNU_RELRO", run("readelf", "--program-headers", "--wide", program).stdout)
        symbols = run("readelf", "--dyn-syms", "--wide", program).stdout
        self.assertIn("__stack_chk_fail", symbols)
        self.assertRegex(symbols, r"__\w+_chk@")

    def test_the_menu_entry_names_the_installed_program_by_its_path(self):
        entry = (self.prefix / "share/applications/lodeworks.desktop").read_text()
        self.assertEqual(desktop_command(re.search(r"^Exec=(.*)$", entry, re.M)[1]), str(self.prefix / "bin/lodeworks"))
        self.assertTrue(os.access(self.prefix / "bin/lodeworks", os.X_OK))

    def test_the_manual_page_says_what_help_says_and_names_the_files_and_environment(self):
        help_text = run(BUILD / "lodeworks", "--help").stdout
        description, _, options = package_files.help_parts(help_text)
        with gzip.open(BUILD / "package/lodeworks.6.gz", "rt") as file:
            page = file.read()
        sections = man_sections(page)
        self.assertEqual(sections["OPTIONS"], options)
        self.assertIn(description, page)
        self.assertIn("stand-ins inside the game", description)
        self.assertNotIn("ships with", help_text)
        # Each flag is named once, without its check's name after the value.
        self.assertIn("--backend URL", [flags for flags, _ in options])
        self.assertTrue(any("savegame.json" in text for _, text in sections["FILES"]))
        self.assertTrue(any("lodeworks.log" in text for _, text in sections["FILES"]))
        self.assertIn("LODEWORKS_BACKEND", [name for name, _ in sections["ENVIRONMENT"]])

    def test_the_metainfo_validates_and_its_newest_release_is_the_program(self):
        metainfo = BUILD / "package/org.lodeworks.game.metainfo.xml"
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)
        version = run(BUILD / "lodeworks", "--version").stdout
        newest = next(ElementTree.parse(metainfo).getroot().iter("release"))
        self.assertEqual(version, f"lodeworks {newest.get('version')}\n")
        with gzip.open(BUILD / "package/changelog.gz", "rt") as file:
            self.assertTrue(file.read().startswith(f"lodeworks ({newest.get('version')}) "))
        self.assertIn("License: Expat", (BUILD / "package/copyright").read_text())

    def test_the_pack_leaves_its_folder_as_it_was_and_makes_a_game_and_a_data_package(self):
        self.assertEqual(list(self.packed_from.iterdir()), [])
        debs = sorted((BUILD / "packages").glob("*.deb"))
        fields = {deb.name.split("_")[0]: run("dpkg-deb", "--field", deb).stdout for deb in debs}
        self.assertEqual(sorted(fields), ["lodeworks", "lodeworks-data"])
        self.assertIn("Architecture: all\n", fields["lodeworks-data"])
        depends = re.search(r"^Depends: (.*)$", fields["lodeworks"], re.M)[1]
        self.assertIn("lodeworks-data (=", depends)
        for optional in ["fonts-noto-cjk", "libgl1-mesa-dri", "xdg-utils"]:
            self.assertNotIn(optional, depends)
        self.assertRegex(fields["lodeworks"], r"(?m)^Recommends: .*fonts-noto-cjk.*libgl1-mesa-dri")
        self.assertRegex(fields["lodeworks"], r"(?m)^Suggests: .*xdg-utils")
        contents = {deb.name.split("_")[0]: run("dpkg-deb", "--contents", deb).stdout for deb in debs}
        self.assertIn("./usr/games/lodeworks", contents["lodeworks"])
        self.assertNotIn("/content/", contents["lodeworks"])
        self.assertIn("./usr/share/games/lodeworks/content/", contents["lodeworks-data"])
        self.assertIn("./usr/share/doc/lodeworks-data/copyright", contents["lodeworks-data"])
        if shutil.which("lintian"):
            result = subprocess.run(["lintian", "--fail-on", "error,warning", *debs], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_package_declares_what_it_installs(self):
        for deb in sorted((BUILD / "packages").glob("*.deb")):
            with tempfile.TemporaryDirectory() as unpacked:
                run("dpkg-deb", "--extract", deb, unpacked)
                # As Debian counts it: a regular file its size in KiB rounded up, a folder or a link one.
                paths = [path for path in Path(unpacked).rglob("*")]
                counted = sum(1 if path.is_symlink() or path.is_dir() else -(-path.stat().st_size // 1024) for path in paths)
            declared = int(run("dpkg-deb", "--field", deb, "Installed-Size").stdout)
            self.assertEqual(declared, counted, deb.name)


class StagedInstall(unittest.TestCase):
    """A distribution's build installs at the system's prefix, staged under DESTDIR, here given from where it runs."""

    def test_the_list_names_every_staged_path_and_removal_takes_them_all(self):
        with tempfile.TemporaryDirectory(prefix="lodeworks-staged-") as folder, build_lists_kept():
            stage = Path(folder, "stage")
            run("cmake", "--install", BUILD, "--strip", "--prefix", "/usr", cwd=folder, env={**os.environ, "DESTDIR": "stage"})
            listed = (BUILD / "installed_files.txt").read_text().splitlines()
            every = list(stage.rglob("*"))
            files = {str(path) for path in every if not path.is_dir() or path.is_symlink()}
            folders = {f"{path}/" for path in every + [stage] if path.is_dir() and not path.is_symlink()}
            self.assertEqual(set(listed), files | folders)
            for staged in ["usr/bin/lodeworks", "usr/share/metainfo/org.lodeworks.game.metainfo.xml",
                           "usr/share/doc/lodeworks/copyright", "usr/share/doc/lodeworks/changelog.gz",
                           "usr/share/man/man6/lodeworks.6.gz", "usr/share/icons/hicolor/scalable/apps/lodeworks.svg"]:
                self.assertIn(str(stage / staged), listed)
            run("cmake", "--build", BUILD, "--target", "uninstall")
            self.assertFalse(stage.exists())


class Play(unittest.TestCase):
    def test_its_help_answers_without_building_and_names_the_games_flags(self):
        # Only what the help itself needs is on the PATH, so that a build could not even begin.
        with tempfile.TemporaryDirectory() as tools:
            for tool in ["bash", "dirname", "cat"]:
                os.symlink(shutil.which(tool), Path(tools, tool))
            result = subprocess.run([ROOT / "scripts/play", "--help"], capture_output=True, text=True,
                                    env={"PATH": tools})
        self.assertEqual(result.returncode, 0, result.stderr)
        shown = set(re.findall(r"^\s+(?:-h, )?(--[a-z-]+)", result.stdout, re.M))
        _, _, options = package_files.help_parts(run(BUILD / "lodeworks", "--help").stdout)
        games = {name for flags, _ in options for name in flags.split(" ")[0].split(",") if name.startswith("--")}
        self.assertEqual(shown, games | {"--dev", "--jobs"})


if __name__ == "__main__":
    unittest.main()
