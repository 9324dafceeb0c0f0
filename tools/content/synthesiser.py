"""A small additive synthesiser. A signal is an array of floats; docs/engine/assets.md describes the recipes."""

import io
import math
import random
import re
import sys
import wave
from array import array
from itertools import accumulate
from operator import add, mul

TAU = 2 * math.pi
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# Echo lengths in seconds of the room. No two share a short period.
ROOM = (0.0431, 0.0593, 0.0719, 0.0887)
# The right ear hears the room this much later than the left, which gives a loop its width.
STEREO_LAG = 0.019
DIFFUSION = (0.0127, 0.0049)


def floats(values):
    return array("f", values)


def frequency(note):
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", note)
    if not match:
        raise ValueError(f"{note} is not a note")
    letter, accidental, octave = match.groups()
    return 440 * 2 ** ((SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental] - 9) / 12 + int(octave) - 4)


def phases(instrument, hertz, count, rate):
    """The fundamental's phase at each sample, with the instrument's glide and vibrato."""
    step = TAU * hertz / rate
    steps = [step] * count
    if "glide" in instrument:
        semitones, seconds = instrument["glide"]
        steps = [step * 2 ** (semitones / 12 * math.exp(-i / rate / seconds)) for i in range(count)]
    if "vibrato" in instrument:
        speed, depth = instrument["vibrato"]
        steps = [s * (1 + depth * math.sin(TAU * speed * i / rate)) for i, s in enumerate(steps)]
    return list(accumulate(steps))


def decay_curve(level, decay, count, rate):
    """`level`, falling by the factor e `decay` times a second, cut where it can no longer be heard."""
    audible = min(count, int(8 * rate / decay)) if decay else count
    return accumulate([math.exp(-decay / rate)] * (audible - 1), mul, initial=level)


def band_noise(phase, rate):
    """Noise in a band around the pitch that `phase` follows."""
    chance = random.Random(len(phase))
    low = band = before = 0.0
    for current in phase:
        tuning, before = min(current - before, 0.9), current
        low += tuning * band
        band += tuning * (chance.uniform(-1, 1) - low - 0.7 * band)
        yield band * math.sqrt(rate / 20000 / tuning) / 2


def play_note(instrument, note, seconds, rate):
    attack, release = int(instrument.get("attack", 0.004) * rate), int(instrument["release"] * rate)
    count = max(int(seconds * rate), attack) + release
    hertz = frequency(note)
    phase = phases(instrument, hertz, count, rate)
    signal = floats([0]) * count
    for ratio, level, decay in instrument.get("partials", ()):
        if hertz * ratio < rate * 0.42:
            curve = decay_curve(level, decay, count, rate)
            mix(signal, [gain * math.sin(ratio * angle) for gain, angle in zip(curve, phase)], 0)
    if "noise" in instrument:
        mix(signal, list(map(mul, decay_curve(*instrument["noise"], count, rate), band_noise(phase, rate))), 0)
    fade(signal, attack, release)
    return signal


def fade(signal, rising, falling):
    for i in range(rising):
        signal[i] *= math.sin(i / rising * math.pi / 2) ** 2
    for i in range(falling):
        signal[-1 - i] *= (i / falling) ** 2


def mix(track, signal, start):
    """Adds `signal` to `track`. What runs over the end comes in at the start, which is what makes a loop seamless."""
    while signal:
        end = min(start + len(signal), len(track))
        track[start:end] = floats(map(add, track[start:end], signal))
        signal, start = signal[end - start :], 0


def feed_back(signal, delay, gain):
    result = signal[:delay]
    for start in range(delay, len(signal), delay):
        result.fromlist([current + gain * old for current, old in zip(signal[start : start + delay], result[-delay:])])
    return result


def diffuse(signal, delay):
    """An all-pass filter: smears echoes without colouring them."""
    fed = feed_back(signal, delay, 0.6)
    return floats(old - 0.6 * current for current, old in zip(fed, floats([0]) * delay + fed))


def reverberation(track, amount, seconds, rate):
    """What a room that rings for `seconds` adds to the track. Its end rings on into its start."""
    lead = min(len(track), int(seconds * rate))
    source = track[-lead:] + track
    combs = [feed_back(source, int(echo * rate), 0.001 ** (echo / seconds)) for echo in ROOM]
    wet = floats(amount * ((a + b + c + d) / 4 - dry) for a, b, c, d, dry in zip(*combs, source))
    for delay in DIFFUSION:
        wet = diffuse(wet, int(delay * rate))
    return wet[lead:]


def steps_of(part, chords):
    """The part's score, a word a step. A pattern is played once over each chord, its digits picking the notes."""
    if "pattern" not in part:
        return "".join(part["notes"]).replace("|", " ").split()
    pattern = part["pattern"]
    return [word for notes in chords for word in re.sub(r"\d", lambda n: notes[int(n[0]) - 1], pattern).split()]


def notes_of(steps):
    """Yields (step, note, length in steps): "." rests, "-" holds and "+" joins notes."""
    for start, word in enumerate(steps):
        if word not in (".", "-"):
            length = 1
            while steps[start + length : start + length + 1] == ["-"]:
                length += 1
            for note in word.split("+"):
                yield start, note, length


def perform(recipe, instruments, rate):
    """Returns every note as (first sample, signal), and the length of the score in samples."""
    chords = [recipe["chords"][name].split() for name in recipe.get("progression", "").split()]
    step, swing = recipe["step"], recipe.get("swing", 0)
    scores = [steps_of(part, chords) for part in recipe["parts"]]
    if chords and len({len(steps) for steps in scores}) > 1:
        raise ValueError(f"the parts differ in length: {[len(steps) for steps in scores]} steps")
    played = []
    for part, steps in zip(recipe["parts"], scores):
        known = {}
        for start, note, length in notes_of(steps):
            if (note, length) not in known:
                signal = play_note(instruments[part["instrument"]], note, length * step, rate)
                gain = part.get("gain", 1)
                known[note, length] = [floats([sample * gain * accent for sample in signal]) for accent in (1, 0.8)]
            played.append((int((start + swing * (start % 2)) * step * rate), known[note, length][start % 2]))
    return played, int(max(map(len, scores)) * step * rate)


def render(played, length):
    track = floats([0]) * length
    for start, signal in played:
        mix(track, signal, start)
    return track


def wave_file(channels, peak, rate):
    """A 16-bit file whose loudest sample is `peak` of full scale."""
    if not 0 < peak < 1:
        raise ValueError("peak must lie between 0 and 1")
    scale = peak * 32767 / max(max(max(channel), -min(channel)) for channel in channels)
    samples = array("h", bytes(2 * len(channels) * len(channels[0])))
    for index, channel in enumerate(channels):
        samples[index :: len(channels)] = array("h", (round(sample * scale) for sample in channel))
    if sys.byteorder == "big":
        samples.byteswap()
    data = io.BytesIO()
    with wave.open(data, "wb") as file:
        file.setparams((len(channels), 2, rate, 0, "NONE", ""))
        file.writeframes(samples.tobytes())
    return data.getvalue()


def make_effect(recipe, instruments, rate=32000):
    played, _ = perform(recipe, instruments, rate)
    amount, seconds = recipe.get("room", (0, 0))
    track = render(played, max(start + len(signal) for start, signal in played) + int(seconds * rate))
    if amount:
        mix(track, reverberation(track, amount, seconds, rate), 0)
    silence = max(track) / 500
    while abs(track[-1]) < silence:
        track.pop()
    fade(track, 0, len(track) // 10)
    return wave_file([track], recipe.get("peak", 0.4), rate)


def make_loop(recipe, instruments, rate=22050):
    track = render(*perform(recipe, instruments, rate))
    room = reverberation(track, *recipe["room"], rate)
    left, right = track, track[:]
    mix(left, room, 0)
    mix(right, room, int(STEREO_LAG * rate))
    return wave_file([left, right], recipe.get("peak", 0.4), rate)
