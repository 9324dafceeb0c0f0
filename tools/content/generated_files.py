"""What the content generators share: bringing the files they generate up to date, or only saying which are not."""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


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
