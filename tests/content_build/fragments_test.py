"""The texts that the generators build from each language's fragment file."""

import json
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import generated_files
import make_event_seasons
import make_event_themes

GENERATORS = (make_event_seasons, make_event_themes)


class FragmentsTest(unittest.TestCase):
    def test_the_generated_texts_are_up_to_date(self):
        self.assertEqual(make_event_themes.main(check=True), 0)

    def test_every_fragment_file_gives_the_words_that_the_english_one_does(self):
        english = json.loads((generated_files.FRAGMENTS / "en.json").read_text())
        for path in sorted(generated_files.FRAGMENTS.glob("*.json")):
            fragment = json.loads(path.read_text())
            with self.subTest(path.name):
                for section, parts in english.items():
                    for part, words in parts.items():
                        given = fragment[section][part]
                        self.assertEqual(set(given) if isinstance(words, dict) else type(given),
                                         set(words) if isinstance(words, dict) else type(words), f"{section}.{part}")

    def test_a_language_without_a_fragment_file_keeps_its_texts_as_they_stand(self):
        with tempfile.TemporaryDirectory() as folder:
            english = generated_files.FRAGMENTS / "en.json"
            (Path(folder) / "en.json").write_text(english.read_text())
            with mock.patch.object(generated_files, "FRAGMENTS", Path(folder)):
                for generator in GENERATORS:
                    written = {path.name for path in generator.expected() if path.parent.name == "texts"}
                    self.assertEqual(written, {"en.json"}, generator.__name__)


if __name__ == "__main__":
    unittest.main()
