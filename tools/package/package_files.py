"""package_files.py manual PROGRAM SUMMARY METAINFO OUTPUT | changelog METAINFO CONTACT OUTPUT

Writes the files that a package carries beside the game, each from the text that it repeats, so that they cannot
drift apart: the manual page from the program's --help, and the change log from the releases in the metainfo. Both
are written gzipped without a time stamp, so that the same input always gives the same bytes.
"""

import email.utils
import gzip
import re
import subprocess
import sys
import textwrap
import xml.etree.ElementTree as ElementTree
from datetime import datetime, timezone
from pathlib import Path


def releases(metainfo):
    """(version, date, notes) of each release, the newest first."""
    for release in ElementTree.parse(metainfo).getroot().iter("release"):
        paragraphs = [" ".join("".join(p.itertext()).split()) for p in release.iter("p")]
        yield release.get("version"), release.get("date"), paragraphs


def write_gzipped(output, text):
    with open(output, "wb") as file, gzip.GzipFile(fileobj=file, mode="wb", filename="", mtime=0) as packed:
        packed.write(text.encode())


def help_parts(help_text):
    """The description, the usage line and the (flags, text) of each option of a --help."""
    description, rest = help_text.split("\nUsage: ", 1)
    usage, options = rest.split("\nOptions:\n", 1)
    listed = [re.split(r"\s{2,}", line.strip(), maxsplit=1) for line in options.splitlines() if line.strip()]
    return " ".join(description.split()), usage.strip(), [(entry[0], entry[-1]) for entry in listed]


def roff(text):
    """Plain text as roff: backslashes shown, and no line taken for a request."""
    text = text.replace("\\", "\\e")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def roff_flags(flags):
    """`-h,--help` or `--data-dir DIR`: the names bold, the value italic."""
    names, _, value = flags.partition(" ")
    shown = ", ".join(f"\\fB{name.replace('-', chr(92) + '-')}\\fR" for name in names.split(","))
    return shown + (f" \\fI{roff(value)}\\fR" if value else "")


# What a section 6 page says beyond --help: the files that the game reads and writes, and its environment.
FILES = [
    ("$XDG_DATA_HOME/lodeworks/ (usually ~/.local/share/lodeworks/)",
     "The data folder, or the one that --data-dir names: savegame.json with its backup savegame_bkp.json, the settings "
     "in preferences.json, and the state that the stand-ins inside the game keep for the server, the shop and the "
     "other services. One game at a time plays from a data folder; a second start says so and ends."),
    ("$XDG_STATE_HOME/lodeworks/ (usually ~/.local/state/lodeworks/)",
     "The logs: lodeworks.log for the last run, lodeworks.1.log to lodeworks.4.log for the runs before it, and "
     "lodeworks-PID.log for a run that started while another was running."),
    ("$XDG_CONFIG_HOME/lodeworks/network_settings.json (usually ~/.config/lodeworks/)",
     "BackendEndpoint, the address of the game's server when neither --backend nor LODEWORKS_BACKEND gives one."),
    ("/usr/share/games/lodeworks/content/",
     "The game's pictures, sounds, music, texts and tables; for an install elsewhere, share/games/lodeworks/content "
     "beside the folder that holds the program."),
]
ENVIRONMENT = [
    ("LODEWORKS_BACKEND", "The address of the game's server, an http or https one, when --backend gives none."),
    ("XDG_DATA_HOME, XDG_STATE_HOME, XDG_CONFIG_HOME", "Where the folders under FILES are."),
    ("LANGUAGE, LC_ALL, LC_MESSAGES, LANG",
     "The first of them that is set chooses the language of a first start, until the player chooses one in the "
     "settings."),
]


def manual(program, summary, metainfo, output):
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    description, usage, options = help_parts(help_text)
    name = Path(program).name
    version, date, _ = next(releases(metainfo))
    lines = [
        f'.TH {name.upper()} 6 "{date}" "{name} {version}" "Games"',
        ".SH NAME",
        f"{name} \\- {roff(summary)}",
        ".SH SYNOPSIS",
        f"\\fB{name}\\fR " + roff(usage.removeprefix(name).strip()),
        ".SH DESCRIPTION",
        roff(description),
        ".SH OPTIONS",
    ]
    for flags, text in options:
        lines += [".TP", roff_flags(flags), roff(text)]
    for heading, entries in [("FILES", FILES), ("ENVIRONMENT", ENVIRONMENT)]:
        lines.append(f".SH {heading}")
        for name, text in entries:
            lines += [".TP", f"\\fI{roff(name)}\\fR", roff(text)]
    write_gzipped(output, "\n".join(lines) + "\n")


def changelog(metainfo, contact, output):
    name = "lodeworks"
    entries = []
    for version, date, notes in releases(metainfo):
        stamp = email.utils.format_datetime(datetime.fromisoformat(date).replace(tzinfo=timezone.utc))
        items = ["\n".join(textwrap.wrap(note, 76, initial_indent="  * ", subsequent_indent="    ")) for note in notes]
        entries.append(f"{name} ({version}) unstable; urgency=medium\n\n" + "\n".join(items) +
                       f"\n\n -- {contact}  {stamp}\n")
    write_gzipped(output, "\n".join(entries))


if __name__ == "__main__":
    {"manual": manual, "changelog": changelog}[sys.argv[1]](*sys.argv[2:])
