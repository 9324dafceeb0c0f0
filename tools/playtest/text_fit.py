#!/usr/bin/env python3
"""Sweeps every screen within reach in one language and fails on each text that runs out of its room: over a button or
a badge that is not its own, past the picture that it is written on or wider than it, side by side with another text
with too little gap, smaller than legible or well smaller than its kind beside it, or covered; on each picture of a
list whose line leaves it unexplained; and on a word said twice across a tag. English is held to a few pixels; another
language to a few pixels beyond what English shows at the same place. The gap, the legible size, the size of its kind,
an unexplained picture and a repeated word are measured against their own floor, and are held to it in every language.

It plays each script of tests/text_fit/ as a journey, with its "#:" lines: the savegames that its "#: save" lines put in
the data folder, the flags of its "#: flags" lines, and a new start at each "#: restart". The English run writes its
findings into the folder, which the other languages read."""

import io
import re
import sys
import tempfile
from pathlib import Path

import run_journey

ROOT = Path(__file__).resolve().parents[2]
SCRIPTS = ROOT / "tests" / "text_fit"
CROWDED = re.compile(r'^crowded (\S+) (\d+) (\S+) (\S+) (".*")$')
# A language may reach a few pixels further than English before that shows; a gap or a size has its floor already, and
# a picture that its line leaves unexplained is wrong by any width.
SLACK = 4
NO_SLACK = {"touching", "too-small", "smaller", "unsaid", "repeated"}


def sweep(playtest, language, script, found):
    """Adds what the script's sweeps find, by kind, text and what it meets: how far it reaches at worst, and its
    text."""
    printed, log = io.StringIO(), io.StringIO()
    language_flag = ["--preference", f"Localization.LanguageCode={language}"]
    with tempfile.TemporaryDirectory(prefix="lodeworks-text-fit-") as folder:
        if run_journey.play(playtest, script, folder, language_flag, printed, log):
            sys.exit(f"{script.name} in {language} failed:\n{log.getvalue()}")
    lines = printed.getvalue().splitlines()
    for line in lines:
        if match := CROWDED.match(line):
            kind, excess, path, other, text = match.groups()
            found[(kind, path, other)] = max(found.get((kind, path, other), (0, "")), (int(excess), text))
    swept = sum(int(line.split()[1]) for line in lines if line.startswith("swept "))
    print(f"{language}, {script.name}: {swept} screens")


def write(path, found):
    path.parent.mkdir(parents=True, exist_ok=True)
    lines = [f"crowded {kind} {excess} {text_path} {other} {text}" for (kind, text_path, other), (excess, text) in
             sorted(found.items())]
    path.write_text("".join(line + "\n" for line in lines), encoding="utf-8")


def read(path):
    found = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        kind, excess, text_path, other, text = CROWDED.match(line).groups()
        found[(kind, text_path, other)] = (int(excess), text)
    return found


def report(found, english, language):
    """Fails on each text that reaches further than the slack beyond what English shows at its place; English itself is
    measured against nothing, and so held to the slack alone."""
    def allowed(kind, path, other):
        return english.get((kind, path, other), (0, ""))[0] + (0 if kind in NO_SLACK else SLACK)

    worse = {key: value for key, value in found.items() if value[0] > allowed(*key)}
    for (kind, path, other), (excess, text) in sorted(worse.items()):
        reference = english.get((kind, path, other))
        than = f"English {reference[0]} px" if reference else "not in English"
        print(f"{kind} by {excess} px ({than}): {text} at {path}, against {other}")
    if worse:
        sys.exit(f"{len(worse)} texts in {language} run out of their room")


def main():
    playtest, language, folder = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    found = {}
    for script in sorted(SCRIPTS.glob("*.play")):
        sweep(playtest, language, script, found)
    if language == "en":
        write(folder / "en.txt", found)
        report(found, {}, language)
        return
    report(found, read(folder / "en.txt"), language)

if __name__ == "__main__":
    main()
