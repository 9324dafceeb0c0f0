#!/usr/bin/env python3
"""untranslated.py CODE [COUNT] | untranslated.py CODE --merge FILE

Lists, as JSON from term to English text, the first COUNT (all without it) terms that content/texts/CODE.json lacks,
or holds in English where tests/localization/same_as_english/CODE.json does not allow it. The texts that the
generators write from tools/content/fragments are left out when the language has a fragment file: run
make_event_seasons.py and make_event_themes.py for those. With --merge, adds the terms of FILE (a JSON object from term
to text) to the language's texts, which then stand in the order of the English ones.
"""

import json
import re
import sys
from pathlib import Path

from generated_files import FRAGMENTS, ROOT, texts_file

GENERATED_SUFFIXES = (" Event Badge", " Event Mine", " Event Cash", " Event Continent", " Event Offer Small",
                      " Event Offer Big", " Event Offer Vorhelm", " Event Offer Decoration")


def is_generated(term):
    seasonal = term.startswith("EventSeason") and term.endswith(("Name", "OfferName", "InfoPopUpPremium", "Avatar"))
    return seasonal or term.endswith(GENERATED_SUFFIXES)


def same_as_english(language):
    path = ROOT / f"tests/localization/same_as_english/{language}.json"
    return set(json.loads(path.read_text())) if path.exists() else set()


def is_counted_form(term):
    """A term's form after a number, such as "Cards#many", which a language gives only where it needs it."""
    return re.search(r"#(one|few|many|other)$", term) is not None


def has_letters(text):
    return any(character.isalpha() for character in re.sub(r"\{\d+\}", "", text))


def untranslated(language):
    _, english = texts_file("en")
    _, texts = texts_file(language)
    allowed = same_as_english(language)
    skip_generated = (FRAGMENTS / f"{language}.json").exists()
    return {term: text for term, text in english.items()
            if not (skip_generated and is_generated(term)) and not is_counted_form(term)
            and (not texts.get(term) or (texts[term] == text and has_letters(text) and term not in allowed))}


def merge(language, chunk):
    _, english = texts_file("en")
    path, texts = texts_file(language)
    unknown = [term for term in chunk if term.rsplit("#", 1)[0] not in english]
    if unknown:
        sys.exit(f"not terms of the game: {', '.join(unknown)}")
    texts.update(chunk)
    # Each term's counted forms stay right after it.
    forms = {}
    for term in texts:
        if is_counted_form(term):
            forms.setdefault(term.rsplit("#", 1)[0], []).append(term)
    ordered = {}
    for term in english:
        if term in texts and not is_counted_form(term):
            ordered[term] = texts[term]
            ordered.update({form: texts[form] for form in forms.get(term, [])})
    path.write_text(json.dumps(ordered, indent=2, ensure_ascii=False) + "\n")


def main(arguments):
    language = arguments[0]
    if arguments[1:2] == ["--merge"]:
        merge(language, json.loads(Path(arguments[2]).read_text()))
        print(f"{len(untranslated(language))} terms left")
        return
    missing = untranslated(language)
    count = int(arguments[1]) if len(arguments) > 1 else len(missing)
    print(json.dumps(dict(list(missing.items())[:count]), indent=0, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1:])
