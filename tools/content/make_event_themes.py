"""make_event_themes.py [--check]

Writes what every event theme of EventMineResource (src/domain/event_types.h) takes: its bundle
folder content/bundles/em<name>/ (bundle.json and look.json: theme t wears look t mod 4 of _looks/looks.json), the
palette of its badge icon (content/art/event_badges/variants.json, "event_badges/badge_<name>"), and its texts in
content/texts/<code>.json of every language with a file in tools/content/fragments: its name (" Event Badge") and the
names built on it, from the fragment's "EventThemes" (the theme's word, by the enumeration's name split at capitals and
digits, and the patterns of the names by their keys' suffixes). Run it after adding a theme; with --check it only says
whether the files are up to date.
"""

import colorsys
import json
import re
import sys
from pathlib import Path

from generated_files import check_or_write, fragments, texts_file

ROOT = Path(__file__).resolve().parents[2]

# The version of every theme's bundle: raise it when what the looks put in them changes, so that devices fetch them anew.
BUNDLE_VERSION = 2
# New theme texts stand after this term, so that they stay together.
ANCHOR = "Event Mine"
# The badge template's colours: rim, face and shine.
BADGE_COLOURS = ("#e0509a", "#ff8fc8", "#ffd1e8")


def themes():
    text = (ROOT / "src/domain/event_types.h").read_text()
    body = re.search(r"LW_ENUM\(EventMineResource,(.*?)\);", text, re.S)[1]
    value = 0
    for entry in (part.strip() for part in body.split(",")):
        name, _, number = entry.partition("=")
        value = int(number) if number.strip() else value + 1
        yield name.strip(), value


def theme_word(name, words):
    """The theme's word in one language, with the year that the enumeration's name ends in."""
    base = re.sub(r"\d+$", "", name)
    year = name[len(base):]
    spaced = "USA" if base == "USA" else re.sub(r"(?<=[a-z])(?=[A-Z])", " ", base)
    return words["Words"][spaced] + (" " + year if year else "")


def badge_palette(look, value):
    """The look's hue, turned a little further for each later theme of that look."""
    turn = (value // 4) * 37 % 50
    hue = ((look["BadgeHue"] + (turn if turn < 25 else turn - 50)) % 360) / 360
    def shade(lightness, saturation):
        red, green, blue = colorsys.hls_to_rgb(hue, lightness, saturation)
        return "#" + "".join(f"{round(channel * 255):02x}" for channel in (red, green, blue))
    return dict(zip(BADGE_COLOURS, (shade(0.45, 0.7), shade(0.7, 0.85), shade(0.88, 0.9))))


def expected():
    looks = json.loads((ROOT / "content/bundles/_looks/looks.json").read_text())
    order = looks["Order"]
    files = {}
    variants = {}
    languages = fragments("EventThemes")
    texts = {language: {} for language in languages}
    for name, value in themes():
        folder = ROOT / "content/bundles" / ("em" + name.lower())
        files[folder / "bundle.json"] = json.dumps({"Version": BUNDLE_VERSION}) + "\n"
        files[folder / "look.json"] = json.dumps({"Look": order[value % 4], "Theme": value}) + "\n"
        variants[name.lower()] = badge_palette(looks[order[value % 4]], value)
        for language, words in languages.items():
            for suffix, pattern in words["Names"].items():
                texts[language][name + suffix] = pattern.format(theme_word(name, words))
    files[ROOT / "content/art/event_badges/variants.json"] = json.dumps({"badge.shape": variants}, indent=2) + "\n"
    for language in languages:
        path, current = texts_file(language)
        kept = {term: text for term, text in current.items() if term not in texts[language]}
        merged = {}
        for term, text in kept.items():
            merged[term] = text
            if term == ANCHOR:
                merged.update(texts[language])
        if ANCHOR not in kept:
            merged.update(texts[language])
        files[path] = json.dumps(merged, indent=2, ensure_ascii=False) + "\n"
    return files


def main(check):
    return check_or_write(expected(), "make_event_themes.py", check)


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
