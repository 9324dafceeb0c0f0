#!/usr/bin/env python3
"""Plays a journey: a playtest script whose "#:" comments set the scene and check what is left (docs/playtest.md)."""

import shlex
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from datetime import datetime, timedelta
from pathlib import Path

SAVES = Path(__file__).resolve().parents[2] / "tests" / "saves"
UNMET_ANNOUNCEMENT = "was announced but never logged"


@dataclass
class Run:
    # Starts with a blank line for each line of the runs before, so that failures give the file's line numbers.
    lines: list
    flags: list = field(default_factory=list)
    saves: list = field(default_factory=list)
    # What must hold once the run has ended, by line number.
    checks: dict = field(default_factory=dict)


def read_journey(path):
    """Gives the flags that all runs share, and the runs."""
    shared, runs = [], [Run([])]
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        runs[-1].lines.append(line)
        if not line.startswith("#:"):
            continue
        match shlex.split(line[2:]):
            case ["flags", *flags]:
                shared += flags
            case ["save", source]:
                runs[-1].saves.append((source, "savegame.json"))
            case ["save", source, name]:
                runs[-1].saves.append((source, name))
            case ["remove", name]:
                runs[-1].saves.append((None, name))
            case ["restart", *flags]:
                runs.append(Run([""] * number, flags))
            case (["lines", _, _, _] | ["absent", _] | ["printed", _] | ["logged", _, _]) as check:
                runs[-1].checks[number] = check
            case _:
                sys.exit(f"{path}:{number}: expected flags, save, remove, restart, lines, absent, printed or logged")
    return shared, runs


def complaint(check, folder, output, log):
    """Says why a check does not hold, if it does not."""
    match check:
        case ["logged", text, expected] if (found := sum(text in line for line in log.splitlines())) != int(expected):
            return f"{found} lines of the log contain {text}, not {expected}"
        case ["absent", name] if Path(folder, name).exists():
            return f"{name} exists"
        case ["printed", text] if text not in output.splitlines():
            return f"no line of the output reads {text}"
        case ["lines", name, _, _] if not Path(folder, name).exists():
            return f"{name} does not exist"
        case ["lines", name, text, expected]:
            found = sum(text in line for line in Path(folder, name).read_text(encoding="utf-8").splitlines())
            if found != int(expected):
                return f"{found} lines of {name} contain {text}, not {expected}"
    return None


def start_time(flags, otherwise):
    return datetime.fromisoformat(flags[flags.index("--now") + 1]) if "--now" in flags else otherwise


def shots_folder(playtest):
    """Where a journey's relative `shot` files go: beside the game, in the build, never in the sources."""
    folder = Path(playtest).resolve().parent / "journey-shots"
    folder.mkdir(exist_ok=True)
    return folder


def play(playtest, path, folder, extra_flags=(), output=sys.stdout, log=sys.stderr):
    """Plays each run of the journey in turn; the extra flags go to every run, what the runs print to the output and
    what they log to the log."""
    shared, runs = read_journey(path)
    shots = shots_folder(playtest)
    playtest, path = str(Path(playtest).resolve()), path.resolve()
    now = start_time(shared, datetime.fromisoformat("2026-01-05T10:00:00Z"))
    for index, run in enumerate(runs):
        for source, name in run.saves:
            if source is None:
                Path(folder, name).unlink(missing_ok=True)
            else:
                shutil.copyfile(SAVES / source, Path(folder, name))
        now = start_time(run.flags, now)
        # Of a flag that is given twice, the last holds. The seed moves on, or each run would make the same ids.
        command = [playtest, "--seed", str(index + 1), *shared, *run.flags, *extra_flags, "--now", now.isoformat(),
                   "--data-dir", folder,
                   "--shots", str(shots), "-"]
        result = subprocess.run(command, input="\n".join(run.lines), capture_output=True, encoding="utf-8",
                                errors="replace", cwd=shots)
        output.write(result.stdout)
        log.write(result.stderr.replace("<stdin>:", f"{path}:"))
        if result.returncode != 0 or UNMET_ANNOUNCEMENT in result.stderr:
            return 1
        for number, check in run.checks.items():
            if text := complaint(check, folder, result.stdout, result.stderr):
                log.write(f"{path}:{number}: {text}\n")
                return 1
        now += timedelta(hours=1)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: run_journey.py PLAYTEST JOURNEY")
    with tempfile.TemporaryDirectory(prefix="lodeworks-journey-") as data_folder:
        sys.exit(play(sys.argv[1], Path(sys.argv[2]), data_folder))
