"""Measures the sounds that the build has made."""

import math
import os
import unittest
import wave
from array import array
from pathlib import Path

FULL_SCALE = 32768


def loudness(samples):
    return math.hypot(*samples) / math.sqrt(len(samples)) / FULL_SCALE


class SoundTest(unittest.TestCase):
    def channels(self, kind):
        """Yields (name, samples, rate) for each channel of each file of a kind."""
        paths = sorted((Path(os.environ["CONTENT"]) / "audio" / kind).glob("*.wav"))
        self.assertTrue(paths)
        for path in paths:
            with wave.open(str(path)) as file:
                samples, count = array("h", file.readframes(file.getnframes())), file.getnchannels()
                yield from ((path.stem, samples[i::count], file.getframerate()) for i in range(count))

    def test_all_can_be_heard_and_leave_room_for_each_other(self):
        for kind in ("sfx", "music", "ambience"):
            for name, samples, _ in self.channels(kind):
                with self.subTest(name):
                    self.assertTrue(0.05 < max(max(samples), -min(samples)) / FULL_SCALE < 0.6)
                    self.assertLess(abs(sum(samples)) / len(samples) / FULL_SCALE, 0.005)

    def test_effects_are_short_and_start_and_end_in_silence(self):
        for name, samples, rate in self.channels("sfx"):
            with self.subTest(name):
                self.assertLess(len(samples) / rate, 2.5)
                self.assertLess(max(map(abs, samples[:2] + samples[-8:])), FULL_SCALE / 500)

    def test_a_loop_is_no_rougher_at_its_seam_than_just_beside_it(self):
        for name, samples, _ in [*self.channels("music"), *self.channels("ambience")]:
            with self.subTest(name):
                around = samples[-40:] + samples[:40]
                bends = [abs(a - 2 * b + c) for a, b, c in zip(around, around[1:], around[2:])]
                self.assertLessEqual(max(bends[38:40]), 1.5 * max(bends[:38] + bends[40:]) + 2)

    def test_music_rings_on_through_its_seam(self):
        for name, samples, rate in self.channels("music"):
            with self.subTest(name):
                self.assertGreater(loudness(samples[-rate // 20 :]), loudness(samples) / 10)


if __name__ == "__main__":
    unittest.main()
