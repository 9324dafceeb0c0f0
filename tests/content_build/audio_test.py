"""Measures the sounds that the build has made."""

import cmath
import io
import json
import math
import os
import subprocess
import unittest
import wave
from array import array
from pathlib import Path

import synthesiser

FULL_SCALE = 32768
RECIPES = Path(__file__).resolve().parents[2] / "content" / "audio"
# The effects stay WAV; the loops are compressed.
EXTENSIONS = {"sfx": "wav", "music": "ogg", "ambience": "ogg"}


def loudness(samples):
    return math.hypot(*samples) / math.sqrt(len(samples)) / FULL_SCALE


def read_wave(data):
    """(channels, rate) of WAV bytes, each channel an array of samples."""
    with wave.open(io.BytesIO(data)) as file:
        samples, count = array("h", file.readframes(file.getnframes())), file.getnchannels()
        return [samples[i::count] for i in range(count)], file.getframerate()


SEAM_FRAMES = 1024


def decoded(path):
    """A sound file's bytes as WAV: an Ogg Vorbis one decoded as the game decodes it (engine/audio/ogg_vorbis.cpp),
    only the frames that its comments CLIP_START and CLIP_LENGTH mark, whose start fades in from the frames after them."""
    if path.suffix == ".wav":
        return path.read_bytes()
    whole = subprocess.run(["oggdec", "--quiet", "--output", "-", str(path)], capture_output=True, check=True).stdout
    listed = subprocess.run(["vorbiscomment", "--list", str(path)], capture_output=True, text=True, check=True).stdout
    comments = dict(line.split("=", 1) for line in listed.splitlines())
    start, length = int(comments["CLIP_START"]), int(comments["CLIP_LENGTH"])
    with wave.open(io.BytesIO(whole)) as file:
        params = file.getparams()
        file.setpos(start)
        samples = array("h", file.readframes(length + SEAM_FRAMES))
    count, end = params.nchannels, length * params.nchannels
    for index in range(SEAM_FRAMES * count):
        own = (index // count + 0.5) / SEAM_FRAMES
        samples[index] = round(own * samples[index] + (1 - own) * samples[end + index])
    clip = io.BytesIO()
    with wave.open(clip, "wb") as file:
        file.setparams(params)
        file.writeframes(samples[:end].tobytes())
    return clip.getvalue()


def spectrum(samples, size=4096):
    """The mean power at each frequency step over blocks of `size` samples."""
    power = [0.0] * (size // 2)
    blocks = range(0, len(samples) - size, len(samples) // 12)
    for start in blocks:
        values = fft([sample * math.sin(math.pi * i / size) ** 2 for i, sample in enumerate(samples[start:start + size])])
        power = [total + abs(value) ** 2 for total, value in zip(power, values)]
    return [total / len(blocks) for total in power]


def fft(values):
    if len(values) == 1:
        return values
    even, odd = fft(values[0::2]), fft(values[1::2])
    turns = [cmath.exp(-2j * math.pi * k / len(values)) * odd[k] for k in range(len(values) // 2)]
    return [e + t for e, t in zip(even, turns)] + [e - t for e, t in zip(even, turns)]


def octave_levels(samples):
    """Decibels of each octave band from 43 Hz (at 22050 Hz) up."""
    power = spectrum(samples)
    bands, low = [], 8
    while low < len(power):
        bands.append(10 * math.log10(sum(power[low:low * 2]) + 1e-9))
        low *= 2
    return bands


class SoundTest(unittest.TestCase):
    def channels(self, kind):
        """Yields (name, samples, rate) for each channel of each file of a kind."""
        paths = sorted((Path(os.environ["CONTENT"]) / "audio" / kind).glob("*.*"))
        self.assertTrue(paths)
        self.assertEqual({path.suffix for path in paths}, {"." + EXTENSIONS[kind]})
        for path in paths:
            channels, rate = read_wave(decoded(path))
            yield from ((path.stem, samples, rate) for samples in channels)

    def test_compressed_loops_sound_as_they_were_synthesised(self):
        """Length, rate and channels are kept, and the loudness and the balance of the octaves come within a little."""
        instruments = json.loads((RECIPES / "instruments.json").read_text())
        for name, recipe in json.loads((RECIPES / "ambience.json").read_text()).items():
            with self.subTest(name):
                synthesised, rate = read_wave(synthesiser.make_loop(recipe, instruments))
                played, played_rate = read_wave(decoded(Path(os.environ["CONTENT"]) / "audio/ambience" / f"{name}.ogg"))
                self.assertEqual((played_rate, len(played), len(played[0])), (rate, len(synthesised), len(synthesised[0])))
                for before, after in zip(synthesised, played):
                    self.assertAlmostEqual(loudness(after) / loudness(before), 1, delta=0.01)
                    levels = octave_levels(before)
                    for band, (level, heard) in enumerate(zip(levels, octave_levels(after))):
                        if level > max(levels) - 40:
                            self.assertAlmostEqual(heard, level, delta=1, msg=f"octave {band}")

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
