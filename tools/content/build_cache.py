"""What the content builders share: outputs are made once per distinct input, in parallel, and kept in a cache."""

import hashlib
import json
import os
import shutil
import sys
from pathlib import Path


class ContentError(Exception):
    """A fault in a content file. The message starts with the file's name."""


def digest(*parts):
    """A short name for exactly these inputs."""
    return hashlib.sha256(repr(parts).encode()).hexdigest()[:32]


def read_json(path):
    try:
        return json.loads(path.read_text())
    except json.JSONDecodeError as error:
        raise ContentError(f"{path}:{error.lineno}: {error.msg}") from None


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def cache_folder(output):
    """The user's cache, which all build folders share; a folder beside the output when that cannot be written."""
    shared = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "lodeworks" / "content"
    for folder in (shared, output.parent / ".cache"):
        try:
            folder.mkdir(parents=True, exist_ok=True)
        except OSError:
            continue
        if os.access(folder, os.W_OK):
            return folder
    raise ContentError(f"{output}: cannot be written")


def _make(cached, function, arguments):
    # Another build may want the same file at the same moment, so it appears whole or not at all.
    partial = cached.with_suffix(f".{os.getpid()}")
    partial.write_bytes(function(*arguments))
    partial.replace(cached)


def remembered(output, key, make):
    """The bytes that `make` returns, from the cache when an earlier build made them under the same `key`."""
    cached = cache_folder(output) / key
    if not cached.exists():
        _make(cached, make, ())
    return cached.read_bytes()


def build_outputs(output, jobs, executor):
    """Makes the folder `output` hold the files of `jobs`, {relative path: (digest, function, arguments)}.

    A function returns its file's bytes. It is called only for a digest that the cache does not know.
    """
    manifest = output / ".manifest"
    built = dict(line.split("\t") for line in manifest.read_text().splitlines()) if manifest.exists() else {}
    for name in built.keys() - jobs.keys():
        (output / name).unlink(missing_ok=True)
    stale = {name: job for name, job in jobs.items() if built.get(name) != job[0] or not (output / name).exists()}
    if stale:
        cache = cache_folder(output)
        missing = {key: work for key, *work in stale.values() if not (cache / key).exists()}
        with executor(max_workers=os.cpu_count()) as pool:
            for future in [pool.submit(_make, cache / key, *work) for key, work in missing.items()]:
                future.result()
        for name, (key, *_) in stale.items():
            (output / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(cache / key, output / name)
    write_if_changed(manifest, "".join(f"{name}\t{job[0]}\n" for name, job in sorted(jobs.items())))


def run(build):
    """Calls `build` with the command line's paths, and turns a content fault into one line and a failure."""
    try:
        build(*map(Path, sys.argv[1:]))
    except ContentError as error:
        sys.exit(f"error: {error}")
