"""What the content generators share: bringing the files they generate up to date, or only saying which are not."""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# A file per language of the words that the generators build their texts from.
FRAGMENTS = ROOT / "tools/content/fragments"


def check_or_write(files, generator, check):
    """files maps each path to the text it should hold. With check, names each file that differs or is missing and
    answers 1 if there is one; otherwise writes those files and answers 0."""
    stale = [path for path, text in files.items() if not path.exists() or path.read_text() != text]
    if check:
        for path in stale:
            print(f"{path.relative_to(ROOT)} is out of date: run tools/content/{generator}")
        return 1 if stale else 0
    for path in stale:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(files[path])
    return 0


def fragment_languages():
    """The languages whose generated texts are written, English first: those with a fragment file. A language without
    one keeps the generated texts of its texts file as they stand, so that hand translations are never overwritten."""
    codes = sorted(path.stem for path in FRAGMENTS.glob("*.json"))
    return ["en"] + [code for code in codes if code != "en"]


def fragments(section):
    """Each written language's part of its fragment file that one generator reads."""
    return {code: json.loads((FRAGMENTS / f"{code}.json").read_text())[section] for code in fragment_languages()}


def texts_file(language):
    """The path of a language's texts and the texts it holds now (none if it has no file yet)."""
    path = ROOT / f"content/texts/{language}.json"
    return path, json.loads(path.read_text()) if path.exists() else {}
