"""Runs the built programs as a user would: in a real window under Xvfb, with bad input, and with kills."""

import ctypes
import http.server
import json
import os
import random
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

BUILD = Path(os.environ["LODEWORKS_BUILD"]).resolve()
SAVES = Path(__file__).resolve().parents[1] / "saves"
PATIENCE = 120


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="lodeworks-test-")))
        self.data = self.folder / "data"
        self.env = {name: value for name, value in os.environ.items() if not name.endswith(("DISPLAY", "VIDEODRIVER"))}
        # No sound device. No graphics driver either, since the leak check would blame the game for what that keeps.
        self.env.update(ALSOFT_DRIVERS="none", SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0", LANGUAGE="en")
        self.logs = self.folder / "state" / "lodeworks"
        self.env["XDG_STATE_HOME"] = str(self.logs.parent)

    def start(self, *command, **options):
        process = self.enterContext(subprocess.Popen(command, env=self.env, cwd=self.folder, text=True, **options))
        self.addCleanup(process.kill)
        return process

    def start_display(self):
        server = self.start("Xvfb", "-displayfd", "1", "-screen", "0", "1280x1200x24", "-noreset", stdout=subprocess.PIPE)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        self.env["DISPLAY"] = ":" + server.stdout.readline().strip()

    def run_program(self, *command, script=""):
        return subprocess.run(command, env=self.env, cwd=self.folder, input=script, capture_output=True, text=True, timeout=PATIENCE)

    def assert_refused(self, reason, *command):
        result = self.run_program(*command)
        self.assertGreater(result.returncode, 0, result.stderr)
        self.assertIn(reason, result.stderr.splitlines()[-1])
        return result.stderr


class BadInput(ProgramTest):
    def test_one_clear_line(self):
        cases = [
            ("--fly", "lodeworks", "--fly"),
            ("'loud' is none of trace, debug, info, warning, error, critical or none", "lodeworks", "--log-level", "loud"),
            ("--backend", "lodeworks", "--backend", "ftp://127.0.0.1/"),
            ("--backend", "lodeworks", "--backend", "127.0.0.1:8080"),
            ("data folder", "lodeworks", "--data-dir", "/dev/null/data"),
            ("no display", "lodeworks", "--data-dir", self.data),
            ("--fly", "playtest", "--fly", "-"),
            ("--now", "playtest", "--now", "noon", "-"),
            ("--size", "playtest", "--size", "540", "-"),
            ("nowhere.play", "playtest", "nowhere.play"),
        ]
        for reason, program, *flags in cases:
            with self.subTest(program=program, flags=flags):
                self.assertEqual(self.assert_refused(reason, BUILD / program, *flags).count("\n"), 1)

    def test_broken_content(self):
        self.start_display()
        # The consent screen comes before any savegame is read, so it is broken before there is one.
        self.assert_broken("views/ui/consent.xml", '"<broken')
        self.assertEqual(self.run_program(BUILD / "playtest", "--data-dir", self.data, "-", script="ready").returncode, 0)
        savegame = (self.data / "savegame.json").read_text()
        self.assert_broken("tables/MineIdentifier.csv", '"<broken')
        self.assert_broken("tables/Elevator.csv", "Level\n")
        self.assert_broken("tables/Misc.csv", "key,value,valueDouble\nOther,1,1\n")
        # A chest table whose rolls leave a gap: the line names the table and the rule.
        loot = (BUILD / "content/tables/ChestLootTables.csv").read_text()
        self.assertIn("\n2,8499,9599\n", loot)
        self.assert_broken("tables/ChestLootTables.csv", loot.replace("\n2,8499,9599\n", "\n2,8600,9599\n"),
                           "the roll ranges of the chests 1 and 2 leave a gap or overlap")
        self.assertEqual((self.data / "savegame.json").read_text(), savegame)

    def assert_broken(self, broken, text, reason=None):
        with self.subTest(broken), tempfile.TemporaryDirectory() as copy:
            shutil.copy(BUILD / "lodeworks", copy)
            shutil.copytree(BUILD / "content", Path(copy, "content"))
            self.assertTrue(Path(copy, "content", broken).exists())
            Path(copy, "content", broken).write_text(text)
            error = self.assert_refused(broken, Path(copy, "lodeworks"), "--data-dir", self.data)
            # The line starts with the file, as the player should read it, not with the code that came upon it.
            self.assertTrue(error.splitlines()[-1].startswith(f"lodeworks: {broken}:"), error)
            if reason:
                self.assertIn(reason, error.splitlines()[-1])


class RealWindow(ProgramTest):
    def setUp(self):
        super().setUp()
        self.start_display()

    def start_game(self):
        game = self.start(BUILD / "lodeworks", "--data-dir", self.data)
        self.window = self.run_program("xdotool", "search", "--sync", "--onlyvisible", "--name", "Lodeworks").stdout.strip()
        return game

    def windows_named(self, name):
        """As numbers, as xdotool gives them; xdotool itself misses the windows that carry their name as UTF-8 only."""
        tree = self.run_program("xwininfo", "-root", "-tree").stdout.splitlines()
        return [str(int(line.split()[0], 16)) for line in tree if f'"{name}"' in line]

    def find_button(self, script, name):
        """Where playtest sees the button after that script, so that a new layout does not break this test."""
        listing = self.run_program(BUILD / "playtest", "-", script=script + "\nscreen")
        self.assertEqual(listing.returncode, 0, listing.stderr)
        buttons = [line.split() for line in listing.stdout.splitlines() if line.startswith("button ")]
        return next((words[1:3] for words in buttons if words[5].endswith("/" + name)), None)

    def click(self, point):
        self.run_program("xdotool", "mousemove", "--window", self.window, *point, "click", "1")

    def repeat_until(self, condition, action):
        deadline = time.monotonic() + PATIENCE
        while not condition():
            self.assertLess(time.monotonic(), deadline, "the game did not get there")
            action()

    def assert_saved_and_ended(self, game):
        self.assertEqual(game.wait(PATIENCE), 0)
        self.assertIn("Data", json.loads((self.data / "savegame.json").read_text()))
        # A quit, unlike a kill, ends the log with a line that says so.
        self.assertRegex((self.logs / "lodeworks.log").read_text().splitlines()[-1], Logs.STAMP + "lodeworks ended$")

    def test_a_second_game_is_refused_and_says_why_in_its_own_log(self):
        self.start_game()
        # Without a terminal, as from the menu, the reason also stands in a window of its own until it is closed.
        second = self.start(BUILD / "lodeworks", "--data-dir", self.data, stderr=subprocess.PIPE)
        deadline = time.monotonic() + PATIENCE
        while not (notices := set(self.windows_named("Lodeworks")) - {self.window}):
            self.assertIsNone(second.poll(), "the refused start showed no notice")
            self.assertLess(time.monotonic(), deadline, "the refused start showed no notice")
            time.sleep(0.1)
        self.assertIsNone(second.poll())
        self.run_program("xdotool", "windowfocus", notices.pop(), "key", "Return")
        self.assertEqual(second.wait(PATIENCE), 1)
        self.assertIn("already running", second.stderr.read().splitlines()[-1])
        # The running game's log is still lodeworks.log, and the refused start's lines are in a log of their own.
        self.assertEqual(sorted(path.name for path in self.logs.glob("*.log")), [f"lodeworks-{second.pid}.log", "lodeworks.log"])
        running = (self.logs / "lodeworks.log").read_text()
        self.assertEqual(running.count(" started\n"), 1)
        self.assertNotIn("already running", running)
        refused = (self.logs / f"lodeworks-{second.pid}.log").read_text().splitlines()
        self.assertRegex(refused[0], Logs.STAMP + "lodeworks [0-9.]+ started$")
        self.assertIn("Another game is already running on the data folder", refused[-2])
        self.assertRegex(refused[-1], Logs.STAMP + "lodeworks ended with status 1$")

    def test_signals_are_a_quit_that_saves(self):
        self.assertEqual(self.run_program(BUILD / "playtest", "--data-dir", self.data, "-", script="ready").returncode, 0)
        savegame = self.data / "savegame.json"
        for quit_signal in [signal.SIGINT, signal.SIGTERM]:
            # A game that is still loading rightly saves nothing, so a slow machine gets more time.
            for seconds in [1, 4, 16]:
                game = self.start_game()
                time.sleep(seconds)
                os.utime(savegame, (0, 0))
                game.send_signal(quit_signal)
                self.assert_saved_and_ended(game)
                if savegame.stat().st_mtime > 0:
                    break
            else:
                self.fail(f"{quit_signal.name} did not save")

    def test_mouse_and_escape_lead_from_the_consent_to_a_saved_game(self):
        consent = self.find_button("wait 5", "AcceptConsent")
        confirm = self.find_button("ready\nwait 1\nback\nwait 1", "ConfirmQuit")
        game = self.start_game()

        def try_to_quit():
            self.click(consent)
            self.run_program("xdotool", "windowfocus", self.window, "key", "Escape")
            time.sleep(1)
            self.click(confirm)
            time.sleep(0.5)

        self.repeat_until(lambda: game.poll() is not None, try_to_quit)
        self.assert_saved_and_ended(game)


class Logs(ProgramTest):
    STAMP = r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}Z (TRACE|DEBUG|INFO |WARN |ERROR|FATAL) "

    def test_version_comes_from_the_content(self):
        version = json.loads((BUILD / "content/config/current_version.json").read_text())["Version"]
        result = self.run_program(BUILD / "lodeworks", "--version")
        self.assertEqual((result.returncode, result.stdout), (0, f"lodeworks {version}\n"))

    def test_each_run_has_a_stamped_log_and_the_last_five_are_kept(self):
        for run in range(7):
            self.assert_refused("data folder", BUILD / "lodeworks", "--data-dir", "/dev/null/data")
        self.assertEqual(sorted(path.name for path in self.logs.glob("*.log")),
                         ["lodeworks.1.log", "lodeworks.2.log", "lodeworks.3.log", "lodeworks.4.log", "lodeworks.log"])
        lines = (self.logs / "lodeworks.log").read_text().splitlines()
        self.assertRegex(lines[0], self.STAMP + "lodeworks [0-9.]+ started$")
        self.assertRegex(lines[-2], self.STAMP.replace("(TRACE|DEBUG|INFO |WARN |ERROR|FATAL)", "FATAL") +
                         "lodeworks: Cannot write to the data folder")
        self.assertRegex(lines[-1], self.STAMP + "lodeworks ended with status 1$")
        # The terminal had the one line, and a quieter terminal shows none of it while the file still does.
        self.assertEqual(self.run_program(BUILD / "lodeworks", "--log-level", "none", "--data-dir", "/dev/null/data").stderr, "")
        self.assertIn("data folder", (self.logs / "lodeworks.log").read_text())

    def test_without_fonts_the_game_says_so_once_and_stops(self):
        self.env["SDL_VIDEODRIVER"] = "dummy"
        config = self.folder / "fonts.conf"
        config.write_text(f"<fontconfig><cachedir>{self.folder / 'font-cache'}</cachedir></fontconfig>\n")
        self.env["FONTCONFIG_FILE"] = str(config)
        error = self.assert_refused("No font is installed", BUILD / "lodeworks", "--data-dir", self.data)
        self.assertIn("fonts-league-spartan", error.splitlines()[-1])
        self.assertEqual((self.logs / "lodeworks.log").read_text().count("font is installed"), 1)

    def test_a_crash_leaves_its_signal_and_backtrace_in_the_log(self):
        self.env["SDL_VIDEODRIVER"] = "dummy"
        game = self.start(BUILD / "lodeworks", "--data-dir", self.data, stderr=subprocess.PIPE)
        log = self.logs / "lodeworks.log"
        deadline = time.monotonic() + PATIENCE
        while " started\n" not in (log.read_text() if log.exists() else ""):
            self.assertLess(time.monotonic(), deadline, "the game logged nothing")
            time.sleep(0.1)
        time.sleep(1)
        game.send_signal(signal.SIGSEGV)
        # The note is written, and the signal goes on to the handler before ours: the system's, which ends the game by
        # the signal, or in a sanitized build the sanitizers', which report and exit with 1.
        sanitized = "LODEWORKS_SANITIZE:BOOL=ON" in (BUILD / "CMakeCache.txt").read_text()
        self.assertEqual(game.wait(PATIENCE), 1 if sanitized else -signal.SIGSEGV)
        self.assertIn(f"what led there is in {log}", game.stderr.read())
        text = log.read_text()
        self.assertRegex(text, self.STAMP + r"The game stopped on SIGSEGV \(a bad memory access\)")
        self.assertNotIn(" ended", text)
        backtrace = text.split("The calls that led there:\n", 1)[1].splitlines()
        self.assertGreater(len(backtrace), 3)
        self.assertTrue(all("[0x" in line for line in backtrace), backtrace)


class Backend(ProgramTest):
    def serve(self):
        """A server on this machine that notes the function of each call and answers none of them."""
        calls = []

        class Refusing(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                self.rfile.read(int(self.headers.get("Content-Length", 0)))
                calls.append(self.path.rsplit("/", 1)[-1])
                self.send_response(503)
                self.send_header("Content-Length", "0")
                self.end_headers()

            def log_message(self, *arguments):
                pass

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Refusing)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return f"http://127.0.0.1:{server.server_address[1]}", calls

    def test_the_flag_comes_before_the_environment_and_the_settings(self):
        self.env["SDL_VIDEODRIVER"] = "dummy"
        # Gives the consent, without which the game calls nobody.
        self.assertEqual(self.run_program(BUILD / "playtest", "--data-dir", self.data, "-", script="ready").returncode, 0)
        flagged, flagged_calls = self.serve()
        passed_over, passed_over_calls = self.serve()
        self.env["LODEWORKS_BACKEND"] = passed_over
        settings = self.folder / "config" / "lodeworks" / "network_settings.json"
        settings.parent.mkdir(parents=True)
        settings.write_text(json.dumps({"BackendEndpoint": passed_over}))
        self.env["XDG_CONFIG_HOME"] = str(settings.parent.parent)
        self.start(BUILD / "lodeworks", "--data-dir", self.data, "--backend", flagged, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + PATIENCE
        while not flagged_calls:
            self.assertLess(time.monotonic(), deadline, "the game called nobody")
            time.sleep(0.1)
        self.assertIn("loginWithDevice", flagged_calls)
        self.assertEqual(passed_over_calls, [])
        self.assertIn(f"The game's server is {flagged}, from --backend\n", (self.logs / "lodeworks.log").read_text())


class Kills(ProgramTest):
    """LODEWORKS_ROUNDS makes a long run of it."""

    def setUp(self):
        super().setUp()
        self.env["SDL_VIDEODRIVER"] = "dummy"
        self.data.mkdir()
        shutil.copy(SAVES / "late.json", self.data / "savegame.json")
        # Gives the consent, without which nothing is loaded.
        self.assertEqual(self.run_program(BUILD / "playtest", "--data-dir", self.data, "-", script="ready").returncode, 0)
        self.seconds_to_load = 1

    def watch_files(self):
        libc, in_open = ctypes.CDLL(None), 0x20
        watch = libc.inotify_init1(os.O_CLOEXEC)
        self.assertGreaterEqual(libc.inotify_add_watch(watch, bytes(self.data), in_open), 0)
        return open(watch, "rb", buffering=0)

    def await_saving(self, game, watch):
        """False if the game ends without a save, as it does while it is still loading. On a loaded machine the signal
        may even come before the program has begun to run, and so end it as a signal does."""
        while True:
            has_ended = game.poll() is not None
            if select.select([watch], [], [], 0.05)[0]:
                if b"savegame.json.tmp" in watch.read(4096):
                    return True
            elif has_ended:
                self.assertIn(game.returncode, [0, -signal.SIGTERM])
                return False

    def start_saving(self):
        """Starts the game, asks it to quit, and gives it at the moment when it opens its first file to save."""
        while self.seconds_to_load < 30:
            game = self.start(BUILD / "lodeworks", "--data-dir", self.data)
            time.sleep(self.seconds_to_load)
            with self.watch_files() as watch:
                game.terminate()
                if self.await_saving(game, watch):
                    return game
            self.seconds_to_load *= 1.5
        self.fail("the game never saved")

    def progress(self, name):
        savegame = json.loads((self.data / name).read_text())
        mines = savegame["Data"]["Mines"]
        return savegame["Id"], len(mines), sum(mine.get("DollarStored", 0) for mine in mines)

    def test_a_kill_while_saving_loses_nothing(self):
        files = ["savegame.json", "savegame_bkp.json"]
        game = self.start_saving()
        began = time.time()
        self.assertEqual(game.wait(PATIENCE), 0)
        seconds_to_save = max((self.data / files[1]).stat().st_ctime - began, 0.002)

        rounds, torn = int(os.environ.get("LODEWORKS_ROUNDS", 3)), 0
        for kill in range(rounds + 1):
            before = {name: self.progress(name) for name in files}
            started = time.time()
            game = self.start_saving()
            # The last run ends in peace, to show what the last kill left.
            if kill < rounds:
                time.sleep(random.uniform(0, seconds_to_save))
                game.kill()
            game.wait(PATIENCE)
            torn += any(file.stat().st_mtime > started for file in self.data.glob("savegame*.tmp"))
            self.assertEqual(list(self.data.glob("*.refused-*")), [])
            for name in files:
                self.assertEqual(self.progress(name)[:2], before[name][:2])
                self.assertGreaterEqual(self.progress(name)[2], before[name][2])
        self.assertEqual(game.returncode, 0)
        print(f"{torn} of {rounds} kills left a file half saved")


if __name__ == "__main__":
    unittest.main()
